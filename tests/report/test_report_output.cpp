/*
 * Tests printing and the preview through FakePlatform, which records dialogs, modal windows and
 * messages. printReport and printList go through the platform's print dialog, and PrintToFile
 * turns an accepted dialog into a PDF at a chosen path so that the printed pages can be read back.
 * PrintToFile also records what the engine set on the printer before the dialog opened, so the
 * offered copies, layout, range and document name can be checked. The preview tests run their
 * checks inside the platform's onModal hook while the ReportPreview dialog is open; previewReport
 * then returns the status of any print started from it.
 */
#include "report/ListPrintout.h"
#include "report/ReportPreview.h"
#include "report/ReportPrinting.h"

#include "FakePlatform.h"
#include "PdfProbe.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The user picks "print to file" in the dialog: what the engine prints can
// then be read back, and the printer set-up it offered is recorded.
class PrintToFile : public FakePlatform
{
public:
    explicit PrintToFile(const QString &path)
        : m_path(path)
    {
    }

    // Records the printer exactly as the engine set it up, before any choice is applied. Only an
    // accepted dialog redirects output to m_path; the base class then gives the result and counts
    // the dialog.
    bool printDialog(QWidget *parent, QPrinter &printer) override
    {
        offeredCopies = printer.copyCount();
        offeredLayout = printer.pageLayout();
        offeredFullPage = printer.fullPage();
        offeredRange = printer.printRange();
        offeredName = printer.docName();
        if (printAccepted) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_path);
        }
        return FakePlatform::printDialog(parent, printer);
    }

    int offeredCopies = 0;
    QPageLayout offeredLayout;
    bool offeredFullPage = false;
    // Starts at Selection, so reading AllPages afterwards proves the engine set the range itself.
    QPrinter::PrintRange offeredRange = QPrinter::Selection;
    QString offeredName;

private:
    QString m_path;
};

// Lines RIGA001, RIGA002 and so on, with the index padded to three digits.
QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("RIGA%1").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// Cancelling returns Cancelled after exactly one dialog, writes no file at the redirect path and
// shows no message.
TEST(PrintReport, CancelledDialogPrintsNothing)
{
    QTemporaryDir dir;
    PrintToFile platform(dir.filePath(QStringLiteral("carta.pdf")));
    platform.printAccepted = false;
    const Report report = prepareListPrintout(QStringLiteral("Riepilogo clienti"), listLines(3), platform.today());
    EXPECT_EQ(printReport(platform, nullptr, report), ReportStatus::Cancelled);
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("carta.pdf"))));
    EXPECT_TRUE(platform.messages.empty());
}

// With no printer the dialog could only write a file: the user is told first.
TEST(PrintReport, NoPrinterIsSaidBeforeTheDialog)
{
    // Only the no-printer case warns, once, with noPrinterMessage() as a warning, and the dialog
    // still opens afterwards; with a printer nothing is said.
    for (const bool printers : {false, true}) {
        SCOPED_TRACE(printers ? "a printer" : "no printer");
        FakePlatform platform;
        platform.printers = printers;
        platform.printAccepted = false;
        const Report report = prepareListPrintout(QStringLiteral("Elenco"), listLines(2), platform.today());
        EXPECT_EQ(printReport(platform, nullptr, report), ReportStatus::Cancelled);
        EXPECT_EQ(platform.printDialogs, 1);
        if (printers) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].kind, Platform::MessageKind::Warning);
            EXPECT_EQ(platform.messages[0].text, noPrinterMessage());
        }
    }
}

TEST(PrintReport, UnpreparedReportNeverReachesTheDialog)
{
    FakePlatform platform;
    // The report is built from the definition but never prepared: both entry points refuse with
    // NotPrepared before any dialog or modal window opens.
    const Report report(listPrintoutDefinition());
    EXPECT_EQ(printReport(platform, nullptr, report), ReportStatus::NotPrepared);
    EXPECT_EQ(previewReport(platform, nullptr, report), ReportStatus::NotPrepared);
    EXPECT_EQ(platform.printDialogs, 0);
    EXPECT_TRUE(platform.modalTitles.isEmpty());
}

TEST(PrintList, PrintsTheListDatedTodayOnTheChosenPrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("carta.pdf"));
    PrintToFile platform(path);
    platform.printAccepted = true;
    // Fixes the date that printList reads from the platform, so the footer text is known in
    // advance.
    platform.m_today = QDate(2026, 1, 31);

    // Only the title and lines are passed, so printList prepares the report itself; 120 lines need
    // more than one landscape page.
    ASSERT_EQ(printList(platform, nullptr, QStringLiteral("Riepilogo clienti"), listLines(120)), ReportStatus::Done);
    EXPECT_EQ(platform.offeredCopies, 1);
    EXPECT_TRUE(platform.offeredFullPage);
    EXPECT_EQ(platform.offeredRange, QPrinter::AllPages);
    EXPECT_EQ(platform.offeredName, QStringLiteral("Riepilogo dati"));
    EXPECT_EQ(platform.offeredLayout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(platform.offeredLayout.pageSize().id(), QPageSize::A4);

    const std::vector<PdfPage> pages = PdfProbe::pages(path);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NEAR(pages[0].width, 297, 0.5);
    // The footer is counted on every page, not only the last, which shows it is printed once and
    // not repeated on each page.
    int footers = 0;
    for (const PdfPage &page : pages)
        footers += int(page.lines().count(QStringLiteral("Stampa eseguita in data 31/01/2026")));
    EXPECT_EQ(footers, 1);
    EXPECT_EQ(pages.back().lines().last(), QStringLiteral("Stampa eseguita in data 31/01/2026"));
    EXPECT_TRUE(platform.messages.empty()); // the engine leaves messages to its caller
}

TEST(PrintList, PrinterThatCannotPrintIsAFailure)
{
    QTemporaryDir dir;
    // The folder manca is never created inside the temporary directory, so writing the accepted
    // output fails; the engine returns PrintFailed and adds no message.
    PrintToFile platform(dir.filePath(QStringLiteral("manca/carta.pdf")));
    platform.printAccepted = true;
    EXPECT_EQ(printList(platform, nullptr, QStringLiteral("Riepilogo"), listLines(2)), ReportStatus::PrintFailed);
    EXPECT_TRUE(platform.messages.empty());
}

// Finds a named child of type T and records a test failure when it is absent, returning null so
// that callers can ASSERT before using it.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *w = window.findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(Preview, OpensAtFullSizeAndOffersPrintZoomFullScreenClose)
{
    QTemporaryDir dir;
    PrintToFile platform(dir.filePath(QStringLiteral("dall-anteprima.pdf")));
    platform.printAccepted = true;
    const Report report = prepareListPrintout(QStringLiteral("Riepilogo clienti"), listLines(120), platform.today());
    ASSERT_EQ(report.pageCount(), 3);

    // All the checks run inside onModal while the preview is open; ran proves the hook was called
    // at all.
    bool ran = false;
    platform.onModal = [&](QDialog &dialog) {
        ran = true;
        auto &preview = dynamic_cast<ReportPreview &>(dialog);
        EXPECT_EQ(preview.zoomPercent(), 100);
        QLabel *zoom = child<QLabel>(dialog, "lblZoom");
        ASSERT_NE(zoom, nullptr);
        EXPECT_EQ(zoom->text(), QStringLiteral("100 %"));

        // At 100 % a page is as large on screen as on paper.
        QWidget *strip = child<QWidget>(dialog, "panPagine");
        ASSERT_NE(strip, nullptr);
        const double pxPerMm = strip->logicalDpiX() / 25.4;
        // At 100 % the strip is one page wide plus 32 px, and three pages tall with 16 px after
        // each plus 16 px more; at 96 dpi, for example, a page is 297 × 96 / 25.4 ≈ 1122.5 px
        // wide.
        EXPECT_NEAR(strip->width(), 297 * pxPerMm + 32, 2);
        EXPECT_NEAR(strip->height(), 3 * (210 * pxPerMm + 16) + 16, 4);

        for (const char *name :
            {"cmdStampa", "cmdRiduci", "cmdIngrandisci", "cmdPaginaIntera", "cmdSchermoIntero", "cmdChiudi"}) {
            QToolButton *b = child<QToolButton>(dialog, name);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->accessibleName().isEmpty()) << name;
        }
        child<QToolButton>(dialog, "cmdIngrandisci")->click();
        EXPECT_EQ(preview.zoomPercent(), 125);
        EXPECT_EQ(zoom->text(), QStringLiteral("125 %"));
        EXPECT_NEAR(strip->width(), 297 * pxPerMm * 1.25 + 32, 2);
        child<QToolButton>(dialog, "cmdRiduci")->click();
        child<QToolButton>(dialog, "cmdRiduci")->click();
        EXPECT_EQ(preview.zoomPercent(), 75);
        // Twenty steps out is more than enough to reach the smallest zoom step; the zoom stops
        // there and the zoom-out button is disabled.
        for (int i = 0; i < 20; ++i)
            preview.zoomOut();
        EXPECT_EQ(preview.zoomPercent(), ReportPreview::zoomSteps().first());
        EXPECT_FALSE(child<QToolButton>(dialog, "cmdRiduci")->isEnabled());

        // Painting the pages on screen goes through the same renderer.
        const QImage shot = strip->grab().toImage();
        EXPECT_FALSE(shot.isNull());

        // Zoomed out, the room around the pages is the grey between them.
        dialog.resize(1000, 700);
        dialog.show();
        QApplication::processEvents();
        auto *scroll = child<QScrollArea>(dialog, "scrPagine");
        const QImage area = scroll->viewport()->grab().toImage();
        ASSERT_GT(area.width(), strip->width() + 10);
        EXPECT_EQ(QColor(area.pixel(3, area.height() / 2)), QColor(shot.pixel(2, 2))) << "beside the pages";

        // A whole page fits the window.
        child<QToolButton>(dialog, "cmdPaginaIntera")->click();
        const QSize room = scroll->viewport()->size();
        // The whole-page zoom must fit both page dimensions in the viewport and be the largest
        // such zoom: 5 % more, plus the 32 px around the page, would exceed the height.
        EXPECT_LE(210 * pxPerMm * preview.zoomPercent() / 100.0, room.height());
        EXPECT_LE(297 * pxPerMm * preview.zoomPercent() / 100.0, room.width());
        EXPECT_GT(210 * pxPerMm * (preview.zoomPercent() + 5) / 100.0 + 32, room.height())
            << "as large as fits, not just smaller";
        EXPECT_EQ(zoom->text(), QStringLiteral("%1 %").arg(preview.zoomPercent()));
        // Zooming in from a whole-page zoom that may lie between steps must land on a listed step
        // above 25 %.
        child<QToolButton>(dialog, "cmdIngrandisci")->click();
        EXPECT_GT(preview.zoomPercent(), 25);
        EXPECT_TRUE(ReportPreview::zoomSteps().contains(preview.zoomPercent())) << "back on the steps";

        // Printing from the preview uses the same platform dialog, so printDialogs reaches 1 and
        // the redirect path receives the three pages checked after the preview closes.
        child<QToolButton>(dialog, "cmdStampa")->click();
        EXPECT_EQ(platform.printDialogs, 1);

        // The result is set to Accepted first, so reading Rejected afterwards proves that the
        // close button rejects the dialog.
        dialog.setResult(QDialog::Accepted);
        child<QToolButton>(dialog, "cmdChiudi")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    };
    EXPECT_EQ(previewReport(platform, nullptr, report), ReportStatus::Done);
    EXPECT_TRUE(ran);
    ASSERT_EQ(platform.modalTitles.size(), 1);
    EXPECT_EQ(PdfProbe::pages(dir.filePath(QStringLiteral("dall-anteprima.pdf"))).size(), 3u);
}

TEST(Preview, FailedPrintFromThePreviewIsReturned)
{
    QTemporaryDir dir;
    PrintToFile platform(dir.filePath(QStringLiteral("manca/carta.pdf")));
    platform.printAccepted = true;
    const Report report = prepareListPrintout(QStringLiteral("Riepilogo"), listLines(2), platform.today());
    // The hook prints from the open preview; previewReport must pass the failed print's status on
    // as its own result.
    platform.onModal = [](QDialog &dialog) { dynamic_cast<ReportPreview &>(dialog).print(); };
    EXPECT_EQ(previewReport(platform, nullptr, report), ReportStatus::PrintFailed);
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
