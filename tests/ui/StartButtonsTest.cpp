/*
 * Tests the split start button (BitBtn3) and the join start button (BitBtn8) on real files in a
 * temporary folder, checking the boxes the scripted dialogs recorded, the files written and what
 * the page shows. Each test fills the page's edits or join list and runs a command through
 * runCommand, which returns once the window signals that the command ended. Setting
 * dialogs.whileBoxShown captures the page into a PageWhileBox while a box is up, so a test can
 * check whether the page was reset before or after its box. DroppedPartsTest splits a source into
 * twenty parts with checksums and drops them in file-manager order, and the FailureCase tables run
 * each failure through expectErrorBoxOverPageAtRest.
 */
#include "ui/Main.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTest>

#include "engine/sets/PartName.h"
#include "engine/text/Quoted.h"
#include "tests/support/PartSets.h"
#include "tests/ui/StartButtonsTest.h"

namespace {

using namespace Qt::StringLiterals;
using BoxKind = ScriptedDialogs::BoxKind;

// What the page showed while a box was up.
struct PageWhileBox {
    bool startEnabled = false;
    // A value of -1 means nothing was captured: the failure tests pass -1 for barMaximum, and a
    // box that never shows leaves barValue at -1, which fails any expectation of 0.
    int barValue = -1;
    int barMaximum = -1;
    QString sourceText;
};

TEST_F(StartButtonsTest, SplitWritesPartsResetsBeforeItsNoticeAndEmptiesTheSourceAfter) {
    // With the part size of 64 shown in Edit3, 3 × 65536 + 5 bytes make three full parts and a
    // five-byte fourth, which is why the notice says 4 parts.
    const QByteArray source = pattern(3 * 65536 + 5);
    write(u"source.bin"_s, source);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"parts"_s));
    edit(u"Edit1"_s).setText(path(u"source.bin"_s));
    // The trailing separator makes the part names the folder plus "Section1.mvr" and onward, which
    // is where the loop below reads them.
    edit(u"Edit2"_s).setText(path(u"parts"_s) + QDir::separator());
    std::vector<std::pair<int, bool>> positions;
    // Each move of the bar is recorded together with whether the start button was enabled at that
    // moment, so the order of the reset can be checked.
    QObject::connect(&bar(u"ProgressBar1"_s), &QProgressBar::valueChanged, &window, [&](int value) {
        positions.emplace_back(value, button(u"BitBtn3"_s).isEnabled());
    });
    PageWhileBox during;
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        // The page is captured while the notice is up, before the test dismisses it.
        during = {button(u"BitBtn3"_s).isEnabled(), bar(u"ProgressBar1"_s).value(),
                  bar(u"ProgressBar1"_s).maximum(), edit(u"Edit1"_s).text()};
    };

    runCommand(u"BitBtn3"_s);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(dialogs.boxes[0].text, u"Выбранный файл "_s + path(u"source.bin"_s) +
                                         u" успешно разбит на 4 част(и/ей) по 64 кб"_s);
    // The bar moved forward, to the start of a part, then through the flush to the device,
    // with the button disabled, leaving out
    // moves that came closer together than anyone could see; it dropped to 0 before the
    // notice, with the button enabled again and the source still named.
    for (std::size_t index = 0; index < positions.size(); ++index) {
        const auto [value, startEnabled] = positions[index];
        EXPECT_FALSE(startEnabled);
        // Only the last recorded move is the drop back to 0.
        if (index + 1 == positions.size()) {
            EXPECT_EQ(value, 0);
        } else {
            // Past the copy, the flush moves the bar on through its last stretch.
            if (value < source.size()) {
                // Below source.size() the bar is still in the copy, where it stops only at part
                // starts: 65536 and 131072 for this source.
                EXPECT_EQ(value % 65536, 0);
            }
            EXPECT_LE(value, 2 * source.size());
            // Each move is strictly forward, so no value is reported twice.
            EXPECT_GT(value, index == 0 ? 0 : positions[index - 1].first);
        }
    }
    EXPECT_TRUE(during.startEnabled);
    EXPECT_EQ(during.barValue, 0);
    // The maximum is twice the size, with one half for the copy and one for the flush. For this
    // source that is 393226.
    EXPECT_EQ(during.barMaximum, 2 * source.size());
    EXPECT_EQ(during.sourceText, path(u"source.bin"_s));
    // Once the notice is dismissed the source field is empty; folder and size stay.
    EXPECT_EQ(edit(u"Edit1"_s).text(), QString());
    EXPECT_EQ(edit(u"Edit2"_s).text(), path(u"parts"_s) + QDir::separator());
    EXPECT_EQ(edit(u"Edit3"_s).text(), u"64"_s);

    // mid at 3 × 65536 yields the five bytes left over, so the fourth part is checked against its
    // short tail.
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(read(u"parts/Section%1.mvr"_s.arg(part + 1)), source.mid(part * 65536, 65536))
            << "part " << part + 1;
    EXPECT_FALSE(QFile::exists(folder.filePath(u"parts/Section5.mvr"_s)));
}

// The arrows stop at 100, but a typed 150 is still taken. A 200 KB source then splits into a 150
// KB part and a 50 KB part.
TEST_F(StartButtonsTest, SplitUsesAPartSizeTypedAboveTheUpDownsRange) {
    const QByteArray source = pattern(200 * 1024);
    write(u"big.bin"_s, source);
    edit(u"Edit1"_s).setText(path(u"big.bin"_s));
    edit(u"Edit2"_s).setText(path(u"out-"_s));
    // The field is cleared and then filled through key events, so the value arrives the way a user
    // types it and not through setText.
    edit(u"Edit3"_s).clear();
    QTest::keyClicks(&edit(u"Edit3"_s), u"150"_s);

    runCommand(u"BitBtn3"_s);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, u"Выбранный файл "_s + path(u"big.bin"_s) +
                                         u" успешно разбит на 2 част(и/ей) по 150 кб"_s);
    EXPECT_EQ(read(u"out-Section1.mvr"_s), source.first(150 * 1024));
    EXPECT_EQ(read(u"out-Section2.mvr"_s), source.sliced(150 * 1024));
}

// The bar is full once the joined file is on the device.
TEST_F(StartButtonsTest, JoinShowsItsNoticeWhileDisabledOnceTheFileIsOnTheDevice) {
    write(u"a"_s, "abc");
    write(u"b.part"_s, "defgh");
    addToJoinList(u"a"_s);
    addToJoinList(u"b.part"_s);
    // The same file is listed twice and is joined twice, which gives "abc" + "defgh" + "abc".
    addToJoinList(u"a"_s);
    edit(u"Edit4"_s).setText(path(u"joined.bin"_s));
    PageWhileBox during;
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        during = {button(u"BitBtn8"_s).isEnabled(), bar(u"ProgressBar2"_s).value(),
                  bar(u"ProgressBar2"_s).maximum(), QString()};
    };

    runCommand(u"BitBtn8"_s);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(dialogs.boxes[0].text,
              u"Соединение файла произошло успешно. В результате образован файл: "_s +
                  path(u"joined.bin"_s));
    // Unlike the split, the join keeps its button disabled and its bar full while the notice is
    // up. The page is at rest only after the notice is dismissed.
    EXPECT_FALSE(during.startEnabled);
    EXPECT_EQ(during.barValue, 3000);
    EXPECT_EQ(during.barMaximum, 3000);
    EXPECT_TRUE(button(u"BitBtn8"_s).isEnabled());
    EXPECT_EQ(bar(u"ProgressBar2"_s).value(), 0);
    EXPECT_EQ(read(u"joined.bin"_s), QByteArray("abcdefghabc"));
}

// Twenty parts of a split, dropped on the join list as a file manager gives them.
class DroppedPartsTest : public StartButtonsTest {
protected:
    // Writes a source of 19500 bytes and splits it into 1000-byte parts named with the "p-"
    // prefix, with a checksum file. This makes 19 full parts and a 500-byte twentieth.
    void SetUp() override {
        StartButtonsTest::SetUp();
        write(u"source.bin"_s, source);
        mervaro::test::splitWithChecksums(path(u"source.bin"_s).toStdString(), prefix, 1000);
    }

    void dropAndJoin() {
        QStringList dropped;
        for (const std::string& name : mervaro::test::inFileManagerOrder(prefix, 20))
            dropped.append(QString::fromStdString(name));
        // The second name is Section10, which shows that the names come sorted as text and not by
        // number.
        ASSERT_EQ(dropped[1], path(u"p-Section10.mvr"_s));
        // The drop data is owned here and freed when the method returns.
        const std::unique_ptr<QMimeData> data(files(dropped));
        ASSERT_TRUE(drop(*control<QListWidget>(u"ListBox1"_s).viewport(), *data));
        edit(u"Edit4"_s).setText(path(u"joined.bin"_s));
        runCommand(u"BitBtn8"_s);
    }

    const QByteArray source = pattern(19 * 1000 + 500);
    const std::string prefix = path(u"p-"_s).toStdString();
};

// Without the checksum file, which would tell a misplaced part, the order alone gives the
// file back.
TEST_F(DroppedPartsTest, JoinInNumberOrderToTheSplitFile) {
    // With the checksum file gone, only the part numbers can put the dropped parts back in order.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(mervaro::checksumFileName(prefix))));

    dropAndJoin();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(read(u"joined.bin"_s), source);
}

TEST_F(DroppedPartsTest, ADamagedOneEndsTheJoinInTheErrorBoxNamingIt) {
    // Changes one byte, at offset 10, of part 7. The join's checksum check then names that part.
    mervaro::test::damageByte(mervaro::partName(prefix, 7), 10);

    dropAndJoin();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    // Only the start of the text is compared, because the rest of the message goes on with the
    // checksum values.
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(
        u"Не удалось соединить файлы.\n'"_s + path(u"p-Section7.mvr"_s) +
        u"'\nЧасть 7 повреждена: её контрольная сумма SHA-256 должна быть "_s))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_TRUE(button(u"BitBtn8"_s).isEnabled());
    EXPECT_EQ(bar(u"ProgressBar2"_s).value(), 0);
    // No file takes the destination's name with the parts before it.
    EXPECT_FALSE(QFile::exists(path(u"joined.bin"_s)));
}

// Part 1 left in the destination field with the parts after it listed: the error box names
// it, and it is not written over.
TEST_F(DroppedPartsTest, ADestinationAmongThePartsEndsInTheErrorBoxBeforeAnythingIsWritten) {
    // Part 1's bytes are kept so the test can show afterwards that they were not written over.
    const QByteArray partOne = read(u"p-Section1.mvr"_s);
    // Only parts 2 to 20 are listed, because part 1 is named as the destination.
    for (int number = 2; number <= 20; ++number)
        addToJoinList(u"p-Section"_s + QString::number(number) + u".mvr"_s);
    edit(u"Edit4"_s).setText(path(u"p-Section1.mvr"_s));

    runCommand(u"BitBtn8"_s);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text,
              u"Не удалось соединить файлы.\n'"_s + path(u"p-Section1.mvr"_s) +
                  u"'\nЭто часть 1 соединяемого набора, она была бы потеряна. Видимо, конечный "
                  "файл не указан"_s);
    EXPECT_EQ(read(u"p-Section1.mvr"_s), partOne);
    EXPECT_TRUE(button(u"BitBtn8"_s).isEnabled());
}

TEST_F(StartButtonsTest, MissingInputShowsTheErrorBoxAndTouchesNothing) {
    // The split page's source field is empty; the join list has one entry only.
    edit(u"Edit2"_s).setText(path(QString()));
    runCommand(u"BitBtn3"_s);

    write(u"a"_s, "abc");
    addToJoinList(u"a"_s);
    edit(u"Edit4"_s).setText(path(u"joined.bin"_s));
    runCommand(u"BitBtn8"_s);

    // The two boxes come in command order: the split's first, then the join's.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text, u"Некоторые поля не заполнены!"_s);
    EXPECT_EQ(dialogs.boxes[1].kind, BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[1].text,
              u"Не выбраны файлы для объединения или не указан конечный файл!"_s);
    EXPECT_FALSE(QFile::exists(folder.filePath(u"joined.bin"_s)));
    EXPECT_TRUE(button(u"BitBtn3"_s).isEnabled());
    EXPECT_TRUE(button(u"BitBtn8"_s).isEnabled());
}

// A failure puts the page back at rest first, ready for another try, and then the error
// box names the command, the path and the system's reason in the user's language.
struct FailureCase {
    // Names the case in the trace. prepare fills the page for it, path is the path the box must
    // name, and error is the errno whose strerror text ends the box.
    const char* what;
    std::function<void()> prepare;
    QString path;
    int error;
};

// The one box shown: the error box with the command's sentence, the path and the reason, over
// a page already at rest.
void expectErrorBoxOverPageAtRest(const std::vector<ScriptedDialogs::Box>& boxes,
                                  const QString& sentence, const FailureCase& failure,
                                  const PageWhileBox& during) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    // The expected text is the sentence, the quoted path and the system's reason, each on its own
    // line. The reason is decoded from the local 8-bit encoding, as strerror returns it.
    EXPECT_EQ(boxes[0].text,
              sentence + u'\n' +
                  QString::fromStdString(mervaro::quoted(failure.path.toStdString())) + u'\n' +
                  QString::fromLocal8Bit(std::strerror(failure.error)));
    // The page was already at rest while the box was up: the button enabled and the bar at 0.
    EXPECT_TRUE(during.startEnabled);
    EXPECT_EQ(during.barValue, 0);
}

TEST_F(StartButtonsTest, FailedSplitPutsThePageAtRestThenTellsWhy) {
    write(u"source.bin"_s, pattern(2 * 65536 + 1));
    const std::vector<FailureCase> cases = {
        {"a folder that does not exist",
         [&] { edit(u"Edit2"_s).setText(path(u"missing folder"_s) + QDir::separator()); },
         path(u"missing folder"_s) + QDir::separator() + u"Section1.mvr"_s, ENOENT},
        {"a part name that is a folder",
         [&] {
             ASSERT_TRUE(QDir(folder.path()).mkpath(u"dir-Section1.mvr"_s));
             edit(u"Edit2"_s).setText(path(u"dir-"_s));
         },
         path(u"dir-Section1.mvr"_s), EISDIR},
        {"a full disk",
         [&] {
             // A part named as a link to /dev/full opens, but every write to it fails with ENOSPC.
             ASSERT_TRUE(QFile::link(u"/dev/full"_s, folder.filePath(u"full-Section1.mvr"_s)));
             edit(u"Edit2"_s).setText(path(u"full-"_s));
         },
         path(u"full-Section1.mvr"_s), ENOSPC},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.what);
        // The list of boxes is cleared for each case, so the one-box check sees only that case's
        // box.
        dialogs.boxes.clear();
        // A failed split empties the source field, so each case names the source again.
        edit(u"Edit1"_s).setText(path(u"source.bin"_s));
        failure.prepare();
        PageWhileBox during;
        dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
            during = {button(u"BitBtn3"_s).isEnabled(), bar(u"ProgressBar1"_s).value(), -1,
                      edit(u"Edit1"_s).text()};
        };

        runCommand(u"BitBtn3"_s);

        expectErrorBoxOverPageAtRest(dialogs.boxes, u"Не удалось разбить файл на части."_s, failure,
                                     during);
        // On failure the source field is already empty while the box is up. A successful split
        // empties it only after its notice.
        EXPECT_EQ(during.sourceText, QString());
        EXPECT_EQ(edit(u"Edit1"_s).text(), QString());
        EXPECT_TRUE(button(u"BitBtn3"_s).isEnabled());
        EXPECT_EQ(bar(u"ProgressBar1"_s).value(), 0);
    }
}

TEST_F(StartButtonsTest, FailedJoinPutsThePageAtRestThenTellsWhyAndKeepsTheDestination) {
    write(u"a"_s, "abc");
    write(u"b"_s, "defgh");
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"sub"_s));
    const std::vector<FailureCase> cases = {
        {"a missing source",
         [&] {
             for (const QString& name : {u"a"_s, u"gone"_s, u"b"_s}) addToJoinList(name);
             edit(u"Edit4"_s).setText(path(u"joined.bin"_s));
         },
         path(u"gone"_s), ENOENT},
        {"a source that is a folder",
         [&] {
             for (const QString& name : {u"a"_s, u"sub"_s}) addToJoinList(name);
             edit(u"Edit4"_s).setText(path(u"joined.bin"_s));
         },
         path(u"sub"_s), EISDIR},
        {"a destination in a folder that does not exist",
         [&] {
             for (const QString& name : {u"a"_s, u"b"_s}) addToJoinList(name);
             edit(u"Edit4"_s).setText(path(u"missing/joined.bin"_s));
         },
         path(u"missing/.joined.bin.mervaro-join"_s), ENOENT},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.what);
        dialogs.boxes.clear();
        // An existing destination is written before each case, so the test can show that a failed
        // join leaves it as it was.
        write(u"joined.bin"_s, "earlier");
        click(u"BitBtn7"_s);
        failure.prepare();
        // The count is taken after prepare, and the failure must not add entries to the list or
        // remove any.
        const int entries = control<QListWidget>(u"ListBox1"_s).count();
        PageWhileBox during;
        dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
            during = {button(u"BitBtn8"_s).isEnabled(), bar(u"ProgressBar2"_s).value(), -1,
                      QString()};
        };

        runCommand(u"BitBtn8"_s);

        expectErrorBoxOverPageAtRest(dialogs.boxes, u"Не удалось соединить файлы."_s, failure,
                                     during);
        EXPECT_TRUE(button(u"BitBtn8"_s).isEnabled());
        EXPECT_EQ(bar(u"ProgressBar2"_s).value(), 0);
        EXPECT_EQ(control<QListWidget>(u"ListBox1"_s).count(), entries);
        EXPECT_EQ(read(u"joined.bin"_s), QByteArray("earlier"));
        // No hidden file from the join is left behind next to the destination.
        EXPECT_FALSE(QFile::exists(folder.filePath(u".joined.bin.mervaro-join"_s)));
    }
}

// The engine's own reasons are worded in Russian, beside the window's sentence, as a size
// typed the way the user typed it.
TEST_F(StartButtonsTest, APartSizeThatIsNoNumberIsToldInRussianOnceTheSourceIsOpen) {
    write(u"source.bin"_s, pattern(10));
    edit(u"Edit1"_s).setText(path(u"source.bin"_s));
    edit(u"Edit2"_s).setText(path(u"out-"_s));
    // The size has a unit attached, so it is no integer. The engine's message quotes it as typed
    // and gives the int range.
    edit(u"Edit3"_s).setText(u"64 кб"_s);

    runCommand(u"BitBtn3"_s);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text,
              u"Не удалось разбить файл на части.\nРазмер части '64 кб' не является целым "
              u"числом от -2147483648 до 2147483647"_s);
    // The source field is emptied even though the failure came from the part size.
    EXPECT_EQ(edit(u"Edit1"_s).text(), QString());
    EXPECT_TRUE(button(u"BitBtn3"_s).isEnabled());
    EXPECT_FALSE(QFile::exists(folder.filePath(u"out-Section1.mvr"_s)));
}

}  // namespace
