#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/checksums/Sha256.h"

namespace mervaro {

// One line of a checksum file: a digest and the plain name of the file it is of.
struct ChecksumLine {
    Sha256Digest digest{};
    std::string name;

    friend bool operator==(const ChecksumLine&, const ChecksumLine&) = default;
};

// What a checksum file holds: one line for each part, in number order, then one for the whole
// source under its own name, marked as a comment so that "sha256sum -c" in the parts' folder
// checks the parts alone, before the whole is there. A file a user wrote with
// "sha256sum Section*.mvr" has no whole's line.
struct Checksums {
    std::vector<ChecksumLine> parts;
    std::optional<ChecksumLine> whole;

    friend bool operator==(const Checksums&, const Checksums&) = default;
};

// Bounds on what is read: a line holds a digest and a name of at most a few hundred bytes,
// and a set has at most this many parts, plus the whole's line; comments are not counted.
inline constexpr std::size_t kMostChecksumLineLength = 1024;
inline constexpr std::int64_t kMostChecksumLines = std::int64_t{1} << 20;
inline constexpr std::int64_t kMostParts = kMostChecksumLines - 1;

// The text sha256sum writes and "sha256sum -c" reads: "<64 hex digits>  <name>\n" a line
// for each part, then the whole's line after kWholeMark, which sha256sum passes over as a
// comment and which becomes a line it checks once the mark is taken off.
inline constexpr std::string_view kWholeMark = "# ";
std::string checksumText(const Checksums& checksums);
// Whether a name can stand on a line that readChecksumLines takes.
bool fitsChecksumLine(std::string_view name);

// Reads a checksum file's lines strictly, one at a time as they come, since the file came with
// the parts from anyone: a digest of 64 hexadecimal digits, two spaces (or a space and "*"),
// and a plain name of the parts' folder. The whole's line is the one behind kWholeMark; a file
// without one is a list of parts where its last line names the part its place gives (as
// "sha256sum Section*.mvr" writes it), and otherwise, as earlier versions wrote it, has the
// whole's line last. Other lines that begin with "#" are comments, and empty lines and a
// byte order mark before the first are nothing, as "sha256sum -c" takes them; neither counts
// towards the lines a set may have. Every fault throws Failure naming the file, the line and
// what is wrong with it.
class ChecksumReader {
public:
    explicit ChecksumReader(std::string path) : path_(std::move(path)) {}

    // A line without its "\n"; a "\r" before it is dropped.
    void addLine(std::string_view line);
    // At least one part's line.
    Checksums finish();

private:
    ChecksumLine lineAt(std::string_view line, std::int64_t number) const;

    std::string path_;
    std::int64_t count_ = 0;
    std::vector<ChecksumLine> lines_;
    std::optional<ChecksumLine> whole_;
};

// Reads a whole text as a checksum file; the last line may lack its "\n".
Checksums readChecksumText(std::string_view text, const std::string& path);

}  // namespace mervaro
