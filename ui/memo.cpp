/*
 * Presents a plain text edit as a list of lines, where an empty last block counts as no line.
 * Appended or replacing lines are first joined into one string by the memo_rules.h helpers. That
 * string then goes in at the document's end in a single insertion, which leaves the caret there.
 */
#include "memo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tsc {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

QString TMemo::Text() const { return toPlainText(); }

void TMemo::SetText(const QString& text)
{
    if (text == Text())
        return;
    setPlainText(text);
}

int TMemo::LineCount() const
{
    const int blocks = document()->blockCount();
    return EndsInOpenLine() ? blocks : blocks - 1;
}

void TMemo::AppendLines(const TLineBatch& lines)
{
    if (lines.Count() == 0)
        return;
    InsertAtEnd(AppendedText(EndsInOpenLine(), lines));
}

void TMemo::AssignLines(const QStringList& lines)
{
    setPlainText(QString());
    InsertAtEnd(LinesText(lines));
}

// length() counts the block's separator, so an empty block has length 1.
bool TMemo::EndsInOpenLine() const { return document()->lastBlock().length() > 1; }

void TMemo::InsertAtEnd(const QString& text)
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
