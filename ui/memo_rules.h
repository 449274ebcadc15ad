#pragma once
// The memo's text seen as a list of lines. "\n" is the line break. The list
// does not count a last line that is empty, so the start text (one line
// break) holds one line and the empty text none.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tsc {

// Lines waiting to be appended, kept as one text so that a long batch costs
// one allocation rather than one per line.
class TLineBatch {
public:
    void Add(QStringView line);
    void Clear();
    // Makes room for `lines` lines of `line_length` characters, so that a
    // long batch grows without copying itself over and over.
    void Reserve(qsizetype lines, qsizetype line_length);
    qsizetype Count() const { return count_; }
    // The lines joined by line breaks.
    const QString& Joined() const { return joined_; }

private:
    QString joined_;
    qsizetype count_ = 0;
};

// One empty line.
QString MemoStartText();

int MemoLineCount(QStringView text);

// Whether the last line holds characters: an appended line then starts with
// a line break instead of filling the empty line after the final break.
bool EndsInOpenLine(QStringView text);

// What appending `lines` one by one adds at the end of a text: a line goes
// into the empty last line followed by a break, or after a break when the
// last line holds characters.
QString AppendedText(bool ends_in_open_line, const TLineBatch& lines);

// The text after the line list has been replaced by `lines`: each line
// followed by a line break.
QString LinesText(const QStringList& lines);

// The lines of a file's text, split at CR LF, LF or CR. A final break ends
// the last line rather than starting an empty one.
QStringList SplitLines(QStringView text);

}  // namespace tsc
