#include "FakePlatform.h"
#include "ShowActive.h"
#include "ddt/DDT.h"
#include "ddt/DdtRecord.h"
#include "ddt/DdtSettings.h"
#include "ddt/MenuDDT.h"
#include "storage/FixedText.h"
#include "storage/FormKit.h"
#include "storage/IniFile.h"
#include "storage/RecordFile.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Kind = Platform::MessageKind;

const QString kNoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");

class DocumentWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TfrmDDT>(platform);
        window->setYear(QStringLiteral("2026"));
        ASSERT_TRUE(showActive(window.get()));
    }

    QLineEdit *box(const QString &field) const { return qobject_cast<QLineEdit *>(window->control(field)); }
    QString text(const QString &field) const { return window->fieldText(field); }
    QToolButton *button(const char *name) const { return window->findChild<QToolButton *>(QLatin1String(name)); }
    void click(const char *name) const
    {
        QWidget *w = window->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(w) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QString archive() const { return platform.programFile(QStringLiteral("2026.ddt")); }

    // Appends documents numbered 1..n for customers "Cliente 1".."Cliente n".
    void writeDocuments(int n)
    {
        RecordFile file(archive(), DdtRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        for (int i = 1; i <= n; ++i) {
            DdtDocument doc;
            doc.setText(QStringLiteral("NumFatt"), QString::number(i));
            doc.setText(QStringLiteral("Cliente"), QStringLiteral("Cliente %1").arg(i));
            doc.setText(QStringLiteral("Ditta"), QStringLiteral("Ditta del documento %1").arg(i));
            doc.setFlag(QStringLiteral("Saldata"), i % 2 == 0);
            ASSERT_TRUE(file.append(DdtRecord::toRecord(doc)));
        }
    }

    void type(const QString &field, const QString &keys)
    {
        QWidget *w = window->control(field);
        w->setFocus();
        typeText(w, keys);
    }

    FakePlatform platform;
    std::unique_ptr<TfrmDDT> window;
};

TEST_F(DocumentWindow, EveryControlIsNamedForAssistiveTechnology)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const bool interactive = w->focusPolicy() != Qt::NoFocus || qobject_cast<QToolButton *>(w);
        if (!interactive || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(window->control(QStringLiteral("Quant07"))->accessibleName(), QStringLiteral("Quant. 7"));
    EXPECT_EQ(window->control(QStringLiteral("Prezzo07"))->accessibleName(), QStringLiteral("Prezzo 7"));
    EXPECT_EQ(window->control(QStringLiteral("Es07"))->accessibleName(), QStringLiteral("Es. 7"));
    EXPECT_EQ(button("impMag07")->accessibleName(), QStringLiteral("Importa articolo 7"));
    EXPECT_EQ(button("cmdSalva")->toolTip(), QStringLiteral("Salva o aggiorna il Documento di Trasporto corrente."));
}

TEST_F(DocumentWindow, KeyFiltersPerBoxKind)
{
    struct Case {
        const char *field;
        QString typed;
        QString expected;
    } cases[] = {
        {"IvaCliente", QStringLiteral("12a3,4"), QStringLiteral("1234")},
        {"NumFatt", QStringLiteral("a-1/b 2"), QStringLiteral("A1B2")},
        {"Quant03", QStringLiteral("1a,5"), QStringLiteral("1,5")},
        // A decimal point is a comma, never dropped: 12.5 must not become 125.
        {"Prezzo04", QStringLiteral("12.5"), QStringLiteral("12,5")},
        {"PercSconto05", QStringLiteral("7.5x"), QStringLiteral("7,5")},
        {"PercIva", QStringLiteral("2x2"), QStringLiteral("22")},
        {"Desc01", QStringLiteral("éa&b/c€°"), QStringLiteral("abc€°")},
        {"CodFiscCliente", QStringLiteral("rss "), QStringLiteral("RSS")},
        {"Iban", QStringLiteral("it60 x"), QStringLiteral("IT60X")}, // a blank typed at the end goes at once
        {"Cliente", QStringLiteral("Città & Co "), QStringLiteral("Città & Co ")},
    };
    for (const Case &c : cases) {
        window->setFieldText(QLatin1String(c.field), QString());
        type(QLatin1String(c.field), c.typed);
        EXPECT_EQ(text(QLatin1String(c.field)), c.expected) << c.field;
    }
}

TEST_F(DocumentWindow, LeavingANumberBoxNormalisesIt)
{
    struct Case {
        const char *field;
        QString typed;
        QString shown;
    } cases[] = {
        {"Quant01", QStringLiteral("2"), QStringLiteral("2")},
        {"Quant01", QStringLiteral("2,50"), QStringLiteral("2,5")},
        {"Quant01", QStringLiteral(",12345"), QStringLiteral("0,1235")},
        {"Quant01", QStringLiteral("1,2,3"), QString()},
        {"PercSconto01", QStringLiteral(",5"), QStringLiteral("0,5")},
        {"PercSconto01", QStringLiteral("12"), QStringLiteral("12")},
        {"Prezzo01", QStringLiteral("12"), QStringLiteral("12,00")},
        {"Prezzo01", QStringLiteral("3,5"), QStringLiteral("3,50")},
        {"Prezzo01", QStringLiteral("0,12345"), QStringLiteral("0,1235")},
        {"Prezzo01", QStringLiteral("1,2,3"), QStringLiteral("0,00")},
        {"PercIva", QStringLiteral("22,0"), QStringLiteral("22")},
    };
    for (const Case &c : cases) {
        window->setFieldText(QLatin1String(c.field), QString());
        type(QLatin1String(c.field), c.typed);
        window->control(QStringLiteral("Note"))->setFocus();
        EXPECT_EQ(text(QLatin1String(c.field)), c.shown) << c.field << " " << c.typed.toStdString();
    }
}

TEST_F(DocumentWindow, KeyPressBlanksOnlyTheLineAndTheTotals)
{
    window->setFieldText(QStringLiteral("Quant07"), QStringLiteral("2"));
    window->setFieldText(QStringLiteral("Prezzo07"), QStringLiteral("5,00"));
    window->setFieldText(QStringLiteral("Quant08"), QStringLiteral("1"));
    window->setFieldText(QStringLiteral("Prezzo08"), QStringLiteral("3,00"));
    window->setFieldText(QStringLiteral("PercIva"), QStringLiteral("22"));
    ASSERT_TRUE(window->calculate());
    ASSERT_EQ(text(QStringLiteral("Importo07")), QStringLiteral("10,00"));
    ASSERT_EQ(text(QStringLiteral("TotFattura")), QStringLiteral("15,86"));

    window->showPage(1);
    window->control(QStringLiteral("Quant07"))->setFocus();
    QTest::keyClick(window->control(QStringLiteral("Quant07")), Qt::Key_X); // refused, still blanks
    EXPECT_EQ(text(QStringLiteral("Quant07")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("Importo07")), QString());
    EXPECT_EQ(text(QStringLiteral("Importo08")), QStringLiteral("3,00"));
    for (const char *total : {"TotImponibile", "TotImposta", "TotIva", "TotEsente", "TotFattura"})
        EXPECT_EQ(text(QLatin1String(total)), QString()) << total;

    ASSERT_TRUE(window->calculate());
    qobject_cast<QCheckBox *>(window->control(QStringLiteral("Es08")))->setChecked(true);
    EXPECT_EQ(text(QStringLiteral("TotFattura")), QStringLiteral("15,86")) << "ticking blanks nothing";
    window->control(QStringLiteral("PercIva"))->setFocus();
    QTest::keyClick(window->control(QStringLiteral("PercIva")), Qt::Key_Left);
    EXPECT_EQ(text(QStringLiteral("TotFattura")), QString());
    EXPECT_EQ(text(QStringLiteral("Importo07")), QStringLiteral("10,00"));
}

TEST_F(DocumentWindow, PageArrowsMoveFocusToTheFirstQuantity)
{
    auto *pages = window->findChild<QStackedWidget *>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(window->currentPage(), 0);
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("imgIndietro_A")));
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("imgAvanti_F")));
    click("imgAvanti_A");
    click("imgAvanti_B");
    click("imgAvanti_C");
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_TRUE(window->control(QStringLiteral("Quant16"))->hasFocus());
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("grpPage04"))->isHidden());
    EXPECT_TRUE(window->findChild<QWidget *>(QStringLiteral("grpPage03"))->isHidden());
    click("imgIndietro_D");
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_TRUE(window->control(QStringLiteral("Quant11"))->hasFocus());
}

TEST_F(DocumentWindow, EnterFollowsTheEntryOrder)
{
    struct Case {
        const char *from;
        const char *to;
    } cases[] = {
        {"Libero02", "Cliente"},
        {"Riferimenti", "NumFatt"},
        {"NumFatt", "Data"},
        {"Data", "Pagamento"},
        {"Note", "Ditta"},
        {"PercIva", "Note"},
        {"ProvCliente", "IvaCliente"},
        {"Quant01", "Codice01"},
        {"PercSconto01", "Es01"},
    };
    for (const Case &c : cases) {
        QWidget *from = window->control(QLatin1String(c.from));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE(window->control(QLatin1String(c.to))->hasFocus()) << c.from << " -> " << c.to;
    }
}

TEST_F(DocumentWindow, ProvinceBoxesUpperCase)
{
    type(QStringLiteral("ProvCliente"), QStringLiteral("mi"));
    EXPECT_EQ(text(QStringLiteral("ProvCliente")), QStringLiteral("MI"));
    type(QStringLiteral("ProvDitta"), QStringLiteral("xyz"));
    EXPECT_EQ(text(QStringLiteral("ProvDitta")), QStringLiteral("XY")) << "any two characters are accepted";
    auto *combo = qobject_cast<QComboBox *>(window->control(QStringLiteral("ProvCliente")));
    combo->setCurrentIndex(3);
    window->control(QStringLiteral("Note"))->setFocus();
    combo->setFocus();
    EXPECT_EQ(combo->currentIndex(), -1) << "the list selection is cleared on entering";
    EXPECT_EQ(combo->currentText(), FormKit::provinceCodes().at(3));
}

TEST_F(DocumentWindow, DateBoxKeys)
{
    QLineEdit *date = box(QStringLiteral("Data"));
    date->setText(QStringLiteral("01/02/2026"));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("9"));
    EXPECT_EQ(date->text(), QStringLiteral("01/02/2026")) << "the date cannot be typed into";
    EXPECT_TRUE(platform.modalTitles.contains(QStringLiteral(" Importazione data"))) << "a key opens the date picker";
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(date->text(), QString());
    click("impOggi");
    EXPECT_EQ(date->text(), QStringLiteral("12/12/2026"));
}

TEST_F(DocumentWindow, NavigationOverArchivesOfDifferentSizes)
{
    click("cmdPrimo");
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(), kNoRecords);
    click("cmdAvanti");
    EXPECT_EQ(platform.lastText(), kNoRecords);
    EXPECT_FALSE(window->currentNumber());

    writeDocuments(3);
    platform.clear();
    window->showPage(2);
    click("cmdAvanti"); // a new document goes to the first
    EXPECT_EQ(window->currentNumber(), 1);
    EXPECT_EQ(text(QStringLiteral("Cliente")), QStringLiteral("Cliente 1"));
    EXPECT_EQ(window->currentPage(), 2) << "showing a record keeps the page";
    click("cmdIndietro");
    EXPECT_EQ(window->currentNumber(), 1);
    click("cmdUltimo");
    EXPECT_EQ(window->currentNumber(), 3);
    EXPECT_EQ(text(QStringLiteral("Ditta")), QStringLiteral("Ditta del documento 3"));
    EXPECT_FALSE(qobject_cast<QCheckBox *>(window->control(QStringLiteral("Saldata")))->isChecked());
    click("cmdAvanti");
    EXPECT_EQ(window->currentNumber(), 3);
    click("cmdIndietro");
    EXPECT_EQ(window->currentNumber(), 2);
    EXPECT_TRUE(qobject_cast<QCheckBox *>(window->control(QStringLiteral("Saldata")))->isChecked());
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DocumentWindow, AccessFailureIsAWarningForFirstAndAnErrorOtherwise)
{
    QDir(platform.programFolder()).mkdir(QStringLiteral("2026.ddt")); // a folder where the archive should be
    struct Case {
        const char *command;
        Kind kind;
    } cases[] = {{"cmdPrimo", Kind::Warning}, {"cmdIndietro", Kind::Error}, {"cmdAvanti", Kind::Error},
        {"cmdUltimo", Kind::Error}};
    for (const Case &c : cases) {
        click(c.command);
        EXPECT_EQ(platform.lastKind(), c.kind) << c.command;
        EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    }
}

TEST_F(DocumentWindow, ShowLoadsIssuerAndCloseWritesWhatIsShown)
{
    IniFile ini;
    ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"), QStringLiteral("Trasporti Rossi"));
    ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Aliquota Iva"), QStringLiteral("22"));
    ini.setValue(QStringLiteral("Altro"), QStringLiteral("Chiave"), QStringLiteral("resta"));
    ASSERT_TRUE(ini.save(platform.programFile(QStringLiteral("Numerazione.ini"))));
    window->hide();
    window->show();
    EXPECT_EQ(text(QStringLiteral("Ditta")), QStringLiteral("Trasporti Rossi"));
    EXPECT_EQ(text(QStringLiteral("PercIva")), QStringLiteral("22"));
    EXPECT_TRUE(text(QStringLiteral("NumFatt")).isEmpty());
    EXPECT_EQ(window->currentPage(), 0);

    // A document of another issuer shown at closing writes that issuer.
    writeDocuments(2);
    click("cmdUltimo");
    QSignalSpy closed(window.get(), &TfrmDDT::closed);
    click("cmdEsci");
    EXPECT_EQ(closed.count(), 1);
    IniFile after;
    ASSERT_EQ(IniFile::load(platform.programFile(QStringLiteral("Numerazione.ini")), after), IniFile::Status::Ok);
    EXPECT_EQ(after.value(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")),
        QStringLiteral("Ditta del documento 2"));
    EXPECT_EQ(after.value(QStringLiteral("Altro"), QStringLiteral("Chiave")), QStringLiteral("resta"));
}

TEST_F(DocumentWindow, ClearIssuerKeepsPaymentBankIbanAndRate)
{
    for (const char *f : {"Ditta", "ViaDitta", "IvaDitta", "Libero02", "Pagamento", "Banca", "Iban", "PercIva"})
        window->setFieldText(QLatin1String(f), QStringLiteral("x1"));
    click("btnCancDitta");
    for (const char *f : {"Ditta", "ViaDitta", "IvaDitta", "Libero02"})
        EXPECT_TRUE(text(QLatin1String(f)).isEmpty()) << f;
    for (const char *f : {"Pagamento", "Banca", "Iban", "PercIva"})
        EXPECT_EQ(text(QLatin1String(f)), QStringLiteral("x1")) << f;
    EXPECT_TRUE(window->control(QStringLiteral("Ditta"))->hasFocus());
}

TEST_F(DocumentWindow, NewProposesStartPlusCountAndToday)
{
    EXPECT_FALSE(QFile::exists(archive())) << "choosing a year creates nothing";
    click("cmdNuovo");
    EXPECT_TRUE(QFile::exists(archive()));
    EXPECT_EQ(text(QStringLiteral("NumFatt")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("Data")), QStringLiteral("12/12/2026"));
    EXPECT_TRUE(window->control(QStringLiteral("Cliente"))->hasFocus());

    ASSERT_TRUE(DdtSettings::saveStart(platform.programFile(DdtSettings::fileName()), QStringLiteral("100")));
    writeDocuments(4);
    window->setFieldText(QStringLiteral("Pagamento"), QStringLiteral("Rimessa diretta"));
    platform.answers = {Platform::Button::No}; // the edited card is given up
    click("cmdNuovo");
    EXPECT_EQ(text(QStringLiteral("NumFatt")), QStringLiteral("104"));
    click("cmdNuovo");
    EXPECT_EQ(text(QStringLiteral("NumFatt")), QStringLiteral("104")) << "New twice proposes the same number";
    EXPECT_EQ(text(QStringLiteral("Pagamento")), QStringLiteral("Rimessa diretta"));
    ASSERT_EQ(platform.messages.size(), 1u) << "only the edited card asks; a proposal is no edit";
    EXPECT_EQ(platform.lastText(), ArchiveForm::unsavedQuestion());

    ASSERT_TRUE(DdtSettings::saveStart(platform.programFile(DdtSettings::fileName()), QStringLiteral("abc")));
    window->setFieldText(QStringLiteral("Cliente"), QStringLiteral("resta?"));
    platform.answers = {Platform::Button::No};
    click("cmdNuovo");
    EXPECT_EQ(platform.lastKind(), Kind::Error);
    EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    EXPECT_TRUE(text(QStringLiteral("Cliente")).isEmpty()) << "the window is an empty new document";
    EXPECT_TRUE(text(QStringLiteral("NumFatt")).isEmpty());
}

TEST_F(DocumentWindow, SaveChecksInOrderThenAppendsOnceAndReplaces)
{
    click("cmdSalva");
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome "
                       "o la ragione sociale del cliente."));
    EXPECT_TRUE(window->control(QStringLiteral("Cliente"))->hasFocus());
    window->setFieldText(QStringLiteral("Cliente"), QStringLiteral("Bianchi"));
    click("cmdSalva");
    EXPECT_TRUE(platform.lastText().contains(QStringLiteral("numero del Documento di Trasporto")));
    window->setFieldText(QStringLiteral("NumFatt"), QStringLiteral("7"));
    click("cmdSalva");
    EXPECT_TRUE(platform.lastText().contains(QStringLiteral("data del Documento di Trasporto")));
    window->setFieldText(QStringLiteral("Data"), QStringLiteral("29/02/2023"));
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare "
                       "la scheda è necessario indicare una data valida nel formato "
                       "gg/mm/anno."));
    EXPECT_TRUE(window->control(QStringLiteral("Data"))->hasFocus());
    EXPECT_FALSE(QFile::exists(archive()) && QFileInfo(archive()).size() > 0);

    window->setFieldText(QStringLiteral("Data"), QStringLiteral("29/02/2024"));
    // A price and a quantity still being typed when Save is clicked.
    type(QStringLiteral("Quant01"), QStringLiteral("1,2,3"));
    window->setFieldText(QStringLiteral("PercIva"), QStringLiteral("22"));
    type(QStringLiteral("Prezzo01"), QStringLiteral("1,23456"));
    click("cmdSalva");
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(window->currentNumber(), 1);
    EXPECT_EQ(text(QStringLiteral("Prezzo01")), QStringLiteral("1,2346"));
    EXPECT_EQ(text(QStringLiteral("Importo01")), QStringLiteral("1,2346"));

    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(QFileInfo(archive()).size(), DdtRecord::Size) << "a second Save replaces the first";

    RecordFile file(archive(), DdtRecord::Size);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray record;
    ASSERT_TRUE(file.read(record));
    const DdtDocument stored = DdtRecord::fromRecord(record);
    EXPECT_EQ(stored.text(QStringLiteral("Prezzo01")), QStringLiteral("1,2346"));
    EXPECT_EQ(stored.text(QStringLiteral("Quant01")), QStringLiteral("1"));
    EXPECT_EQ(stored.text(QStringLiteral("Cliente")), QStringLiteral("Bianchi"));
    EXPECT_EQ(stored.flag(QStringLiteral("Es01")), false);
}

TEST_F(DocumentWindow, TaxCodeButtonsChooseTheCheck)
{
    struct Case {
        QString code;
        QString window;
    } cases[] = {
        {QStringLiteral("01234567890"), QStringLiteral(" Controllo partita IVA")},
        {QStringLiteral("RSSMRA80A01H501U"), QStringLiteral(" Controllo codice fiscale")},
        {QString(), QStringLiteral(" Controllo codice fiscale")},
    };
    for (const Case &c : cases) {
        platform.clear();
        window->setFieldText(QStringLiteral("CodFiscCliente"), c.code);
        click("btnCodFiscCliente");
        ASSERT_EQ(platform.modalTitles.size(), 1);
        EXPECT_EQ(platform.modalTitles.first(), c.window) << c.code.toStdString();
    }
    platform.clear();
    click("btnIvaDitta");
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Controllo partita IVA")});
}

TEST_F(DocumentWindow, TransportDataAndDatePickerWriteIntoTheDocument)
{
    window->setFieldText(QStringLiteral("Vettore"), QStringLiteral("Corriere Espresso"));
    // Cancelled: nothing changes; applied: the holders take the boxes.
    bool apply = false;
    QString seenVettore;
    platform.onModal = [&](QDialog &dialog) {
        seenVettore = dialog.findChild<QLineEdit *>(QStringLiteral("txtVettore"))->text();
        dialog.findChild<QLineEdit *>(QStringLiteral("txtVettore"))->setText(QStringLiteral("  Mezzo proprio "));
        dialog.findChild<QLineEdit *>(QStringLiteral("txtCausale"))->setText(QStringLiteral("Vendita"));
        QTest::mouseClick(
            dialog.findChild<QWidget *>(apply ? QStringLiteral("btnApplica") : QStringLiteral("btnAnnulla")),
            Qt::LeftButton);
    };
    click("cmdDatiTrasporto");
    EXPECT_EQ(seenVettore, QStringLiteral("Corriere Espresso"));
    EXPECT_EQ(text(QStringLiteral("Vettore")), QStringLiteral("Corriere Espresso"));
    EXPECT_TRUE(text(QStringLiteral("Causale")).isEmpty());
    apply = true;
    click("cmdDatiTrasporto");
    EXPECT_EQ(text(QStringLiteral("Vettore")), QStringLiteral("Mezzo proprio"));
    EXPECT_EQ(text(QStringLiteral("Causale")), QStringLiteral("Vendita"));
    EXPECT_EQ(window->document().text(QStringLiteral("Causale")), QStringLiteral("Vendita"));

    platform.onModal = [](QDialog &dialog) {
        dialog.findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 3, 5));
        QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnImportaData")), Qt::LeftButton);
    };
    window->control(QStringLiteral("Data"))->setFocus();
    QTest::keyClick(window->control(QStringLiteral("Data")), Qt::Key_Space);
    EXPECT_EQ(text(QStringLiteral("Data")), QStringLiteral("05/03/2024"));
}

class YearWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TfrmMenuDDT>(platform);
        ASSERT_TRUE(showActive(window.get()));
        year = window->findChild<QLineEdit *>(QStringLiteral("txtAnnoPreventivi"));
        ASSERT_TRUE(year);
    }

    FakePlatform platform;
    std::unique_ptr<TfrmMenuDDT> window;
    QLineEdit *year = nullptr;
};

TEST_F(YearWindow, ShowsTheCurrentYearAndRefusesLetters)
{
    EXPECT_EQ(year->text(), QStringLiteral("2026"));
    EXPECT_EQ(window->mode(), QStringLiteral("avvio"));
    EXPECT_TRUE(year->hasFocus());
    year->clear();
    QTest::keyClicks(year, QStringLiteral("2a0b3"));
    EXPECT_EQ(year->text(), QStringLiteral("203"));
}

TEST_F(YearWindow, ShortYearWarnsAndFourDigitsOpen)
{
    QSignalSpy opened(window.get(), &TfrmMenuDDT::yearOpened);
    QSignalSpy cancelled(window.get(), &TfrmMenuDDT::cancelled);
    year->setText(QStringLiteral("203"));
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("btnApriPreventivi")), Qt::LeftButton);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(opened.count(), 0);

    year->setText(QStringLiteral("2031"));
    QTest::keyClick(year, Qt::Key_Return);
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().toString(), QStringLiteral("2031"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(cancelled.count(), 0);
    EXPECT_FALSE(QFile::exists(platform.programFile(QStringLiteral("2031.ddt"))));

    window->show();
    EXPECT_EQ(window->mode(), QStringLiteral("avvio"));
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("imgEsci")), Qt::LeftButton);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(opened.count(), 1);
}

TEST(DocumentWindowYear, SetYearNamesTheArchiveAndTheCaption)
{
    FakePlatform platform;
    TfrmDDT window(platform);
    window.setYear(QStringLiteral("2031"));
    EXPECT_EQ(window.yearFile(), platform.programFile(QStringLiteral("2031.ddt")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Bollavia - Emissione DDT anno 2031"));
}

} // namespace
