/*
 * Table-driven check of readPartSizeKilobytes, which reads the part-size field as a signed 32-bit
 * value or refuses it. The table accepts leading blanks, an optional sign, then decimal digits or
 * hexadecimal after $, x or 0x in either case. A leading zero does not make octal. It refuses
 * tabs, blanks after or inside the number, trailing text and any value outside the int32 range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/text/PartSizeText.h"

namespace mervaro {
namespace {

struct Case {
    std::string text;
    std::optional<std::int32_t> value;  // nothing: the text must be refused
};

class PartSizeTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(PartSizeTextTest, ReadsOrRefusesAsThePartSizeFieldRequires) {
    const Case& c = GetParam();
    // The optionals are compared directly, so a refused text must give an empty optional. The
    // quotes in the message show any blanks.
    EXPECT_EQ(readPartSizeKilobytes(c.text), c.value) << "text: '" << c.text << "'";
}

// -2147483647 - 1 spells the int32 minimum because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, PartSizeTextTest,
    ::testing::Values(Case{"64", 64}, Case{"064", 64}, Case{"   64", 64}, Case{"+64", 64},
                      Case{"-64", -64}, Case{"0", 0}, Case{"$40", 64}, Case{"$ff", 255},
                      Case{"x1F", 31}, Case{"X1f", 31}, Case{"0x40", 64}, Case{"0X40", 64},
                      Case{"-$10", -16}, Case{"  -0x10", -16}, Case{"2147483647", 2147483647},
                      Case{"-2147483648", -2147483647 - 1}, Case{"$7FFFFFFF", 2147483647},
                      // Refused: empty, blanks only, trailing or inner blanks, out of range, junk.
                      Case{"", {}}, Case{"   ", {}}, Case{"64 ", {}}, Case{"6 4", {}},
                      Case{"\t64", {}}, Case{"2147483648", {}}, Case{"-2147483649", {}},
                      Case{"$80000000", {}}, Case{"99999999999999999999999", {}}, Case{"+", {}},
                      Case{"-", {}}, Case{"$", {}}, Case{"0x", {}}, Case{"+-5", {}},
                      Case{"$-5", {}}, Case{"0x+5", {}}, Case{"12abc", {}}, Case{"1.5", {}},
                      Case{"$g", {}}, Case{"64kb", {}}));

}  // namespace
}  // namespace mervaro
