// SPDX-License-Identifier: MIT
#include "cli/fit_start_values.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "cli/curve_operand.h"
#include "cli/strict_number.h"
#include "kinetics/kinetic_orders.h"
#include "kinetics/trap.h"

namespace tsc::cli {

std::vector<fit::PeakValues> readStartValues(const std::string& text, const std::string& name, int peaks,
                                             kinetics::Order order)
{
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> header;
    std::vector<fit::PeakValues> starts;
    int lineNumber = 0;
    const auto fields = [](const std::string& row) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(row);
        std::string cell;
        while (std::getline(cellsIn, cell, '\t'))
            cells.push_back(cell);
        return cells;
    };
    const char* parameterName = kinetics::orderParameterKey(order);
    while (std::getline(lines, line) && static_cast<int>(starts.size()) < peaks) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (header.empty()) {
            header = fields(line);
            continue;
        }
        const std::vector<std::string> cells = fields(line);
        const auto value = [&](const char* column) {
            const auto at = std::find(header.begin(), header.end(), column);
            if (at == header.end())
                throw InputError{"--start-values " + name + ": the header has no column " + column};
            const std::size_t index = static_cast<std::size_t>(at - header.begin());
            const std::optional<double> number = index < cells.size() ? readStrictNumber(cells[index]) : std::nullopt;
            if (!number)
                throw InputError{"--start-values " + name + ": line " + std::to_string(lineNumber) + ": " + column +
                                 " is not a number"};
            return *number;
        };
        fit::PeakValues start;
        start.energy = value("E_eV");
        start.log10Frequency = std::log10(value("nu_per_s"));
        start.filled = value("n0_per_cm2");
        if (parameterName)
            start.orderParameter = value(parameterName);
        starts.push_back(start);
    }
    if (static_cast<int>(starts.size()) < peaks)
        throw InputError{"--start-values " + name + " has " + std::to_string(starts.size()) + " rows for " +
                         std::to_string(peaks) + " peaks"};
    return starts;
}

}  // namespace tsc::cli
