#pragma once

#include <string>
#include <vector>

#include "commands/Requests.h"

namespace mervaro {

// The split page's texts as the user left them.
struct SplitFields {
    std::string source;
    std::string folder;
    // Kilobytes, as typed.
    std::string partSize;
};

// The join page's texts as the user left them.
struct JoinFields {
    std::string destination;
    std::vector<std::string> sources;
};

// The request a window makes of the page's texts. A window reports done only once the
// files are on the device, as a user may pull the stick out as soon as the notice shows.
SplitRequest splitRequest(const SplitFields& fields);
JoinRequest joinRequest(const JoinFields& fields);

}  // namespace mervaro
