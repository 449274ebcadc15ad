// SPDX-License-Identifier: MIT
#pragma once
// The plot as a figure file: PNG, SVG or PDF by the name's ending, drawn
// by the widget's own painting at its size on the screen, and written whole
// or not at all (files/replace_file.h).

#include <QString>

#include <stdexcept>

class QWidget;

namespace tsc::lab {

class FigureExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FigureExportError for another ending or a file that cannot be
// written.
void exportFigure(QWidget& widget, const QString& path);

}  // namespace tsc::lab
