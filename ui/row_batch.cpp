#include "row_batch.h"

#include <algorithm>

#include <QString>

#include "chart.h"
#include "edit_text.h"
#include "float_to_str.h"
#include "memo.h"
#include "row_limit.h"

namespace tsc {
namespace {

QString NumberText(double value)
{
    // Widened exactly to extended.
    return QString::fromStdString(FloatToStr(static_cast<long double>(value)));
}

}  // namespace

TRowBatch* TRowBatch::open_ = nullptr;

TRowBatch::TRowBatch(QLineEdit& peak_field, TMemo& memo, TChart& chart)
    : peak_field_(peak_field), memo_(memo), chart_(chart), enclosing_(open_)
{
    open_ = this;
}

TRowBatch::~TRowBatch() { open_ = enclosing_; }

// Growing by doubling would copy a long batch once more in all and hold
// the old copy beside the new one at the end; a number text has at most 22
// characters ("-1.23456789012345E-308").
void TRowBatch::Reserve(std::int64_t rows)
{
    constexpr qsizetype kLongestNumberText = 22;
    const auto count = static_cast<qsizetype>(std::clamp<std::int64_t>(rows, 0, kMaxPressRows));
    lines_.Reserve(count, kLongestNumberText);
    points_.reserve(static_cast<std::size_t>(count));
}

void TRowBatch::AcceptRow(const TCurveRow& row, double peak)
{
    has_rows_ = true;
    peak_ = peak;
    lines_.Add(NumberText(row.Current));
    points_.push_back(TChartPoint{static_cast<double>(row.Temperature), row.Current, QString(), kDefaultColor});
}

void TRowBatch::Flush()
{
    if (!has_rows_)
        return;
    has_rows_ = false;
    TLineBatch lines = std::move(lines_);
    std::vector<TChartPoint> points = std::move(points_);
    lines_.Clear();
    points_.clear();

    WriteEditText(peak_field_, NumberText(peak_));
    memo_.AppendLines(lines);
    chart_.Series(0).AddAll(points);
}

void TRowBatch::FlushOpenBatch()
{
    if (open_)
        open_->Flush();
}

}  // namespace tsc
