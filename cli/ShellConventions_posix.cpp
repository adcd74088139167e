/*
 * Passes names through as the shell left them; no argument is the system's help request.
 */
#include "cli/ShellConventions.h"

namespace mervaro {

std::vector<std::string> expandWildcards(const std::vector<std::string>& names) { return names; }

bool isSystemHelpRequest(std::string_view) { return false; }

}  // namespace mervaro
