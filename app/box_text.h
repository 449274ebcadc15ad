// SPDX-License-Identifier: MIT
#pragma once
// How a message fits a box on the screen.

#include <QFont>
#include <QString>

namespace tsc {

// A message of more than kLongestBoxMessage characters, shortened to its
// start and its end with "…" between: a field's whole text can be a
// megabyte, and the box would take seconds to lay it out.
inline constexpr qsizetype kLongestBoxMessage = 400;
QString shortenedForBox(const QString& message);

// The text with line breaks put in wherever a line would be wider than
// `width` pixels in `font`: between words where it can, anywhere in a word
// too long for a line.
QString wrappedToWidth(const QString& text, const QFont& font, int width);

}  // namespace tsc
