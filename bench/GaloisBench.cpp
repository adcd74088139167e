// The GF(2^16) multiply-add rate on one core of each form this processor runs, against the
// memory's own rates over the same buffers: memcpy, and an XOR of one buffer into the other,
// which moves the bytes a multiply-add moves. Once on buffers that stay in the core's cache,
// once on buffers far larger than any cache. Then one source into several destinations, as an
// encoder adds an input slice to its recovery slices: each destination in turn over the whole
// source, against MultiplyAddCrew on one thread and on every core. Prints each rate's
// median in GB/s of source, times the destinations for the second table.
//   mervaro-bench-galois [MEMORY_MIB] [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/recovery/MultiplyAddCrew.h"
#include "engine/recovery/RegionForms.h"

namespace {

using namespace mervaro::galois16;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// GB/s of source that pass repeats once over the buffers, the median of runs, each run long
// enough (a quarter of a second at least) to outlast the clock's grain.
double rate(std::size_t bytes, int runs, const std::function<void()>& pass) {
    pass();
    std::vector<double> rates;
    for (int run = 0; run < runs; ++run) {
        std::size_t passes = 0;
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        do {
            pass();
            ++passes;
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } while (seconds < 0.25);
        rates.push_back(static_cast<double>(bytes) * static_cast<double>(passes) / seconds / 1e9);
    }
    return median(rates);
}

// Eight bytes at a time, which the compiler leaves as they are or widens: either way the memory,
// not the loop, is what bounds it on buffers larger than the cache.
void exclusiveOr(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes) {
    for (std::size_t at = 0; at + 8 <= bytes; at += 8) {
        std::uint64_t in;
        std::uint64_t out;
        std::memcpy(&in, source + at, 8);
        std::memcpy(&out, destination + at, 8);
        out ^= in;
        std::memcpy(destination + at, &out, 8);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t memoryBytes = static_cast<std::size_t>(argc > 1 ? std::atoll(argv[1]) : 256)
                                    << 20;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    double load[3] = {};
    if (std::FILE* average = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(average, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(average);
    }
    std::printf(
        "GF(2^16) multiply-add on one core, GB/s of source; median of %d runs; load "
        "average %.2f %.2f %.2f\n",
        runs, load[0], load[1], load[2]);
    std::printf("%-24s %14s %14s\n", "", "in cache", "in memory");
    const std::size_t sizes[] = {std::size_t{128} << 10, memoryBytes};
    std::vector<std::uint8_t> source(memoryBytes);
    std::vector<std::uint8_t> destination(memoryBytes);
    std::srand(1);
    for (std::uint8_t& byte : source) byte = static_cast<std::uint8_t>(std::rand());
    const auto row = [&](const char* name, const std::function<void(std::size_t)>& pass) {
        std::printf("%-24s", name);
        for (const std::size_t bytes : sizes)
            std::printf(" %14.2f", rate(bytes, runs, [&] { pass(bytes); }));
        std::printf("\n");
    };
    row("memcpy",
        [&](std::size_t bytes) { std::memcpy(destination.data(), source.data(), bytes); });
    row("XOR", [&](std::size_t bytes) { exclusiveOr(destination.data(), source.data(), bytes); });
    const RegionFormList list = regionForms();
    for (std::size_t index = 0; index < list.count; ++index) {
        const RegionForm& form = list.forms[index];
        if (!form.supported()) {
            std::printf("%-24s %14s\n", form.name, "not on this processor");
            continue;
        }
        row(form.name, [&](std::size_t bytes) {
            form.multiplyAdd(destination.data(), source.data(), bytes, 0x1234);
        });
    }

    MultiplyAddCrew alone(1);
    MultiplyAddCrew crew;
    const RegionMultiplyAdd fastest = fastestRegionMultiplyAdd();
    const std::string everyCore =
        "MultiplyAddCrew, " + std::to_string(std::thread::hardware_concurrency()) + " cores";
    // As a 5% recovery over parts of 1 MiB adds an input slice, and as two recovery slices
    // over parts of 64 MiB do.
    const struct {
        std::size_t sliceMib;
        std::size_t destinations;
    } shapes[] = {{4, 16}, {64, 2}};
    for (const auto& shape : shapes) {
        const std::size_t sliceBytes = std::min(memoryBytes, shape.sliceMib << 20);
        std::vector<std::uint8_t> slices(sliceBytes * shape.destinations);
        std::vector<std::uint8_t*> destinations;
        std::vector<Element> factors;
        for (std::size_t index = 0; index < shape.destinations; ++index) {
            destinations.push_back(slices.data() + index * sliceBytes);
            factors.push_back(static_cast<Element>(index + 2));
        }
        const auto crewRow = [&](const char* name, const std::function<void()>& pass) {
            std::printf("%-46s %8.2f\n", name, rate(sliceBytes * shape.destinations, runs, pass));
        };
        std::printf("\nOne source of %zu MiB into %zu destinations, GB/s of products\n",
                    sliceBytes >> 20, shape.destinations);
        crewRow("each destination in turn, one core", [&] {
            for (std::size_t index = 0; index < shape.destinations; ++index)
                fastest(destinations[index], source.data(), sliceBytes, factors[index]);
        });
        const Source only{source.data(), factors.data()};
        const auto addOne = [&](MultiplyAddCrew& on) {
            on.add(&only, 1, destinations.data(), destinations.size(), sliceBytes);
        };
        crewRow("MultiplyAddCrew, one core", [&] { addOne(alone); });
        crewRow(everyCore.c_str(), [&] { addOne(crew); });
        // Several sources at once, from the one buffer; the rate counts each source's products.
        const std::size_t batch = std::min<std::size_t>(8, memoryBytes / sliceBytes);
        std::vector<Source> sources;
        for (std::size_t index = 0; index < batch; ++index)
            sources.push_back({source.data() + index * sliceBytes, factors.data()});
        const std::string batchRow =
            "MultiplyAddCrew, " + std::to_string(batch) + " sources at once, ";
        const auto addBatch = [&](MultiplyAddCrew& on) {
            on.add(sources.data(), sources.size(), destinations.data(), destinations.size(),
                   sliceBytes);
        };
        std::printf("%-46s %8.2f\n", (batchRow + "one core").c_str(),
                    rate(sliceBytes * shape.destinations * batch, runs, [&] { addBatch(alone); }));
        std::printf(
            "%-46s %8.2f\n",
            (batchRow + std::to_string(std::thread::hardware_concurrency()) + " cores").c_str(),
            rate(sliceBytes * shape.destinations * batch, runs, [&] { addBatch(crew); }));
    }
}
