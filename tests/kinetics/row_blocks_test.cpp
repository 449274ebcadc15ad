// SPDX-License-Identifier: MIT
// Rows in blocks across threads: the same bits in the same order as one
// thread, a few blocks held at a time, and a stop or a failure in any
// thread ending the run at the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "kinetics/dipole_simulation.h"
#include "kinetics/row_blocks.h"
#include "kinetics/simulate.h"

namespace tsc::testing {
namespace {

using kinetics::kRowsPerBlock;

const kinetics::Heating kHeating{250, 0.5};
constexpr double kArea = 1.5;  // cm^2
// First, second and general order (the command line's and the module's
// tests add a spread depth's dearer rows).
const std::vector<kinetics::Trap> kTraps = {
    {.energy = 0.8, .frequency = 1e9, .filled = 1e12},
    {.energy = 0.9, .frequency = 1e10, .filled = 1e12, .total = 2e12, .order = kinetics::Order::Second},
    {.energy = 1.0, .frequency = 1e11, .filled = 5e11, .total = 1e12, .order = kinetics::Order::General, .b = 1.5},
};
const std::vector<kinetics::Dipole> kDipoles = {{.energy = 0.9, .tau0 = 1e-12, .polarisation = 3e-9}};

struct Recorded final : kinetics::CurrentRows {
    void row(std::size_t index, double temperature, double total, std::span<const double> parts) override
    {
        indices.push_back(index);
        values.push_back(temperature);
        values.push_back(total);
        values.insert(values.end(), parts.begin(), parts.end());
    }
    std::vector<std::size_t> indices;
    std::vector<double> values;
};

enum class Path { Rows, Dipoles, InPlace, DipolesInPlace };

// The rows of simulateCurrents or simulateTrapAndDipoleCurrents, which
// write them in place, as a sink would have recorded them.
Recorded inPlace(const kinetics::RowTemperatures& temperatures, unsigned threads, bool dipoles)
{
    const std::size_t rows = temperatures.count();
    const std::size_t width = kTraps.size() + (dipoles ? kDipoles.size() : 0);
    std::vector<double> listed(rows), totals(rows), parts(rows * width);
    for (std::size_t i = 0; i < rows; ++i)
        listed[i] = temperatures.at(i);
    if (dipoles)
        kinetics::simulateTrapAndDipoleCurrents(kTraps, kDipoles, kHeating, kArea, temperatures, totals, parts, nullptr,
                                                threads);
    else
        kinetics::simulateCurrents(kTraps, kHeating, kArea, listed, totals, parts, nullptr, threads);
    Recorded recorded;
    for (std::size_t i = 0; i < rows; ++i)
        recorded.row(i, listed[i], totals[i], std::span(parts).subspan(i * width, width));
    return recorded;
}

Recorded simulated(std::size_t rows, unsigned threads, Path path)
{
    Recorded recorded;
    const kinetics::RowTemperatures temperatures(kHeating.startTemperature, 0.37, rows);
    switch (path) {
    case Path::Rows: kinetics::simulateRows(kTraps, kHeating, kArea, temperatures, recorded, nullptr, threads); break;
    case Path::Dipoles:
        kinetics::simulateTrapAndDipoleRows(kTraps, kDipoles, kHeating, kArea, temperatures, recorded, nullptr,
                                            threads);
        break;
    case Path::InPlace: return inPlace(temperatures, threads, false);
    case Path::DipolesInPlace: return inPlace(temperatures, threads, true);
    }
    return recorded;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// No rows, one, a block less one, a block, a block and one, and several
// blocks and a part (a thread takes two blocks at least, so ten give five): on 1, 2, 3 and 7 threads, the rows of one
// thread, and written in place those of the rows handed on.
TEST(RowBlocks, AnyThreadCountGivesOneThreadsRowsBitForBitInOrder)
{
    for (const Path path : {Path::Rows, Path::Dipoles, Path::InPlace, Path::DipolesInPlace})
        for (const std::size_t rows : {std::size_t{0}, std::size_t{1}, kRowsPerBlock - 1, kRowsPerBlock,
                                       kRowsPerBlock + 1, 3 * kRowsPerBlock + 123, 9 * kRowsPerBlock + 77}) {
            const bool dipoles = path == Path::Dipoles || path == Path::DipolesInPlace;
            const Recorded alone = simulated(rows, 1, dipoles ? Path::Dipoles : Path::Rows);
            ASSERT_EQ(alone.indices.size(), rows);
            for (std::size_t i = 0; i < rows; ++i)
                ASSERT_EQ(alone.indices[i], i);
            for (const unsigned threads : {2U, 3U, 7U}) {
                const Recorded shared = simulated(rows, threads, path);
                EXPECT_EQ(shared.indices, alone.indices) << rows << " rows on " << threads << " threads";
                EXPECT_TRUE(sameBits(shared.values, alone.values)) << rows << " rows on " << threads << " threads";
            }
        }
}

// Counts the blocks computed; the rows' sink checks that the workers never
// run further ahead of it than their slots allow.
TEST(RowBlocks, HoldsAFewBlocksPerThreadNeverTheGrid)
{
    constexpr unsigned kThreads = 3;
    constexpr std::size_t kBlocks = 200;
    std::atomic<std::size_t> computed = 0;
    const kinetics::RowBlockFunction compute = [&](const kinetics::RowBlock& block) {
        for (std::size_t i = 0; i < block.count; ++i)
            block.totals[i] = static_cast<double>(block.first + i);
        ++computed;
    };
    struct Bounded final : kinetics::CurrentRows {
        explicit Bounded(const std::atomic<std::size_t>& computed) : computed_(computed) {}
        void row(std::size_t index, double, double total, std::span<const double>) override
        {
            ASSERT_EQ(total, static_cast<double>(index));
            // Blocks handed on, the one being handed on, and at most two
            // per thread computed or being computed beyond it.
            mostAhead = std::max(mostAhead, computed_.load() - index / kRowsPerBlock);
        }
        const std::atomic<std::size_t>& computed_;
        std::size_t mostAhead = 0;
    } bounded(computed);
    kinetics::computeRowBlocks(kinetics::RowTemperatures(1, 1, kBlocks * kRowsPerBlock), 0, kThreads, compute, bounded,
                               nullptr);
    EXPECT_EQ(computed.load(), kBlocks);
    EXPECT_LE(bounded.mostAhead, 2 * kThreads);
}

// Says stop at its question after the first `questions`.
struct StopAfter final : Interruption {
    explicit StopAfter(int questions) : left(questions) {}
    bool stopRequested() override { return --left < 0; }
    int left;
};

struct Failure {
    const char* where;
    unsigned threads;
};

// A stop asked for, a block that throws and a sink that throws, on one
// thread and several: the run ends at the caller with that exception, the
// rows handed on before it the first ones in order.
TEST(RowBlocks, AStopOrAFailureMidRunReachesTheCaller)
{
    constexpr std::size_t kRows = 40 * kRowsPerBlock;
    constexpr std::size_t kFailingBlock = 17;
    for (const Failure failure : {Failure{"stop", 1}, Failure{"stop", 4}, Failure{"block", 1}, Failure{"block", 4},
                                  Failure{"sink", 1}, Failure{"sink", 4}}) {
        const std::string where = failure.where;
        const kinetics::RowBlockFunction compute = [&](const kinetics::RowBlock& block) {
            if (where == "block" && block.first == kFailingBlock * kRowsPerBlock)
                throw std::runtime_error("block 17");
            for (std::size_t i = 0; i < block.count; ++i)
                block.totals[i] = static_cast<double>(block.first + i);
        };
        struct Handed final : kinetics::CurrentRows {
            explicit Handed(bool failing) : failing_(failing) {}
            void row(std::size_t index, double, double, std::span<const double>) override
            {
                if (failing_ && index == kFailingBlock * kRowsPerBlock + 5)
                    throw std::runtime_error("row");
                indices.push_back(index);
            }
            bool failing_;
            std::vector<std::size_t> indices;
        } handed(where == "sink");
        StopAfter stop(static_cast<int>(kFailingBlock));
        const auto run = [&] {
            kinetics::computeRowBlocks(kinetics::RowTemperatures(1, 1, kRows), 0, failure.threads, compute, handed,
                                       where == "stop" ? &stop : nullptr);
        };
        if (where == "stop") {
            EXPECT_THROW(run(), SilentAbort) << failure.threads;
        } else {
            EXPECT_THROW(run(), std::runtime_error) << where << " on " << failure.threads;
        }
        ASSERT_LE(handed.indices.size(), kFailingBlock * kRowsPerBlock + 5) << where << " on " << failure.threads;
        // The caller asks every kRowsBetweenStopChecks rows, whatever the
        // blocks: the stop comes at its question of row 17 * 1024; a failing
        // sink at its own row.
        if (where == "stop") {
            EXPECT_EQ(handed.indices.size(), kFailingBlock * kRowsBetweenStopChecks) << failure.threads;
        } else if (where == "sink") {
            EXPECT_EQ(handed.indices.size(), kFailingBlock * kRowsPerBlock + 5) << failure.threads;
        }
        for (std::size_t i = 0; i < handed.indices.size(); ++i)
            ASSERT_EQ(handed.indices[i], i);
    }
}

// Written in place: a stop or a failing block on any thread ends the run
// at the caller, the stop before the caller's next piece of
// kRowsBetweenStopChecks rows. The pieces take a millisecond each, so that
// the run outlasts the stop.
TEST(RowBlocks, InPlaceAStopOrAFailureMidRunReachesTheCaller)
{
    constexpr std::size_t kBlocks = 40;
    constexpr std::size_t kPiecesPerBlock = kRowsPerBlock / kRowsBetweenStopChecks;
    constexpr std::size_t kFailingBlock = 17;
    for (const bool stopping : {true, false})
        for (const unsigned threads : {1U, 4U}) {
            std::atomic<std::size_t> computed = 0;
            const kinetics::RowBlockFunction compute = [&](const kinetics::RowBlock& block) {
                if (!stopping && block.first == kFailingBlock * kRowsPerBlock)
                    throw std::runtime_error("block 17");
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++computed;
            };
            std::vector<double> totals(kBlocks * kRowsPerBlock);
            // Asked before each of the caller's pieces, which on one thread
            // are all of them.
            StopAfter stop(threads == 1 ? static_cast<int>(kFailingBlock) : 2);
            const auto run = [&] {
                kinetics::computeRowBlocksInPlace(kinetics::RowTemperatures(1, 1, totals.size()), 0, threads, compute,
                                                  totals, {}, stopping ? &stop : nullptr);
            };
            if (stopping) {
                EXPECT_THROW(run(), SilentAbort) << threads;
            } else {
                EXPECT_THROW(run(), std::runtime_error) << threads;
            }
            EXPECT_LT(computed.load(), kBlocks * kPiecesPerBlock / 2) << threads;
            if (threads == 1) {
                EXPECT_EQ(computed.load(), stopping ? kFailingBlock : kFailingBlock * kPiecesPerBlock);
            }
        }
}

TEST(RowBlocks, RefusesNoThreads)
{
    Recorded recorded;
    EXPECT_THROW(kinetics::computeRowBlocks(
                     kinetics::RowTemperatures(1, 1, 3), 0, 0, [](const kinetics::RowBlock&) {}, recorded, nullptr),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tsc::testing
