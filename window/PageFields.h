#pragma once

#include <string>
#include <vector>

#include "engine/Requests.h"
#include "engine/Result.h"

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
// A join whose every source is a part named in the checksum file beside it is held to the
// checksums there: each part's, and the whole's where the list is every part in number order.
// A list holding any other file is joined unchecked, as there is nothing to hold it to. Fails
// for a checksum file that breaks its format; a join that lacks its destination or a second
// source reads none, as the engine refuses it before touching any file.
Result<JoinRequest> joinRequest(const JoinFields& fields);

}  // namespace mervaro
