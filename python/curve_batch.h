// SPDX-License-Identifier: MIT
#pragma once
// What tscsim.analyze_many and tscsim.fit_many share: the list of curves
// read with the GIL, the batch run on threads without it, and a failed
// curve as a tscsim.BatchError in its place of the results.

#include <pybind11/pybind11.h>

#include <atomic>
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "analysis/batch_run.h"
#include "analysis/measured_curve.h"
#include "analysis/signal_kind.h"
#include "model/interruption.h"
#include "python/floating_point_guard.h"
#include "python/signal_check.h"

namespace tsc::python {

namespace py = pybind11;

// One curve of the list: its points and rate, or why they are refused.
struct BatchCurve {
    analysis::MeasuredCurve curve;
    std::optional<double> rate;  // its own, else the common one
    std::string error;           // "curves[i]: ...", empty for a curve read
};

// `curves`: a list of (temperature, y) or (temperature, y, rate) tuples,
// copied out of the arrays. A curve's values that the one-curve functions
// refuse with a ValueError make that curve's error; TypeError for a list of
// the wrong shape. With `sort`, rows of one temperature are summed for
// counts, averaged for currents.
// Ctrl+C while the list is read and the results are built, with the GIL:
// raises the handler's exception.
std::vector<BatchCurve> batchCurvesOf(const FloatingPointGuard& guard, const py::object& curves,
                                      const std::optional<double>& commonRate, bool sort, bool celsius,
                                      analysis::SignalKind signal);

// Ctrl+C while a long list is gone through with the GIL: every few hundred
// items runs Python's signal handlers (in the caller's floating-point
// environment) and raises the exception one raises, so that a stop comes
// within milliseconds however long the list.
class ListSignalCheck {
public:
    explicit ListSignalCheck(const FloatingPointGuard& guard) : guard_(guard) {}
    void operator()();

private:
    static constexpr std::size_t kItems = 256;  // some milliseconds' worth of curves
    const FloatingPointGuard& guard_;
    std::size_t items_ = 0;
};

// threads=None: the machine's cores; else a whole number from 1
// (ValueError, TypeError).
std::size_t batchThreadsOf(const py::object& threads);

// A tscsim.BatchError for curve `index`, with .index and .message.
py::object batchError(std::size_t index, const std::string& message);

// Adds tscsim.BatchError.
void bindBatchError(py::module_& module);

// Ctrl+C for a batch: Python runs signal handlers on its main thread only,
// so the caller's thread asks Python while the batch runs on others, and
// the engine on those asks this flag.
class StopFlag final : public Interruption {
public:
    bool stopRequested() override { return stop_.load(std::memory_order_relaxed); }
    void stop() { stop_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> stop_{false};
};

// With the GIL released, until `done` is ready: every few milliseconds runs
// Python's signal handlers (in the caller's floating-point environment),
// and sets `flag` when one raises. Returns whether one did.
bool waitCheckingSignals(const FloatingPointGuard& guard, std::future<void>& done, StopFlag& flag);

// The outcomes in order; once Ctrl+C is asked, throws, so that the batch
// stops rather than starting every curve left only for it to stop at once.
template <typename Result>
struct KeptOutcomes final : analysis::BatchSink<Result> {
    explicit KeptOutcomes(StopFlag& flag) : stop(flag) {}
    StopFlag& stop;
    std::vector<analysis::BatchOutcome<Result>> outcomes;
    void take(analysis::BatchOutcome<Result> outcome) override
    {
        if (stop.stopRequested())
            throw SilentAbort();
        outcomes.push_back(std::move(outcome));
    }
};

// compute(index, interruption) -> Result for each curve on `threads`
// threads, each in the engine's floating-point environment, the GIL
// released; the outcomes in input order. Raises the handler's exception
// where Ctrl+C stopped the batch (the curves it stopped are lost with it).
template <typename Result, typename Compute>
std::vector<analysis::BatchOutcome<Result>> runWithoutGil(const FloatingPointGuard& guard, std::size_t count,
                                                          std::size_t threads, Compute compute)
{
    StopFlag flag;
    KeptOutcomes<Result> kept(flag);
    bool interrupted = false;
    {
        const py::gil_scoped_release released;
        std::future<void> done = std::async(std::launch::async, [&] {
            analysis::runBatch<Result>(
                count, threads,
                [&](std::size_t index) {
                    FloatingPointGuard::enterEngine();
                    return compute(index, &flag);
                },
                kept);
        });
        interrupted = waitCheckingSignals(guard, done, flag);
        try {
            done.get();
        } catch (const SilentAbort&) {
            if (!interrupted)
                throw;
        }
    }
    if (interrupted)
        SignalCheck::raisePending();
    return std::move(kept.outcomes);
}

}  // namespace tsc::python
