// SPDX-License-Identifier: MIT
#include "app/executable_names.h"

namespace tsc {
namespace {

constexpr qsizetype kTitlePathBytes = 255;
constexpr qsizetype kCaptionPathBytes = 127;

// The first `limit` bytes, less a character the cut would split.
QByteArray prefix(const QByteArray& path, qsizetype limit)
{
    if (path.size() <= limit)
        return path;
    qsizetype end = limit;
    // path[end] is the first byte left out. If it is a UTF-8 continuation byte, the cut lies
    // inside a character: with a limit of 127 and a three-byte character at bytes 126 to 128,
    // `end` moves back to 126 and the whole character goes.
    while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80)
        --end;
    return path.left(end);
}

// Without a slash lastIndexOf gives -1, so the whole path is kept.
QString afterLastSlash(const QByteArray& path) { return QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1)); }

}  // namespace

QString applicationTitle(const QByteArray& executablePath)
{
    QString name = afterLastSlash(prefix(executablePath, kTitlePathBytes));
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // A character outside the basic plane takes two UTF-16 units, which must stay together.
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QString mathReportCaption(const QByteArray& executablePath)
{
    return afterLastSlash(prefix(executablePath, kCaptionPathBytes));
}

}  // namespace tsc
