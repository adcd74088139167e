#include "engine/recovery/SetRecovery.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>
#include <tuple>

#include "engine/Failure.h"
#include "engine/recovery/Crc32.h"
#include "engine/recovery/Md5.h"
#include "engine/recovery/RecoveryFiles.h"
#include "engine/recovery/SliceRebuild.h"
#include "engine/system/FileIdentity.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// What a file is read in, whatever the slice size.
constexpr std::size_t kReadSize = 1 << 20;

std::span<std::byte> asBytes(std::span<std::uint8_t> bytes) {
    return {reinterpret_cast<std::byte*>(bytes.data()), bytes.size()};
}

std::span<const std::byte> asBytes(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()};
}

std::string hexOf(const Md5Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Reads up to bytes.size() bytes at offset, fewer only at the file's end.
std::size_t readAt(BinaryFile& file, std::int64_t offset, std::span<std::uint8_t> bytes) {
    file.setPosition(offset);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t read = file.readBlock(asBytes(bytes.subspan(got)));
        if (read == 0) break;
        got += read;
    }
    return got;
}

void writeAt(BinaryFile& file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
    file.setPosition(offset);
    file.writeBlock(asBytes(bytes));
}

// A slice's checksums as they are counted: over the slice padded with zeros to the slice
// size.
class SliceHash {
public:
    void add(std::span<const std::uint8_t> bytes) {
        md5_.add(asBytes(bytes));
        crc_ = crc32Of(asBytes(bytes), crc_);
        taken_ += bytes.size();
    }
    SliceChecksum finish(std::uint64_t sliceSize) {
        const std::vector<std::byte> zeros(
            static_cast<std::size_t>(std::min<std::uint64_t>(sliceSize - taken_, kReadSize)));
        for (std::uint64_t left = sliceSize - taken_; left > 0;) {
            const std::size_t now =
                static_cast<std::size_t>(std::min<std::uint64_t>(left, kReadSize));
            md5_.add({zeros.data(), now});
            left -= now;
        }
        crc_ = crc32OfZeros(sliceSize - taken_, crc_);
        SliceChecksum sum{md5_.finish(), crc_};
        crc_ = 0;
        taken_ = 0;
        return sum;
    }

private:
    Md5 md5_;
    std::uint32_t crc_ = 0;
    std::uint64_t taken_ = 0;
};

// Where a file of the data is: a part of the set under the name the set's copy gives it, any
// other file under its own name in the set's folder. The reader took only plain names.
std::string placeOf(const SetName& set, const std::string& name, std::int64_t& part) {
    const PathParts where = pathParts(set.prefix);
    part = 0;
    if (const std::optional<PartName> read = readPartName(name);
        read && read->set == SetName(where.name)) {
        part = read->number;
        return partName(set, read->number);
    }
    return where.folder + name;
}

// What one file of the data is: the slices that are not its own, by their index within the
// file (all of them where the file is not there), and whether it is whole: of its length,
// every slice its own.
struct FileLook {
    std::vector<std::uint32_t> lost;
    bool whole = false;
};

// Each slice is held to its MD5 and CRC-32; a file whose every slice has them and whose
// length is its own has the bytes the whole's MD5 was taken of, so that is not read again.
FileLook lookAt(const RecoveryFile& file, const std::string& path, std::uint64_t sliceSize) {
    FileLook look;
    const std::optional<std::int64_t> size = regularFileSize(path);
    const auto count = static_cast<std::uint32_t>(file.slices.size());
    if (!size) {
        for (std::uint32_t slice = 0; slice < count; ++slice) look.lost.push_back(slice);
        return look;
    }
    BinaryFile bytes = BinaryFile::openExisting(path);
    std::vector<std::uint8_t> buffer(kReadSize);
    SliceHash hash;
    for (std::uint32_t slice = 0; slice < count; ++slice) {
        const std::uint64_t start = slice * sliceSize;
        const std::uint64_t length = std::min(sliceSize, file.length - start);
        bytes.setPosition(static_cast<std::int64_t>(start));
        for (std::uint64_t at = 0; at < length;) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(length - at, kReadSize));
            const std::size_t read = bytes.readBlock(asBytes(std::span(buffer).first(want)));
            if (read == 0) break;
            hash.add(std::span(buffer).first(read));
            at += read;
        }
        if (hash.finish(sliceSize) != file.slices[slice]) look.lost.push_back(slice);
    }
    bytes.close();
    look.whole = look.lost.empty() && static_cast<std::uint64_t>(*size) == file.length;
    return look;
}

// Every file looked at, several at once: hashing, not the disk, is what a check waits for.
// Throws the failure met for the first file that had one.
std::vector<FileLook> lookAtAll(const RecoverySet& data, const std::vector<std::string>& paths) {
    std::vector<FileLook> looks(paths.size());
    std::vector<std::exception_ptr> failures(paths.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t index = next++; index < paths.size(); index = next++) {
            try {
                looks[index] = lookAt(data.files[index], paths[index], data.sliceSize);
            } catch (...) {
                failures[index] = std::current_exception();
            }
        }
    };
    const std::size_t helpers =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), paths.size());
    std::vector<std::thread> threads;
    for (std::size_t helper = 1; helper < helpers; ++helper) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return looks;
}

// The most lost files the recovery slices could rebuild, those with the fewest lost slices
// first.
std::int64_t rebuildableCount(std::vector<std::size_t> slicesLost, std::size_t recoverySlices) {
    std::sort(slicesLost.begin(), slicesLost.end());
    std::int64_t count = 0;
    std::size_t used = 0;
    for (const std::size_t slices : slicesLost) {
        if (used + slices > recoverySlices) break;
        used += slices;
        ++count;
    }
    return count;
}

SetRecovery recoveryOf(const SetName& set) {
    SetRecovery recovery{readRecoverySet(recoveryFilesOf(set)).value(), {}, {}, {}, {}, 0, {}};
    const RecoverySet& data = recovery.data;
    for (const RecoveryFile& file : data.files) {
        std::int64_t part = 0;
        std::string path = placeOf(set, file.name, part);
        if (isLink(path)) throw Failure::about(part, path, Reason::partIsLink);
        recovery.paths.push_back(std::move(path));
        recovery.parts.push_back(part);
    }
    const std::vector<FileLook> looks = lookAtAll(data, recovery.paths);
    std::vector<std::size_t> slicesLost;
    std::uint32_t first = 0;
    for (std::size_t index = 0; index < data.files.size(); ++index) {
        const FileLook& look = looks[index];
        if (!look.whole) {
            recovery.lost.push_back({index, recovery.paths[index], recovery.parts[index],
                                     !regularFileSize(recovery.paths[index])});
            slicesLost.push_back(look.lost.size());
            for (const std::uint32_t slice : look.lost)
                recovery.lostSlices.push_back(first + slice);
        }
        first += static_cast<std::uint32_t>(data.files[index].slices.size());
    }
    // Told in the order of the parts, whatever order the data's file ids gave.
    std::sort(recovery.lost.begin(), recovery.lost.end(), [](const LostFile& a, const LostFile& b) {
        return std::tie(a.part, a.path) < std::tie(b.part, b.path);
    });
    std::vector<std::uint32_t> exponents;
    for (const RecoverySliceFound& slice : data.recoverySlices) exponents.push_back(slice.exponent);
    recovery.matrix = solveRepair(recovery.lostSlices, exponents);
    recovery.rebuildable = recovery.matrix ? static_cast<std::int64_t>(recovery.lost.size())
                                           : rebuildableCount(slicesLost, exponents.size());
    return recovery;
}

// The file each input slice is in and where it starts there.
struct SlicePlace {
    std::size_t file;
    std::int64_t offset;
};

class Rebuild {
public:
    Rebuild(const SetRecovery& recovery, std::span<BinaryFile* const> targets)
        : recovery_(recovery), targets_(targets), sliceSize_(recovery.data.sliceSize) {
        for (std::size_t file = 0; file < recovery.data.files.size(); ++file)
            for (std::size_t slice = 0; slice < recovery.data.files[file].slices.size(); ++slice)
                places_.push_back({file, static_cast<std::int64_t>(slice * sliceSize_)});
        lostIn_.assign(recovery.data.files.size(), targets.size());
        for (std::size_t index = 0; index < recovery.lost.size(); ++index)
            lostIn_[recovery.lost[index].file] = index;
    }

    void run() {
        copyIntactBytes();
        std::vector<std::uint32_t> present;
        for (std::uint32_t slice = 0; slice < places_.size(); ++slice)
            if (!std::binary_search(recovery_.lostSlices.begin(), recovery_.lostSlices.end(),
                                    slice))
                present.push_back(slice);
        std::vector<std::uint32_t> exponents;
        for (const RecoverySliceFound& slice : recovery_.data.recoverySlices)
            exponents.push_back(slice.exponent);
        hashes_.resize(recovery_.lostSlices.size());
        rebuildSlices(*recovery_.matrix, recovery_.lostSlices, present, exponents,
                      static_cast<std::int64_t>(sliceSize_),
                      {[this](std::uint32_t slice, std::int64_t offset,
                              std::span<std::uint8_t> into) { readInput(slice, offset, into); },
                       [this](std::size_t k, std::int64_t offset, std::span<std::uint8_t> into) {
                           readRecovery(k, offset, into);
                       },
                       [this](std::size_t j, std::int64_t offset,
                              std::span<const std::uint8_t> bytes) { write(j, offset, bytes); }});
        checkRebuilt();
        for (std::size_t index = 0; index < targets_.size(); ++index)
            targets_[index]->setSize(
                static_cast<std::int64_t>(recovery_.data.files[recovery_.lost[index].file].length));
    }

private:
    // A damaged file's intact slices stay as they are: its bytes up to its length are copied
    // whole and the lost slices written over them.
    void copyIntactBytes() {
        std::vector<std::uint8_t> buffer(kReadSize);
        for (std::size_t index = 0; index < targets_.size(); ++index) {
            const LostFile& lost = recovery_.lost[index];
            if (lost.missing) continue;
            BinaryFile from = BinaryFile::openExisting(lost.path);
            const auto length = static_cast<std::int64_t>(recovery_.data.files[lost.file].length);
            for (std::int64_t at = 0; at < length;) {
                const std::size_t read = readAt(
                    from, at,
                    std::span(buffer).first(
                        static_cast<std::size_t>(std::min<std::int64_t>(length - at, kReadSize))));
                if (read == 0) break;
                writeAt(*targets_[index], at, std::span(buffer).first(read));
                at += static_cast<std::int64_t>(read);
            }
            from.close();
        }
    }

    void readInput(std::uint32_t slice, std::int64_t offset, std::span<std::uint8_t> into) {
        const SlicePlace& place = places_[slice];
        BinaryFile& file = opened(recovery_.paths[place.file]);
        const std::size_t read = readAt(file, place.offset + offset, into);
        const auto length = static_cast<std::int64_t>(recovery_.data.files[place.file].length);
        // Past the file's length a slice is padding, whatever the file holds there.
        const std::int64_t inFile = std::clamp<std::int64_t>(length - place.offset - offset, 0,
                                                             static_cast<std::int64_t>(read));
        std::fill(into.begin() + static_cast<std::ptrdiff_t>(inFile), into.end(), 0);
    }

    void readRecovery(std::size_t k, std::int64_t offset, std::span<std::uint8_t> into) {
        const RecoverySliceFound& slice = recovery_.data.recoverySlices[k];
        BinaryFile& file = opened(slice.path);
        if (readAt(file, static_cast<std::int64_t>(slice.offset) + offset, into) < into.size())
            throw Failure::rule(Operation::read, slice.path, Reason::endedEarly);
    }

    void write(std::size_t j, std::int64_t offset, std::span<const std::uint8_t> bytes) {
        hashes_[j].add(bytes);
        const SlicePlace& place = places_[recovery_.lostSlices[j]];
        const auto length = static_cast<std::int64_t>(recovery_.data.files[place.file].length);
        const std::int64_t at = place.offset + offset;
        const auto inFile = static_cast<std::size_t>(
            std::clamp<std::int64_t>(length - at, 0, static_cast<std::int64_t>(bytes.size())));
        if (inFile > 0) writeAt(*targets_[lostIn_[place.file]], at, bytes.first(inFile));
    }

    void checkRebuilt() {
        std::uint32_t first = 0;
        std::size_t file = 0;
        for (std::size_t j = 0; j < recovery_.lostSlices.size(); ++j) {
            const std::uint32_t slice = recovery_.lostSlices[j];
            while (slice >= first + recovery_.data.files[file].slices.size())
                first += static_cast<std::uint32_t>(recovery_.data.files[file++].slices.size());
            const SliceChecksum& expected = recovery_.data.files[file].slices[slice - first];
            const SliceChecksum found = hashes_[j].finish(sliceSize_);
            if (found == expected) continue;
            const LostFile& lost = recovery_.lost[lostIn_[file]];
            Failure failure = Failure::about(lost.part, lost.path, Reason::partDamaged);
            failure.operation = Operation::write;
            failure.expected = hexOf(expected.md5);
            failure.found = hexOf(found.md5);
            throw failure;
        }
    }

    // The file last read stays open: a stretch reads the slices of one file in turn.
    BinaryFile& opened(const std::string& path) {
        if (!open_ || open_->path() != path) {
            open_.reset();
            open_.emplace(BinaryFile::openExisting(path));
        }
        return *open_;
    }

    const SetRecovery& recovery_;
    std::span<BinaryFile* const> targets_;
    std::uint64_t sliceSize_;
    std::vector<SlicePlace> places_;
    // For each file of the data, its index among the lost ones; targets' size for an intact
    // one.
    std::vector<std::size_t> lostIn_;
    std::vector<SliceHash> hashes_;
    std::optional<BinaryFile> open_;
};

}  // namespace

Result<SetRecovery> checkRecovery(const SetName& set) {
    return caught([&] { return recoveryOf(set); });
}

Checked refuseUnlessRebuildable(const SetRecovery& recovery) {
    if (recovery.lost.empty() || recovery.matrix) return std::monostate{};
    Failure failure = Failure::about(static_cast<std::int64_t>(recovery.lost.size()),
                                     recovery.lost.front().path, Reason::tooManyLost);
    failure.available = recovery.rebuildable;
    return failure;
}

void rebuildLost(const SetRecovery& recovery, std::span<BinaryFile* const> targets) {
    Rebuild(recovery, targets).run();
}

}  // namespace mervaro
