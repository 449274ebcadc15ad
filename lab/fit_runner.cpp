// SPDX-License-Identifier: MIT
#include "lab/fit_runner.h"

#include <QtConcurrent/QtConcurrentRun>

#include <exception>

#include "lab/session_fit.h"
#include "model/exceptions.h"

namespace tsc::lab {
namespace {

// Progress is polled: the fit's thread only counts.
constexpr int kProgressInterval = 100;  // ms

FitOutcome fitOutcome(const SessionState& state, FitJob job, StopFlag* stop)
{
    FitOutcome outcome;
    try {
        outcome.result = job == FitJob::PeakCount ? runPeakCountChoice(state, stop) : runSessionFit(state, stop);
    } catch (const SilentAbort&) {
        return outcome;
    } catch (const std::exception& error) {
        outcome.failure = QString::fromStdString(error.what());
    }
    return outcome;
}

}  // namespace

FitRunner::FitRunner(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFutureWatcher<FitOutcome>::finished, this, &FitRunner::deliver);
    ticker_.setInterval(kProgressInterval);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        if (stop_)
            emit progress(stop_->asked());
    });
}

FitRunner::~FitRunner()
{
    cancel();
    wait();
}

bool FitRunner::start(const SessionState& state, FitJob job)
{
    if (isRunning())
        return false;
    stop_ = std::make_shared<StopFlag>();
    // The worker owns its copy of the state and shares the flag.
    watcher_.setFuture(QtConcurrent::run([state, job, stop = stop_] { return fitOutcome(state, job, stop.get()); }));
    ticker_.start();
    return true;
}

void FitRunner::cancel()
{
    if (stop_)
        stop_->requestStop();
}

bool FitRunner::isRunning() const { return watcher_.isRunning(); }

void FitRunner::wait() { watcher_.waitForFinished(); }

void FitRunner::deliver()
{
    ticker_.stop();
    const FitOutcome outcome = watcher_.result();
    if (outcome.result)
        emit finished(*outcome.result);
    else if (!outcome.failure.isEmpty())
        emit failed(outcome.failure);
    else
        emit cancelled();
}

}  // namespace tsc::lab
