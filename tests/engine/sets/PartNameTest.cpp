#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/sets/PartName.h"

namespace mervaro {
namespace {

// A part's name as the split writes it, and as a browser or file manager renames a second copy
// it receives beside the first: "NAME (k).EXT", one space before the parenthesis, or
// "NAME(k).EXT" as Firefox does, k from 1 without leading zeros. Anything else is no part's
// name.
TEST(PartNameTest, ReadsTheSplitsNamesAndTheirRenamedCopiesOnly) {
    struct Case {
        std::string name;
        std::optional<PartName> part;
    };
    const Case cases[] = {
        {"Section1.mvr", PartName{SetName(""), 1}},
        {"dl/pSection12.mvr", PartName{SetName("dl/p"), 12}},
        {"Section1 (1).mvr", PartName{SetName("", 1), 1}},
        {"Section13 (12).mvr", PartName{SetName("", 12), 13}},
        {"загрузки/с пробелом Section2 (3).mvr", PartName{SetName("загрузки/с пробелом ", 3), 2}},
        {"dl (2)/Section4.mvr", PartName{SetName("dl (2)/"), 4}},
        {"Section1(1).mvr", PartName{SetName("", 1, CopyMark::tight), 1}},
        {"dl/pSection12(3).mvr", PartName{SetName("dl/p", 3, CopyMark::tight), 12}},
        {"Section1(0).mvr", std::nullopt},
        {"Section1( 1).mvr", std::nullopt},
        {"Section1(1)(2).mvr", std::nullopt},
        {"Section(1).mvr", std::nullopt},
        {"Section1  (1).mvr", std::nullopt},
        {"Section1 (0).mvr", std::nullopt},
        {"Section1 (01).mvr", std::nullopt},
        {"Section1 ().mvr", std::nullopt},
        {"Section1 (1.mvr", std::nullopt},
        {"Section1 (-1).mvr", std::nullopt},
        {"Section1 (1) (2).mvr", std::nullopt},
        {"Section1 (99999999999999999999).mvr", std::nullopt},
        {"Section (1).mvr", std::nullopt},
        {"Section01 (1).mvr", std::nullopt},
        {"Section0.mvr", std::nullopt},
        {"Section1.mvr (1)", std::nullopt},
        {"Section1 (1).sha256", std::nullopt},
        {"Section1 - Copy.mvr", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PartName> part = readPartName(c.name);
        ASSERT_EQ(part.has_value(), c.part.has_value());
        if (!part) continue;
        EXPECT_EQ(part->set, c.part->set);
        EXPECT_EQ(part->number, c.part->number);
        EXPECT_EQ(partName(part->set, part->number), c.name) << "written back as read";
    }
}

TEST(PartNameTest, ACopysChecksumFileCarriesItsMark) {
    EXPECT_EQ(checksumFileName(SetName("dl/")), "dl/Section.sha256");
    EXPECT_EQ(checksumFileName(SetName("dl/", 1)), "dl/Section (1).sha256");
    EXPECT_EQ(checksumFileName(SetName("dl/p", 12)), "dl/pSection (12).sha256");
    EXPECT_EQ(checksumFileName(SetName("dl/", 2, CopyMark::tight)), "dl/Section(2).sha256");
    EXPECT_EQ(checksumFileName(SetName("dl/", 0, CopyMark::tight)), "dl/Section.sha256");
}

// A plain copy and a Firefox copy of one number are two sets; the set as split has no mark.
TEST(PartNameTest, ACopysMarkTellsItsSetApart) {
    EXPECT_NE(SetName("", 1, CopyMark::tight), SetName("", 1));
    EXPECT_EQ(SetName("", 0, CopyMark::tight), SetName(""));
    EXPECT_EQ(readPartName("Section3(1).mvr")->set, readPartName("Section1(1).mvr")->set);
    EXPECT_NE(readPartName("Section3(1).mvr")->set, readPartName("Section3 (1).mvr")->set);
}

// So is its recovery data: the index and each volume as par2 names them, a copy's too.
TEST(PartNameTest, ReadsTheRecoveryFilesNamesForTheirSet) {
    struct Case {
        std::string name;
        std::optional<SetName> set;
    };
    const Case cases[] = {
        {"Section.par2", SetName("")},
        {"dl/pSection.vol00+01.par2", SetName("dl/p")},
        {"Section.vol3+2 (1).par2", SetName("", 1)},
        {"Section (1).par2", SetName("", 1)},
        {"Section(2).par2", SetName("", 2, CopyMark::tight)},
        {"Section.vol+1.par2", std::nullopt},
        {"Section.vol1.par2", std::nullopt},
        {"Section.vol1+x.par2", std::nullopt},
        {"Section1.par2", std::nullopt},
        {"Section.vol0+1.sha256", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readSetFileName(c.name), c.set);
    }
}

// The checksum file is its set's as much as a part is: its name tells the set, for a copy too.
TEST(PartNameTest, ReadsTheChecksumFilesNameForItsSet) {
    struct Case {
        std::string name;
        std::optional<SetName> set;
    };
    const Case cases[] = {
        {"Section.sha256", SetName("")},
        {"dl/pSection.sha256", SetName("dl/p")},
        {"Section (2).sha256", SetName("", 2)},
        {"Section(2).sha256", SetName("", 2, CopyMark::tight)},
        {"Section1.sha256", std::nullopt},
        {"Section.sha256.bak", std::nullopt},
        {"section.sha256", std::nullopt},
        {"Section (0).sha256", std::nullopt},
        {"Section1.mvr", std::nullopt},
        {"Section.mvr", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readSetFileName(c.name), c.set);
        if (c.set) {
            EXPECT_EQ(checksumFileName(*c.set), c.name) << "written back as read";
        }
    }
}

// A part's path names its set; anything else is a prefix, as the split took it.
TEST(PartNameTest, APartsPathNamesItsSetAndAnythingElseAPrefix) {
    EXPECT_EQ(setNamedBy("dl/Section3 (1).mvr"), SetName("dl/", 1));
    EXPECT_EQ(setNamedBy("dl/pSection3.mvr"), SetName("dl/p"));
    EXPECT_EQ(setNamedBy("dl/"), SetName("dl/"));
    EXPECT_EQ(setNamedBy("dl/Section1 (0).mvr"), SetName("dl/Section1 (0).mvr"));
}

}  // namespace
}  // namespace mervaro
