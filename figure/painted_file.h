// SPDX-License-Identifier: MIT
#pragma once
// A picture painted once into the bytes of its file: PNG on white, or SVG
// at 96 dots per inch (a pixel is a CSS pixel). The report figures, the
// command line's plot of the window's chart and the workbench's figures
// are each a painting handed to these.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace tsc::figure {

using Painting = std::function<void(QPainter&)>;

QByteArray paintedPng(QSize size, const Painting& paint);
QByteArray paintedSvg(QSize size, const Painting& paint, const QString& title = {});

}  // namespace tsc::figure
