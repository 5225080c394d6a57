#include "RecordFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Read-ahead starts at 256 KB once a scan goes on past its first record and
// doubles with each chunk, up to 2 MB: fewer, larger reads copy the file
// markedly faster.
constexpr qint64 kFirstChunkBytes = 256 * 1024;
constexpr qint64 kLargestChunkBytes = 2 * 1024 * 1024;

bool byteRangeLocksRefused = false;

// Holds appends and updates of one archive exclusive for the life of the guard: a byte-range
// lock on the whole file, or, where the file system refuses those, a lock file
// beside the archive created exclusively. A lock file left by a copy that died
// is taken over once it is a minute old; until then the append waits a few
// seconds and fails. Where not even a file can be created the append goes on
// unlocked, as it must still work on a read-only folder holding writable archives.
class AppendLock
{
public:
    AppendLock(int fd, const QString &archivePath)
        : m_fd(fd)
    {
        if (!byteRangeLocksRefused) {
            struct flock lock {
            };
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            int rc;
            do {
                rc = fcntl(m_fd, F_OFD_SETLKW, &lock);
            } while (rc != 0 && errno == EINTR);
            m_byteRange = rc == 0;
            if (m_byteRange)
                return;
        }
        m_lockFile = QFile::encodeName(archivePath + QLatin1String(".lock"));
        m_held = takeLockFile();
    }
    ~AppendLock()
    {
        if (m_byteRange) {
            struct flock lock {
            };
            lock.l_type = F_UNLCK;
            lock.l_whence = SEEK_SET;
            fcntl(m_fd, F_OFD_SETLK, &lock);
        } else if (m_ownsLockFile) {
            ::unlink(m_lockFile.constData());
        }
    }
    AppendLock(const AppendLock &) = delete;
    AppendLock &operator=(const AppendLock &) = delete;

    // False when another copy held the lock file for the whole wait.
    bool held() const { return m_byteRange || m_held; }

private:
    static constexpr int kStaleSeconds = 60;
    static constexpr auto kLongestWait = std::chrono::seconds(5);

    bool takeLockFile()
    {
        const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
        for (int attempt = 0;; ++attempt) {
            const int fd = ::open(m_lockFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                m_ownsLockFile = true;
                return true;
            }
            if (errno == EINTR)
                continue;
            if (errno != EEXIST)
                return true;
            if (takeOverStale())
                continue;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // Appends take milliseconds; a growing pause keeps waiting copies from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + std::min(attempt, 20)));
        }
    }

    // True when the lock file is gone or was stale and has been removed.
    bool takeOverStale()
    {
        struct stat st {
        };
        if (::stat(m_lockFile.constData(), &st) != 0)
            return errno == ENOENT;
        if (std::time(nullptr) - st.st_mtime < kStaleSeconds)
            return false;
        // Moved aside first: of several copies finding it stale, one moves this
        // very file; the others find it gone and compete for a new one.
        const QByteArray aside = m_lockFile + ".stale." + QByteArray::number(qint64(::getpid()));
        if (::rename(m_lockFile.constData(), aside.constData()) != 0)
            return errno == ENOENT;
        struct stat moved {
        };
        const bool same
            = ::stat(aside.constData(), &moved) == 0 && moved.st_ino == st.st_ino && moved.st_dev == st.st_dev;
        if (!same) // a fresh lock taken meanwhile: given back unless yet another exists
            static_cast<void>(::link(aside.constData(), m_lockFile.constData()));
        ::unlink(aside.constData());
        return true;
    }

    int m_fd;
    QByteArray m_lockFile;
    bool m_byteRange = false;
    bool m_held = false;
    bool m_ownsLockFile = false;
};

bool writeFully(int fd, const char *data, qint64 length, qint64 offset)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(length), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= n;
        offset += n;
    }
    return true;
}

} // namespace

RecordFile::RecordFile(const QString &path, int recordSize)
    : m_path(path)
    , m_recordSize(recordSize)
{
}

RecordFile::~RecordFile()
{
    release();
}

bool RecordFile::openOrCreate()
{
    release();
    const QByteArray native = QFile::encodeName(m_path);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) // another copy created it meanwhile
            fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0)
        return false;
    m_fd = fd;
    m_position = 0;
    m_chunkLength = 0;
    if (!refreshSize()) {
        release();
        return false;
    }
    return true;
}

bool RecordFile::refreshSize()
{
    struct stat st {
    };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return false;
    m_fileSize = st.st_size;
    return true;
}

std::optional<qint64> RecordFile::count()
{
    if (!refreshSize())
        return std::nullopt;
    return m_fileSize / m_recordSize;
}

bool RecordFile::seek(qint64 index)
{
    const std::optional<qint64> n = count();
    if (!n || index < 0 || index > *n)
        return false;
    m_position = index;
    return true;
}

bool RecordFile::atEnd() const
{
    return m_position >= m_fileSize / m_recordSize;
}

bool RecordFile::read(QByteArray &buffer)
{
    const char *record = readInPlace();
    if (!record)
        return false;
    buffer.resize(m_recordSize);
    std::memcpy(buffer.data(), record, size_t(m_recordSize));
    return true;
}

const char *RecordFile::readInPlace()
{
    if (m_fd < 0)
        return nullptr;
    const qint64 offset = m_position * m_recordSize;
    if (offset < m_chunkStart || offset + m_recordSize > m_chunkStart + m_chunkLength) {
        // A read that goes on from the last one is a scan and reads ahead; a
        // read elsewhere (showing one card) fetches just its record.
        const bool goesOn = m_chunkLength > 0 && offset >= m_chunkStart && offset <= m_chunkStart + m_chunkLength;
        m_chunkBytes = goesOn ? std::clamp(m_chunkBytes * 2, kFirstChunkBytes, kLargestChunkBytes) : m_recordSize;
        const qint64 want = std::max<qint64>(m_chunkBytes, m_recordSize);
        if (m_chunk.size() < want)
            m_chunk.resize(want);
        qint64 got = 0;
        while (got < m_recordSize) {
            const ssize_t n = ::pread(m_fd, m_chunk.data() + got, size_t(want - got), offset + got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        m_chunkStart = offset;
        m_chunkLength = got;
        if (got < m_recordSize) {
            m_chunkLength = 0;
            return nullptr;
        }
    }
    ++m_position;
    return m_chunk.constData() + (offset - m_chunkStart);
}

bool RecordFile::writeAt(qint64 index, const QByteArray &buffer)
{
    if (m_fd < 0 || buffer.size() != m_recordSize)
        return false;
    m_chunkLength = 0;
    if (!writeFully(m_fd, buffer.constData(), m_recordSize, index * m_recordSize))
        return false;
    // "Saved" must never be shown for data a power cut could still lose.
    if (::fdatasync(m_fd) != 0)
        return false;
    m_position = index + 1;
    return refreshSize();
}

bool RecordFile::write(const QByteArray &buffer)
{
    const std::optional<qint64> n = count();
    if (!n || m_position > *n)
        return false;
    return writeAt(m_position, buffer);
}

bool RecordFile::append(const QByteArray &buffer)
{
    if (m_fd < 0)
        return false;
    AppendLock lock(m_fd, m_path);
    if (!lock.held())
        return false;
    const std::optional<qint64> n = count();
    if (!n)
        return false;
    if (writeAt(*n, buffer))
        return true;
    // A full disk may have taken part of the record: the file goes back to
    // whole records, still under the lock, so no other append is lost.
    const int rc = ::ftruncate(m_fd, *n * m_recordSize);
    static_cast<void>(rc); // the append has failed either way
    m_chunkLength = 0;
    return false;
}

bool RecordFile::update(qint64 index, const std::function<Change(QByteArray &record)> &change)
{
    if (m_fd < 0)
        return false;
    AppendLock lock(m_fd, m_path);
    if (!lock.held())
        return false;
    // The read-ahead may hold what another copy has changed since.
    m_chunkLength = 0;
    QByteArray record;
    if (!seek(index) || !read(record))
        return false;
    if (change(record) == Change::Keep)
        return true;
    return writeAt(index, record);
}

void RecordFile::setByteRangeLocksRefused(bool refused)
{
    byteRangeLocksRefused = refused;
}

void RecordFile::release()
{
    // Nothing to report: the action already failed, or its writes were synced.
    static_cast<void>(close());
}

bool RecordFile::close()
{
    if (m_fd < 0)
        return true;
    const int rc = ::close(m_fd);
    m_fd = -1;
    m_chunkLength = 0;
    return rc == 0;
}
