#pragma once
// Replacing a small file as a whole: the new content goes to a temporary file beside it, reaches the disk
// and is then renamed over the old file, so a crash or a failed write never leaves half a file behind.

#include <QByteArray>
#include <QString>

// False, with the old file (if any) untouched and no temporary file left, when anything fails.
bool writeWholeFile(const QString& path, const QByteArray& content);
