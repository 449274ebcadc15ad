// SPDX-License-Identifier: MIT
#pragma once
// The text list's text seen as a list of lines. "\n" is the line break. The list
// does not count a last line that is empty, so the start text (one line
// break) holds one line and the empty text none.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

namespace tsc {

// Lines waiting to be appended, kept as one text so that a long batch costs
// one allocation rather than one per line.
class LineBatch {
public:
    void add(QStringView line);
    void clear();
    // Makes room for `lines` lines of `lineLength` characters, so that a
    // long batch grows without copying itself over and over.
    void reserve(qsizetype lines, qsizetype lineLength);
    qsizetype count() const { return count_; }
    // The lines joined by line breaks.
    const QString& joined() const { return joined_; }

private:
    QString joined_;
    qsizetype count_ = 0;
};

// One empty line.
QString resultListStartText();

int resultListLineCount(QStringView text);

// Whether the last line holds characters: an appended line then starts with
// a line break instead of filling the empty line after the final break.
bool endsInOpenLine(QStringView text);

// What appending `lines` one by one adds at the end of a text: a line goes
// into the empty last line followed by a break, or after a break when the
// last line holds characters.
QString appendedText(bool endsInOpenLine, const LineBatch& lines);

// A file's text as the list holds it, every line followed by "\n". A line
// ends at CR LF, LF or CR, and also at U+2029, U+FDD0 and U+FDD1, which the
// list's document can only hold as line breaks. A final break ends the last
// line rather than starting an empty one; a last line without one gets "\n".
struct ListText {
    QString text;
    qsizetype lineCount = 0;
    qsizetype longestLine = 0;  // in UTF-16 code units, breaks not counted
    // The lines that ended otherwise than by LF, by line number, with the
    // index of their break in kKeptLineBreaks: saving gives them back.
    std::vector<std::pair<qsizetype, int>> keptBreaks;
};

// The breaks other than LF, in the order ListText numbers them.
inline constexpr char16_t kKeptLineBreaks[][3] = {u"\r\n", u"\r", u"\u2029", u"\uFDD0", u"\uFDD1"};

ListText listTextOfFile(QStringView fileText);

}  // namespace tsc
