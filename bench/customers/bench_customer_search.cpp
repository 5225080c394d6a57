// The customer search over 100,000 cards (about 315 MB): "Cerca" with two
// criteria and with all ten, beside `grep -c -i` for one word over the same
// file, run as a child process in the same run; then every card listed (from
// Cerca pressed to the results panel painted) and the list find over it.
#include "FakePlatform.h"
#include "customers/CustomerLists.h"
#include "customers/TrovaClienti.h"
#include "storage/ArchiveScan.h"
#include "storage/ByteSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include "ArchiveBench.h"
#include "BenchMain.h"
#include "SampleCustomers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kCustomers = 100000;

// The archive in the platform's program folder, written once per run.
FakePlatform &platform()
{
    static FakePlatform *instance = [] {
        auto *p = new FakePlatform;
        QRandomGenerator rng(20260312);
        ArchiveBench::writeArchive(
            p->programFile(CustomerLists::archiveName()), kCustomers, [&rng](int n, QByteArray &record) {
                CustomerRecord::write(SampleCustomers::makeCustomer(rng, n), record);
            });
        return p;
    }();
    return *instance;
}

QString archivePath()
{
    return platform().programFile(CustomerLists::archiveName());
}

using Criteria = std::vector<std::pair<const char *, QString>>;

// Two criteria a user types: a surname and a town.
const Criteria kTwo = {{"txtCognome", "rossi"}, {"txtComuneRes", "bologna"}};
// All ten boxes, each with a word a customer has in that field.
const Criteria kTen = {{"txtCognome", "rossi"}, {"txtDitta", "s.r.l."}, {"txtPartitaIva", "1"},
    {"txtCodFisc", "rssmra"}, {"txtComuneRes", "o"}, {"txtTelCel", "347"}, {"txtConducente", "consegna"},
    {"txtCodiceDest", "m5uxcr"}, {"txtQuestioni", "a"}, {"txtNote", "fattura"}};

int listedLines(TfrmTrovaClienti &window)
{
    return window.results().model().rowCount();
}

void searchWith(benchmark::State &state, const Criteria &criteria)
{
    TfrmTrovaClienti window(platform(), nullptr);
    for (const auto &[box, text] : criteria)
        window.findChild<QLineEdit *>(QLatin1String(box))->setText(text);
    for (auto _ : state)
        window.search();
    state.counters["listed"] = listedLines(window);
    state.SetBytesProcessed(state.iterations() * QFile(archivePath()).size());
}

void BM_CercaTwoCriteria(benchmark::State &state)
{
    searchWith(state, kTwo);
}

void BM_CercaTenCriteria(benchmark::State &state)
{
    searchWith(state, kTen);
}

// Only surname, to tell how many cards one word picks out.
void BM_CercaSurname(benchmark::State &state)
{
    searchWith(state, {{"txtCognome", "rossi"}});
}

void BM_GrepOneWord(benchmark::State &state)
{
    ArchiveBench::grepOneWord(state, QStringLiteral("rossi"), archivePath());
}

// Every card listed: from Cerca pressed to the results panel painted.
void BM_ListEveryCustomer(benchmark::State &state)
{
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfrmTrovaClienti>(platform(), nullptr);
        window->show();
        QApplication::processEvents();
        auto *cerca = window->findChild<QPushButton *>(QStringLiteral("btnCerca"));
        QWidget *results = window->findChild<QWidget *>(QStringLiteral("panContainer"));
        state.ResumeTiming();

        QTest::mouseClick(cerca, Qt::LeftButton);
        QApplication::processEvents();
        window->repaint();

        state.PauseTiming();
        if (!results->isVisible()) {
            state.SkipWithError("the results panel is not shown");
            return;
        }
        lines = listedLines(*window);
        window.reset();
        state.ResumeTiming();
    }
    state.counters["listed"] = lines;
}

// "Trova" over the 100,000 lines, with a text no line holds: every line examined.
void BM_FindInEveryCustomer(benchmark::State &state)
{
    TfrmTrovaClienti window(platform(), nullptr);
    window.search();
    ListPanel &panel = window.results();
    panel.findBox()->setText(QStringLiteral("nessuna riga contiene questo"));
    for (auto _ : state)
        panel.find();
    qint64 characters = 0;
    for (const QString &line : panel.model().lines())
        characters += line.size();
    state.counters["lines"] = panel.model().rowCount();
    state.counters["chars/line"] = double(characters) / double(panel.model().rowCount());
}

// Scrolling the 100,000 lines: a jump to a line anywhere, painted.
void BM_ScrollEveryCustomer(benchmark::State &state)
{
    TfrmTrovaClienti window(platform(), nullptr);
    window.show();
    window.search();
    QListView *view = window.results().view();
    QRandomGenerator rng(7);
    const int rows = view->model()->rowCount();
    for (auto _ : state) {
        view->scrollTo(view->model()->index(int(rng.bounded(quint32(rows))), 0), QAbstractItemView::PositionAtTop);
        view->viewport()->repaint();
    }
}

// "Trova" again with the same key: from one match to the next.
void BM_FindNextInEveryCustomer(benchmark::State &state)
{
    TfrmTrovaClienti window(platform(), nullptr);
    window.search();
    ListPanel &panel = window.results();
    panel.findBox()->setText(QStringLiteral("bologna"));
    for (auto _ : state)
        panel.find();
}

BENCHMARK(BM_GrepOneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CercaSurname)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CercaTwoCriteria)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CercaTenCriteria)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ListEveryCustomer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FindInEveryCustomer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ScrollEveryCustomer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FindNextInEveryCustomer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::run<QApplication>(
        argc, argv, [] { BenchMain::printArchive(kCustomers, "customers", archivePath()); },
        [](const TimingReporter &reporter) {
            BenchMain::printAgainstGrep(
                reporter, "BM_GrepOneWord", "BM_CercaTwoCriteria", "Cerca, surname and town", 1.0);
            BenchMain::printAgainstGrep(
                reporter, "BM_GrepOneWord", "BM_CercaTenCriteria", "Cerca, all ten criteria", 0.5);
            BenchMain::printWithin(
                reporter, "BM_ListEveryCustomer", "every customer listed, Cerca pressed to results painted", 1000);
            if (const double ms = reporter.ms("BM_FindInEveryCustomer"); ms > 0)
                std::printf("list find over every line: %.1f ms (target <= 50 ms)\n", ms);
            if (const double ms = reporter.ms("BM_ScrollEveryCustomer"); ms > 0)
                std::printf("scroll to any line of the 100,000, painted: %.2f ms\n", ms);
        });
}
