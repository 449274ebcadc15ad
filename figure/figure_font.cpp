// SPDX-License-Identifier: MIT
#include "figure/figure_font.h"

#include <QStringList>

namespace tsc::figure {

QFont figureFont(int pixels)
{
    // DejaVu Sans comes with Debian's fonts-dejavu-core; the others stand in
    // where it is missing.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace tsc::figure
