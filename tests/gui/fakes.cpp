// SPDX-License-Identifier: MIT
#include "tests/gui/fakes.h"

#include <QCoreApplication>

#include "app/application.h"

namespace tsc::test {

// Boxes, file requests and pieces of work are appended to public vectors as they come in, so a
// test can read afterwards what was asked for and in which order. advance() and end() act on the
// newest Work, so begin() has to run before them.
void FakeMessageBox::showError(ErrorBoxKind kind, const QString& caption, const QString& text)
{
    shown.push_back(ShownBox{kind, caption, text});
    if (whileOpen)
        whileOpen(shown.back());
}

std::optional<QString> FakeFilePicker::pickFile(QWidget*, FileDialogKind kind, const QString& prefilled)
{
    requests.push_back(PickRequest{kind, prefilled});
    if (answers.empty())
        return std::nullopt;
    const std::optional<QString>& answer = answers.front();
    // Path and flag are copied out first, because pop_front() destroys the element that answer
    // refers to.
    const QString path = answer.value_or(QString());
    const bool accepted = answer.has_value();
    answers.pop_front();
    return accepted ? std::optional<QString>(path) : std::nullopt;
}

void FakeProgressDisplay::begin(QWidget&, const QString& label, std::int64_t total)
{
    works.push_back(Work{label, total, {}, false});
}

bool FakeProgressDisplay::advance(std::int64_t done)
{
    works.back().advances.push_back(done);
    // With cancelAt at 3, advances of 1 and 2 return true and 3 returns false.
    return !(cancelAt && done >= *cancelAt);
}

void FakeProgressDisplay::end() { works.back().ended = true; }

Application& testApplication() { return *static_cast<Application*>(QCoreApplication::instance()); }

FakeMessageBox& boxes()
{
    static FakeMessageBox boxes;
    return boxes;
}

}  // namespace tsc::test
