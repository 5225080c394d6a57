// The product search over 100,000 cards (about 487 MB): "Cerca" with two
// criteria, beside `grep -c -i` for one word over the same file in the same run.
#include "ProductArchive.h"
#include "TimingReporter.h"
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf(
        "archive: %d products, %.1f MB\n", ProductArchive::kProducts, double(QFile(archivePath()).size()) / 1e6);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double grep = reporter.ms("BM_GrepOneWord");
    const double cerca = reporter.ms("BM_CercaTwoCriteria");
    if (grep > 0 && cerca > 0)
        std::printf("Cerca, brand and notes: %.1f ms, grep -c -i %.1f ms, ratio %.2f (target >= 1.0)\n", cerca, grep,
            grep / cerca);
    return 0;
}
