#pragma once

#include <stdexcept>
#include <string>

namespace mervaro {

// Input that the command line refuses before anything is created, as the window refuses
// missing input: the reason goes to standard error and the exit status is 2.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mervaro
