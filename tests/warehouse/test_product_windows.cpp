/*
 * Drives the warehouse product window, its stock dialog and its list dialogs through a
 * FakePlatform. The fake records messages and their kinds, returns queued answers, runs onModal on
 * each modal dialog, and notes opened paths and print dialogs. The ProductWindow fixture shows the
 * window over the fake, writes sample archives with RecordFile and reads stored records back with
 * ProductRecord::read, so tests assert both on the screen and on the bytes on disk. A test that
 * opens a dialog sets platform.onModal before the click. Several tests look at the card's archive
 * record after another writer has changed it.
 */
#include "Drive.h"
#include "Files.h"
#include "PdfProbe.h"
#include "ShowActive.h"
#include "SmallDisk.h"
#include "storage/FormKit.h"
#include "storage/RecordFile.h"
#include "support/FakePlatform.h"
#include "warehouse/DatiPneumatici.h"
#include "warehouse/Giacenza.h"
#include "warehouse/Magazzino.h"
#include "warehouse/ProductLists.h"
#include "warehouse/ProductPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ProductRecord;
using Kind = Platform::MessageKind;

Values sampleProduct(int n)
{
    // Odd n gets the note "difettoso" and even n gets "ok", and the stock equals n. The search
    // test relies on this: products 1 and 3 are the defective ones.
    Values v;
    v[Codice] = QStringLiteral("ART-%1").arg(n);
    v[Marca] = QStringLiteral("Acme");
    v[Modello] = QStringLiteral("X %1").arg(n);
    v[Costo] = QStringLiteral("2,50");
    v[Giacenza] = QString::number(n);
    v[Sottoscorta] = QStringLiteral("2");
    v[Note] = n % 2 ? QStringLiteral("difettoso") : QStringLiteral("ok");
    v[File01] = QStringLiteral("foto.jpg");
    v[Cartella] = QStringLiteral("Foto");
    return v;
}

class ProductWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window must be shown and active because many tests depend on keyboard focus moving
        // between boxes.
        window = std::make_unique<TfrmMagazzino>(platform);
        ASSERT_TRUE(showActive(window.get()));
    }

    // The path lies under the platform's program folder, so changing platform.folder moves the
    // archive with it.
    QString archive() const { return platform.programFile(TfrmMagazzino::archiveName()); }
    void click(const char *name) const { ::click(*window, name); }
    void writeProducts(const std::vector<Values> &products)
    {
        RecordFile file(archive(), Size);
        ASSERT_TRUE(file.openOrCreate());
        for (const Values &v : products)
            ASSERT_TRUE(file.append(write(v)));
        ASSERT_TRUE(file.close());
    }
    void writeProducts(int n)
    {
        std::vector<Values> all;
        for (int i = 1; i <= n; ++i)
            all.push_back(sampleProduct(i));
        writeProducts(all);
    }
    // Card numbers are one-based: card 2 is bytes Size to 2 × Size - 1 of the archive.
    QByteArray storedRecord(int number) const { return fileBytes(archive()).mid((number - 1) * Size, Size); }

    FakePlatform platform;
    std::unique_ptr<TfrmMagazzino> window;
};

// The product picture's name and subtitle stay whole inside it, on the wide
// banner of the windows and on the printed card's tall picture: nothing but
// the blue band is at its right edge (a tenth of its height wide), where a
// text too wide for the picture would be cut.
TEST(ProductPicture, TextsStayInsideWhateverTheShape)
{
    // For 420×56 the band is 5 px wide, so the strip scanned runs from x = 413 to 419. Any pixel
    // there with red above 120 counts as text spilling into the band.
    for (const QSize size : {QSize(420, 56), QSize(340, 260), QSize(200, 200)}) {
        const QImage picture = FormKit::productPicture(size).toImage();
        int touching = 0;
        for (int x = size.width() - size.height() / 10 - 2; x < size.width(); ++x) {
            for (int y = 0; y < size.height(); ++y)
                touching += qRed(picture.pixel(x, y)) > 120 ? 1 : 0;
        }
        EXPECT_EQ(touching, 0) << size.width() << "x" << size.height();
    }
}

TEST_F(ProductWindow, EveryBoxHasItsLabelLimitInitialTextAndFocusFrame)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Bollavia - Magazzino Prodotti"));
    int boxes = 0;
    // Fields with entry 0 must have no box. Every other field must have a frame named "eff" plus
    // the control name without its first three characters ("txtCosto" gives "effCosto"), and a
    // matching "lbl" label, typing limit and initial text.
    for (int i = 0; i < FieldCount; ++i) {
        const Field &f = fields()[size_t(i)];
        auto *edit = window->findChild<QLineEdit *>(QLatin1String(f.control));
        if (f.entry == 0) {
            EXPECT_EQ(edit, nullptr) << f.control;
            continue;
        }
        ++boxes;
        ASSERT_NE(edit, nullptr) << f.control;
        const QString stem = QString::fromLatin1(f.control).mid(3);
        EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("eff") + stem), nullptr) << f.control;
        auto *label = window->findChild<QLabel *>(QStringLiteral("lbl") + stem);
        ASSERT_NE(label, nullptr) << f.control;
        EXPECT_EQ(label->text(), QString::fromUtf8(f.label));
        EXPECT_EQ(FormKit::typingLimit(edit), f.maxLength) << f.control;
        EXPECT_EQ(edit->text(), initialText(Index(i))) << f.control;
    }
    EXPECT_EQ(boxes, 20);
    // On a new window no card is shown, and the export command starts disabled.
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("cmdEsporta"))->isEnabled());
}

TEST_F(ProductWindow, CommandsCarryTheirStatusTextsAndTheGuideOpens)
{
    const std::pair<const char *, const char *> anchors[] = {
        {"cmdWeb", "Cerca sul Web, tramite Google, informazioni relative all'articolo corrente."},
        {"cmdSottoscorta", "Visualizza l'elenco dei materiali in esaurimento."},
        {"btnPneumatici", "Registra ulteriori informazioni sul prodotto corrente."},
        {"btnAggiungi", "Aggiorna la giacenza aggiungendo una certa quantità."},
        {"btnSottrai", "Aggiorna la giacenza sottraendo una certa quantità."},
        {"btnScorpora",
            "Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in base "
            "all'aliquota IVA indicata."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    };
    // Each command must carry its exact status-bar text and a non-empty accessible name.
    for (const auto &[name, status] : anchors) {
        auto *w = window->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(FormKit::statusText(w), QString::fromUtf8(status)) << name;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
    }
    // The guide opens as a modal dialog, and the fake records its title.
    click("cmdGuida");
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Guida all'utilizzo del software")});
}

TEST_F(ProductWindow, KeysAndLeavingNormaliseTheNumberBoxes)
{
    // typed is what the keys send, kept is the box text while it still has focus, and left is the
    // text after focus moves away. The filter works key by key: in "12,5,0" the second comma is
    // refused and the rest gives "12,50", and "225" stops at PercIva's limit of two. A stock drops
    // trailing zeros on leaving ("2,50" becomes "2,5"), and an empty stock box becomes "0".
    const struct {
        Index field;
        const char *typed;
        const char *kept;
        const char *left;
    } cases[] = {
        {Costo, "5", "5", "5,00"},
        // A typed point is the decimal comma: 1.5 never becomes 15.
        {Costo, "1.5", "1,5", "1,50"},
        {Prezzo, "2a,5", "2,5", "2,50"},
        {Valore, "1,23456", "1,23456", "1,2346"},
        {Giacenza, "7-x", "7", "7"},
        // A stock keeps its decimals; Italian thousands points are dropped.
        {Giacenza, "2,50", "2,50", "2,5"},
        {Giacenza, "1.000,5", "1000,5", "1000,5"},
        {Prezzo, "1.234,56", "1234,56", "1234,56"},
        {Costo, "12,5,0", "12,50", "12,50"},
        {Sottoscorta, "", "", "0"},
        {PercIva, "225", "22", "22"},
        {Prezzo_con_Iva, ",5", ",5", "0,50"},
    };
    for (const auto &c : cases) {
        QLineEdit *edit = window->box(c.field);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept)) << c.typed;
        // Moving focus to Codice is what triggers the normalisation on leaving.
        window->box(Codice)->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.left)) << c.typed;
    }
}

TEST_F(ProductWindow, EnterWalksTheBoxesInTheCardOrder)
{
    // The last entry wraps back to Codice: Return in the twentieth box returns to the first. The
    // loop starts from the second entry because focus already sits on the first.
    const Index order[]
        = {Codice, Tipologia, Marca, Modello, Descrizione, Accessori, Fornitore, Recapiti, Data, Documento, Ordine,
            Giacenza, Sottoscorta, Costo, Valore, Prezzo, PercIva, Prezzo_con_Iva, Collocazione, Note, Codice};
    window->box(Codice)->setFocus();
    for (size_t k = 1; k < std::size(order); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), window->box(order[k])) << fields()[order[k]].control;
    }
}

TEST_F(ProductWindow, SaveNeedsACodeThenFillsComputesAndWritesTheCard)
{
    window->setText(Codice, QStringLiteral("  "));
    window->setText(Costo, QString());
    // A blank code stops the save before anything else: a warning, focus back on Codice, Costo
    // left empty, and no archive file created.
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo."));
    EXPECT_EQ(QApplication::focusWidget(), window->box(Codice));
    EXPECT_TRUE(window->text(Costo).isEmpty()) << "nothing else happens";
    EXPECT_FALSE(QFile::exists(archive()));

    window->setText(Codice, QStringLiteral("PN1"));
    window->setText(Giacenza, QStringLiteral("7,5"));
    window->setText(Prezzo, QStringLiteral("10"));
    window->setText(PercIva, QStringLiteral("22"));
    // With the gross emptied, the save fills it from price and rate (10 × 1,22 = 12,20). It also
    // replaces the value with cost × stock (2,5 × 7,5 = 18,75) and turns the empty threshold into
    // "0".
    window->setText(Prezzo_con_Iva, QString());
    window->setText(Costo, QStringLiteral("2,5"));
    window->setText(Valore, QStringLiteral("1"));
    platform.clear();
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(window->currentNumber(), 1);
    EXPECT_EQ(fileBytes(archive()).size(), Size);
    const Values saved = read(storedRecord(1));
    EXPECT_EQ(saved[Giacenza], QStringLiteral("7,5")) << "a stock is stored as shown, never rounded";
    EXPECT_EQ(saved[Prezzo_con_Iva], QStringLiteral("12,20"));
    EXPECT_EQ(saved[Valore], QStringLiteral("18,75"));
    EXPECT_EQ(saved[Sottoscorta], QStringLiteral("0"));

    // The second save rewrites the same record.
    window->setText(Note, QStringLiteral("rivisto"));
    // The card now has number 1, so this save overwrites that record and the file stays one Size
    // long.
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(fileBytes(archive()).size(), Size);
    EXPECT_EQ(read(storedRecord(1))[Note], QStringLiteral("rivisto"));
}

// A figure that cannot be read, or could be read two ways, is named and kept
// where it is: Save never stores 0,00, a thousandth or a thousand times it.
TEST_F(ProductWindow, AFigureItCannotReadIsNamedAndNothingIsSaved)
{
    // set is put into the box as if loaded, then focus leaves it; typed is entered with focus
    // still in the box. In both cases the save must name the field by its label, give exactly one
    // warning, put focus back on that box, write nothing and leave the card without a number.
    // "1.000" and "1.250" are refused because they could mean either a thousand or a decimal.
    const QString unreadable = QStringLiteral("\r\n\r\nCorreggere il valore prima di proseguire.");
    const struct {
        Index field;
        QString set;   // read from an archive
        QString typed; // or typed, the box keeping the focus
        QString message;
    } cases[] = {
        {Sottoscorta, QStringLiteral("tre"), QString(),
            QStringLiteral("Attenzione: nel campo \"Avviso sottoscorta n.\" il valore \"tre\" non è un numero valido.")
                + unreadable},
        {Prezzo, QStringLiteral("1,234,56"), QString(),
            QStringLiteral("Attenzione: nel campo \"Prezzo\" il valore \"1,234,56\" non è un numero valido.")
                + unreadable},
        {Giacenza, QString(), QStringLiteral("1.000"),
            QStringLiteral("Attenzione: nel campo \"Giacenza\" il valore \"1.000\" può indicare 1000 oppure "
                           "1,000.\r\n\r\nScrivere il numero senza punto (1000) o con la virgola (1,000).")},
        {Costo, QString(), QStringLiteral("1.250"),
            QStringLiteral("Attenzione: nel campo \"Costo\" il valore \"1.250\" può indicare 1250 oppure "
                           "1,250.\r\n\r\nScrivere il numero senza punto (1250) o con la virgola (1,250).")},
    };
    for (const auto &c : cases) {
        window->setText(Codice, QStringLiteral("PN1"));
        window->box(c.field)->setFocus();
        if (c.typed.isNull()) {
            window->setText(c.field, c.set);
            window->box(Codice)->setFocus();
        } else {
            window->box(c.field)->clear();
            QTest::keyClicks(window->box(c.field), c.typed);
        }
        platform.clear();
        click("cmdSalva");
        ASSERT_EQ(platform.messages.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(platform.lastKind(), Kind::Warning);
        EXPECT_EQ(platform.lastText(), c.message);
        EXPECT_TRUE(window->box(c.field)->hasFocus()) << c.message.toStdString();
        EXPECT_FALSE(QFile::exists(archive()) && fileBytes(archive()).size() > 0);
        EXPECT_EQ(window->currentNumber(), std::nullopt);
        // Restoring the initial text, so the next case's save is not blocked by this field.
        window->setText(c.field, initialText(c.field));
        window->box(Codice)->setFocus();
    }
}

// No later save changes a stock the user did not edit.
TEST_F(ProductWindow, AFractionalStockSurvivesEverySaveAndTheStockDialog)
{
    Values v = sampleProduct(1);
    v[Giacenza] = QStringLiteral("7,5");
    v[Sottoscorta] = QStringLiteral("2,25");
    writeProducts({v});
    click("cmdPrimo");
    ASSERT_EQ(window->text(Giacenza), QStringLiteral("7,5"));
    // Walking through the stock boxes and saving twice.
    window->box(Giacenza)->setFocus();
    window->box(Sottoscorta)->setFocus();
    window->box(Codice)->setFocus();
    click("cmdSalva");
    click("cmdSalva");
    EXPECT_EQ(read(storedRecord(1))[Giacenza], QStringLiteral("7,5"));
    EXPECT_EQ(read(storedRecord(1))[Sottoscorta], QStringLiteral("2,25"));

    // The stock dialog passed through without a quantity gives the stock back as it was.
    platform.onModal = [](QDialog &d) {
        auto *current = d.findChild<QLineEdit *>(QStringLiteral("txtGiacenza"));
        current->setFocus();
        d.findChild<QLineEdit *>(QStringLiteral("txtAggiunta"))->setFocus();
        d.findChild<QAbstractButton *>(QStringLiteral("btnAggiorna"))->click();
    };
    click("btnAggiungi");
    EXPECT_EQ(window->text(Giacenza), QStringLiteral("7,5"));
}

TEST_F(ProductWindow, ArchiveFailuresAreWarningsAndLeaveTheCardAsItWas)
{
    // The test never creates a folder named "manca", so every archive access fails. Each of the
    // four commands gives exactly one warning, the card stays without a number and the typed code
    // is kept.
    platform.folder = platform.programFile(QStringLiteral("manca"));
    window->setText(Codice, QStringLiteral("PN1"));
    for (const char *command : {"cmdPrimo", "cmdAvanti", "cmdUltimo", "cmdSalva"}) {
        platform.clear();
        click(command);
        ASSERT_EQ(platform.messages.size(), 1u) << command;
        EXPECT_EQ(platform.lastKind(), Kind::Warning) << command;
        EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage()) << command;
    }
    EXPECT_EQ(window->currentNumber(), std::nullopt);
    EXPECT_EQ(window->text(Codice), QStringLiteral("PN1"));
}

TEST_F(ProductWindow, OnAFullDiskTheSaveWarnsAndTheArchiveKeepsItsWholeRecords)
{
    SmallDisk disk(16);
    ASSERT_TRUE(disk.mounted());
    platform.folder = disk.path();
    writeProducts(2);
    const QByteArray before = fileBytes(archive());
    QFile filler(disk.path() + QStringLiteral("/riempitivo"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    // Writes 1 KiB blocks until a write or flush fails, so the disk holds no room for a third
    // record.
    while (filler.write(QByteArray(1024, 'x')) == 1024 && filler.flush()) { }
    filler.close();
    window->setText(Codice, QStringLiteral("PN3"));
    click("cmdSalva");
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    EXPECT_EQ(window->currentNumber(), std::nullopt);
    // The first two records are unchanged, and the file length is still a whole number of records,
    // with no partial one left behind.
    EXPECT_EQ(fileBytes(archive()).left(before.size()), before);
    EXPECT_EQ(fileBytes(archive()).size() % Size, 0);
}

TEST_F(ProductWindow, CalculatorsWarnAndResetOnUnreadableTexts)
{
    window->setText(Prezzo, QStringLiteral("19,99"));
    window->setText(PercIva, QStringLiteral("22"));
    // 19,99 at 22 gives 24,39; splitting a gross of 100 gives 81,97, and neither step gives any
    // message.
    click("btnCalcola");
    EXPECT_EQ(window->text(Prezzo_con_Iva), QStringLiteral("24,39"));
    window->setText(Prezzo_con_Iva, QStringLiteral("100"));
    click("btnScorpora");
    EXPECT_EQ(window->text(Prezzo), QStringLiteral("81,97"));
    EXPECT_TRUE(platform.messages.empty());

    window->setText(Prezzo_con_Iva, QStringLiteral("1,,0"));
    // An unreadable gross warns, resets net price and rate to their zero texts, and puts focus
    // back on the gross box.
    click("btnScorpora");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA inclusa e "
                       "l'aliquota IVA prima di premere il pulsante Scorpora."));
    EXPECT_EQ(window->text(Prezzo), QStringLiteral("0,00"));
    EXPECT_EQ(window->text(PercIva), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), window->box(Prezzo_con_Iva));

    window->setText(Costo, QStringLiteral("x"));
    window->setText(Giacenza, QStringLiteral("4"));
    platform.clear();
    // The value calculator with an unreadable cost gives no message; it resets the stock and the
    // value instead.
    click("btnValore");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->text(Giacenza), QStringLiteral("0"));
    EXPECT_EQ(window->text(Valore), QStringLiteral("0,00"));
}

TEST_F(ProductWindow, DuplicateKeepsTheDataButNotTheAttachmentsOrFolder)
{
    writeProducts(1);
    click("cmdPrimo");
    EXPECT_EQ(window->text(Cartella), QStringLiteral("Foto"));
    window->setText(Scadenza, QStringLiteral("2030"));
    // Duplicate drops the card number, so the next save appends card 2. The copy keeps the data
    // and the edited expiry but has no attachment or folder, while card 1 keeps its folder.
    click("cmdDuplica");
    EXPECT_EQ(window->currentNumber(), std::nullopt);
    click("cmdSalva");
    EXPECT_EQ(window->currentNumber(), 2);
    const Values copy = read(storedRecord(2));
    EXPECT_EQ(copy[Codice], QStringLiteral("ART-1"));
    EXPECT_EQ(copy[Scadenza], QStringLiteral("2030"));
    EXPECT_TRUE(copy[File01].isEmpty());
    EXPECT_TRUE(copy[Cartella].isEmpty());
    EXPECT_EQ(read(storedRecord(1))[Cartella], QStringLiteral("Foto")) << "kept unchanged by the first card";
}

TEST_F(ProductWindow, WebSearchNeedsABrandAndEncodesTheQuery)
{
    // With no brand, only a warning is shown and no address is opened.
    click("cmdWeb");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: per poter effettuare una ricerca sul Web è necessario compilare il campo "
                       "relativo alla marca dell'articolo."));
    EXPECT_TRUE(platform.opened.isEmpty());
    window->setText(Marca, QStringLiteral(" Acme "));
    window->setText(Modello, QStringLiteral("X&Y #2"));
    // The brand is trimmed, then brand and model are percent-encoded and joined by %20 (& as %26,
    // # as %23). The opened text is wrapped in double quotes. The single message is the earlier
    // warning, since a successful open adds none.
    click("cmdWeb");
    ASSERT_EQ(platform.opened.size(), 1);
    EXPECT_EQ(platform.opened[0], QStringLiteral("\"https://www.google.com/search?q=Acme%20X%26Y%20%232\""));
    EXPECT_EQ(platform.messages.size(), 1u) << "no word when the browser opens";

    platform.clear();
    platform.openSucceeds = false;
    // The fake still records the attempt, so opened holds one entry after clear, and the warning
    // follows.
    click("cmdWeb");
    EXPECT_EQ(platform.opened.size(), 1);
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Warning);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: il sistema non permette di collegarsi al motore di ricerca di Google.\n\r\n\r"
                       "Accertarsi che la propria connessione a Internet funzioni correttamente."));
    // An empty model still leaves the trailing %20.
    EXPECT_EQ(ProductLists::webSearchAddress(QStringLiteral("Acme"), QString()),
        QStringLiteral("https://www.google.com/search?q=Acme%20"));
}

TEST_F(ProductWindow, FurtherDataAndStockDialogsChangeOnlyTheShownCard)
{
    window->setText(Altezza, QStringLiteral(" 12 cm "));
    // The further-data dialog shows Altezza trimmed in "txtConsumo" and writes its "txtRumore"
    // into Lunghezza when Apply is pressed.
    platform.onModal = [](QDialog &d) {
        d.show();
        auto *length = d.findChild<QLineEdit *>(QStringLiteral("txtRumore"));
        ASSERT_TRUE(length);
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("txtConsumo"))->text(), QStringLiteral("12 cm"));
        length->setText(QStringLiteral("3 m"));
        d.findChild<QAbstractButton *>(QStringLiteral("btnApplica"))->click();
    };
    click("btnPneumatici");
    EXPECT_EQ(window->text(Lunghezza), QStringLiteral("3 m"));
    EXPECT_EQ(window->text(Altezza), QStringLiteral("12 cm"));

    window->setText(Giacenza, QStringLiteral("3"));
    // The subtract dialog labels its quantity as a subtraction: 3 - 5 = -2 goes back into
    // Giacenza.
    platform.onModal = [](QDialog &d) {
        d.show();
        EXPECT_EQ(
            d.findChild<QLabel *>(QStringLiteral("lblAggiunta"))->text(), QStringLiteral("Quantità da sottrarre:"));
        d.findChild<QLineEdit *>(QStringLiteral("txtAggiunta"))->setText(QStringLiteral("5"));
        d.findChild<QAbstractButton *>(QStringLiteral("btnAggiorna"))->click();
    };
    click("btnSottrai");
    EXPECT_EQ(window->text(Giacenza), QStringLiteral("-2"));

    // Closing discards the typed quantity, and no dialog here ever writes the archive.
    platform.onModal = [](QDialog &d) {
        d.show();
        d.findChild<QLineEdit *>(QStringLiteral("txtAggiunta"))->setText(QStringLiteral("5"));
        d.findChild<QAbstractButton *>(QStringLiteral("btnChiudi"))->click();
    };
    click("btnAggiungi");
    EXPECT_EQ(window->text(Giacenza), QStringLiteral("-2"));
    EXPECT_FALSE(QFile::exists(archive()));
}

TEST(StockDialog, LeavingKeepsDecimalsAndTheTotalAddsOrSubtracts)
{
    const struct {
        bool add;
        const char *stock;
        const char *quantity;
        const char *total;
    } cases[] = {{true, "3", "5", "8"}, {false, "3", "5", "-2"}, {false, "", "", "0"}, {true, "10", "1,5", "11,5"},
        {false, "7,5", "2,5", "5"}, {true, "10", "1.000,5", "1010,5"}, {true, "-12", "2", "-10"}};
    for (const auto &c : cases) {
        TfrmGiacenza d(c.add);
        ASSERT_TRUE(showActive(&d));
        d.preset(QString::fromLatin1(c.stock));
        d.quantityBox()->setFocus();
        // Select all, so the typed keys replace the quantity rather than add to it.
        d.quantityBox()->selectAll();
        QTest::keyClicks(d.quantityBox(), QString::fromLatin1(c.quantity));
        d.stockBox()->setFocus();
        EXPECT_TRUE(d.computeTotal());
        EXPECT_EQ(d.totalBox()->text(), QString::fromLatin1(c.total)) << c.stock << " " << c.quantity;
    }
}

TEST(StockDialog, AFigureNoNumberReadsIsNamedAndNeverTotalled)
{
    FakePlatform platform;
    // Both figures could be read two ways. computeTotal refuses them, leaves the preset total of
    // 10, and warns naming the quantity box's label.
    for (const char *typed : {"1.000", "1.250"}) {
        TfrmGiacenza d(true);
        d.setPlatform(&platform);
        ASSERT_TRUE(showActive(&d));
        d.preset(QStringLiteral("10"));
        d.quantityBox()->setFocus();
        d.quantityBox()->selectAll();
        QTest::keyClicks(d.quantityBox(), QLatin1String(typed));
        d.stockBox()->setFocus();
        platform.clear();
        EXPECT_FALSE(d.computeTotal()) << typed;
        EXPECT_EQ(d.totalBox()->text(), QStringLiteral("10")) << "the total is not changed";
        EXPECT_EQ(platform.lastKind(), Kind::Warning);
        EXPECT_TRUE(platform.lastText().contains(QStringLiteral("Quantità da aggiungere"))) << platform.lastText().toStdString();
    }
}

TEST(StockDialog, APastedDecimalQuantityIsKept)
{
    TfrmGiacenza d(true);
    ASSERT_TRUE(showActive(&d));
    d.preset(QStringLiteral("10"));
    d.quantityBox()->setFocus();
    d.quantityBox()->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1,5"));
    // A paste must pass the same filter as typed keys and keep the decimal comma.
    d.quantityBox()->paste();
    d.stockBox()->setFocus();
    EXPECT_EQ(d.quantityBox()->text(), QStringLiteral("1,5"));
    EXPECT_TRUE(d.computeTotal());
    EXPECT_EQ(d.totalBox()->text(), QStringLiteral("11,5"));
}

TEST(StockDialog, ABoxOverFifteenCharactersStartsAgainWithTheDigitTyped)
{
    TfrmGiacenza d(true);
    ASSERT_TRUE(showActive(&d));
    d.stockBox()->setFocus();
    // A box holding 16 characters restarts with the digit typed. At 15 the digit is appended,
    // giving 16, and the letter is refused.
    d.stockBox()->setText(QString(16, QLatin1Char('9')));
    QTest::keyClicks(d.stockBox(), QStringLiteral("7"));
    EXPECT_EQ(d.stockBox()->text(), QStringLiteral("7"));
    d.stockBox()->setText(QString(15, QLatin1Char('9')));
    QTest::keyClicks(d.stockBox(), QStringLiteral("7x"));
    EXPECT_EQ(d.stockBox()->text(), QString(15, QLatin1Char('9')) + QLatin1Char('7'));
}

// Picks the product on row of the list window the card window opened.
void chooseRow(QDialog &d, int row)
{
    // The search dialog fills its list only after btnCerca is pressed; the below-minimum list has
    // no such button. A click then selects the row and a double-click picks it. An ASSERT here
    // leaves only this helper, not the test.
    if (auto *cerca = d.findChild<QAbstractButton *>(QStringLiteral("btnCerca")))
        cerca->click();
    auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->model()->rowCount(), row);
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(ProductWindow, SearchFindsByCaseInsensitiveCriteriaAndBringsTheCardIn)
{
    std::vector<Values> products;
    for (int i = 1; i <= 4; ++i)
        products.push_back(sampleProduct(i));
    // Only products 1 and 3 match both criteria, "acme" in any case within the brand and a
    // "difettoso" note, so the list holds 2 cards. Row 1 is ART-3, which becomes card 3.
    products[2][Marca] = QStringLiteral("ACME Italia");
    products[3][Marca] = QStringLiteral("Altro");
    writeProducts(products);
    QStringList listed;
    platform.onModal = [&](QDialog &d) {
        d.show();
        d.findChild<QLineEdit *>(QStringLiteral("txtMarca"))->setText(QStringLiteral("acme"));
        d.findChild<QLineEdit *>(QStringLiteral("txtNote"))->setText(QStringLiteral("difettoso"));
        d.findChild<QAbstractButton *>(QStringLiteral("btnCerca"))->click();
        auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
        for (int r = 0; r < view->model()->rowCount(); ++r)
            listed << view->model()->index(r, 0).data().toString().left(10).trimmed();
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblTrovate"))->text(),
            QStringLiteral("Il presente elenco contiene 2 schede."));
        chooseRow(d, 1);
    };
    click("cmdTrova");
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ART-1"), QStringLiteral("ART-3")}));
    EXPECT_EQ(window->currentNumber(), 3);
    EXPECT_EQ(window->text(Marca), QStringLiteral("ACME Italia"));
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Trova articoli in magazzino")});
}

TEST_F(ProductWindow, BelowMinimumListsStockAtOrUnderTheThresholdAndNamesAnUnreadableCard)
{
    std::vector<Values> products;
    // Pairs of stock and threshold: 6 over 5 is out, while 5 at 5, 0 at 0 and -1 at 0 are in. Card
    // 5's stock "x" cannot be read, so card 6 (0 at 3) is never reached.
    const char *stocks[][2] = {{"6", "5"}, {"5", "5"}, {"0", "0"}, {"-1", "0"}, {"x", "1"}, {"0", "3"}};
    for (int i = 0; i < 6; ++i) {
        Values v = sampleProduct(i + 1);
        v[Giacenza] = QString::fromLatin1(stocks[i][0]);
        v[Sottoscorta] = QString::fromLatin1(stocks[i][1]);
        products.push_back(v);
    }
    writeProducts(products);
    QStringList listed;
    platform.onModal = [&](QDialog &d) {
        d.show();
        auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
        for (int r = 0; r < view->model()->rowCount(); ++r)
            listed << view->model()->index(r, 0).data().toString().left(10).trimmed();
        chooseRow(d, 0);
    };
    click("cmdSottoscorta");
    // Card 5 does not read: the list stops there, and says so.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ART-2"), QStringLiteral("ART-3"), QStringLiteral("ART-4")}));
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.front().kind, Kind::Warning);
    EXPECT_TRUE(platform.messages.front().text.contains(QStringLiteral("n. 5 (codice articolo \"ART-5\")")));
    EXPECT_TRUE(platform.messages.front().text.contains(QStringLiteral("incompleto")));
    // Picking row 0 (ART-2) shows card 2.
    EXPECT_EQ(window->currentNumber(), 2);
}

TEST_F(ProductWindow, PdfShowsTheCardAsItIsOnScreen)
{
    window->setText(Codice, QStringLiteral("PN1"));
    window->setText(Sottoscorta, QStringLiteral("5"));
    window->setText(Lunghezza, QStringLiteral("3 m"));
    // The queued Yes answers the question the PDF command asks. The PDF is written as Articolo.pdf
    // in the program folder and opened quoted.
    platform.answers = {Platform::Button::Yes};
    click("cmdPDF");
    const QString pdf = platform.programFile(QStringLiteral("Articolo.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(platform.opened, QStringList{QLatin1Char('"') + pdf + QLatin1Char('"')});
    const std::vector<PdfPage> pages = PdfProbe::pages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QString all = pages[0].lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("SCHEDA ARTICOLO")));
    EXPECT_TRUE(all.contains(QStringLiteral("Codice articolo: PN1"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Preavviso sottoscorta: 5 pezzi rimasti"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Lunghezza: 3 m"))) << all.toStdString();

    Values empty;
    // An empty card still gives a full page: row 14 keeps its suffix, and the row count matches
    // CardPage::RowCount.
    EXPECT_EQ(ProductPage::rows(empty)[14].value, QStringLiteral(" pezzi rimasti"));
    ASSERT_EQ(ProductPage::rows(empty).size(), size_t(CardPage::RowCount));

    platform.clear();
    click("cmdStampa");
    // Printing shows one print dialog and no message.
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ProductWindow, AttachmentsOpenInWarehouseModeWithTheSixValues)
{
    // The attachment dialog receives the file name trimmed and writes its description back into
    // Desc02.
    window->setText(File02, QStringLiteral("  scheda.pdf "));
    platform.onModal = [](QDialog &d) {
        d.show();
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("txtFile02"))->text(), QStringLiteral("scheda.pdf"));
        d.findChild<QLineEdit *>(QStringLiteral("txtDesc02"))->setText(QStringLiteral("Scheda tecnica"));
        d.findChild<QAbstractButton *>(QStringLiteral("btnApplica"))->click();
    };
    click("cmdFile");
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Allega file")});
    EXPECT_EQ(window->text(Desc02), QStringLiteral("Scheda tecnica"));
}

} // namespace

namespace {

// Another workstation's locked change to the stored card, made while this
// window shows it.
void changeStored(const QString &archive, int number, Index field, const QString &value)
{
    // update reads record number - 1 under RecordFile's update, replaces one field, and returns
    // Change::Write so the new bytes are stored.
    RecordFile file(archive, Size);
    ASSERT_TRUE(file.openOrCreate());
    ASSERT_TRUE(file.update(number - 1, [&](QByteArray &record) {
        Values v = read(record);
        v[field] = value;
        record = write(v);
        return RecordFile::Change::Write;
    }));
}

} // namespace

TEST_F(ProductWindow, ASaveKeepsWhatAnotherWorkstationChangedMeanwhile)
{
    writeProducts(2);
    // showRecord takes a zero-based index, so 1 shows card 2, whose stock is "2".
    ASSERT_TRUE(window->archive().showRecord(1));
    ASSERT_EQ(window->text(Giacenza), QStringLiteral("2"));
    changeStored(archive(), 2, Giacenza, QStringLiteral("1")); // an import took one piece

    window->setText(Descrizione, QStringLiteral("Pneumatico invernale"));
    platform.clear();
    click("cmdSalva");
    // Only the description was edited, so the save keeps the stored stock of 1 without asking. It
    // then shows that stock on the card and leaves card 1 byte-for-byte as written.
    ASSERT_EQ(platform.messages.size(), 1u) << "no question: the user did not touch the stock";
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    const Values saved = read(storedRecord(2));
    EXPECT_EQ(saved[Giacenza], QStringLiteral("1")) << "the decrease survives";
    EXPECT_EQ(saved[Descrizione], QStringLiteral("Pneumatico invernale"));
    EXPECT_EQ(window->text(Giacenza), QStringLiteral("1")) << "the card shows the stock stored";
    EXPECT_EQ(read(storedRecord(1)), read(write(sampleProduct(1)))) << "the other card is untouched";
}

TEST_F(ProductWindow, AFieldChangedOnBothSidesIsOverwrittenOnlyWhenTheUserSaysSo)
{
    struct Case {
        Platform::Button answer;
        QString stored; // the stock afterwards
        bool saved;
    };
    // Stored stock 5 against typed 9. No keeps 5 but saves the note, Yes stores 9 and the note,
    // and Cancel saves neither.
    for (const Case &c :
        {Case{Platform::Button::No, QStringLiteral("5"), true}, Case{Platform::Button::Yes, QStringLiteral("9"), true},
            Case{Platform::Button::Cancel, QStringLiteral("5"), false}}) {
        SCOPED_TRACE(int(c.answer));
        // Each pass starts from a fresh one-card archive.
        QFile::remove(archive());
        writeProducts(1);
        ASSERT_TRUE(window->archive().showRecord(0));
        changeStored(archive(), 1, Giacenza, QStringLiteral("5"));
        window->setText(Giacenza, QStringLiteral("9"));
        window->setText(Note, QStringLiteral("contati"));
        platform.clear();
        platform.answers = {c.answer};
        click("cmdSalva");
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.front().kind, Kind::QuestionCancel);
        // The question names only Giacenza, the field changed on both sides, and not the note,
        // which only the user changed.
        EXPECT_TRUE(platform.messages.front().text.contains(QStringLiteral("\"Giacenza\"")))
            << platform.messages.front().text.toStdString();
        EXPECT_FALSE(platform.messages.front().text.contains(QStringLiteral("Note"))) << "only the field in conflict";
        const Values after = read(storedRecord(1));
        EXPECT_EQ(after[Giacenza], c.stored);
        EXPECT_EQ(after[Note], c.saved ? QStringLiteral("contati") : sampleProduct(1)[Note]);
        window->archive().markUnchanged();
    }
}
