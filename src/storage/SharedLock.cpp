#include "SharedLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool byteRangeLocksRefused = false;

// Lock files are a few lines; anything longer is not ours to parse.
constexpr int kLargestLockFile = 4096;

QByteArray readSmallFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes(kLargestLockFile, '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

QByteArray valueOf(const QByteArray &content, const QByteArray &key)
{
    for (const QByteArray &line : content.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1).trimmed();
    }
    return QByteArray();
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

qint64 nanoseconds(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void pause(int attempt)
{
    // Writers hold the lock for milliseconds; a growing pause keeps waiting
    // copies from loading the file server.
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + std::min(attempt, 25)));
}

} // namespace

SharedLock::SharedLock(const QString &path, int byteRangeFd, std::chrono::milliseconds wait)
    : m_lockFile(QFile::encodeName(lockPathOf(path)))
    , m_fd(byteRangeFd)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    m_outcome = takeLockFile(deadline);
    if (!mayWrite() || m_fd < 0 || byteRangeLocksRefused)
        return;
    const Outcome byteRange = takeByteRange(deadline);
    if (byteRange != Outcome::Held) {
        releaseLockFile();
        m_outcome = byteRange;
    }
}

SharedLock::~SharedLock()
{
    if (m_byteRange) {
        struct flock lock {
        };
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        fcntl(m_fd, F_OFD_SETLK, &lock);
    }
    releaseLockFile();
}

QString SharedLock::lockPathOf(const QString &path)
{
    return path + QLatin1String(".lock");
}

QString SharedLock::workstation()
{
    static const QString name = [] {
        QString n = QSysInfo::machineHostName().simplified();
        n.remove(QLatin1Char('='));
        return n.isEmpty() ? QStringLiteral("?") : n;
    }();
    return name;
}

void SharedLock::setByteRangeLocksRefused(bool refused)
{
    byteRangeLocksRefused = refused;
}

bool SharedLock::createLockFile()
{
    const int fd = ::open(m_lockFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    m_ownsLockFile = true;
    m_content = "postazione=" + workstation().toUtf8() + "\nprocesso=" + QByteArray::number(qint64(::getpid()))
        + "\npreso=" + QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1()
        + "\ncodice=" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '\n';
    // A lock file without its content still holds; only the holder's name is lost.
    const bool written = writeAll(fd, m_content);
    ::close(fd);
    if (!written)
        m_content.clear();
    return true;
}

SharedLock::Outcome SharedLock::takeLockFile(std::chrono::steady_clock::time_point deadline)
{
    for (int attempt = 0;; ++attempt) {
        if (createLockFile())
            return Outcome::Held;
        const int createError = errno;
        if (createError == EINTR)
            continue;
        // Whatever the create said (a network client may say EPERM for a name
        // it has not cached), a lock file that is there is held by someone.
        struct stat st {
        };
        if (::lstat(m_lockFile.constData(), &st) == 0) {
            if (takeOverIfStale())
                continue;
            if (std::chrono::steady_clock::now() >= deadline) {
                const QByteArray holder = valueOf(readSmallFile(m_lockFile), "postazione");
                m_holder = holder.isEmpty() ? QString() : QString::fromUtf8(holder);
                return Outcome::Busy;
            }
            pause(attempt);
            continue;
        }
        const int statError = errno;
        if (statError == ENOENT && (createError == EACCES || createError == EROFS))
            return Outcome::Unlocked; // a folder the user may not create files in
        if (statError != ENOENT || std::chrono::steady_clock::now() >= deadline) {
            m_error = statError != ENOENT ? statError : createError;
            return Outcome::Failed;
        }
        // Neither created nor there: a passing fault of the connection, tried again.
        pause(attempt);
    }
}

SharedLock::Outcome SharedLock::takeByteRange(std::chrono::steady_clock::time_point deadline)
{
    for (int attempt = 0;; ++attempt) {
        struct flock lock {
        };
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fcntl(m_fd, F_OFD_SETLK, &lock) == 0) {
            m_byteRange = true;
            return Outcome::Held;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return Outcome::Held; // the file system has no such locks: the lock file suffices
        if (std::chrono::steady_clock::now() >= deadline)
            return Outcome::Busy; // an older copy, which does not name itself
        pause(attempt);
    }
}

bool SharedLock::takeOverIfStale()
{
    const QByteArray content = readSmallFile(m_lockFile);
    struct stat st {
    };
    if (::lstat(m_lockFile.constData(), &st) != 0)
        return errno == ENOENT;
    bool stale = false;
    const QByteArray host = valueOf(content, "postazione");
    const qint64 pid = valueOf(content, "processo").toLongLong();
    if (!host.isEmpty() && host == workstation().toUtf8() && pid > 0 && pid != ::getpid()) {
        stale = ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    } else {
        const std::optional<qint64> now = serverNow();
        stale = now && *now - nanoseconds(st.st_mtim) >= qint64(kStaleSeconds) * 1000000000;
    }
    if (!stale)
        return false;
    // Moved aside first: of several copies finding it stale, one moves this
    // very file; the others find it gone and compete for a new one.
    const QByteArray aside
        = m_lockFile + ".stale." + workstation().toUtf8() + '.' + QByteArray::number(qint64(::getpid()));
    if (::rename(m_lockFile.constData(), aside.constData()) != 0)
        return errno == ENOENT;
    if (readSmallFile(aside) != content) // a fresh lock taken meanwhile: given back
        static_cast<void>(::link(aside.constData(), m_lockFile.constData()));
    ::unlink(aside.constData());
    return true;
}

std::optional<qint64> SharedLock::serverNow()
{
    // The file server's clock, read once per wait: the time it gives a probe
    // file written now, carried on by the local steady clock, so a copy
    // waiting on a live lock does not write a probe at every try.
    if (!m_serverClock) {
        const QByteArray probe
            = m_lockFile + ".probe." + workstation().toUtf8() + '.' + QByteArray::number(qint64(::getpid()));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return std::nullopt;
        struct stat now {
        };
        const bool dated = writeAll(fd, QByteArrayLiteral("\n")) && ::fstat(fd, &now) == 0;
        ::close(fd);
        ::unlink(probe.constData());
        if (!dated)
            return std::nullopt;
        m_serverClock = ServerClock{nanoseconds(now.st_mtim), std::chrono::steady_clock::now()};
    }
    const auto elapsed = std::chrono::steady_clock::now() - m_serverClock->readAt;
    return m_serverClock->probed + std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
}

void SharedLock::releaseLockFile()
{
    if (!m_ownsLockFile)
        return;
    m_ownsLockFile = false;
    // Only our own: after a takeover the path may name another copy's lock.
    if (m_content.isEmpty() || readSmallFile(m_lockFile) == m_content)
        ::unlink(m_lockFile.constData());
}
