#include "figure/figure.h"

#include <stdexcept>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "figure/figure_layout.h"
#include "figure/paint_figure.h"

namespace tsc::figure {
namespace {

void checkCanRender(const FigureOptions& options)
{
    // Without the application, text has no fonts and the toolkit aborts.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw std::logic_error("a figure is drawn only while a QGuiApplication runs");
    if (options.width < kMinWidth || options.height < kMinHeight)
        throw std::invalid_argument("a figure needs at least 200 x 150 pixels");
}

}  // namespace

std::string renderPng(const FigureOptions& options, std::span<const Series> series)
{
    checkCanRender(options);
    QImage image(options.width, options.height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paintFigure(painter, options, layoutFigure(options, series), series);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string renderSvg(const FigureOptions& options, std::span<const Series> series)
{
    checkCanRender(options);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(options.width, options.height));
    svg.setViewBox(QRect(0, 0, options.width, options.height));
    svg.setResolution(96);  // a pixel is a CSS pixel
    {
        QPainter painter(&svg);
        paintFigure(painter, options, layoutFigure(options, series), series);
    }
    return bytes.toStdString();
}

}  // namespace tsc::figure
