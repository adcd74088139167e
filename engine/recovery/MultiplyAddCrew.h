#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/recovery/Galois16.h"

namespace mervaro::galois16 {

// A source of a batch and its factor for each of the batch's destinations, in their order.
struct Source {
    const std::uint8_t* bytes;
    const Element* factors;
};

// Adds sources' products to several destinations on a few threads, each taking a share of
// the bytes of every destination, so that the work of recovery data spreads over the cores
// and each thread writes bytes no other touches. Within a share the bytes go by in pieces
// small enough to stay in the core's cache: each piece of a source is read from memory once,
// not once for each destination, and each piece of a destination once for a whole batch of
// sources, not once for each source.
class MultiplyAddCrew {
public:
    // As many threads as the processor has cores, the calling one among them.
    MultiplyAddCrew();
    explicit MultiplyAddCrew(unsigned threads);
    ~MultiplyAddCrew();
    MultiplyAddCrew(const MultiplyAddCrew&) = delete;
    MultiplyAddCrew& operator=(const MultiplyAddCrew&) = delete;

    // Returns when every product is added: each destination += the sum over the sources of
    // source × its factor for that destination; bytes as multiplyAdd takes them.
    void add(const Source* sources, std::size_t sourceCount, std::uint8_t* const* destinations,
             std::size_t destinationCount, std::size_t bytes);

private:
    struct Job {
        const Source* sources = nullptr;
        std::size_t sourceCount = 0;
        std::uint8_t* const* destinations = nullptr;
        std::size_t destinationCount = 0;
        std::size_t bytes = 0;
        std::size_t shares = 0;
    };

    void work(std::size_t share);
    static void addShare(const Job& job, std::size_t share);

    std::mutex mutex_;
    std::condition_variable changed_;
    Job job_;
    std::uint64_t generation_ = 0;
    std::size_t unfinished_ = 0;
    bool closing_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace mervaro::galois16
