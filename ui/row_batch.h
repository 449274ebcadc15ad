// SPDX-License-Identifier: MIT
#pragma once
// The calculate command's receiver of rows. Putting each row on the window
// at once would make the window the slow part of a calculation, so the rows
// are kept and put on the window together, whenever anything can look at it:
// before a report box opens, after a fault, and at the end. The window then
// looks exactly as if each row had been put on it at once.
//
// A long calculation goes on in pieces of rows: after each piece its lines
// and the peak go on the window, the text list's document being most of a
// press's time, and the long work hears how far it is, which may show a
// progress box (through which the window can be seen, its chart still
// waiting for the end) or end the press at the user's request. The chart
// takes all its points at once: redrawing it per piece would cost the
// whole line each time.

#include <cstdint>
#include <vector>

#include <QtGlobal>

#include "chart/series_points.h"
#include "model/curve.h"
#include "model/number_format.h"
#include "ui/result_list_lines.h"

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

namespace tsc {

class Chart;
class FailureDisplay;
class LongWork;
class ResultList;

class RowBatch final : public CurveSink {
public:
    // Per row: the peak text into `peakField`, the current's text as a new
    // line of `resultList`, the point into the chart's series; numbers shown
    // in `format`. Each overflow report is shown by `failures`, over the
    // rows delivered before it. `work` counts the rows delivered.
    RowBatch(QLineEdit& peakField, ResultList& resultList, Chart& chart, FailureDisplay& failures, LongWork& work,
             const NumberFormat& format);
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    // Makes room for the rows a calculation is expected to deliver.
    void reserve(std::int64_t rows);

    // Ends the press by a SilentAbort when the user has asked to stop.
    void acceptRow(const CurveRow& row, double peak) override;
    void onExpOverflow() override;

    // Puts the rows kept so far on the window.
    void flush();

private:
    QString numberText(double value) const;
    void putLinesOnWindow();

    QLineEdit& peakField_;
    ResultList& resultList_;
    Chart& chart_;
    FailureDisplay& failures_;
    LongWork& work_;
    NumberFormat format_;

    std::int64_t delivered_ = 0;
    bool hasRows_ = false;
    double peak_ = 0;
    LineBatch lines_;
    std::vector<ChartPoint> points_;
};

}  // namespace tsc
