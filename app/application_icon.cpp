#include "app/application_icon.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tsc {

QIcon applicationIcon()
{
    constexpr int kSide = 32;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(3, 28, 29, 28);  // temperature axis
    painter.drawLine(3, 3, 3, 28);    // current axis

    // A first-order glow peak: slow rise, steeper fall.
    QPainterPath curve;
    for (int x = 4; x <= 29; ++x) {
        const double t = (x - 4) / 25.0;
        const double u = std::exp(12 * (t - 0.65));
        const double peak = u * std::exp(1 - u);
        const QPointF point(x, 27 - 22 * peak);
        if (x == 4)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 255), 2));
    painter.drawPath(curve);
    painter.end();
    return QIcon(picture);
}

}  // namespace tsc
