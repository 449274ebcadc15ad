// The chart in the window: its pixels after the commands, its labels, and
// what the mouse does to it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QValueAxis>

#include "application.h"
#include "chart.h"
#include "form_fixture.h"
#include "thousands_separator.h"

namespace tsc::test {
namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);

class ChartRenderTest : public FormTest {
protected:
    // The whole window as it would paint now.
    QImage Rendered()
    {
        QCoreApplication::processEvents();  // the chart lays its line out
        return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A rectangle of the chart's layout in the window image's pixels.
    QRect OnWindow(const QRectF& in_chart) const
    {
        return in_chart.toRect().translated(form->Chart1->mapTo(form.get(), QPoint(0, 0)));
    }

    const TChartLayout& Layout() const { return form->Chart1->Layout(); }

    static int Count(const QImage& image, const QRect& area, QRgb color)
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
    QRect Plot() const { return OnWindow(Layout().PlotArea).adjusted(0, 0, 1, 1); }

    int LinePixels(const QImage& image) const { return Count(image, Plot(), kBlue); }

    // The columns of the plotting area that the line passes through.
    int LineColumns(const QImage& image) const
    {
        int columns = 0;
        for (int x = Plot().left(); x <= Plot().right(); ++x)
            columns += Count(image, QRect(x, Plot().top(), 1, Plot().height()), kBlue) > 0;
        return columns;
    }

    // Smoothed text keeps few pixels of its pure colour.
    static int BluishPixels(const QImage& image, const QRect& area)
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

    void ExpectTitleBox(const QImage& image) const
    {
        const QRect box = OnWindow(Layout().TitleBox);
        EXPECT_GT(Count(image, box, kSilver), box.width() * box.height() / 2);
        EXPECT_GT(BluishPixels(image, box), 10) << "the title text";
    }

    void ExpectLegend(const QImage& image, std::size_t first_entries) const
    {
        ASSERT_TRUE(Layout().Legend);
        const QRect legend = OnWindow(*Layout().Legend);
        EXPECT_GT(Count(image, legend, kWhite), legend.width() * legend.height() / 2);
        ASSERT_GE(Layout().LegendEntries.size(), first_entries);
        for (std::size_t i = 0; i < first_entries; ++i) {
            const QRect mark = OnWindow(Layout().LegendEntries[i].Mark);
            EXPECT_EQ(Count(image, mark, kBlue), mark.width() * mark.height()) << "mark " << i;
        }
        EXPECT_LT(Layout().PlotArea.right(), Layout().Legend->left());
    }

    // Nothing of a legend where one stood: neither its white nor its marks.
    static void ExpectNoLegendAt(const QImage& image, const QRect& where)
    {
        EXPECT_EQ(Count(image, where, kWhite), 0);
        EXPECT_EQ(Count(image, where, kBlue), 0);
    }
};

TEST_F(ChartRenderTest, PressPressAndClearShowLineAndLegendOnlyWithPoints)
{
    const QImage at_start = Rendered();
    ExpectTitleBox(at_start);
    EXPECT_EQ(LinePixels(at_start), 0);
    EXPECT_FALSE(Layout().Legend);

    Calculate();
    const QImage pressed = Rendered();
    ExpectTitleBox(pressed);
    // The curve runs from one side of the plotting area to the other.
    EXPECT_EQ(LineColumns(pressed), Plot().width());
    ExpectLegend(pressed, 3);
    const QRect legend_place = OnWindow(*Layout().Legend);
    const int first_line_pixels = LinePixels(pressed);

    Calculate();
    const QImage pressed_again = Rendered();
    ExpectTitleBox(pressed_again);
    // The same curve again, joined back and forth at every step.
    EXPECT_GE(LinePixels(pressed_again), first_line_pixels);
    ExpectLegend(pressed_again, 3);
    EXPECT_EQ(Layout().LegendEntries[0].Text, Layout().LegendEntries[1].Text);

    Clear();
    const QImage cleared = Rendered();
    ExpectTitleBox(cleared);
    EXPECT_EQ(LinePixels(cleared), 0);
    EXPECT_FALSE(Layout().Legend);
    ExpectNoLegendAt(cleared, legend_place);
}

TEST_F(ChartRenderTest, LabelsFollowTheUsersSeparatorsWhenTheLocaleChanges)
{
    const auto bottom_texts = [&] {
        QStringList texts;
        for (const TAxisLabel& label : Layout().BottomLabels)
            texts << label.Text;
        return texts;
    };
    SetThousandsSeparator('_');  // as read before the change
    form->Edit2->setText(QStringLiteral("1200"));
    Calculate();
    EXPECT_TRUE(bottom_texts().contains(QStringLiteral("1_000")));

    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &change);
    ASSERT_NE(ThousandsSeparator(), '_');
    EXPECT_TRUE(bottom_texts().contains(QStringLiteral("1") + QChar(ThousandsSeparator()) + QStringLiteral("000")));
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

    void Send(QEvent::Type type, Qt::MouseButton button, QPointF at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, form->Chart1->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(form->Chart1->viewport(), &event);
    }

    // A drag on the chart, in the chart's pixels.
    void Drag(Qt::MouseButton button, QPointF from, QPointF to)
    {
        Send(QEvent::MouseButtonPress, button, from);
        Send(QEvent::MouseMove, button, (from + to) / 2);
        Send(QEvent::MouseMove, button, to);
        Send(QEvent::MouseButtonRelease, button, to);
    }

    // The point at fractions of the plotting area's width and height from its top left.
    QPointF InPlot(double across, double down) const
    {
        const QRectF plot = form->Chart1->Layout().PlotArea;
        return {plot.left() + across * plot.width(), plot.top() + down * plot.height()};
    }

    QValueAxis& X() { return form->Chart1->BottomAxis(); }
};

TEST_F(ChartMouseTest, LeftDragsZoomAndUnzoomRightDragsPanAndNewPointsShowAllAgain)
{
    Calculate();
    ASSERT_FALSE(form->Chart1->Zoomed());

    // Mouse positions are whole pixels: values within a pixel's worth.
    Drag(Qt::LeftButton, InPlot(0.25, 0.25), InPlot(0.5, 0.75));
    EXPECT_TRUE(form->Chart1->Zoomed());
    const double pixel = 200 / form->Chart1->Layout().PlotArea.width();
    EXPECT_NEAR(X().min(), 250, pixel);
    EXPECT_NEAR(X().max(), 300, pixel);
    for (const TAxisLabel& label : form->Chart1->Layout().BottomLabels) {
        EXPECT_GE(label.Value, X().min());
        EXPECT_LE(label.Value, X().max());
    }

    // The picture follows the mouse a fifth of the width to the right.
    const double zoomed_min = X().min(), zoomed_span = X().max() - X().min();
    Drag(Qt::RightButton, InPlot(0.5, 0.5), InPlot(0.7, 0.5));
    EXPECT_NEAR(X().min(), zoomed_min - 0.2 * zoomed_span, pixel);
    EXPECT_NEAR(X().max() - X().min(), zoomed_span, 1e-9);

    const double panned_min = X().min();
    Drag(Qt::LeftButton, InPlot(0.5, 0.5), InPlot(0.5, 0.5));  // a click
    Drag(Qt::LeftButton, InPlot(0.5, 0.5), InPlot(0.9, 0.1));  // towards the upper right
    EXPECT_EQ(X().min(), panned_min);

    Drag(Qt::LeftButton, InPlot(0.5, 0.5), InPlot(0.2, 0.2));
    EXPECT_FALSE(form->Chart1->Zoomed());
    EXPECT_EQ(X().min(), 200);
    EXPECT_EQ(X().max(), 400);

    Drag(Qt::LeftButton, InPlot(0.1, 0.1), InPlot(0.2, 0.2));
    ASSERT_TRUE(form->Chart1->Zoomed());
    form->Edit2->setText(QStringLiteral("500"));
    Calculate();
    EXPECT_FALSE(form->Chart1->Zoomed());
    EXPECT_EQ(X().min(), 200);
    EXPECT_EQ(X().max(), 500);
}

TEST_F(ChartMouseTest, AnEmptyChartDoesNotZoom)
{
    Drag(Qt::LeftButton, InPlot(0.25, 0.25), InPlot(0.5, 0.75));
    Drag(Qt::RightButton, InPlot(0.5, 0.5), InPlot(0.7, 0.5));
    EXPECT_FALSE(form->Chart1->Zoomed());
    EXPECT_TRUE(form->Chart1->Layout().BottomLabels.empty());
}

}  // namespace
}  // namespace tsc::test
