#include "WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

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

bool lockedByAnotherProcess(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // F_GETLK reports only locks of other processes. Closing the descriptor would drop locks this process
    // holds on the file; it holds none on the files replaced whole.
    struct flock request = {};
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 0;
    const bool locked = ::fcntl(fd, F_GETLK, &request) == 0 && request.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}
