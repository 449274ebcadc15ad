// SPDX-License-Identifier: MIT
#pragma once
// A session's fit on a worker thread (QtConcurrent), so that the event loop
// never waits for it: it fits a copy of the state, tells how many solver
// steps it has asked about and how many of its starts it has fitted (the
// fit's FitProgress, handed over to the runner's thread by queued calls),
// and stops at the next step when cancelled (the fit's Interruption). The
// session is changed only by whoever takes the finished result; a
// cancelled or failed fit leaves it as it was.

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

#include "lab/session_state.h"
#include "model/interruption.h"

namespace tsc::lab {

// What a worker's fit came to: a result, a reason it failed, or neither
// (cancelled).
struct FitOutcome {
    std::optional<LabResult> result;
    QString failure;
};

// Asked by the fit from the worker thread, told to stop from the window's.
class StopFlag final : public Interruption {
public:
    bool stopRequested() override
    {
        asked_.fetch_add(1, std::memory_order_relaxed);
        return stop_.load(std::memory_order_relaxed);
    }
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    int asked() const { return asked_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> asked_{0};
};

enum class FitJob { Fit, PeakCount };

class FitRunner : public QObject {
    Q_OBJECT

public:
    explicit FitRunner(QObject* parent = nullptr);
    ~FitRunner() override;

    // Refused (false) while a fit runs.
    bool start(const SessionState& state, FitJob job);
    void cancel();
    bool isRunning() const;
    // Blocks until the running fit has ended (for closing the window).
    void wait();

signals:
    void progress(int steps);
    // On the runner's thread, in the order the fit told them: `done` of
    // `total` starts, all of them only once the fit has ended.
    void startsDone(int done, int total);
    void finished(const tsc::lab::LabResult& result);
    void failed(const QString& reason);
    void cancelled();

private:
    void deliver();

    QFutureWatcher<FitOutcome> watcher_;
    std::shared_ptr<StopFlag> stop_;
    int run_ = 0;  // which fit's reports are this one's
    QTimer ticker_;
};

}  // namespace tsc::lab
