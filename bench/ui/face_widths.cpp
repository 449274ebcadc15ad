// SPDX-License-Identifier: MIT
// Measures the proportional Japanese faces that can stand in for the
// window's and the chart's faces, at the window's 12 pixels, against the
// room the fixed layout gives them. Prints one table for the window's
// gothic candidates and one for the chart's mincho candidates; a face that
// is not installed is listed as missing. Offscreen by default:
//
//   tscsim_face_widths [FAMILY...]   (extra families are measured as both)
//
// The candidates come from these Debian packages: fonts-ipafont-gothic
// fonts-ipafont-mincho fonts-ipaexfont-gothic fonts-ipaexfont-mincho
// fonts-vlgothic fonts-takao-gothic fonts-takao-mincho fonts-noto-cjk
// fonts-mplus fonts-horai-umefont fonts-umeplus fonts-migmix
// fonts-sawarabi-gothic fonts-sawarabi-mincho fonts-morisawa-bizud-gothic
// fonts-morisawa-bizud-mincho fonts-konatu fonts-komatuna
// fonts-droid-fallback fonts-wqy-microhei fonts-hanazono fonts-dejima-mincho
//
// Window columns: the default press's peak text, the widest positive and
// negative 15-digit texts d.ddddddddddddddE-dd (widest digit and separator
// in every place, +1 for the cursor, as the field counts), the field's
// visible text width; the widest caption and unit with the room before the
// next control; the widest stretch (%) at which all of these fit.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include "chart/chart_layout.h"
#include "chart/fonts.h"
#include "model/curve_input_fields.h"
#include "tests/gui/text_room.h"
#include "ui/window_layout.h"

namespace {

using namespace tsc;
using namespace tsc::windowLayout;

const QStringList kGothicCandidates = {
    "IPAPGothic",
    "IPAexGothic",
    "VL PGothic",
    "TakaoPGothic",
    "Noto Sans CJK JP",
    "M PLUS 1",
    "M PLUS 2",
    "Ume P Gothic",
    "Ume P Gothic S4",
    "Ume P Gothic C4",
    "UmePlus P Gothic",
    "MigMix 1P",
    "MigMix 2P",
    "Migu 1P",
    "Sawarabi Gothic",
    "BIZ UDPGothic",
    "Konatu",
    "Komatuna P",
    "Droid Sans Fallback",
    "WenQuanYi Micro Hei",
};
const QStringList kMinchoCandidates = {
    "IPAPMincho",      "IPAexMincho",     "TakaoPMincho",  "Noto Serif CJK JP", "Ume P Mincho",
    "Ume P Mincho S3", "Sawarabi Mincho", "BIZ UDPMincho", "HanaMinA",          "Dejima",
};

QFont face(const QString& family, int stretch)
{
    QFont font(family);
    font.setPixelSize(kTextPixels);
    font.setStretch(stretch);
    return font;
}

// The character of `choices` that is widest in `metrics`.
QChar widest(const QFontMetrics& metrics, QStringView choices)
{
    return *std::max_element(choices.begin(), choices.end(), [&](QChar a, QChar b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
}

// The widest text of the form d.ddddddddddddddE-dd in `metrics`.
QString widestPeakText(const QFontMetrics& metrics)
{
    const QChar lead = widest(metrics, u"123456789");
    const QChar digit = widest(metrics, u"0123456789");
    return QString(lead) + widest(metrics, u".,") + QString(14, digit) + QStringLiteral("E-") + lead + digit;
}

int labelWidth(const QFont& font, const char* text)
{
    QLabel label(QString::fromUtf8(text));
    label.setFont(font);
    return label.sizeHint().width();
}

struct WindowFit {
    int height = 0;
    int defaultPeak = 0;
    int widestPeak = 0;
    int widestNegative = 0;
    int room = 0;
    int caption = 0;
    int unit = 0;
    bool fits() const
    {
        return widestNegative <= room && defaultPeak <= room && kCaptionLeft + caption <= kFieldLeft &&
               kUnitLeft + unit <= kCalculateButton.place.x();
    }
};

WindowFit measureWindow(const QFont& font)
{
    QLineEdit field;
    field.setFont(font);
    field.resize(kFieldSize);
    const QFontMetrics metrics(font);
    WindowFit fit;
    fit.height = metrics.height();
    fit.defaultPeak = test::usedTextWidth(field, QStringLiteral("9.99913414806675E-9"));
    fit.widestPeak = test::usedTextWidth(field, widestPeakText(metrics));
    fit.widestNegative = test::usedTextWidth(field, u'-' + widestPeakText(metrics));
    fit.room = test::visibleTextRect(field).width();
    for (const CurveInputField& input : kCurveInputFields) {
        fit.caption = std::max(fit.caption, labelWidth(font, input.label));
        fit.unit = std::max(fit.unit, labelWidth(font, input.unit));
    }
    fit.caption = std::max(fit.caption, labelWidth(font, kPeakCaption));
    fit.unit = std::max(fit.unit, labelWidth(font, kPeakUnit));
    return fit;
}

bool installed(const QString& family) { return QFontInfo(face(family, 100)).family() == family; }

void printWindowTable(const QStringList& families)
{
    std::printf("window faces, %d px: texts +1 px for the cursor; captions fit in %d px, units in %d px\n", kTextPixels,
                kFieldLeft - kCaptionLeft, kCalculateButton.place.x() - kUnitLeft);
    std::printf("%-22s %6s %8s %8s %8s %6s %8s %6s %8s\n", "face", "height", "default", "widest", "negative", "room",
                "caption", "unit", "stretch");
    for (const QString& family : families) {
        if (!installed(family)) {
            std::printf("%-22s missing\n", qPrintable(family));
            continue;
        }
        const WindowFit fit = measureWindow(face(family, 100));
        int stretch = 100;
        while (stretch > 50 && !measureWindow(face(family, stretch)).fits())
            --stretch;
        std::printf("%-22s %6d %8d %8d %8d %6d %8d %6d %7d%%\n", qPrintable(family), fit.height, fit.defaultPeak,
                    fit.widestPeak, fit.widestNegative, fit.room, fit.caption, fit.unit, stretch);
    }
}

// The chart's texts: the title's box, a long legend entry, and how many
// legend entries fit the window's chart.
void printChartTable(const QStringList& families)
{
    std::printf("\nchart faces, %d px, in the %dx%d chart\n", kTextPixels, kChartGeometry.width(),
                kChartGeometry.height());
    std::printf("%-22s %6s %9s %12s %12s\n", "face", "height", "title box", "legend text", "legend rows");
    std::vector<ChartPoint> points;
    for (int i = 0; i <= 200; ++i)
        points.push_back(ChartPoint{200.0 + i, 1e-9 * i});
    for (const QString& family : families) {
        if (!installed(family)) {
            std::printf("%-22s missing\n", qPrintable(family));
            continue;
        }
        const QFont font = face(family, 100);
        const QFontMetrics metrics(font);
        ChartLayoutInput input;
        input.size = kChartGeometry.size();
        input.font = font;
        input.title = QStringLiteral("ぐらふ");
        input.points = points;
        const ChartLayout layout = layOutChart(input);
        std::printf("%-22s %6d %9.0f %12d %12zu\n", qPrintable(family), metrics.height(), layout.titleBox.width(),
                    metrics.horizontalAdvance(QStringLiteral("-1,234,567.891 ")), layout.legendEntries.size());
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList gothic = kGothicCandidates, mincho = kMinchoCandidates;
    for (int i = 1; i < argc; ++i) {
        gothic << QString::fromLocal8Bit(argv[i]);
        mincho << QString::fromLocal8Bit(argv[i]);
    }
    printWindowTable(gothic);
    printChartTable(mincho);
    return 0;
}
