#include "ReplacingFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReplacingFile::ReplacingFile(const QString& destination) : m_destination(destination)
{
    QTemporaryFile reserved(destination + QStringLiteral(".XXXXXX"));
    reserved.setAutoRemove(false);
    if (reserved.open())
        m_temporary = reserved.fileName();
}

ReplacingFile::~ReplacingFile()
{
    if (!m_committed && !m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
}

bool ReplacingFile::commit()
{
    if (m_temporary.isEmpty() || m_committed)
        return false;
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const QByteArray destination = QFile::encodeName(m_destination);
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The temporary file was made private (0600); the result gets what the old file had, or what a new file
    // gets, as with the files our own writer replaces.
    struct stat old = {};
    mode_t mode;
    if (::stat(destination.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool synced = ::fchmod(fd, mode) == 0 && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temporary.constData(), destination.constData()) != 0)
        return false;
    m_committed = true;
    return true;
}
