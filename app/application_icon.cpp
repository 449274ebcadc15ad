// SPDX-License-Identifier: MIT
#include "app/application_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tsc {

// Each size is drawn from the picture as a pixmap of its own, so that every
// window system is handed them all (and not only those it asks a scalable
// icon for), with no image plugin to find at run time.
QIcon applicationIcon()
{
    QSvgRenderer picture(QStringLiteral(":/icons/tscsim.svg"));
    QIcon icon;
    if (!picture.isValid())
        return icon;
    for (const int side : kApplicationIconSides) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace tsc
