// SPDX-License-Identifier: MIT
#include "lab/bounds_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include <cmath>

#include "fit/parameter_text.h"
#include "fit/peak_block.h"

namespace tsc::lab {
namespace {

// The table shows ν, the fit holds log10 ν.
double shown(fit::Parameter parameter, double value)
{
    return parameter == fit::Parameter::Log10Frequency ? std::pow(10.0, value) : value;
}

double held(fit::Parameter parameter, double value)
{
    return parameter == fit::Parameter::Log10Frequency ? std::log10(value) : value;
}

}  // namespace

BoundsDialog::BoundsDialog(kinetics::Order order, const PeakRanges& ranges, QWidget* parent)
    : QDialog(parent), order_(order)
{
    setWindowTitle(tr("Peak Bounds"));
    auto* form = new QFormLayout(this);
    for (const fit::Parameter parameter : fit::parametersOf(order)) {
        const auto k = static_cast<std::size_t>(parameter);
        least_[k] = new QLineEdit(this);
        most_[k] = new QLineEdit(this);
        least_[k]->setPlaceholderText(tr("least"));
        most_[k]->setPlaceholderText(tr("most"));
        if (ranges[k]) {
            least_[k]->setText(QString::number(shown(parameter, ranges[k]->lower), 'g', 17));
            most_[k]->setText(QString::number(shown(parameter, ranges[k]->upper), 'g', 17));
        }
        auto* row = new QHBoxLayout;
        row->addWidget(least_[k]);
        row->addWidget(most_[k]);
        const QString name = QString::fromStdString(fit::userParameterName(order, parameter));
        form->addRow(tr("%1 (within %2)").arg(name, QString::fromStdString(fit::userBoundsText(order, parameter))),
                     row);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

std::optional<PeakRanges> BoundsDialog::ranges(QString& reason) const
{
    PeakRanges ranges{};
    for (std::size_t k = 0; k < least_.size(); ++k) {
        if (!least_[k])
            continue;
        const auto parameter = static_cast<fit::Parameter>(k);
        const QString least = least_[k]->text().trimmed(), most = most_[k]->text().trimmed();
        if (least.isEmpty() && most.isEmpty())
            continue;
        bool leastRead = false, mostRead = false;
        const double lower = least.toDouble(&leastRead), upper = most.toDouble(&mostRead);
        if (!leastRead || !mostRead) {
            reason = tr("give %1 both a least and a most number, or neither")
                         .arg(QString::fromStdString(fit::userParameterName(order_, parameter)));
            return std::nullopt;
        }
        ranges[k] = fit::ParameterBounds{held(parameter, lower), held(parameter, upper)};
    }
    return ranges;
}

}  // namespace tsc::lab
