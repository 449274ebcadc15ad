// SPDX-License-Identifier: MIT
#pragma once
// How much of a text a line edit shows without scrolling, measured the way
// QLineEdit paints it. Shared by the layout tests and the face measuring tool.

#include <QFontMetrics>
#include <QLineEdit>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tsc::test {

// QLineEdit keeps this many pixels free on either side of its text; the
// value is private to Qt, so it is stated here.
inline constexpr int kLineEditSideMargin = 2;

// The rectangle the field draws its text in: the style's contents
// rectangle less the text margins and the side margins.
inline QRect visibleTextRect(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    return contents.marginsRemoved(field.textMargins()).adjusted(kLineEditSideMargin, 0, -kLineEditSideMargin, 0);
}

// The text's width in the field's face, with the pixel QLineEdit adds for
// the cursor when it decides whether to scroll.
inline int usedTextWidth(const QLineEdit& field, const QString& text)
{
    return QFontMetrics(field.font()).horizontalAdvance(text) + 1;
}

inline bool showsWholeText(const QLineEdit& field, const QString& text)
{
    return usedTextWidth(field, text) <= visibleTextRect(field).width();
}

}  // namespace tsc::test
