/*
 * Implements fixed-size record access over one POSIX descriptor. Every open goes through openWith,
 * and every failure goes through fail, which closes the descriptor before throwing. Each single
 * read or write wraps pread or pwrite in an fcntl lock on just the byte range it touches. count
 * comes from the size on disk at each call, so the next operation sees records that another
 * process added or cut. appendBatch holds a whole-file write lock for the batch. readAll and
 * readAllInParts read blocks of about 1 MB, and the second spreads the records across the thread
 * pool.
 */
#include "RecordFile.h"

#include <QFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Reads errno at the moment of the call, so it must run before anything else that can change
// errno.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// About 1 MB per system call when visiting a whole file.
constexpr qint64 kBlockBytes = 1 << 20;
} // namespace

// Keeps the QString alongside the std::string that what() returns, so dettaglio() gives back the
// original text.
ErroreArchivio::ErroreArchivio(const QString& dettaglio)
    : std::runtime_error(dettaglio.toStdString()), m_dettaglio(dettaglio)
{
}

RecordFile::RecordFile(int recordSize) : m_recordSize(recordSize) {}

// Closing on destruction releases the descriptor, and with it the fcntl locks this process holds
// on the file, even when an exception left one taken.
RecordFile::~RecordFile()
{
    close();
}

void RecordFile::openOrCreate(const QString& path)
{
    openWith(path, O_CREAT);
}

void RecordFile::open(const QString& path)
{
    openWith(path, 0);
}

// Any file already open is closed first, so one object holds at most one descriptor. The mode 0666
// matters only when O_CREAT creates the file, and the process umask narrows it. O_CLOEXEC keeps
// the descriptor out of child processes.
void RecordFile::openWith(const QString& path, int extraFlags)
{
    close();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    // An open() interrupted by a signal is retried rather than reported.
    do {
        m_fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | extraFlags, 0666);
    } while (m_fd < 0 && errno == EINTR);
    // Only a plain open turns a missing file into ArchivioMancante. With O_CREAT, ENOENT means a
    // missing folder and is an ordinary failure.
    if (m_fd < 0 && errno == ENOENT && !(extraFlags & O_CREAT))
        throw ArchivioMancante(QStringLiteral("%1 non trovato").arg(path));
    if (m_fd < 0)
        fail(QStringLiteral("apertura"));
}

void RecordFile::close()
{
    // Resetting to -1 makes a second close, including the destructor's, do nothing.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void RecordFile::fail(const QString& what)
{
    // The message is built before close() so that systemError() still reads the errno of the
    // failed call.
    const QString detail = QStringLiteral("%1 di %2: %3").arg(what, m_path, systemError());
    close();
    throw ErroreArchivio(detail);
}

qint64 RecordFile::sizeOnDisk()
{
    // Throws directly rather than through fail, as there is no errno to report.
    if (m_fd < 0)
        throw ErroreArchivio(QStringLiteral("file non aperto: %1").arg(m_path));
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        fail(QStringLiteral("lettura della dimensione"));
    return qint64(st.st_size);
}

qint64 RecordFile::count()
{
    // Integer division drops a trailing fragment: 10000 bytes of 4759-byte records count as 2.
    return sizeOnDisk() / m_recordSize;
}

// F_SETLKW waits until the range is free instead of failing on a conflict, and an interrupted wait
// is retried. A length of 0 reaches to the end of the file and beyond.
bool RecordFile::tryLock(short type, qint64 start, qint64 length)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(start);
    fl.l_len = off_t(length);
    int rc;
    do {
        rc = ::fcntl(m_fd, F_SETLKW, &fl);
    } while (rc != 0 && errno == EINTR);
    // Some network file systems offer no locks; the write then goes ahead unprotected.
    return rc == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS;
}

void RecordFile::lock(short type, qint64 start, qint64 length)
{
    if (!tryLock(type, start, length))
        fail(QStringLiteral("blocco"));
}

void RecordFile::unlock(qint64 start, qint64 length)
{
    struct flock fl
    {
    };
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(start);
    fl.l_len = off_t(length);
    ::fcntl(m_fd, F_SETLK, &fl);
}

// Loops because pwrite may write fewer bytes than asked. A return of 0 becomes ENOSPC so the
// caller's message has a reason. fdatasync runs only when sync is true; appendBatch turns it off
// so that it can flush once at the end.
bool RecordFile::writeAt(qint64 offset, const char* data, qint64 length, bool sync)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(m_fd, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return !sync || ::fdatasync(m_fd) == 0;
}

void RecordFile::checkInside(qint64 index, const QString& what)
{
    // A record past the end (the file was shortened by someone else) is neither read nor written: a write
    // there would leave a hole.
    if (index < 0 || index >= count()) {
        // Set so that fail has a system text to append to the message.
        errno = ESPIPE;
        fail(what + QStringLiteral(" oltre la fine"));
    }
}

// Unlike writeAt it throws through fail itself. A read that returns 0 before every byte has
// arrived means the file ended early.
void RecordFile::readAt(qint64 offset, char* data, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(m_fd, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO; // shortened by someone else since it was counted
            fail(QStringLiteral("lettura"));
        }
        done += n;
    }
}

// The index is checked before the record is locked. The read lock admits other readers but waits
// for a writer of the same record.
void RecordFile::read(qint64 index, char* record)
{
    checkInside(index, QStringLiteral("lettura"));
    const qint64 offset = index * m_recordSize;
    lock(F_RDLCK, offset, m_recordSize);
    readAt(offset, record, m_recordSize);
    unlock(offset, m_recordSize);
}

// The write lock is taken before checkInside, so the bound is checked while the record is already
// held.
void RecordFile::write(qint64 index, const char* record)
{
    const qint64 offset = index * m_recordSize;
    lock(F_WRLCK, offset, m_recordSize);
    checkInside(index, QStringLiteral("scrittura"));
    if (!writeAt(offset, record, m_recordSize))
        fail(QStringLiteral("scrittura"));
    unlock(offset, m_recordSize);
}

// Reading the current bytes and writing the new ones under the same write lock makes the
// comparison and the overwrite one step for every copy that locks. Example: two workstations read
// the page and the first saves a change; the second's expected bytes no longer match, so it gets
// false.
bool RecordFile::writeIfUnchanged(qint64 index, const char* expected, const char* record)
{
    const qint64 offset = index * m_recordSize;
    lock(F_WRLCK, offset, m_recordSize);
    checkInside(index, QStringLiteral("scrittura"));
    std::vector<char> current(static_cast<size_t>(m_recordSize));
    readAt(offset, current.data(), m_recordSize);
    if (std::memcmp(current.data(), expected, size_t(m_recordSize)) != 0) {
        unlock(offset, m_recordSize);
        return false;
    }
    if (!writeAt(offset, record, m_recordSize))
        fail(QStringLiteral("scrittura"));
    unlock(offset, m_recordSize);
    return true;
}

// A one-shot source: the first call copies the record and says 1, and the next says 0, so the
// batch writes exactly one record and returns its index.
qint64 RecordFile::append(const char* record)
{
    bool given = false;
    return appendBatch([&given, record, this](char* records, qint64) {
        if (given)
            return qint64(0);
        std::memcpy(records, record, size_t(m_recordSize));
        given = true;
        return qint64(1);
    });
}

qint64 RecordFile::appendBatch(const BatchSource& next)
{
    // The whole file stays locked from measuring its end to the flushed write.
    lock(F_WRLCK, 0, 0);
    // Measured after the lock is taken, so two copies appending at once never pick the same index.
    const qint64 index = count();
    const qint64 start = index * m_recordSize;
    // No half batch may stay behind: cut the file back to where it was, still under the lock.
    const auto cutBack = [this, start] {
        const int saved = errno;
        (void)::ftruncate(m_fd, off_t(start));
        errno = saved;
    };
    // A few records first (a single append needs no megabyte), then blocks growing up to about 1 MB.
    const qint64 largest = std::max<qint64>(1, kBlockBytes / m_recordSize);
    // With 4759-byte records largest is 220, so blocks hold 16, then 64, then 220 records. A block
    // grows only after it was filled completely.
    qint64 room = std::min<qint64>(16, largest);
    std::vector<char> block(size_t(room * m_recordSize));
    qint64 offset = start;
    for (;;) {
        qint64 records;
        // A source that throws still gets the file cut back and the lock released before the
        // exception goes on.
        try {
            records = next(block.data(), room);
        } catch (...) {
            cutBack();
            unlock(0, 0);
            throw;
        }
        if (records < 0) {
            cutBack();
            unlock(0, 0);
            return -1;
        }
        if (records == 0)
            break;
        // A source that claims more than room is held to the size of the buffer it was given.
        records = std::min(records, room);
        if (!writeAt(offset, block.data(), records * m_recordSize, false)) {
            cutBack();
            // fail closes the file, which also drops the whole-file lock, so this path needs no
            // unlock.
            fail(QStringLiteral("scrittura"));
        }
        offset += records * m_recordSize;
        if (records == room && room < largest) {
            room = std::min(room * 4, largest);
            block.resize(size_t(room * m_recordSize));
        }
    }
    // The single flush for the whole batch; when it fails, the batch is removed just as for a
    // failed write.
    if (::fdatasync(m_fd) != 0) {
        cutBack();
        fail(QStringLiteral("scrittura"));
    }
    unlock(0, 0);
    return index;
}

// Each block is read under its own read lock, which is released before the visitor runs, so a slow
// visitor does not hold back writers in other copies.
void RecordFile::readAll(const std::function<bool(qint64 index, const char* record)>& visitor)
{
    const qint64 total = count();
    // No larger than the file: a small archive should not cost a megabyte's allocation per scan.
    const qint64 perBlock = std::clamp<qint64>(kBlockBytes / m_recordSize, 1, std::max<qint64>(total, 1));
    // With 3 records of 4759 bytes, perBlock is 3 and the buffer is 14277 bytes instead of about 1
    // MB.
    std::vector<char> block(size_t(perBlock * m_recordSize));
    for (qint64 first = 0; first < total; first += perBlock) {
        const qint64 records = std::min(perBlock, total - first);
        const qint64 bytes = records * m_recordSize;
        const qint64 offset = first * m_recordSize;
        lock(F_RDLCK, offset, bytes);
        qint64 done = 0;
        while (done < bytes) {
            const ssize_t n = ::pread(m_fd, block.data() + done, size_t(bytes - done), off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail(QStringLiteral("lettura"));
            if (n == 0)
                break; // shortened meanwhile: visit what is whole
            done += n;
        }
        unlock(offset, bytes);
        // A short read can leave a partial record at the end of the buffer. Only whole records are
        // visited, and the scan then stops because the file ended early.
        const qint64 whole = done / m_recordSize;
        for (qint64 i = 0; i < whole; ++i)
            if (!visitor(first + i, block.data() + i * m_recordSize))
                return;
        if (whole < records)
            return;
    }
}

// Each part covers at least 8 MB: a file under 16 MB gives 1 part and a 20 MB file gives 2. A 1 GB
// file gives as many parts as the pool has threads.
int RecordFile::partsForScan()
{
    constexpr qint64 minimumBytes = 8 << 20;
    const qint64 parts = sizeOnDisk() / minimumBytes;
    return int(std::clamp<qint64>(parts, 1, std::max(1, QThreadPool::globalInstance()->maxThreadCount())));
}

int RecordFile::readAllInParts(int parts,
                               const std::function<void(int part, qint64 index, const char* record)>& visitor,
                               bool* failed)
{
    const qint64 total = count();
    // Never more parts than records, and at least one even for an empty file.
    parts = int(std::clamp<qint64>(parts, 1, std::max<qint64>(total, 1)));
    struct Part
    {
        qint64 first = 0, end = 0, reached = 0;
        int error = 0; // errno of a failed read or lock
    };
    std::vector<Part> state(static_cast<size_t>(parts));
    for (int p = 0; p < parts; ++p) {
        // Boundaries by integer division spread the remainder: 10 records in 3 parts give the
        // ranges 0–3, 3–6 and 6–10.
        state[size_t(p)].first = total * p / parts;
        state[size_t(p)].end = total * (p + 1) / parts;
        state[size_t(p)].reached = state[size_t(p)].first;
    }
    // Each part on its own buffer and its own range of the file: pread and the byte-range locks of disjoint ranges
    // do not disturb one another. No part throws: its failure is kept for the caller's thread.
    const auto work = [&](int p) {
        Part& part = state[size_t(p)];
        const qint64 perBlock =
            std::clamp<qint64>(kBlockBytes / m_recordSize, 1, std::max<qint64>(part.end - part.first, 1));
        std::vector<char> block(size_t(perBlock * m_recordSize));
        for (qint64 first = part.first; first < part.end; first += perBlock) {
            const qint64 records = std::min(perBlock, part.end - first);
            const qint64 bytes = records * m_recordSize;
            const qint64 offset = first * m_recordSize;
            // tryLock rather than lock: fail would close the shared descriptor and throw on a pool
            // thread. Here the errno is kept and only this part stops.
            if (!tryLock(F_RDLCK, offset, bytes)) {
                part.error = errno;
                return;
            }
            qint64 done = 0;
            while (done < bytes) {
                const ssize_t n = ::pread(m_fd, block.data() + done, size_t(bytes - done), off_t(offset + done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    part.error = errno;
                if (n <= 0)
                    break; // a failure, or shortened meanwhile: visit what is whole
                done += n;
            }
            unlock(offset, bytes);
            const qint64 whole = done / m_recordSize;
            for (qint64 i = 0; i < whole; ++i)
                visitor(p, first + i, block.data() + i * m_recordSize);
            // reached holds the first record not yet visited, and the summary compares it with
            // end.
            part.reached = first + whole;
            if (whole < records || part.error)
                return;
        }
    };
    // A single part runs on the calling thread, with no hand-off to the pool.
    if (parts == 1) {
        work(0);
    } else {
        std::vector<int> numbers(static_cast<size_t>(parts));
        for (int p = 0; p < parts; ++p)
            numbers[size_t(p)] = p;
        // blockingMap returns only when every part has stopped, so state is final afterwards.
        QtConcurrent::blockingMap(numbers, [&work](int& p) { work(p); });
    }
    // Walks the parts in order and stops at the first one that ended short of its range or failed,
    // taking that part's errno.
    int complete = 0;
    int error = 0;
    for (const Part& part : state) {
        ++complete;
        if (part.reached < part.end || part.error) {
            error = part.error;
            break;
        }
    }
    // Without `failed` the error is raised here, on the caller's thread. errno is restored first
    // so that fail's message names the part's failure.
    if (error) {
        if (!failed) {
            errno = error;
            fail(QStringLiteral("lettura"));
        }
        *failed = true;
    }
    return complete;
}
