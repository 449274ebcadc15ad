// SPDX-License-Identifier: MIT
#include "app/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

#include "app/box_text.h"

namespace tsc {
namespace {

constexpr int kIconAndMargins = 120;

}  // namespace

void StandardMessageBox::showError(ErrorBoxKind kind, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok);
    // No wider than the screen, and broken only once: the toolkit's box
    // grows to half the screen (at most 500 px) before it wraps the text
    // again on its own, so our lines leave room there for the icon and the
    // margins. A text without spaces is broken anywhere.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int boxWidth = std::min(screen ? screen->availableGeometry().width() / 2 : 500, 500);
    const int textWidth = boxWidth - kIconAndMargins;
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
