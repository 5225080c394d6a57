// Browsing a year archive of 10,000 documents: Last, then Previous 100 times,
// each a full open-seek-read-fill-close cycle, beside the bare
// open-seek-read-close of the same records and beside decoding without a window.
#include "FakePlatform.h"
#include "ddt/DDT.h"
#include "ddt/DdtRecord.h"
#include "storage/ArchiveForm.h"
#include "storage/RecordFile.h"

#include <QApplication>
#include <QTemporaryDir>

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// Record numbers run from 1 to 10,000, because makeArchive gives document i the number i + 1.
constexpr int kDocuments = 10000;
// Each iteration makes one Last move and kSteps Previous moves, so it does kSteps + 1 = 101
// cycles, which is what report counts.
constexpr int kSteps = 100;

// WindowCycles writes the archive into the platform's program folder and then selects year "2026"
// in the window, so this file name and that year should stay in step.
QString archivePath(const QString &folder)
{
    return folder + QStringLiteral("/2026.ddt");
}

// The whole archive is built in memory as kDocuments records and written in one call; the
// RecordFile only has to open or create the path, and any failure there stops the program.
void makeArchive(const QString &path)
{
    RecordFile file(path, DdtRecord::Size);
    if (!file.openOrCreate())
        qFatal("cannot create the benchmark archive");
    QByteArray all;
    for (int i = 0; i < kDocuments; ++i) {
        DdtDocument doc;
        doc.setText(DdtField::NumFatt, QString::number(i + 1));
        doc.setText(DdtField::Data, QStringLiteral("12/12/2026"));
        doc.setText(DdtField::Cliente, QStringLiteral("Cliente numero %1 S.r.l.").arg(i));
        doc.setText(DdtField::Ditta, QStringLiteral("Trasporti Bollavia S.p.A."));
        // Every article line up to DdtRecord::LineCount is filled, and a 200-character note is
        // added, so that decoding and filling the window do the most work per record.
        for (int line = 1; line <= DdtRecord::LineCount; ++line) {
            doc.setText(DdtRecord::line(LineStem::Quant, line), QString::number(line));
            doc.setText(DdtRecord::line(LineStem::Codice, line), QStringLiteral("ART-%1").arg(line));
            doc.setText(DdtRecord::line(LineStem::Desc, line),
                QStringLiteral("Articolo di prova con una descrizione lunga %1").arg(line));
            doc.setText(DdtRecord::line(LineStem::Prezzo, line), QStringLiteral("12,50"));
            doc.setText(DdtRecord::line(LineStem::Importo, line), QStringLiteral("125,00"));
        }
        doc.setText(DdtField::Note, QString(200, QLatin1Char('n')));
        // readCycles seeks by DdtRecord::Size, so each appended record must be exactly that many
        // bytes for record k to start at k × Size.
        all += DdtRecord::toRecord(doc);
    }
    // Opening with WriteOnly truncates whatever openOrCreate left, so the file holds exactly the
    // concatenated records.
    QFile raw(path);
    raw.open(QIODevice::WriteOnly);
    raw.write(all);
}

void report(benchmark::State &state)
{
    // With kIsRate the count is divided by elapsed seconds; for example, 5 iterations give 505
    // cycles, reported per second.
    state.counters["cycles"]
        = benchmark::Counter(double(kSteps + 1) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Last, then Previous kSteps times, as bare open-seek-read-close cycles;
// with decode, each record also becomes a document value.
void readCycles(benchmark::State &state, bool decode)
{
    // The archive is built before the timed loop and goes away with the temporary directory when
    // the function returns.
    QTemporaryDir dir;
    makeArchive(archivePath(dir.path()));
    QByteArray buffer;
    for (auto _ : state) {
        // Step runs from 0 to kSteps inclusive: the zero-based indexes go from 9,999 (the last
        // record) down to 9,899.
        for (int step = 0; step <= kSteps; ++step) {
            // Each cycle constructs its own RecordFile, so opening and closing are timed in every
            // step and not just once.
            RecordFile file(archivePath(dir.path()), DdtRecord::Size);
            // The stages short-circuit: the first one that fails skips the benchmark, and later
            // stages are not tried.
            if (!file.openOrCreate() || !file.seek(kDocuments - 1 - step) || !file.read(buffer) || !file.close()) {
                state.SkipWithError("archive cycle failed");
                return;
            }
            // The call keeps the read from being treated as dead work when decode is false.
            benchmark::DoNotOptimize(buffer.data());
            if (decode) {
                DdtDocument doc = DdtRecord::fromRecord(buffer);
                benchmark::DoNotOptimize(doc);
            }
        }
    }
    report(state);
}

void BareCycles(benchmark::State &state)
{
    readCycles(state, false);
}

void DecodeCycles(benchmark::State &state)
{
    readCycles(state, true);
}

void WindowCycles(benchmark::State &state)
{
    FakePlatform platform;
    makeArchive(archivePath(platform.programFolder()));
    TfrmDDT window(platform);
    window.setYear(QStringLiteral("2026"));
    window.show();
    for (auto _ : state) {
        window.archive().last();
        for (int step = 0; step < kSteps; ++step)
            window.archive().previous();
    }
    // Last shows document 10,000, and 100 Previous moves should end on 9,900; any other number
    // means a move was skipped or repeated.
    if (window.currentNumber() != kDocuments - kSteps)
        state.SkipWithError("browsing ended on the wrong document");
    report(state);
}

BENCHMARK(BareCycles)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeCycles)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowCycles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::run<QApplication>(argc, argv, {}, [](const TimingReporter &reporter) {
        const double bare = reporter.ms("BareCycles");
        const double decode = reporter.ms("DecodeCycles");
        const double window = reporter.ms("WindowCycles");
        if (bare > 0 && window > 0) {
            std::printf(
                "\n%d cycles: bare open-seek-read-close %.3f ms, with decoding %.3f ms, through the window %.3f ms\n",
                kSteps + 1, bare, decode, window);
            // The three shares add up to 100%: with bare 10 ms, decode 14 ms and window 40 ms, the
            // line prints I/O 25%, decoding 10% and filling 65%.
            std::printf("window/bare ratio: %.1fx; of the window's time, I/O %.0f%%, decoding %.0f%%, filling the "
                        "controls %.0f%%\n",
                window / bare, 100 * bare / window, 100 * (decode - bare) / window, 100 * (window - decode) / window);
        }
    });
}
