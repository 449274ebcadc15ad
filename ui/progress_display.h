// SPDX-License-Identifier: MIT
#pragma once
// How the window shows the progress of long work, behind an interface that
// tests replace. The work tells how far it is; the display decides whether
// to show anything and lets the user ask to stop.

#include <chrono>
#include <cstdint>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

QT_BEGIN_NAMESPACE
class QProgressDialog;
class QWidget;
QT_END_NAMESPACE

namespace tsc {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    // Work of `total` steps (the rows of a press, the bytes of a file)
    // starts over `window`; `label` says what it does. One at a time.
    virtual void begin(QWidget& window, const QString& label, std::int64_t total) = 0;
    // `done` steps of the total are done. False once the user has asked to stop.
    virtual bool advance(std::int64_t done) = 0;
    // The work has ended, whichever way; whatever was shown goes.
    virtual void end() = 0;
};

// The toolkit's modal progress box with a cancel button, and a busy cursor,
// for work still running `showAfter` after its start; repainted, and taking
// a press of its button, at an advance at most every `repaintEvery`. Work
// that ends sooner shows nothing.
// A QObject, so that the window it serves can own it.
class DialogProgressDisplay final : public QObject, public ProgressDisplay {
public:
    struct Timing {
        std::chrono::milliseconds showAfter{500};
        std::chrono::milliseconds repaintEvery{200};
    };

    DialogProgressDisplay();
    explicit DialogProgressDisplay(Timing timing);
    ~DialogProgressDisplay() override;

    void begin(QWidget& window, const QString& label, std::int64_t total) override;
    bool advance(std::int64_t done) override;
    void end() override;

private:
    void open();
    int barValue(std::int64_t steps) const;

    Timing timing_;
    QPointer<QWidget> window_;
    QString label_;
    std::int64_t total_ = 0;
    std::int64_t stepsPerBarValue_ = 1;  // the bar counts in int
    QElapsedTimer started_;
    QElapsedTimer lastRepaint_;
    QPointer<QProgressDialog> dialog_;  // while shown; a child of the window
    bool busyCursor_ = false;
};

}  // namespace tsc
