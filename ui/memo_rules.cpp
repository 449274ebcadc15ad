#include "memo_rules.h"

namespace tsc {

void TLineBatch::Add(QStringView line)
{
    if (count_ > 0)
        joined_ += u'\n';
    joined_ += line;
    ++count_;
}

void TLineBatch::Clear()
{
    joined_.clear();
    count_ = 0;
}

void TLineBatch::Reserve(qsizetype lines, qsizetype line_length)
{
    joined_.reserve(lines * (line_length + 1));
}

QString MemoStartText() { return QStringLiteral("\n"); }

int MemoLineCount(QStringView text)
{
    const int lines = static_cast<int>(text.count(u'\n')) + 1;
    return EndsInOpenLine(text) ? lines : lines - 1;
}

bool EndsInOpenLine(QStringView text) { return !text.isEmpty() && text.back() != u'\n'; }

QString AppendedText(bool ends_in_open_line, const TLineBatch& lines)
{
    const QString& joined = lines.Joined();
    // Into an empty last line every line goes with its break after it, and
    // the last line stays empty: the batch as it is, closed by a break. This
    // is the calculate command's case, taken without a pass over the lines.
    if (!ends_in_open_line)
        return lines.Count() == 0 ? QString() : joined + u'\n';
    QString added;
    added.reserve(joined.size() + 2);
    bool open = ends_in_open_line;
    qsizetype start = 0;
    for (qsizetype n = 0; n < lines.Count(); ++n) {
        qsizetype end = joined.indexOf(u'\n', start);
        if (end < 0)
            end = joined.size();
        const QStringView line = QStringView(joined).mid(start, end - start);
        if (open) {
            added += u'\n';
            added += line;
            open = !line.isEmpty();
        } else {
            added += line;
            added += u'\n';
        }
        start = end + 1;
    }
    return added;
}

QString LinesText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    return text;
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start).toString());
    return lines;
}

}  // namespace tsc
