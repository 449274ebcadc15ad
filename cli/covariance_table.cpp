// SPDX-License-Identifier: MIT
#include "cli/covariance_table.h"

#include <vector>

#include "cli/strict_number.h"

namespace tsc::cli {
namespace {

std::string block(const char* title, const std::vector<std::string>& names, const std::vector<double>& matrix)
{
    std::string text = std::string("# ") + title + "\nparameter";
    for (const std::string& name : names)
        text += "\t" + name;
    text += "\n";
    for (std::size_t a = 0; a < names.size(); ++a) {
        text += names[a];
        for (std::size_t b = 0; b < names.size(); ++b)
            text += "\t" + shortestText(matrix[a * names.size() + b]);
        text += "\n";
    }
    return text;
}

}  // namespace

std::string covarianceTable(const fit::FreeCovariance& covariance, fit::BackgroundKind background,
                            const std::string& unit)
{
    std::string text =
        "# tscsim-cli fit: the free parameters at the optimum, as the fit moves them (E in eV, log10 of nu/s^-1\n"
        "# and of n0/cm^-2), scaled as the deviations are; nan where the data do not determine them\n";
    if (background == fit::BackgroundKind::Linear)
        text += "# then each file N's background: background_intercept_N in " + unit + " and background_slope_N in " +
                unit + "/K\n";
    else if (background == fit::BackgroundKind::Exponential)
        text += "# then each file N's background: background_A_N and background_B_N in " + unit +
                ", background_C_N in K\n# (nan where B is 0)\n";
    return text + block("covariance", covariance.names, covariance.covariance) + "\n" +
           block("correlation", covariance.names, covariance.correlation);
}

}  // namespace tsc::cli
