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
#include "TimingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kCustomers = 100000;

using ArchiveBench::digits;
using ArchiveBench::pick;
using ArchiveBench::prose;

// Surnames from roots and endings (about 1,500 of them, Rossi among the
// commoner ones) and 120 towns, so one surname or one town picks out a few
// percent of the cards, as in a real archive.
QString surname(QRandomGenerator &rng)
{
    static const QStringList common = {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo"};
    static const QStringList roots = {"Bell", "Bert", "Bon", "Bruc", "Cald", "Cam", "Cap", "Carb", "Cas", "Cort", "Dal",
        "Fabr", "Fal", "Ferr", "Fior", "Gal", "Gam", "Gat", "Giac", "Gras", "Lanz", "Lomb", "Mar", "Mazz", "Mont",
        "Mor", "Neg", "Pag", "Pel", "Piv", "Ram", "Ric", "Rin", "Sal", "Sant", "Sart", "Serr", "Tosc", "Vald", "Vent",
        "Zan", "Zuc", "Benedett", "Castell", "Martin", "Pellegr", "Silvestr", "Valent", "Marches", "Guerr"};
    static const QStringList endings = {"i", "o", "ini", "etti", "ucci", "elli", "oni", "azzi", "otti", "ari", "esi",
        "ato", "ani", "ieri", "ucco", "aldi", "enghi", "occhi", "ola", "uzzi", "ardi", "asso", "eri", "acci", "ese",
        "igni", "assi", "edda", "anti", "osi"};
    if (rng.bounded(100u) < 14)
        return pick(rng, common);
    return pick(rng, roots) + pick(rng, endings);
}

QString town(QRandomGenerator &rng)
{
    static const QStringList towns = [] {
        QStringList t = {"Roma", "Milano", "Napoli", "Torino", "Bologna", "Firenze", "Genova", "Bari", "Verona",
            "Padova", "Modena", "Parma", "Reggio nell'Emilia", "Forlì", "Cesena", "Rimini", "Ravenna", "Ferrara",
            "Piacenza", "Imola", "Faenza", "Carpi", "Sassuolo", "Castelfranco Emilia", "Sant'Agata Bolognese",
            "Città di Castello", "Perugia", "Terni", "Arezzo", "Siena", "Pisa", "Livorno", "Lucca", "Prato", "Pistoia"};
        for (const char *stem : {"San Giovanni", "Castel", "Borgo", "Monte", "Villa", "Porto", "Santa Maria"})
            for (const char *place : {"in Persiceto", "del Lago", "al Piano", "Nuovo", "di Sopra", "Vecchio",
                     "sul Mare", "in Valle", "dei Boschi", "al Colle", "Marina", "Terme"})
                t << QStringLiteral("%1 %2").arg(QLatin1String(stem), QLatin1String(place));
        return t;
    }();
    return pick(rng, towns);
}

CustomerRecord::Values makeCustomer(QRandomGenerator &rng, int n)
{
    static const QStringList names = {"Mario", "Giuseppe", "Niccolò", "Francesca", "Chiara", "Luca", "Giulia", "Andrea",
        "Sara", "Matteo", "Noemi", "Federico", "Elena", "Lorenzo", "Martina", "Gabriele", "Alessia"};
    static const QStringList companies = {"Autotrasporti %1 S.r.l.", "%1 & Figli S.n.c.", "Officina %1",
        "Gommeria %1 S.a.s.", "Ferramenta %1", "Studio tecnico %1", "", "", ""};
    static const QStringList streets
        = {"Via Roma", "Via Garibaldi", "Piazza Mazzini", "Corso Italia", "Via dell'Artigianato", "Viale Europa"};
    static const QStringList sentences = {"Consegna solo al mattino.", "Richiede fattura elettronica.",
        "Pneumatici invernali a novembre.", "Cliente puntuale nei pagamenti.", "Preferisce essere contattato via PEC.",
        "Sconto del 5% concordato sul listino.", "Ritiro merce presso il magazzino di via Emilia.",
        "Sollecitare il saldo della fattura di ottobre.", "Interessato a cerchi in lega e batterie."};
    using I = CustomerRecord::Index;
    CustomerRecord::Values v;
    v[I::Cognome] = surname(rng);
    v[I::Nome] = pick(rng, names);
    v[I::Ditta] = pick(rng, companies).arg(v[I::Cognome]);
    v[I::Sesso] = rng.bounded(2u) ? QStringLiteral("M") : QStringLiteral("F");
    v[I::Recapito] = QStringLiteral("+39 3") + digits(rng, 9);
    v[I::IndirizzoRes] = pick(rng, streets) + QStringLiteral(", %1").arg(rng.bounded(1, 200));
    v[I::ProvRes] = QStringLiteral("BO");
    v[I::ComuneRes] = town(rng);
    v[I::CapRes] = QStringLiteral("4") + digits(rng, 4);
    v[I::DataNasc] = QStringLiteral("01/02/1970");
    v[I::ComuneNasc] = town(rng);
    v[I::TelCasa] = QStringLiteral("051 ") + digits(rng, 7);
    v[I::TelCel] = QStringLiteral("347 ") + digits(rng, 7);
    v[I::Pec] = QStringLiteral("cliente%1@pec.it").arg(n);
    v[I::Email] = QStringLiteral("cliente%1@esempio.it").arg(n);
    v[I::CodFisc] = QStringLiteral("RSSMRA80A01A944") + QChar(u'A' + int(rng.bounded(26u)));
    v[I::PartitaIva] = digits(rng, 11);
    v[I::Iban] = QStringLiteral("IT60X05428") + digits(rng, 17);
    v[I::Conducente] = prose(rng, sentences, 40 + int(rng.bounded(200u)));
    v[I::Questioni] = prose(rng, sentences, 20 + int(rng.bounded(120u)));
    v[I::Note] = prose(rng, sentences, 40 + int(rng.bounded(210u)));
    v[I::CodiceDest] = QStringLiteral("M5UXCR") + QChar(u'0' + int(rng.bounded(10u)));
    v[I::Ricontatta] = rng.bounded(4u) == 0 ? QStringLiteral("Sì") : QStringLiteral("No");
    for (int f = 0; f < 3; ++f) {
        v[I::File01 + f] = QStringLiteral("cliente %1 allegato %2.pdf").arg(n).arg(f + 1);
        v[I::Desc01 + f] = QStringLiteral("Contratto di fornitura, versione %1").arg(f + 1);
    }
    return v;
}

// The archive in the platform's program folder, written once per run.
FakePlatform &platform()
{
    static FakePlatform *instance = [] {
        auto *p = new FakePlatform;
        QRandomGenerator rng(20260312);
        ArchiveBench::writeArchive(p->programFile(CustomerLists::archiveName()), kCustomers,
            [&rng](int n, QByteArray &record) { CustomerRecord::write(makeCustomer(rng, n), record); });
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("archive: %d customers, %.1f MB\n", kCustomers, double(QFile(archivePath()).size()) / 1e6);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double grep = reporter.ms("BM_GrepOneWord");
    const auto ratio = [&](const char *name, const char *what, double target) {
        const double ms = reporter.ms(name);
        if (grep > 0 && ms > 0)
            std::printf(
                "%s: %.1f ms, grep -c -i %.1f ms, ratio %.2f (target >= %.1f)\n", what, ms, grep, grep / ms, target);
    };
    ratio("BM_CercaTwoCriteria", "Cerca, surname and town", 1.0);
    ratio("BM_CercaTenCriteria", "Cerca, all ten criteria", 0.5);
    if (const double ms = reporter.ms("BM_ListEveryCustomer"); ms > 0)
        std::printf("every customer listed, Cerca pressed to results painted: %.0f ms (target <= 1000 ms)\n", ms);
    if (const double ms = reporter.ms("BM_FindInEveryCustomer"); ms > 0)
        std::printf("list find over every line: %.1f ms (target <= 50 ms)\n", ms);
    if (const double ms = reporter.ms("BM_ScrollEveryCustomer"); ms > 0)
        std::printf("scroll to any line of the 100,000, painted: %.2f ms\n", ms);
    return 0;
}
