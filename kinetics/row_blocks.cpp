// SPDX-License-Identifier: MIT
#include "kinetics/row_blocks.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tsc::kinetics {
namespace {

// One computing while the one before waits for its turn to be handed on.
constexpr std::size_t kBlocksPerThread = 2;

struct BlockSlot {
    std::vector<double> totals;
    std::vector<double> parts;
    bool ready = false;
};

std::size_t blockCount(std::size_t rows) { return (rows + kRowsPerBlock - 1) / kRowsPerBlock; }

// The threads worth starting: each with two blocks at least, since starting
// one costs about what a block does (10^4 rows took twice as long on two
// threads as on one).
std::size_t threadsFor(unsigned threads, std::size_t rows)
{
    return std::min<std::size_t>(threads, (blockCount(rows) + 1) / 2);
}

RowBlock blockIn(BlockSlot& slot, std::size_t block, std::size_t rows, std::size_t width)
{
    const std::size_t first = block * kRowsPerBlock;
    const std::size_t count = std::min(kRowsPerBlock, rows - first);
    return RowBlock{first, count, std::span(slot.totals).first(count), std::span(slot.parts).first(count * width)};
}

// Asks `interruption` every kRowsBetweenStopChecks rows, whatever a block's size.
void handOn(const RowBlock& block, const RowTemperatures& temperatures, std::size_t width, CurrentRows& rows,
            Interruption* interruption)
{
    for (std::size_t i = 0; i < block.count; ++i) {
        stopIfRequestedAt(block.first + i, interruption);
        rows.row(block.first + i, temperatures.at(block.first + i), block.totals[i],
                 block.parts.subspan(i * width, width));
    }
}

// Rows first ... first + count - 1 in pieces of kRowsBetweenStopChecks,
// asking `interruption` before each: a block's rows come out the same
// however they are cut.
void computeInPieces(const RowBlockFunction& compute, std::size_t first, std::size_t count, std::span<double> totals,
                     std::span<double> parts, std::size_t width, Interruption* interruption)
{
    for (std::size_t done = 0; done < count; done += kRowsBetweenStopChecks) {
        stopIfRequested(interruption);
        const std::size_t piece = std::min(kRowsBetweenStopChecks, count - done);
        compute(RowBlock{first + done, piece, totals.subspan(done, piece), parts.subspan(done * width, piece * width)});
    }
}

// The blocks between the workers, which take them in order and fill a slot
// each, and the caller, which hands them on in order and frees the slots.
// A worker takes a block only while its slot is free: at most
// slots().size() blocks are held.
class BlockQueue {
public:
    BlockQueue(std::size_t blocks, std::size_t slots, std::size_t width) : blocks_(blocks), slots_(slots)
    {
        for (BlockSlot& slot : slots_) {
            slot.totals.resize(kRowsPerBlock);
            slot.parts.resize(kRowsPerBlock * width);
        }
    }

    BlockSlot& slotOf(std::size_t block) { return slots_[block % slots_.size()]; }

    // A worker's next block, none when all are taken or the run has ended.
    std::optional<std::size_t> take()
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return stopped_ || next_ == blocks_ || next_ < handedOn_ + slots_.size(); });
        if (stopped_ || next_ == blocks_)
            return std::nullopt;
        return next_++;
    }

    void finish(std::size_t block)
    {
        {
            const std::lock_guard lock(mutex_);
            slotOf(block).ready = true;
        }
        filled_.notify_one();  // the caller alone waits for blocks
    }

    void fail(std::exception_ptr failure)
    {
        {
            const std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::move(failure);
            stopped_ = true;
        }
        filled_.notify_all();
        freed_.notify_all();
    }

    // The caller's: waits for `block`, the next in order; rethrows a
    // worker's failure.
    BlockSlot& await(std::size_t block)
    {
        std::unique_lock lock(mutex_);
        filled_.wait(lock, [&] { return failure_ || slotOf(block).ready; });
        if (failure_)
            std::rethrow_exception(failure_);
        return slotOf(block);
    }

    void release(std::size_t block)
    {
        {
            const std::lock_guard lock(mutex_);
            slotOf(block).ready = false;
            ++handedOn_;
        }
        // One slot free: one worker can go on. Waking them all would have
        // them queue for the lock at every block.
        freed_.notify_one();
    }

    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::condition_variable filled_;
    std::size_t blocks_;
    std::vector<BlockSlot> slots_;
    std::size_t next_ = 0;
    std::size_t handedOn_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

// Ends the workers' loops however the caller leaves: declared after them,
// it stops them before they are joined.
class StopOnExit {
public:
    explicit StopOnExit(BlockQueue& queue) : queue_(queue) {}
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;
    ~StopOnExit() { queue_.stop(); }

private:
    BlockQueue& queue_;
};

void work(BlockQueue& queue, std::size_t rows, std::size_t width, const RowBlockFunction& compute,
          const std::fenv_t& environment)
{
    std::fesetenv(&environment);
    while (const std::optional<std::size_t> block = queue.take()) {
        try {
            compute(blockIn(queue.slotOf(*block), *block, rows, width));
        } catch (...) {
            queue.fail(std::current_exception());
            return;
        }
        queue.finish(*block);
    }
}

void computeAlone(const RowTemperatures& temperatures, std::size_t width, const RowBlockFunction& compute,
                  CurrentRows& rows, Interruption* interruption)
{
    // One thread shares out nothing: pieces as small as the questions'
    // cadence keep the scratch small.
    std::vector<double> totals(kRowsBetweenStopChecks);
    std::vector<double> parts(kRowsBetweenStopChecks * width);
    const std::size_t count = temperatures.count();
    for (std::size_t first = 0; first < count; first += kRowsBetweenStopChecks) {
        stopIfRequested(interruption);
        const std::size_t piece = std::min(kRowsBetweenStopChecks, count - first);
        const RowBlock computed{first, piece, std::span(totals).first(piece), std::span(parts).first(piece * width)};
        compute(computed);
        handOn(computed, temperatures, width, rows, nullptr);
    }
}

// The blocks of an in-place run, taken in turn by every thread; the first
// failure stops the others before their next block.
class BlockTurns {
public:
    explicit BlockTurns(std::size_t blocks) : blocks_(blocks) {}

    std::optional<std::size_t> take()
    {
        if (stopped_.load())
            return std::nullopt;
        const std::size_t block = next_++;
        return block < blocks_ ? std::optional(block) : std::nullopt;
    }

    void fail(std::exception_ptr failure)
    {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::move(failure);
        stopped_ = true;
    }

    // After the threads are joined.
    void rethrowFailure() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    std::size_t blocks_;
    std::atomic<std::size_t> next_ = 0;
    std::atomic<bool> stopped_ = false;
    std::mutex mutex_;
    std::exception_ptr failure_;
};

// Takes blocks until none is left, each written into the columns; the
// calling thread asks `interruption` every kRowsBetweenStopChecks rows.
void takeTurns(BlockTurns& turns, std::size_t rows, std::size_t width, const RowBlockFunction& compute,
               std::span<double> totals, std::span<double> parts, Interruption* interruption)
{
    try {
        while (const std::optional<std::size_t> block = turns.take()) {
            const std::size_t first = *block * kRowsPerBlock;
            const std::size_t count = std::min(kRowsPerBlock, rows - first);
            computeInPieces(compute, first, count, totals.subspan(first, count),
                            parts.subspan(first * width, count * width), width, interruption);
        }
        stopIfRequested(interruption);
    } catch (...) {
        turns.fail(std::current_exception());
    }
}

}  // namespace

void computeRowBlocksInPlace(const RowTemperatures& temperatures, std::size_t width, unsigned threads,
                             const RowBlockFunction& compute, std::span<double> totals, std::span<double> parts,
                             Interruption* interruption)
{
    const std::size_t rows = temperatures.count();
    if (threads == 0)
        throw std::invalid_argument("computeRowBlocksInPlace: at least one thread");
    if (totals.size() != rows || parts.size() != rows * width)
        throw std::invalid_argument("computeRowBlocksInPlace: the columns do not match the rows");
    BlockTurns turns(blockCount(rows));
    std::fenv_t environment;
    std::fegetenv(&environment);
    {
        std::vector<std::jthread> team;  // joined at the end of the block
        const std::size_t helpers = rows > 0 ? threadsFor(threads, rows) - 1 : 0;
        team.reserve(helpers);
        for (std::size_t h = 0; h < helpers; ++h)
            team.emplace_back([&] {
                std::fesetenv(&environment);
                takeTurns(turns, rows, width, compute, totals, parts, nullptr);
            });
        takeTurns(turns, rows, width, compute, totals, parts, interruption);
    }
    turns.rethrowFailure();
}

void computeRowBlocks(const RowTemperatures& temperatures, std::size_t width, unsigned threads,
                      const RowBlockFunction& compute, CurrentRows& rows, Interruption* interruption)
{
    if (threads == 0)
        throw std::invalid_argument("computeRowBlocks: at least one thread");
    const std::size_t blocks = blockCount(temperatures.count());
    const std::size_t workers = threadsFor(threads, temperatures.count());
    if (workers <= 1) {
        computeAlone(temperatures, width, compute, rows, interruption);
        return;
    }
    std::fenv_t environment;
    std::fegetenv(&environment);
    BlockQueue queue(blocks, workers * kBlocksPerThread, width);
    std::vector<std::jthread> team;
    const StopOnExit stopOnExit(queue);
    team.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w)
        team.emplace_back(work, std::ref(queue), temperatures.count(), width, std::cref(compute),
                          std::cref(environment));
    for (std::size_t block = 0; block < blocks; ++block) {
        handOn(blockIn(queue.await(block), block, temperatures.count(), width), temperatures, width, rows,
               interruption);
        queue.release(block);
    }
}

}  // namespace tsc::kinetics
