// SPDX-License-Identifier: MIT
#pragma once
// The selected peak's own ranges of its values: least and most of E, ν, n0
// and the order's parameter in the table's units (ν in 1/s); both empty is
// the fit's whole range.

#include <QDialog>

#include <array>
#include <optional>

#include "lab/session_state.h"

class QLineEdit;

namespace tsc::lab {

class BoundsDialog : public QDialog {
    Q_OBJECT

public:
    BoundsDialog(kinetics::Order order, const PeakRanges& ranges, QWidget* parent = nullptr);

    // The ranges as typed, in the fit's units (log10 ν); nullopt, with the
    // reason, for a field that is not a number or one of a pair left empty.
    std::optional<PeakRanges> ranges(QString& reason) const;

    QLineEdit* leastField(fit::Parameter parameter) const { return least_[static_cast<std::size_t>(parameter)]; }
    QLineEdit* mostField(fit::Parameter parameter) const { return most_[static_cast<std::size_t>(parameter)]; }

private:
    kinetics::Order order_;
    std::array<QLineEdit*, 4> least_{};
    std::array<QLineEdit*, 4> most_{};
};

}  // namespace tsc::lab
