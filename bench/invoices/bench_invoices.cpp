// The month's uninvoiced documents over a year of 100,000 documents (about
// 496 MB), beside `grep -c -i` for one word over the same file; and 1,000
// invoices created with their files in one run.
#include "ddt/DdtRecord.h"
#include "invoices/InvoiceBatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ArchiveBench.h"
#include "BenchMain.h"
#include "SampleCustomers.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Documents are spread by 1 + n % 12, so each month gets 8,333 or 8,334 of them.
constexpr int kDocuments = 100000;
constexpr int kInvoices = 1000;

// Ten digits and their check digit: a VAT number the invoice accepts.
QString vatNumber(int n)
{
    // The number is zero-padded to ten digits; for example, n = 1000 gives "0000001000". Values
    // above ten digits would not be truncated, but callers pass only 1000 to 2999.
    QString digits = QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int d = digits[i].digitValue();
        // The second, fourth, and further even-position digits are doubled, and 9 is subtracted
        // from any result above 9. For "0000001000" only the 1 at index 6 counts, undoubled, so
        // the sum is 1.
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // The outer % 10 turns a sum that is already a multiple of 10 into check digit 0 rather than
    // 10; a sum of 1 gives 9, so "00000010009".
    return digits + QString::number((10 - sum % 10) % 10);
}

// The day is drawn from 1 to 28, so the date is valid in every month. The issuer is fixed, and
// documents drawn with the same customer number share one VAT number.
QByteArray makeDocument(QRandomGenerator &rng, int n, int month, int customer)
{
    DdtDocument d;
    const auto set = [&d](FieldId id, const QString &text) { d.setText(id, text); };
    set(DdtField::NumFatt, QString::number(n + 1));
    set(DdtField::Data,
        QStringLiteral("%1/%2/2026")
            .arg(1 + int(rng.bounded(28u)), 2, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0')));
    set(DdtField::Ditta, QStringLiteral("Autotrasporti Emiliani S.r.l."));
    set(DdtField::ViaDitta, QStringLiteral("Via dell'Industria 12"));
    set(DdtField::CapDitta, QStringLiteral("41121"));
    set(DdtField::CittaDitta, QStringLiteral("Modena"));
    set(DdtField::ProvDitta, QStringLiteral("MO"));
    set(DdtField::IvaDitta, QStringLiteral("01234567897"));
    set(DdtField::Cliente, SampleCustomers::surname(rng) + QStringLiteral(" S.r.l."));
    set(DdtField::ViaCliente, QStringLiteral("Via Roma %1").arg(rng.bounded(1, 200)));
    set(DdtField::CapCliente, QStringLiteral("40121"));
    set(DdtField::CittaCliente, SampleCustomers::town(rng));
    set(DdtField::ProvCliente, QStringLiteral("BO"));
    set(DdtField::IvaCliente, vatNumber(1000 + customer));
    set(DdtField::PercIva, QStringLiteral("22"));
    // Each document has between 1 and 8 article lines.
    const int lines = 1 + int(rng.bounded(8u));
    // Every line description contains "rossi", which is the word BM_GrepOneWord counts over the
    // same file.
    for (int l = 1; l <= lines; ++l) {
        set(DdtRecord::line(LineStem::Quant, l), QString::number(rng.bounded(1, 50)));
        set(DdtRecord::line(LineStem::Codice, l), QStringLiteral("ART-") + SampleCustomers::digits(rng, 5));
        set(DdtRecord::line(LineStem::Desc, l), QStringLiteral("Articolo rossi %1").arg(l));
        set(DdtRecord::line(LineStem::Prezzo, l), QStringLiteral("%1,50").arg(rng.bounded(1, 500)));
        set(DdtRecord::line(LineStem::PercSconto, l), l % 3 == 0 ? QStringLiteral("10") : QString());
        d.setFlag(DdtRecord::line(LineStem::Es, l), l == 5);
    }
    // Every generated document is marked Saldata.
    d.setFlag(DdtField::Saldata, true);
    return DdtRecord::toRecord(d);
}

QTemporaryDir &folder()
{
    // The archive is built on first call and shared by archivePath, the grep baseline, and the
    // pending search; the fixed seed makes every run write the same data.
    static QTemporaryDir *dir = [] {
        auto *d = new QTemporaryDir;
        QRandomGenerator rng(20260101);
        // Documents spread over the year, 2,000 customers.
        ArchiveBench::writeArchive(d->filePath(QStringLiteral("2026.ddt")), kDocuments,
            [&](int n, QByteArray &r) { r = makeDocument(rng, n, 1 + n % 12, int(rng.bounded(2000u))); });
        return d;
    }();
    return *dir;
}

QString archivePath()
{
    return folder().filePath(QStringLiteral("2026.ddt"));
}

void BM_GrepOneWord(benchmark::State &state)
{
    ArchiveBench::grepOneWord(state, QStringLiteral("rossi"), archivePath());
}

void BM_PendingMonth(benchmark::State &state)
{
    size_t customers = 0;
    for (auto _ : state)
        customers = InvoiceBatch::pending(folder().path(), 2026, 11).customers.size();
    state.counters["customers"] = double(customers);
    // Bytes processed are the whole file per iteration, so the throughput lines up with grep's
    // pass over the same file.
    state.SetBytesProcessed(state.iterations() * QFile(archivePath()).size());
}

// 1,000 customers with one November document each, all invoiced in one run
// (composition, 1,000 XML files written and synced, 1,000 records appended).
void BM_Create1000(benchmark::State &state)
{
    QTemporaryDir dir;
    QRandomGenerator rng(20261130);
    // A separate small archive is written: document n is for customer n, in November, so each of
    // the 1,000 customers has exactly one document.
    ArchiveBench::writeArchive(dir.filePath(QStringLiteral("2026.ddt")), kInvoices,
        [&](int n, QByteArray &r) { r = makeDocument(rng, n, 11, n); });
    std::vector<InvoiceBatch::Choice> choices;
    for (int n = 0; n < kInvoices; ++n)
        choices.push_back({vatNumber(1000 + n), {n + 1}});
    size_t created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The invoice archive, the ini file, and the electronic invoice folder left by the
        // previous iteration are removed untimed, so each create starts from the same state.
        QFile::remove(dir.filePath(QStringLiteral("2026.fat")));
        QFile::remove(dir.filePath(QStringLiteral("Fatturazione.ini")));
        QDir(dir.filePath(QStringLiteral("Fatture elettroniche"))).removeRecursively();
        state.ResumeTiming();
        const InvoiceBatch::Outcome outcome
            = InvoiceBatch::create(dir.path(), 2026, choices, QDate(2026, 11, 30), false);
        // Any status other than Ok skips the benchmark with the batch's own message.
        if (outcome.status != InvoiceBatch::Outcome::Status::Ok) {
            state.SkipWithError(qPrintable(outcome.message));
            return;
        }
        created = outcome.created.size();
    }
    state.counters["invoices"] = double(created);
}

BENCHMARK(BM_GrepOneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PendingMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Create1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Only a QCoreApplication is needed here, since nothing in this benchmark opens a window.
    return BenchMain::run<QCoreApplication>(
        argc, argv, [] { BenchMain::printArchive(kDocuments, "documents", archivePath()); },
        [](const TimingReporter &reporter) {
            BenchMain::printAgainstGrep(
                reporter, "BM_GrepOneWord", "BM_PendingMonth", "month's uninvoiced documents listed", 1.0);
            BenchMain::printWithin(reporter, "BM_Create1000", "1,000 invoices created with their files", 2000);
        });
}
