/*
 * Renders a deferred invoice of three full documents to PDF through the report engine and reads
 * the pages back with PdfProbe. The request is composed with Invoice::compose, laid out by
 * InvoicePage::definition, then prepared and written. The checks count each document header and
 * each line exactly once across all pages, look for the totals on the last page and look for the
 * title on the first.
 */
#include "InvoiceSamples.h"

#include "ddt/DdtLogo.h"
#include "invoices/InvoicePage.h"

#include "PdfProbe.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace InvoiceSamples;

namespace {

// Three documents of thirty lines: the table breaks across pages between
// lines, every line printed once, the summary and total after the last one.
TEST(InvoicePage, LongInvoiceBreaksBetweenLinesAndEndsWithItsTotal)
{
    Invoice::Request request;
    request.number = QStringLiteral("41");
    request.date = QDate(2026, 11, 30);
    for (int doc = 1; doc <= 3; ++doc) {
        std::vector<Article> articles;
        // The line numbered 30 of each document is exempt; every other line is taxed at 1 x 2.
        for (int l = 1; l <= DdtRecord::LineCount; ++l)
            articles.push_back({{}, QStringLiteral("Riga%1x%2").arg(doc).arg(l), QStringLiteral("1"),
                QStringLiteral("2"), {}, l == 30});
        request.documents.push_back(
            document(QString::number(doc), QStringLiteral("0%1/11/2026").arg(doc), QStringLiteral("22"), articles));
    }
    const auto content = Invoice::compose(request).content;
    ASSERT_TRUE(content);
    Report report(InvoicePage::definition(*content, DdtLogo::defaultLogo(), content->fileName()));
    report.prepare(QDate(2026, 12, 1));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(InvoicePage::pdfFileName(*content));
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/Fattura_2026_41.pdf")));
    ASSERT_EQ(report.writePdf(pdf, InvoicePage::pdfSettings(*content), PdfProbe::created()), ReportStatus::Done);

    const std::vector<PdfPage> pages = PdfProbe::pages(pdf);
    ASSERT_GE(pages.size(), 2u);
    QStringList all;
    for (const PdfPage &p : pages)
        all << p.lines();
    for (int doc = 1; doc <= 3; ++doc) {
        EXPECT_EQ(all.filter(QStringLiteral("DDT n. %1 del 0%1/11/2026").arg(doc)).size(), 1);
        for (int l = 1; l <= DdtRecord::LineCount; ++l)
            EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^Riga%1x%2 ").arg(doc).arg(l))).size(), 1)
                << doc << " " << l;
    }
    // 87 taxed lines of 2,00 at 22 % and 3 exempt ones.
    const QStringList last = pages.back().lines();
    // 87 x 2,00 = 174,00 taxable, and 22 % of it is 38,28; the 3 exempt lines add 3 x 2,00 = 6,00,
    // so 174,00 + 38,28 + 6,00 = 218,28.
    EXPECT_EQ(last.filter(QStringLiteral("Totale documento EUR 218,28")).size(), 1) << last.join(u'\n').toStdString();
    EXPECT_EQ(last.filter(QStringLiteral("IVA 22% 174,00 38,28")).size(), 1) << last.join(u'\n').toStdString();
    EXPECT_TRUE(pages.front().lines().filter(QStringLiteral("FATTURA DIFFERITA n. 41 del 30/11/2026")).size() == 1);
}

} // namespace
