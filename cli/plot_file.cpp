// SPDX-License-Identifier: MIT
#include "cli/plot_file.h"

#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QPainter>

#include "chart/chart.h"
#include "chart/series_points.h"
#include "figure/painted_file.h"

namespace tsc::cli {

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
    // At 96 dots per inch the 409 x 274 pixels of the SVG show as in the window.
    const figure::Painting paint = [&](QPainter& painter) { chart.render(&painter); };
    const QByteArray bytes = fileFormat == PlotFormat::Png ? figure::paintedPng(chart.size(), paint)
                                                           : figure::paintedSvg(chart.size(), paint, chart.title());
    return bytes.toStdString();
}

}  // namespace tsc::cli
