// The inventory of all 100,000 products (about 487 MB), from "Visualizza"
// pressed to the list shown with its total, and the below-minimum list from
// "Sottoscorta" pressed to the list shown.
#include "../warehouse/ProductArchive.h"
#include "BenchMain.h"
#include "inventory/MenuRiepilogo.h"
#include "warehouse/Magazzino.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <cstdio>

namespace {

using ProductArchive::platform;

// Presses button and times it up to the modal list painted; the list's line
// count and the total it showed are kept.
void timeList(benchmark::State &state, QWidget &window, const char *button)
{
    int lines = 0;
    QString total;
    platform().onModal = [&](QDialog &d) {
        d.show();
        d.repaint();
        state.PauseTiming();
        lines = d.findChild<QListView *>(QStringLiteral("lstRecords"))->model()->rowCount();
        if (auto *t = d.findChild<QLabel *>(QStringLiteral("lblTotale")))
            total = t->text();
        state.ResumeTiming();
    };
    auto *b = window.findChild<QAbstractButton *>(QLatin1String(button));
    for (auto _ : state)
        QTest::mouseClick(b, Qt::LeftButton);
    platform().onModal = nullptr;
    state.counters["listed"] = lines;
    if (!total.isEmpty())
        std::printf("inventory total: %s\n", qPrintable(total));
}

void BM_InventoryEveryProduct(benchmark::State &state)
{
    TfrmMenuRiepilogo menu(platform());
    menu.show();
    QApplication::processEvents();
    timeList(state, menu, "btnVisualizza");
}

void BM_BelowMinimumList(benchmark::State &state)
{
    TfrmMagazzino card(platform());
    card.show();
    QApplication::processEvents();
    timeList(state, card, "cmdSottoscorta");
}

BENCHMARK(BM_InventoryEveryProduct)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BelowMinimumList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::run<QApplication>(
        argc, argv,
        [] { BenchMain::printArchive(ProductArchive::kProducts, "products", ProductArchive::archivePath()); },
        [](const TimingReporter &reporter) {
            BenchMain::printWithin(reporter, "BM_InventoryEveryProduct",
                "inventory of every product, Visualizza pressed to list shown", 1000);
            BenchMain::printWithin(
                reporter, "BM_BelowMinimumList", "below-minimum list, Sottoscorta pressed to list shown", 1000);
        });
}
