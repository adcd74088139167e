/*
 * Reads the file in 64 KiB blocks and cuts names at each NUL, so a name may span blocks. A name is
 * stored when its NUL arrives, or at the end when bytes follow the last NUL.
 */
#include "cli/NameList.h"

#include <array>
#include <cstddef>

#include "cli/ListFailure.h"
#include "cli/Translation.h"
#include "engine/text/Quoted.h"

namespace mervaro {

std::vector<std::string> readNameList(BinaryFile& file) {
    std::vector<std::string> names;
    std::string name;
    // Tells whether bytes came after the last NUL, so a file ending in NUL adds no empty name
    // after it.
    bool pending = false;
    const auto finishName = [&] {
        if (name.empty())
            throw ListFailure(filled(translated("read %1: name %2 is empty"),
                                     {quoted(file.path()), std::to_string(names.size() + 1)}));
        names.push_back(std::move(name));
        // The moved-from string is cleared so the next name starts empty.
        name.clear();
        pending = false;
    };

    std::array<std::byte, 64 * 1024> buffer;
    while (const std::size_t count = file.readBlock(buffer)) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto c = static_cast<char>(buffer[i]);
            if (c == '\0') {
                finishName();
            } else {
                name += c;
                pending = true;
            }
        }
    }
    if (pending) finishName();
    return names;
}

}  // namespace mervaro
