/*
 * Exercises RecordFile against real files in a temporary folder: opening and creating, appending,
 * seeking, reading and writing by record index, read-modify-write through update, a trailing piece
 * shorter than a record, refused permissions, and locking. Records are kSize bytes made by
 * recordWith and read back by textOf, and fill writes archives with plain QFile so the tests never
 * depend on RecordFile to set them up. Appends from several processes run the record_appender
 * helper next to the test binary. LockFileFallback turns byte-range locks off for the whole
 * process and sets the lock file's age by hand to test the stale and busy paths.
 */
#include "Unprivileged.h"
#include "storage/FixedText.h"
#include "storage/RecordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSize = 3151;

// The text capacity is one less than the record size, capped at 255; for kSize that gives 255.
// Bytes that storeInto does not write stay zero, so equal texts give equal records and raw byte
// comparisons work.
QByteArray recordWith(const QString &text, int size = kSize)
{
    QByteArray r(size, '\0');
    FixedText::storeInto(r.data(), text, std::min(size - 1, 255));
    return r;
}

QString textOf(const QByteArray &record)
{
    // Uses the same capacity rule as recordWith, so textOf(recordWith(t)) gives back t.
    return FixedText::load(record.constData(), std::min(int(record.size()) - 1, 255));
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

class RecordFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("Clienti.pro")) const { return m_dir.filePath(name); }

    // Opening WriteOnly truncates, so p ends up holding exactly records whole records followed by
    // extraBytes bytes of 'x', which stand for a cut last record.
    void fill(const QString &p, int records, int extraBytes = 0)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < records; ++i)
            f.write(recordWith(QStringLiteral("record %1").arg(i)));
        f.write(QByteArray(extraBytes, 'x'));
    }

    QTemporaryDir m_dir;
};

TEST_F(RecordFileTest, OpenCreatesAnEmptyFile)
{
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(fileSize(path()), 0);
    EXPECT_EQ(file.count(), 0);
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(file.position(), 0);
}

TEST_F(RecordFileTest, AppendToFourRecordsWritesTheFifth)
{
    fill(path(), 4);
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    ASSERT_TRUE(file.append(recordWith(QStringLiteral("nuovo"))));
    EXPECT_EQ(file.position(), 5);
    ASSERT_TRUE(file.close());
    EXPECT_EQ(fileSize(path()), 5 * kSize);
    QFile raw(path());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The fifth record starts after four whole records: 4 * 3151 = 12604.
    raw.seek(12604);
    EXPECT_EQ(raw.read(kSize), recordWith(QStringLiteral("nuovo")));
}

TEST_F(RecordFileTest, SeekReadWriteAndPosition)
{
    fill(path(), 3);
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray buffer;
    ASSERT_TRUE(file.read(buffer));
    EXPECT_EQ(file.position(), 1);
    EXPECT_EQ(textOf(buffer), QStringLiteral("record 0"));

    // Index 2 is the last record, so after reading it the position equals the count and atEnd
    // holds.
    ASSERT_TRUE(file.seek(2));
    ASSERT_TRUE(file.read(buffer));
    EXPECT_EQ(textOf(buffer), QStringLiteral("record 2"));
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(file.read(buffer)) << "reading past the end fails";

    ASSERT_TRUE(file.seek(1));
    ASSERT_TRUE(file.write(recordWith(QStringLiteral("cambiato"))));
    EXPECT_EQ(file.position(), 2);
    ASSERT_TRUE(file.seek(1));
    ASSERT_TRUE(file.read(buffer));
    EXPECT_EQ(textOf(buffer), QStringLiteral("cambiato"));

    // Valid seek targets run from 0 to count inclusive; count itself is accepted so a write there
    // can extend the file.
    ASSERT_TRUE(file.seek(3)) << "seeking to count positions for an append";
    EXPECT_FALSE(file.seek(4));
    EXPECT_FALSE(file.seek(-1));
    ASSERT_TRUE(file.seek(3));
    ASSERT_TRUE(file.write(recordWith(QStringLiteral("in fondo"))));
    EXPECT_EQ(file.count(), 4);
}

TEST_F(RecordFileTest, ScanVisitsEveryRecordInFileOrder)
{
    fill(path(), 300); // more than one read-ahead chunk
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray buffer;
    int n = 0;
    while (!file.atEnd()) {
        ASSERT_TRUE(file.read(buffer));
        EXPECT_EQ(textOf(buffer), QStringLiteral("record %1").arg(n));
        ++n;
    }
    EXPECT_EQ(n, 300);
}

TEST_F(RecordFileTest, WriteAfterReadIsSeenByTheNextRead)
{
    fill(path(), 5);
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray buffer;
    ASSERT_TRUE(file.read(buffer)); // loads the read-ahead
    // The read left the position at 1, so this write replaces record 1, which the read-ahead
    // already holds; the next read must see the new bytes and not the cached ones.
    ASSERT_TRUE(file.write(recordWith(QStringLiteral("nuovo 1"))));
    ASSERT_TRUE(file.seek(1));
    ASSERT_TRUE(file.read(buffer));
    EXPECT_EQ(textOf(buffer), QStringLiteral("nuovo 1"));
}

TEST_F(RecordFileTest, UpdateReadsTheRecordAsItIsNowAndWritesOnlyWhenAsked)
{
    fill(path(), 3);
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray buffer;
    ASSERT_TRUE(file.read(buffer)); // the read-ahead now holds all three records
    {
        // A second RecordFile on the same path changes record 1 behind the first one's read-ahead,
        // so "altro" can only be seen if update reads from disk.
        RecordFile other(path(), kSize);
        ASSERT_TRUE(other.openOrCreate() && other.seek(1) && other.write(recordWith(QStringLiteral("altro"))));
    }
    QString seen;
    ASSERT_TRUE(file.update(1, [&](QByteArray &record) {
        seen = textOf(record);
        record = recordWith(seen + QStringLiteral(" e mio"));
        return RecordFile::Change::Write;
    }));
    EXPECT_EQ(seen, QStringLiteral("altro"));
    QFile raw(path());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray written = raw.readAll();
    raw.close();
    EXPECT_EQ(textOf(written.mid(kSize, kSize)), QStringLiteral("altro e mio"));

    // Keep must throw away the change the callback made in the buffer.
    ASSERT_TRUE(file.update(2, [](QByteArray &record) {
        record = recordWith(QStringLiteral("scartato"));
        return RecordFile::Change::Keep;
    }));
    bool called = false;
    // With three records, index 3 is past the last one: update fails before calling the callback.
    EXPECT_FALSE(file.update(3, [&](QByteArray &) {
        called = true;
        return RecordFile::Change::Write;
    }));
    EXPECT_FALSE(called);
    ASSERT_TRUE(file.close());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The file still matches the snapshot taken after the first update, so neither the Keep nor
    // the failed update wrote anything.
    EXPECT_EQ(raw.readAll(), written);
}

TEST_F(RecordFileTest, PartialTrailingRecordIsIgnoredThenOverwritten)
{
    // Two records plus 100 extra bytes: count rounds down to 2 whole records.
    fill(path(), 2, 100);
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    EXPECT_EQ(file.count(), 2);
    ASSERT_TRUE(file.seek(2));
    EXPECT_TRUE(file.atEnd());
    QByteArray buffer;
    EXPECT_FALSE(file.read(buffer));
    // The append lands at index 2 and writes over the 100 stray bytes, so the size becomes exactly
    // three records.
    ASSERT_TRUE(file.append(recordWith(QStringLiteral("terzo"))));
    EXPECT_EQ(file.position(), 3);
    ASSERT_TRUE(file.close());
    EXPECT_EQ(fileSize(path()), 3 * kSize);
}

TEST_F(RecordFileTest, ReadOnlyFileFailsAndIsLeftUntouched)
{
    fill(path(), 2);
    ASSERT_TRUE(Unprivileged::handOver(m_dir.path()));
    ASSERT_TRUE(Unprivileged::handOver(path()));
    ::chmod(QFile::encodeName(path()).constData(), 0444);
    const QString p = path();
    // Bit 1: the file opened; bit 2: the append went through.
    const int result = Unprivileged::run([&p] {
        RecordFile file(p, kSize);
        const bool opened = file.openOrCreate();
        const bool appended = file.append(recordWith(QStringLiteral("x")));
        return (opened ? 1 : 0) | (appended ? 2 : 0);
    });
    // Zero means the open failed and so did the append.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fileSize(path()), 2 * kSize);
}

TEST_F(RecordFileTest, UnusableLocationFails)
{
    // A folder where a file is expected: it exists, so it is not created, and it cannot be opened.
    QDir(m_dir.path()).mkdir(QStringLiteral("2024.ddt"));
    // Whatever the record size, a folder at the path cannot be opened as a file.
    RecordFile dirAsFile(path(QStringLiteral("2024.ddt")), 4957);
    EXPECT_FALSE(dirAsFile.openOrCreate());
    RecordFile missingFolder(path(QStringLiteral("nope/Clienti.pro")), kSize);
    // After a failed open, count gives no value and read fails.
    EXPECT_FALSE(missingFolder.openOrCreate());
    EXPECT_FALSE(missingFolder.count().has_value());
    QByteArray buffer;
    EXPECT_FALSE(missingFolder.read(buffer));
}

// Appends from several processes at once, locked by byte ranges or, where
// those are refused, by the lock file.
class ConcurrentAppends : public RecordFileTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ConcurrentAppends, KeepEveryRecord)
{
    const bool lockFile = GetParam();
    const QString appender = QCoreApplication::applicationDirPath() + QStringLiteral("/record_appender");
    ASSERT_TRUE(QFile::exists(appender));
    constexpr int kProcesses = 4;
    // Four processes each append 60 records, 240 in all; each is waited for up to a minute and
    // must exit with code 0.
    constexpr int kEach = 60;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int p = 0; p < kProcesses; ++p) {
        auto proc = std::make_unique<QProcess>();
        QStringList args{path(), QString::number(kSize), QString::number(kEach), QStringLiteral("p%1").arg(p)};
        // The extra argument makes the helper take the lock-file path and not byte ranges.
        if (lockFile)
            args << QStringLiteral("lockfile");
        proc->start(appender, args);
        procs.push_back(std::move(proc));
    }
    for (auto &proc : procs) {
        ASSERT_TRUE(proc->waitForFinished(60000));
        EXPECT_EQ(proc->exitCode(), 0);
    }
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    EXPECT_EQ(file.count(), kProcesses * kEach);
    QSet<QString> seen;
    QByteArray buffer;
    while (!file.atEnd()) {
        ASSERT_TRUE(file.read(buffer));
        seen.insert(textOf(buffer));
    }
    // Each record is expected to hold its own text, so fewer than 240 distinct texts would mean
    // that two appends landed at the same index.
    EXPECT_EQ(seen.size(), kProcesses * kEach) << "no append overwrote another";
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".lock"))) << "the lock file is removed after each append";
}

INSTANTIATE_TEST_SUITE_P(Locks, ConcurrentAppends, ::testing::Bool(),
    [](const auto &p) { return std::string(p.param ? "LockFile" : "ByteRange"); });

// In this process byte-range locks are refused while the guard lives.
class LockFileFallback : public RecordFileTest
{
protected:
    // The setting stays in force for the whole process, so TearDown turns it off again and later
    // tests are not affected.
    void SetUp() override { RecordFile::setByteRangeLocksRefused(true); }
    void TearDown() override { RecordFile::setByteRangeLocksRefused(false); }

    QString lockPath() const { return path() + QStringLiteral(".lock"); }

    // Creates an empty lock file and sets both its access and modification times ageSeconds back
    // from now.
    void makeLockFile(int ageSeconds)
    {
        writeLock();
        const QByteArray native = QFile::encodeName(lockPath());
        struct timespec times[2] = {};
        times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - ageSeconds;
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
    }

private:
    void writeLock()
    {
        QFile f(lockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(LockFileFallback, LockFileOlderThanAMinuteIsTakenOver)
{
    fill(path(), 1);
    // At 61 seconds the lock is just over one minute old.
    makeLockFile(61);
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    ASSERT_TRUE(file.append(recordWith(QStringLiteral("dopo il crash"))));
    EXPECT_EQ(file.position(), 2);
    EXPECT_FALSE(QFile::exists(lockPath()));
    // The count includes hidden files, so any temporary or lock file left beside the archive would
    // show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "nothing left beside the archive";
}

TEST_F(LockFileFallback, AppendWaitsForAFreshLockFile)
{
    fill(path(), 1);
    makeLockFile(0);
    RecordFile file(path(), kSize);
    ASSERT_TRUE(file.openOrCreate());
    // Held for the whole wait: the append fails and writes nothing.
    EXPECT_FALSE(file.append(recordWith(QStringLiteral("x"))));
    // The archive still holds only the single record written by fill.
    EXPECT_EQ(fileSize(path()), kSize);
    EXPECT_TRUE(QFile::exists(lockPath())) << "another copy's lock is not removed";

    // Released during the wait: the append goes on.
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QFile::remove(lockPath());
    });
    const bool appended = file.append(recordWith(QStringLiteral("y")));
    releaser.join();
    EXPECT_TRUE(appended);
    EXPECT_EQ(file.count(), 2);
    EXPECT_FALSE(QFile::exists(lockPath()));
}

TEST_F(LockFileFallback, FolderWithoutRoomForALockFileAppendsUnlocked)
{
    fill(path(), 1);
    ASSERT_TRUE(Unprivileged::handOver(path()));
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0555);
    const QString p = path();
    const int result = Unprivileged::run([&p] {
        // The refusal is set again inside the function that runs unprivileged.
        RecordFile::setByteRangeLocksRefused(true);
        RecordFile file(p, kSize);
        const bool appended = file.openOrCreate() && file.append(recordWith(QStringLiteral("z")));
        const bool updated = appended && file.update(0, [](QByteArray &record) {
            record = recordWith(QStringLiteral("cambiato"));
            return RecordFile::Change::Write;
        });
        return updated ? 0 : 1;
    });
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    EXPECT_EQ(result, 0) << "a writable archive in a read-only folder still takes appends and updates";
    EXPECT_EQ(fileSize(path()), 2 * kSize);
    QFile archive(path());
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    // Record 0 now holds the text from the update, and the append added the second record.
    EXPECT_EQ(textOf(archive.read(kSize)), QStringLiteral("cambiato"));
}

} // namespace
