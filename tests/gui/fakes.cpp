#include "fakes.h"

namespace tsc::test {

void TFakeMessageBox::ShowError(TErrorBoxKind kind, const QString& caption, const QString& text)
{
    Shown.push_back(TShownBox{kind, caption, text});
    if (WhileOpen)
        WhileOpen(Shown.back());
}

std::optional<QString> TFakeFilePicker::PickFile(QWidget*, TFileDialogKind kind, const QString& prefilled)
{
    Requests.push_back(TPickRequest{kind, prefilled});
    if (Answers.empty())
        return std::nullopt;
    const std::optional<QString>& answer = Answers.front();
    const QString path = answer.value_or(QString());
    const bool accepted = answer.has_value();
    Answers.pop_front();
    return accepted ? std::optional<QString>(path) : std::nullopt;
}

TFakeMessageBox& Boxes()
{
    static TFakeMessageBox boxes;
    return boxes;
}

}  // namespace tsc::test
