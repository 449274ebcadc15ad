// SPDX-License-Identifier: MIT
#pragma once
// The temperatures of a simulation's rows: listed one by one, or the even
// grid start + i step, computed as the rows come so that a run of any
// length needs no list.

#include <cstddef>
#include <span>

namespace tsc::kinetics {

class RowTemperatures {
public:
    explicit RowTemperatures(std::span<const double> listed) : listed_(listed), count_(listed.size()) {}
    RowTemperatures(double start, double step, std::size_t count)
        : start_(start), step_(step), count_(count), even_(true)
    {
    }

    std::size_t count() const { return count_; }
    double at(std::size_t row) const { return even_ ? start_ + static_cast<double>(row) * step_ : listed_[row]; }

private:
    std::span<const double> listed_;
    double start_ = 0;
    double step_ = 0;
    std::size_t count_;
    bool even_ = false;
};

}  // namespace tsc::kinetics
