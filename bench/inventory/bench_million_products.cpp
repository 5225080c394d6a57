// A business that keeps every year: 1,000,000 product cards (about 4.9 GB).
// The inventory of every product, with the process's peak memory (VmHWM),
// beside a plain sequential read of the same file; and one Down-arrow move in
// the article import list holding every product, beside the same move in a
// list of 1,000 and one record read alone.
#include "../warehouse/ProductArchive.h"
#include "BenchMain.h"
#include "ddt/ImportaMagazzinoDoc.h"
#include "inventory/MenuRiepilogo.h"
#include "storage/ArchiveScan.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int kProducts = 1000000;
constexpr int kFewProducts = 1000; // the baseline list of the selection move

std::unique_ptr<FakePlatform> folderWith(int products)
{
    auto p = std::make_unique<FakePlatform>();
    QRandomGenerator rng(20260314);
    ArchiveBench::writeArchive(p->programFile(ProductLists::archiveName()), products,
        [&rng](int n, QByteArray &record) { ProductRecord::write(ProductArchive::makeProduct(rng, n), record); });
    return p;
}

FakePlatform &platform()
{
    static const std::unique_ptr<FakePlatform> instance = folderWith(kProducts);
    return *instance;
}

QString archivePath()
{
    return platform().programFile(ProductLists::archiveName());
}

// A /proc/self/status figure in MB ("VmHWM", "VmRSS"); 0 when not there.
double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Sets the peak back to the memory in use now, so the next peak is the
// inventory's own; false where the kernel does not allow it.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
}

struct Memory {
    double before = 0; // MB in use when Visualizza was pressed
    double peak = 0;   // MB, the highest during the inventory
    double lineBytes = 0;
    bool peakReset = false;
};
Memory g_inventory;
double g_moveListed = 0;
double g_fewListed = 0;

void BM_SequentialRead(benchmark::State &state)
{
    QByteArray chunk(1 << 20, '\0');
    qint64 total = 0;
    for (auto _ : state) {
        QFile file(archivePath());
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the archive");
            return;
        }
        qint64 n;
        while ((n = file.read(chunk.data(), chunk.size())) > 0)
            total += n;
    }
    state.SetBytesProcessed(total);
}

void BM_InventoryEveryProduct(benchmark::State &state)
{
    TfrmMenuRiepilogo menu(platform());
    menu.show();
    QApplication::processEvents();
    int lines = 0;
    platform().onModal = [&](QDialog &d) {
        d.show();
        d.repaint();
        state.PauseTiming();
        g_inventory.peak = statusMb("VmHWM");
        auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
        lines = view->model()->rowCount();
        qint64 chars = 0;
        for (int row = 0; row < lines; row += 1000)
            chars += view->model()->index(row, 0).data().toString().size();
        g_inventory.lineBytes = double(chars) * 1000 / (1 << 20);
        if (auto *t = d.findChild<QLabel *>(QStringLiteral("lblTotale")))
            std::printf("inventory total: %s\n", qPrintable(t->text()));
        state.ResumeTiming();
    };
    auto *button = menu.findChild<QAbstractButton *>(QStringLiteral("btnVisualizza"));
    for (auto _ : state) {
        state.PauseTiming();
        g_inventory.peakReset = resetPeak();
        g_inventory.before = statusMb("VmRSS");
        state.ResumeTiming();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    platform().onModal = nullptr;
    state.counters["listed"] = lines;
    state.counters["peak_MB"] = g_inventory.peak;
}

// Reading one record alone, spread over the whole file: the least a move can cost.
void BM_ReadOneRecord(benchmark::State &state)
{
    qint64 number = 1;
    for (auto _ : state) {
        number = (number + 7919 * 101) % kProducts + 1;
        if (!ArchiveScan::readOne(archivePath(), ProductRecord::Size, number)) {
            state.SkipWithError("cannot read a record");
            return;
        }
    }
}

// Down arrow in the import list of every product of folder, from its middle:
// the details follow the selection and the window repaints.
void moveSelection(benchmark::State &state, FakePlatform &folder, int products, double &listed)
{
    TfrmImportaMagazzinoDoc window(folder, nullptr);
    window.setLine(1);
    window.show();
    window.search();
    QListView *view = window.results().view();
    listed = view->model()->rowCount();
    if (listed < products) {
        state.SkipWithError("the search did not list every product");
        return;
    }
    view->setFocus();
    const int start = products / 2;
    window.results().selectRow(start);
    QApplication::processEvents();
    auto *code = window.findChild<QLabel *>(QStringLiteral("lblCodice"));
    const QString before = code ? code->text() : QString();
    for (auto _ : state) {
        QTest::keyClick(view, Qt::Key_Down);
        QApplication::processEvents();
    }
    state.counters["listed"] = listed;
    if (window.results().selectedRow() <= start || !code || code->text() == before)
        state.SkipWithError("the selection or the details did not move");
}

// The same move over a short list: the baseline a long list should match.
void BM_SelectionMoveFewProducts(benchmark::State &state)
{
    static const std::unique_ptr<FakePlatform> few = folderWith(kFewProducts);
    moveSelection(state, *few, kFewProducts, g_fewListed);
}

void BM_SelectionMove(benchmark::State &state)
{
    moveSelection(state, platform(), kProducts, g_moveListed);
}

BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_InventoryEveryProduct)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReadOneRecord)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2000);
BENCHMARK(BM_SelectionMoveFewProducts)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_SelectionMove)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::run<QApplication>(
        argc, argv, [] { BenchMain::printArchive(kProducts, "products", archivePath()); },
        [](const TimingReporter &reporter) {
            if (const double read = reporter.ms("BM_SequentialRead"), ms = reporter.ms("BM_InventoryEveryProduct");
                read > 0 && ms > 0)
                std::printf(
                    "inventory of every product: %.0f ms, sequential read %.0f ms, ratio %.2f\n", ms, read, ms / read);
            if (g_inventory.peak > 0)
                std::printf("inventory peak memory: %.0f MB (%s), %.0f MB in use before, lines about %.0f MB "
                            "(target <= 300 MB)\n",
                    g_inventory.peak, g_inventory.peakReset ? "peak of the inventory alone" : "peak of the process",
                    g_inventory.before, g_inventory.lineBytes);
            if (const double few = reporter.ms("BM_SelectionMoveFewProducts"), move = reporter.ms("BM_SelectionMove");
                few > 0 && move > 0)
                std::printf("selection move over %.0f listed products: %.2f ms, over %.0f %.2f ms, ratio %.2f, "
                            "one record read alone %.3f ms (target <= 5 ms)\n",
                    g_moveListed, move, g_fewListed, few, move / few, reporter.ms("BM_ReadOneRecord"));
        });
}
