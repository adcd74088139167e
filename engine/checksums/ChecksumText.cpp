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
    addLine(checksums.whole);
    return text;
}

bool fitsChecksumLine(std::string_view name) {
    return isPlainName(name) && kHexLength + 2 + name.size() <= kMostChecksumLineLength;
}

void ChecksumReader::addLine(std::string_view line) {
    const auto number = static_cast<std::int64_t>(lines_.size()) + 1;
    if (number > kMostChecksumLines)
        throw Failure::about(number, path_, Reason::checksumTooManyLines);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kMostChecksumLineLength)
        throw Failure::about(number, path_, Reason::checksumLineTooLong);
    const std::optional<Sha256Digest> digest = digestOfHex(line.substr(0, kHexLength));
    if (!digest || line.size() < kHexLength + 2 || line[kHexLength] != ' ' ||
        (line[kHexLength + 1] != ' ' && line[kHexLength + 1] != '*'))
        throw Failure::about(number, path_, Reason::checksumLineMalformed);
    const std::string_view name = line.substr(kHexLength + 2);
    if (!isPlainName(name))
        throw Failure::about(number, path_, Reason::checksumNameNotPlain, std::string(name));
    lines_.push_back({*digest, std::string(name)});
}

Checksums ChecksumReader::finish() {
    if (lines_.size() < 2) throw Failure::about(0, path_, Reason::checksumLineMalformed);
    Checksums checksums{std::move(lines_), {}};
    checksums.whole = std::move(checksums.parts.back());
    checksums.parts.pop_back();
    lines_.clear();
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
