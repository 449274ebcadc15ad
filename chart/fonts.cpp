#include "fonts.h"

#include <QStringList>

namespace tsc {
namespace {

// IPAPGothic and IPAPMincho are proportional like the design faces.
void RegisterSubstitutesOnce()
{
    static const bool registered = [] {
        QFont::insertSubstitutions(QString::fromUtf8(kGothicFace), {QStringLiteral("IPAPGothic")});
        QFont::insertSubstitutions(QString::fromUtf8(kMinchoFace), {QStringLiteral("IPAPMincho")});
        return true;
    }();
    (void)registered;
}

QFont PixelFont(const char* face, QFont::StyleHint hint)
{
    RegisterSubstitutesOnce();
    QFont font(QString::fromUtf8(face));
    font.setStyleHint(hint);
    font.setPixelSize(kTextPixels);
    return font;
}

}  // namespace

QFont WindowFont() { return PixelFont(kGothicFace, QFont::SansSerif); }

QFont ChartFont() { return PixelFont(kMinchoFace, QFont::Serif); }

}  // namespace tsc
