// SPDX-License-Identifier: MIT
#pragma once
// The multi-line text list: word-wrapped, vertical scroll bar only, Tab
// leaves it. Its lines follow the rules of result_list_lines.h.

#include <functional>

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include "ui/result_list_lines.h"

namespace tsc {

class ResultList : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ResultList(QWidget* parent = nullptr);

    QString text() const;
    // Replaces the whole text; nothing happens when it is the same.
    void setText(const QString& text);

    int lineCount() const;
    // Appends the lines as appending them one by one would, in one insertion.
    void appendLines(const LineBatch& lines);
    // Replaces every line by the lines of a file's text; text() then gives
    // that text back, breaks included, while the lines are not edited. The
    // lines go into a document of their own, a stretch at a time, and
    // `advance` hears how many are in after each; the list changes only
    // once all are, so an exception from `advance` leaves it as it was.
    void assignFileText(const ListText& list, const std::function<void(qsizetype lines)>& advance = {});
    // Empties the list as setText of an empty text would, by putting a
    // fresh document in place of the old one: removing two million lines
    // from a document one by one takes far longer than releasing it.
    void removeAllLines();

private:
    bool endsInOpenLine() const;
    // Inserts at the end and leaves the caret there, as a line append does;
    // the change is not undoable, so the undo history ends here.
    void insertAtEnd(const QString& text);

    bool hasKeptBreaks_ = false;  // some block ends in a break other than LF
};

}  // namespace tsc
