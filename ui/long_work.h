// SPDX-License-Identifier: MIT
#pragma once
// A command's long work, shown by a ProgressDisplay from its start until it
// ends, however it ends. The calculate command counts rows; a file could
// count its bytes the same way.

#include <cstdint>

#include <QString>

#include "model/exceptions.h"
#include "ui/progress_display.h"

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tsc {

class LongWork {
public:
    LongWork(ProgressDisplay& display, QWidget& window, const QString& label, std::int64_t total) : display_(display)
    {
        display_.begin(window, label, total);
    }
    ~LongWork() { display_.end(); }
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // `done` steps of the total are done. Once the user has asked to stop,
    // ends the command as a SilentAbort: what is done stays, no box follows.
    void advance(std::int64_t done)
    {
        if (!display_.advance(done))
            throw SilentAbort();
    }

private:
    ProgressDisplay& display_;
};

}  // namespace tsc
