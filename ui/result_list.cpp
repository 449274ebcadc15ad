#include "ui/result_list.h"

#include <QFont>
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

QString ResultList::text() const { return toPlainText(); }

void ResultList::setText(const QString& newText)
{
    if (newText == text())
        return;
    setPlainText(newText);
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

void ResultList::assignLines(const QStringList& lines)
{
    setPlainText(QString());
    insertAtEnd(linesText(lines));
}

void ResultList::removeAllLines()
{
    if (document()->isEmpty())
        return;
    // The fresh document would take the application's font, not the list's.
    const QFont font = document()->defaultFont();
    setDocument(nullptr);  // makes a fresh document; the old one, the list's own, is deleted
    document()->setDefaultFont(font);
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
