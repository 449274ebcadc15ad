// SPDX-License-Identifier: MIT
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

// Wide enough for any line of a box, small enough for the layout's fixed point.
constexpr qreal kUnbounded = 1e6;

struct FirstLine {
    qsizetype length;    // characters
    qreal naturalWidth;  // pixels, trailing spaces left out
};

FirstLine layOutFirstLine(const QString& text, const QFont& font, QTextOption::WrapMode wrap, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    const FirstLine first{line.textLength(), line.naturalTextWidth()};
    layout.endLayout();
    return first;
}

// How many characters of `text` the first line of a `width` pixels wide
// paragraph holds: breaks between words where it can, anywhere otherwise.
qsizetype firstLineLength(const QString& text, const QFont& font, int width)
{
    return layOutFirstLine(text, font, QTextOption::WrapAtWordBoundaryOrAnywhere, width).length;
}

// The width of `line` laid out as a paragraph of its own.
qreal widthAlone(const QString& line, const QFont& font)
{
    return layOutFirstLine(line, font, QTextOption::NoWrap, kUnbounded).naturalWidth;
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
        for (QString rest = paragraph; !rest.isEmpty();) {
            qsizetype length = firstLineLength(rest, font, width);
            // The box shapes each line on its own, which can make it wider
            // than it was inside the paragraph (digits beside Japanese text
            // take the Japanese face there, the Latin face alone).
            while (length > 1 && widthAlone(rest.left(length), font) > width) {
                const qsizetype shorter = firstLineLength(rest.left(length), font, width);
                const qsizetype next = shorter < length ? shorter : atCharacter(rest, length - 1);
                if (next < 1)
                    break;
                length = next;
            }
            lines << rest.left(length);
            rest = rest.mid(length);
        }
    }
    return lines.join(u'\n');
}

}  // namespace tsc
