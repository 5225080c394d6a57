#include "RecordFile.h"

#include "SharedLock.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Read-ahead starts at 256 KB once a scan goes on past its first record and
// doubles with each chunk, up to 2 MB: fewer, larger reads copy the file
// markedly faster.
constexpr qint64 kFirstChunkBytes = 256 * 1024;
constexpr qint64 kLargestChunkBytes = 2 * 1024 * 1024;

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

bool RecordFile::fail(Failure::Kind kind, int error, const QString &holder)
{
    m_failure = Failure{kind, error, holder};
    return false;
}

bool RecordFile::openOrCreate()
{
    release();
    m_failure = Failure();
    const QByteArray native = QFile::encodeName(m_path);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) // another copy created it meanwhile
            fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0)
        return fail(Failure::Kind::Io, errno);
    m_fd = fd;
    m_position = 0;
    m_chunkLength = 0;
    if (!refreshSize()) {
        const int error = errno;
        release();
        return fail(Failure::Kind::Io, error);
    }
    return true;
}

bool RecordFile::openForReading()
{
    release();
    m_failure = Failure();
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    m_position = 0;
    m_chunkLength = 0;
    if (fd < 0 && errno == ENOENT) {
        // No archive yet in the program folder: nothing saved so far. A folder
        // that is not there is a fault, as for a write.
        struct stat folder {
        };
        const QByteArray parent = QFile::encodeName(QFileInfo(m_path).absolutePath());
        if (::stat(parent.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            return fail(Failure::Kind::Io, ENOENT);
        m_absent = true;
        m_fileSize = 0;
        return true;
    }
    if (fd < 0)
        return fail(Failure::Kind::Io, errno);
    m_fd = fd;
    struct stat st {
    };
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        release();
        return fail(Failure::Kind::Io, error);
    }
    m_fileSize = st.st_size;
    return true;
}

bool RecordFile::refreshSize()
{
    if (m_absent)
        return true;
    // Asked of the file server, not a cached size: another workstation may
    // have appended a moment ago.
    struct statx st {
    };
    if (m_fd < 0 || ::statx(m_fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &st) != 0)
        return false;
    m_fileSize = qint64(st.stx_size);
    return true;
}

std::optional<qint64> RecordFile::count()
{
    if (!refreshSize())
        return std::nullopt;
    return m_fileSize / m_recordSize;
}

std::optional<qint64> RecordFile::partialBytes()
{
    if (!refreshSize())
        return std::nullopt;
    return m_fileSize % m_recordSize;
}

QString RecordFile::partialCopyPath(const QString &archivePath)
{
    return archivePath + QLatin1String(".incompleta");
}

bool RecordFile::keepPartialTail(qint64 wholeRecords)
{
    const qint64 from = wholeRecords * m_recordSize;
    QByteArray tail(m_fileSize - from, '\0');
    qint64 got = 0;
    while (got < tail.size()) {
        const ssize_t n = ::pread(m_fd, tail.data() + got, size_t(tail.size() - got), from + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(Failure::Kind::Io, n < 0 ? errno : EIO);
        got += n;
    }
    // Added to what earlier cut copies left, never replacing it.
    const int fd = ::open(QFile::encodeName(partialCopyPath(m_path)).constData(),
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return fail(Failure::Kind::Io, errno);
    const qint64 end = ::lseek(fd, 0, SEEK_END);
    const bool kept = end >= 0 && writeFully(fd, tail.constData(), tail.size(), end) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return kept || fail(Failure::Kind::Io, error);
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
        return fail(Failure::Kind::Io, errno);
    // "Saved" must never be shown for data a power cut could still lose.
    if (::fdatasync(m_fd) != 0)
        return fail(Failure::Kind::Io, errno);
    m_position = index + 1;
    return refreshSize() || fail(Failure::Kind::Io, errno);
}

bool RecordFile::write(const QByteArray &buffer)
{
    const std::optional<qint64> n = count();
    if (!n || m_position > *n)
        return false;
    return writeAt(m_position, buffer);
}

namespace {

// For a locked action: the file opened afresh, which makes a network or FUSE
// client drop what it cached of another workstation's writes (close-to-open).
// The descriptor holding the byte-range lock stays open beside it.
class FreshDescriptor
{
public:
    FreshDescriptor(int &fd, const QString &path)
        : m_fd(fd)
        , m_locking(fd)
    {
        const int fresh = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        m_error = errno;
        if (fresh >= 0)
            m_fd = fresh;
    }
    ~FreshDescriptor()
    {
        if (m_fd != m_locking) {
            ::close(m_fd);
            m_fd = m_locking;
        }
    }
    FreshDescriptor(const FreshDescriptor &) = delete;
    FreshDescriptor &operator=(const FreshDescriptor &) = delete;

    bool opened() const { return m_fd != m_locking; }
    int error() const { return m_error; }

private:
    int &m_fd;
    int m_locking;
    int m_error = 0;
};

// What a lock that does not allow writing means for the file's action.
RecordFile::Failure lockFailure(const SharedLock &lock)
{
    if (lock.outcome() == SharedLock::Outcome::Busy)
        return {RecordFile::Failure::Kind::Busy, 0, lock.holder()};
    return {RecordFile::Failure::Kind::Io, lock.error(), QString()};
}

} // namespace

bool RecordFile::append(const QByteArray &buffer, const std::function<Verdict(RecordFile &)> &check)
{
    if (m_fd < 0)
        return fail(Failure::Kind::Io, EBADF);
    SharedLock lock(m_path, m_fd);
    if (!lock.mayWrite()) {
        m_failure = lockFailure(lock);
        return false;
    }
    // What another copy appended since is seen afresh.
    m_chunkLength = 0;
    const FreshDescriptor fresh(m_fd, m_path);
    if (!fresh.opened())
        return fail(Failure::Kind::Io, fresh.error());
    const std::optional<qint64> n = count();
    if (!n)
        return fail(Failure::Kind::Io, errno);
    switch (check ? check(*this) : Verdict::Append) {
    case Verdict::Append:
        break;
    case Verdict::Refuse:
        return fail(Failure::Kind::Refused);
    case Verdict::ReadFailed:
        return fail(Failure::Kind::Io, errno ? errno : EIO);
    }
    if (!refreshSize())
        return fail(Failure::Kind::Io, errno);
    if (m_fileSize > *n * m_recordSize && !keepPartialTail(*n))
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
        return fail(Failure::Kind::Io, EBADF);
    SharedLock lock(m_path, m_fd);
    if (!lock.mayWrite()) {
        m_failure = lockFailure(lock);
        return false;
    }
    // The read-ahead may hold what another copy has changed since.
    m_chunkLength = 0;
    const FreshDescriptor fresh(m_fd, m_path);
    if (!fresh.opened())
        return fail(Failure::Kind::Io, fresh.error());
    QByteArray record;
    if (!seek(index) || !read(record))
        return fail(Failure::Kind::Io, errno ? errno : EIO);
    if (change(record) == Change::Keep)
        return true;
    return writeAt(index, record);
}

void RecordFile::setByteRangeLocksRefused(bool refused)
{
    SharedLock::setByteRangeLocksRefused(refused);
}

void RecordFile::release()
{
    // Nothing to report: the action already failed, or its writes were synced.
    static_cast<void>(close());
}

bool RecordFile::close()
{
    m_absent = false;
    if (m_fd < 0)
        return true;
    const int rc = ::close(m_fd);
    m_fd = -1;
    m_chunkLength = 0;
    return rc == 0;
}
