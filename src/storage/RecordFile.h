#pragma once
// A headerless file of fixed-size records, opened for one user action and closed at its end.
// Records are read and written whole at their absolute offsets. Writers take an fcntl byte-range
// lock so that copies of the program sharing the folder over a network never interleave appends,
// and every write reaches the disk (fdatasync) before it is reported as done.

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

// Raised by every failed open, read, write or flush; the file is already closed when it is thrown.
class ErroreArchivio : public std::runtime_error
{
public:
    explicit ErroreArchivio(const QString& dettaglio);
    QString dettaglio() const { return m_dettaglio; }

private:
    QString m_dettaglio;
};

// Raised by RecordFile::open when the file is not there (deleted or renamed since it was last used).
class ArchivioMancante : public ErroreArchivio
{
public:
    using ErroreArchivio::ErroreArchivio;
};

class RecordFile
{
public:
    explicit RecordFile(int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for reading and writing, creating an empty file when it is missing.
    void openOrCreate(const QString& path);
    // Opens an existing file for reading and writing; ArchivioMancante when it does not exist.
    void open(const QString& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    int recordSize() const { return m_recordSize; }

    // Whole records only: a trailing fragment is not a record.
    qint64 count();
    // Reads record i (0 <= i < count) into a buffer of recordSize bytes.
    void read(qint64 index, char* record);
    // Overwrites record i in place under a lock on that record.
    void write(qint64 index, const char* record);
    // Overwrites record i only if it still holds `expected` (compared under the record's lock, so no other
    // copy of the program can write in between); returns false, writing nothing, when it does not.
    bool writeIfUnchanged(qint64 index, const char* expected, const char* record);
    // Writes after the last whole record under a lock on the whole file; returns the new record's index.
    qint64 append(const char* record);
    // Fills `records` with up to `room` whole records and says how many; 0 when there are no more, a negative
    // number to give the batch up.
    using BatchSource = std::function<qint64(char* records, qint64 room)>;
    // Writes every record `next` gives after the last whole record, under one lock on the whole file held from
    // measuring its end to the flush, in large blocks, flushed to the disk once at the end. On a failed write or
    // flush, or when `next` gives up, the file is cut back to its length before the batch, still under the lock,
    // so no record of the batch stays. Returns the index of the first new record, or -1 when given up; a failure
    // throws, as every write does.
    qint64 appendBatch(const BatchSource& next);
    // Visits every record in file order, reading large blocks; the visitor returns false to stop.
    void readAll(const std::function<bool(qint64 index, const char* record)>& visitor);
    // The same split into `parts` consecutive ranges, read and visited at once on the thread pool, each in file
    // order; the visitor gets its range's part number and may touch only that part's own state. Returns how many
    // parts, from the first, hold every record up to their end or their last visited record with none missing
    // before it: all of them, unless the file was shortened meanwhile or a read failed. A failed read throws
    // ErroreArchivio (the file closed) once every part has stopped, unless `failed` is given to hear of it.
    // How many parts a scan of the whole file takes: one per core of the thread pool, but none smaller than some
    // megabytes, which would cost more to hand out than they save.
    int partsForScan();
    int readAllInParts(int parts, const std::function<void(int part, qint64 index, const char* record)>& visitor,
                       bool* failed = nullptr);

private:
    void openWith(const QString& path, int extraFlags);
    [[noreturn]] void fail(const QString& what);
    qint64 sizeOnDisk();
    void lock(short type, qint64 start, qint64 length);
    // The lock alone: false, with errno set, when it fails for a reason other than missing lock support.
    bool tryLock(short type, qint64 start, qint64 length);
    void unlock(qint64 start, qint64 length);
    // pwrite of every byte, then fdatasync unless `sync` is false; false, with errno set, on a failure.
    bool writeAt(qint64 offset, const char* data, qint64 length, bool sync = true);
    void readAt(qint64 offset, char* data, qint64 length);
    void checkInside(qint64 index, const QString& what);

    int m_recordSize;
    int m_fd = -1;
    QString m_path;
};
