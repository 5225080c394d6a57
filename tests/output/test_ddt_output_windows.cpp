#include "Files.h"
#include "output/AnteprimaDDT.h"
#include "output/Crea_PDF_DDT.h"
#include "output/DdtOutputs.h"
#include "output/StampaDDT.h"

#include "ddt/DDT.h"
#include "ddt/DdtLogo.h"
#include "report/ReportPreview.h"

#include "FakePlatform.h"
#include "PdfProbe.h"
#include "SampleDocument.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Expected texts are compared verbatim. The three failures share the second sentence and differ
// only in the first.
const QString kPrintFailure = QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\r"
                                             "Si consiglia di controllare le impostazioni della stampante.");
const QString kPreviewFailure = QStringLiteral(
    "Attenzione: la visualizzazione dell'anteprima di stampa della scheda non è andata a buon fine.\n\r\n\r"
    "Si consiglia di controllare le impostazioni della stampante.");
const QString kPdfFailure
    = QStringLiteral("Attenzione: l'esportazione della scheda in formato PDF non è andata a buon fine.\n\r\n\r"
                     "Si consiglia di controllare le impostazioni della stampante.");
const QString kPdfDone
    = QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");

// The user picks "print to file" in the print dialog, so what was printed can be read back.
class PrintToFile : public FakePlatform
{
public:
    // Must be set before the print dialog runs; an unwritable path makes the print fail.
    QString printPath;

    // The printer is redirected to PDF only when the dialog is accepted, so a cancelled dialog
    // leaves no file. The base class's answer is passed on unchanged.
    bool printDialog(QWidget *parent, QPrinter &printer) override
    {
        if (printAccepted) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printPath);
        }
        return FakePlatform::printDialog(parent, printer);
    }
};

using Factory = std::function<std::unique_ptr<DdtOutputWindow>(Platform &, const DdtDocument &)>;

// Window must derive from DdtOutputWindow and be constructible from (Platform &, const DdtDocument
// &). The unique_ptr<Window> converts on return.
template <typename Window> Factory factory()
{
    return [](Platform &p, const DdtDocument &d) { return std::make_unique<Window>(p, d); };
}

// Returns null when no QPushButton has that object name, so callers check before use.
QPushButton *button(QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

// ASSERT_NE inside a void helper returns only from the helper. The calling test goes on, with the
// failure already recorded.
void clickAction(DdtOutputWindow &window)
{
    QPushButton *b = button(window, "btnStampa");
    ASSERT_NE(b, nullptr);
    b->click();
}

// Requires exactly one page; a multi-page or unreadable file fails even if the word occurs.
bool pdfHolds(const QString &path, const QString &word)
{
    const std::vector<PdfPage> pages = PdfProbe::pages(path);
    return pages.size() == 1 && !pages[0].find(word).empty();
}

TEST(DdtOutputWindows, EachShowsItsCaptionIllustrationAndButtons)
{
    struct Case {
        Factory make;
        const char *objectName, *caption, *action;
    };
    // Captions begin with a space, and all three are checked exactly.
    const Case cases[] = {
        {factory<TfrmStampaDDT>(), "frmStampaDDT", " Stampa scheda", "Stampa"},
        {factory<TfrmAnteprimaDDT>(), "frmAnteprimaDDT", " Anteprima di stampa", "Mostra anteprima"},
        {factory<TfrmCrea_PDF_DDT>(), "frmCrea_PDF_DDT", " Esporta in PDF", "Crea PDF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        FakePlatform platform;
        // The document is a temporary built anew for each case.
        const std::unique_ptr<DdtOutputWindow> window = c.make(platform, sampleDocument());
        EXPECT_EQ(window->objectName(), QLatin1String(c.objectName));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        ASSERT_NE(button(*window, "btnAnnulla"), nullptr);
        EXPECT_EQ(button(*window, "btnAnnulla")->text(), QStringLiteral("Annulla"));
        ASSERT_NE(button(*window, "btnStampa"), nullptr);
        EXPECT_EQ(button(*window, "btnStampa")->text(), QString::fromUtf8(c.action));
        auto *illustration = window->findChild<QLabel *>(QStringLiteral("imgLogo02"));
        ASSERT_NE(illustration, nullptr);
        EXPECT_FALSE(illustration->pixmap().isNull());
        EXPECT_FALSE(illustration->accessibleDescription().isEmpty());
        // Fixed size is checked after show(), once the layout has settled.
        window->show();
        EXPECT_EQ(window->minimumSize(), window->maximumSize()); // fixed size
    }
}

TEST(DdtOutputWindows, AnnullaClosesWithoutAnyOutput)
{
    // Each window gets a fresh platform, so recorded dialogs and messages never leak between
    // windows.
    for (const Factory &make : {factory<TfrmStampaDDT>(), factory<TfrmAnteprimaDDT>(), factory<TfrmCrea_PDF_DDT>()}) {
        FakePlatform platform;
        const std::unique_ptr<DdtOutputWindow> window = make(platform, sampleDocument());
        window->show();
        button(*window, "btnAnnulla")->click();
        // The window stays alive after closing, so its title is still readable for the trace.
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_EQ(platform.printDialogs, 0);
        EXPECT_TRUE(platform.modalTitles.isEmpty());
        EXPECT_TRUE(platform.messages.empty());
        // DDT.pdf in the program folder is the export's target; cancelling must not create it.
        EXPECT_FALSE(QFile::exists(platform.programFile(QStringLiteral("DDT.pdf"))));
    }
}

// Logo.bmp is prepared before the window is built, and the logo is read when the window is shown.
// A missing, malformed or folder-shaped Logo.bmp falls back to the built-in logo silently.
TEST(DdtOutputWindows, LogoIsLogoBmpOrTheBuiltInOneEachTimeTheWindowIsShown)
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    struct Case {
        const char *name;
        std::function<void(const QString &)> prepare;
        QImage expected;
    };
    const Case cases[] = {
        {"no file", [](const QString &) {}, DdtLogo::defaultLogo()},
        {"bitmap", [&](const QString &path) { ASSERT_TRUE(DdtLogo::save(red, path)); }, red},
        {"not a picture", [](const QString &path) { writeBytes(path, "BM this is no bitmap"); },
            DdtLogo::defaultLogo()},
        {"a folder", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, DdtLogo::defaultLogo()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        c.prepare(platform.programFile(QStringLiteral("Logo.bmp")));
        TfrmCrea_PDF_DDT window(platform, sampleDocument());
        window.show();
        // Both sides are converted to RGB32, so a bitmap loaded in another pixel format still
        // compares equal.
        EXPECT_EQ(
            window.logo().convertToFormat(QImage::Format_RGB32), c.expected.convertToFormat(QImage::Format_RGB32));
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST(CreaPdfDdt, WritesDdtPdfAndAsksWhetherToOpenIt)
{
    struct Case {
        Platform::Button answer;
        bool opened;
        bool stillOpen;
    };
    // Yes opens the file and closes the window; No leaves the window open for another export.
    for (const Case &c : {Case{Platform::Button::Yes, true, false}, Case{Platform::Button::No, false, true}}) {
        SCOPED_TRACE(c.opened ? "Yes" : "No");
        FakePlatform platform;
        platform.answers = {c.answer};
        TfrmCrea_PDF_DDT window(platform, sampleDocument());
        window.show();
        clickAction(window);

        const QString path = platform.programFile(QStringLiteral("DDT.pdf"));
        EXPECT_EQ(window.pdfPath(), path);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].kind, Platform::MessageKind::Question);
        EXPECT_EQ(platform.messages[0].text, kPdfDone);
        EXPECT_TRUE(pdfHolds(path, QStringLiteral("Rossi")));
        EXPECT_EQ(PdfProbe::info(path).value(QStringLiteral("Title")), QStringLiteral("DDT"));
        // The opened path is wrapped in double quotes.
        EXPECT_EQ(platform.opened, c.opened ? QStringList{QLatin1Char('"') + path + QLatin1Char('"')} : QStringList());
        EXPECT_EQ(window.isVisible(), c.stillOpen);
        EXPECT_EQ(platform.printDialogs, 0);
    }
}

// A 50000-byte file already sits at the target. Two exports follow, answered No and then Yes, and
// neither asks before overwriting.
TEST(CreaPdfDdt, EveryExportReplacesTheFileWithoutAskingFirst)
{
    FakePlatform platform;
    platform.answers = {Platform::Button::No, Platform::Button::Yes};
    const QString path = platform.programFile(QStringLiteral("DDT.pdf"));
    writeBytes(path, QByteArray(50000, 'x'));
    DdtDocument document = sampleDocument();
    TfrmCrea_PDF_DDT window(platform, document);
    window.show();

    clickAction(window);
    // The first answer was No, so the window must still be open for the second click.
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(pdfHolds(path, QStringLiteral("Rossi")));
    // A second, different existing file shows that the overwrite happens again, not just once.
    QFile::remove(path);
    writeBytes(path, "held by nobody");
    clickAction(window);

    EXPECT_TRUE(pdfHolds(path, QStringLiteral("Rossi")));
    ASSERT_EQ(platform.messages.size(), 2u);
    for (const FakePlatform::Message &m : platform.messages)
        EXPECT_EQ(m.text, kPdfDone);
    // Only the second export, answered Yes, opens the file, which also closes the window.
    EXPECT_EQ(platform.opened.size(), 1);
    EXPECT_FALSE(window.isVisible());
}

// A folder sitting where DDT.pdf should be makes the write fail.
TEST(CreaPdfDdt, AFileThatCannotBeWrittenShowsTheWarningAndCloses)
{
    FakePlatform platform;
    // A folder where the file should go stands for a file another program holds.
    ASSERT_TRUE(QDir().mkpath(platform.programFile(QStringLiteral("DDT.pdf"))));
    TfrmCrea_PDF_DDT window(platform, sampleDocument());
    window.show();
    clickAction(window);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, Platform::MessageKind::Warning);
    EXPECT_EQ(platform.messages[0].text, kPdfFailure);
    EXPECT_TRUE(platform.opened.isEmpty());
    EXPECT_FALSE(window.isVisible());
    // A failed export counts as rejected, not accepted.
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST(CreaPdfDdt, WithoutLogoBmpThePageCarriesTheBuiltInLogo)
{
    QImage red(60, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    struct Case {
        const char *name;
        bool withFile;
        QColor colour;
    };
    // The built-in logo is found by its blue euro sign, and a red Logo.bmp by red. Both are
    // counted in the same box.
    for (const Case &c : {Case{"built-in", false, logoBlue()}, Case{"Logo.bmp", true, Qt::red}}) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        platform.answers = {Platform::Button::No};
        if (c.withFile) {
            ASSERT_TRUE(DdtLogo::save(red, platform.programFile(QStringLiteral("Logo.bmp"))));
        }
        TfrmCrea_PDF_DDT window(platform, sampleDocument());
        window.show();
        clickAction(window);
        // At 100 dpi the box is about 303 by 149 pixels, about 45000 in all. So 500 is a small
        // share, robust to scaling.
        const int dpi = 100;
        const QImage page = PdfProbe::render(window.pdfPath(), 1, dpi);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(pixelsNear(page, logoBoxOnPaper(), c.colour, dpi), 500);
    }
}

TEST(StampaDdt, PrintsThroughTheDialogAndClosesWhateverTheAnswer)
{
    struct Case {
        const char *name;
        bool accepted;
        bool folderExists;
        bool printed;
        QString message;
    };
    // Missing folder "manca" makes an accepted print fail, which is the only case with a warning.
    const Case cases[] = {
        {"cancelled", false, true, false, QString()},
        {"confirmed", true, true, true, QString()},
        {"printer fails", true, false, false, kPrintFailure},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir paper;
        PrintToFile platform;
        platform.printAccepted = c.accepted;
        platform.printPath
            = paper.filePath(c.folderExists ? QStringLiteral("carta.pdf") : QStringLiteral("manca/carta.pdf"));
        TfrmStampaDDT window(platform, sampleDocument());
        window.show();
        clickAction(window);

        EXPECT_EQ(platform.printDialogs, 1);
        // A cancelled dialog never switched to PDF output, so no file appears.
        EXPECT_EQ(QFile::exists(platform.printPath), c.printed);
        if (c.printed) {
            EXPECT_TRUE(pdfHolds(platform.printPath, QStringLiteral("Rossi")));
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].kind, Platform::MessageKind::Warning);
            EXPECT_EQ(platform.messages[0].text, c.message);
        }
        // The window closes in every case, whether printing was cancelled, done or failed.
        EXPECT_FALSE(window.isVisible());
        // Printing never touches the export file.
        EXPECT_FALSE(QFile::exists(platform.programFile(QStringLiteral("DDT.pdf"))));
    }
}

TEST(AnteprimaDdt, ShowsThePreparedPageAndClosesWithThePreview)
{
    FakePlatform platform;
    TfrmAnteprimaDDT window(platform, sampleDocument());
    bool previewed = false;
    // Runs while the preview is modal, so the window's report can be inspected mid-preview.
    // Clicking cmdChiudi ends it.
    platform.onModal = [&](QDialog &dialog) {
        auto *preview = qobject_cast<ReportPreview *>(&dialog);
        ASSERT_NE(preview, nullptr);
        previewed = true;
        EXPECT_EQ(preview->zoomPercent(), 100);
        EXPECT_EQ(window.report().pageCount(), 1);
        EXPECT_EQ(
            window.report().definition().findObject(QStringLiteral("txtCliente"))->text, QStringLiteral("Rossi Mario"));
        dialog.findChild<QToolButton *>(QStringLiteral("cmdChiudi"))->click();
    };
    window.show();
    clickAction(window);
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(window.isVisible());
}

TEST(AnteprimaDdt, AFailedPrintFromThePreviewShowsTheWarning)
{
    QTemporaryDir paper;
    PrintToFile platform;
    // Accepting with an unwritable path makes the print started from inside the preview fail.
    platform.printAccepted = true;
    platform.printPath = paper.filePath(QStringLiteral("manca/carta.pdf"));
    // A dynamic_cast to a reference throws std::bad_cast if the modal dialog is not a
    // ReportPreview.
    platform.onModal = [](QDialog &dialog) { dynamic_cast<ReportPreview &>(dialog).print(); };
    TfrmAnteprimaDDT window(platform, sampleDocument());
    window.show();
    clickAction(window);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, Platform::MessageKind::Warning);
    // The preview failure text is expected here, not the print failure text.
    EXPECT_EQ(platform.messages[0].text, kPreviewFailure);
    EXPECT_FALSE(window.isVisible());
}

// The document window opens the three windows on what it shows, saved or not.
TEST(DdtOutputWindows, DocumentWindowOpensThemOnItsCurrentTexts)
{
    FakePlatform platform;
    // No to the export question, so the PDF is written but not opened.
    platform.answers = {Platform::Button::No};
    TfrmDDT ddt(platform);
    ddt.setOpeners(ddtOutputOpeners(platform));
    // Surrounding spaces are added, but only the inner word is searched for later.
    ddt.setFieldText(DdtField::Cliente, QStringLiteral("  Bianchi Anna  "));
    ddt.setFieldText(DdtRecord::line(LineStem::Desc, 1), QStringLiteral("Cerchione"));
    // Each output window is shown and run in place of its modal loop; other modals, like the
    // preview, get no action.
    platform.onModal = [](QDialog &dialog) {
        if (auto *window = qobject_cast<DdtOutputWindow *>(&dialog)) {
            window->show();
            window->run();
        }
    };
    for (const char *command : {"cmdAnteprima", "cmdStampa", "cmdPDF"}) {
        auto *b = ddt.findChild<QToolButton *>(QLatin1String(command));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled()) << command;
        b->click();
    }
    // The preview command records two modal titles of the same text, before the print and PDF
    // windows.
    EXPECT_EQ(platform.modalTitles,
        (QStringList{QStringLiteral(" Anteprima di stampa"), QStringLiteral(" Anteprima di stampa"),
            QStringLiteral(" Stampa scheda"), QStringLiteral(" Esporta in PDF")}));
    // Only the print command opens a print dialog.
    EXPECT_EQ(platform.printDialogs, 1);
    const QString path = platform.programFile(QStringLiteral("DDT.pdf"));
    // The export carries the unsaved texts typed into the document window.
    EXPECT_TRUE(pdfHolds(path, QStringLiteral("Bianchi")));
    EXPECT_TRUE(pdfHolds(path, QStringLiteral("Cerchione")));
    EXPECT_TRUE(platform.opened.isEmpty());
}

} // namespace
