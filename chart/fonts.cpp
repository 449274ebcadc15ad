// SPDX-License-Identifier: MIT
#include "chart/fonts.h"

#include <QStringList>

namespace tsc {
namespace {

// Of the proportional Japanese faces Debian offers, the Ume P faces come
// closest to the layout: 12 pixels from top to bottom, half-width digits of
// 6 pixels, captions that fit their room.
void registerSubstitutesOnce()
{
    static const bool registered = [] {
        QFont::insertSubstitutions(QString::fromUtf8(kGothicFace), {QStringLiteral("Ume P Gothic")});
        QFont::insertSubstitutions(QString::fromUtf8(kMinchoFace), {QStringLiteral("Ume P Mincho")});
        return true;
    }();
    (void)registered;
}

QFont pixelFont(const char* face, QFont::StyleHint hint)
{
    registerSubstitutesOnce();
    QFont font(QString::fromUtf8(face));
    font.setStyleHint(hint);
    font.setPixelSize(kTextPixels);
    return font;
}

}  // namespace

QFont windowFont()
{
    QFont font = pixelFont(kGothicFace, QFont::SansSerif);
    font.setStretch(kWindowStretch);
    return font;
}

QFont chartFont() { return pixelFont(kMinchoFace, QFont::Serif); }

}  // namespace tsc
