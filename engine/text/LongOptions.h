#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace mervaro {

// The options of a table that a written long option name stands for, as getopt_long takes
// it: the one it spells in full, else every one whose name it begins. One match is the
// option; none or several, a misuse that the caller words.
template <typename Option>
std::vector<const Option*> optionsNamed(std::span<const Option> table, std::string_view written) {
    std::vector<const Option*> matches;
    for (const Option& option : table) {
        if (option.name == written) return {&option};
        if (option.name.starts_with(written)) matches.push_back(&option);
    }
    return matches;
}

}  // namespace mervaro
