#pragma once
// The calculate command's receiver of rows. Putting each row on the window
// at once would make the window the slow part of a calculation, so the rows
// are kept and put on the window together, whenever anything can look at it:
// before a report box opens (FlushOpenBatch), after a fault, and at the end.
// The window then looks exactly as if each row had been put on it at once.

#include <cstdint>
#include <vector>

#include <QtGlobal>

#include "curve.h"
#include "memo_rules.h"
#include "series_points.h"

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

namespace tsc {

class TChart;
class TMemo;

class TRowBatch final : public TCurveSink {
public:
    // Per row: the peak text into `peak_field`, the current's text as a new
    // line of `memo`, the point into the chart's series number 0.
    TRowBatch(QLineEdit& peak_field, TMemo& memo, TChart& chart);
    ~TRowBatch();
    TRowBatch(const TRowBatch&) = delete;
    TRowBatch& operator=(const TRowBatch&) = delete;

    // Makes room for the rows a calculation is expected to deliver.
    void Reserve(std::int64_t rows);

    void AcceptRow(const TCurveRow& row, double peak) override;

    // Puts the rows kept so far on the window.
    void Flush();

    // Flushes the batch of the calculation in progress, if there is one.
    static void FlushOpenBatch();

private:
    QLineEdit& peak_field_;
    TMemo& memo_;
    TChart& chart_;

    bool has_rows_ = false;
    double peak_ = 0;
    TLineBatch lines_;
    std::vector<TChartPoint> points_;

    TRowBatch* enclosing_;  // the batch that was open before this one
    static TRowBatch* open_;
};

}  // namespace tsc
