#include "ddt/DdtLogo.h"
#include "output/DdtPage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

// DDT.pdf for a transport document with all thirty article lines filled,
// written through the engine (fill, prepare, write) and, for comparison,
// drawn straight onto QPdfWriter: the same texts alone, and the same whole
// page (texts, rectangles, lines and logo).

namespace {

DdtDocument fullDocument()
{
    DdtDocument d;
    d.setTexts({
        {QStringLiteral("NumFatt"), QStringLiteral("1234")},
        {QStringLiteral("Data"), QStringLiteral("05/03/2026")},
        {QStringLiteral("Ditta"), QStringLiteral("Trasporti Verdi S.r.l.")},
        {QStringLiteral("ViaDitta"), QStringLiteral("Via Roma 1")},
        {QStringLiteral("CapDitta"), QStringLiteral("20100")},
        {QStringLiteral("CittaDitta"), QStringLiteral("Milano")},
        {QStringLiteral("ProvDitta"), QStringLiteral("MI")},
        {QStringLiteral("IvaDitta"), QStringLiteral("01234567890")},
        {QStringLiteral("CodFiscDitta"), QStringLiteral("VRDTRS80A01F205X")},
        {QStringLiteral("Libero01"), QStringLiteral("Tel. 02 1234567")},
        {QStringLiteral("Libero02"), QStringLiteral("info@verdi.it")},
        {QStringLiteral("Cliente"), QStringLiteral("Rossi Mario S.r.l.")},
        {QStringLiteral("ViaCliente"), QStringLiteral("Corso Italia 22")},
        {QStringLiteral("CapCliente"), QStringLiteral("00100")},
        {QStringLiteral("CittaCliente"), QStringLiteral("Roma")},
        {QStringLiteral("ProvCliente"), QStringLiteral("RM")},
        {QStringLiteral("IvaCliente"), QStringLiteral("09876543210")},
        {QStringLiteral("CodFiscCliente"), QStringLiteral("RSSMRA80A01H501U")},
        {QStringLiteral("Riferimenti"), QStringLiteral("Ordine 45 del 01/03/2026")},
        {QStringLiteral("Pagamento"), QStringLiteral("Bonifico 30 gg")},
        {QStringLiteral("Banca"), QStringLiteral("Banca Popolare")},
        {QStringLiteral("Iban"), QStringLiteral("IT60X0542811101000000123456")},
        {QStringLiteral("Note"), QStringLiteral("Consegna al piano, citofonare")},
        {QStringLiteral("Vettore"), QStringLiteral("Corriere Rapido")},
        {QStringLiteral("Destinazione"), QStringLiteral("Magazzino di Roma")},
        {QStringLiteral("Causale"), QStringLiteral("Vendita")},
        {QStringLiteral("Aspetto"), QStringLiteral("Scatole")},
        {QStringLiteral("OraPartenza"), QStringLiteral("Ore 09:05 del 05/03/2026")},
        {QStringLiteral("OraConsegna"), QStringLiteral("Ore 15:00 del 06/03/2026")},
        {QStringLiteral("Porto"), QStringLiteral("Franco")},
        {QStringLiteral("TotImponibile"), QStringLiteral("99999,99")},
        {QStringLiteral("PercIva"), QStringLiteral("22")},
        {QStringLiteral("TotImposta"), QStringLiteral("21999,99")},
        {QStringLiteral("TotIva"), QStringLiteral("121999,98")},
        {QStringLiteral("TotEsente"), QStringLiteral("0,00")},
        {QStringLiteral("TotFattura"), QStringLiteral("121999,98")},
    });
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        d.setText(DdtRecord::lineName(QStringLiteral("Quant"), line), QString::number(line));
        d.setText(DdtRecord::lineName(QStringLiteral("Codice"), line),
            QStringLiteral("ART-%1").arg(line, 4, 10, QLatin1Char('0')));
        d.setText(
            DdtRecord::lineName(QStringLiteral("Desc"), line), QStringLiteral("Pneumatico 205/55 R16 91V estivo"));
        d.setText(DdtRecord::lineName(QStringLiteral("Prezzo"), line), QStringLiteral("1234,56"));
        d.setText(DdtRecord::lineName(QStringLiteral("PercSconto"), line), QStringLiteral("10"));
        d.setText(DdtRecord::lineName(QStringLiteral("Importo"), line), QStringLiteral("12345,60"));
    }
    return d;
}

const PdfSettings &settings()
{
    static const PdfSettings s = DdtPage::pdfSettings();
    return s;
}

// What the engine writes, per iteration: fill, prepare, write.
void engine(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(DdtPage::pdfFileName());
    const DdtDocument document = fullDocument();
    const QImage logo = DdtLogo::defaultLogo();
    Report report(DdtPage::definition());
    for (auto _ : state) {
        DdtPage::prepare(report, document, logo, QDate(2026, 3, 5));
        if (report.writePdf(path, settings()) != ReportStatus::Done)
            state.SkipWithError("writePdf failed");
    }
}

// The filled page's objects, as the direct drawings take them.
std::vector<ReportObject> filledObjects()
{
    ReportDefinition d = DdtPage::definition();
    DdtPage::fill(d, fullDocument(), DdtLogo::defaultLogo());
    return d.objects;
}

void drawDirect(benchmark::State &state, bool wholePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("direct.pdf"));
    const std::vector<ReportObject> objects = filledObjects();
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(settings().title);
        writer.setCreator(settings().creator);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const double perMm = 1200 / 25.4;
        auto device = [perMm](const QRectF &mm) {
            const QRectF r = mm.translated(10, 10);
            return QRectF(r.x() * perMm, r.y() * perMm, r.width() * perMm, r.height() * perMm);
        };
        for (const ReportObject &o : objects) {
            const QRectF box = device(o.geometry);
            switch (o.kind) {
            case ReportObject::Kind::Text:
                if (wholePage && o.fill.isValid())
                    painter.fillRect(box, o.fill);
                if (o.text.isEmpty())
                    break;
                painter.setFont(reportFont(o.font));
                painter.setPen(Qt::black);
                painter.drawText(box, int(o.alignment), o.text);
                break;
            case ReportObject::Kind::Rectangle:
                if (!wholePage)
                    break;
                painter.setPen(QPen(Qt::black, 0.2 * perMm));
                painter.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(box);
                break;
            case ReportObject::Kind::Line:
                if (!wholePage)
                    break;
                painter.setPen(QPen(Qt::black, 0.2 * perMm));
                painter.drawLine(box.topLeft(), box.bottomRight());
                break;
            case ReportObject::Kind::Picture:
                if (wholePage)
                    painter.drawImage(device(fitPicture(o.image.size(), o.geometry)), o.image);
                break;
            }
        }
    }
}

void direct_texts(benchmark::State &state)
{
    drawDirect(state, false);
}

void direct_page(benchmark::State &state)
{
    drawDirect(state, true);
}

BENCHMARK(engine)->Unit(benchmark::kMillisecond);
BENCHMARK(direct_texts)->Unit(benchmark::kMillisecond);
BENCHMARK(direct_page)->Unit(benchmark::kMillisecond);

// Prints the usual table, then how much slower the engine is than drawing directly.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (!m_seconds.count("engine"))
            return;
        const double e = m_seconds["engine"] * 1000;
        for (const char *other : {"direct_texts", "direct_page"})
            if (m_seconds.count(other)) {
                const double d = m_seconds[other] * 1000;
                std::printf(
                    "DDT.pdf: engine %.2f ms, %s %.2f ms, ratio %.2fx (target within 1.5x)\n", e, other, d, e / d);
            }
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
