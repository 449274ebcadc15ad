#include "app/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "app/box_text.h"

namespace tsc {

void StandardMessageBox::showError(ErrorBoxKind kind, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok);
    // No wider than the screen: the text takes at most half its width, and
    // a text without spaces is broken anywhere.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int textWidth = screen ? screen->availableGeometry().width() / 2 : 480;
    box.setText(wrappedToWidth(text, box.font(), textWidth));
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
