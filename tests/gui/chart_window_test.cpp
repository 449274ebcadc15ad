// SPDX-License-Identifier: MIT
// The chart in the window: its pixels after the commands, its labels, and
// what the mouse does to it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QValueAxis>

#include "app/application.h"
#include "chart/chart.h"
#include "tests/gui/form_fixture.h"

namespace tsc::test {
namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);

class ChartRenderTest : public FormTest {
protected:
    // The whole window as it would paint now.
    QImage rendered()
    {
        QCoreApplication::processEvents();  // the chart lays its line out
        return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A rectangle of the chart's layout in the window image's pixels.
    QRect onWindow(const QRectF& inChart) const
    {
        return inChart.toRect().translated(form->chart().mapTo(form.get(), QPoint(0, 0)));
    }

    const ChartLayout& currentLayout() const { return form->chart().currentLayout(); }

    static int count(const QImage& image, const QRect& area, QRgb color)
    {
        int count = 0;
        const QRect inside = area & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += image.pixel(x, y) == color;
        return count;
    }

    // The plotting area with its outline, which the line may cover where it
    // reaches the extremes.
    QRect plot() const { return onWindow(currentLayout().plotArea).adjusted(0, 0, 1, 1); }

    int linePixels(const QImage& image) const { return count(image, plot(), kBlue); }

    // The columns of the plotting area that the line passes through.
    int lineColumns(const QImage& image) const
    {
        int columns = 0;
        for (int x = plot().left(); x <= plot().right(); ++x)
            columns += count(image, QRect(x, plot().top(), 1, plot().height()), kBlue) > 0;
        return columns;
    }

    // Smoothed text keeps few pixels of its pure colour.
    static int bluishPixels(const QImage& image, const QRect& area)
    {
        int count = 0;
        const QRect inside = area & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                count += qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 60;
            }
        return count;
    }

    void expectTitleBox(const QImage& image) const
    {
        const QRect box = onWindow(currentLayout().titleBox);
        EXPECT_GT(count(image, box, kSilver), box.width() * box.height() / 2);
        EXPECT_GT(bluishPixels(image, box), 10) << "the title text";
    }

    void expectLegend(const QImage& image, std::size_t firstEntries) const
    {
        ASSERT_TRUE(currentLayout().legend);
        const QRect legend = onWindow(*currentLayout().legend);
        EXPECT_GT(count(image, legend, kWhite), legend.width() * legend.height() / 2);
        ASSERT_GE(currentLayout().legendEntries.size(), firstEntries);
        for (std::size_t i = 0; i < firstEntries; ++i) {
            const QRect mark = onWindow(currentLayout().legendEntries[i].mark);
            EXPECT_EQ(count(image, mark, kBlue), mark.width() * mark.height()) << "mark " << i;
        }
        EXPECT_LT(currentLayout().plotArea.right(), currentLayout().legend->left());
    }

    // Nothing of a legend where one stood: neither its white nor its marks.
    static void expectNoLegendAt(const QImage& image, const QRect& where)
    {
        EXPECT_EQ(count(image, where, kWhite), 0);
        EXPECT_EQ(count(image, where, kBlue), 0);
    }
};

TEST_F(ChartRenderTest, PressPressAndClearShowLineAndLegendOnlyWithPoints)
{
    const QImage atStart = rendered();
    expectTitleBox(atStart);
    EXPECT_EQ(linePixels(atStart), 0);
    EXPECT_FALSE(currentLayout().legend);

    calculate();
    const QImage pressed = rendered();
    expectTitleBox(pressed);
    // The curve runs from one side of the plotting area to the other.
    EXPECT_EQ(lineColumns(pressed), plot().width());
    expectLegend(pressed, 3);
    const QRect legendPlace = onWindow(*currentLayout().legend);
    const int firstLinePixels = linePixels(pressed);

    calculate();
    const QImage pressedAgain = rendered();
    expectTitleBox(pressedAgain);
    // The same curve again, joined back and forth at every step.
    EXPECT_GE(linePixels(pressedAgain), firstLinePixels);
    expectLegend(pressedAgain, 3);
    EXPECT_EQ(currentLayout().legendEntries[0].text, currentLayout().legendEntries[1].text);

    clear();
    const QImage cleared = rendered();
    expectTitleBox(cleared);
    EXPECT_EQ(linePixels(cleared), 0);
    EXPECT_FALSE(currentLayout().legend);
    expectNoLegendAt(cleared, legendPlace);
}

TEST_F(ChartRenderTest, LabelsFollowTheUsersSeparatorsWhenTheLocaleChanges)
{
    const auto bottomTexts = [&] {
        QStringList texts;
        for (const AxisLabel& label : currentLayout().bottomLabels)
            texts << label.text;
        return texts;
    };
    form->setNumberFormat(NumberFormat{'.', '_'});  // as read before the change
    form->inputField(CurveInput::EndTemperature).setText(QStringLiteral("1200"));
    calculate();
    EXPECT_TRUE(bottomTexts().contains(QStringLiteral("1_000")));

    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&testApplication(), &change);
    const char user = testApplication().numberFormat().thousandsSeparator;
    ASSERT_NE(user, '_');
    EXPECT_TRUE(bottomTexts().contains(QStringLiteral("1") + QChar(user) + QStringLiteral("000")));
}

class ChartMouseTest : public FormTest {
protected:
    // Shown, so that the chart has its size and the mouse its coordinates.
    void SetUp() override
    {
        FormTest::SetUp();
        form->show();
        QCoreApplication::processEvents();
    }

    void send(QEvent::Type type, Qt::MouseButton button, QPointF at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, form->chart().viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(form->chart().viewport(), &event);
    }

    // A drag on the chart, in the chart's pixels.
    void drag(Qt::MouseButton button, QPointF from, QPointF to)
    {
        send(QEvent::MouseButtonPress, button, from);
        send(QEvent::MouseMove, button, (from + to) / 2);
        send(QEvent::MouseMove, button, to);
        send(QEvent::MouseButtonRelease, button, to);
    }

    // The point at fractions of the plotting area's width and height from its top left.
    QPointF inPlot(double across, double down) const
    {
        const QRectF plot = form->chart().currentLayout().plotArea;
        return {plot.left() + across * plot.width(), plot.top() + down * plot.height()};
    }

    QValueAxis& x() { return form->chart().bottomAxis(); }
};

TEST_F(ChartMouseTest, LeftDragsZoomAndUnzoomRightDragsPanAndNewPointsShowAllAgain)
{
    calculate();
    ASSERT_FALSE(form->chart().zoomed());

    // Mouse positions are whole pixels: values within a pixel's worth.
    drag(Qt::LeftButton, inPlot(0.25, 0.25), inPlot(0.5, 0.75));
    EXPECT_TRUE(form->chart().zoomed());
    const double pixel = 200 / form->chart().currentLayout().plotArea.width();
    EXPECT_NEAR(x().min(), 250, pixel);
    EXPECT_NEAR(x().max(), 300, pixel);
    for (const AxisLabel& label : form->chart().currentLayout().bottomLabels) {
        EXPECT_GE(label.value, x().min());
        EXPECT_LE(label.value, x().max());
    }

    // The picture follows the mouse a fifth of the width to the right.
    const double zoomedMin = x().min(), zoomedSpan = x().max() - x().min();
    drag(Qt::RightButton, inPlot(0.5, 0.5), inPlot(0.7, 0.5));
    EXPECT_NEAR(x().min(), zoomedMin - 0.2 * zoomedSpan, pixel);
    EXPECT_NEAR(x().max() - x().min(), zoomedSpan, 1e-9);

    const double pannedMin = x().min();
    drag(Qt::LeftButton, inPlot(0.5, 0.5), inPlot(0.5, 0.5));  // a click
    drag(Qt::LeftButton, inPlot(0.5, 0.5), inPlot(0.9, 0.1));  // towards the upper right
    EXPECT_EQ(x().min(), pannedMin);

    drag(Qt::LeftButton, inPlot(0.5, 0.5), inPlot(0.2, 0.2));
    EXPECT_FALSE(form->chart().zoomed());
    EXPECT_EQ(x().min(), 200);
    EXPECT_EQ(x().max(), 400);

    drag(Qt::LeftButton, inPlot(0.1, 0.1), inPlot(0.2, 0.2));
    ASSERT_TRUE(form->chart().zoomed());
    form->inputField(CurveInput::EndTemperature).setText(QStringLiteral("500"));
    calculate();
    EXPECT_FALSE(form->chart().zoomed());
    EXPECT_EQ(x().min(), 200);
    EXPECT_EQ(x().max(), 500);
}

TEST_F(ChartMouseTest, AnEmptyChartDoesNotZoom)
{
    drag(Qt::LeftButton, inPlot(0.25, 0.25), inPlot(0.5, 0.75));
    drag(Qt::RightButton, inPlot(0.5, 0.5), inPlot(0.7, 0.5));
    EXPECT_FALSE(form->chart().zoomed());
    EXPECT_TRUE(form->chart().currentLayout().bottomLabels.empty());
}

}  // namespace
}  // namespace tsc::test
