// SPDX-License-Identifier: MIT
#include "figure/figure_font.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tsc::figure {

QFont figureFont(double pixels)
{
    // DejaVu Sans comes with Debian's fonts-dejavu-core; the others stand in
    // where it is missing.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

}  // namespace tsc::figure
