#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/recovery/Md5.h"

namespace mervaro {

// The largest slice a recovery set may have: rebuilding holds a few slices in memory.
inline constexpr std::uint64_t kMostSliceSize = std::uint64_t{1} << 30;
// The most input slices a recovery set can have: the field has constants for no more.
inline constexpr std::uint32_t kMostInputSlices = 32768;

// The checksums of one input slice; a last slice that ends early is counted as padded with
// zeros to the slice size.
struct SliceChecksum {
    Md5Digest md5{};
    std::uint32_t crc32 = 0;

    bool operator==(const SliceChecksum&) const = default;
};

// One file of a recovery set, as its PAR2 packets describe it.
struct RecoveryFile {
    Md5Digest id{};
    // A plain name, without a folder: the reader refuses any other.
    std::string name;
    std::uint64_t length = 0;
    Md5Digest md5{};
    // The MD5 of its first 16 KiB, or of all of it when shorter.
    Md5Digest firstBytesMd5{};
    // One for each slice: the length divided by the slice size, rounded up.
    std::vector<SliceChecksum> slices;

    bool operator==(const RecoveryFile&) const = default;
};

// A recovery slice whose packet is whole: where its sliceSize bytes are.
struct RecoverySliceFound {
    std::uint32_t exponent = 0;
    // The PAR2 file that holds it, as given to the reader.
    std::string path;
    // Where its data starts in that file.
    std::uint64_t offset = 0;

    bool operator==(const RecoverySliceFound&) const = default;
};

// A recovery set as its PAR2 files describe it, every count within the bounds above.
struct RecoverySet {
    Md5Digest id{};
    // A multiple of 4, from 4 to kMostSliceSize.
    std::uint64_t sliceSize = 0;
    // In the order input slices are numbered in: the main packet's. Their slices number at
    // most kMostInputSlices together.
    std::vector<RecoveryFile> files;
    // One for each exponent found, in the order of the exponents.
    std::vector<RecoverySliceFound> recoverySlices;
};

// Reads the recovery set the PAR2 files at paths describe, as outside input: a packet whose
// MD5 does not match, of a type not known, or of another set is skipped; a file that is a
// link, or not a regular file, is not read. The set is the one of the first whole main
// packet found, the files read in the order given. Fails with noRecoveryData where none of
// them holds one, recoveryDataIncomplete where a file of the set has no whole description or
// slice checksums, recoveryDataMalformed where a whole packet breaks the format or a bound,
// recoveryNameNotPlain for a file name other than a plain name, or the system's failure to
// read a file.
Result<RecoverySet> readRecoverySet(const std::vector<std::string>& paths);

}  // namespace mervaro
