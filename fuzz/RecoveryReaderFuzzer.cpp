// Feeds any bytes to the reading of a PAR2 file. What it accepts must keep the reader's
// bounds: a slice size that is a multiple of 4 within its limit, plain and distinct names,
// slice checksums for each file's slices and no more input slices than the field has
// constants for, and recovery slices whose data lies within the bytes. What it refuses, it
// refuses by a Failure of the recovery data's own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <string>

#include "engine/Failure.h"
#include "engine/recovery/RecoveryPackets.h"
#include "engine/text/PathParts.h"

namespace {

class MemorySource final : public mervaro::PacketSource {
public:
    explicit MemorySource(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    void readAt(std::uint64_t offset, std::span<std::byte> bytes) override {
        if (offset > bytes_.size() || bytes.size() > bytes_.size() - offset) std::abort();
        std::memcpy(bytes.data(), bytes_.data() + offset, bytes.size());
    }

private:
    std::span<const std::byte> bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemorySource source(std::as_bytes(std::span(data, size)));
    mervaro::RecoveryPackets packets;
    mervaro::RecoverySet set;
    try {
        packets.add(source, "f");
        set = packets.set("f");
    } catch (const mervaro::Failure& failure) {
        using mervaro::Reason;
        if (failure.path != "f" || (failure.reason != Reason::noRecoveryData &&
                                    failure.reason != Reason::recoveryDataIncomplete &&
                                    failure.reason != Reason::recoveryDataMalformed &&
                                    failure.reason != Reason::recoveryNameNotPlain))
            std::abort();
        return 0;
    }
    if (set.sliceSize == 0 || set.sliceSize % 4 != 0 || set.sliceSize > mervaro::kMostSliceSize)
        std::abort();
    std::set<std::string> names;
    std::uint64_t slices = 0;
    for (const mervaro::RecoveryFile& file : set.files) {
        if (!mervaro::isPlainName(file.name) || !names.insert(file.name).second) std::abort();
        const std::uint64_t count = (file.length + set.sliceSize - 1) / set.sliceSize;
        if (file.slices.size() != count) std::abort();
        slices += count;
    }
    if (set.files.empty() || slices > mervaro::kMostInputSlices) std::abort();
    for (const mervaro::RecoverySliceFound& slice : set.recoverySlices)
        if (slice.offset > size || set.sliceSize > size - slice.offset) std::abort();
    return 0;
}
