#pragma once
// Replacing a small file as a whole: the new content goes to a temporary file beside it, reaches the disk
// and is then renamed over the old file, so a crash or a failed write never leaves half a file behind.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;

// False, with the old file (if any) untouched and no temporary file left, when anything fails.
bool writeWholeFile(const QString& path, const QByteArray& content);

// The pieces of a file written by writeWholeFileStreamed: gathered into chunks of a fixed size, each chunk
// handed to the disk as soon as it is full. After the first failed write every later piece is dropped.
class ChunkSink
{
public:
    static constexpr qsizetype DefaultChunk = 1 << 20;

    void append(const char* data, qsizetype length);
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    template <qsizetype N> void append(const char (&literal)[N]) { append(literal, N - 1); }
    bool failed() const { return m_failed; }
    // Gives the file up (a cancelled export): nothing more is written and the old file stays as it was.
    void abandon() { m_failed = true; }
    // Bytes handed over so far, written or waiting in the chunk.
    qint64 total() const { return m_total; }

private:
    friend bool writeWholeFileStreamed(const QString&, const std::function<void(ChunkSink&)>&, qsizetype);
    ChunkSink(QSaveFile& file, qsizetype chunkSize);
    bool flush();

    QSaveFile& m_file;
    std::unique_ptr<char[]> m_chunk;
    qsizetype m_capacity;
    qsizetype m_used = 0;
    qint64 m_total = 0;
    bool m_failed = false;
};

// Like writeWholeFile for a file too large to compose in memory: `produce` appends the pieces in order and
// they go to the temporary file chunk by chunk. False, with the old file untouched and no temporary file left,
// when opening, any write or the final rename fails.
bool writeWholeFileStreamed(const QString& path, const std::function<void(ChunkSink&)>& produce,
                            qsizetype chunkSize = ChunkSink::DefaultChunk);

// True when another process holds a byte-range lock (fcntl) on the file: a program that has the file open
// for editing and expects it to stay as it is. False for a missing file. Not for files this process
// locks itself: closing the probe would release those locks.
bool lockedByAnotherProcess(const QString& path);
