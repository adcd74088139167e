/*
 * Reads a whole file, or standard input for the dash, in 64 KiB blocks and splits its bytes at
 * each NUL into names, in the order they appear.
 */
#include "engine/text/NameList.h"

#include <array>
#include <cstddef>

#include "engine/system/BinaryFile.h"

namespace mervaro {

namespace {

std::vector<std::string> readNames(BinaryFile& file) {
    std::vector<std::string> names;
    std::string name;
    // Tells a last name without a NUL from no name at all: "a\0b" gives a and b, "a\0" gives only
    // a, and "\0" gives one empty name.
    bool pending = false;
    // A name may span blocks, since name carries over from one read to the next.
    std::array<std::byte, 64 * 1024> buffer;
    while (const std::size_t count = file.readBlock(buffer)) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto c = static_cast<char>(buffer[i]);
            if (c == '\0') {
                names.push_back(std::move(name));
                name.clear();
                pending = false;
            } else {
                name += c;
                pending = true;
            }
        }
    }
    if (pending) names.push_back(std::move(name));
    return names;
}

}  // namespace

Result<std::vector<std::string>> namesIn(const std::string& path) {
    return caught([&] {
        BinaryFile list = BinaryFile::namesStandardStream(path) ? BinaryFile::standardInput()
                                                                 : BinaryFile::openExisting(path);
        std::vector<std::string> names = readNames(list);
        list.close();
        return names;
    });
}

}  // namespace mervaro
