#include "plot_file.h"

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

#include "chart.h"
#include "full_stop.h"
#include "series_points.h"
#include "thousands_separator.h"

namespace tsc::cli {
namespace {

// The toolkit's own chatter (a missing runtime folder, say) would break the
// tool's promise of one line per failure on stderr.
void DropToolkitMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

QByteArray Png(TChart& chart)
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

QByteArray Svg(TChart& chart)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chart.size());
    svg.setResolution(96);  // a pixel is a CSS pixel: 409 x 274 show as in the window
    svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
    svg.setTitle(chart.Title());
    QPainter painter(&svg);
    chart.render(&painter);
    painter.end();
    return bytes;
}

// Whole or not at all: an old file of that name stays as it was on failure.
bool Save(const std::string& path, const QByteArray& bytes)
{
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray Draw(const TPlotRequest& request, const std::vector<TPlotPoint>& points, char decimal_separator)
{
    static int argc = 1;
    static char name[] = "tscsim-cli";
    static char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    SetThousandsSeparator(FallbackThousandsSeparator(decimal_separator));

    TChart chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(kPlotWidth, kPlotHeight);
    std::vector<TChartPoint> chart_points;
    chart_points.reserve(points.size());
    for (const TPlotPoint& point : points)
        chart_points.push_back(TChartPoint{point.X, point.Y, QString(), kDefaultColor});
    chart.Series(0).AddAll(chart_points);
    chart.show();
    QCoreApplication::processEvents();  // the chart lays out its line
    return request.format == TPlotFormat::Png ? Png(chart) : Svg(chart);
}

}  // namespace

bool PlotsAvailable() { return true; }

bool WritePlot(const TPlotRequest& request, const std::vector<TPlotPoint>& points, char decimal_separator)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(DropToolkitMessages);
    const bool written = Save(request.path, Draw(request, points, decimal_separator));
    qInstallMessageHandler(previous);
    if (!written) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", WithFullStop("'" + request.path + "' にぐらふを書き込めません").c_str());
        std::fflush(stderr);
    }
    return written;
}

}  // namespace tsc::cli
