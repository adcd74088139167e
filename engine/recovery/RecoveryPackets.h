#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/recovery/Par2Packet.h"
#include "engine/recovery/RecoverySet.h"

namespace mervaro {

// Bytes the packets are read from: a PAR2 file, or bytes in memory.
class PacketSource {
public:
    virtual ~PacketSource() = default;
    virtual std::uint64_t size() const = 0;
    // Fills bytes from offset, within the size; throws Failure where it cannot.
    virtual void readAt(std::uint64_t offset, std::span<std::byte> bytes) = 0;
};

// The packets of one recovery set gathered from its PAR2 files, as outside input: every
// length is held to what the source has and to the format's bounds before anything of that
// length is allocated, and only packets whose MD5 matches are kept.
class RecoveryPackets {
public:
    // Gathers the whole packets of source, named path in what the set tells.
    void add(PacketSource& source, const std::string& path);
    // The set of the first whole main packet gathered; throws Failure as readRecoverySet
    // fails. firstPath names the set's files where none holds a main packet.
    RecoverySet set(const std::string& firstPath) const;

private:
    struct Packet {
        Md5Digest setId;
        par2::PacketType type;
        std::vector<std::byte> body;
        std::string path;
    };
    struct SliceAt {
        Md5Digest setId;
        // Of its data, which must be the set's slice size.
        std::uint64_t length;
        RecoverySliceFound found;
    };

    void keep(Packet packet);

    std::vector<Packet> packets_;
    // The MD5s of the packets kept, so a packet repeated in every volume is kept once.
    std::set<Md5Digest> kept_;
    std::uint64_t keptBytes_ = 0;
    std::vector<SliceAt> slices_;
};

}  // namespace mervaro
