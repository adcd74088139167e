#include "engine/recovery/MultiplyAddCrew.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace mervaro::galois16 {
namespace {

struct CrewCase {
    unsigned threads;
    std::size_t bytes;
    std::size_t destinations;
};

// One thread and several; nothing, a few words and an odd byte, lengths too short to share,
// and lengths shared out unevenly, not on a multiple of any vector.
const CrewCase cases[] = {
    {1, 0, 3},
    {2, 0, 3},
    {1, 101, 2},
    {3, 101, 2},
    {2, 65536 * 3 + 6, 5},
    {3, 1 << 20, 4},
    {2, (1 << 20) + 2, 8},
    {7, 1'000'003, 3},
    {4, 250'000, 1},
};

// Each case adds three sources in turn, as an encoder adds its input slices, to destinations
// that start with bytes of their own, and must give what the plain form gives one by one.
TEST(MultiplyAddCrewTest, EverySourceIsAddedToEveryDestinationAsThePlainFormAddsIt) {
    std::mt19937 generator(3);
    std::uniform_int_distribution<int> factor(0, 0xFFFF);
    const auto randomBytes = [&](std::size_t count) {
        std::vector<std::uint8_t> bytes(count);
        for (std::size_t at = 0; at < count; ++at)
            bytes[at] = static_cast<std::uint8_t>(at % 4 == 0 ? generator() : bytes[at - 1] >> 2);
        return bytes;
    };
    for (const CrewCase& crewCase : cases) {
        MultiplyAddCrew crew(crewCase.threads);
        std::vector<std::vector<std::uint8_t>> actual;
        for (std::size_t index = 0; index < crewCase.destinations; ++index)
            actual.push_back(randomBytes(crewCase.bytes));
        std::vector<std::vector<std::uint8_t>> expected = actual;
        for (int round = 0; round < 3; ++round) {
            const std::vector<std::uint8_t> source = randomBytes(crewCase.bytes);
            std::vector<std::uint8_t*> destinations;
            std::vector<Element> factors;
            for (std::size_t index = 0; index < crewCase.destinations; ++index) {
                const auto by = static_cast<Element>(index == 0 ? 1 : factor(generator));
                destinations.push_back(actual[index].data());
                factors.push_back(by);
                multiplyAddPlain(expected[index].data(), source.data(), crewCase.bytes, by);
            }
            const Source only{source.data(), factors.data()};
            crew.add(&only, 1, destinations.data(), destinations.size(), crewCase.bytes);
        }
        for (std::size_t index = 0; index < crewCase.destinations; ++index)
            ASSERT_EQ(actual[index], expected[index])
                << crewCase.threads << " threads, " << crewCase.bytes << " bytes, destination "
                << index;
    }
}

struct BatchCase {
    unsigned threads;
    std::size_t bytes;
    std::size_t sources;
    std::size_t destinations;
};

const BatchCase batchCases[] = {
    {1, 0, 2, 2},
    {2, 99, 3, 1},
    {1, 70'000, 4, 3},
    {3, 1 << 20, 8, 5},
    {2, (1 << 20) + 42, 1, 4},
    {4, 300'002, 5, 2},
};

// A batch of sources, each with a factor of its own for each destination, as an encoder adds
// several input slices at once, gives what the plain form gives source by source.
TEST(MultiplyAddCrewTest, EveryBatchOfSourcesIsAddedAsThePlainFormAddsItsSourcesOneByOne) {
    std::mt19937 generator(5);
    std::uniform_int_distribution<int> factor(0, 0xFFFF);
    const auto randomBytes = [&](std::size_t count) {
        std::vector<std::uint8_t> bytes(count);
        for (std::size_t at = 0; at < count; ++at)
            bytes[at] = static_cast<std::uint8_t>(at % 4 == 0 ? generator() : bytes[at - 1] >> 2);
        return bytes;
    };
    for (const BatchCase& batch : batchCases) {
        MultiplyAddCrew crew(batch.threads);
        std::vector<std::vector<std::uint8_t>> actual;
        for (std::size_t to = 0; to < batch.destinations; ++to)
            actual.push_back(randomBytes(batch.bytes));
        std::vector<std::vector<std::uint8_t>> expected = actual;
        std::vector<std::vector<std::uint8_t>> sourceBytes;
        std::vector<std::vector<Element>> factors;
        for (std::size_t from = 0; from < batch.sources; ++from) {
            sourceBytes.push_back(randomBytes(batch.bytes));
            factors.emplace_back();
            for (std::size_t to = 0; to < batch.destinations; ++to) {
                factors.back().push_back(static_cast<Element>(factor(generator)));
                multiplyAddPlain(expected[to].data(), sourceBytes.back().data(), batch.bytes,
                                 factors.back().back());
            }
        }
        std::vector<Source> sources;
        for (std::size_t from = 0; from < batch.sources; ++from)
            sources.push_back({sourceBytes[from].data(), factors[from].data()});
        std::vector<std::uint8_t*> destinations;
        for (std::vector<std::uint8_t>& destination : actual)
            destinations.push_back(destination.data());
        crew.add(sources.data(), sources.size(), destinations.data(), destinations.size(),
                 batch.bytes);
        for (std::size_t to = 0; to < batch.destinations; ++to)
            ASSERT_EQ(actual[to], expected[to])
                << batch.threads << " threads, " << batch.bytes << " bytes, " << batch.sources
                << " sources, destination " << to;
    }
}

}  // namespace
}  // namespace mervaro::galois16
