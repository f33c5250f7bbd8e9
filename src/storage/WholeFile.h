#pragma once
// Replacing a small file as a whole: the new content goes to a temporary file beside it, reaches the disk
// and is then renamed over the old file, so a crash or a failed write never leaves half a file behind.

#include <QByteArray>
#include <QString>

// False, with the old file (if any) untouched and no temporary file left, when anything fails.
bool writeWholeFile(const QString& path, const QByteArray& content);

// True when another process holds a byte-range lock (fcntl) on the file: a program that has the file open
// for editing and expects it to stay as it is. False for a missing file. Not for files this process
// locks itself: closing the probe would release those locks.
bool lockedByAnotherProcess(const QString& path);
