#include "app/message_box.h"

#include <QMessageBox>

namespace tsc {

void StandardMessageBox::showError(ErrorBoxKind kind, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setLayoutDirection(Qt::LeftToRight);
    box.setTextFormat(Qt::PlainText);
    if (kind == ErrorBoxKind::MathReport) {
        // It opens in the middle of a computation, possibly from behind.
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
}

}  // namespace tsc
