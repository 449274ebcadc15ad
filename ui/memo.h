#pragma once
// The multi-line text list: word-wrapped, vertical scroll bar only, Tab
// leaves it. Its lines follow the rules of memo_rules.h.

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include "memo_rules.h"

namespace tsc {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QString Text() const;
    // Replaces the whole text; nothing happens when it is the same.
    void SetText(const QString& text);

    int LineCount() const;
    // Appends the lines as appending them one by one would, in one insertion.
    void AppendLines(const TLineBatch& lines);
    // Replaces every line by `lines`.
    void AssignLines(const QStringList& lines);

private:
    bool EndsInOpenLine() const;
    // Inserts at the end and leaves the caret there, as a line append does;
    // the change is not undoable, so the undo history ends here.
    void InsertAtEnd(const QString& text);
};

}  // namespace tsc
