#pragma once

#include <string>

namespace mervaro {

// The text --help prints, in the language of the run.
std::string usageText();

}  // namespace mervaro
