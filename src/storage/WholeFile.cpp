#include "WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>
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

ChunkSink::ChunkSink(QSaveFile& file, qsizetype chunkSize)
    : m_file(file), m_chunk(new char[size_t(chunkSize)]), m_capacity(chunkSize)
{
}

void ChunkSink::append(const char* data, qsizetype length)
{
    if (m_failed || length <= 0)
        return;
    m_total += length;
    if (m_used + length > m_capacity && !flush())
        return;
    if (length >= m_capacity) {
        // A piece larger than a chunk goes straight through.
        if (m_file.write(data, length) != length)
            m_failed = true;
        return;
    }
    std::memcpy(m_chunk.get() + m_used, data, size_t(length));
    m_used += length;
}

bool ChunkSink::flush()
{
    if (m_failed)
        return false;
    if (m_used > 0 && m_file.write(m_chunk.get(), m_used) != m_used)
        m_failed = true;
    m_used = 0;
    return !m_failed;
}

bool writeWholeFileStreamed(const QString& path, const std::function<void(ChunkSink&)>& produce, qsizetype chunkSize)
{
    QSaveFile file(path);
    // Unbuffered: every chunk reaches the file by its own write(), whose result is checked (see writeWholeFile).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    ChunkSink sink(file, chunkSize);
    produce(sink);
    if (!sink.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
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
