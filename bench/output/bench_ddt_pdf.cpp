/*
 * Times the report engine preparing and writing the transport document page as a PDF against a
 * loop that draws the same filled objects itself with QPainter. The engine benchmark builds one
 * Report and, per iteration, prepares it with the sample document, logo, and a fixed date, then
 * writes the PDF. The direct benchmarks take the filled objects once and, per iteration, open a
 * fresh 1200-dpi A4 writer with no margins and convert each object's millimetre box to device
 * units. In the direct benchmarks, wholePage decides whether fills, rectangles, lines, and the
 * picture are drawn or only texts; main prints the engine's time against each direct run.
 */
#include "ddt/DdtLogo.h"
#include "output/DdtPage.h"

#include "SampleDocument.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BenchMain.h"

#include <QDateTime>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

// DDT.pdf for a transport document with all thirty article lines filled,
// written through the engine (fill, prepare, write) and, for comparison,
// drawn straight onto QPdfWriter: the same texts alone, and the same whole
// page (texts, rectangles, lines and logo).

namespace {

const PdfSettings &settings()
{
    // The settings are computed once and shared, so the engine's file and the direct ones carry
    // the same title and creator.
    static const PdfSettings s = DdtPage::pdfSettings();
    return s;
}

// What the engine writes, per iteration: fill, prepare, write.
void engine(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(DdtPage::pdfFileName());
    const DdtDocument document = sampleDocument();
    const QImage logo = DdtLogo::defaultLogo();
    // The Report is built outside the loop and prepared again in every iteration with the same
    // inputs.
    Report report(DdtPage::definition());
    for (auto _ : state) {
        DdtPage::prepare(report, document, logo, QDate(2026, 3, 5));
        if (report.writePdf(path, settings(), QDateTime::currentDateTime()) != ReportStatus::Done)
            state.SkipWithError("writePdf failed");
    }
}

// The filled page's objects, as the direct drawings take them.
std::vector<ReportObject> filledObjects()
{
    ReportDefinition d = DdtPage::definition();
    // The objects are filled on a fresh copy of the definition, as the engine's prepare step would
    // give them.
    DdtPage::fill(d, sampleDocument(), DdtLogo::defaultLogo());
    return d.objects;
}

void drawDirect(benchmark::State &state, bool wholePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("direct.pdf"));
    const std::vector<ReportObject> objects = filledObjects();
    for (auto _ : state) {
        // A new writer per iteration means each pass produces a complete file, as writePdf does.
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(settings().title);
        writer.setCreator(settings().creator);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // 1200 dots per inch over 25.4 mm per inch gives about 47.24 dots per millimetre.
        const double perMm = 1200 / 25.4;
        auto device = [perMm](const QRectF &mm) {
            // Every box is shifted 10 mm right and down before scaling; a (0, 0, 20, 5) mm box
            // becomes about (472.4, 472.4, 944.9, 236.2) in device units.
            const QRectF r = mm.translated(10, 10);
            return QRectF(r.x() * perMm, r.y() * perMm, r.width() * perMm, r.height() * perMm);
        };
        for (const ReportObject &o : objects) {
            const QRectF box = device(o.geometry);
            switch (o.kind) {
            case ReportObject::Kind::Text:
                // Background fills are drawn only for the whole page, so direct_texts measures the
                // texts alone.
                if (wholePage && o.fill.isValid())
                    painter.fillRect(box, o.fill);
                // Empty texts skip the font and pen setup as well as the drawing.
                if (o.text.isEmpty())
                    break;
                painter.setFont(reportFont(o.font));
                painter.setPen(Qt::black);
                painter.drawText(box, int(o.alignment), o.text);
                break;
            case ReportObject::Kind::Rectangle:
                if (!wholePage)
                    break;
                // The 0.2 mm pen is about 9.45 dots wide at this resolution.
                painter.setPen(QPen(Qt::black, 0.2 * perMm));
                painter.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(box);
                break;
            case ReportObject::Kind::Line:
                if (!wholePage)
                    break;
                painter.setPen(QPen(Qt::black, 0.2 * perMm));
                // A line object is drawn as the diagonal of its box, from top-left to
                // bottom-right.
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

} // namespace

int main(int argc, char **argv)
{
    // QPainter drawing text on a QPdfWriter needs a QGuiApplication, not just a core one.
    return BenchMain::run<QGuiApplication>(argc, argv, {}, [](const TimingReporter &reporter) {
        const double engineMs = reporter.ms("engine");
        for (const char *other : {"direct_texts", "direct_page"}) {
            // A ratio is printed only for runs that both reported a time; a value above 1 means
            // the engine is slower than the direct drawing.
            if (engineMs > 0 && reporter.ms(other) > 0)
                std::printf("DDT.pdf: engine %.2f ms, %s %.2f ms, ratio %.2fx (target within 1.5x)\n", engineMs, other,
                    reporter.ms(other), engineMs / reporter.ms(other));
        }
    });
}
