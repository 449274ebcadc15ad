// SPDX-License-Identifier: MIT
#include "fit/jacobian_covariance.h"

#include <Eigen/Dense>
#include <Eigen/SVD>
#include <algorithm>
#include <cmath>

namespace tsc::fit {
namespace {

using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The owners of the coordinates that carry weight in the null directions
// (the columns of `v` from `rank` on) or that the residuals ignore.
void nameNullSpace(const Eigen::MatrixXd& v, Eigen::Index rank, const Eigen::VectorXd& norms,
                   const std::vector<int>& owners, JacobianCovariance& result)
{
    const auto mark = [&](Eigen::Index column) {
        const int owner = owners[static_cast<std::size_t>(column)];
        if (owner < 0)
            result.othersUndetermined = true;
        else if (std::find(result.undeterminedPeaks.begin(), result.undeterminedPeaks.end(), owner) ==
                 result.undeterminedPeaks.end())
            result.undeterminedPeaks.push_back(owner);
    };
    for (Eigen::Index j = 0; j < norms.size(); ++j)
        if (!(norms[j] > 0))
            mark(j);
    for (Eigen::Index k = rank; k < v.cols(); ++k)
        for (Eigen::Index j = 0; j < v.rows(); ++j)
            if (std::abs(v(j, k)) >= kNullSpaceWeight)
                mark(j);
    std::sort(result.undeterminedPeaks.begin(), result.undeterminedPeaks.end());
}

}  // namespace

JacobianCovariance jacobianCovariance(const DenseJacobian& jacobian, double variance)
{
    JacobianCovariance result;
    const auto rows = static_cast<Eigen::Index>(jacobian.rows);
    const auto columns = static_cast<Eigen::Index>(jacobian.columns);
    if (columns == 0) {
        result.known = true;
        return result;
    }
    Matrix scaled = Eigen::Map<const Matrix>(jacobian.values.data(), rows, columns);
    // Unit columns, so that the threshold compares directions, not the
    // units of E against those of log10(n0).
    const Eigen::VectorXd norms = scaled.colwise().norm().transpose();
    bool zeroColumn = false;
    for (Eigen::Index j = 0; j < columns; ++j) {
        if (norms[j] > 0 && std::isfinite(norms[j]))
            scaled.col(j) /= norms[j];
        else
            zeroColumn = true;
    }
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(Eigen::MatrixXd(scaled), Eigen::ComputeThinV);
    const Eigen::VectorXd& singular = svd.singularValues();
    const double largest = singular.size() > 0 ? singular[0] : 0;
    Eigen::Index rank = 0;
    while (rank < singular.size() && singular[rank] > kNullSpaceThreshold * largest)
        ++rank;
    if (zeroColumn || rank < columns || !(largest > 0)) {
        nameNullSpace(svd.matrixV(), rank, norms, jacobian.owners, result);
        return result;
    }
    // (J^T J)^-1 = D^-1 V S^-2 V^T D^-1 for J = U S V^T D.
    const Eigen::MatrixXd scaledV = norms.cwiseInverse().asDiagonal() * svd.matrixV();
    const Eigen::MatrixXd product =
        scaledV * singular.cwiseAbs2().cwiseInverse().asDiagonal() * scaledV.transpose() * variance;
    // Symmetric to the last bit, as a covariance is.
    const Eigen::MatrixXd inverse = (product + product.transpose()) / 2;
    result.known = true;
    result.matrix.resize(jacobian.columns * jacobian.columns);
    Eigen::Map<Matrix>(result.matrix.data(), columns, columns) = inverse;
    return result;
}

}  // namespace tsc::fit
