#include "ui/result_list_lines.h"

namespace tsc {

void LineBatch::add(QStringView line)
{
    if (count_ > 0)
        joined_ += u'\n';
    joined_ += line;
    ++count_;
}

void LineBatch::clear()
{
    joined_.clear();
    count_ = 0;
}

void LineBatch::reserve(qsizetype lines, qsizetype lineLength)
{
    joined_.reserve(lines * (lineLength + 1));
}

QString resultListStartText() { return QStringLiteral("\n"); }

int resultListLineCount(QStringView text)
{
    const int lines = static_cast<int>(text.count(u'\n')) + 1;
    return endsInOpenLine(text) ? lines : lines - 1;
}

bool endsInOpenLine(QStringView text) { return !text.isEmpty() && text.back() != u'\n'; }

QString appendedText(bool endsInOpenLine, const LineBatch& lines)
{
    const QString& joined = lines.joined();
    // Into an empty last line every line goes with its break after it, and
    // the last line stays empty: the batch as it is, closed by a break. This
    // is the calculate command's case, taken without a pass over the lines.
    if (!endsInOpenLine)
        return lines.count() == 0 ? QString() : joined + u'\n';
    QString added;
    added.reserve(joined.size() + 2);
    bool open = endsInOpenLine;
    qsizetype start = 0;
    for (qsizetype n = 0; n < lines.count(); ++n) {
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

QString linesText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    return text;
}

QStringList splitLines(QStringView text)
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
