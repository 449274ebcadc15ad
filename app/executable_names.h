// SPDX-License-Identifier: MIT
#pragma once
// Names derived from the executable's path, as the system reports it (bytes,
// UTF-8 on this platform). A cut at a byte count never splits a character.

#include <QByteArray>
#include <QString>

namespace tsc {

// The application title, derived once: the path cut to 255 bytes, its part
// after the last "/", cut before its first "."; the first character as it
// is, the rest in lower case.
QString applicationTitle(const QByteArray& executablePath);

// The caption of a math report box: the path cut to its first 127 bytes,
// then its part after the last "/", extension included.
QString mathReportCaption(const QByteArray& executablePath);

}  // namespace tsc
