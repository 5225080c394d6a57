/*
 * Times the making of one transport document page as PDF in two ways. One goes through the report
 * engine, from a definition built out of a fixed list of positioned texts. The other draws the
 * same texts with QPainter straight onto a QPdfWriter. documentTexts feeds both paths, so each box
 * gets the same string, font and alignment, and documentDefinition wraps each text in a named text
 * object. main prints the engine time over the direct time.
 */
#include "report/ReportEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BenchMain.h"

#include <QDateTime>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

// A transport document page with all thirty article lines filled: about two
// hundred positioned texts, written as PDF through the engine and, for
// comparison, drawn straight onto QPdfWriter.

namespace {

// One positioned text, used unchanged by both benchmarks.
struct Text {
    QRectF box; // mm in the printable area
    ReportFont font;
    Qt::Alignment alignment;
    QString text;
};

// Builds 214 texts: 2 title lines, 6 recipient lines, 8 sender lines, 6 column headings, 30 rows
// of 6 cells (180) and 6 pairs of total labels and values (12).
std::vector<Text> documentTexts()
{
    std::vector<Text> texts;
    const ReportFont eight{QStringLiteral("Arial"), 8};
    const ReportFont nineBold{QStringLiteral("Arial"), 9, true};
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    // Boxes are given as {x, y, width, height} in millimetres, in the order of QRectF's
    // constructor.
    texts.push_back({{87, 4.5, 99, 4}, nineBold, left, QStringLiteral("Documento di Trasporto n. 1234")});
    texts.push_back(
        {{87, 9.5, 99, 4}, {QStringLiteral("Arial"), 9}, left, QStringLiteral("Data emissione:  05/03/2026")});
    for (int i = 0; i < 6; ++i)
        texts.push_back(
            {{84, 17.0 + 5 * i, 103, 5}, nineBold, left, QStringLiteral("Rossi Mario S.r.l. riga %1").arg(i)});
    for (int i = 0; i < 8; ++i)
        texts.push_back({{3, 46.0 + 4.5 * i, 77, 5}, eight, left, QStringLiteral("Ditta emittente, riga %1").arg(i)});
    const char *headings[] = {"Quant.", "Codice art.", "Descrizione", "Prezzo", "% Sc.", "Imp. tot."};
    // xs and ws hold each column's left edge and width in millimetres. Headings and article cells
    // share them, so they line up; the description column, for instance, spans 60 to 135 mm.
    const double xs[] = {4, 19, 60, 137, 156, 169};
    const double ws[] = {13, 39, 75, 17, 11, 17.2};
    for (int c = 0; c < 6; ++c)
        texts.push_back(
            {{xs[c], 82.5, ws[c], 4}, {QStringLiteral("Arial"), 8, true}, centre, QString::fromUtf8(headings[c])});
    for (int row = 0; row < 30; ++row) {
        // Rows are 5 mm apart from 88 mm, so the last row (row 29) sits at 233 mm, above the
        // totals at 240.1 mm.
        const double y = 88 + 5 * row;
        texts.push_back({{xs[0], y, ws[0], 4.5}, eight, centre, QString::number(row + 1)});
        texts.push_back(
            {{xs[1], y, ws[1], 4.5}, eight, left, QStringLiteral("ART-%1").arg(row, 4, 10, QLatin1Char('0'))});
        texts.push_back({{xs[2], y, ws[2], 4.5}, eight, left, QStringLiteral("Pneumatico 205/55 R16 91V estivo")});
        texts.push_back({{xs[3], y, ws[3], 4.5}, eight, right, QStringLiteral("1.234,56")});
        texts.push_back({{xs[4], y, ws[4], 4.5}, eight, centre, QStringLiteral("10")});
        texts.push_back({{xs[5], y, ws[5], 4.5}, eight, right, QStringLiteral("12.345,60")});
    }
    const char *totals[] = {"TOT. IMPONIBILE", "% IVA", "TOT. IMPOSTA", "TOT. IVA INCLUSA", "TOT. ESENTE", "TOT. DDT"};
    for (int c = 0; c < 6; ++c) {
        // The six total boxes are 32 mm apart. Labels start at 3.2 + 32c and values at 4.0 + 32c
        // with a narrower box, so the last label spans 163.2 to 194.8 mm.
        texts.push_back({{3.2 + 32 * c, 240.1, 31.6, 4.2}, eight, centre, QString::fromUtf8(totals[c])});
        texts.push_back({{4.0 + 32 * c, 245.4, 29.6, 3.8}, eight, right, QStringLiteral("99.999,99")});
    }
    return texts;
}

ReportDefinition documentDefinition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Documento di Trasporto");
    // Objects are named txt1, txt2 and so on, because ++i runs before the name is formed.
    int i = 0;
    for (const Text &t : documentTexts())
        d.objects.push_back(
            ReportObject::makeText(QStringLiteral("txt%1").arg(++i), t.box, t.font, t.text, t.alignment));
    return d;
}

void engine(benchmark::State &state)
{
    // The temporary folder is removed with its PDF when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("engine.pdf"));
    Report report(documentDefinition());
    const PdfSettings settings{
        QStringLiteral("DDT"), QStringLiteral("DDT"), QStringLiteral("Bollavia"), QStringLiteral("Bollavia")};
    for (auto _ : state) {
        // prepare runs inside the loop with writePdf, so each iteration pays for preparing the
        // report as well as writing it.
        report.prepare(QDate(2026, 3, 5));
        if (report.writePdf(path, settings, QDateTime::currentDateTime()) != ReportStatus::Done)
            state.SkipWithError("writePdf failed");
    }
    state.counters["texts"] = double(report.definition().objects.size());
}

void direct(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("direct.pdf"));
    const std::vector<Text> texts = documentTexts();
    for (auto _ : state) {
        // A new writer on each iteration, so each run creates and finishes its own file. The
        // painter, declared after it, is destroyed first and ends the painting.
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(QStringLiteral("DDT"));
        writer.setCreator(QStringLiteral("Bollavia"));
        // A4 with zero margins puts the page origin at the paper's corner. The 10 mm translation
        // below then places the printable area 10 mm in from the top and left.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // At 1200 dots per inch there are 1200 / 25.4 ≈ 47.24 dots per millimetre, so a 5 mm row
        // is about 236 dots.
        const double perMm = 1200 / 25.4;
        for (const Text &t : texts) {
            // The font is rebuilt for each text from the same family, size and weight the engine
            // receives.
            QFont font(reportFontFamily(t.font.family));
            font.setPointSizeF(t.font.pointSize);
            font.setBold(t.font.bold);
            painter.setFont(font);
            const QRectF box = t.box.translated(10, 10);
            painter.drawText(QRectF(box.x() * perMm, box.y() * perMm, box.width() * perMm, box.height() * perMm),
                int(t.alignment), t.text);
        }
    }
    state.counters["texts"] = double(texts.size());
}

// Without MinTime or UseRealTime, these two use the library's default run length and CPU time.
BENCHMARK(engine)->Unit(benchmark::kMillisecond);
BENCHMARK(direct)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Prints only when both timings are positive. An engine time of 3.0 ms against 2.5 ms direct
    // gives 1.20x, within the stated 1.5x.
    return BenchMain::run<QGuiApplication>(argc, argv, {}, [](const TimingReporter &reporter) {
        const double e = reporter.ms("engine");
        const double d = reporter.ms("direct");
        if (e > 0 && d > 0)
            std::printf("engine %.2f ms, direct QPdfWriter %.2f ms, ratio %.2fx (target within 1.5x)\n", e, d, e / d);
    });
}
