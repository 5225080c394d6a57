// The customer export over 100,000 cards (about 315 MB): writing Clienti.xls
// beside writing the same bytes with one write call, and the export window
// from opening to the grid painted.
#include "FakePlatform.h"
#include "output/ExportWindows.h"
#include "output/SheetExport.h"
#include "output/SheetWorkbook.h"

#include <QApplication>
#include <QFile>
#include <QTableView>

#include "BenchMain.h"
#include "SampleCustomers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Number of customer cards written to Clienti.pro. The row counters of the export benchmarks come
// from the grid filled from this archive.
constexpr int kCustomers = 100000;

// Creates the fake platform and writes Clienti.pro on the first call; later calls return the same
// instance, which is never deleted. Each card from SampleCustomers::makeCustomer is serialised
// into one reused buffer and collected into blocks. A block goes to the file once it passes 8 MiB,
// and the last partial block goes when n + 1 reaches kCustomers.
FakePlatform &platform()
{
    static FakePlatform *instance = [] {
        auto *p = new FakePlatform;
        QFile file(p->programFile(QStringLiteral("Clienti.pro")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the benchmark archive");
        // A fixed seed makes every run write the same archive.
        QRandomGenerator rng(20260312);
        QByteArray block;
        QByteArray record;
        for (int n = 0; n < kCustomers; ++n) {
            // CustomerRecord::write fills `record` again for each card, and the bytes are appended
            // to the pending block.
            CustomerRecord::write(SampleCustomers::makeCustomer(rng, n), record);
            block += record;
            if (block.size() > (8 << 20) || n + 1 == kCustomers) {
                if (file.write(block) != block.size())
                    qFatal("cannot write the benchmark archive");
                block.clear();
            }
        }
        return p;
    }();
    return *instance;
}

// The filled grid shared by every benchmark. It is built from the customer sheet layout and filled
// from the archive on first use, so only the first caller pays for reading the archive.
const SheetExport::Grid &grid()
{
    static const SheetExport::Grid *instance = [] {
        auto *g = new SheetExport::Grid(SheetExport::customerSheet());
        g->fill(platform().programFile(QStringLiteral("Clienti.pro")));
        return g;
    }();
    return *instance;
}

// The baseline: the finished file's bytes handed to the system in one call.
void BM_WriteSameBytesOnce(benchmark::State &state)
{
    // The finished document bytes are built once, outside the loop. Each iteration then times only
    // opening the file, one write and a flush.
    const QByteArray bytes = SheetExport::document(grid());
    const QString path = platform().programFile(QStringLiteral("Baseline.xls"));
    for (auto _ : state) {
        QFile file(path);
        // Any failed step ends the benchmark with an error instead of timing a partial write.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            state.SkipWithError("cannot write the baseline file");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ExportCustomers(benchmark::State &state)
{
    const QString path = platform().programFile(QStringLiteral("Clienti.xls"));
    // The progress callback only counts its calls, so the timing includes invoking it but no work
    // behind it.
    qsizetype reports = 0;
    for (auto _ : state) {
        if (!SheetExport::write(path, grid(), [&](qsizetype) { ++reports; })) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["rows"] = double(grid().rowCount());
    // Throughput uses the size of the Clienti.xls actually written, not the size of the grid.
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// The workbook of the same grid, and its finished bytes written in one call.
void BM_ExportCustomersXlsx(benchmark::State &state)
{
    // Each iteration writes the whole workbook again to the same path.
    const QString path = platform().programFile(QStringLiteral("Clienti.xlsx"));
    for (auto _ : state) {
        if (!SheetExport::writeWorkbook(path, grid())) {
            state.SkipWithError("the workbook export failed");
            return;
        }
    }
    state.counters["rows"] = double(grid().rowCount());
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_WriteSameWorkbookBytesOnce(benchmark::State &state)
{
    // The export itself writes the workbook once before the loop, and the file is read back. The
    // baseline therefore writes exactly the bytes BM_ExportCustomersXlsx produces, and this setup
    // is not timed.
    const QString workbook = platform().programFile(QStringLiteral("Baseline-source.xlsx"));
    if (!SheetExport::writeWorkbook(workbook, grid())) {
        state.SkipWithError("the workbook export failed");
        return;
    }
    QFile source(workbook);
    if (!source.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the workbook");
        return;
    }
    const QByteArray bytes = source.readAll();
    const QString path = platform().programFile(QStringLiteral("Baseline.xlsx"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            state.SkipWithError("cannot write the baseline file");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Opening the export window: the archive read and the grid's first rows painted.
void BM_GridShown(benchmark::State &state)
{
    // Makes sure the archive exists before timing, so the first iteration measures only the
    // window.
    platform();
    int rows = 0;
    for (auto _ : state) {
        // A new window on each iteration. It is held in a unique_ptr so it can be destroyed while
        // the timer is paused.
        auto window = std::make_unique<TfrmExpClienti>(platform());
        window->show();
        auto *view = window->findChild<QTableView *>(QStringLiteral("grdRecords"));
        // Processing pending events lets the show take effect. The explicit repaint then paints
        // the viewport at once, so the iteration ends with the grid drawn, not merely scheduled.
        QApplication::processEvents();
        view->viewport()->repaint();
        state.PauseTiming();
        rows = view->model()->rowCount();
        // The window is destroyed while paused, so teardown stays out of the time.
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_WriteSameBytesOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ExportCustomers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WriteSameWorkbookBytesOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// These two run a fixed number of iterations (3 and 5) instead of a minimum time.
BENCHMARK(BM_ExportCustomersXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GridShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::run<QApplication>(
        argc, argv,
        [] { BenchMain::printArchive(kCustomers, "customers", platform().programFile(QStringLiteral("Clienti.pro"))); },
        [](const TimingReporter &reporter) {
            // Each ratio line is printed only when both timings are above zero. The speed ratio is
            // baseline over export: an export of 100 ms against a baseline of 40 ms gives 0.40,
            // below the 0.5 target printed beside it.
            const double once = reporter.ms("BM_WriteSameBytesOnce");
            if (const double ms = reporter.ms("BM_ExportCustomers"); ms > 0 && once > 0)
                std::printf("Clienti.xls written in %.1f ms, the same bytes in one call %.1f ms, speed ratio %.2f "
                            "(target >= 0.5)\n",
                    ms, once, once / ms);
            const double workbookOnce = reporter.ms("BM_WriteSameWorkbookBytesOnce");
            if (const double ms = reporter.ms("BM_ExportCustomersXlsx"); ms > 0 && workbookOnce > 0)
                std::printf("Clienti.xlsx written in %.1f ms, the same bytes in one call %.1f ms, speed ratio %.4f "
                            "(the workbook is compressed as it is written)\n",
                    ms, workbookOnce, workbookOnce / ms);
            // The window timing is printed by BenchMain::printWithin against a limit of 1000.
            BenchMain::printWithin(reporter, "BM_GridShown", "export window opened to grid painted", 1000);
        });
}
