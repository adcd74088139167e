#include "cli/ProgramStart.h"

#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <io.h>
// windows.h before shellapi.h, which needs its types.
#include <windows.h>
#include <shellapi.h>

#include "engine/system/WideText_win.h"

namespace mervaro {

std::optional<std::vector<std::string>> startProgram(int, char**) {
    // Lines end in "\n" alone, as on every other system; the C library would add "\r".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    // The arguments as Windows holds them, in UTF-16: the ones main() gets are in the ANSI
    // code page, which has no room for most names.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::nullopt;
    std::optional<std::vector<std::string>> arguments(std::in_place);
    for (int i = 1; i < count && arguments; ++i) {
        if (std::optional<std::string> argument = toUtf8(wide[i]))
            arguments->push_back(std::move(*argument));
        else
            arguments.reset();
    }
    ::LocalFree(wide);
    return arguments;
}

// Ctrl+C ends a Windows console program at once; with one stream of parts that leaves whole
// parts and at most one short one, as any interruption must.
void endAtOnceOnSignals() {}

void endByStoppingSignal() {}

}  // namespace mervaro
