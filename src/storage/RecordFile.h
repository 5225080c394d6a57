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
// append or an update() holds the archive's SharedLock, so two copies of the
// program, on one workstation or on two reaching a shared folder, each keep
// their own record and see each other's changes; write() alone takes no lock.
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
    // Opens the file for reading only, so a folder the user may only read can
    // still be browsed; a missing file reads as an empty archive.
    [[nodiscard]] bool openForReading();
    bool isOpen() const { return m_fd >= 0 || m_absent; }

    // Why the last failed action failed.
    struct Failure {
        enum class Kind {
            None,
            Io,      // the file system refused; error holds errno
            Busy,    // another copy kept the lock for the whole wait
            Refused, // an append's check refused the record
        };
        Kind kind = Kind::None;
        int error = 0;
        QString holder; // the workstation holding the lock, when its lock file names it
    };
    const Failure &failure() const { return m_failure; }

    // Whole records in the file; a trailing partial record is not counted.
    [[nodiscard]] std::optional<qint64> count();
    // Bytes after the last whole record (a copy cut short), 0 for a sound file.
    [[nodiscard]] std::optional<qint64> partialBytes();
    // Where an append keeps those bytes before it writes over them.
    static QString partialCopyPath(const QString &archivePath);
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
    // What an append's check says after looking through the file.
    enum class Verdict { Append, Refuse, ReadFailed };
    // Counts and writes at the end under the file lock; on success the position
    // is the new record's 1-based number. check, when given, runs under the lock
    // first and may look through the file (for a duplicate); Refuse gives
    // Failure::Kind::Refused and nothing is written.
    [[nodiscard]] bool append(const QByteArray &buffer, const std::function<Verdict(RecordFile &)> &check = {});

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

    // For tests: byte-range locks report refusal, as on file systems without them.
    static void setByteRangeLocksRefused(bool refused);
    const QString &path() const { return m_path; }

private:
    // Closes without a result, where the action has already succeeded or failed.
    void release();
    bool writeAt(qint64 index, const QByteArray &buffer);
    bool refreshSize();
    bool fail(Failure::Kind kind, int error = 0, const QString &holder = QString());
    bool keepPartialTail(qint64 wholeRecords);

    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    bool m_absent = false; // opened for reading where no file exists yet
    Failure m_failure;
    qint64 m_position = 0;
    qint64 m_fileSize = 0;
    // Read-ahead for scans: records are fetched in large chunks, never across actions.
    QByteArray m_chunk;
    qint64 m_chunkStart = 0;
    qint64 m_chunkLength = 0;
    qint64 m_chunkBytes = 0; // size of the last read-ahead
};
