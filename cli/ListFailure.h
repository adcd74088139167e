#pragma once

#include <stdexcept>
#include <string>

namespace mervaro {

// A list of names that cannot be used although it was read: the reason, worded, goes to
// standard error and the exit status is 1, as for a file that cannot be read.
class ListFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mervaro
