/*
 * Tests drive the customer, product and transport-document export windows through a FakePlatform
 * that records message boxes, returns scripted answers to questions, hands modal dialogs to its
 * onModal hook and logs the paths given to the desktop opener. Each test either clicks cmdEsporta
 * on a card and checks the modal export dialog inside onModal, or builds an export window directly
 * and shows it with showActive. Archive files are written into the program folder before the
 * window is shown, because showing it fills the grid from them. platform.answers must be set
 * before each click, since every export first asks a question and later answers decide whether the
 * file is opened.
 */
#include "DocumentFixture.h"
#include "Drive.h"
#include "FakePlatform.h"
#include "Files.h"
#include "customers/Clienti.h"
#include "customers/CustomerRecord.h"
#include "ddt/DDT.h"
#include "output/CardOutputs.h"
#include "output/DdtOutputs.h"
#include "output/ExportWindows.h"
#include "support/ShowActive.h"
#include "warehouse/Magazzino.h"
#include "warehouse/ProductRecord.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using Button = Platform::Button;
using Kind = Platform::MessageKind;
using I = CustomerRecord::Index;

// Reads a cell's display text through the model, so checks see what the model holds rather than
// what is painted; an out-of-range row or column gives an invalid index and thus an empty string.
QString cellText(QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// Each test gets a fresh FakePlatform; the windows built in a test body take it by reference and
// are destroyed before it.
class ExportWindows : public ::testing::Test
{
protected:
    FakePlatform platform;
};

TEST_F(ExportWindows, CustomerCardExportsTheGridAndOffersToOpenTheFile)
{
    // Two records: the second has no forename and a note holding < and &, so the expected HTML
    // cell shows them escaped to &lt; and &amp; while the grid keeps the raw text.
    CustomerRecord::Values rossi;
    rossi[I::Cognome] = QStringLiteral("Rossi");
    rossi[I::Nome] = QStringLiteral("Mario");
    rossi[I::ComuneRes] = QStringLiteral("Roma");
    CustomerRecord::Values verdi;
    verdi[I::Cognome] = QStringLiteral("Verdi");
    verdi[I::Note] = QStringLiteral("a < b & c");
    writeBytes(platform.programFile(QStringLiteral("Clienti.pro")),
        CustomerRecord::write(rossi) + CustomerRecord::write(verdi));

    // The card's export button opens the export window modally, and onModal runs inside that call,
    // so every check on the dialog happens before click(card, ...) returns; ran proves the hook
    // was reached.
    TfrmClienti card(platform);
    card.setOpeners(customerOutputOpeners(platform));
    const QString target = platform.programFile(QStringLiteral("Clienti.xls"));
    bool ran = false;
    platform.onModal = [&](QDialog &d) {
        ran = true;
        // An ASSERT inside the lambda only leaves the lambda, so a failed assertion still lets the
        // outer click return, with the failure recorded.
        ASSERT_TRUE(showActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Esporta archivio clienti in Microsoft Excel"));
        auto *grid = child<QTableView>(d, "grdRecords");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        ASSERT_EQ(grid->model()->columnCount(), 26);
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
        EXPECT_EQ(grid->model()->headerData(25, Qt::Horizontal).toString(), QStringLiteral("Codice Destinatario"));
        // Column 0 is the record number counted from 1, so the second row shows 2; column 1 joins
        // Cognome and Nome with a space, giving "Rossi Mario".
        EXPECT_EQ(cellText(grid, 1, 0), QStringLiteral("2"));
        EXPECT_EQ(cellText(grid, 0, 1), QStringLiteral("Rossi Mario"));
        EXPECT_EQ(cellText(grid, 1, 24), QStringLiteral("a < b & c"));
        EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 21);
        EXPECT_TRUE(grid->alternatingRowColors());
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

        // The first Yes confirms the export question and the second accepts opening the file, so
        // exactly two messages appear and the opener gets the target path wrapped in double
        // quotes.
        platform.answers = {Button::Yes, Button::Yes};
        click(d, "cmdEsporta");
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[0].kind, Kind::Question);
        EXPECT_EQ(platform.messages[0].text,
            QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
                           "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"));
        EXPECT_EQ(platform.messages[1].text,
            QStringLiteral(
                "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?"));
        EXPECT_EQ(platform.opened, QStringList({QLatin1Char('"') + target + QLatin1Char('"')}));
        EXPECT_TRUE(fileBytes(target).contains(
            "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">a &lt; b &amp; c</td>"));
        // Exporting leaves the export dialog open for another export.
        EXPECT_TRUE(d.isVisible());
        // Progress counts the records written; its dialog comes up only after half a second.
        auto *progress = d.findChild<QProgressDialog *>(QStringLiteral("dlgProgresso"));
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->labelText(), QStringLiteral("Schede esportate: 2"));
        EXPECT_EQ(progress->maximum(), 2);
        EXPECT_EQ(progress->minimumDuration(), 500);
        EXPECT_FALSE(progress->isVisible());

        // A second export overwrites the file without a question about it; No leaves it unopened.
        platform.clear();
        platform.answers = {Button::Yes, Button::No};
        // Removing the file first makes the later exists check prove that the second export wrote
        // it again.
        QFile::remove(target);
        click(d, "cmdEsporta");
        EXPECT_EQ(platform.messages.size(), 2u);
        EXPECT_TRUE(platform.opened.isEmpty());
        EXPECT_TRUE(QFile::exists(target));
    };
    ASSERT_TRUE(child(card, "cmdEsporta")->isEnabled());
    click(card, "cmdEsporta");
    EXPECT_TRUE(ran);
}

TEST_F(ExportWindows, ProductCardExportsMagazzinoXls)
{
    using P = ProductRecord::Index;
    // A single product whose Documento holds an ampersand, which the written file must escape.
    ProductRecord::Values gomma;
    gomma[P::Codice] = QStringLiteral("PN-01");
    gomma[P::Documento] = QStringLiteral("Fattura 5 & 6");
    gomma[P::Giacenza] = QStringLiteral("12");
    gomma[P::Costo] = QStringLiteral("40,00");
    writeBytes(platform.programFile(QStringLiteral("Magazzino.pro")), ProductRecord::write(gomma));

    TfrmMagazzino card(platform);
    card.setOpeners(productOutputOpeners(platform));
    const QString target = platform.programFile(QStringLiteral("Magazzino.xls"));
    bool ran = false;
    platform.onModal = [&](QDialog &d) {
        ran = true;
        ASSERT_TRUE(showActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Esporta archivio prodotti in Microsoft Excel"));
        auto *grid = child<QTableView>(d, "grdRecords");
        ASSERT_EQ(grid->model()->rowCount(), 1);
        // Products have 24 columns; column 10's heading in the grid differs from the file's header
        // cell, which reads "Estremi documento acquisto" at width 350.
        ASSERT_EQ(grid->model()->columnCount(), 24);
        EXPECT_EQ(
            grid->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Estremi documento di acquisto"));
        EXPECT_EQ(cellText(grid, 0, 1), QStringLiteral("PN-01"));
        EXPECT_EQ(cellText(grid, 0, 12), QStringLiteral("12"));
        EXPECT_EQ(cellText(grid, 0, 13), QStringLiteral("40,00"));

        platform.answers = {Button::Yes, Button::No};
        click(d, "cmdEsporta");
        ASSERT_EQ(platform.messages.size(), 2u);
        const QByteArray bytes = fileBytes(target);
        // The worksheet takes its name from the archive, Magazzino.
        EXPECT_TRUE(bytes.contains("<x:Name>Magazzino</x:Name>"));
        EXPECT_TRUE(bytes.contains("width=350>Estremi documento acquisto</td>"));
        EXPECT_TRUE(bytes.contains(
            "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">Fattura 5 &amp; 6</td>"));
        EXPECT_TRUE(platform.opened.isEmpty());
    };
    ASSERT_TRUE(child(card, "cmdEsporta")->isEnabled());
    click(card, "cmdEsporta");
    EXPECT_TRUE(ran);
}

TEST_F(ExportWindows, DocumentExportAsksFirstAndReportsAFailure)
{
    // setYear must come before writing the archive, because yearFile depends on the chosen year;
    // the record sets only the number, total and customer fields.
    TfrmDDT ddt(platform);
    ddt.setYear(QStringLiteral("2024"));
    ddt.setOpeners(ddtOutputOpeners(platform));
    writeBytes(ddt.yearFile(),
        documentRecord({{DdtField::NumFatt, "7"}, {DdtField::TotFattura, "12,20"}, {DdtField::Cliente, "Neri"}}));
    const QString target = platform.programFile(QStringLiteral("DDT.xls"));
    bool ran = false;
    platform.onModal = [&](QDialog &d) {
        ran = true;
        ASSERT_TRUE(showActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Esporta archivio Documenti di Trasporto in Microsoft Excel"));
        auto *grid = child<QTableView>(d, "grdRecords");
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->headerData(7, Qt::Horizontal).toString(),
            QStringLiteral("Cognome e nome o ragione sociale Cliente"));
        EXPECT_EQ(cellText(grid, 0, 23), QStringLiteral("12,20"));
        // Amount columns are right-aligned and text columns left-aligned through the model's
        // TextAlignmentRole.
        EXPECT_TRUE(grid->model()->index(0, 23).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        EXPECT_TRUE(grid->model()->index(0, 7).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);

        // Answering No to the first question ends the export after one message and writes no file.
        platform.answers = {Button::No};
        click(d, "cmdEsporta");
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_FALSE(QFile::exists(target));

        // A folder in the file's place stands for a file the system will not let us replace.
        platform.clear();
        // mkpath puts a directory at the .xls path, so writing the file fails; after Yes a plain
        // failure message follows and the dialog stays open.
        ASSERT_TRUE(QDir().mkpath(target));
        platform.answers = {Button::Yes};
        click(d, "cmdEsporta");
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[1].kind, Kind::Plain);
        EXPECT_EQ(platform.messages[1].text,
            QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file "
                           "di Excel non sia già aperto."));
        EXPECT_TRUE(d.isVisible());
    };
    click(ddt, "cmdEsporta");
    EXPECT_TRUE(ran);
}

// The workbook button writes Clienti.xlsx beside the table, through the same
// questions; a file the desktop cannot open is reported, for either format.
TEST_F(ExportWindows, TheWorkbookChoiceAndAFailedOpen)
{
    CustomerRecord::Values rossi;
    rossi[I::Cognome] = QStringLiteral("Rossi");
    writeBytes(platform.programFile(QStringLiteral("Clienti.pro")), CustomerRecord::write(rossi));
    // Built directly rather than through a card, so showActive shows it without a modal loop and
    // clicks reach it at once.
    TfrmExpClienti window(platform);
    ASSERT_TRUE(showActive(&window));
    const QString workbook = platform.programFile(QStringLiteral("Clienti.xlsx"));
    EXPECT_EQ(window.targetPath(ExportWindow::Format::Workbook), workbook);

    // Each case names the button, the file it should write and whether the fake desktop opener
    // reports success.
    struct Case {
        const char *button;
        QString target;
        bool opens;
    };
    // The workbook is exported with a working opener, then with a failing one, then the table with
    // a failing one; a failed open still passes the path to the opener and adds a third message, a
    // warning, after the done message.
    for (const Case &c : {Case{"cmdEsportaXlsx", workbook, true}, Case{"cmdEsportaXlsx", workbook, false},
             Case{"cmdEsporta", window.targetPath(), false}}) {
        SCOPED_TRACE(std::string(c.button) + (c.opens ? " opens" : " does not open"));
        platform.clear();
        platform.openSucceeds = c.opens;
        platform.answers = {Button::Yes, Button::Yes};
        // Removing the target first makes each pass write its file anew.
        QFile::remove(c.target);
        click(window, c.button);
        EXPECT_EQ(platform.opened, QStringList({QLatin1Char('"') + c.target + QLatin1Char('"')}));
        ASSERT_EQ(platform.messages.size(), c.opens ? 2u : 3u);
        EXPECT_EQ(platform.messages[0].text, ExportWindow::askMessage());
        EXPECT_EQ(platform.messages[1].text, ExportWindow::doneMessage());
        if (!c.opens) {
            EXPECT_EQ(platform.lastKind(), Kind::Warning);
            EXPECT_EQ(platform.lastText(), ExportWindow::openFailureMessage());
        }
        EXPECT_TRUE(window.isVisible());
    }
    // An .xlsx file is a zip package, whose bytes begin with PK.
    EXPECT_TRUE(fileBytes(workbook).startsWith("PK")) << "a zip package";
    // Listing hidden files too shows the program folder holds only the archive and the two exports
    // after all passes.
    EXPECT_EQ(QDir(platform.programFolder()).entryList(QDir::Files | QDir::Hidden),
        QStringList({"Clienti.pro", "Clienti.xls", "Clienti.xlsx"}))
        << "no temporary file is left behind";

    // A folder in the workbook's place: the failure message, as for the table.
    platform.clear();
    QFile::remove(workbook);
    // The workbook written above is removed so a directory can take its path, making the .xlsx
    // write fail as the table's did.
    ASSERT_TRUE(QDir().mkpath(workbook));
    platform.answers = {Button::Yes};
    click(window, "cmdEsportaXlsx");
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.lastKind(), Kind::Plain);
    EXPECT_EQ(platform.lastText(), ExportWindow::failureMessage());
}

TEST_F(ExportWindows, AGridThatCouldNotBeFilledWholeIsNeverExported)
{
    // The archive path is a directory, so the grid cannot be read whole; showing the window warns
    // once with incompleteMessage, and Esporta repeats that message instead of writing DDT.xls.
    const QString archive = platform.programFile(QStringLiteral("2024.ddt"));
    ASSERT_TRUE(QDir().mkpath(archive));
    TfrmExpDDT window(platform, archive);
    ASSERT_TRUE(showActive(&window));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), ExportWindow::incompleteMessage());
    platform.clear();
    click(window, "cmdEsporta");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastText(), ExportWindow::incompleteMessage());
    EXPECT_FALSE(QFile::exists(platform.programFile(QStringLiteral("DDT.xls"))));
}

// The customer export whose reading waits at the second record until the
// user has pressed "Annulla" (or ten seconds pass).
class PausedCustomerExport : public TfrmExpClienti
{
public:
    using TfrmExpClienti::TfrmExpClienti;
    // Atomic because recordRead runs on the reading thread while the test's timer sets these flags
    // on the interface thread.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> paused{true};

protected:
    // Receives the number of the record just read; at record 2, while paused, it polls every
    // millisecond until cancelled is set or 10000 ms pass, stalling the read long enough for the
    // progress box to show.
    void recordRead(qint64 number) override
    {
        if (number != 2 || !paused.load())
            return;
        QDeadlineTimer limit(10000);
        while (!cancelled.load() && !limit.hasExpired())
            QThread::msleep(1);
    }
};

// The grid is read off the interface thread: the window repaints meanwhile,
// a progress box offers "Annulla", and a cancelled grid says it is incomplete
// and is never exported; read whole the next time, it no longer says so.
TEST_F(ExportWindows, ReadingTheGridCanBeCancelledAndLeavesAGridThatSaysItIsIncomplete)
{
    // Three records, Uno, Due and Tre, so a read stopped at the second leaves two rows.
    QByteArray archive;
    for (const char *name : {"Uno", "Due", "Tre"}) {
        CustomerRecord::Values v;
        v[I::Cognome] = QString::fromLatin1(name);
        archive += CustomerRecord::write(v);
    }
    writeBytes(platform.programFile(QStringLiteral("Clienti.pro")), archive);
    PausedCustomerExport window(platform);
    // Zero delay lets the progress box appear as soon as reading starts.
    window.setProgressDelay(0);
    int paintsWhileReading = 0;
    QString progressText;
    bool exportIdle = true;
    bool shownWhileReading = false;
    // A 5 ms timer acts as the user: it fires in the event loop that keeps running while
    // showActive waits for the read, and does nothing until the progress box dlgAvanzamento is
    // visible.
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("dlgAvanzamento"));
        if (!progress || !progress->isVisible())
            return;
        // A repaint and a timer tick during the read show the interface thread stays responsive.
        window.repaint();
        ++paintsWhileReading;
        // Esci waits for the reading to end or be cancelled.
        window.reject();
        // Rejecting during the read leaves the window visible, and Esporta is disabled meanwhile;
        // both are recorded for checks after showActive returns.
        shownWhileReading = window.isVisible();
        progressText = progress->labelText();
        exportIdle = child<QAbstractButton>(window, "cmdEsporta")->isEnabled();
        // Annulla cancels the read; setting cancelled then releases the paused recordRead so the
        // reading thread can finish, and stopping the timer makes the user act only once.
        for (QPushButton *b : progress->findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("Annulla"))
                b->click();
        }
        window.cancelled = true;
        user.stop();
    });
    user.start();
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(window.cancelled.load());
    EXPECT_GT(paintsWhileReading, 0);
    EXPECT_EQ(progressText, QStringLiteral("Lettura dell'archivio in corso. Attendere..."));
    EXPECT_FALSE(exportIdle) << "Esporta waits for the grid";
    EXPECT_TRUE(shownWhileReading);
    // The record being read when cancelled is the grid's last; no message: the cancel was the user's.
    auto *grid = child<QTableView>(window, "grdRecords");
    // Record 2 was being read when cancelled, so the grid keeps two rows with Due in the second;
    // no message appears because the user cancelled.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(cellText(grid, 1, 1), QStringLiteral("Due"));
    EXPECT_TRUE(window.grid().cancelled());
    EXPECT_TRUE(window.saysIncomplete());
    EXPECT_TRUE(platform.messages.empty());
    // A cancelled grid refuses export with cancelledMessage and writes no Clienti.xls.
    click(window, "cmdEsporta");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastText(), ExportWindow::cancelledMessage());
    EXPECT_FALSE(QFile::exists(platform.programFile(QStringLiteral("Clienti.xls"))));

    // With the pause off, closing and showing again rereads the archive whole: three rows, no
    // incomplete notice, Esporta enabled and no message.
    window.paused = false;
    window.close();
    platform.clear();
    ASSERT_TRUE(showActive(&window));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_FALSE(window.saysIncomplete());
    EXPECT_TRUE(child<QAbstractButton>(window, "cmdEsporta")->isEnabled());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ExportWindows, GuideHasThreeParagraphs)
{
    TfrmExpClienti window(platform);
    ASSERT_TRUE(showActive(&window));
    // The guide opens as a modal dialog whose title the fake platform records.
    click(window, "cmdGuida");
    EXPECT_EQ(platform.modalTitles, QStringList({" Guida all'utilizzo del software"}));
    // guideText puts the given first paragraph before two fixed ones, separated by blank CRLF
    // lines, so splitting on them yields exactly three parts.
    const QStringList paragraphs = ExportWindow::guideText(QStringLiteral("Primo.")).split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_EQ(paragraphs[0], QStringLiteral("Primo."));
    EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("un file in formato XLS contenente")));
}

} // namespace

namespace {

// Every column heading of the three export grids shows whole.
TEST_F(ExportWindows, NoColumnHeadingIsCut)
{
    // unique_ptr owns each window so all are destroyed at the end of the test; the DDT window is
    // given a 2026.ddt path that no test writes.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TfrmExpClienti>(platform));
    windows.push_back(std::make_unique<TfrmExpMagazzino>(platform));
    windows.push_back(std::make_unique<TfrmExpDDT>(platform, platform.programFile(QStringLiteral("2026.ddt"))));
    for (const auto &window : windows) {
        ASSERT_TRUE(showActive(window.get()));
        auto *grid = window->findChild<QTableView *>(QStringLiteral("grdRecords"));
        ASSERT_NE(grid, nullptr);
        const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            // Each column must be at least as wide as its heading's text plus 8 pixels, measured
            // with the header's own font.
            EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(title) + 8) << title.toStdString();
        }
    }
}

} // namespace
