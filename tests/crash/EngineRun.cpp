// Runs one split or one join through the engine, as the windows do, and exits 0 only on done:
//   mervaro_engine_run [--sync] split SOURCE PART_PREFIX KB
//   mervaro_engine_run [--sync] join DESTINATION SOURCE...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"

namespace {

// The engine's word as each command ends is all this program needs.
class Quiet : public mervaro::Progress {
public:
    void started(const mervaro::Work&) override {}
    void advanced(const mervaro::Position&) override {}
};

int usage() {
    std::fputs("usage: mervaro_engine_run [--sync] split SOURCE PART_PREFIX KB\n"
               "       mervaro_engine_run [--sync] join DESTINATION SOURCE...\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool sync = !args.empty() && args.front() == "--sync";
    if (sync) args.erase(args.begin());
    if (args.size() < 4) return usage();

    Quiet progress;
    mervaro::Outcome outcome;
    if (args[0] == "split" && args.size() == 4) {
        outcome = mervaro::split({args[1], args[2], std::stoll(args[3]) * 1024, sync}, progress);
    } else if (args[0] == "join") {
        outcome = mervaro::join({args[1], {args.begin() + 2, args.end()}, sync}, progress);
    } else {
        return usage();
    }
    if (const auto* failure = std::get_if<mervaro::Failure>(&outcome)) {
        // The operation by its number, save the flush, which the tests look for.
        if (failure->operation == mervaro::Operation::flush)
            std::fprintf(stderr, "failed: flush, %s, code %ld\n", failure->path.c_str(),
                         failure->systemCode);
        else
            std::fprintf(stderr, "failed: operation %d, %s, code %ld\n",
                         static_cast<int>(failure->operation), failure->path.c_str(),
                         failure->systemCode);
        return 1;
    }
    return std::holds_alternative<mervaro::Done>(outcome) ? 0 : 1;
}
