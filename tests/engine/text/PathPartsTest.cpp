/*
 * Checks pathParts, which cuts a path after its last separator into a folder part and a name. The
 * folder keeps its trailing separator exactly as written, so in every case in the table, folder
 * followed by name gives back the path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/PathParts.h"

namespace mervaro {
namespace {

struct PathCut {
    std::string path;
    std::string folder;
    std::string name;
};

// Windows also takes a backslash and a drive's colon for separators; elsewhere they are
// characters of a name.
std::vector<PathCut> pathCuts() {
    // An empty path gives an empty folder and name, and a path ending in a separator gives an
    // empty name.
    std::vector<PathCut> cuts{{"p/x", "p/", "x"},
                              {"x", "", "x"},
                              {"p/", "p/", ""},
                              {"/a/b/Section1.mvr", "/a/b/", "Section1.mvr"},
                              {"", "", ""}};
#ifdef _WIN32
    cuts.insert(cuts.end(),
                {{"p\\x", "p\\", "x"}, {"C:x", "C:", "x"}, {"C:\\p/q\\x", "C:\\p/q\\", "x"}});
#else
    cuts.insert(cuts.end(), {{"p\\x", "", "p\\x"}, {"C:x", "", "C:x"}});
#endif
    return cuts;
}

TEST(PathPartsTest, CutsAfterTheLastSeparatorKeepingTheFolderAsWritten) {
    for (const PathCut& cut : pathCuts()) {
        const PathParts parts = pathParts(cut.path);
        EXPECT_EQ(parts.folder, cut.folder) << cut.path;
        EXPECT_EQ(parts.name, cut.name) << cut.path;
    }
}

}  // namespace
}  // namespace mervaro
