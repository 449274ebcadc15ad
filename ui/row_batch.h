#pragma once
// The calculate command's receiver of rows. Putting each row on the window
// at once would make the window the slow part of a calculation, so the rows
// are kept and put on the window together, whenever anything can look at it:
// before a report box opens (flushOpenBatch), after a fault, and at the end.
// The window then looks exactly as if each row had been put on it at once.

#include <cstdint>
#include <vector>

#include <QtGlobal>

#include "model/curve.h"
#include "ui/memo_rules.h"
#include "chart/series_points.h"

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

namespace tsc {

class Chart;
class ResultList;

class RowBatch final : public CurveSink {
public:
    // Per row: the peak text into `peakField`, the current's text as a new
    // line of `memo`, the point into the chart's series number 0.
    RowBatch(QLineEdit& peakField, ResultList& memo, Chart& chart);
    ~RowBatch();
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    // Makes room for the rows a calculation is expected to deliver.
    void reserve(std::int64_t rows);

    void acceptRow(const CurveRow& row, double peak) override;

    // Puts the rows kept so far on the window.
    void flush();

    // Flushes the batch of the calculation in progress, if there is one.
    static void flushOpenBatch();

private:
    QLineEdit& peakField_;
    ResultList& memo_;
    Chart& chart_;

    bool hasRows_ = false;
    double peak_ = 0;
    LineBatch lines_;
    std::vector<ChartPoint> points_;

    RowBatch* enclosing_;  // the batch that was open before this one
    static RowBatch* open_;
};

}  // namespace tsc
