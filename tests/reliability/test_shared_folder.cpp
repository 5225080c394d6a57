// Several workstations on one program folder: each writer runs as its own
// process, on its own mount of the folder (two bindfs mounts, whose byte-range
// locks do not reach each other, as on a network share, or two sshfs mounts
// through a real SSH server on the loopback), and every write a process
// reports done must be in the archive afterwards.
#include "SharedRecord.h"
#include "storage/RecordFile.h"
#include "storage/SharedLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The archive's first record starts with this stock, and the checks expect it lowered by one for
// each take a writer reports done; with 200 takes done on each workstation it must read 100000 -
// 200 - 200 = 99600.
constexpr int kStartStock = 100000;

QString helper(const QString &name)
{
    // Helper programs, shared_writer and the preload shim, are looked up in the directory of the
    // test binary itself.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // True only if the program finished within 60 seconds, exited normally and returned 0; a
    // program that cannot start, hangs, crashes or fails all give false.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One writer process and what it is to do.
struct Writer {
    QStringList args; // shared_writer's arguments, the archive path included
    QStringList env;  // added to its environment
};

void startWriter(QProcess &process, const Writer &writer)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each entry is split at its first '=' and the value keeps any later '=', so "FAKETIME=+120s"
    // sets FAKETIME to "+120s"; an entry overrides an inherited variable of the same name.
    for (const QString &kv : writer.env)
        env.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    // Starts the process without waiting; the caller decides how long to wait for it.
    process.start(helper(QStringLiteral("shared_writer")), writer.args);
}

class SharedFolder : public ::testing::Test
{
protected:
    // Plain SharedFolder tests always use the two bindfs mounts.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(prepare(false)); }

    // Two mounts of the folder "server": bindfs, or sshfs through an SSH
    // server of the test's own on the loopback.
    void prepare(bool overSsh)
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir dir(m_dir.path());
        // mkdir fails on an existing directory, so each test needs the fresh temporary directory
        // it gets.
        ASSERT_TRUE(dir.mkdir(QStringLiteral("server")) && dir.mkdir(QStringLiteral("pc1"))
            && dir.mkdir(QStringLiteral("pc2")));
        if (overSsh) {
            // The SSH server and its keys must exist before either sshfs mount can connect to it.
            ASSERT_NO_FATAL_FAILURE(startSsh());
        }
        for (const QString &pc : {QStringLiteral("pc1"), QStringLiteral("pc2")}) {
            const QString server = dir.filePath(QStringLiteral("server"));
            if (overSsh) {
                // Mounts the server directory through the loopback SSH server as root with the
                // generated key; host key checks are off and BatchMode stops any prompt from
                // blocking the 60 second run.
                ASSERT_TRUE(run(QStringLiteral("sshfs"),
                    {QStringLiteral("root@127.0.0.1:") + server, dir.filePath(pc), QStringLiteral("-o"),
                        QStringLiteral("IdentityFile=%1,port=%2,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                                       "BatchMode=yes")
                            .arg(m_dir.filePath(QStringLiteral("userkey")))
                            .arg(m_sshPort)}))
                    << "sshfs (scripts/setup.sh --tests installs it) must mount through the test's SSH server";
            } else {
                ASSERT_TRUE(run(QStringLiteral("bindfs"), {server, dir.filePath(pc)}))
                    << "bindfs (scripts/setup.sh --tests installs it) must mount as root";
            }
            // Only mounts that succeeded are listed, so TearDown unmounts exactly those even when
            // an assertion ends prepare early.
            m_mounted << dir.filePath(pc);
        }
        // The archive is written on the server directory itself, not through a mount, as one
        // record whose Stock field holds kStartStock; every later count adds one for this record.
        QByteArray record(SharedRecord::Size, '\0');
        SharedRecord::setText(record, SharedRecord::Stock, QString::number(kStartStock));
        QFile archive(serverPath());
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly) && archive.write(record) == record.size());
    }

    void startSsh()
    {
        for (const char *key : {"hostkey", "userkey"}) {
            ASSERT_TRUE(run(QStringLiteral("ssh-keygen"),
                {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                    QStringLiteral("-f"), m_dir.filePath(QLatin1String(key))}));
        }
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("/run/sshd")));
        // A port from 20000 to 39999 derived from the process id, so test processes running at
        // once seldom pick the same one; it is not checked for being free.
        m_sshPort = 20000 + int(::getpid() % 20000);
        // The server reads no configuration file (/dev/null), listens on the loopback only and
        // accepts only the generated user key; run returns once sshd has gone to the background,
        // and its pid file lets TearDown stop it.
        ASSERT_TRUE(run(QStringLiteral("/usr/sbin/sshd"),
            {QStringLiteral("-f"), QStringLiteral("/dev/null"), QStringLiteral("-p"), QString::number(m_sshPort),
                QStringLiteral("-h"), m_dir.filePath(QStringLiteral("hostkey")), QStringLiteral("-o"),
                QStringLiteral("ListenAddress=127.0.0.1"), QStringLiteral("-o"),
                QStringLiteral("AuthorizedKeysFile=") + m_dir.filePath(QStringLiteral("userkey.pub")),
                QStringLiteral("-o"), QStringLiteral("PidFile=") + m_dir.filePath(QStringLiteral("sshd.pid")),
                QStringLiteral("-o"), QStringLiteral("PermitRootLogin=prohibit-password"), QStringLiteral("-o"),
                QStringLiteral("UsePAM=no"), QStringLiteral("-o"), QStringLiteral("StrictModes=no"),
                QStringLiteral("-o"), QStringLiteral("Subsystem=sftp internal-sftp")}))
            << "the SSH server (openssh-server) must start on the loopback";
        m_sshStarted = true;
    }

    void TearDown() override
    {
        // The mounts are unmounted first, while the SSH server still serves the sshfs ones.
        for (const QString &mount : m_mounted)
            EXPECT_TRUE(run(QStringLiteral("umount"), {mount}));
        if (m_sshStarted) {
            QFile pid(m_dir.filePath(QStringLiteral("sshd.pid")));
            // A missing or unreadable pid file gives 0, and then nothing is signalled.
            const pid_t server = pid.open(QIODevice::ReadOnly) ? pid_t(pid.readAll().trimmed().toLongLong()) : 0;
            if (server > 0 && ::kill(server, SIGTERM) == 0) {
                // Signal 0 only tests whether the process still exists; this waits at most 200 ×
                // 10 ms = 2 seconds for the server to exit.
                for (int i = 0; i < 200 && ::kill(server, 0) == 0; ++i)
                    QThread::msleep(10);
            }
        }
    }

    QString serverPath() const { return m_dir.filePath(QStringLiteral("server/Archivio.pro")); }
    // pcPath(1) and pcPath(2) are the same file as serverPath, reached through each workstation's
    // own mount.
    QString pcPath(int pc) const { return m_dir.filePath(QStringLiteral("pc%1/Archivio.pro").arg(pc)); }

    // What one writer reported: writes done, and the last one done.
    struct Report {
        // Stays -1 when the process failed or printed something other than two words, so the check
        // in runAll flags it.
        int done = -1;
        int last = 0;
    };

    // Runs every writer at once; their reports in the same order.
    static std::vector<Report> runAll(const std::vector<Writer> &writers)
    {
        // Every process is started before any is waited for, so all writers run at the same time.
        std::vector<std::unique_ptr<QProcess>> procs;
        for (const Writer &w : writers) {
            auto p = std::make_unique<QProcess>();
            startWriter(*p, w);
            procs.push_back(std::move(p));
        }
        std::vector<Report> reports;
        for (auto &p : procs) {
            Report r;
            if (p->waitForFinished(240000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0) {
                // The writer prints "done last"; output "12 7" gives done 12 and last 7.
                const QList<QByteArray> words = p->readAllStandardOutput().trimmed().split(' ');
                if (words.size() == 2) {
                    r.done = words[0].toInt();
                    r.last = words[1].toInt();
                }
            }
            // A writer with nothing done would let the archive checks below pass without any
            // contention having happened.
            EXPECT_GT(r.done, 0) << "a writer that got nothing done proves nothing: "
                                 << p->readAllStandardError().toStdString();
            reports.push_back(r);
        }
        return reports;
    }

    // Every record appended with tag, counted once each.
    QSet<QString> records() const
    {
        QSet<QString> seen;
        // Reads the server's copy directly, past both mounts.
        RecordFile file(serverPath(), SharedRecord::Size);
        EXPECT_TRUE(file.openForReading());
        QByteArray record;
        while (!file.atEnd() && file.read(record))
            seen.insert(SharedRecord::text(record, 0));
        return seen;
    }

    QByteArray firstRecord() const
    {
        QFile f(serverPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Only the first SharedRecord::Size bytes: the record holding the saves and the stock.
        return f.read(SharedRecord::Size);
    }

    QTemporaryDir m_dir;
    QStringList m_mounted;
    int m_sshPort = 0;
    bool m_sshStarted = false;
};

// How the two workstations lock: both with byte-range locks that their mount
// grants locally, both on file systems refusing them, or one of each.
struct Locks {
    const char *name;
    bool pc1Refused;
    bool pc2Refused;
    bool overSsh;
};

class SharedFolderLocks : public SharedFolder, public ::testing::WithParamInterface<Locks>
{
protected:
    // Replaces the base SetUp so prepare runs once, over SSH or bindfs as this parameter says.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(prepare(GetParam().overSsh)); }
};

TEST_P(SharedFolderLocks, EveryWriteReportedDoneIsInTheArchive)
{
    constexpr int kSaves = 60;
    constexpr int kTakes = 200;
    constexpr int kAppends = 200;
    // A workstation marked as refusing byte-range locks runs all its writers with
    // BOLLAVIA_NO_BYTE_RANGE=1 set.
    const QStringList refused1
        = GetParam().pc1Refused ? QStringList{QStringLiteral("BOLLAVIA_NO_BYTE_RANGE=1")} : QStringList();
    const QStringList refused2
        = GetParam().pc2Refused ? QStringList{QStringLiteral("BOLLAVIA_NO_BYTE_RANGE=1")} : QStringList();
    const QString n1 = QString::number(kSaves), t = QString::number(kTakes), a = QString::number(kAppends);
    // Writers 0 and 1 save, 2 and 3 take, 4 and 5 append, one of each per workstation; the checks
    // below index the reports in this order.
    const std::vector<Report> r = runAll({
        {{QStringLiteral("save"), pcPath(1), QStringLiteral("1"), n1}, refused1},
        {{QStringLiteral("save"), pcPath(2), QStringLiteral("2"), n1}, refused2},
        {{QStringLiteral("take"), pcPath(1), t}, refused1},
        {{QStringLiteral("take"), pcPath(2), t}, refused2},
        {{QStringLiteral("append"), pcPath(1), QStringLiteral("a"), a}, refused1},
        {{QStringLiteral("append"), pcPath(2), QStringLiteral("b"), a}, refused2},
    });
    const QByteArray first = firstRecord();
    // Each save writer was given its own field, 1 or 2, so that field must hold the last value its
    // writer reported saved.
    EXPECT_EQ(SharedRecord::text(first, 1), QString::number(r[0].last)) << "the first workstation's last save";
    EXPECT_EQ(SharedRecord::text(first, 2), QString::number(r[1].last)) << "the second workstation's last save";
    EXPECT_EQ(SharedRecord::text(first, SharedRecord::Stock), QString::number(kStartStock - r[2].done - r[3].done))
        << "no stock decrease undone by a save or lost to another decrease";
    const int appended = r[4].done + r[5].done;
    // The file grows by exactly one record per reported append: 200 appends on each side give 401
    // × SharedRecord::Size bytes.
    EXPECT_EQ(QFileInfo(serverPath()).size(), qint64(1 + appended) * SharedRecord::Size);
    EXPECT_EQ(records().size(), 1 + appended) << "no append overwrote another";
    // Once every writer has finished, no lock file may remain.
    EXPECT_FALSE(QFile::exists(SharedLock::lockPathOf(serverPath())));
}

INSTANTIATE_TEST_SUITE_P(TwoMounts, SharedFolderLocks,
    ::testing::Values(Locks{"ByteRangeOnBoth", false, false, false}, Locks{"LockFileOnly", true, true, false},
        Locks{"Mixed", false, true, false}, Locks{"OverSsh", false, false, true}),
    [](const auto &p) { return std::string(p.param.name); });

// Writers whose exclusive create of an existing lock file fails with EPERM, and
// one whose clock runs two minutes ahead of the file server's.
TEST_F(SharedFolder, OddNetworkClientsAndClocksStillExclude)
{
    // The shim is preloaded into the writers that take the EPERM path.
    const QString preloadShim = QStringLiteral("LD_PRELOAD=") + helper(QStringLiteral("libeperm_shim.so"));
    const QString faketime = QStringLiteral("LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
    // FAKETIME shifts the writer's clock, while NO_FAKE_STAT=1 leaves the file times it reads as
    // the file server set them; verify_asan_link_order=0 lets a sanitized writer start with
    // another library preloaded ahead of ASan.
    const QStringList ahead{faketime, QStringLiteral("FAKETIME=+120s"), QStringLiteral("NO_FAKE_STAT=1"),
        QStringLiteral("BOLLAVIA_NO_BYTE_RANGE=1"), QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0")};
    const QStringList eperm{preloadShim, QStringLiteral("BOLLAVIA_NO_BYTE_RANGE=1"),
        QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0")};
    ASSERT_TRUE(QFile::exists(faketime.section(QLatin1Char('='), 1))) << "libfaketime is installed by setup";
    constexpr int kTakes = 300;
    const std::vector<Report> r = runAll({
        {{QStringLiteral("take"), pcPath(1), QString::number(kTakes)}, eperm},
        {{QStringLiteral("take"), pcPath(2), QString::number(kTakes)}, ahead},
        {{QStringLiteral("append"), pcPath(1), QStringLiteral("a"), QString::number(kTakes)}, eperm},
        {{QStringLiteral("append"), pcPath(2), QStringLiteral("b"), QString::number(kTakes)}, ahead},
    });
    // Both workstations' takes must show in the stock, one unit per take reported done.
    EXPECT_EQ(
        SharedRecord::text(firstRecord(), SharedRecord::Stock), QString::number(kStartStock - r[0].done - r[1].done));
    EXPECT_EQ(records().size(), 1 + r[2].done + r[3].done);
}

// A live lock of another workstation, judged by a copy whose clock runs ahead
// or behind: fresh by the server's clock, it is waited for, never taken over;
// an hour old by the server's clock, it is taken over.
TEST_F(SharedFolder, StalenessIsJudgedByTheServersClock)
{
    const QString faketime = QStringLiteral("LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
    const QString lock = SharedLock::lockPathOf(serverPath());
    const QByteArray foreign = "postazione=PC-MAGAZZINO\nprocesso=1\n";
    // Writes the other workstation's lock and sets its access and modification times to ageSeconds
    // before now by the test's own, unshifted clock.
    const auto placeLock = [&](qint64 ageSeconds) {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(foreign) == foreign.size());
        f.close();
        struct timespec times[2] = {};
        times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - ageSeconds;
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(lock).constData(), times, 0), 0);
    };
    for (const char *offset : {"+120s", "-120s"}) {
        SCOPED_TRACE(offset);
        const QStringList clock{faketime, QStringLiteral("FAKETIME=") + QLatin1String(offset),
            QStringLiteral("NO_FAKE_STAT=1"), QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0")};
        // Five seconds old by the server's clock: a live lock, whichever way the writer's clock is
        // shifted.
        placeLock(5);
        QProcess refused;
        startWriter(refused, {{QStringLiteral("append"), pcPath(1), QStringLiteral("x"), QStringLiteral("1")}, clock});
        ASSERT_TRUE(refused.waitForFinished(60000));
        // "0 0" means the writer got no append done.
        EXPECT_EQ(refused.readAllStandardOutput().trimmed(), QByteArray("0 0")) << "the append waits, then gives up";
        QFile held(lock);
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        EXPECT_EQ(held.readAll(), foreign) << "a live lock is neither taken over nor removed";
        // Only the starting record is there.
        EXPECT_EQ(records().size(), 1);
        // An hour old: stale by the server's clock, so the next writer may take it over.
        placeLock(3600);
        EXPECT_EQ(
            runAll({{{QStringLiteral("append"), pcPath(2), QStringLiteral("y"), QStringLiteral("1")}, clock}})[0].done,
            1);
        EXPECT_FALSE(QFile::exists(lock));
        // Cuts the archive back to its starting record, so the next clock offset again expects
        // records() to be 1.
        ASSERT_TRUE(QFile::resize(serverPath(), SharedRecord::Size));
    }
}

// A holder killed on this workstation leaves its lock file behind; the next
// writer on the same workstation sees its process gone and takes over at once.
TEST_F(SharedFolder, LockOfAKilledProcessIsTakenOverAtOnce)
{
    QProcess holder;
    holder.start(helper(QStringLiteral("shared_writer")), {QStringLiteral("hold"), pcPath(1), QStringLiteral("1")});
    // The holder prints "held" once it holds the lock.
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));
    ASSERT_TRUE(QFile::exists(SharedLock::lockPathOf(serverPath())));
    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(20000));
    ASSERT_TRUE(QFile::exists(SharedLock::lockPathOf(serverPath()))) << "a killed holder leaves its lock file";

    const SharedLock lock(pcPath(2), -1, std::chrono::milliseconds(1000));
    // The lock must be obtained within its one second budget, without waiting for the dead
    // holder's lock to grow old.
    EXPECT_EQ(lock.outcome(), SharedLock::Outcome::Held);
}

} // namespace

int main(int argc, char **argv)
{
    // The application object is needed before helper can ask for the binary's directory.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
