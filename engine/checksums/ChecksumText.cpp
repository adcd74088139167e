/*
 * Writes and reads a checksum file's text. ChecksumReader numbers each line it is given for its
 * failures and sorts it into a part, the whole or nothing; finish picks the whole when no line was
 * marked, then resets the reader. readChecksumText cuts a text at newlines for it.
 */
#include "engine/checksums/ChecksumText.h"

#include "engine/Failure.h"
#include "engine/sets/PartName.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

constexpr std::size_t kHexLength = 64;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string checksumText(const Checksums& checksums) {
    std::string text;
    const auto addLine = [&text](const ChecksumLine& line) {
        text += hexOf(line.digest);
        text += "  ";
        text += line.name;
        text += '\n';
    };
    for (const ChecksumLine& line : checksums.parts) addLine(line);
    if (checksums.whole) {
        text += kWholeMark;
        addLine(*checksums.whole);
    }
    return text;
}

// The whole's line is the longest a name makes: 2 for the mark, 64 digits and 2 spaces leave 1024
// - 68 = 956 bytes for the name.
bool fitsChecksumLine(std::string_view name) {
    return isPlainName(name) &&
           kWholeMark.size() + kHexLength + 2 + name.size() <= kMostChecksumLineLength;
}

void ChecksumReader::addLine(std::string_view line) {
    // Counted before anything is skipped, so failures give the line's number in the file, comments
    // and empty lines included.
    const std::int64_t number = ++count_;
    // As Windows editors and PowerShell write a text file.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kMostChecksumLineLength)
        throw Failure::about(number, path_, Reason::checksumLineTooLong);
    if (line.empty()) return;
    if (!line.starts_with('#')) {
        if (static_cast<std::int64_t>(lines_.size()) == kMostChecksumLines)
            throw Failure::about(number, path_, Reason::checksumTooManyLines);
        lines_.push_back(lineAt(line, number));
        return;
    }
    // A comment that starts as a digest would is the whole's line, and held to its form.
    line.remove_prefix(1);
    // "# " and then 64 hex digits make the whole's line; "# note", or "#" with no space after it,
    // stays a comment.
    if (!line.starts_with(' ') || !digestOfHex(line.substr(1, kHexLength))) return;
    if (whole_) throw Failure::about(number, path_, Reason::checksumSecondWhole);
    whole_ = lineAt(line.substr(1), number);
}

ChecksumLine ChecksumReader::lineAt(std::string_view line, std::int64_t number) const {
    const std::optional<Sha256Digest> digest = digestOfHex(line.substr(0, kHexLength));
    // digestOfHex fails for a line shorter than 64, so the size test need only cover the two
    // separator bytes.
    if (!digest || line.size() < kHexLength + 2 || line[kHexLength] != ' ' ||
        (line[kHexLength + 1] != ' ' && line[kHexLength + 1] != '*'))
        throw Failure::about(number, path_, Reason::checksumLineMalformed);
    const std::string_view name = line.substr(kHexLength + 2);
    if (!isPlainName(name))
        throw Failure::about(number, path_, Reason::checksumNameNotPlain, std::string(name));
    return {*digest, std::string(name)};
}

Checksums ChecksumReader::finish() {
    Checksums checksums{std::move(lines_), std::move(whole_)};
    // Without its marked line, the whole's is the last, unless that names the part its place
    // gives.
    if (!checksums.whole && !checksums.parts.empty()) {
        const std::optional<PartName> last = readPartName(checksums.parts.back().name);
        // Parts 1 to 3 in order keep the last, part 3 at place 3; a last name that is no part, or
        // numbered otherwise, becomes the whole.
        if (!last || last->number != static_cast<std::int64_t>(checksums.parts.size())) {
            checksums.whole = std::move(checksums.parts.back());
            checksums.parts.pop_back();
        }
    }
    // At least one part.
    if (checksums.parts.empty()) throw Failure::about(0, path_, Reason::checksumLineMalformed);
    // Resets the reader so it can read another file from line one.
    lines_.clear();
    whole_.reset();
    count_ = 0;
    return checksums;
}

Checksums readChecksumText(std::string_view text, const std::string& path) {
    ChecksumReader reader(path);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        reader.addLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return reader.finish();
}

}  // namespace mervaro
