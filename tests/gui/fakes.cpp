#include "tests/gui/fakes.h"

namespace tsc::test {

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
    const QString path = answer.value_or(QString());
    const bool accepted = answer.has_value();
    answers.pop_front();
    return accepted ? std::optional<QString>(path) : std::nullopt;
}

FakeMessageBox& boxes()
{
    static FakeMessageBox boxes;
    return boxes;
}

}  // namespace tsc::test
