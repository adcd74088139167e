/*
 * Gives tests their file helpers that are the same on every platform: a temporary folder removed
 * on destruction, conversion between UTF-8 texts and paths, and whole-file reading, writing and
 * sparse creation. Every path given as text goes through fsPath before a stream or filesystem call
 * opens it.
 */
#include "tests/support/TestFiles.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace mervaro::test {

TempDir::~TempDir() {
    // Errors are swallowed, because a destructor that threw would end the test run.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::prefix() const { return utf8(path_) + "/"; }

std::string TempDir::file(const std::string& name) const { return utf8(path_ / fsPath(name)); }

std::filesystem::path fsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string patternBytes(std::int64_t size, unsigned seed) {
    // A fixed seed gives the same bytes on every run, so a test can rebuild the expected content
    // from the size and seed alone.
    std::mt19937 generator(seed);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(fsPath(path), std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(fsPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void makeSparseFile(const std::string& path, std::int64_t size) {
    // Opening creates the file empty, or truncates it; resize_file then extends it without writing
    // a byte.
    std::ofstream{fsPath(path), std::ios::binary};
    std::filesystem::resize_file(fsPath(path), static_cast<std::uintmax_t>(size));
}

}  // namespace mervaro::test
