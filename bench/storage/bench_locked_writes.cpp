/*
 * Measures what RecordFile adds over plain POSIX calls for two operations: appending one
 * customer-sized record, and reading, changing and rewriting the first record. The direct
 * benchmarks use Diretto.pro and the RecordFile ones use Clienti.pro, both in the folder chosen by
 * folder(). The update benchmarks depend on the append benchmarks having run first to create those
 * files. The direct update opens without O_CREAT, so when run alone it is skipped with an error.
 * main prints each RecordFile time over its direct time.
 */
#include "BenchMain.h"
#include "customers/CustomerRecord.h"
#include "storage/RecordFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

// A customer save (a locked append) and a stock decrease (a locked
// read-change-write of one record) through RecordFile, beside the same writes
// made directly with no lock at all: open, write, sync, close. Run it with
// BOLLAVIA_BENCH_FOLDER set to a mount of a shared folder (bindfs, sshfs) to
// measure there.

namespace {

QString folder()
{
    // Static, so one temporary folder serves every call when BOLLAVIA_BENCH_FOLDER is unset or
    // empty.
    static QTemporaryDir own;
    const QByteArray chosen = qgetenv("BOLLAVIA_BENCH_FOLDER");
    return chosen.isEmpty() ? own.path() : QString::fromLocal8Bit(chosen);
}

QString archive(const char *name)
{
    return folder() + QLatin1Char('/') + QLatin1String(name);
}

const QByteArray &record()
{
    // One record of CustomerRecord::Size bytes, all 'c'. Only its length matters, so that
    // RecordFile accepts it.
    static const QByteArray r(CustomerRecord::Size, 'c');
    return r;
}

void BM_DirectAppend(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(archive("Diretto.pro"));
    // Removing the file first makes each run start from an empty archive, whatever earlier runs
    // left behind.
    QFile::remove(QString::fromLocal8Bit(path));
    for (auto _ : state) {
        // O_APPEND puts each write at the current end of the file. fdatasync makes each iteration
        // wait for the data to reach storage.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        const bool ok = fd >= 0 && ::write(fd, record().constData(), size_t(record().size())) == record().size()
            && ::fdatasync(fd) == 0;
        ::close(fd);
        if (!ok)
            state.SkipWithError("direct write failed");
    }
}

void BM_LockedAppend(benchmark::State &state)
{
    const QString path = archive("Clienti.pro");
    QFile::remove(path);
    for (auto _ : state) {
        // A new RecordFile on each iteration, so opening and closing are part of every timed save.
        RecordFile file(path, CustomerRecord::Size);
        if (!file.openOrCreate() || !file.append(record()) || !file.close())
            state.SkipWithError("append failed");
    }
}

void BM_DirectUpdate(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(archive("Diretto.pro"));
    QByteArray buffer(CustomerRecord::Size, '\0');
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        // pread and pwrite at offset 0 touch only the first record. Incrementing its first byte
        // makes each write carry changed data.
        bool ok = fd >= 0 && ::pread(fd, buffer.data(), size_t(buffer.size()), 0) == buffer.size();
        buffer[0] = char(buffer[0] + 1);
        ok = ok && ::pwrite(fd, buffer.constData(), size_t(buffer.size()), 0) == buffer.size() && ::fdatasync(fd) == 0;
        ::close(fd);
        if (!ok)
            state.SkipWithError("direct update failed");
    }
}

void BM_LockedUpdate(benchmark::State &state)
{
    const QString path = archive("Clienti.pro");
    for (auto _ : state) {
        RecordFile file(path, CustomerRecord::Size);
        // The callback changes the first byte of record 0, the same change as the direct update,
        // and returns Change::Write so that update writes the record back.
        const bool ok = file.openOrCreate() && file.update(0, [](QByteArray &r) {
            r[0] = char(r[0] + 1);
            return RecordFile::Change::Write;
        }) && file.close();
        if (!ok)
            state.SkipWithError("update failed");
    }
}

// Each benchmark runs for at least one second.
BENCHMARK(BM_DirectAppend)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LockedAppend)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DirectUpdate)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LockedUpdate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void printRatio(const TimingReporter &reporter, const char *direct, const char *locked, const char *what)
{
    const double d = reporter.ms(direct), l = reporter.ms(locked);
    if (d > 0 && l > 0)
        std::printf("%s: %.3f ms, direct write %.3f ms, ratio %.2f (target <= 2.0)\n", what, l, d, l / d);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::run<QCoreApplication>(
        argc, argv, [] { std::printf("folder: %s\n", qPrintable(folder())); },
        [](const TimingReporter &reporter) {
            printRatio(reporter, "BM_DirectAppend", "BM_LockedAppend", "customer save (locked append)");
            printRatio(reporter, "BM_DirectUpdate", "BM_LockedUpdate", "stock decrease (locked update)");
        });
}
