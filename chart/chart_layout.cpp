#include "chart_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFontMetricsF>

#include "axis_scale.h"
#include "chart_number_format.h"
#include "line_runs.h"

namespace tsc {
namespace {

constexpr double kBevel = 1;         // the panel's raised edge
constexpr double kMargin = 4;        // between the edge and what is inside
constexpr double kTitleGap = 6;      // between the title box and the plotting area
constexpr double kTick = kTickLength;
constexpr double kLabelGap = 2;      // between a tick mark and its label
constexpr double kLabelSpacing = 6;  // at least this much between two bottom labels
constexpr double kLegendGap = 6;     // between the plotting area and the legend
constexpr double kLegendPadding = 3; // inside the legend's frame
constexpr double kMarkWidth = 10;
constexpr double kMarkHeight = 6;
constexpr double kMarkGap = 4;       // between a legend mark and its text
constexpr int kMaxLabels = 50;

struct TAxisSpan {
    TValueRange Range;
    double From = 0;  // pixel of Range.Min
    double To = 0;    // pixel of Range.Max
    double At(double value) const
    {
        return From + (value - Range.Min) / (Range.Max - Range.Min) * (To - From);
    }
};

class TTexts {
public:
    explicit TTexts(const TChartLayoutInput& input) : input_(input), metrics_(input.Font) {}

    QString Number(double value) const
    {
        return QString::fromStdString(
            ui::FormatChartNumber(value, input_.DecimalSeparator, input_.ThousandsSeparator));
    }
    double Width(const QString& text) const { return std::ceil(metrics_.horizontalAdvance(text)); }
    double Height() const { return std::ceil(metrics_.height()); }

private:
    const TChartLayoutInput& input_;
    QFontMetricsF metrics_;
};

// The values to label: multiples of the finest nice step whose labels stay
// `spacing(labels)` pixels apart; the two ends when no multiple fits.
std::vector<double> LabelledValues(const TAxisSpan& axis,
                                   const std::function<double(const std::vector<double>&)>& spacing)
{
    const double span = axis.Range.Max - axis.Range.Min;
    const double length = std::fabs(axis.To - axis.From);
    std::optional<double> step = NiceStepAtLeast(span / kMaxLabels);
    for (int attempt = 0; step && attempt < 64; ++attempt, step = NextNiceStep(*step)) {
        if (span / *step + 1 > kMaxLabels)  // more multiples than labels allowed
            continue;
        const std::vector<double> ticks = AxisTicks(axis.Range, *step, kMaxLabels);
        if (ticks.empty())
            break;
        if (ticks.size() == 1 || *step / span * length >= spacing(ticks))
            return ticks;
    }
    std::vector<double> ends{axis.Range.Min, axis.Range.Max};
    if (length < spacing(ends))
        ends.pop_back();
    return ends;
}

std::vector<TAxisLabel> LeftLabels(const TTexts& texts, const TAxisSpan& axis)
{
    const double height = texts.Height();
    std::vector<TAxisLabel> labels;
    for (double value : LabelledValues(axis, [&](const std::vector<double>&) { return height + 2; }))
        labels.push_back(TAxisLabel{value, std::round(axis.At(value)), texts.Number(value), {}});
    return labels;
}

std::vector<TAxisLabel> BottomLabels(const TTexts& texts, const TAxisSpan& axis)
{
    const auto widest = [&](const std::vector<double>& values) {
        double width = 0;
        for (double value : values)
            width = std::max(width, texts.Width(texts.Number(value)));
        return width + kLabelSpacing;
    };
    std::vector<TAxisLabel> labels;
    for (double value : LabelledValues(axis, widest))
        labels.push_back(TAxisLabel{value, std::round(axis.At(value)), texts.Number(value), {}});
    return labels;
}

double WidestText(const TTexts& texts, const std::vector<TAxisLabel>& labels)
{
    double width = 0;
    for (const TAxisLabel& label : labels)
        width = std::max(width, texts.Width(label.Text));
    return width;
}

// Moves `box` horizontally into [left, right] as far as it fits.
QRectF KeptWithin(QRectF box, double left, double right)
{
    if (box.right() > right)
        box.moveRight(right);
    if (box.left() < left)
        box.moveLeft(left);
    return box;
}

// The legend's top edge, at 10 % of the chart's height.
double LegendTop(double chart_height) { return std::round(chart_height * 0.10); }

}  // namespace

TChartLayout LayOutChart(const TChartLayoutInput& input)
{
    const TTexts texts(input);
    const double width = input.Size.width();
    const double height = input.Size.height();
    const double text_height = texts.Height();
    const double inner_left = kBevel + kMargin;
    const double inner_right = width - kBevel - kMargin;

    TChartLayout layout;
    layout.Panel = QRectF(0, 0, width, height);

    layout.Title = input.Title;
    const double title_width = texts.Width(input.Title) + texts.Width(QStringLiteral("W"));
    layout.TitleBox = QRectF(std::round((width - title_width) / 2), kBevel + kMargin - 1, title_width, text_height + 2);

    const double plot_top = layout.TitleBox.bottom() + kTitleGap;
    const double plot_bottom =
        std::max(plot_top + 1, height - kBevel - kMargin - text_height - kLabelGap - kTick);

    // The left labels first: their places depend only on the height, and
    // their width decides where the plotting area starts.
    if (input.YRange)
        layout.LeftLabels = LeftLabels(texts, TAxisSpan{*input.YRange, plot_bottom, plot_top});
    const double left_label_width = std::min(WidestText(texts, layout.LeftLabels), width / 3);

    // The legend, from the first point down as far as entries fit.
    double plot_right_limit = inner_right;
    if (!input.Points.empty()) {
        const double top = LegendTop(height);
        const double entry_height = text_height + 2;
        const double frame = 1 + kLegendPadding;
        const double room = height - kBevel - kMargin - top - 2 * frame;
        const auto fit = static_cast<std::size_t>(std::max(0.0, std::floor(room / entry_height)));
        const std::size_t count = std::min(fit, input.Points.size());
        double text_width = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const TChartPoint& point = input.Points[i];
            TLegendEntry entry;
            entry.Color = PointColor(point.Color, input.SeriesColor);
            entry.Text = texts.Number(point.Y) + u' ' + point.Label;
            text_width = std::max(text_width, texts.Width(entry.Text));
            layout.LegendEntries.push_back(std::move(entry));
        }
        if (count > 0) {
            const double legend_width =
                std::min(2 * frame + kMarkWidth + kMarkGap + text_width, width / 2);
            const QRectF legend(inner_right - legend_width, top, legend_width,
                                2 * frame + static_cast<double>(count) * entry_height);
            for (std::size_t i = 0; i < count; ++i) {
                TLegendEntry& entry = layout.LegendEntries[i];
                const double entry_top = legend.top() + frame + static_cast<double>(i) * entry_height;
                entry.Mark = QRectF(legend.left() + frame, entry_top + std::round((entry_height - kMarkHeight) / 2),
                                    kMarkWidth, kMarkHeight);
                entry.TextBox = QRectF(entry.Mark.right() + kMarkGap, entry_top,
                                       legend.right() - frame - entry.Mark.right() - kMarkGap, entry_height);
            }
            layout.Legend = legend;
            plot_right_limit = legend.left() - kLegendGap;
        }
    }

    // The outer bottom labels are centred on the ends of the axis: room for
    // half of each beside the plotting area.
    double half_first = 0, half_last = 0;
    if (input.XRange) {
        half_first = std::min(texts.Width(texts.Number(input.XRange->Min)) / 2, width / 6);
        half_last = std::min(texts.Width(texts.Number(input.XRange->Max)) / 2, width / 6);
    }
    const double plot_left =
        std::round(std::max(inner_left + left_label_width + kLabelGap + kTick, inner_left + half_first));
    const double plot_right = std::round(std::max(plot_left + 1, plot_right_limit - std::max(0.0, half_last - kLegendGap)));
    layout.PlotArea = QRectF(plot_left, plot_top, plot_right - plot_left, plot_bottom - plot_top);

    for (TAxisLabel& label : layout.LeftLabels) {
        const double label_width = texts.Width(label.Text);
        label.Box = QRectF(plot_left - kTick - kLabelGap - label_width, label.Position - text_height / 2,
                           label_width, text_height);
    }
    if (input.XRange) {
        layout.BottomLabels = BottomLabels(texts, TAxisSpan{*input.XRange, plot_left, plot_right});
        const double right_edge = layout.Legend ? layout.Legend->left() - 1 : width - kBevel;
        for (TAxisLabel& label : layout.BottomLabels) {
            const double label_width = texts.Width(label.Text);
            label.Box = KeptWithin(QRectF(label.Position - label_width / 2, plot_bottom + kTick + kLabelGap,
                                          label_width, text_height),
                                   kBevel, right_edge);
        }
    }
    return layout;
}

}  // namespace tsc
