#pragma once

#include <string>

namespace mervaro {

// Whether two paths name the same file, however each is spelled: by identity when both
// exist, by their resolved form when neither does.
bool namesSameFile(const std::string& first, const std::string& second);

}  // namespace mervaro
