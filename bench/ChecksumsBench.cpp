// Times the engine's split and join of one file with checksums against the larger of the same
// command without them and "openssl dgst -sha256" of the file, which hashes at the
// hardware's speed: the cost of checksums beside the copy. Prints the medians and ratios.
//   mervaro-bench-checksums FILE FOLDER [PART_KB] [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/sets/PartSet.h"

namespace {

using namespace mervaro;

// A progress sink that ignores every report, so drawing progress adds nothing to the timed runs.
class Quiet : public Progress {
public:
    void started(const Work&) override {}
    void advanced(const Position&) override {}
};

// A step that failed ends the benchmark with status 1 and the step's name, so no median is ever
// taken over a failed run.
void require(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "%s did not finish\n", what);
    std::exit(1);
}

// Only an outcome that holds Done counts as finished; any other alternative ends the benchmark.
void require(const Outcome& outcome, const char* what) {
    require(std::holds_alternative<Done>(outcome), what);
}

// prepare runs outside the clock, and sync writes out data left by prepare or by earlier steps, so
// that writing-back is not counted in run's seconds.
double seconds(const std::function<void()>& prepare, const std::function<void()>& run) {
    prepare();
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes its own copy to sort; an even count averages the two middle values, e.g. {1, 2, 3, 4}
// gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE FOLDER [PART_KB] [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    const std::filesystem::path folder = argv[2];
    // PART_KB is in kilobytes; the default of 1024 gives parts of 1 MiB.
    const std::int64_t partSize = (argc > 3 ? std::atoll(argv[3]) : 1024) * 1024;
    const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
    // Appending an empty element gives the folder with a trailing separator, so the split writes
    // its parts inside the folder.
    const std::string prefix = (folder / "").string();
    // The joined file lies beside the folder, not in it, so clearing the folder for a split leaves
    // it alone, and removing it leaves the parts for the next join.
    const std::string joined = (folder.parent_path() / "joined").string();
    // The file name is quoted for the shell and the digest is discarded, so only the hashing is
    // timed.
    const std::string hash = "openssl dgst -sha256 '" + file + "' >/dev/null";
    Quiet quiet;

    // Each split starts from an empty folder.
    const auto fresh = [&] {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    };
    const auto splitRun = [&](bool checksums) {
        SplitRequest request{file, prefix, partSize};
        request.checksums = checksums;
        require(split(request, quiet), "split");
    };
    const auto joinRun = [&](bool checksums) {
        // Both joins run after the checksummed split in the same round, so they read its parts;
        // only the checked join passes on the expected sums.
        const PartSet set = findPartSet(prefix).value();
        JoinRequest request{joined, set.parts};
        if (checksums) request.expected = set.expected;
        require(join(request, quiet), "join");
    };
    // Each join creates its destination anew.
    const auto noJoined = [&] { std::filesystem::remove(joined); };

    std::vector<double> dgst, plainSplit, checkedSplit, plainJoin, checkedJoin;
    // runs + 1 rounds, in the order digest, plain split, checked split, plain join, checked join.
    for (int run = 0; run <= runs; ++run) {
        const double times[] = {
            seconds([] {}, [&] { require(std::system(hash.c_str()) == 0, "openssl dgst"); }),
            seconds(fresh, [&] { splitRun(false); }),
            seconds(fresh, [&] { splitRun(true); }),
            seconds(noJoined, [&] { joinRun(false); }),
            seconds(noJoined, [&] { joinRun(true); }),
        };
        // The first round warms the cache.
        if (run == 0) continue;
        dgst.push_back(times[0]);
        plainSplit.push_back(times[1]);
        checkedSplit.push_back(times[2]);
        plainJoin.push_back(times[3]);
        checkedJoin.push_back(times[4]);
    }
    noJoined();
    std::filesystem::remove_all(folder);

    const double hashing = median(dgst);
    std::printf("openssl dgst -sha256: %.3f s; parts of %lld KB; median of %d runs\n", hashing,
                static_cast<long long>(partSize / 1024), runs);
    const auto row = [hashing](const char* what, double plain, double checked) {
        // The base is the slower of hashing and the plain command: with hashing at 0.8 s, plain at
        // 0.5 s and checked at 0.9 s, the ratio is 0.9 / 0.8 = 1.125, which meets the 1.15 bound.
        const double ratio = checked / std::max(hashing, plain);
        std::printf("%-6s without %.3f s, with checksums %.3f s, ratio %.2f (<= 1.15 %s)\n", what,
                    plain, checked, ratio, ratio <= 1.15 ? "met" : "not met");
    };
    row("split", median(plainSplit), median(checkedSplit));
    row("join", median(plainJoin), median(checkedJoin));
}
