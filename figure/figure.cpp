// SPDX-License-Identifier: MIT
#include "figure/figure.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <QGuiApplication>
#include <QPainter>

#include "figure/figure_layout.h"
#include "figure/paint_figure.h"
#include "figure/painted_file.h"

namespace tsc::figure {
namespace {

// The least size holds for the whole picture: a lower panel may be small,
// its text shrinks to fit (see scaleFittingPanels).
QSize stackSize(std::span<const Panel> panels)
{
    // Without the application, text has no fonts and the toolkit aborts.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw std::logic_error("a figure is drawn only while a QGuiApplication runs");
    int height = 0;
    for (const Panel& panel : panels) {
        if (panel.options.height < 1)
            throw std::invalid_argument("a panel of a figure needs a height");
        height += panel.options.height;
    }
    const int width = panels.empty() ? kMinWidth : panels.front().options.width;
    if (width < kMinWidth || height < kMinHeight)
        throw std::invalid_argument("a figure needs at least 200 x 150 pixels");
    return QSize(width, height);
}

void paintStack(QPainter& painter, std::span<const Panel> panels)
{
    const int width = panels.front().options.width;
    int height = 0;
    for (const Panel& panel : panels)
        height += panel.options.height;
    // One scale for the whole picture, so that every panel's text matches.
    double scale = figureScale(width, height);
    for (const Panel& panel : panels)
        scale = std::min(scale, scaleFittingPanel(panel.options.height));
    std::vector<FigureOptions> options;
    std::vector<FigureLayout> layouts;
    double left = 0;
    for (const Panel& panel : panels) {
        options.push_back(panel.options);
        options.back().width = width;
        layouts.push_back(layoutFigure(options.back(), panel.series, scale));
        left = std::max(left, layouts.back().frame.left());
    }
    // The frames line up, so that one temperature is one column throughout.
    for (std::size_t p = 0; p < panels.size(); ++p) {
        layouts[p].frame.setLeft(left);
        paintFigure(painter, options[p], layouts[p], panels[p].series);
        painter.translate(0, options[p].height);
    }
}

}  // namespace

std::string renderPngStack(std::span<const Panel> panels)
{
    return paintedPng(stackSize(panels), [&](QPainter& painter) { paintStack(painter, panels); }).toStdString();
}

std::string renderSvgStack(std::span<const Panel> panels)
{
    return paintedSvg(stackSize(panels), [&](QPainter& painter) { paintStack(painter, panels); }).toStdString();
}

std::string renderPng(const FigureOptions& options, std::span<const Series> series)
{
    // The panel copies the options but only views the series, which must outlive the call.
    const Panel panel{options, series};
    return renderPngStack(std::span(&panel, 1));
}

std::string renderSvg(const FigureOptions& options, std::span<const Series> series)
{
    const Panel panel{options, series};
    return renderSvgStack(std::span(&panel, 1));
}

}  // namespace tsc::figure
