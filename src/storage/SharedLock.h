#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// Holds one file of the program folder exclusive against every other copy of
// the program, on this workstation or another one reaching the folder over the
// network, for the life of the guard.
//
// The lock is the file "<path>.lock", created exclusively on the shared folder,
// which every copy sees whatever its mount. A byte-range lock on the file
// itself is taken as well where the file system grants one, so older copies
// that only know that lock are kept out too. Byte-range locks alone are not
// enough: a network or FUSE mount may grant them locally without the server
// knowing.
//
// The lock file says who holds it (workstation, process, time of taking). A
// lock left by a process that is gone is taken over at once on its own
// workstation; from another workstation it is taken over once it is a minute
// old by the file server's clock, never the local one. A copy removes only the
// lock file it created itself.
class SharedLock
{
public:
    enum class Outcome {
        Held,     // the lock file is ours
        Unlocked, // the folder cannot hold a lock file (read-only folder, writable file)
        Busy,     // another copy held it for the whole wait
        Failed,   // an unexpected error: the caller must not go on
    };

    static constexpr std::chrono::milliseconds kDefaultWait{5000};
    // A lock file this old by the server's clock belongs to a copy that died.
    static constexpr int kStaleSeconds = 60;

    // byteRangeFd, when not negative, is an open descriptor of path that also
    // gets the byte-range lock.
    explicit SharedLock(const QString &path, int byteRangeFd = -1, std::chrono::milliseconds wait = kDefaultWait);
    ~SharedLock();
    SharedLock(const SharedLock &) = delete;
    SharedLock &operator=(const SharedLock &) = delete;

    Outcome outcome() const { return m_outcome; }
    // True when the caller may write: the lock is held, or no lock can exist here.
    bool mayWrite() const { return m_outcome == Outcome::Held || m_outcome == Outcome::Unlocked; }
    // The workstation named in the lock file that kept this copy waiting (Busy).
    const QString &holder() const { return m_holder; }
    // errno of an unexpected failure (Failed).
    int error() const { return m_error; }

    static QString lockPathOf(const QString &path);
    // This workstation's name, as lock files carry it.
    static QString workstation();

    // For tests: byte-range locks report refusal, as on file systems without them.
    static void setByteRangeLocksRefused(bool refused);

private:
    Outcome takeLockFile(std::chrono::steady_clock::time_point deadline);
    Outcome takeByteRange(std::chrono::steady_clock::time_point deadline);
    bool createLockFile();
    bool takeOverIfStale();
    // Now by the file server's clock, in nanoseconds since the epoch.
    std::optional<qint64> serverNow();
    void releaseLockFile();

    QByteArray m_lockFile;
    QByteArray m_content; // what our lock file holds, to know it again
    int m_fd;
    Outcome m_outcome = Outcome::Failed;
    QString m_holder;
    int m_error = 0;
    bool m_ownsLockFile = false;
    bool m_byteRange = false;
    struct ServerClock {
        qint64 probed;                                // a probe file's mtime
        std::chrono::steady_clock::time_point readAt; // when it was read here
    };
    std::optional<ServerClock> m_serverClock;
};
