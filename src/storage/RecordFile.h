#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// A headerless file of fixed-size records addressed by 0-based position. Every
// archive action is one open-act-close cycle on an instance; the destructor
// closes whatever an action left open after a failure.
//
// Writes are durable (data synced to disk) before they report success. An
// append takes an advisory lock on the whole file (or, where the file system
// refuses such locks, a lock file "<archive>.lock" beside it) so that two copies
// of the program appending at the same moment each keep their own record;
// replacing a record in place takes no lock, so the last write wins, unless
// it goes through update(), which reads, changes and writes under that lock.
class RecordFile
{
public:
    RecordFile(const QString &path, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Opens the file for reading and writing, creating it empty only when no file
    // exists at the path. An existing file that cannot be opened is left untouched.
    [[nodiscard]] bool openOrCreate();
    bool isOpen() const { return m_fd >= 0; }

    // Whole records in the file; a trailing partial record is not counted.
    [[nodiscard]] std::optional<qint64> count();
    // 0 <= index <= count; seeking to count positions for an append.
    [[nodiscard]] bool seek(qint64 index);
    qint64 position() const { return m_position; }
    bool atEnd() const;

    // Reads the record at the position into buffer (resized to the record size).
    [[nodiscard]] bool read(QByteArray &buffer);
    // For scans: the record at the position, read in place (no copy); nullptr
    // on failure. Valid until the next read, write or close.
    [[nodiscard]] const char *readInPlace();
    // Writes buffer at the position, replacing that record or extending the file
    // by one record at the end.
    [[nodiscard]] bool write(const QByteArray &buffer);
    // Counts and writes at the end under the file lock; on success the position
    // is the new record's 1-based number.
    [[nodiscard]] bool append(const QByteArray &buffer);

    // What update() does with the record change() has seen.
    enum class Change { Write, Keep };
    // Under the same lock as append: reads record index afresh from the file,
    // lets change() edit it, and writes it back unless change() says Keep.
    // Two copies updating the same record at the same moment so each see the
    // other's change. False on a file error or a lock another copy kept for
    // the whole wait; change() is not called then, or its edit is not written.
    [[nodiscard]] bool update(qint64 index, const std::function<Change(QByteArray &record)> &change);
    [[nodiscard]] bool close();

    int recordSize() const { return m_recordSize; }

    // For tests: byte-range locks report refusal, as on file systems without
    // them, so appends in this process go through the lock file.
    static void setByteRangeLocksRefused(bool refused);
    const QString &path() const { return m_path; }

private:
    // Closes without a result, where the action has already succeeded or failed.
    void release();
    bool writeAt(qint64 index, const QByteArray &buffer);
    bool refreshSize();

    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    qint64 m_position = 0;
    qint64 m_fileSize = 0;
    // Read-ahead for scans: records are fetched in large chunks, never across actions.
    QByteArray m_chunk;
    qint64 m_chunkStart = 0;
    qint64 m_chunkLength = 0;
    qint64 m_chunkBytes = 0; // size of the last read-ahead
};
