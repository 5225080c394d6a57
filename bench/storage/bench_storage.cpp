/*
 * Writes a synthetic customer archive once into a temporary folder and times several ways of
 * scanning it. RecordFile scans read each record and then decode no field, decode every field as a
 * view, copy the fields into one reused value array, or copy them into a new array per record. A
 * plain read in 1 MiB blocks that sums every byte serves as the reference. The archive is
 * generated on the first call to archive() and shared afterwards. A custom reporter keeps each
 * benchmark's throughput, and main prints ratios to the plain read after all runs.
 */
#include "customers/CustomerRecord.h"
#include "storage/FixedText.h"
#include "storage/RecordFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

// A customer archive of 100,000 cards scanned the way the lists, searches and
// the export scan it (RecordFile, every field loaded to QString), beside a
// plain sequential read of the same file touching every byte.

namespace {

// --records=N makes a smaller archive, for profiling under callgrind.
int kRecords = 100000;

// The list must not be empty: bounded(size) gives 0 to size - 1, and at() needs a valid index.
QString pick(QRandomGenerator &rng, const QStringList &list)
{
    return list.at(int(rng.bounded(quint32(list.size()))));
}

// Each character is '0' plus a value from 0 to 9. A count of 0 gives an empty string.
QString digits(QRandomGenerator &rng, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out.append(QChar(u'0' + int(rng.bounded(10u))));
    return out;
}

// Sentences joined until the text reaches about `length` characters.
QString prose(QRandomGenerator &rng, const QStringList &sentences, int length)
{
    QString out;
    // Whole sentences, each followed by a space, are appended until the length is reached. The
    // result is then cut to exactly `length`, so the last sentence may stop midway, and a length
    // of 0 gives an empty string.
    while (out.size() < length)
        out += pick(rng, sentences) + QLatin1Char(' ');
    return out.left(length);
}

// Fills every field of one customer from the generator, in a fixed order, so the same seed always
// gives the same archive. The card index n makes the PEC address and attachment paths differ from
// card to card. The free-text fields vary in length: Conducente 40 to 239 characters, Questioni 20
// to 139, and Note 40 to 249.
CustomerRecord::Values makeCustomer(QRandomGenerator &rng, int n)
{
    static const QStringList surnames
        = {"Rossi", "Bianchi", "Esposito", "Colombo", "Ricci", "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca",
            "Mancini", "Costa", "Giordano", "Lombardi", "Moretti", "Barbieri", "Fontana", "Santoro", "Mariani",
            "Rinaldi", "Caruso", "Ferrara", "Galli", "Martini", "Leone", "Longo", "Gentile", "Martinelli", "Vitale"};
    static const QStringList names = {"Mario", "Giuseppe", "Niccolò", "Francesca", "Chiara", "Luca", "Giulia", "Andrea",
        "Sara", "Matteo", "Noemi", "Federico", "Elena", "Lorenzo", "Martina", "Gabriele", "Alessia", "Tommaso"};
    static const QStringList companies = {"Autotrasporti %1 S.r.l.", "%1 & Figli S.n.c.", "Officina %1",
        "Gommeria %1 S.a.s.", "Ferramenta %1", "Studio tecnico %1"};
    static const QStringList streets = {"Via Roma", "Via Garibaldi", "Piazza Mazzini", "Corso Italia",
        "Via dell'Artigianato", "Viale Europa", "Via San Francesco d'Assisi"};
    static const QStringList towns = {"Bologna", "Castelfranco Emilia", "Reggio nell'Emilia", "Forlì",
        "Sant'Agata Bolognese", "Città di Castello", "Modena", "Cesena"};
    static const QStringList provinces = {"BO", "MO", "RE", "FC", "PG", "RA", "PR", "FE"};
    static const QStringList sentences = {"Consegna solo al mattino.", "Richiede fattura elettronica.",
        "Pneumatici invernali a novembre.", "Cliente puntuale nei pagamenti.", "Preferisce essere contattato via PEC.",
        "Sconto del 5% concordato sul listino.", "Ritiro merce presso il magazzino di via Emilia.",
        "Sollecitare il saldo della fattura di ottobre.", "Interessato a cerchi in lega e batterie."};

    CustomerRecord::Values v;
    using I = CustomerRecord::Index;
    v[I::Cognome] = pick(rng, surnames);
    v[I::Nome] = pick(rng, names);
    v[I::Ditta] = pick(rng, companies).arg(v[I::Cognome]);
    v[I::Sesso] = rng.bounded(2u) ? QStringLiteral("M") : QStringLiteral("F");
    v[I::Recapito] = QStringLiteral("+39 3") + digits(rng, 9);
    v[I::IndirizzoRes] = pick(rng, streets) + QStringLiteral(", %1").arg(rng.bounded(1, 200));
    v[I::ProvRes] = pick(rng, provinces);
    v[I::ComuneRes] = pick(rng, towns);
    v[I::CapRes] = QStringLiteral("4") + digits(rng, 4);
    // bounded(a, b) excludes b, so days run 01 to 28 (valid in every month), months 01 to 12, and
    // years 1940 to 1999.
    v[I::DataNasc] = QStringLiteral("%1/%2/19%3")
                         .arg(rng.bounded(1, 29), 2, 10, QLatin1Char('0'))
                         .arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0'))
                         .arg(rng.bounded(40, 100));
    v[I::ComuneNasc] = pick(rng, towns);
    v[I::ProvNasc] = pick(rng, provinces);
    v[I::TelCasa] = QStringLiteral("051 ") + digits(rng, 7);
    v[I::TelUff] = QStringLiteral("059 ") + digits(rng, 7);
    v[I::TelCel] = QStringLiteral("347 ") + digits(rng, 7);
    v[I::Pec] = v[I::Cognome].toLower().remove(QLatin1Char(' ')) + QStringLiteral("%1@pec.it").arg(n);
    v[I::Email] = v[I::Nome].toLower() + QLatin1Char('.') + v[I::Cognome].toLower().remove(QLatin1Char(' '))
        + QStringLiteral("@esempio.it");
    v[I::CodFisc] = QStringLiteral("RSSMRA80A01A944") + QChar(u'A' + int(rng.bounded(26u)));
    v[I::Carta] = QStringLiteral("4539 ") + digits(rng, 4) + QLatin1Char(' ') + digits(rng, 4) + QLatin1Char(' ')
        + digits(rng, 4);
    // Months 01 to 12 and years 2025 to 2030, since the upper bound 31 is excluded.
    v[I::ScadeCarta]
        = QStringLiteral("%1/20%2").arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0')).arg(rng.bounded(25, 31));
    v[I::PartitaIva] = digits(rng, 11);
    v[I::Iban] = QStringLiteral("IT60X05428") + digits(rng, 17);
    v[I::TipoPat] = QStringLiteral("Carta d'identità");
    v[I::NumPat] = QStringLiteral("CA") + digits(rng, 5) + QStringLiteral("AA");
    v[I::EnteRil] = QStringLiteral("Comune di ") + pick(rng, towns);
    v[I::DataRil] = QStringLiteral("12/03/2019");
    v[I::DataSca] = QStringLiteral("12/03/2030");
    v[I::Conducente] = prose(rng, sentences, 40 + int(rng.bounded(200u)));
    v[I::Questioni] = prose(rng, sentences, 20 + int(rng.bounded(120u)));
    v[I::Note] = prose(rng, sentences, 40 + int(rng.bounded(210u)));
    v[I::CodiceDest] = QStringLiteral("M5UXCR1");
    v[I::Ricontatta] = rng.bounded(4u) == 0 ? QStringLiteral("Sì") : QStringLiteral("No");
    // Writes three file and description pairs at File01 + f and Desc01 + f, which requires those
    // index entries to be consecutive.
    for (int f = 0; f < 3; ++f) {
        v[I::File01 + f] = QStringLiteral("Documenti_Allegati/cliente %1/allegato %2 del 2024.pdf").arg(n).arg(f + 1);
        v[I::Desc01 + f] = QStringLiteral("Contratto di fornitura e condizioni, versione %1").arg(f + 1);
    }
    return v;
}

// The archive, written once per run into a temporary folder.
struct Archive {
    // Owns the folder and removes it with the archive file when the Archive is destroyed.
    QTemporaryDir dir;
    QString path;
    // The file size read back after writing. It is used for throughput and as the expected total
    // of the plain read.
    qint64 bytes = 0;
};

// Builds the archive on the first call. The static unique_ptr is destroyed at exit, which removes
// the folder. kRecords must already hold its final value, which main sets from --records before
// anything calls this. Any open or write failure aborts the process.
const Archive &archive()
{
    static const std::unique_ptr<Archive> instance = [] {
        auto a = std::make_unique<Archive>();
        a->path = a->dir.filePath(QStringLiteral("Clienti.pro"));
        QFile file(a->path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QRandomGenerator rng(20240611);
        QByteArray block;
        QByteArray record;
        for (int n = 0; n < kRecords; ++n) {
            CustomerRecord::write(makeCustomer(rng, n), record);
            block += record;
            // Blocks go out once they pass 4 << 20 = 4,194,304 bytes, and the n + 1 == kRecords
            // test writes the last partial block.
            if (block.size() > (4 << 20) || n + 1 == kRecords) {
                if (file.write(block) != block.size())
                    std::abort();
                block.clear();
            }
        }
        // Closing flushes QFile's buffer, so the size read next covers every written byte.
        file.close();
        a->bytes = QFile(a->path).size();
        return a;
    }();
    return *instance;
}

// How much of each record scanCustomers decodes, from nothing to a new value array per record.
enum class Fields { Skipped, AsViews, IntoOneValues, IntoNewValues };

// Scans the archive as the list and search windows do. Fields::Skipped reads
// the records only, to tell the file layer's share from the fields' share.
void scanCustomers(benchmark::State &state, Fields fields)
{
    const Archive &a = archive();
    qint64 characters = 0;
    for (auto _ : state) {
        // A new RecordFile on each iteration, so opening and closing are timed along with the
        // scan.
        RecordFile file(a.path, CustomerRecord::Size);
        if (!file.openOrCreate()) {
            state.SkipWithError("cannot open the archive");
            return;
        }
        QByteArray buffer;
        CustomerRecord::Values values;
        FixedText::DecodedRecord decoded;
        qint64 records = 0;
        while (!file.atEnd()) {
            // In AsViews, readInPlace returns a pointer to the record, or null on failure. Each
            // field is then looked up by the offset and capacity from CustomerRecord::fields(),
            // and only the sizes are summed.
            if (fields == Fields::AsViews) {
                const char *record = file.readInPlace();
                if (!record) {
                    state.SkipWithError("read failed");
                    return;
                }
                decoded.assign(record, CustomerRecord::Size);
                for (const CustomerRecord::Field &f : CustomerRecord::fields())
                    characters += decoded.field(f.offset, f.capacity).size();
            } else if (!file.read(buffer)) {
                state.SkipWithError("read failed");
                return;
            } else if (fields == Fields::IntoNewValues)
                values = CustomerRecord::read(buffer);
            else if (fields == Fields::IntoOneValues)
                CustomerRecord::read(buffer, values);
            else
                characters += quint8(buffer[0]);
            // This loop runs in every mode. In AsViews and Skipped `values` is never filled, so it
            // adds the same default sizes on each record.
            for (const QString &v : values)
                characters += v.size();
            benchmark::DoNotOptimize(values);
            ++records;
        }
        // The count must equal kRecords, so a short or overlong scan is reported as an error
        // instead of timed as a success.
        if (!file.close() || records != kRecords) {
            state.SkipWithError("wrong record count");
            return;
        }
    }
    benchmark::DoNotOptimize(characters);
    state.SetBytesProcessed(state.iterations() * a.bytes);
    // Average characters per record over all iterations: 3 iterations of 100,000 records that sum
    // to 150,000,000 characters give 500. Skipped is left out because its sum is first bytes, not
    // characters.
    if (fields != Fields::Skipped)
        state.counters["chars/record"] = double(characters) / double(state.iterations()) / double(kRecords);
}

void BM_ScanRecordsOnly(benchmark::State &state)
{
    scanCustomers(state, Fields::Skipped);
}

void BM_ScanCustomerViews(benchmark::State &state)
{
    scanCustomers(state, Fields::AsViews);
}

void BM_ScanCustomers(benchmark::State &state)
{
    scanCustomers(state, Fields::IntoOneValues);
}

void BM_ScanCustomersFreshValues(benchmark::State &state)
{
    scanCustomers(state, Fields::IntoNewValues);
}

void BM_PlainRead(benchmark::State &state)
{
    const Archive &a = archive();
    constexpr qint64 kBlock = 1 << 20;
    // Left uninitialised because each read overwrites the part that is then summed.
    QByteArray block(kBlock, Qt::Uninitialized);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        QFile file(a.path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the archive");
            return;
        }
        qint64 total = 0;
        for (;;) {
            const qint64 n = file.read(block.data(), kBlock);
            if (n <= 0)
                break;
            // Touch every byte, eight at a time.
            const char *p = block.constData();
            qint64 i = 0;
            // memcpy reads each 8-byte word from any alignment. The second loop adds the last n %
            // 8 bytes one by one, so a 13-byte read is one word plus 5 single bytes.
            for (; i + 8 <= n; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, p + i, 8);
                sum += word;
            }
            for (; i < n; ++i)
                sum += static_cast<unsigned char>(p[i]);
            total += n;
        }
        // The total must match the size recorded when the archive was written, so a short read
        // counts as a failure.
        if (total != a.bytes) {
            state.SkipWithError("short read");
            return;
        }
    }
    // Keeps the summing from being removed, so every byte really is read.
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * a.bytes);
}

// Each benchmark runs for at least 2 seconds.
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanRecordsOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanCustomerViews)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanCustomers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanCustomersFreshValues)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints as the console does and keeps each benchmark's throughput for the ratio.
class ThroughputReporter : public benchmark::ConsoleReporter
{
public:
    // For plain iteration runs only, skipping aggregates such as mean or median, stores
    // bytes_per_second divided by 1e6 under the benchmark's function name. Repeated runs overwrite
    // earlier values, so the last one is kept. It then prints the runs as the console reporter
    // does.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                throughput[run.run_name.function_name] = double(it->second) / 1e6;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Keyed by function name and read by main once every benchmark has run.
    std::map<std::string, double> throughput; // MB/s
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the first --records= out of argv before benchmark::Initialize sees it, since the
    // library would report it as unrecognised. memmove shifts argc - i pointers, so the null
    // pointer that ends argv moves down too. A value below 1 or a non-number (atoi gives 0)
    // becomes 1.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--records=", 10) == 0) {
            kRecords = std::max(1, std::atoi(argv[i] + 10));
            std::memmove(argv + i, argv + i + 1, sizeof(char *) * size_t(argc - i));
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Builds the archive before any benchmark starts, so generation lands in no timing and the
    // size is ready to print.
    const Archive &a = archive();
    std::printf("archive: %d records of %d bytes, %.1f MB\n", kRecords, CustomerRecord::Size, double(a.bytes) / 1e6);
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Rates are bytes of the archive per second of the process's CPU time, so
    // that other work on a shared machine weighs less on them than on wall time.
    const auto rate = [&reporter](const char *name) {
        // A name that did not run gives 0, which the checks below treat as not measured.
        const auto it = reporter.throughput.find(name);
        return it == reporter.throughput.end() ? 0.0 : it->second;
    };
    const double plain = rate("BM_PlainRead");
    const double views = rate("BM_ScanCustomerViews");
    const double scan = rate("BM_ScanCustomers");
    const double fresh = rate("BM_ScanCustomersFreshValues");
    // Without both the plain read and the views scan there is no main ratio to print, so only a
    // note is printed and the program exits with 0.
    if (plain <= 0 || views <= 0) {
        std::printf("scan/plain ratio: not measured (run BM_PlainRead and BM_ScanCustomerViews together)\n");
        return 0;
    }
    std::printf("plain read: %.0f MB/s; scan, every field decoded as a view of its record: %.0f MB/s\n", plain, views);
    if (scan > 0)
        std::printf(
            "scan, every field copied into one reused QString array: %.0f MB/s (ratio %.2f)\n", scan, scan / plain);
    if (fresh > 0)
        std::printf("scan, every field into new QStrings per record: %.0f MB/s (ratio %.2f)\n", fresh, fresh / plain);
    // 900 MB/s for views against 1,500 MB/s for the plain read gives 0.60, above the 0.5 target.
    std::printf("scan/plain ratio: %.2f (target >= 0.5)\n", views / plain);
    return 0;
}
