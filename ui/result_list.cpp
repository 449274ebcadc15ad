// SPDX-License-Identifier: MIT
#include "ui/result_list.h"

#include <iterator>
#include <memory>

#include <QFont>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tsc {

ResultList::ResultList(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

// The document's raw text, not its plain text: that would turn no-break
// spaces into spaces and line separators into line breaks. Only a line
// break is held as a paragraph separator; the breaks of a loaded file that
// were not LF are kept in their blocks' user state.
QString ResultList::text() const
{
    if (!hasKeptBreaks_) {
        QString raw = document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, u'\n');
        return raw;
    }
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        text += block.text();
        if (!block.next().isValid())
            break;
        const int kept = block.userState();
        if (kept >= 0 && kept < static_cast<int>(std::size(kKeptLineBreaks)))
            text += QStringView(kKeptLineBreaks[kept]);
        else
            text += u'\n';
    }
    return text;
}

void ResultList::setText(const QString& newText)
{
    if (newText == text())
        return;
    setPlainText(newText);
    hasKeptBreaks_ = false;
}

int ResultList::lineCount() const
{
    const int blocks = document()->blockCount();
    return endsInOpenLine() ? blocks : blocks - 1;
}

void ResultList::appendLines(const LineBatch& lines)
{
    if (lines.count() == 0)
        return;
    insertAtEnd(appendedText(endsInOpenLine(), lines));
}

void ResultList::assignFileText(const ListText& list, const std::function<void(qsizetype)>& advance)
{
    constexpr qsizetype kLinesAtATime = 20'000;
    auto fresh = std::make_unique<QTextDocument>(this);  // the list's own: deleted when replaced
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh.get()));
    fresh->setDefaultFont(document()->defaultFont());
    fresh->setUndoRedoEnabled(false);
    QTextCursor cursor(fresh.get());
    qsizetype start = 0;
    qsizetype lines = 0;
    while (start < list.text.size()) {
        qsizetype end = start;
        for (qsizetype n = 0; n < kLinesAtATime && end < list.text.size(); ++n, ++lines)
            end = list.text.indexOf(u'\n', end) + 1;  // every line ends in one
        cursor.insertText(list.text.mid(start, end - start));
        start = end;
        if (advance)
            advance(lines);
    }
    for (const auto& [line, kept] : list.keptBreaks)
        fresh->findBlockByNumber(static_cast<int>(line)).setUserState(kept);
    fresh->setUndoRedoEnabled(true);
    setDocument(fresh.release());
    moveCursor(QTextCursor::End);  // as after an insertion at the end
    hasKeptBreaks_ = !list.keptBreaks.empty();
}

void ResultList::removeAllLines()
{
    if (document()->isEmpty())
        return;
    // The fresh document would take the application's font, not the list's.
    const QFont font = document()->defaultFont();
    setDocument(nullptr);  // makes a fresh document; the old one, the list's own, is deleted
    document()->setDefaultFont(font);
    hasKeptBreaks_ = false;
}

bool ResultList::endsInOpenLine() const { return document()->lastBlock().length() > 1; }

void ResultList::insertAtEnd(const QString& text)
{
    QTextDocument& doc = *document();
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    doc.setUndoRedoEnabled(true);
    setTextCursor(cursor);
}

}  // namespace tsc
