// SPDX-License-Identifier: MIT
#include "ui/result_list_lines.h"

#include <algorithm>
#include <optional>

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

void LineBatch::reserve(qsizetype lines, qsizetype lineLength) { joined_.reserve(lines * (lineLength + 1)); }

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

namespace {

// The index in kKeptLineBreaks of a line break starting at `at`, -1 for LF,
// and how many characters it takes; no break: nothing.
std::optional<std::pair<int, qsizetype>> lineBreakAt(QStringView text, qsizetype at)
{
    switch (text[at].unicode()) {
    case u'\n': return std::pair{-1, qsizetype{1}};
    case u'\r':
        return at + 1 < text.size() && text[at + 1] == u'\n' ? std::pair{0, qsizetype{2}} : std::pair{1, qsizetype{1}};
    case 0x2029: return std::pair{2, qsizetype{1}};
    case 0xFDD0: return std::pair{3, qsizetype{1}};
    case 0xFDD1: return std::pair{4, qsizetype{1}};
    default: return std::nullopt;
    }
}

}  // namespace

ListText listTextOfFile(QStringView fileText)
{
    ListText list;
    list.text.reserve(fileText.size() + 1);
    qsizetype lineStart = 0;
    qsizetype at = 0;
    while (at < fileText.size()) {
        const std::optional<std::pair<int, qsizetype>> lineBreak = lineBreakAt(fileText, at);
        if (!lineBreak) {
            ++at;
            continue;
        }
        list.text += fileText.mid(lineStart, at - lineStart);
        list.text += u'\n';
        list.longestLine = std::max(list.longestLine, at - lineStart);
        if (lineBreak->first >= 0)
            list.keptBreaks.emplace_back(list.lineCount, lineBreak->first);
        ++list.lineCount;
        at += lineBreak->second;
        lineStart = at;
    }
    if (lineStart < fileText.size()) {
        list.text += fileText.mid(lineStart);
        list.text += u'\n';
        list.longestLine = std::max(list.longestLine, fileText.size() - lineStart);
        ++list.lineCount;
    }
    return list;
}

}  // namespace tsc
