#include "chart/fonts.h"

#include <QStringList>

namespace tsc {
namespace {

// IPAPGothic and IPAPMincho are proportional like the design faces.
void registerSubstitutesOnce()
{
    static const bool registered = [] {
        QFont::insertSubstitutions(QString::fromUtf8(kGothicFace), {QStringLiteral("IPAPGothic")});
        QFont::insertSubstitutions(QString::fromUtf8(kMinchoFace), {QStringLiteral("IPAPMincho")});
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

QFont windowFont() { return pixelFont(kGothicFace, QFont::SansSerif); }

QFont chartFont() { return pixelFont(kMinchoFace, QFont::Serif); }

}  // namespace tsc
