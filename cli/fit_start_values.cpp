// SPDX-License-Identifier: MIT
#include "cli/fit_start_values.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "analysis/table_text.h"
#include "cli/curve_operand.h"
#include "cli/strict_number.h"
#include "fit/model_factors.h"
#include "kinetics/kinetic_orders.h"
#include "kinetics/trap.h"

namespace tsc::cli {
namespace {

// One row's values, found by the header's names.
class StartRow {
public:
    StartRow(const std::string& name, const std::vector<std::string_view>& header, const analysis::TableLine& line)
        : name_(name), header_(header), cells_(analysis::splitAtTabs(line.text)), line_(line.number)
    {
    }

    bool has(const char* column) const { return std::find(header_.begin(), header_.end(), column) != header_.end(); }

    double value(const char* column) const
    {
        const auto at = std::find(header_.begin(), header_.end(), column);
        if (at == header_.end())
            throw InputError{"--start-values " + name_ + ": the header has no column " + column};
        const auto index = static_cast<std::size_t>(at - header_.begin());
        const std::optional<double> number =
            index < cells_.size() ? readStrictNumber(std::string(cells_[index])) : std::nullopt;
        if (!number)
            throw InputError{"--start-values " + name_ + ": line " + std::to_string(line_) + ": " + column +
                             " is not a number"};
        return *number;
    }

private:
    const std::string& name_;
    const std::vector<std::string_view>& header_;
    std::vector<std::string_view> cells_;
    std::size_t line_;
};

}  // namespace

namespace {

// A row of E_eV, nu_per_s and n0_per_cm2, or of Tm_K, Im and E_eV.
struct StartFrame {
    const fit::MaximumFrame& maximum;
    const fit::RatedCurve& first;
    analysis::SignalKind signal;
};

// Im as the current that gives it at Tm: with counts its counts per channel.
double currentOfHeight(double height, double temperature, const StartFrame& frame)
{
    if (frame.signal != analysis::SignalKind::Counts)
        return height;
    return height /
           fit::factorAt(fit::modelFactors(frame.first, frame.signal), frame.first.curve->temperatures, temperature);
}

fit::PeakValues startOf(const StartRow& row, kinetics::Order order, const StartFrame& frame, const std::string& name)
{
    fit::PeakValues start;
    if (row.has("nu_per_s") || !row.has("Tm_K")) {
        start.energy = row.value("E_eV");
        start.log10Frequency = std::log10(row.value("nu_per_s"));
        start.filled = row.value("n0_per_cm2");
    } else {
        const double temperature = row.value("Tm_K");
        const fit::PeakMaximum maximum{temperature, currentOfHeight(row.value("Im"), temperature, frame),
                                       row.value("E_eV")};
        try {
            start = fit::peakValuesOf(maximum, frame.maximum);
        } catch (const std::invalid_argument&) {
            throw InputError{"--start-values " + name + ": a peak needs Tm_K above the first curve's first " +
                             "temperature, Im and E_eV above 0"};
        }
        // The photons the peak gives, where the row has them, are n0 S.
        if (frame.signal == analysis::SignalKind::Counts && row.has("area_counts"))
            start.filled = row.value("area_counts") / frame.maximum.area;
    }
    const char* parameterName = kinetics::orderParameterKey(order);
    if (parameterName)
        start.orderParameter = row.has(parameterName) || row.has("nu_per_s")
                                   ? row.value(parameterName)
                                   : kinetics::kineticOrderOf(order).parameter.fitStart;
    // Where a free N starts; a held N or N = n0 does not look at it.
    if (kinetics::kineticOrderOf(order).usesTotal && row.has("N_per_cm2"))
        start.total = row.value("N_per_cm2");
    return start;
}

}  // namespace

std::vector<fit::PeakValues> readStartValues(const std::string& text, const std::string& name, int peaks,
                                             kinetics::Order order, const fit::MaximumFrame& frame,
                                             const fit::RatedCurve& first, analysis::SignalKind signal)
{
    const StartFrame starting{frame, first, signal};
    analysis::TableLines lines(text);
    std::optional<analysis::TableLine> line = lines.next();
    const std::vector<std::string_view> header =
        line ? analysis::splitAtTabs(line->text) : std::vector<std::string_view>{};
    std::vector<fit::PeakValues> starts;
    while (static_cast<int>(starts.size()) < peaks && (line = lines.next()))
        starts.push_back(startOf(StartRow(name, header, *line), order, starting, name));
    if (static_cast<int>(starts.size()) < peaks)
        throw InputError{"--start-values " + name + " has " + std::to_string(starts.size()) + " rows for " +
                         std::to_string(peaks) + " peaks"};
    return starts;
}

}  // namespace tsc::cli
