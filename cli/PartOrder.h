#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mervaro {

// Why the sources are refused where two are parts of one set (the same prefix and copy) and
// the later one has the lower number, as a shell's glob lists Section10.mvr before Section2.mvr:
// names the first such pair in list order.
std::optional<std::string> outOfOrderRefusal(const std::vector<std::string>& sources);

// Why the sources are refused where their parts come from two sets or skip a part of theirs,
// with how to join one set whole, or the list as it is.
std::optional<std::string> mixedOrSkippingRefusal(const std::vector<std::string>& sources);

}  // namespace mervaro
