#include "engine/sets/PartName.h"

#include <algorithm>
#include <charconv>

namespace mervaro {

namespace {

constexpr std::string_view kWord = "Section";
constexpr std::string_view kExtension = ".mvr";
constexpr std::string_view kChecksumExtension = ".sha256";

// The decimal number name ends with, from 1 and without leading zeros, taken off its end.
std::optional<std::int64_t> takeNumber(std::string_view& name) {
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    const std::string_view text = name.substr(digits);
    if (text.empty() || text.front() == '0') return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) return std::nullopt;
    name.remove_suffix(text.size());
    return number;
}

struct Copy {
    std::int64_t number;
    CopyMark mark;
};

// The k of a copy's " (k)" or "(k)" that name ends with, taken off its end; 0 where it has
// none. A mark that is not written as browsers and file managers write it is nothing.
std::optional<Copy> takeCopy(std::string_view& name) {
    if (!name.ends_with(')')) return Copy{0, CopyMark::spaced};
    std::string_view inside = name.substr(0, name.size() - 1);
    const std::optional<std::int64_t> copy = takeNumber(inside);
    if (!copy || !inside.ends_with('(')) return std::nullopt;
    inside.remove_suffix(1);
    const CopyMark mark = inside.ends_with(' ') ? CopyMark::spaced : CopyMark::tight;
    if (mark == CopyMark::spaced) inside.remove_suffix(1);
    name = inside;
    return Copy{*copy, mark};
}

std::string copyMark(const SetName& set) {
    if (set.copy == 0) return {};
    return (set.mark == CopyMark::spaced ? " (" : "(") + std::to_string(set.copy) + ")";
}

// How the names of the files a set carries beside its parts end, after "Section" and a copy's
// mark: each is the set's as much as a part is.
constexpr std::string_view kSetFileExtensions[] = {kChecksumExtension, ".par2"};

// Takes a recovery volume's ".volA+B" off the end of name, where it has one, as par2 names
// volumes.
void takeVolume(std::string_view& name) {
    const std::size_t dot = name.rfind(".vol");
    if (dot == std::string_view::npos) return;
    const std::string_view counts = name.substr(dot + 4);
    const std::size_t plus = counts.find('+');
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (plus != std::string_view::npos && digits(counts.substr(0, plus)) &&
        digits(counts.substr(plus + 1)))
        name = name.substr(0, dot);
}

}  // namespace

std::optional<PartName> readPartName(std::string_view name) {
    if (!name.ends_with(kExtension)) return std::nullopt;
    name.remove_suffix(kExtension.size());
    const std::optional<Copy> copy = takeCopy(name);
    if (!copy) return std::nullopt;
    const std::optional<std::int64_t> number = takeNumber(name);
    if (!number || !name.ends_with(kWord)) return std::nullopt;
    name.remove_suffix(kWord.size());
    return PartName{SetName(std::string(name), copy->number, copy->mark), *number};
}

std::string partName(const SetName& set, std::int64_t number) {
    return set.prefix + std::string(kWord) + std::to_string(number) + copyMark(set) +
           std::string(kExtension);
}

std::string checksumFileName(const SetName& set) {
    return set.prefix + std::string(kWord) + copyMark(set) + std::string(kChecksumExtension);
}

std::optional<SetName> readSetFileName(std::string_view name) {
    for (const std::string_view extension : kSetFileExtensions) {
        if (!name.ends_with(extension)) continue;
        std::string_view rest = name.substr(0, name.size() - extension.size());
        const std::optional<Copy> copy = takeCopy(rest);
        if (!copy) continue;
        if (extension != kChecksumExtension) takeVolume(rest);
        if (!rest.ends_with(kWord)) continue;
        rest.remove_suffix(kWord.size());
        return SetName(std::string(rest), copy->number, copy->mark);
    }
    return std::nullopt;
}

SetName setNamedBy(const std::string& prefixOrPart) {
    if (const std::optional<PartName> part = readPartName(prefixOrPart)) return part->set;
    return SetName(prefixOrPart);
}

}  // namespace mervaro
