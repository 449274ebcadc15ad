// SPDX-License-Identifier: MIT
#pragma once
// An Arrhenius plot of the workbench: points and their straight line
// against 1000/T, with what the line gives (E ± sd, and ν for the heating-
// rate method) above it; painted with QPainter, its ticks those of the
// report figures (figure/).

#include <QString>
#include <QWidget>

#include "lab/arrhenius_data.h"

namespace tsc::lab {

class ArrheniusView : public QWidget {
    Q_OBJECT

public:
    // `yTitle`: the values' axis, "ln(I / A)" or "ln(Tm²/β / (K s))".
    ArrheniusView(QString yTitle, QWidget* parent = nullptr);

    void setLine(ArrheniusLine line);
    const ArrheniusLine& line() const { return line_; }
    // "E = 1.02 ± 0.01 eV", and ν where there is one; the reason there is no line.
    QString summary() const;

    QSize sizeHint() const override { return {480, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString yTitle_;
    ArrheniusLine line_;
};

}  // namespace tsc::lab
