/*
 * Drives the three invoice windows and the document window as a user would, on the InvoiceFolder
 * fixture, with FakePlatform recording every message box and returning queued answers. In the
 * deferred-invoice window, the tests list November 2026 and tick or untick customers and
 * documents. They then check refusals, the late-date question and the created invoices, read back
 * through InvoiceBatch and judged by a38. Further tests cover the settings window round trip, the
 * invoice list with its PDF and spreadsheet, the document window's note, and keyboard and
 * screen-reader reach.
 */
#include "InvoiceChecks.h"
#include "InvoiceFolder.h"

#include "ddt/DDT.h"
#include "invoices/ElencoFatture.h"
#include "invoices/FattureDifferite.h"
#include "invoices/ImpostazioniFatture.h"
#include "invoices/InvoiceBatch.h"

#include "Drive.h"
#include "FakePlatform.h"
#include "Files.h"
#include "PdfProbe.h"
#include "ShowActive.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "storage/FormKit.h"

using namespace InvoiceSamples;

namespace {

// Points the fake platform at the fixture folder and fixes today at 3 December 2026, so the
// proposed month, the proposed invoice date and the deadline question do not depend on the clock.
class InvoiceWindows : public InvoiceFolder
{
protected:
    void SetUp() override
    {
        InvoiceFolder::SetUp();
        platform.folder = folder();
        platform.m_today = QDate(2026, 12, 3);
    }

    // The window shown for November 2026 and its month listed.
    void listNovember(TfrmFattureDifferite &w)
    {
        w.show();
        child<QLineEdit>(w, "txtAnno")->setText(QStringLiteral("2026"));
        // Index 10 is the eleventh entry, which is November when the months run from January.
        child<QComboBox>(w, "cboMese")->setCurrentIndex(10);
        click(w, "btnElenca");
    }

    // Unticks the customer at row (top level) and so all its documents.
    static void untick(TfrmFattureDifferite &w, int row)
    {
        // Relies on the tree passing a customer's check state down to its documents, as the first
        // test shows.
        child<QTreeWidget>(w, "trvDocumenti")->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    }

    // Flattens the tree into text: each customer's name, then each of its documents as two spaces,
    // column 0, a space and column 1, such as "  DDT n. 2 05/11/2026".
    static QStringList rows(TfrmFattureDifferite &w)
    {
        QStringList out;
        auto *tree = child<QTreeWidget>(w, "trvDocumenti");
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *c = tree->topLevelItem(i);
            out << c->text(0);
            for (int k = 0; k < c->childCount(); ++k)
                out << QStringLiteral("  ") + c->child(k)->text(0) + u' ' + c->child(k)->text(1);
        }
        return out;
    }

    FakePlatform platform;
};

TEST_F(InvoiceWindows, TickedDocumentsBecomeInvoicesAndLeaveTheList)
{
    TfrmFattureDifferite w(platform);
    // Documents 1 and 6 fall outside November and do not appear. Within a customer, 2 comes before
    // 4 although 4 is dated earlier.
    listNovember(w);
    // The month just ended is proposed on showing; November is listed here.
    EXPECT_EQ(rows(w),
        (QStringList{QStringLiteral("Bianchi S.p.A."), QStringLiteral("  DDT n. 2 05/11/2026"),
            QStringLiteral("  DDT n. 4 02/11/2026"), QStringLiteral("Mario Rossi"),
            QStringLiteral("  DDT n. 3 03/11/2026"), QStringLiteral("Senza codici"),
            QStringLiteral("  DDT n. 5 20/11/2026")}));
    // With today at 3/12/2026, the month just ended is November, so its last day is proposed as
    // the invoice date.
    EXPECT_EQ(child<QLineEdit>(w, "txtDataFattura")->text(), QStringLiteral("30/11/2026"));
    EXPECT_EQ(child<QLabel>(w, "lblStato")->text(),
        QStringLiteral("4 DDT da fatturare per 3 clienti. DDT con cliente senza partita IVA né codice fiscale: 1."));

    // Ticked, the customer without numbers stops the run, naming it; nothing is written.
    click(w, "btnCrea");
    // Every customer starts ticked, so the customer of document 5 is in the run and stops it
    // before anything is written.
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: il cliente \"Senza codici\" del DDT n. 5 del "
                       "20/11/2026 non ha né partita IVA né codice fiscale."));
    EXPECT_FALSE(QDir(path(QStringLiteral("Fatture elettroniche"))).exists());
    platform.clear();
    // Row 2 is the customer of document 5, the only one that cannot be invoiced.
    untick(w, 2);

    // Unticking one document leaves its customer half ticked and out of this run.
    auto *tree = child<QTreeWidget>(w, "trvDocumenti");
    // This leaves only document 4 ticked for the first customer.
    tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    // Unticking a customer unticks its documents.
    tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->checkState(0), Qt::Unchecked);
    tree->topLevelItem(1)->setCheckState(0, Qt::Checked);

    click(w, "btnCrea");
    // The run now holds document 4 and document 3, one invoice per customer, hence 2 invoices.
    // Both leave the list, while the unticked documents 2 and 5 stay.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Information);
    EXPECT_EQ(platform.lastText(), QStringLiteral("Fatture create: 2, nella cartella \"Fatture elettroniche/2026\"."));
    EXPECT_EQ(rows(w),
        (QStringList{QStringLiteral("Bianchi S.p.A."), QStringLiteral("  DDT n. 2 05/11/2026"),
            QStringLiteral("Senza codici"), QStringLiteral("  DDT n. 5 20/11/2026")}));
    const auto stored = InvoiceBatch::invoices(folder(), 2026);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    // DocumentPlace pairs a year with a document number, so the first invoice covers document 4 of
    // 2026 alone.
    EXPECT_EQ((*stored)[0].documents, (std::vector<InvoiceRecord::DocumentPlace>{{2026, 4}}));
    EXPECT_EQ(
        InvoiceChecks::a38(path(QStringLiteral("Fatture elettroniche/2026/")) + (*stored)[0].fileName).exitCode, 0);
}

TEST_F(InvoiceWindows, LateDateAsksFirstAndEarlyOrWrongDatesAreRefused)
{
    TfrmFattureDifferite w(platform);
    listNovember(w);
    untick(w, 2); // "Senza codici", which cannot be invoiced
    auto *date = child<QLineEdit>(w, "txtDataFattura");
    const struct {
        const char *date;
        const char *message;
    } refused[] = {
        {"31/11/2026", "Attenzione: la data della fattura non è valida (gg/mm/aaaa)."},
        {"04/11/2026", "Attenzione: la data della fattura precede quella del DDT del 05/11/2026."},
    };
    // 31/11/2026 is not a calendar date. 04/11/2026 falls before document 2's 05/11/2026, and the
    // message names that date.
    for (const auto &r : refused) {
        platform.clear();
        date->setText(QString::fromLatin1(r.date));
        click(w, "btnCrea");
        EXPECT_EQ(platform.lastText(), QString::fromUtf8(r.message));
    }
    // Neither refusal creates the year's invoice file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("2026.fat"))));

    platform.clear();
    // 16/12/2026 is one day past the 15/12/2026 deadline that the message gives, so the window
    // asks first. No leaves nothing written, and Yes below creates the two invoices.
    date->setText(QStringLiteral("16/12/2026"));
    platform.answers = {Platform::Button::No};
    click(w, "btnCrea");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Question);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("La fattura differita va emessa entro il 15/12/2026: con la data "
                       "16/12/2026 risulta tardiva.\r\n\r\nCreare comunque le fatture?"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("2026.fat"))));

    platform.clear();
    platform.answers = {Platform::Button::Yes};
    click(w, "btnCrea");
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Information);
    EXPECT_EQ(InvoiceBatch::invoices(folder(), 2026)->size(), 2u);
}

TEST_F(InvoiceWindows, RefusalIsShownAndNothingIsWritten)
{
    // Document 5's customer gains a name but no number: still refused, by name.
    TfrmFattureDifferite w(platform);
    listNovember(w);
    // Added after listing, document 7 reaches the window only when the list is built again by
    // btnElenca.
    addDocument(document(QStringLiteral("7"), QStringLiteral("21/11/2026"), QStringLiteral("22"),
        {{{}, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1"), {}}}, QStringLiteral("123"), {},
        QStringLiteral("Partita corta")));
    click(w, "btnElenca");
    click(w, "btnCrea");
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Warning);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: la partita IVA \"123\" del cliente \"Partita corta\" non è valida."));
    EXPECT_FALSE(QDir(path(QStringLiteral("Fatture elettroniche"))).exists());
    // QFileInfo gives size 0 for a missing file as well as for an empty one, so this holds either
    // way.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("2026.fat"))).size(), 0);
}

TEST_F(InvoiceWindows, SettingsWindowWritesTheFileAndRefusesBadNumbers)
{
    TfrmImpostazioniFatture w(platform);
    child<QComboBox>(w, "cboNatura")->setCurrentText(QStringLiteral("N2.2"));
    // Index 4 of the payment list is expected to save as MP12.
    child<QComboBox>(w, "cboPagamento")->setCurrentIndex(4);
    child<QCheckBox>(w, "chkBollo")->setChecked(false);
    // 0 is outside the accepted range of 1 to 99999, so nothing is saved.
    child<QLineEdit>(w, "txtProgressivo")->setText(QStringLiteral("0"));
    click(w, "btnSalva");
    EXPECT_EQ(platform.lastText(), QStringLiteral("Attenzione: indicare un numero intero da 1 a 99999."));
    EXPECT_FALSE(QFile::exists(path(InvoiceSettings::fileName())));

    child<QLineEdit>(w, "txtProgressivo")->setText(QStringLiteral("12"));
    click(w, "btnSalva");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const InvoiceSettings::Settings s = InvoiceSettings::load(path(InvoiceSettings::fileName()), 2026);
    EXPECT_EQ(s.natura, QStringLiteral("N2.2"));
    EXPECT_EQ(s.paymentMethod, QStringLiteral("MP12"));
    EXPECT_FALSE(s.virtualStamp);
    EXPECT_EQ(s.transmission, QStringLiteral("12"));
    // The window opens on what was saved.
    TfrmImpostazioniFatture again(platform);
    // shown gives the settings as the controls hold them, compared here with those loaded from the
    // file.
    EXPECT_EQ(again.shown(), s);
}

TEST_F(InvoiceWindows, InvoiceListSearchesAndWritesTheCourtesyCopy)
{
    // Creates two invoices dated 30/11/2026: number 1 for the VAT customer's documents 2 and 4,
    // and number 2 for document 3 of the tax-code customer.
    ASSERT_EQ(
        InvoiceBatch::create(folder(), 2026, {{CustomerVat, {2, 4}}, {PersonTaxCode, {3}}}, QDate(2026, 11, 30), false)
            .status,
        InvoiceBatch::Outcome::Status::Ok);
    TfrmElencoFatture w(platform, 2026);
    auto *list = child<QTreeWidget>(w, "lstFatture");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Bianchi S.p.A."));
    // The search ignores case and hides rows without the text, here the first invoice.
    child<QLineEdit>(w, "txtCerca")->setText(QStringLiteral("rossi"));
    EXPECT_TRUE(list->topLevelItem(0)->isHidden());
    EXPECT_FALSE(list->topLevelItem(1)->isHidden());
    child<QLineEdit>(w, "txtCerca")->clear();
    list->setCurrentItem(list->topLevelItem(0));

    // No declines opening the PDF; the file is still written into the folder, named from the year
    // and the invoice number.
    platform.answers = {Platform::Button::No};
    click(w, "btnPdf");
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Question);
    const QString pdf = path(QStringLiteral("Fattura_2026_1.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const std::vector<PdfPage> pages = PdfProbe::pages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList lines = pages[0].lines();
    // The earlier-dated document 4 comes first. Documents 2 and 4 each have 10 x 1,5 = 15,00
    // taxed, giving 30,00 plus 22 % (6,60), and document 2 adds 2 x 45 = 90,00 exempt: 30,00 +
    // 6,60 + 90,00 = 126,60.
    for (const char *expected : {"FATTURA DIFFERITA n. 1 del 30/11/2026", "DDT n. 4 del 02/11/2026",
             "DDT n. 2 del 05/11/2026", "Totale documento EUR 126,60", "IBAN: IT60X0542811101000000123456"})
        EXPECT_TRUE(lines.filter(QString::fromUtf8(expected)).size() == 1) << expected << "\n"
                                                                           << lines.join(u'\n').toStdString();
    EXPECT_FALSE(pages[0].find(QStringLiteral("Bianchi")).empty());
    EXPECT_FALSE(pages[0].find(QStringLiteral("09876543217")).empty());

    // The year's invoices as a spreadsheet, one row each.
    platform.clear();
    platform.answers = {Platform::Button::No};
    click(w, "btnEsporta");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("L'esportazione delle fatture in Fatture.xls è terminata con "
                       "successo.\r\n\r\nSi vuole aprire il file?"));
    // The sheet's bytes are searched for cell endings such as ">1</td>" and for the texts of both
    // invoices, including the second invoice's file name.
    const QByteArray sheet = fileBytes(path(QStringLiteral("Fatture.xls")));
    for (const char *cell :
        {"\">1</td>", "\">Bianchi S.p.A.</td>", "\">126,60</td>", "\">2</td>", "Mario Rossi",
            "RSSMRA85T10A562S", "IT01234567897_00002.xml", "Partita IVA o codice fiscale"})
        EXPECT_TRUE(sheet.contains(cell)) << cell;
}

TEST_F(InvoiceWindows, DocumentWindowTellsTheInvoiceOfACoveredDocument)
{
    ASSERT_EQ(InvoiceBatch::create(folder(), 2026, {{CustomerVat, {2}}}, QDate(2026, 11, 30), false).status,
        InvoiceBatch::Outcome::Status::Ok);
    TfrmDDT w(platform);
    // The window gets InvoiceBatch::statusNote. Given the year's document file and a document
    // number, it returns the text of the invoice covering that document, or an empty text.
    w.setInvoiceNote(&InvoiceBatch::statusNote);
    w.setYear(QStringLiteral("2026"));
    ASSERT_TRUE(showActive(&w));
    auto *status = w.findChild<FormKit::StatusLine *>();
    ASSERT_TRUE(status);
    const QString covered = QStringLiteral("Fatturato con fattura n. 1 del 30/11/2026");
    // cmdPrimo and cmdAvanti step through the records from the first, and document 2 is the only
    // one invoiced here.
    click(w, "cmdPrimo"); // document 1, not invoiced
    EXPECT_NE(status->text(), covered);
    click(w, "cmdAvanti"); // document 2
    EXPECT_EQ(w.fieldText(DdtField::NumFatt), QStringLiteral("2"));
    EXPECT_EQ(status->text(), covered);
    click(w, "cmdAvanti"); // document 3
    EXPECT_NE(status->text(), covered);
    EXPECT_EQ(InvoiceBatch::statusNote(path(QStringLiteral("2026.ddt")), 2), covered);
    EXPECT_EQ(InvoiceBatch::statusNote(path(QStringLiteral("2026.ddt")), 4), QString());
}

// Screen readers name every control of the three windows, and the keyboard
// reaches every control a user acts on.
TEST_F(InvoiceWindows, EveryControlIsNamedAndReachedByTheKeyboard)
{
    TfrmFattureDifferite app(platform);
    TfrmImpostazioniFatture settings(platform);
    TfrmElencoFatture list(platform, 2026);
    for (QWidget *w : std::initializer_list<QWidget *>{&app, &settings, &list}) {
        int checked = 0;
        for (QWidget *c : w->findChildren<QWidget *>()) {
            // The counted controls are buttons, combo boxes, tree widgets, and line edits other
            // than the one inside a combo box.
            const bool acted = qobject_cast<QAbstractButton *>(c) || qobject_cast<QComboBox *>(c)
                || (qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c->parent()))
                || qobject_cast<QTreeWidget *>(c);
            // Unnamed widgets and those whose name starts with qt_ are skipped.
            if (!acted || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++checked;
            EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
            // Picture commands take no focus, as in every window of the program.
            if (!qobject_cast<QToolButton *>(c)) {
                EXPECT_NE(c->focusPolicy() & Qt::TabFocus, 0) << c->objectName().toStdString();
            }
        }
        // Requiring at least five checked controls per window keeps the loop from passing on a
        // window where it found nothing.
        EXPECT_GE(checked, 5) << w->objectName().toStdString();
    }
}

} // namespace
