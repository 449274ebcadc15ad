#include "cli/plot_file.h"

#include <cstdio>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "chart/chart.h"
#include "messages/full_stop.h"
#include "chart/series_points.h"

namespace tsc::cli {
namespace {

// The toolkit's own chatter (a missing runtime folder, say) would break the
// tool's promise of one line per failure on stderr.
void dropToolkitMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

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

// Whole or not at all: an old file of that name stays as it was on failure.
bool save(const std::string& path, const QByteArray& bytes)
{
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray draw(const PlotRequest& request, const std::vector<PlotPoint>& points, const NumberFormat& format)
{
    static int argc = 1;
    static char name[] = "tscsim-cli";
    static char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);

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
    return request.format == PlotFormat::Png ? png(chart) : svg(chart);
}

}  // namespace

bool plotsAvailable() { return true; }

bool writePlot(const PlotRequest& request, const std::vector<PlotPoint>& points, const NumberFormat& format)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(dropToolkitMessages);
    const bool written = save(request.path, draw(request, points, format));
    qInstallMessageHandler(previous);
    if (!written) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", withFullStop("'" + request.path + "' にぐらふを書き込めません").c_str());
        std::fflush(stderr);
    }
    return written;
}

}  // namespace tsc::cli
