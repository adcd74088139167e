#include "engine/checksums/ChecksumText.h"

#include "engine/Failure.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

constexpr std::size_t kHexLength = 64;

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
    text += kWholeMark;
    addLine(checksums.whole);
    return text;
}

bool fitsChecksumLine(std::string_view name) {
    return isPlainName(name) &&
           kWholeMark.size() + kHexLength + 2 + name.size() <= kMostChecksumLineLength;
}

void ChecksumReader::addLine(std::string_view line) {
    const std::int64_t number = ++count_;
    if (number > kMostChecksumLines)
        throw Failure::about(number, path_, Reason::checksumTooManyLines);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kMostChecksumLineLength)
        throw Failure::about(number, path_, Reason::checksumLineTooLong);
    if (!line.starts_with('#')) {
        lines_.push_back(lineAt(line, number));
        return;
    }
    // A comment that starts as a digest would is the whole's line, and held to its form.
    line.remove_prefix(1);
    if (!line.starts_with(' ') || !digestOfHex(line.substr(1, kHexLength))) return;
    if (whole_) throw Failure::about(number, path_, Reason::checksumLineMalformed);
    whole_ = lineAt(line.substr(1), number);
}

ChecksumLine ChecksumReader::lineAt(std::string_view line, std::int64_t number) const {
    const std::optional<Sha256Digest> digest = digestOfHex(line.substr(0, kHexLength));
    if (!digest || line.size() < kHexLength + 2 || line[kHexLength] != ' ' ||
        (line[kHexLength + 1] != ' ' && line[kHexLength + 1] != '*'))
        throw Failure::about(number, path_, Reason::checksumLineMalformed);
    const std::string_view name = line.substr(kHexLength + 2);
    if (!isPlainName(name))
        throw Failure::about(number, path_, Reason::checksumNameNotPlain, std::string(name));
    return {*digest, std::string(name)};
}

Checksums ChecksumReader::finish() {
    // At least one part, and the whole: its marked line, or else the last.
    if (lines_.size() < (whole_ ? 1u : 2u))
        throw Failure::about(0, path_, Reason::checksumLineMalformed);
    Checksums checksums{std::move(lines_), {}};
    if (whole_) {
        checksums.whole = std::move(*whole_);
    } else {
        checksums.whole = std::move(checksums.parts.back());
        checksums.parts.pop_back();
    }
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
