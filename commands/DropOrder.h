#pragma once

#include <string>
#include <vector>

namespace mervaro {

// Names as a file manager drops them (Section1, Section10, …, Section2, …) put in the order a
// join wants: the numbered parts of each prefix take the places they were dropped in, in
// number order; any other name keeps its place.
std::vector<std::string> inNumberOrder(std::vector<std::string> names);

}  // namespace mervaro
