/*
 * Checks each region multiply-add form in regionForms() against multiplyAddPlain, with one
 * parameterized test instance per form and any form this processor cannot run skipped. For every
 * form, random source and destination buffers over the lengths and offsets in regions are combined
 * under a set of factors. The form's output must equal the plain form's, guard bytes past the
 * region included. A second test holds each form to the field's rules for factors 0 and 1 and to
 * the 16-bit word boundary. A last test checks the list's order: the plain form comes last and
 * runs everywhere, and fastestRegionMultiplyAdd picks the first supported entry.
 */
#include "engine/recovery/RegionForms.h"

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mervaro::galois16 {
namespace {

// Draws from the caller's generator, so a test's buffers depend on its seed and on the order of
// these calls.
std::vector<std::uint8_t> randomBytes(std::size_t count, std::mt19937& generator) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& value : bytes) value = static_cast<std::uint8_t>(byte(generator));
    return bytes;
}

// Every form the program has, by its place in the list, named for the test's name.
std::vector<std::size_t> formIndexes() {
    // One index per entry in regionForms(), so a form added to the list gets its own test instance
    // without a change here.
    std::vector<std::size_t> indexes;
    for (std::size_t index = 0; index < regionForms().count; ++index) indexes.push_back(index);
    return indexes;
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of the form's name is dropped.
std::string formName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name;
    for (const char* c = regionForms().forms[info.param].name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

class RegionFormTest : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        // Skipping rather than failing lets the suite run on processors without a form's
        // instructions, and the plain form is checked below to run everywhere.
        if (!form().supported()) GTEST_SKIP() << form().name << " is not on this processor";
    }
    const RegionForm& form() const { return regionForms().forms[GetParam()]; }
};

// Lengths around each form's step (32, 64 and 128 bytes) and the plain tail after it, odd
// ones too, at offsets that leave the vectors unaligned.
struct Region {
    std::size_t bytes;
    std::size_t sourceOffset;
    std::size_t destinationOffset;
};
const Region regions[] = {
    {0, 0, 0},   {2, 0, 0},    {30, 1, 3},   {32, 0, 0},    {34, 7, 0},      {63, 0, 5},
    {64, 3, 3},  {66, 0, 1},   {126, 5, 2},  {128, 0, 0},   {130, 1, 0},     {255, 2, 7},
    {256, 0, 9}, {1000, 6, 4}, {4110, 0, 0}, {65536, 0, 0}, {65538, 11, 13},
};

TEST_P(RegionFormTest, AgreesWithThePlainFormForEveryClassOfFactorLengthAndAlignment) {
    std::mt19937 generator(42);
    std::uniform_int_distribution<int> anyFactor(2, 0xFFFE);
    // 0, 1 and 0xFFFF are the edge factors and 0x8000 has only the top bit set, while four random
    // ones in 2..0xFFFE cover the general case.
    std::vector<Element> factors = {0, 1, 2, 0x8000, 0xFFFF};
    for (int i = 0; i < 4; ++i) factors.push_back(static_cast<Element>(anyFactor(generator)));
    for (const Region& region : regions) {
        const std::vector<std::uint8_t> source =
            randomBytes(region.sourceOffset + region.bytes, generator);
        const std::vector<std::uint8_t> before =
            randomBytes(region.destinationOffset + region.bytes + 16, generator);
        for (const Element factor : factors) {
            std::vector<std::uint8_t> expected = before;
            multiplyAddPlain(expected.data() + region.destinationOffset,
                             source.data() + region.sourceOffset, region.bytes, factor);
            std::vector<std::uint8_t> actual = before;
            form().multiplyAdd(actual.data() + region.destinationOffset,
                               source.data() + region.sourceOffset, region.bytes, factor);
            ASSERT_EQ(actual, expected)
                << region.bytes << " bytes from offset " << region.sourceOffset << " to offset "
                << region.destinationOffset << ", factor " << factor;
        }
    }
}

// Held to the field's definition, not only to the plain form: by 0 nothing changes, by 1 the
// source is added as it is, and the bytes after the region, an odd last one included, stay.
TEST_P(RegionFormTest, MultipliesByZeroAndOneAsTheFieldDoesAndWritesNothingPastTheRegion) {
    std::mt19937 generator(7);
    const std::size_t bytes = 301;
    const std::vector<std::uint8_t> source = randomBytes(bytes, generator);
    const std::vector<std::uint8_t> before = randomBytes(bytes + 8, generator);

    std::vector<std::uint8_t> byZero = before;
    form().multiplyAdd(byZero.data(), source.data(), bytes, 0);
    EXPECT_EQ(byZero, before);

    std::vector<std::uint8_t> byOne = before;
    form().multiplyAdd(byOne.data(), source.data(), bytes, 1);
    // With 301 bytes only the first 300 make whole 16-bit words, so byte 300 and the 8 guard bytes
    // must all keep their values.
    for (std::size_t at = 0; at < bytes - 1; ++at)
        ASSERT_EQ(byOne[at], before[at] ^ source[at]) << "byte " << at;
    for (std::size_t at = bytes - 1; at < byOne.size(); ++at)
        EXPECT_EQ(byOne[at], before[at]) << "byte " << at << " is past the last whole word";
}

INSTANTIATE_TEST_SUITE_P(Forms, RegionFormTest, ::testing::ValuesIn(formIndexes()), formName);

TEST(RegionFormsTest, TheFastestFormIsTheFirstThisProcessorRunsAndThePlainOneRunsEverywhere) {
    const RegionFormList list = regionForms();
    ASSERT_GT(list.count, 0u);
    EXPECT_EQ(list.forms[list.count - 1].multiplyAdd, &multiplyAddPlain);
    EXPECT_TRUE(list.forms[list.count - 1].supported());
    // The walk stops at the plain form at the latest, since that form is the last entry and is
    // expected to be supported.
    std::size_t first = 0;
    while (!list.forms[first].supported()) ++first;
    EXPECT_EQ(fastestRegionMultiplyAdd(), list.forms[first].multiplyAdd)
        << "chosen instead of " << list.forms[first].name;
}

}  // namespace
}  // namespace mervaro::galois16
