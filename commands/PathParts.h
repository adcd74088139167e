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
// Whether a name holds anything that makes it more than a plain name in a folder on this or
// any other system the files may travel to: a separator of either kind, a drive's colon,
// "." or "..", a control character or NUL. The empty name is no plain name either.
bool isPlainName(std::string_view name);

}  // namespace mervaro
