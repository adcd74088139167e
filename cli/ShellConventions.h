#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mervaro {

// Names as the system's own programs take them. On Windows the shell hands "*" and "?" on
// to the program, which expands them itself; neither can be part of a file's name there,
// so a name holding them is a pattern, and becomes the files it matches (or stays as it
// is, when it matches none). Elsewhere the shell has expanded them already.
std::vector<std::string> expandWildcards(const std::vector<std::string>& names);

// Whether the argument asks for the usage the system's own way: "/?" on Windows.
bool isSystemHelpRequest(std::string_view argument);

}  // namespace mervaro
