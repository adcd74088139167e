#include <optional>

#include "engine/recovery/RecoveryPackets.h"
#include "engine/recovery/RecoverySet.h"
#include "engine/system/BinaryFile.h"
#include "engine/system/FileIdentity.h"

namespace mervaro {

namespace {

class FileSource final : public PacketSource {
public:
    FileSource(BinaryFile file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

    std::uint64_t size() const override { return size_; }

    void readAt(std::uint64_t offset, std::span<std::byte> bytes) override {
        file_.setPosition(static_cast<std::int64_t>(offset));
        while (!bytes.empty()) {
            const std::size_t read = file_.readBlock(bytes);
            // A file cut shorter while it is read.
            if (read == 0) throw Failure::rule(Operation::read, file_.path(), Reason::endedEarly);
            bytes = bytes.subspan(read);
        }
    }

private:
    BinaryFile file_;
    std::uint64_t size_;
};

}  // namespace

Result<RecoverySet> readRecoverySet(const std::vector<std::string>& paths) {
    return caught([&] {
        RecoveryPackets packets;
        for (const std::string& path : paths) {
            // A link could lead the set's reading to any file; a pipe or a device is no PAR2
            // file and could keep the reading waiting.
            if (isLink(path)) continue;
            const std::optional<std::int64_t> size = regularFileSize(path);
            if (!size) continue;
            FileSource source(BinaryFile::openExisting(path), static_cast<std::uint64_t>(*size));
            packets.add(source, path);
        }
        return packets.set(paths.empty() ? std::string() : paths.front());
    });
}

}  // namespace mervaro
