#include "report/ReportEngine.h"

#include "PdfProbe.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A small page (printable area 80 × 100 mm from (10, 10)) with a 10 mm title,
// a master band of lines 5 mm apart plus 2 mm below them, and an 8 mm footer.
constexpr double pitch = 5;

QString lineText(int i)
{
    return QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
}

ReportDefinition bandedReport(int lines, bool canSplit = true)
{
    ReportDefinition d;
    d.name = QStringLiteral("Prova");
    d.page.size = QSizeF(100, 120);
    d.page.margins = QMarginsF(10, 10, 10, 10);
    const ReportFont font{QStringLiteral("Courier New"), 8};

    ReportBand title{ReportBand::Kind::ReportTitle, QStringLiteral("bndTitolo"), 10, false, {}};
    title.objects.push_back(
        ReportObject::makeText(QStringLiteral("txtTitolo"), QRectF(0, 0, 80, 5), font, QStringLiteral("TITOLO")));
    ReportBand data{ReportBand::Kind::MasterData, QStringLiteral("bndDati"), lines * pitch + 2, canSplit, {}};
    QStringList texts;
    for (int i = 0; i < lines; ++i)
        texts << lineText(i);
    ReportObject body = ReportObject::makeText(
        QStringLiteral("txtRighe"), QRectF(0, 0, 80, lines * pitch), font, texts.join(QLatin1Char('\n')));
    body.lineHeight = pitch;
    data.objects.push_back(body);
    ReportBand footer{ReportBand::Kind::Footer, QStringLiteral("bndFine"), 8, false, {}};
    footer.objects.push_back(
        ReportObject::makeText(QStringLiteral("txtFine"), QRectF(0, 1, 80, 5), font, QStringLiteral("FINE")));
    // Listed out of order on purpose: bands print title, data, footer.
    d.bands = {footer, data, title};
    return d;
}

std::vector<PdfPage> writeAndRead(Report &report, const QTemporaryDir &dir)
{
    report.prepare(QDate(2026, 3, 5));
    const QString path = dir.filePath(QStringLiteral("layout.pdf"));
    EXPECT_EQ(report.writePdf(path, {}, PdfProbe::created()), ReportStatus::Done);
    return PdfProbe::pages(path);
}

struct Where {
    int page;   // 0-based
    double top; // mm from the paper's top edge
};

std::optional<Where> locate(const std::vector<PdfPage> &pages, const QString &text, int *count)
{
    std::optional<Where> found;
    *count = 0;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const PdfWord &w : pages[p].find(text)) {
            ++*count;
            found = Where{int(p), w.top};
        }
    return found;
}

struct SplitCase {
    const char *name;
    int lines;
    bool canSplit;
    std::vector<int> linesPerPage; // how many lines each page holds, in order
    int footerPage;
    double footerTop; // mm from the paper's top
};

class BandLayout : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(BandLayout, LinesStayWholeInOrderAndFooterFollowsThem)
{
    const SplitCase &c = GetParam();
    QTemporaryDir dir;
    Report report(bandedReport(c.lines, c.canSplit));
    const std::vector<PdfPage> pages = writeAndRead(report, dir);
    ASSERT_EQ(pages.size(), c.linesPerPage.size());

    int count = 0;
    const std::optional<Where> title = locate(pages, QStringLiteral("TITOLO"), &count);
    ASSERT_TRUE(title);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(title->page, 0);

    int line = 0;
    for (size_t p = 0; p < c.linesPerPage.size(); ++p) {
        // The first page's lines start under the title band (10 mm) unless the band moved on.
        const bool underTitle = p == 0;
        for (int k = 0; k < c.linesPerPage[p]; ++k, ++line) {
            const std::optional<Where> at = locate(pages, lineText(line), &count);
            ASSERT_TRUE(at) << lineText(line).toStdString();
            EXPECT_EQ(count, 1) << lineText(line).toStdString();
            EXPECT_EQ(at->page, int(p)) << lineText(line).toStdString();
            EXPECT_NEAR(at->top, 10 + (underTitle ? 10 : 0) + k * pitch, 0.5) << lineText(line).toStdString();
        }
    }
    EXPECT_EQ(line, c.lines);

    const std::optional<Where> footer = locate(pages, QStringLiteral("FINE"), &count);
    ASSERT_TRUE(footer);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(footer->page, c.footerPage);
    EXPECT_NEAR(footer->top, c.footerTop, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandLayout,
    ::testing::Values(
        // 10 + 52 + 8 fits the 100 mm page; the footer text is 1 mm into its band.
        SplitCase{"AllOnOnePage", 10, true, {10}, 0, 10 + 10 + 52 + 1},
        // 87 mm of data fits under the title, the footer no longer does.
        SplitCase{"FooterMovesOn", 17, true, {17, 0}, 1, 10 + 1},
        // 92 mm of data: 18 lines fill the 90 mm left, the 2 mm space goes on.
        SplitCase{"OnlySpaceMovesOn", 18, true, {18, 0}, 1, 10 + 2 + 1},
        SplitCase{"ThreePages", 45, true, {18, 20, 7}, 2, 10 + 7 * pitch + 2 + 1},
        // A band that may not split moves whole to a fresh page...
        SplitCase{"WholeBandMovesOn", 19, false, {0, 19, 0}, 2, 10 + 1},
        // ...but one taller than a page is split all the same, so nothing is lost.
        SplitCase{"TooTallIsSplitAnyway", 45, false, {18, 20, 7}, 2, 10 + 7 * pitch + 2 + 1}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(BandLayout, BreaksBetweenObjectsNotThroughThem)
{
    // Two single-line boxes of 50 mm under a 10 mm title: only the boundary
    // between them is a clean break, so the second starts the next page.
    ReportDefinition d = bandedReport(0);
    ReportBand &data = *d.findBand(QStringLiteral("bndDati"));
    data.objects.clear();
    data.height = 100;
    const ReportFont font{QStringLiteral("Arial"), 8};
    data.objects.push_back(
        ReportObject::makeText(QStringLiteral("a"), QRectF(0, 0, 80, 50), font, QStringLiteral("PRIMO")));
    data.objects.push_back(
        ReportObject::makeText(QStringLiteral("b"), QRectF(0, 50, 80, 50), font, QStringLiteral("SECONDO")));

    QTemporaryDir dir;
    Report report(d);
    const std::vector<PdfPage> pages = writeAndRead(report, dir);
    int count = 0;
    const std::optional<Where> first = locate(pages, QStringLiteral("PRIMO"), &count);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 0);
    EXPECT_NEAR(first->top, 20, 0.5);
    const std::optional<Where> second = locate(pages, QStringLiteral("SECONDO"), &count);
    ASSERT_TRUE(second);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(second->page, 1);
    EXPECT_NEAR(second->top, 10, 0.5);
}

TEST(BandLayout, PageObjectsPrintOnEveryPage)
{
    ReportDefinition d = bandedReport(45);
    d.objects.push_back(ReportObject::makeText(QStringLiteral("txtPiede"), QRectF(0, 101, 80, 5),
        ReportFont{QStringLiteral("Arial"), 7}, QStringLiteral("RISERVATO")));
    QTemporaryDir dir;
    Report report(d);
    const std::vector<PdfPage> pages = writeAndRead(report, dir);
    ASSERT_EQ(pages.size(), 3u);
    for (const PdfPage &page : pages) {
        const std::vector<PdfWord> words = page.find(QStringLiteral("RISERVATO"));
        ASSERT_EQ(words.size(), 1u);
        EXPECT_NEAR(words[0].top, 111, 0.5); // fixed objects may stand in the margin
    }
}

TEST(Prepare, DateIsFilledOnlyWhereAskedAndEachPreparationStartsAfresh)
{
    ReportDefinition d;
    d.objects.push_back(ReportObject::makeText(
        QStringLiteral("txtData"), QRectF(0, 0, 80, 5), ReportFont{}, QStringLiteral("Stampa del [DATE], [DATE]")));
    d.objects.back().expandDate = true;
    d.objects.push_back(ReportObject::makeText(
        QStringLiteral("txtNote"), QRectF(0, 10, 80, 5), ReportFont{}, QStringLiteral("Note: [DATE]")));
    Report report(d);
    EXPECT_FALSE(report.isPrepared());

    report.prepare(QDate(2026, 3, 5));
    ASSERT_EQ(report.pageCount(), 1);
    const std::vector<PreparedItem> &items = report.pages()[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].object.text, QStringLiteral("Stampa del 05/03/2026, 05/03/2026"));
    EXPECT_EQ(items[1].object.text, QStringLiteral("Note: [DATE]")); // user text prints as typed
    EXPECT_EQ(items[0].object.geometry, QRectF(10, 10, 80, 5));      // from the paper's corner

    // The definition keeps its field, so another day gives another date.
    EXPECT_EQ(
        report.definition().findObject(QStringLiteral("txtData"))->text, QStringLiteral("Stampa del [DATE], [DATE]"));
    report.prepare(QDate(2027, 12, 31));
    EXPECT_EQ(report.pages()[0].items[0].object.text, QStringLiteral("Stampa del 31/12/2027, 31/12/2027"));

    Report list(bandedReport(45));
    list.prepare(QDate(2026, 3, 5));
    EXPECT_EQ(list.pageCount(), 3);
    list.definition().setText(QStringLiteral("txtRighe"), QStringLiteral("L00"));
    list.definition().setHeight(QStringLiteral("txtRighe"), pitch);
    list.definition().setHeight(QStringLiteral("bndDati"), pitch + 2);
    list.prepare(QDate(2026, 3, 5));
    EXPECT_EQ(list.pageCount(), 1);
}

} // namespace
