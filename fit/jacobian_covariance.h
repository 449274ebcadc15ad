// SPDX-License-Identifier: MIT
#pragma once
// The covariance of least-squares estimates from the Jacobian of the
// residuals at the optimum, by the singular value decomposition of its
// columns scaled to unit length: directions the data do not determine (a
// null space) are found and named instead of inverted.

#include <cstddef>
#include <vector>

namespace tsc::fit {

// Singular values below this fraction of the largest span the null space:
// far above rounding (1e-16), far below the smallest a fit that determines
// its parameters has (the two peaks of a worked example: about 1e-4).
inline constexpr double kNullSpaceThreshold = 1e-10;

// A coordinate carries weight in a null direction when its share of that
// unit vector is at least this.
inline constexpr double kNullSpaceWeight = 0.1;

// The Jacobian of the residuals by the free coordinates, row-major; each
// column's owner is a peak (from 0), or -1 for any other coordinate (a
// background).
struct DenseJacobian {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<double> values;  // rows x columns
    std::vector<int> owners;     // one per column
};

struct JacobianCovariance {
    bool known = false;
    // columns x columns, row-major: (J^T J)^-1 times the variance; empty
    // where not known.
    std::vector<double> matrix;
    // Where not known: the peaks (from 0, in order) whose coordinates carry
    // weight in the null space, and whether other coordinates do.
    std::vector<int> undeterminedPeaks;
    bool othersUndetermined = false;
};

// `variance`: of one residual. Columns of zeros (a coordinate the residuals
// do not depend on) are a null space of their own.
JacobianCovariance jacobianCovariance(const DenseJacobian& jacobian, double variance);

}  // namespace tsc::fit
