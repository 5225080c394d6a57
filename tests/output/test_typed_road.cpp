// What the user types is what is stored, printed and exported: typed into
// the real windows, saved, read back from the archive, and found again on the
// PDF and in the spreadsheet export.

#include "Drive.h"
#include "FakePlatform.h"
#include "Files.h"
#include "PdfProbe.h"
#include "customers/Clienti.h"
#include "customers/CustomerRecord.h"
#include "ddt/DDT.h"
#include "ddt/DdtRecord.h"
#include "output/CardOutputs.h"
#include "output/Crea_PDF_DDT.h"
#include "storage/RecordFile.h"
#include "support/ShowActive.h"
#include "warehouse/Magazzino.h"
#include "warehouse/ProductRecord.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using DdtRecord::line;

// Joins the lines of every page with newlines, so a test can search the whole PDF at once.
QString pdfText(const QString &path)
{
    QStringList lines;
    for (const PdfPage &page : PdfProbe::pages(path))
        lines += page.lines();
    return lines.join(QLatin1Char('\n'));
}

// Focus is set first so the typed keys reach this widget.
void typeInto(QWidget *w, const QString &keys)
{
    w->setFocus();
    typeText(w, keys);
}

// "Forlì" typed in the customer card is "Forli'" in the archive, on the card's
// PDF, in the spreadsheet export and on the transport document that takes the
// customer in.
TEST(TypedRoad, AConvertedAccentIsTheSameInTheArchivePdfExportAndDocument)
{
    using namespace CustomerRecord;
    FakePlatform platform;
    {
        // The card lives in its own scope, so it is closed before the document window opens.
        TfrmClienti card(platform);
        card.setOpeners(customerOutputOpeners(platform));
        ASSERT_TRUE(showActive(&card));
        // Each accented letter typed here is stored as the plain letter followed by an apostrophe:
        // "Dè" becomes "De'", "Forlì" becomes "Forli'".
        typeInto(card.control(Cognome), QStringLiteral("Dè Santis"));
        typeInto(card.control(Nome), QStringLiteral("Niccolò"));
        typeInto(card.control(ComuneRes), QStringLiteral("Forlì"));
        typeInto(card.control(IndirizzoRes), QStringLiteral("Via Città 5"));
        click(card, "cmdSalva");
        ASSERT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));

        // The archive holds one record, so its first Size bytes are the card just saved.
        const Values stored = read(fileBytes(platform.programFile(QStringLiteral("Clienti.pro"))).left(Size));
        EXPECT_EQ(stored[Cognome], QStringLiteral("De' Santis"));
        EXPECT_EQ(stored[Nome], QStringLiteral("Niccolo'"));
        EXPECT_EQ(stored[ComuneRes], QStringLiteral("Forli'"));
        EXPECT_EQ(stored[IndirizzoRes], QStringLiteral("Via Citta' 5"));

        // The queued answer No is given to the question asked after the card's PDF is created.
        platform.answers = {Platform::Button::No};
        click(card, "cmdPDF");
        const QString card_pdf = pdfText(platform.programFile(QStringLiteral("Cliente.pdf")));
        EXPECT_TRUE(card_pdf.contains(QStringLiteral("De' Santis Niccolo'"))) << card_pdf.toStdString();
        EXPECT_TRUE(card_pdf.contains(QStringLiteral("Forli'"))) << card_pdf.toStdString();

        // Runs when the export dialog opens modally. Showing it fills the grid, and the queued Yes
        // and No answer the questions asked during the export.
        platform.onModal = [&](QDialog &d) {
            ASSERT_TRUE(showActive(&d)); // the grid fills when shown
            platform.answers = {Platform::Button::Yes, Platform::Button::No};
            click(d, "cmdEsporta");
        };
        click(card, "cmdEsporta");
        const QByteArray sheet = fileBytes(platform.programFile(QStringLiteral("Clienti.xls")));
        EXPECT_TRUE(sheet.contains("De' Santis Niccolo'")) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains("Forli'")) << sheet.toStdString();
    }

    // The document window takes the customer in through its picture.
    platform.clear();
    // Searches the customer archive, checks it holds the single saved customer, then clicks and
    // double-clicks that row to pick it.
    platform.onModal = [](QDialog &d) {
        d.show();
        d.findChild<QAbstractButton *>(QStringLiteral("btnCerca"))->click();
        auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
        ASSERT_EQ(view->model()->rowCount(), 1);
        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    };
    TfrmDDT window(platform);
    window.setYear(QStringLiteral("2026"));
    ASSERT_TRUE(showActive(&window));
    click(window, "impCliente");
    // The handler is cleared so later modal dialogs are not driven by it.
    platform.onModal = nullptr;
    EXPECT_EQ(window.fieldText(DdtField::CittaCliente), QStringLiteral("Forli'"));
    // The description field converts accents as it is typed, before anything is saved.
    typeInto(window.control(line(LineStem::Desc, 1)), QStringLiteral("Caffè però"));
    EXPECT_EQ(window.fieldText(line(LineStem::Desc, 1)), QStringLiteral("Caffe' pero'"));

    platform.answers = {Platform::Button::No};
    // The PDF is built from the window's current document, so it shows the converted texts.
    TfrmCrea_PDF_DDT pdf(platform, window.document());
    pdf.show();
    pdf.findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
    const QString document = pdfText(platform.programFile(QStringLiteral("DDT.pdf")));
    EXPECT_TRUE(document.contains(QStringLiteral("Forli'"))) << document.toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("De' Santis Niccolo'"))) << document.toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("Caffe' pero'"))) << document.toStdString();
}

// Figures typed the Italian way reach the archive and the printed document
// as the user meant them; a discount over 100 % never reaches the archive.
TEST(TypedRoad, FiguresTypedInTheDocumentWindowAreStoredAsMeant)
{
    FakePlatform platform;
    TfrmDDT window(platform);
    window.setYear(QStringLiteral("2026"));
    ASSERT_TRUE(showActive(&window));
    window.setFieldText(DdtField::Cliente, QStringLiteral("Bianchi"));
    window.setFieldText(DdtField::NumFatt, QStringLiteral("3"));
    window.setFieldText(DdtField::Data, QStringLiteral("02/03/2026"));
    struct Typed {
        FieldId field;
        QString keys;
    } typed[] = {
        {line(LineStem::Quant, 1), QStringLiteral("2")},
        {line(LineStem::Prezzo, 1), QStringLiteral("1.234,56")},
        {line(LineStem::Quant, 2), QStringLiteral("2")},
        {line(LineStem::Prezzo, 2), QStringLiteral("1.000.000")},
        {line(LineStem::Quant, 3), QStringLiteral("4")},
        {line(LineStem::Prezzo, 3), QStringLiteral("12.5")},
        {line(LineStem::PercSconto, 3), QStringLiteral("150")},
        {DdtField::PercIva, QStringLiteral("22")},
    };
    for (const Typed &t : typed)
        typeInto(window.control(t.field), t.keys);
    // Moves focus off the last typed field before saving, as a user would.
    window.control(DdtField::Note)->setFocus();

    click(window, "cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: nella riga 3 lo sconto del campo \"% Sc.\" (150) deve essere compreso tra 0 e "
                       "100.\r\n\r\nCorreggere il valore: i totali non sono stati calcolati."));
    const QString archive = platform.programFile(QStringLiteral("2026.ddt"));
    // The refused save must leave the archive missing or empty.
    EXPECT_FALSE(QFile::exists(archive) && QFileInfo(archive).size() > 0);

    QWidget *discount = window.control(line(LineStem::PercSconto, 3));
    // After the warning, focus returns to the wrong discount, so the user can type over it.
    ASSERT_TRUE(discount->hasFocus());
    qobject_cast<QLineEdit *>(discount)->selectAll();
    typeText(discount, QStringLiteral("10"));
    window.control(DdtField::Note)->setFocus();
    click(window, "cmdSalva");
    ASSERT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));

    RecordFile file(archive, DdtRecord::Size);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray record;
    ASSERT_TRUE(file.read(record));
    const DdtDocument stored = DdtRecord::fromRecord(record);
    const std::pair<FieldId, const char *> expected[] = {
        {line(LineStem::Prezzo, 1), "1234,56"},
        {line(LineStem::Importo, 1), "2469,12"},
        {line(LineStem::Prezzo, 2), "1000000,00"},
        {line(LineStem::Importo, 2), "2000000,00"},
        {line(LineStem::Prezzo, 3), "12,50"},
        {line(LineStem::Importo, 3), "45,00"},
        {DdtField::TotImponibile, "2002514,12"},
        {DdtField::TotFattura, "2443067,23"},
    };
    for (const auto &[field, text] : expected)
        EXPECT_EQ(stored.text(field), QString::fromLatin1(text)) << DdtRecord::field(field).name.toStdString();

    platform.answers = {Platform::Button::No};
    TfrmCrea_PDF_DDT pdf(platform, window.document());
    pdf.show();
    pdf.findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
    const QString printed = pdfText(platform.programFile(QStringLiteral("DDT.pdf")));
    for (const char *text : {"1234,56", "2469,12", "2443067,23"})
        EXPECT_TRUE(printed.contains(QLatin1String(text))) << text << "\n" << printed.toStdString();
}

// A stock read from the archive keeps its sign when edited, and a stock the
// user did not touch is written back as it was.
TEST(TypedRoad, AStockEditedOrNotIsStoredAsShown)
{
    using namespace ProductRecord;
    FakePlatform platform;
    Values negative;
    negative[Codice] = QStringLiteral("A1");
    negative[Giacenza] = QStringLiteral("-12");
    negative[Sottoscorta] = QStringLiteral("0");
    Values fractional = negative;
    fractional[Codice] = QStringLiteral("A2");
    fractional[Giacenza] = QStringLiteral("7,5");
    // Two records are written straight to the archive: "-12" and "7,5" are stocks the card did not
    // format itself.
    writeBytes(platform.programFile(QStringLiteral("Magazzino.pro")), write(negative) + write(fractional));

    TfrmMagazzino card(platform);
    ASSERT_TRUE(showActive(&card));
    click(card, "cmdPrimo");
    QLineEdit *stock = card.box(Giacenza);
    stock->setFocus();
    stock->end(false);
    // Deleting the last digit of "-12" must leave "-1", with the sign kept.
    QTest::keyClick(stock, Qt::Key_Backspace);
    EXPECT_EQ(stock->text(), QStringLiteral("-1"));
    card.box(Codice)->setFocus();
    click(card, "cmdSalva");
    click(card, "cmdAvanti");
    // On the second record, focus passes through the stock without any edit, so its "7,5" must be
    // saved unchanged.
    card.box(Giacenza)->setFocus();
    card.box(Codice)->setFocus();
    click(card, "cmdSalva");

    const QByteArray bytes = fileBytes(platform.programFile(QStringLiteral("Magazzino.pro")));
    EXPECT_EQ(read(bytes.left(Size))[Giacenza], QStringLiteral("-1"));
    EXPECT_EQ(read(bytes.mid(Size, Size))[Giacenza], QStringLiteral("7,5"));
}

} // namespace
