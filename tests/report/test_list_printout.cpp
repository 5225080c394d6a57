/*
 * Tests the list printout end to end. Each test builds a report from a title and text lines with
 * prepareListPrintout, writes it to PDF with a fixed creation date, and reads the words back
 * through PdfProbe. The checks cover page size, line order, line positions and the dated footer.
 * The helpers printed, findWord and findLine turn a report into pages and locate a word or a whole
 * line across them, counting every hit so that a lost or doubled line shows. The last test paints
 * page 0 straight into an image to check that the renderer maps millimetres to device pixels.
 */
#include "report/ListPrintout.h"

#include "PdfProbe.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Footer line the printout produces for the date that printed() passes; tests compare whole lines
// against it, so its exact wording and date format matter.
const QString footerText = QStringLiteral("Stampa eseguita in data 05/03/2026");

// Makes count lines whose first word is R plus the index padded to three digits, for example i = 7
// gives R007, so each line can be found by a unique first word; count 0 gives an empty list.
QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("R%1 ROSSI MARIO          VIA ROMA %1").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// Prepares, writes and reads back in one step; the PDF lives in dir, so the caller must keep dir
// alive until the pages are read. The write is checked with EXPECT rather than ASSERT, because
// gtest's ASSERT macros only work in functions returning void.
std::vector<PdfPage> printed(const QString &title, const QStringList &lines, const QTemporaryDir &dir)
{
    const Report report = prepareListPrintout(title, lines, QDate(2026, 3, 5));
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    EXPECT_EQ(report.writePdf(path, {}, PdfProbe::created()), ReportStatus::Done);
    return PdfProbe::pages(path);
}

// Where each printed line stands: page and top (mm), found by its first word.
struct Found {
    // page stays -1 and count 0 when nothing matches; top holds the last match's top, so it is
    // meaningful only when count is 1.
    int page = -1;
    double top = 0;
    int count = 0;
};

// Walks every page and every exact match, so count also reports duplicates on different pages;
// page and top come from the last match found.
Found findWord(const std::vector<PdfPage> &pages, const QString &word)
{
    Found f;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const PdfWord &w : pages[p].find(word)) {
            f.page = int(p);
            f.top = w.top;
            ++f.count;
        }
    return f;
}

// Compares whole joined lines, so a title or footer of several words matches as one string; top is
// left at 0 because lines() gives only text.
Found findLine(const std::vector<PdfPage> &pages, const QString &line)
{
    Found f;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const QString &l : pages[p].lines())
            if (l == line) {
                f.page = int(p);
                ++f.count;
            }
    return f;
}

// 120 lines cannot fit the 190 mm band area of a landscape A4 page, so the list must continue onto
// more pages; every line must appear once, in order and evenly spaced, with the footer exactly
// once, on the last page, under the last line.
TEST(ListPrintout, LongListRunsOverPagesWithOneFooterAfterTheLastLine)
{
    QTemporaryDir dir;
    const QStringList lines = listLines(120);
    const std::vector<PdfPage> pages = printed(QStringLiteral("Riepilogo clienti"), lines, dir);
    ASSERT_GE(pages.size(), 2u);
    for (const PdfPage &page : pages) {
        EXPECT_NEAR(page.width, 297, 0.2);
        EXPECT_NEAR(page.height, 210, 0.2);
    }

    const Found title = findLine(pages, QStringLiteral("Riepilogo clienti"));
    EXPECT_EQ(title.count, 1);
    EXPECT_EQ(title.page, 0);

    // Every line once, in list order, 3.39 mm apart on its page, inside the margins.
    Found previous;
    for (int i = 1; i <= 120; ++i) {
        const Found at = findWord(pages, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')));
        SCOPED_TRACE(i);
        ASSERT_EQ(at.count, 1);
        // The band area runs from the 10 mm top margin down to 200 mm, which is 10 mm above the
        // edge of the 210 mm paper; the 0.5 mm allows for the text box that poppler reports.
        EXPECT_GE(at.top, 10 - 0.5);
        EXPECT_LE(at.top + listPrintoutLineHeight, 200 + 0.5);
        if (i > 1) {
            ASSERT_GE(at.page, previous.page);
            if (at.page == previous.page)
                EXPECT_NEAR(at.top - previous.top, listPrintoutLineHeight, 0.05);
            else
                EXPECT_NEAR(at.top, 10, 0.5); // a continued band starts at the top margin
        }
        previous = at;
    }
    // The last list line must be on the last page, so the list ends on the final page.
    EXPECT_EQ(previous.page, int(pages.size()) - 1);

    const Found footer = findLine(pages, footerText);
    EXPECT_EQ(footer.count, 1);
    EXPECT_EQ(footer.page, int(pages.size()) - 1);
    // Last line, then the band's 2.65 mm, then the footer's 5 mm box 2 mm into
    // its band, the text centred in it.
    const PdfWord stampa = pages.back().find(QStringLiteral("Stampa"))[0];
    // Worked example: if the last line's top is 100 mm, the footer text's centre is expected near
    // 100 + 3.39 + 2.65 + 2 + 2.5 = 110.54 mm.
    EXPECT_NEAR(stampa.centreY(), previous.top + listPrintoutLineHeight + listPrintoutBandSpace + 2 + 2.5, 0.5);
}

TEST(ListPrintout, VeryLongListLosesAndRepeatsNoLine)
{
    // Dozens of page breaks: rounding must neither drop nor double a line.
    QTemporaryDir dir;
    const int count = 3000;
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("N%1 riga").arg(i, 4, 10, QLatin1Char('0'));
    const std::vector<PdfPage> pages = printed(QStringLiteral("Riepilogo"), lines, dir);
    // Lower bound for the page count: 3000 × 3.39 mm = 10170 mm of lines over a 190 mm band area
    // is about 53.5, truncated to 53.
    ASSERT_GE(pages.size(), size_t(count * listPrintoutLineHeight / 190));
    // Collects every word starting with N, taking pages in order and the words of each page in the
    // order the probe returns them.
    QStringList seen;
    for (const PdfPage &page : pages)
        for (const PdfWord &w : page.words)
            if (w.text.startsWith(QLatin1Char('N')))
                seen << w.text;
    ASSERT_EQ(seen.size(), count);
    // The first five characters of each line are its index word, for example N0042, so matching
    // every position proves the order and that no line was dropped or repeated.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(seen.at(i), lines.at(i).left(5)) << i;
}

// Both 0 and 5 lines fit on one page; lines() then yields the title, each data line and the
// footer, so an empty list gives just the title and the footer.
TEST(ListPrintout, ShortListAndEmptyListFitOnePage)
{
    struct Case {
        int lines;
    };
    for (const Case c : {Case{0}, Case{5}}) {
        SCOPED_TRACE(c.lines);
        QTemporaryDir dir;
        const std::vector<PdfPage> pages = printed(QStringLiteral("Materiali in esaurimento"), listLines(c.lines), dir);
        ASSERT_EQ(pages.size(), 1u);
        const QStringList printedLines = pages[0].lines();
        ASSERT_EQ(printedLines.size(), c.lines + 2);
        EXPECT_EQ(printedLines.first(), QStringLiteral("Materiali in esaurimento"));
        EXPECT_EQ(printedLines.last(), footerText);

        // Title text centred in its 273 mm box at (12, 11); footer under the data.
        const PdfWord titleStart = pages[0].find(QStringLiteral("Materiali"))[0];
        const PdfWord titleEnd = pages[0].find(QStringLiteral("esaurimento"))[0];
        // Centre of the title: 10 mm margin + 2 mm object offset + 273 / 2 = 148.5 mm, which is
        // also the middle of the 297 mm paper.
        EXPECT_NEAR((titleStart.left + titleEnd.right) / 2, 10 + 2 + 273.0 / 2, 0.5);
        const PdfWord stampa = pages[0].find(QStringLiteral("Stampa"))[0];
        // Top of the footer band: the 10 mm margin, 8 mm above the data, the data lines, then the
        // band space; for 5 lines that is 18 + 16.95 + listPrintoutBandSpace.
        const double footerBandTop = 10 + 8 + c.lines * listPrintoutLineHeight + listPrintoutBandSpace;
        EXPECT_NEAR(stampa.centreY(), footerBandTop + 2 + 2.5, 0.5);
    }
}

// [DATE] in the title and in a data line must print unchanged; only the footer receives the date.
TEST(ListPrintout, DateFillsOnlyTheFooter)
{
    QTemporaryDir dir;
    const std::vector<PdfPage> pages
        = printed(QStringLiteral("Riepilogo [DATE]"), {QStringLiteral("Ditta [DATE] & C.")}, dir);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].lines(),
        (QStringList{QStringLiteral("Riepilogo [DATE]"), QStringLiteral("Ditta [DATE] & C."), footerText}));
}

// Every font in the file must be embedded; the bold DejaVu face is required only when
// reportFontFamily maps Verdana to DejaVu Sans.
TEST(ListPrintout, DefinitionUsesTheListFonts)
{
    QTemporaryDir dir;
    const Report report = prepareListPrintout(QStringLiteral("Riepilogo"), listLines(3), QDate(2026, 3, 5));
    const QString path = dir.filePath(QStringLiteral("font.pdf"));
    ASSERT_EQ(report.writePdf(path, {}, PdfProbe::created()), ReportStatus::Done);
    QStringList names;
    for (const PdfFontRow &f : PdfProbe::fonts(path)) {
        EXPECT_TRUE(f.embedded);
        names << f.name;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("LiberationMono"))) << names.join(' ').toStdString();
    const QString verdana = reportFontFamily(QStringLiteral("Verdana"));
    if (verdana == QLatin1String("DejaVu Sans")) {
        EXPECT_TRUE(names.contains(QStringLiteral("DejaVuSans-Bold"))) << names.join(' ').toStdString();
    }
}

TEST(Renderer, ScalesToTheResolutionOfAnyDevice)
{
    // An image of 10 pixels per mm, as the preview and the printer get pages:
    // the title's slate grey fill lands on its millimetres.
    const Report report = prepareListPrintout(QStringLiteral("Riepilogo"), {}, QDate(2026, 3, 5));
    // 2970 × 2100 pixels at 10000 dots per metre gives 10 px per mm over landscape A4, so a
    // coordinate of m millimetres lands on pixel 10 × m.
    QImage page(QSize(2970, 2100), QImage::Format_RGB32); // 10 px per mm
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    {
        // The painter is scoped so that it ends before the image is read; pixels should not be
        // sampled while a QPainter is still active on the image.
        QPainter painter(&page);
        report.paintPage(painter, 0);
    }
    // The samples are compared for an exact colour, so each one sits well inside or well outside
    // the fill, away from its edges.
    const QColor grey(0x70, 0x80, 0x90);
    EXPECT_EQ(page.pixelColor(10 * 20, 10 * 14), grey);      // inside txtTitolo (12..285, 11..16)
    EXPECT_EQ(page.pixelColor(10 * 11, 10 * 14), Qt::white); // left of it
    EXPECT_EQ(page.pixelColor(10 * 20, 10 * 10), Qt::white); // above it
}

} // namespace
