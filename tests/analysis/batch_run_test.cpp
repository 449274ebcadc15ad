// SPDX-License-Identifier: MIT
#include "analysis/batch_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tsc::analysis {
namespace {

// A value of the index alone, and a delay that makes later items finish
// before earlier ones on several threads.
std::uint64_t valueOf(std::size_t index)
{
    std::uint64_t x = index * 0x9E3779B97F4A7C15ULL + 1;
    for (int round = 0; round < 3; ++round)
        x = (x ^ (x >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return x;
}

void unevenDelay(std::size_t index) { std::this_thread::sleep_for(std::chrono::microseconds(valueOf(index) % 300)); }

template <typename Result>
struct KeptOutcomes final : BatchSink<Result> {
    std::vector<BatchOutcome<Result>> outcomes;
    void take(BatchOutcome<Result> outcome) override { outcomes.push_back(std::move(outcome)); }
};

class BatchOrder : public testing::TestWithParam<std::size_t> {};

TEST_P(BatchOrder, GivesEveryOutcomeInInputOrderWhateverTheThreads)
{
    constexpr std::size_t kItems = 40;
    KeptOutcomes<std::uint64_t> sink;
    runBatch<std::uint64_t>(
        kItems, GetParam(),
        [](std::size_t index) {
            unevenDelay(index);
            return valueOf(index);
        },
        sink);
    ASSERT_EQ(sink.outcomes.size(), kItems);
    for (std::size_t i = 0; i < kItems; ++i) {
        EXPECT_EQ(sink.outcomes[i].index, i);
        ASSERT_TRUE(sink.outcomes[i].result.has_value());
        EXPECT_EQ(*sink.outcomes[i].result, valueOf(i));
        EXPECT_EQ(sink.outcomes[i].error, "");
    }
}

// 1, a few, an odd number, and more threads than items.
INSTANTIATE_TEST_SUITE_P(Threads, BatchOrder, testing::Values(1, 2, 7, 100));

TEST(BatchRun, MakesAThrowingItemItsOwnErrorAndGoesOn)
{
    KeptOutcomes<int> sink;
    runBatch<int>(
        6, 3,
        [](std::size_t index) -> int {
            if (index == 2)
                throw std::runtime_error("item 2 broke");
            if (index == 4)
                throw 42;  // not an exception class
            return static_cast<int>(index) * 10;
        },
        sink);
    ASSERT_EQ(sink.outcomes.size(), 6u);
    EXPECT_EQ(sink.outcomes[2].error, "item 2 broke");
    EXPECT_FALSE(sink.outcomes[2].result.has_value());
    EXPECT_EQ(sink.outcomes[4].error, "an unknown failure");
    for (const std::size_t good : {0u, 1u, 3u, 5u}) {
        ASSERT_TRUE(sink.outcomes[good].result.has_value()) << good;
        EXPECT_EQ(*sink.outcomes[good].result, static_cast<int>(good) * 10);
    }
}

// A slow sink: the workers may not run ahead of it by more than the window.
TEST(BatchRun, ComputesAtMostAWindowAheadOfTheSink)
{
    constexpr std::size_t kThreads = 4;
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> mostAhead{0};
    struct SlowSink final : BatchSink<int> {
        std::atomic<std::size_t>& taken;
        explicit SlowSink(std::atomic<std::size_t>& counter) : taken(counter) {}
        void take(BatchOutcome<int>) override
        {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++taken;
        }
    } sink(taken);
    runBatch<int>(
        300, kThreads,
        [&](std::size_t index) {
            const std::size_t ahead = index - std::min(index, taken.load());
            std::size_t seen = mostAhead.load();
            while (ahead > seen && !mostAhead.compare_exchange_weak(seen, ahead)) {
            }
            return 0;
        },
        sink);
    EXPECT_EQ(taken.load(), 300u);
    EXPECT_LE(mostAhead.load(), kThreads * kItemsAheadPerThread);
    EXPECT_GE(mostAhead.load(), kThreads);  // the threads did run ahead
}

TEST(BatchRun, StopsAndRethrowsWhatTheSinkThrows)
{
    std::atomic<std::size_t> computed{0};
    struct FailingSink final : BatchSink<int> {
        void take(BatchOutcome<int> outcome) override
        {
            if (outcome.index == 3)
                throw std::runtime_error("stdout closed");
        }
    } sink;
    EXPECT_THROW(runBatch<int>(
                     10000, 3,
                     [&](std::size_t) {
                         ++computed;
                         return 0;
                     },
                     sink),
                 std::runtime_error);
    EXPECT_LE(computed.load(), 4 + 3 * kItemsAheadPerThread);
}

TEST(BatchRun, CallsNothingForNoItems)
{
    KeptOutcomes<int> sink;
    bool called = false;
    runBatch<int>(
        0, 4,
        [&](std::size_t) {
            called = true;
            return 0;
        },
        sink);
    EXPECT_FALSE(called);
    EXPECT_TRUE(sink.outcomes.empty());
}

TEST(BatchRun, UsesAtLeastOneThreadAndNoMoreThanItems)
{
    struct Case {
        std::size_t count, threads, expected;
    };
    for (const Case& c : {Case{10, 3, 3}, Case{2, 8, 2}, Case{5, 1, 1}, Case{1, 0, 1}})
        EXPECT_EQ(batchThreads(c.count, c.threads), c.expected) << c.count << " " << c.threads;
    EXPECT_GE(batchThreads(1000, 0), 1u);
    EXPECT_LE(batchThreads(1000, 0), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace tsc::analysis
