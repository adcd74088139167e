#pragma once

#include <string>
#include <string_view>

namespace mervaro {

// A path cut after its last separator (on Windows also after a drive's colon): the folder
// text, kept as written with its separator, and the name in it. "p/x" is "p/" and "x";
// "x" is "" and "x"; "p/" is "p/" and "".
struct PathParts {
    std::string folder;
    std::string name;
};

PathParts pathParts(std::string_view path);
// Whether a name is a plain name in a folder on this or any other system the files may
// travel to: not empty, "." or "..", and without a separator of either kind, a drive letter
// before it, a control character or NUL.
bool isPlainName(std::string_view name);

}  // namespace mervaro
