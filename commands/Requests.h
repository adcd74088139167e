#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mervaro {

// Cut source into parts named partPrefix + "Section" + number + ".mvr".
struct SplitRequest {
    std::string source;
    std::string partPrefix;
    // Bytes per part; nothing where the size the user gave is no number, which fails the
    // split once its source is open, as it needs the size only then.
    std::optional<std::int64_t> partSize;
    // Report done only once every part and the folder are on the device.
    bool sync = false;
};

// Write destination as the concatenation of sources, in their order.
struct JoinRequest {
    std::string destination;
    std::vector<std::string> sources;
    // Report done only once the destination and its folder are on the device.
    bool sync = false;
};

}  // namespace mervaro
