#pragma once
// A whole file written by a library that takes a file name (libxlsxwriter, libzip) rather than our checked
// writer: it goes to a temporary name beside its destination and replaces the destination only once it is
// complete and on the disk, so that a failure or a cancel leaves the old file as it was.

#include <QString>

class ReplacingFile
{
public:
    // Reserves the temporary name (an empty file) in the destination's folder.
    explicit ReplacingFile(const QString& destination);
    // Removes the temporary file unless commit() moved it into place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when no temporary file could be made beside the destination.
    bool isValid() const { return !m_temporary.isEmpty(); }
    QString temporaryPath() const { return m_temporary; }

    // The finished temporary file flushed to the disk, given the destination's permissions (or those of a new
    // file) and renamed over the destination. False, with the destination untouched, when any step fails.
    bool commit();

private:
    QString m_destination;
    QString m_temporary;
    bool m_committed = false;
};
