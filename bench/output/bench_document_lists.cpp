// The document search and the undelivered list over a year of 100,000
// documents (about 496 MB), beside `grep -c -i` for one word over the same
// file, run as a child process in the same run.
#include "FakePlatform.h"
#include "ddt/DdtRecord.h"
#include "output/SospesiDDT.h"
#include "output/TrovaDDT.h"
#include "storage/FixedText.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>

#include "ArchiveBench.h"
#include "BenchMain.h"
#include "SampleCustomers.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Every benchmark and the printed summary use this archive size. The generator writes exactly this
// many records, so changing it changes the archive file and every bytes-per-second figure.
constexpr int kDocuments = 100000;

// Builds one document with randomly filled fields and returns its fixed-layout bytes from
// DdtRecord::toRecord. The draws come from the shared generator in a fixed order, so the same seed
// and the same n always give the same archive, and adding or reordering a draw changes every
// document after it. The number field is n + 1, so documents are numbered from 1 to kDocuments.
QByteArray makeDocument(QRandomGenerator &rng, int n)
{
    using SampleCustomers::digits;
    using SampleCustomers::pick;
    // The empty entry leaves some documents with no payment text, so scans also meet blank fields.
    static const QStringList payments = {"Bonifico bancario 30 gg", "Rimessa diretta", "Ri.Ba. 60 gg d.f.", ""};
    static const QStringList sentences = {"Consegna al piano.", "Merce fragile, non capovolgere.",
        "Scaricare presso il magazzino di via Emilia.", "Telefonare prima della consegna.", "Imballo a rendere."};
    DdtDocument d;
    auto set = [&d](FieldId id, const QString &text) { d.setText(id, text); };
    // The customer field is the one the customer box in BM_TrovaCustomer searches for "rossi".
    const QString customer = SampleCustomers::surname(rng) + QLatin1Char(' ') + pick(rng, {"Mario", "Anna", "Luca"});
    set(DdtField::NumFatt, QString::number(n + 1));
    set(DdtField::Data,
        QStringLiteral("%1/%2/2024")
            .arg(1 + int(rng.bounded(28u)), 2, 10, QLatin1Char('0'))
            .arg(1 + int(rng.bounded(12u)), 2, 10, QLatin1Char('0')));
    set(DdtField::Ditta, QStringLiteral("Autotrasporti Emiliani S.r.l."));
    set(DdtField::ViaDitta, QStringLiteral("Via dell'Industria 12"));
    set(DdtField::CittaDitta, QStringLiteral("Modena"));
    set(DdtField::IvaDitta, QStringLiteral("01234567890"));
    set(DdtField::Cliente, customer);
    set(DdtField::ViaCliente, QStringLiteral("Via Roma %1").arg(rng.bounded(1, 200)));
    set(DdtField::CittaCliente, SampleCustomers::town(rng));
    set(DdtField::IvaCliente, digits(rng, 11));
    set(DdtField::Riferimenti, QStringLiteral("Ordine n. %1").arg(rng.bounded(1, 9999)));
    set(DdtField::Pagamento, pick(rng, payments));
    // Each document has between 1 and 8 article lines: bounded(8u) yields 0 to 7, and the + 1
    // keeps at least one line.
    const int lines = 1 + int(rng.bounded(8u));
    for (int l = 1; l <= lines; ++l) {
        set(DdtRecord::line(LineStem::Quant, l), QString::number(rng.bounded(1, 50)));
        set(DdtRecord::line(LineStem::Codice, l), QStringLiteral("ART-") + digits(rng, 5));
        set(DdtRecord::line(LineStem::Desc, l), SampleCustomers::prose(rng, sentences, 20 + int(rng.bounded(35u))));
        set(DdtRecord::line(LineStem::Prezzo, l), QStringLiteral("%1,50").arg(rng.bounded(1, 500)));
    }
    set(DdtField::TotFattura, QStringLiteral("%1,00").arg(rng.bounded(10, 9000)));
    set(DdtField::Note, SampleCustomers::prose(rng, sentences, int(rng.bounded(120u))));
    // bounded(5u) is 0 one time in five, so about four documents in five get the Saldata flag and
    // the rest do not.
    d.setFlag(DdtField::Saldata, rng.bounded(5u) != 0);
    return DdtRecord::toRecord(d);
}

// Creates the fake platform and writes its archive on the first call, then returns the same
// instance. The function-local static makes the build happen once per process, and the object is
// never deleted, so it outlives every benchmark.
FakePlatform &platform()
{
    static FakePlatform *instance = [] {
        auto *p = new FakePlatform;
        QFile file(p->programFile(QStringLiteral("2024.ddt")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the benchmark archive");
        // A fixed seed makes every run write the same archive, so timings from separate runs
        // compare like for like.
        QRandomGenerator rng(20240101);
        QByteArray block;
        for (int n = 0; n < kDocuments; ++n) {
            block += makeDocument(rng, n);
            // Records collect in memory and go out once the block passes 8 << 20 = 8,388,608
            // bytes. The n + 1 == kDocuments test flushes the last partial block, and without it
            // the tail of the archive would never be written.
            if (block.size() > (8 << 20) || n + 1 == kDocuments) {
                // A short write stops the whole run instead of benchmarking a truncated archive.
                if (file.write(block) != block.size())
                    qFatal("cannot write the benchmark archive");
                block.clear();
            }
        }
        return p;
    }();
    return *instance;
}

// Going through platform() makes sure the archive has been written before any caller opens the
// path.
QString archivePath()
{
    return platform().programFile(QStringLiteral("2024.ddt"));
}

// The reference timing: grep counts one word, ignoring case, over the same archive. The two
// program timings are printed against it.
void BM_GrepOneWord(benchmark::State &state)
{
    ArchiveBench::grepOneWord(state, QStringLiteral("rossi"), archivePath());
}

// "Cerca" with the customer box only.
void BM_TrovaCustomer(benchmark::State &state)
{
    // The window is built once, outside the loop, so only search() is timed. Each iteration
    // repeats the same query over the whole archive.
    TfrmTrovaDDT window(platform(), archivePath());
    window.findChild<QLineEdit *>(QStringLiteral("txtCliente"))->setText(QStringLiteral("rossi"));
    for (auto _ : state)
        window.search();
    // Reports the row count left by the last search, so a change in the number of matches shows up
    // beside the time.
    state.counters["listed"] = window.results().model().rowCount();
    // Each search counts as reading the whole archive, taken from the file's size on disk.
    state.SetBytesProcessed(state.iterations() * QFile(archivePath()).size());
}

// The undelivered list filled, as on every show of the window.
void BM_UndeliveredList(benchmark::State &state)
{
    // Forces the archive to be built before the timed loop, so its one-time cost does not land in
    // the first iteration.
    platform();
    int listed = 0;
    for (auto _ : state) {
        // A new window is constructed and shown on every iteration, and both steps are timed.
        TfrmSospesiDDT window(platform(), archivePath());
        window.show();
        // Reading the row count and closing the window run with the timer paused, so they stay out
        // of the measurement.
        state.PauseTiming();
        listed = window.panel().model().rowCount();
        window.close();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
    state.SetBytesProcessed(state.iterations() * QFile(archivePath()).size());
}

// Real time is used because grep runs as a child process, and its work does not count toward this
// process's CPU time. Each benchmark runs for at least 2 seconds.
BENCHMARK(BM_GrepOneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TrovaCustomer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UndeliveredList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // BenchMain::run gets the application type, a callback that prints the archive summary, and
    // one that receives the collected timings.
    return BenchMain::run<QApplication>(
        argc, argv, [] { BenchMain::printArchive(kDocuments, "documents", archivePath()); },
        [](const TimingReporter &reporter) {
            // Each call prints a program timing beside the grep timing of BM_GrepOneWord, under
            // the given label.
            BenchMain::printAgainstGrep(
                reporter, "BM_GrepOneWord", "BM_TrovaCustomer", "document search, customer box", 1.0);
            BenchMain::printAgainstGrep(
                reporter, "BM_GrepOneWord", "BM_UndeliveredList", "undelivered list filled", 1.0);
        });
}
