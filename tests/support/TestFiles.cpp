#include "tests/support/TestFiles.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace mervaro::test {

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string patternBytes(std::int64_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void makeSparseFile(const std::string& path, std::int64_t size) {
    std::ofstream{path, std::ios::binary};
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
}

}  // namespace mervaro::test
