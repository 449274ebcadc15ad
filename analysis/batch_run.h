// SPDX-License-Identifier: MIT
#pragma once
// Many curves at once: one computation over items 0 to count - 1 on a few
// threads, each outcome handed to the caller's sink in input order as soon
// as it and all before it are done. At most a window of items is computed
// ahead of the sink, so a batch of any length keeps a bounded memory. Each
// item's computation sees only its index: the outcome does not depend on
// the number of threads.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tsc::analysis {

// Item `index`'s result, or why it failed (an exception's text).
template <typename Result>
struct BatchOutcome {
    std::size_t index = 0;
    std::optional<Result> result;
    std::string error;  // empty where result holds one
};

// Takes the outcomes in input order, on the thread that runs the batch.
template <typename Result>
class BatchSink {
public:
    virtual void take(BatchOutcome<Result> outcome) = 0;

protected:
    ~BatchSink() = default;
};

// Items computed ahead of the sink, per thread: enough to keep every
// thread busy while one slow item holds the order up, few enough that the
// memory stays that of a handful of curves.
inline constexpr std::size_t kItemsAheadPerThread = 2;

// The threads a batch of `count` items would use when asked for `threads`
// (0 for the machine's cores): at least 1, no more than the items.
inline std::size_t batchThreads(std::size_t count, std::size_t threads)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(threads, count));
}

namespace detail {

// The shared state of a batch: who computes which item next, and the
// outcomes waiting for their turn, each in its slot index % window.
template <typename Result>
class BatchQueue {
public:
    BatchQueue(std::size_t count, std::size_t window) : count_(count), slots_(window) {}

    // The next item to compute, or none when all are claimed or the batch
    // stopped; waits while the window is full.
    std::optional<std::size_t> claim()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || next_ >= count_ || next_ < delivered_ + slots_.size(); });
        if (stopped_ || next_ >= count_)
            return std::nullopt;
        return next_++;
    }

    void finish(BatchOutcome<Result> outcome)
    {
        const std::lock_guard lock(mutex_);
        slots_[outcome.index % slots_.size()] = std::move(outcome);
        changed_.notify_all();
    }

    // The next outcome in input order, once it is done.
    BatchOutcome<Result> nextInOrder()
    {
        std::unique_lock lock(mutex_);
        std::optional<BatchOutcome<Result>>& slot = slots_[delivered_ % slots_.size()];
        changed_.wait(lock, [&] { return slot.has_value(); });
        BatchOutcome<Result> outcome = std::move(*slot);
        slot.reset();
        ++delivered_;
        changed_.notify_all();
        return outcome;
    }

    void stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::size_t count_;
    std::vector<std::optional<BatchOutcome<Result>>> slots_;
    std::size_t next_ = 0;       // the next item to claim
    std::size_t delivered_ = 0;  // the next item for the sink
    bool stopped_ = false;
};

template <typename Result, typename Compute>
BatchOutcome<Result> outcomeOf(Compute& compute, std::size_t index)
{
    BatchOutcome<Result> outcome;
    outcome.index = index;
    try {
        outcome.result.emplace(compute(index));
    } catch (const std::bad_alloc&) {
        outcome.error = "not enough memory";
    } catch (const std::exception& e) {
        outcome.error = e.what();
        if (outcome.error.empty())
            outcome.error = "an unknown failure";
    } catch (...) {
        outcome.error = "an unknown failure";
    }
    return outcome;
}

// Stops the workers however the sink's loop ends, before they are joined.
template <typename Result>
struct StopOnExit {
    BatchQueue<Result>& queue;
    ~StopOnExit() { queue.stop(); }
};

}  // namespace detail

// Runs compute(index) -> Result for every index below `count` on
// batchThreads(count, threads) threads and hands each outcome to `sink`
// in input order; an item that throws becomes its outcome's error, and the
// others go on. `compute` is called from several threads at once: it must
// share nothing mutable. What the sink throws stops the batch (the items
// in flight are finished and dropped) and is rethrown.
template <typename Result, typename Compute>
void runBatch(std::size_t count, std::size_t threads, Compute compute, BatchSink<Result>& sink)
{
    if (count == 0)
        return;
    const std::size_t workers = batchThreads(count, threads);
    detail::BatchQueue<Result> queue(count, workers * kItemsAheadPerThread);
    std::vector<std::jthread> pool;
    const detail::StopOnExit<Result> stopOnExit{queue};  // destroyed first: the pool joins stopped workers
    for (std::size_t w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            while (const std::optional<std::size_t> index = queue.claim())
                queue.finish(detail::outcomeOf<Result>(compute, *index));
        });
    for (std::size_t delivered = 0; delivered < count; ++delivered)
        sink.take(queue.nextInOrder());
}

}  // namespace tsc::analysis
