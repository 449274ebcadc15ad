// SPDX-License-Identifier: MIT
#include "lab/figure_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include <cstring>

#include "figure/painted_file.h"
#include "files/file_failure.h"
#include "files/replace_file.h"

namespace tsc::lab {
namespace {

// The screen's 96 dots per inch: a PDF page of the widget's size in points.
constexpr int kResolution = 96;

QByteArray pdfOf(QWidget& widget)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QSizeF(widget.size()) * 72.0 / kResolution, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    widget.render(&painter);
    painter.end();
    return bytes;
}

}  // namespace

void exportFigure(QWidget& widget, const QString& path)
{
    const QString ending = path.section('.', -1).toLower();
    const figure::Painting paint = [&](QPainter& painter) { widget.render(&painter); };
    QByteArray bytes;
    if (ending == QLatin1String("png"))
        bytes = figure::paintedPng(widget.size(), paint);
    else if (ending == QLatin1String("svg"))
        bytes = figure::paintedSvg(widget.size(), paint);
    else if (ending == QLatin1String("pdf"))
        bytes = pdfOf(widget);
    else
        throw FigureExportError("name the figure .png, .svg or .pdf, not '" + path.toStdString() + "'");
    try {
        replaceFile(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileFailure& failure) {
        const int error = failure.error();
        throw FigureExportError("cannot write '" + path.toStdString() +
                                "': " + (error == kNotRegularFile ? "not a regular file" : std::strerror(error)));
    }
}

}  // namespace tsc::lab
