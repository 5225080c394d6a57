// The product search over 100,000 cards (about 487 MB): "Cerca" with two
// criteria, beside `grep -c -i` for one word over the same file in the same run.
#include "BenchMain.h"
#include "ProductArchive.h"
#include "warehouse/TrovaMagazzino.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

namespace {

using ProductArchive::archivePath;
using ProductArchive::platform;

void BM_GrepOneWord(benchmark::State &state)
{
    ArchiveBench::grepOneWord(state, QStringLiteral("acme"), archivePath());
}

// A brand and a word of the notes.
void BM_CercaTwoCriteria(benchmark::State &state)
{
    TfrmTrovaMagazzino window(platform(), nullptr);
    window.findChild<QLineEdit *>(QStringLiteral("txtMarca"))->setText(QStringLiteral("acme"));
    window.findChild<QLineEdit *>(QStringLiteral("txtNote"))->setText(QStringLiteral("difetto"));
    for (auto _ : state)
        window.search();
    state.counters["listed"] = window.results().model().rowCount();
    state.SetBytesProcessed(state.iterations() * QFile(archivePath()).size());
}

BENCHMARK(BM_GrepOneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CercaTwoCriteria)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::run<QApplication>(
        argc, argv, [] { BenchMain::printArchive(ProductArchive::kProducts, "products", archivePath()); },
        [](const TimingReporter &reporter) {
            BenchMain::printAgainstGrep(
                reporter, "BM_GrepOneWord", "BM_CercaTwoCriteria", "Cerca, brand and notes", 1.0);
        });
}
