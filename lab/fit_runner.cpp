// SPDX-License-Identifier: MIT
#include "lab/fit_runner.h"

#include <QtConcurrent/QtConcurrentRun>

#include <exception>

#include "lab/session_fit.h"
#include "model/exceptions.h"

namespace tsc::lab {
namespace {

// The steps are polled: the fit's thread only counts them.
constexpr int kProgressInterval = 100;  // ms

// The fit's starts, told on the worker thread, each handed to the runner's
// thread as a queued call; one of an earlier fit is dropped there.
class QueuedStarts final : public fit::FitProgress {
public:
    QueuedStarts(FitRunner* runner, const int* current, int run) : runner_(runner), current_(current), run_(run) {}

    void startsDone(int done, int total) override
    {
        QMetaObject::invokeMethod(
            runner_,
            [runner = runner_, current = current_, run = run_, done, total] {
                if (*current == run)
                    emit runner->startsDone(done, total);
            },
            Qt::QueuedConnection);
    }

private:
    FitRunner* runner_;
    const int* current_;  // read only on the runner's thread
    int run_;
};

FitOutcome fitOutcome(const SessionState& state, FitJob job, StopFlag* stop, QueuedStarts starts)
{
    FitOutcome outcome;
    try {
        outcome.result =
            job == FitJob::PeakCount ? runPeakCountChoice(state, stop, &starts) : runSessionFit(state, stop, &starts);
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
    ++run_;
    const QueuedStarts starts(this, &run_, run_);
    // The worker owns its copy of the state and shares the flag.
    watcher_.setFuture(
        QtConcurrent::run([state, job, stop = stop_, starts] { return fitOutcome(state, job, stop.get(), starts); }));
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
