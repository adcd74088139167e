/*
 * Checks the incremental Sha256 against fixed digests both in one piece and in several, that
 * finish starts a new digest, and that digestOfHex accepts exactly 64 hex digits of either case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/checksums/Sha256.h"

namespace mervaro {
namespace {

std::string hashOf(const std::string& text, std::size_t pieces = 1) {
    Sha256 sha;
    // The +1 keeps the step positive: 1000000 bytes in 7 pieces gives steps of 142858, the last
    // 142852; "abc" gives 1-byte adds; empty text makes no add at all.
    const std::size_t step = text.size() / pieces + 1;
    for (std::size_t at = 0; at < text.size(); at += step)
        sha.add(std::as_bytes(std::span(text).subspan(at, std::min(step, text.size() - at))));
    return hexOf(sha.finish());
}

TEST(Sha256Test, GivesThePublishedDigests) {
    struct Case {
        std::string text;
        std::string digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hashOf(c.text), c.digest) << c.text.size() << " bytes in one piece";
        EXPECT_EQ(hashOf(c.text, 7), c.digest) << c.text.size() << " bytes in pieces";
    }
}

// A second digest taken after finish must match a fresh one, with no state left over from the
// first.
TEST(Sha256Test, FinishStartsTheNextDigest) {
    Sha256 sha;
    const std::string abc = "abc";
    sha.add(std::as_bytes(std::span(abc)));
    sha.finish();
    sha.add(std::as_bytes(std::span(abc)));
    EXPECT_EQ(hexOf(sha.finish()), hashOf("abc"));
}

TEST(Sha256Test, ReadsHexOfEitherCaseAndNothingElse) {
    const std::string lower = hashOf("abc");
    std::string upper = lower;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_TRUE(digestOfHex(upper));
    EXPECT_EQ(hexOf(*digestOfHex(upper)), lower);
    // Rejects 63 digits, 65 digits, a non-hex character, a leading space and the empty string.
    for (const std::string& bad : {lower.substr(1), lower + "0", "g" + lower.substr(1),
                                   " " + lower.substr(1), std::string()})
        EXPECT_FALSE(digestOfHex(bad)) << bad;
}

}  // namespace
}  // namespace mervaro
