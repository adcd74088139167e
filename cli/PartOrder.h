#pragma once

#include <string>
#include <vector>

namespace mervaro {

// Throws Refusal when two sources are parts of one split (the same prefix) and the later
// one has the lower number, as a shell's glob lists Section10.mvr before Section2.mvr;
// names the first such pair in list order.
void refusePartsOutOfOrder(const std::vector<std::string>& sources);

}  // namespace mervaro
