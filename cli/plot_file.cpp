// SPDX-License-Identifier: MIT
#include "cli/plot_file.h"

#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "chart/chart.h"
#include "chart/series_points.h"

namespace tsc::cli {
namespace {

QByteArray png(Chart& chart)
{
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.render(&painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray svg(Chart& chart)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chart.size());
    svg.setResolution(96);  // a pixel is a CSS pixel: 409 x 274 show as in the window
    svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
    svg.setTitle(chart.title());
    QPainter painter(&svg);
    chart.render(&painter);
    painter.end();
    return bytes;
}

}  // namespace

std::string drawPlot(PlotFormat fileFormat, std::span<const PlotPoint> points, const NumberFormat& format)
{
    Chart chart;
    chart.setNumberFormat(format);
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(kPlotWidth, kPlotHeight);
    std::vector<ChartPoint> chartPoints;
    chartPoints.reserve(points.size());
    for (const PlotPoint& point : points)
        chartPoints.push_back(ChartPoint{point.x, point.y});
    chart.series().addAll(chartPoints);
    chart.show();
    QCoreApplication::processEvents();  // the chart lays out its line
    const QByteArray bytes = fileFormat == PlotFormat::Png ? png(chart) : svg(chart);
    return bytes.toStdString();
}

}  // namespace tsc::cli
