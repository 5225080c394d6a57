/*
 * Tests field-by-field merging of records, the lock file that serializes writers, and how
 * RecordFile and IniFile behave around it. RecordMerge cases use 18-byte records with three text
 * fields at offsets 0, 6 and 12, each with capacity 5, and compare the merged bytes and the list
 * of conflicting field indices. SharedLock tests write lock files by hand to act as other holders,
 * living or dead, and check what is left on disk. The permission tests run through
 * Unprivileged::run and return a bit mask, then give the folder its write bit back.
 */
#include "Unprivileged.h"
#include "storage/FixedText.h"
#include "storage/IniFile.h"
#include "storage/RecordFile.h"
#include "storage/RecordMerge.h"
#include "storage/SharedLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Three text fields of capacity 5: "a", "b", "c".
QByteArray record(const char *a, const char *b, const char *c)
{
    QByteArray r(18, '\0');
    FixedText::storeInto(r.data(), QLatin1String(a), 5);
    FixedText::storeInto(r.data() + 6, QLatin1String(b), 5);
    FixedText::storeInto(r.data() + 12, QLatin1String(c), 5);
    return r;
}

const std::vector<RecordMerge::Span> kSpans{
    {0, 5, true, QStringLiteral("A")}, {6, 5, true, QStringLiteral("B")}, {12, 5, true, QStringLiteral("C")}};

TEST(RecordMerge, EachFieldKeepsTheSideThatChangedIt)
{
    const QByteArray loaded = record("1", "1", "1");
    const struct {
        const char *name;
        QByteArray mine;
        QByteArray stored;
        QByteArray merged;
        std::vector<int> conflicts;
    } cases[] = {
        {"nothing changed", loaded, loaded, loaded, {}},
        {"only here", record("2", "1", "1"), loaded, record("2", "1", "1"), {}},
        {"only there", loaded, record("1", "0", "1"), record("1", "0", "1"), {}},
        {"different fields", record("2", "1", "1"), record("1", "0", "1"), record("2", "0", "1"), {}},
        {"same field, same value", record("1", "7", "1"), record("1", "7", "1"), record("1", "7", "1"), {}},
        {"same field, other values", record("1", "7", "3"), record("1", "5", "3"), record("1", "5", "3"), {1}},
        {"two conflicts", record("9", "7", "1"), record("8", "5", "1"), record("8", "5", "1"), {0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first two arguments are the same record here, so the merge sees only what mine and
        // stored changed relative to it.
        const RecordMerge::Result r = RecordMerge::merge(loaded, loaded, c.mine, c.stored, kSpans);
        EXPECT_EQ(r.record, c.merged);
        EXPECT_EQ(r.conflicts, c.conflicts);
    }
}

TEST(RecordMerge, DecisionsAndTheCardsOwnRendering)
{
    const QByteArray loaded = record("1", "1", "1");
    // A card that shows a field differently from its bytes ("1" shown as "1,0")
    // has not edited it: the field stored by another copy stays.
    const QByteArray unchanged = record("1,0", "1", "1");
    EXPECT_EQ(RecordMerge::merge(loaded, unchanged, unchanged, record("0", "1", "1"), kSpans).record,
        record("0", "1", "1"));
    // Unused bytes after a text do not count as a change.
    QByteArray untidy = loaded;
    // Offset 4 lies inside field A's five bytes, after its one-character text.
    untidy[4] = 'x';
    EXPECT_TRUE(RecordMerge::merge(loaded, loaded, untidy, record("1", "0", "1"), kSpans).conflicts.empty());
    const QByteArray mine = record("1", "7", "1"), stored = record("1", "5", "1");
    // An entry in the decision map settles the conflict on field 1: true keeps mine, false keeps
    // stored.
    EXPECT_EQ(RecordMerge::merge(loaded, loaded, mine, stored, kSpans, {{1, true}}).record, mine);
    EXPECT_EQ(RecordMerge::merge(loaded, loaded, mine, stored, kSpans, {{1, false}}).record, stored);
}

class SharedLockTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Clienti.pro")); }
    QString lockPath() const { return SharedLock::lockPathOf(path()); }
    QTemporaryDir m_dir;
};

TEST_F(SharedLockTest, TheLockFileNamesItsHolderAndOnlyItsOwnIsRemoved)
{
    {
        const SharedLock lock(path());
        ASSERT_EQ(lock.outcome(), SharedLock::Outcome::Held);
        const QByteArray content = readAll(lockPath());
        // Each value sits on its own line ending in a newline; the pid is the test process's own.
        EXPECT_TRUE(content.contains("postazione=" + SharedLock::workstation().toUtf8() + '\n'));
        EXPECT_TRUE(content.contains("processo=" + QByteArray::number(qint64(::getpid())) + '\n'));
        EXPECT_TRUE(content.contains("preso=")) << content.constData();
    }
    // Destroying the lock removes the file it created.
    EXPECT_FALSE(QFile::exists(lockPath()));

    // Taken over by another copy while held (judged stale): the newcomer's
    // lock file is left alone when the first holder lets go.
    {
        const SharedLock lock(path());
        ASSERT_TRUE(QFile::remove(lockPath()));
        // The file is replaced with one that names another holder; on destruction the first lock
        // leaves this file alone because it is no longer its own.
        ASSERT_TRUE(writeFile(lockPath(), "postazione=PC-UFFICIO\nprocesso=42\n"));
    }
    EXPECT_EQ(readAll(lockPath()), QByteArray("postazione=PC-UFFICIO\nprocesso=42\n"));
}

TEST_F(SharedLockTest, ALiveLockIsWaitedForAndNamedAndADeadOneOnThisWorkstationTakenAtOnce)
{
    const QByteArray foreign = "postazione=PC-MAGAZZINO\nprocesso=1\n";
    ASSERT_TRUE(writeFile(lockPath(), foreign));
    {
        // The holder is on another workstation, so after 300 ms of waiting the outcome is Busy,
        // the holder is named, and the foreign file is kept.
        const SharedLock lock(path(), -1, std::chrono::milliseconds(300));
        EXPECT_EQ(lock.outcome(), SharedLock::Outcome::Busy);
        EXPECT_EQ(lock.holder(), QStringLiteral("PC-MAGAZZINO"));
    }
    EXPECT_EQ(readAll(lockPath()), foreign);

    // A process of this workstation that has ended.
    QProcess ended;
    // The shell prints its own pid and exits, which gives a process id that has already ended on
    // this workstation.
    ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    ASSERT_TRUE(ended.waitForFinished());
    const QByteArray pid = ended.readAllStandardOutput().trimmed();
    ASSERT_GT(pid.toLongLong(), 0);
    const QByteArray dead = "postazione=" + SharedLock::workstation().toUtf8() + "\nprocesso=" + pid + '\n';
    ASSERT_TRUE(writeFile(lockPath(), dead));
    const SharedLock lock(path(), -1, std::chrono::milliseconds(300));
    // A lock left by an ended local process is taken over without waiting for the timeout.
    EXPECT_EQ(lock.outcome(), SharedLock::Outcome::Held);
}

TEST_F(SharedLockTest, ABusyArchiveFailsTheAppendAndNamesTheHolder)
{
    ASSERT_TRUE(writeFile(path(), QByteArray(10, 'x')));
    ASSERT_TRUE(writeFile(lockPath(), "postazione=PC-CASSA\nprocesso=1\n"));
    RecordFile file(path(), 10);
    ASSERT_TRUE(file.openOrCreate());
    // A lock file held by another workstation makes the append fail as Busy with the holder's
    // name, and the archive keeps its ten bytes.
    EXPECT_FALSE(file.append(QByteArray(10, 'y')));
    EXPECT_EQ(file.failure().kind, RecordFile::Failure::Kind::Busy);
    EXPECT_EQ(file.failure().holder, QStringLiteral("PC-CASSA"));
    EXPECT_EQ(readAll(path()), QByteArray(10, 'x'));
}

TEST_F(SharedLockTest, AnAppendKeepsTheBytesOfACutRecordBeforeWritingOverThem)
{
    // Thirteen bytes with 10-byte records: one whole record and a cut piece of 3 bytes.
    ASSERT_TRUE(writeFile(path(), QByteArray(10, 'a') + QByteArray("cut")));
    RecordFile file(path(), 10);
    ASSERT_TRUE(file.openForReading());
    EXPECT_EQ(file.partialBytes(), 3);
    ASSERT_TRUE(file.openOrCreate());
    ASSERT_TRUE(file.append(QByteArray(10, 'b')));
    ASSERT_TRUE(file.append(QByteArray(10, 'c')));
    // The first append writes over the cut piece; the second one extends the file as usual.
    EXPECT_EQ(readAll(path()), QByteArray(10, 'a') + QByteArray(10, 'b') + QByteArray(10, 'c'));
    // The cut bytes were saved before being overwritten, and the second append leaves the copy as
    // it was.
    EXPECT_EQ(readAll(RecordFile::partialCopyPath(path())), QByteArray("cut"));
}

TEST_F(SharedLockTest, ReadingNeedsNoRightToWrite)
{
    ASSERT_TRUE(writeFile(path(), QByteArray(20, 'r')));
    ::chmod(QFile::encodeName(path()).constData(), 0444);
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0555);
    const QString p = path();
    const QString missing = m_dir.filePath(QStringLiteral("2026.ddt"));
    // Bit 1: the archive read; bit 2: a missing archive reads as empty; bit 4: a write refused.
    const int result = Unprivileged::run([&] {
        RecordFile file(p, 10);
        QByteArray second;
        // Twenty bytes give two records of 10 bytes.
        const bool read = file.openForReading() && file.count() == 2 && file.seek(1) && file.read(second)
            && second == QByteArray(10, 'r');
        RecordFile none(missing, 10);
        // The missing archive reads as empty and is not created in the read-only folder.
        const bool empty = none.openForReading() && none.count() == 0;
        RecordFile write(p, 10);
        const bool refused = !write.openOrCreate();
        return (read ? 1 : 0) | (empty ? 2 : 0) | (refused ? 4 : 0);
    });
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    // Seven means all three bits are set.
    EXPECT_EQ(result, 7);
    RecordFile inMissingFolder(m_dir.filePath(QStringLiteral("manca/Clienti.pro")), 10);
    // A missing parent folder makes opening for reading fail, unlike a missing file.
    EXPECT_FALSE(inMissingFolder.openForReading());
}

TEST_F(SharedLockTest, SettingsWritersLeaveNoTemporaryAndFollowNoLink)
{
    const QString ini = m_dir.filePath(QStringLiteral("Numerazione.ini"));
    // What writers killed mid-save left behind, and a file that is not theirs.
    for (const char *left : {".Numerazione.ini.a1B2c3", ".Numerazione.ini.ZZZZZZ"})
        ASSERT_TRUE(writeFile(m_dir.filePath(QLatin1String(left)), "[x]\r\n"));
    ASSERT_TRUE(writeFile(m_dir.filePath(QStringLiteral(".Numerazione.ini.bak")), "tieni"));
    // A link to a file outside the program folder.
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("altro.txt"));
    ASSERT_TRUE(writeFile(target, "non toccare"));
    ASSERT_TRUE(QFile::link(target, ini));

    // The update goes through a symlink to a file outside the folder and two leftover
    // temporary-like files.
    ASSERT_TRUE(IniFile::update(ini, [](IniFile &f) { f.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")); }));
    EXPECT_EQ(readAll(target), QByteArray("non toccare"));
    // The link is replaced by a regular file and its target keeps its bytes.
    EXPECT_FALSE(QFileInfo(ini).isSymLink());
    EXPECT_TRUE(readAll(ini).endsWith("[S]\r\nk=v\r\n")) << readAll(ini).constData();
    QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // The leftover files are gone, the .bak file that is not theirs is kept, and the link is
    // replaced by the new settings file.
    EXPECT_EQ(left, (QStringList{QStringLiteral(".Numerazione.ini.bak"), QStringLiteral("Numerazione.ini")}));
}

} // namespace
