// SPDX-License-Identifier: MIT
#include "ui/progress_display.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>

namespace tsc {

DialogProgressDisplay::DialogProgressDisplay() : DialogProgressDisplay(Timing{}) {}

DialogProgressDisplay::DialogProgressDisplay(Timing timing) : timing_(timing) {}

DialogProgressDisplay::~DialogProgressDisplay() { end(); }

void DialogProgressDisplay::begin(QWidget& window, const QString& label, std::int64_t total)
{
    // Takes down the box and cursor of earlier work, should it still be open.
    end();
    window_ = &window;
    label_ = label;
    total_ = total;
    constexpr std::int64_t kBarMax = std::numeric_limits<int>::max();
    // Rounded up, so that the bar's maximum fits an int: 3,000,000,000 steps give 2 per value and
    // a maximum of 1,500,000,000.
    stepsPerBarValue_ = total > kBarMax ? (total + kBarMax - 1) / kBarMax : 1;
    started_.start();
}

bool DialogProgressDisplay::advance(std::int64_t done)
{
    if (!dialog_) {
        // Work about to end shows nothing, however long it took.
        if (!window_ || done >= total_ || started_.elapsed() < timing_.showAfter.count())
            return true;
        open();
    } else if (lastRepaint_.elapsed() < timing_.repaintEvery.count()) {
        // Between repaints only the flag is read; a press of the button is taken in when events
        // are processed at the next repaint.
        return !dialog_->wasCanceled();
    }
    dialog_->setValue(barValue(done));
    // The box is modal: the window behind it takes no input meanwhile.
    QCoreApplication::processEvents();
    lastRepaint_.start();
    // The events just run may have deleted the window and with it the box; the QPointer is then
    // null, and the work goes on.
    return !dialog_ || !dialog_->wasCanceled();
}

void DialogProgressDisplay::end()
{
    window_ = nullptr;
    // Deleting null does nothing and the QPointer clears itself, so end() may run repeatedly, as
    // it does from begin() and the destructor.
    delete dialog_.data();
    if (busyCursor_)
        QGuiApplication::restoreOverrideCursor();
    busyCursor_ = false;
}

void DialogProgressDisplay::open()
{
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    busyCursor_ = true;
    auto* dialog = new QProgressDialog(window_);
    dialog->setWindowModality(Qt::ApplicationModal);
    // On reaching its maximum the dialog would otherwise reset and hide itself before end() is
    // called.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(0);
    dialog->setLabelText(label_);
    dialog->setCancelButtonText(QStringLiteral("中止"));
    auto* bar = new QProgressBar(dialog);
    // Steps done of steps while the bar can count them one by one.
    if (stepsPerBarValue_ == 1)
        bar->setFormat(QStringLiteral("%v / %m"));
    dialog->setBar(bar);
    dialog->setRange(0, barValue(total_));
    dialog->setValue(0);
    dialog->show();
    dialog_ = dialog;
}

int DialogProgressDisplay::barValue(std::int64_t steps) const
{
    return static_cast<int>(std::clamp<std::int64_t>(steps, 0, total_) / stepsPerBarValue_);
}

}  // namespace tsc
