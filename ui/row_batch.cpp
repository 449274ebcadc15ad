// SPDX-License-Identifier: MIT
#include "ui/row_batch.h"

#include <algorithm>

#include <QString>

#include "chart/chart.h"
#include "model/float_to_str.h"
#include "ui/edit_text.h"
#include "ui/failure_display.h"
#include "ui/long_work.h"
#include "ui/result_list.h"
#include "ui/row_limit.h"

namespace tsc {
namespace {

// About a tenth of a second of a press, so that a progress box can be
// repainted a few times a second; few enough pieces that the text list's
// insertions cost no more than one (bench/ui/gui_bench.cpp).
constexpr qsizetype kPieceRows = 16384;

}  // namespace

RowBatch::RowBatch(QLineEdit& peakField, ResultList& resultList, Chart& chart, FailureDisplay& failures, LongWork& work,
                   const NumberFormat& format)
    : peakField_(peakField), resultList_(resultList), chart_(chart), failures_(failures), work_(work), format_(format)
{
}

QString RowBatch::numberText(double value) const
{
    // Widened exactly to extended.
    return QString::fromStdString(floatToStr(static_cast<long double>(value), format_));
}

// Growing by doubling would copy a long batch once more in all and hold
// the old copy beside the new one at the end; a number text has at most 22
// characters ("-1.23456789012345E-308").
void RowBatch::reserve(std::int64_t rows)
{
    constexpr qsizetype kLongestNumberText = 22;
    const auto count = static_cast<qsizetype>(std::clamp<std::int64_t>(rows, 0, kMaxShownRows));
    lines_.reserve(std::min(count, kPieceRows), kLongestNumberText);
    points_.reserve(static_cast<std::size_t>(count));
}

void RowBatch::acceptRow(const CurveRow& row, double peak)
{
    hasRows_ = true;
    peak_ = peak;
    lines_.add(numberText(row.current));
    points_.push_back(ChartPoint{static_cast<double>(row.temperature), row.current});
    if (++delivered_ % kPieceRows == 0) {
        putLinesOnWindow();
        work_.advance(delivered_);
    }
}

void RowBatch::putLinesOnWindow()
{
    writeEditText(peakField_, numberText(peak_));
    resultList_.appendLines(lines_);
    lines_.clear();
}

// The box opens over every row delivered before it.
void RowBatch::onExpOverflow()
{
    flush();
    failures_.showExpOverflowReport();
}

void RowBatch::flush()
{
    if (!hasRows_)
        return;
    hasRows_ = false;
    putLinesOnWindow();
    std::vector<ChartPoint> points = std::move(points_);
    points_.clear();
    chart_.series().addAll(points);
}

}  // namespace tsc
