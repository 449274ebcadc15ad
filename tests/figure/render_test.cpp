// SPDX-License-Identifier: MIT
#include "figure/figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <QString>

#include "figure/figure_font.h"
#include "figure/figure_layout.h"
#include "figure/paint_legend.h"

namespace tsc::figure {
namespace {

// As many columns as the default figure is wide in pixels.
constexpr int kColumns = 800;

// A flat line over the whole range of X. Its 2001 points are about 2.5 to a column, so the line
// has no gaps for the pixel counts below to trip over.
Series constantSeries(const std::string& name, std::uint32_t rgb, double y, bool emphasised = false)
{
    Series series{name, rgb, SeriesEnvelope(300, 500, kColumns), emphasised};
    for (int i = 0; i <= 2000; ++i)
        series.envelope.add(300 + i * 0.1, y);
    return series;
}

// A straight rise from 0 at 300 to `top` at 500, so the series has its highest value at the right
// edge.
Series rampSeries(const std::string& name, double top)
{
    Series series{name, seriesColour(0), SeriesEnvelope(300, 500, kColumns), true};
    for (int i = 0; i <= 2000; ++i)
        series.envelope.add(300 + i * 0.1, top * i / 2000);
    return series;
}

// Bytes that are not a PNG decode to a null image, whose size is 0 by 0, so the size checks of the
// callers fail on them too.
QImage decodePng(const std::string& bytes) { return QImage::fromData(QByteArray::fromStdString(bytes), "PNG"); }

// Mostly the series' colour: a line's anti-aliased edge blended with the
// white ground still counts, grey text and other colours do not.
bool isOrange(QRgb pixel) { return qRed(pixel) - qBlue(pixel) > 80 && qRed(pixel) - qGreen(pixel) > 20; }
// Pure 0x0072B2 has a difference of 178. Blended half with white it is still about 89 and counts,
// blended to a quarter it is about 44 and does not.
bool isBlue(QRgb pixel) { return qBlue(pixel) - qRed(pixel) > 60; }

TEST(RenderPng, HasTheRequestedSize)
{
    const std::array<std::pair<int, int>, 3> sizes{{{800, 500}, {640, 480}, {1200, 300}}};
    const std::vector<Series> series{rampSeries("total", 2e-9)};
    for (const auto& [width, height] : sizes) {
        FigureOptions options;
        options.width = width;
        options.height = height;
        const QImage image = decodePng(renderPng(options, series));
        EXPECT_EQ(image.size(), QSize(width, height));
    }
    // Untouched options must give the default size.
    EXPECT_EQ(decodePng(renderPng(FigureOptions{}, series)).size(), QSize(800, 500));
}

TEST(RenderPng, ASeriesLandsWhereItsValueIsAndStaysInTheFrame)
{
    const std::vector<Series> series{
        rampSeries("total", 1.9e-9), constantSeries("half", 0xE69F00, 1e-9),  // orange
        constantSeries("quarter", 0x0072B2, 1.5e-9),                          // blue, a quarter down from the top
    };
    const FigureOptions options;
    const FigureLayout layout = layoutFigure(options, series);
    // Y from 0 to the nice value just above the data; the legend finds a
    // corner of its own (LegendBox below).
    EXPECT_EQ(layout.y.low, 0);
    EXPECT_DOUBLE_EQ(layout.y.high, 2e-9);

    const QImage image = decodePng(renderPng(options, series)).convertToFormat(QImage::Format_RGB32);
    const QRect frame = layout.frame.toAlignedRect();
    struct Line {
        bool (*matches)(QRgb);
        double row;
        int inBand = 0;
    };
    std::array<Line, 2> lines{{{isOrange, layout.pixelY(1e-9)}, {isBlue, layout.pixelY(1.5e-9)}}};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            for (Line& line : lines) {
                if (!line.matches(image.pixel(x, y)))
                    continue;
                ASSERT_TRUE(frame.contains(x, y)) << x << ", " << y;
                // Above the band is the legend's sample line; below is nothing.
                ASSERT_LT(y, line.row + 2) << x << ", " << y;
                if (y > line.row - 2)
                    ++line.inBand;
            }
        }
    }
    // Across the frame but where the total crosses it.
    for (const Line& line : lines)
        EXPECT_GT(line.inBand, frame.width() * 9 / 10) << line.row;
}

TEST(RenderSvg, NamesTheAxesAndTheSeriesAsText)
{
    const std::vector<Series> series{
        rampSeries("total", 2e-9),
        constantSeries("peak 1", seriesColour(1), 1e-9),
        constantSeries("peak 2", seriesColour(2), 5e-10),
    };
    FigureOptions options;
    options.xTitle = "Sample temperature";
    const std::string svg = renderSvg(options, series);
    for (const char* text : {"Sample temperature (K)", "Current (nA)", "total", "peak 1", "peak 2", ">1.5<"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

// The distinct numbers of an SVG's attribute, where `pattern` finds them
// in its first group.
std::vector<double> attributeValues(const std::string& svg, const std::regex& pattern)
{
    std::vector<double> values;
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), pattern); match != std::sregex_iterator(); ++match)
        values.push_back(std::stod((*match)[1].str()));
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// A large figure is the default one enlarged: its text and lines four
// times as large at four times the size; a small one keeps its text readable.
TEST(RenderSvg, FontsAndLinesGrowWithTheSize)
{
    const std::vector<Series> series{rampSeries("total", 2e-9), constantSeries("peak 1", seriesColour(1), 1e-9)};
    FigureOptions large;
    large.width = 3200;
    large.height = 2000;
    FigureOptions wide;  // the smaller ratio decides
    wide.width = 3200;
    wide.height = 1000;
    FigureOptions small;
    small.width = 400;
    small.height = 250;
    // The figure's own face and the series' round-capped pens, not the
    // generator's defaults.
    const std::regex fontSize("font-family=\"DejaVu Sans\" font-size=\"([0-9.]+)\"");
    const std::regex lineWidth("stroke-width=\"([0-9.]+)\" stroke-linecap=\"round\"");
    const std::vector<double> fonts = attributeValues(renderSvg(FigureOptions{}, series), fontSize);
    const std::vector<double> lines = attributeValues(renderSvg(FigureOptions{}, series), lineWidth);
    ASSERT_EQ(fonts, (std::vector<double>{13, 14}));
    ASSERT_EQ(lines, (std::vector<double>{1.2, 2}));
    std::vector<double> timesFour;
    for (const double size : fonts)
        timesFour.push_back(4 * size);
    EXPECT_EQ(attributeValues(renderSvg(large, series), fontSize), timesFour);
    std::vector<double> linesTimesFour;
    for (const double width : lines)
        linesTimesFour.push_back(4 * width);
    EXPECT_EQ(attributeValues(renderSvg(large, series), lineWidth), linesTimesFour);
    std::vector<double> timesTwo;
    for (const double size : fonts)
        timesTwo.push_back(2 * size);
    EXPECT_EQ(attributeValues(renderSvg(wide, series), fontSize), timesTwo);
    // Scaled by 0.75, the floor, not by 0.5: 13 and 14 pixels round to 10 and 11.
    EXPECT_EQ(attributeValues(renderSvg(small, series), fontSize), (std::vector<double>{10, 11}));
}

// The figure's face itself, not a fallback, has every character its labels
// and legends write: a stand-in glyph from another face looks out of place.
TEST(FigureFont, HasTheGlyphsOfTheLabels)
{
    const QFont font = figureFont(kLabelPixels);
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family == "DejaVu Sans" || family == "Liberation Sans" || family == "Nimbus Sans")
        << family.toStdString();
    const QRawFont face = QRawFont::fromFont(font);
    ASSERT_TRUE(face.isValid());
    const QString characters = QString::fromUtf8("0123456789.\u2212\u00d7\u00b5\u03bd\u03b1\u03b2\u221e"
                                                 "\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079\u207b");
    for (const QChar character : characters)
        EXPECT_TRUE(face.supportsCharacter(character)) << static_cast<int>(character.unicode());
}

TEST(RenderSvg, OneSeriesHasNoLegend)
{
    const std::vector<Series> series{rampSeries("the only series", 2e-9)};
    const std::string svg = renderSvg(FigureOptions{}, series);
    // The axis title shows that text is found in this SVG at all; without it, the missing name
    // below would prove nothing.
    EXPECT_NE(svg.find("Temperature (K)"), std::string::npos);
    EXPECT_EQ(svg.find("the only series"), std::string::npos);
}

TEST(RenderPng, RefusesASizeTooSmallForItsLabels)
{
    FigureOptions options;
    // One pixel under the limit, so that a limit checked loosely is noticed.
    options.width = kMinWidth - 1;
    EXPECT_THROW(renderPng(options, {}), std::invalid_argument);
}

// Panels one below the other: the picture is their heights together, and a
// series of the lower panel paints only there.
TEST(RenderPng, StacksPanelsOneBelowTheOther)
{
    const std::vector<Series> upper{rampSeries("total", 2e-9)};
    const std::vector<Series> lower{constantSeries("residual", 0xE69F00, 0.7e-10)};
    FigureOptions top;
    top.height = 400;
    FigureOptions bottom;
    bottom.height = 150;
    const Panel panels[] = {{top, upper}, {bottom, lower}};
    const QImage image = decodePng(renderPngStack(panels)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(800, 550));
    int orange = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isOrange(image.pixel(x, y))) {
                // The upper panel takes the rows 0 to 399, so the lower one begins at 400.
                ASSERT_GE(y, 400) << x;
                ++orange;
            }
    // Without this, a lower panel that drew nothing would pass the loop above.
    EXPECT_GT(orange, 500);

    // The frames line up although the lower panel's labels are narrower.
    const auto frameLeft = [&](int y) {
        // Looks for the frame's left edge from the left. The pixel must be dark in three rows 20
        // apart, which a vertical line is and a letter or a tick mark at one height is not.
        for (int x = 0; x < image.width() / 2; ++x)
            if (qGray(image.pixel(x, y)) < 80 && qGray(image.pixel(x, y - 20)) < 80 &&
                qGray(image.pixel(x, y + 20)) < 80)
                return x;
        return -1;
    };
    // Needed before the comparison: if no edge were found in either panel, both calls would return
    // -1 and count as lined up.
    EXPECT_GT(frameLeft(200), 0);
    // Row 470 is 70 rows into the lower panel, and the probes at 450 and 490 stay inside it.
    EXPECT_EQ(frameLeft(200), frameLeft(470));
}

// A low panel under a curve, down to the least figure: its text shrinks so
// that its frame still holds its series, which paints there only.
TEST(RenderPng, StacksPanelsDownToTheLeastSize)
{
    const std::vector<Series> upper{rampSeries("total", 2e-9)};
    const std::vector<Series> lower{constantSeries("residual", 0xE69F00, 0.7e-10)};
    const std::array<std::array<int, 3>, 4> sizes{{{200, 97, 53}, {400, 195, 105}, {800, 260, 140}, {500, 260, 140}}};
    for (const auto& [width, high, low] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(high + low));
        FigureOptions top;
        top.width = width;
        top.height = high;
        FigureOptions bottom = top;
        bottom.height = low;
        const Panel panels[] = {{top, upper}, {bottom, lower}};
        const QImage image = decodePng(renderPngStack(panels)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(width, high + low));
        int orange = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                // A thin line blends with the white ground: any orange tint.
                if (qRed(image.pixel(x, y)) - qBlue(image.pixel(x, y)) > 40) {
                    ASSERT_GE(y, high) << x;
                    ++orange;
                }
        EXPECT_GT(orange, width / 4);
    }
}

// The legend goes to the corner the lines cross least: a diagonal of two
// points counts along its length, not only at its ends.
TEST(LegendBox, TakesTheCornerTheSeriesCrossLeast)
{
    using Line = std::vector<std::array<double, 2>>;  // x and y, 0 to 1
    struct Case {
        const char* what;
        std::vector<Line> lines;
        bool left;
        bool top;
    };
    const Case cases[] = {
        {"no series", {}, false, true},
        {"falling diagonal", {{{0, 1}, {1, 0}}}, false, true},
        {"rising diagonal", {{{0, 0}, {1, 1}}}, true, true},
        {"high across", {{{0, 0.95}, {1, 0.95}}}, false, false},
        {"high across, low at the right", {{{0, 0.95}, {1, 0.95}}, {{0.6, 0.05}, {1, 0.05}}}, true, false},
    };
    FigureLayout layout;
    layout.frame = QRectF(0.5, 0.5, 600, 400);
    layout.x = {0, 1, 0.5, {0, 0.5, 1}};
    layout.y = {0, 1, 0.5, {0, 0.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Series> series;
        for (const Line& line : c.lines) {
            series.push_back({"line", seriesColour(0), SeriesEnvelope(0, 1, 600)});
            for (const auto& [x, y] : line)
                series.back().envelope.add(x, y);
        }
        const QRectF box = legendBox(layout, series, QSizeF(150, 80));
        EXPECT_EQ(box.center().x() < layout.frame.center().x(), c.left);
        EXPECT_EQ(box.center().y() < layout.frame.center().y(), c.top);
    }
}

// Measured data go under the model: where both run, the model's colour shows.
TEST(RenderPng, AnUnderlayLiesUnderTheOtherSeries)
{
    Series measured = constantSeries("measured", 0xB8B8B8, 1e-9);
    measured.underlay = true;
    const std::vector<Series> series{measured, constantSeries("model", 0xE69F00, 1e-9)};
    const FigureOptions options;
    const FigureLayout layout = layoutFigure(options, series);
    const QImage image = decodePng(renderPng(options, series)).convertToFormat(QImage::Format_RGB32);
    // Cut down to a whole row, so the centre of a thin line may be in this row or the next; both
    // are tried below.
    const int y = static_cast<int>(layout.pixelY(1e-9));
    const int x = static_cast<int>(layout.frame.center().x());
    EXPECT_TRUE(isOrange(image.pixel(x, y)) || isOrange(image.pixel(x, y + 1)));
    // The broad grey line shows beside the thin one.
    bool grey = false;
    for (int dy = -3; dy <= 3; ++dy) {
        const QRgb p = image.pixel(x, y + dy);
        // Grey means three channels within 8 of each other. The red range of 0x91 to 0xD7
        // surrounds the 0xB8 of the measured series and leaves out the white ground and dark text.
        grey = grey || (std::abs(qRed(p) - qGreen(p)) < 8 && std::abs(qGreen(p) - qBlue(p)) < 8 && qRed(p) > 0x90 &&
                        qRed(p) < 0xD8);
    }
    EXPECT_TRUE(grey);
}

// Measured points as markers go under the model too: a thousand of them
// must not hide the fitted line.
TEST(RenderPng, MarkersLieUnderTheLines)
{
    Series measured = constantSeries("measured", 0x808080, 1e-9);
    measured.markers = true;
    const std::vector<Series> series{constantSeries("model", 0xE69F00, 1e-9), measured};
    const FigureOptions options;
    const FigureLayout layout = layoutFigure(options, series);
    const QImage image = decodePng(renderPng(options, series)).convertToFormat(QImage::Format_RGB32);
    const int y = static_cast<int>(layout.pixelY(1e-9));
    const int x = static_cast<int>(layout.frame.center().x());
    EXPECT_TRUE(isOrange(image.pixel(x, y)) || isOrange(image.pixel(x, y + 1)));
}

}  // namespace
}  // namespace tsc::figure
