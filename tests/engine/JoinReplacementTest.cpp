#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Failure.h"
#include "engine/JoinCommand.h"
#include "engine/StopRequest.h"
#include "engine/system/ReplacingFile.h"
#include "engine/text/PathParts.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

namespace fs = std::filesystem;

// A join writes a regular file under a temporary name beside it and gives it the
// destination's name only once it has succeeded.
class JoinReplacementTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& content) {
        test::writeFile(dir.file(name), content);
        return dir.file(name);
    }

    // The names in the folder, the test's own files aside.
    std::vector<std::string> namesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(test::fsPath(folder)))
            names.push_back(test::utf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
};

TEST_F(JoinReplacementTest, TheTemporaryIsAHiddenNameBesideTheDestination) {
    EXPECT_EQ(temporaryNameFor("out.bin"), ".out.bin.mervaro-join");
    EXPECT_EQ(temporaryNameFor("a/b/Жёлтый файл"), "a/b/.Жёлтый файл.mervaro-join");
}

// A failure, or a stop, at any point leaves the destination as it was, whether there was one or
// not, and nothing under the temporary's name.
TEST_F(JoinReplacementTest, AFailureOrAStopLeavesTheDestinationAsItWas) {
    struct Case {
        std::string what;
        bool existed;
        std::function<void(JoinRequest&)> harm;
    };
    const std::string earlier = test::patternBytes(300 * 1024, 7);
    const auto missingSecond = [this](JoinRequest& r) { r.sources[1] = dir.file("nosuch"); };
    const auto stopAfterFirst = [](JoinRequest&) {};
    for (const Case& c : {Case{"a missing source, no destination", false, missingSecond},
                          Case{"a missing source over an existing file", true, missingSecond},
                          Case{"a stop, no destination", false, stopAfterFirst},
                          Case{"a stop over an existing file", true, stopAfterFirst}}) {
        SCOPED_TRACE(c.what);
        const std::string destination = dir.file("keep.txt");
        fs::remove(test::fsPath(destination));
        if (c.existed) test::writeFile(destination, earlier);
        JoinRequest request{destination,
                            {file("a", test::patternBytes(200 * 1024, 1)),
                             file("b", test::patternBytes(100, 2)), file("c", "c")}};
        c.harm(request);
        test::RecordingProgress progress;
        const bool stops = request.sources[1] == dir.file("b");
        if (stops) progress.onAdvanced = [](const Position&) { requestStop(); };
        const Outcome outcome = join(request, progress);
        clearStopRequest();

        const Failure failure = test::failureOf(outcome);
        EXPECT_EQ(failure.reason, stops ? Reason::interrupted : Reason::system);
        EXPECT_EQ(fs::exists(test::fsPath(destination)), c.existed);
        if (c.existed) {
            EXPECT_EQ(test::readFile(destination), earlier) << "byte for byte";
        }
        EXPECT_FALSE(fs::exists(test::fsPath(temporaryNameFor(destination))));
    }
}

// A file a kill left under the temporary's name is replaced, a link there included, which is
// not written through.
TEST_F(JoinReplacementTest, ATemporaryLeftByAKillIsReplaced) {
    const std::string destination = file("out", "earlier");
    const std::string victim = file("victim", "not to be written");
    const std::string temporary = temporaryNameFor(destination);
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        fs::remove(test::fsPath(temporary));
        if (link) {
            if (!test::makeLink("victim", temporary)) continue;
        } else {
            test::writeFile(temporary, "half of an earlier join");
        }
        test::RecordingProgress progress;
        test::expectDone(join({destination, {file("a", "abc"), file("b", "de")}}, progress), 2, 5);
        EXPECT_EQ(test::readFile(destination), "abcde");
        EXPECT_FALSE(fs::exists(fs::symlink_status(test::fsPath(temporary))));
        EXPECT_EQ(test::readFile(victim), "not to be written");
    }
}

// A temporary that is one of the sources is no leftover: it is refused, not removed.
TEST_F(JoinReplacementTest, ASourceUnderTheTemporarysNameIsRefused) {
    const std::string destination = dir.file("out");
    const std::string temporary = file(".out.mervaro-join", "a source after all");
    test::RecordingProgress progress;
    const Failure failure = test::failureOf(join({destination, {temporary, file("b", "b")}}, progress));
    EXPECT_EQ(failure.reason, Reason::isASource);
    EXPECT_EQ(test::readFile(temporary), "a source after all");
    EXPECT_FALSE(fs::exists(test::fsPath(destination)));
}

// While the join runs the destination is as it was, and the bytes go to the temporary beside
// the file that will take them: for a link, beside the file it leads to.
TEST_F(JoinReplacementTest, TheBytesGoBesideTheFileThatWillHoldThem) {
    fs::create_directory(test::fsPath(dir.file("here")));
    fs::create_directory(test::fsPath(dir.file("there")));
    const std::string target = file("there/Жёлтый файл", "earlier");
    const bool links = test::makeLink("../there/Жёлтый файл", dir.file("here/link"));
    struct Case {
        std::string destination;
        std::string replaced;
    };
    std::vector<Case> cases{{target, target}};
    if (links) cases.push_back({dir.file("here/link"), target});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        test::writeFile(c.replaced, "earlier");
        std::vector<std::string> seenHere;
        std::vector<std::string> seenThere;
        std::string seenContent;
        test::RecordingProgress progress;
        progress.onAdvanced = [&](const Position& position) {
            if (position.items != 1) return;
            seenHere = namesIn(dir.file("here"));
            seenThere = namesIn(dir.file("there"));
            seenContent = test::readFile(c.replaced);
        };
        test::expectDone(join({c.destination, {file("a", "abc"), file("b", "de")}}, progress), 2, 5);
        EXPECT_EQ(seenContent, "earlier");
        EXPECT_EQ(seenThere, (std::vector<std::string>{".Жёлтый файл.mervaro-join", "Жёлтый файл"}));
        EXPECT_EQ(seenHere, links ? std::vector<std::string>{"link"} : std::vector<std::string>{});
        EXPECT_EQ(test::readFile(c.replaced), "abcde");
        EXPECT_EQ(namesIn(dir.file("there")), std::vector<std::string>{"Жёлтый файл"});
        if (links) {
            EXPECT_TRUE(fs::is_symlink(test::fsPath(dir.file("here/link"))));
        }
    }
}

// Names beyond the first go on counting, and a name too long to carry the additions keeps its
// first bytes and a digest of the whole, within what every file system takes.
TEST_F(JoinReplacementTest, EveryTargetHasTemporaryNamesAnyFolderTakes) {
    EXPECT_EQ(temporaryNameFor("p/out.bin", "p/", 1), "p/.out.bin.2.mervaro-join");
    EXPECT_EQ(temporaryNameFor("p/out.bin", "t/", 0), "t/.out.bin.mervaro-join");
    const std::string longName(252, 'x');
    const std::string otherLong = std::string(251, 'x') + "y";
    for (const int attempt : {0, 15}) {
        const std::string name = pathParts(temporaryNameFor(longName, "", attempt)).name;
        EXPECT_LE(name.size(), 255U);
        EXPECT_EQ(name.substr(0, 201), "." + std::string(200, 'x'));
        EXPECT_NE(name, pathParts(temporaryNameFor(otherLong, "", attempt)).name);
    }
    // A character of two bytes is not cut in half.
    std::string spelled(199, 'x');
    for (int i = 0; i < 30; ++i) spelled += "Ж";
    EXPECT_EQ(pathParts(temporaryNameFor(spelled, "", 0)).name.substr(0, 201),
              "." + std::string(199, 'x') + "~");
}

// A destination with another name (a hard link) gets the joined bytes in its own file, so
// that the other name sees them too; the outcome says it was written in place, and nothing is
// left beside it. A shorter result leaves none of the old bytes after it.
TEST_F(JoinReplacementTest, AFileWithOtherNamesIsWrittenInPlace) {
    const std::string destination = dir.file("out");
    const std::string other = dir.file("other name");
    for (const bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "with sync" : "without");
        fs::remove(test::fsPath(destination));
        fs::remove(test::fsPath(other));
        test::writeFile(destination, "earlier, and longer than what comes");
        std::error_code error;
        fs::create_hard_link(test::fsPath(destination), test::fsPath(other), error);
        if (error) GTEST_SKIP() << "no hard links here: " << error.message();
        test::RecordingProgress progress;
        const Outcome outcome =
            join({destination, {file("a", "abc"), file("b", "de")}, sync}, progress);
        test::expectDone(outcome, 2, 5);
        EXPECT_TRUE(std::get<Done>(outcome).inPlace);
        EXPECT_EQ(test::readFile(destination), "abcde");
        EXPECT_EQ(test::readFile(other), "abcde");
        EXPECT_EQ(namesIn(dir.prefix()), (std::vector<std::string>{"a", "b", "other name", "out"}));
    }
}

// A file the only name of which is the destination is replaced, as before: not in place.
TEST_F(JoinReplacementTest, AFileOfOneNameIsReplaced) {
    const std::string destination = file("out", "earlier");
    test::RecordingProgress progress;
    const Outcome outcome = join({destination, {file("a", "abc"), file("b", "de")}}, progress);
    test::expectDone(outcome, 2, 5);
    EXPECT_FALSE(std::get<Done>(outcome).inPlace);
    EXPECT_EQ(test::readFile(destination), "abcde");
}

// What an earlier join left under the temporary's name never stops this one: a file of this
// user's is removed, and where a folder has the name, the next name is taken and removed in
// turn; the folder and what it holds stay.
TEST_F(JoinReplacementTest, LeftoversUnderTheTemporarysNameNeverBlockAJoin) {
    struct Case {
        std::string what;
        std::function<void(const std::string&)> leave;
        std::vector<std::string> left;
    };
    const std::string destination = dir.file("out");
    const std::string temporary = temporaryNameFor(destination);
    const std::string second = temporaryNameFor(destination, dir.prefix(), 1);
    for (const Case& c : {
             Case{"a file", [](const std::string& t) { test::writeFile(t, "half a join"); }, {}},
             Case{"a folder",
                  [](const std::string& t) {
                      fs::create_directory(test::fsPath(t));
                      test::writeFile(t + "/inside", "kept");
                  },
                  {".out.mervaro-join"}},
             Case{"a folder, and a file under the next name",
                  [&](const std::string& t) {
                      fs::create_directory(test::fsPath(t));
                      test::writeFile(second, "half a join");
                  },
                  {".out.mervaro-join"}},
         }) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : {destination, temporary, second})
            fs::remove_all(test::fsPath(name));
        test::writeFile(destination, "earlier");
        c.leave(temporary);
        test::RecordingProgress progress;
        const Outcome outcome = join({destination, {file("a", "abc"), file("b", "de")}}, progress);
        test::expectDone(outcome, 2, 5);
        EXPECT_FALSE(std::get<Done>(outcome).inPlace);
        EXPECT_EQ(test::readFile(destination), "abcde");
        std::vector<std::string> expected = c.left;
        for (const char* name : {"a", "b", "out"}) expected.emplace_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(dir.prefix()), expected);
    }
}

// A name of 252 bytes, which cat writes, is joined into whether it is there or not: its
// temporary takes a shorter name of its own.
TEST_F(JoinReplacementTest, ALongNameIsJoinedIntoLikeAnyOther) {
    const std::string destination = dir.file(std::string(252, 'n'));
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "there before" : "new");
        if (existed) test::writeFile(destination, "earlier");
        test::RecordingProgress progress;
        const Outcome outcome = join({destination, {file("a", "abc"), file("b", "de")}}, progress);
        test::expectDone(outcome, 2, 5);
        EXPECT_FALSE(std::get<Done>(outcome).inPlace);
        EXPECT_EQ(test::readFile(destination), "abcde");
        EXPECT_EQ(namesIn(dir.prefix()),
                  (std::vector<std::string>{"a", "b", std::string(252, 'n')}));
    }
}

}  // namespace
}  // namespace mervaro
