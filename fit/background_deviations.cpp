// SPDX-License-Identifier: MIT
#include "fit/background_deviations.h"

#include <algorithm>
#include <cmath>

namespace tsc::fit {

std::vector<std::string> backgroundCoordinateNames(BackgroundKind kind)
{
    switch (kind) {
    case BackgroundKind::None: break;
    case BackgroundKind::Linear: return {"intercept", "slope"};
    case BackgroundKind::Exponential: return {"A", "B", "C"};
    }
    return {};
}

std::vector<double> backgroundUnits(BackgroundKind kind, const BackgroundFrame& frame, double scale)
{
    switch (kind) {
    case BackgroundKind::None: break;
    case BackgroundKind::Linear: return {scale, -scale * frame.middle / frame.span, 0, scale / frame.span};
    case BackgroundKind::Exponential: return {scale, 0, 0, 0, scale, 0, 0, 0, 1};
    }
    return {};
}

// Block by block, rows then columns, each sum over the block's nonzero
// entries only: a coordinate left undetermined (NaN) stays in its own row
// and column.
void toReportedUnits(std::vector<double>& covariance, std::size_t n, std::size_t first,
                     const std::vector<std::vector<double>>& units)
{
    std::size_t at = first;
    for (const std::vector<double>& block : units) {
        const auto width = static_cast<std::size_t>(std::lround(std::sqrt(static_cast<double>(block.size()))));
        const auto mixed = [&](std::size_t i, const auto& entry) {
            double sum = 0;
            for (std::size_t k = 0; k < width; ++k)
                if (block[i * width + k] != 0)
                    sum += block[i * width + k] * entry(at + k);
            return sum;
        };
        std::vector<double> column(width);
        for (std::size_t j = 0; j < n; ++j) {  // rows: M C
            for (std::size_t i = 0; i < width; ++i)
                column[i] = mixed(i, [&](std::size_t row) { return covariance[row * n + j]; });
            for (std::size_t i = 0; i < width; ++i)
                covariance[(at + i) * n + j] = column[i];
        }
        for (std::size_t j = 0; j < n; ++j) {  // columns: (M C) M^T
            for (std::size_t i = 0; i < width; ++i)
                column[i] = mixed(i, [&](std::size_t col) { return covariance[j * n + col]; });
            for (std::size_t i = 0; i < width; ++i)
                covariance[j * n + at + i] = column[i];
        }
        at += width;
    }
    for (std::size_t i = 0; i < n; ++i)  // symmetric to the last bit, as a covariance is
        for (std::size_t j = i + 1; j < n; ++j)
            covariance[i * n + j] = covariance[j * n + i] = (covariance[i * n + j] + covariance[j * n + i]) / 2;
}

CurveBackground backgroundDeviation(BackgroundKind kind, const std::vector<double>& covariance, std::size_t n,
                                    std::size_t first)
{
    const auto sd = [&](std::size_t j) {
        const double variance = covariance[(first + j) * n + first + j];
        return std::isnan(variance) ? variance : std::sqrt(std::max(variance, 0.0));
    };
    CurveBackground deviation;
    if (kind == BackgroundKind::Linear) {
        deviation.intercept = sd(0);
        deviation.slope = sd(1);
    } else if (kind == BackgroundKind::Exponential) {
        deviation.intercept = sd(0);
        deviation.amplitude = sd(1);
        deviation.scale = sd(2);
    }
    return deviation;
}

}  // namespace tsc::fit
