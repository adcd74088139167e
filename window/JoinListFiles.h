#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mervaro {

// Files handed to the join list together, dropped on it or opened at once, as the list takes
// them: the numbered parts of each prefix in the places they came in, in number order.
struct JoinListFiles {
    std::vector<std::string> names;
    // The error box's text, with no name taken, where a numbered part among them is a link.
    std::optional<std::string> error;
};

JoinListFiles joinListFiles(std::vector<std::string> names);

}  // namespace mervaro
