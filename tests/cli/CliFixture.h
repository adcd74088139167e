#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro::test {

// A folder holding a source of 150 KiB and an empty folder "parts" for its parts.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!runsCanSpeak(language()))
            GTEST_SKIP() << "this Windows session speaks another language; "
                            "scripts/run-windows-tests runs these tests in each";
        std::filesystem::create_directory(dir.file("parts"));
        writeFile(dir.file("source"), patternBytes(150 * 1024));
    }

    // Splits the source into parts of the given size in "parts", quietly.
    void splitSource(const std::string& sizeKb) {
        ASSERT_EQ(
            runCli(dir, {"split", "-q", dir.file("source"), dir.file("parts/"), sizeKb}).status, 0);
    }

    std::string part(int number) const {
        return dir.file("parts/Section" + std::to_string(number) + ".mvr");
    }

    std::string joined() const { return dir.file("joined"); }

    // Runs the command with the sources after it, and expects them joined one after another.
    void expectJoinedAsGiven(std::vector<std::string> arguments,
                             const std::vector<std::string>& sources) {
        std::string expected;
        for (const std::string& source : sources) {
            arguments.push_back(source);
            expected += readFile(source);
        }
        const CliRun run = runCli(dir, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(joined()), expected);
    }

    // The language of the test's runs.
    virtual CliSetting language() const { return {}; }

    TempDir dir;
};

// Runs where the user's locale asks for Russian, whose notices are the window's texts.
class RussianCliTest : public CliTest {
protected:
    CliSetting language() const override { return {.russian = true}; }
};

// Makes a folder the working one while it lives, for names relative to it.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

inline constexpr char kTryHelp[] = "Try 'mervaro-cli --help' for more information.\n";

}  // namespace mervaro::test
