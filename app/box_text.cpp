#include "app/box_text.h"

#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace tsc {
namespace {

// Moves a cut off the second half of a surrogate pair.
qsizetype atCharacter(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

}  // namespace

QString shortenedForBox(const QString& message)
{
    if (message.size() <= kLongestBoxMessage)
        return message;
    constexpr qsizetype kKept = kLongestBoxMessage / 2;
    const qsizetype headEnd = atCharacter(message, kKept);
    const qsizetype tailStart = atCharacter(message, message.size() - kKept);
    return message.left(headEnd) + u'…' + message.mid(tailStart);
}

QString wrappedToWidth(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

}  // namespace tsc
