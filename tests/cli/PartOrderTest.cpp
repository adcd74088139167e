#include "cli/PartOrder.h"

#include <gtest/gtest.h>

namespace mervaro {
namespace {

// The hint names the set as a shell passes it on: the working folder's set by "./", since an
// empty prefix would not survive the line it is pasted into.
TEST(PartOrderTest, TheHintNamesEachSetSoThatItCanBeTypedAsItStands) {
    struct Case {
        std::vector<std::string> sources;
        std::string named;
    };
    const Case cases[] = {
        {{"Section2.mvr", "Section1.mvr"}, "'./'"},
        {{"dl/Section2.mvr", "dl/Section1.mvr"}, "'dl/'"},
        {{"Section2 (1).mvr", "Section1 (1).mvr"}, "'Section1 (1).mvr'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::optional<std::string> refusal = outOfOrderRefusal(c.sources);
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->find("--parts " + c.named + ","), std::string::npos) << *refusal;
    }
}

// A set's own file among its parts is told with the set it belongs to, by a name --parts takes.
TEST(PartOrderTest, ASetsOwnFileAmongItsPartsIsToldWithItsSet) {
    struct Case {
        std::vector<std::string> sources;
        std::string named;
    };
    const Case cases[] = {
        {{"Section.sha256", "Section1.mvr", "Section2.mvr"}, "'./'"},
        {{"Section (1).par2", "Section1 (1).mvr"}, "'Section1 (1).mvr'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::optional<std::string> refusal = mixedOrSkippingRefusal(c.sources);
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->find("--parts " + c.named + ","), std::string::npos) << *refusal;
    }
}

}  // namespace
}  // namespace mervaro
