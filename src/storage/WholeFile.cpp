#include "WholeFile.h"

#include <QSaveFile>

bool writeWholeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // Unbuffered, so that a failed write is seen by write() itself: QSaveFile::commit() does not notice an
    // error raised while the buffer is flushed on close, and would rename a truncated file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // On failure the destructor removes the temporary file.
    if (file.write(content) != content.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return false;
    return file.commit();
}
