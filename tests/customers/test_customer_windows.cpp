/*
 * Drives the customer window TfrmClienti and the attachments window TfrmAllegaCartella through a
 * FakePlatform. The fake records messages, modal dialog titles, opened paths and print dialogs,
 * takes the answers to questions from its answers list, and runs onModal on each modal dialog.
 * Each window test gets a shown window from SetUp and may seed the archive with records made by
 * CustomerRecord::write. It then clicks buttons by object name and checks the texts shown, the
 * bytes stored and what the platform saw. The attachment tests run the dialog through run, which
 * returns the slots Applica handed back, and check the copied files, the prompts and the stored
 * names.
 */
#include "Drive.h"
#include "Files.h"
#include "PdfProbe.h"
#include "ShowActive.h"
#include "SmallDisk.h"
#include "customers/AllegaCartella.h"
#include "customers/Attachments.h"
#include "customers/Clienti.h"
#include "customers/CustomerPage.h"
#include "shell/CardOutput.h"
#include "storage/FixedText.h"
#include "storage/FormKit.h"
#include "storage/RecordFile.h"
#include "support/FakePlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace CustomerRecord;
using Kind = Platform::MessageKind;

// Customer n has the surname "Rossi n", so records written for 1 to n can be told apart. Its flag
// holds Sì and slot 1 names a file.
Values sampleCustomer(int n)
{
    Values v;
    v[Cognome] = QStringLiteral("Rossi %1").arg(n);
    v[Nome] = QStringLiteral("Mario");
    v[Ditta] = QStringLiteral("Rossi & Figli S.r.l.");
    v[ComuneRes] = QStringLiteral("Città di Castello");
    v[ProvRes] = QStringLiteral("PG");
    v[Email] = QStringLiteral("mario.rossi@example.it");
    v[CodFisc] = QStringLiteral("RSSMRA85T10A562S");
    v[Questioni] = QStringLiteral("Richiamare per il preventivo");
    v[Ricontatta] = QStringLiteral("S\u00EC");
    v[File01] = QStringLiteral("contratto.pdf");
    v[Desc01] = QStringLiteral("Contratto firmato");
    return v;
}

class CustomerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window is built on the fake platform so its messages and dialogs land there. If
        // showActive fails, the test stops here.
        window = std::make_unique<TfrmClienti>(platform);
        ASSERT_TRUE(showActive(window.get()));
    }

    // The archive lies in the platform's program folder, under the name the window uses.
    QString archive() const { return platform.programFile(TfrmClienti::archiveName()); }
    // Returns null for a control that is not a QLineEdit, such as a check box or a province box.
    QLineEdit *box(Index field) const { return qobject_cast<QLineEdit *>(window->control(field)); }
    // Forwards to the free click helper with this window; the leading :: skips this member
    // function.
    void click(const char *name) const { ::click(*window, name); }
    void writeCustomers(int n)
    {
        // Appends customers 1 to n after any records already in the archive.
        RecordFile file(archive(), Size);
        ASSERT_TRUE(file.openOrCreate());
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(file.append(write(sampleCustomer(i))));
        ASSERT_TRUE(file.close());
    }
    // number counts from 1, so customer 2 is bytes 3151 to 6301. A number past the end gives a
    // short or empty array.
    QByteArray storedRecord(int number) const { return fileBytes(archive()).mid((number - 1) * Size, Size); }

    // Declared before window, so the window is destroyed first and never outlives the platform it
    // was built on.
    FakePlatform platform;
    std::unique_ptr<TfrmClienti> window;
};

TEST_F(CustomerWindow, EveryFieldHasItsControlLabelLimitAndFocusFrame)
{
    // The title starts with a space, as do the dialog titles checked below.
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Bollavia - Anagrafica Clienti"));
    for (int i = 0; i < FieldCount; ++i) {
        const Field &f = fields()[size_t(i)];
        QWidget *w = window->findChild<QWidget *>(QLatin1String(f.control));
        // Section 0 marks a field held only as data, such as the hidden attachment holders, which
        // has no widget of its own.
        if (f.section == 0) {
            EXPECT_EQ(w, nullptr) << f.control << " is a hidden value, not a control";
            continue;
        }
        ASSERT_NE(w, nullptr) << f.control;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << f.control;
        if (qobject_cast<QCheckBox *>(w))
            continue;
        // Drops the three-letter prefix: txtCognome gives Cognome, whose focus frame is effCognome
        // and whose caption is lblCognome.
        const QString stem = QString::fromLatin1(f.control).mid(3);
        EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("eff") + stem), nullptr) << f.control;
        auto *label = window->findChild<QLabel *>(QStringLiteral("lbl") + stem);
        ASSERT_NE(label, nullptr) << f.control;
        EXPECT_EQ(label->text(), QString::fromUtf8(f.label));
        QLineEdit *edit = qobject_cast<QLineEdit *>(w);
        // A province box types into its own line edit, so its limit and font are checked there.
        if (!edit)
            edit = qobject_cast<QComboBox *>(w)->lineEdit();
        // Each box must stop typing at the maxLength given in the field table.
        EXPECT_EQ(FormKit::typingLimit(edit), f.maxLength) << f.control;
        EXPECT_EQ(edit->font().family(), QStringLiteral("Verdana"));
        EXPECT_TRUE(edit->font().bold());
    }
    // Every control the keyboard reaches has a name a screen reader can say.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A province box's inner edit speaks through its box.
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisible() || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    for (const char *name : {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdStampa", "cmdAnteprima", "cmdPDF",
             "cmdFile", "cmdEsporta", "cmdGuida", "cmdEsci", "cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo",
             "cmdRicontatta", "btnEmail", "btnCodFisc", "btnPartitaIva", "btnCarta", "btnIban"}) {
        // Each toolbar and field button must have an icon and a tooltip.
        auto *b = window->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
        EXPECT_FALSE(b->toolTip().isEmpty()) << name;
    }
    // The Save tooltip also names its keyboard shortcut.
    EXPECT_EQ(window->findChild<QToolButton *>(QStringLiteral("cmdSalva"))->toolTip(),
        QStringLiteral("Salva la scheda corrente in archivio. (Ctrl+S)"));
}

// At the usual screen sizes the longest codes show whole and every box is at
// least as tall as its text.
TEST_F(CustomerWindow, NothingIsClippedAtTheUsualScreenSizes)
{
    // The longest values of the three code boxes are 16, 11 and 27 characters, the byte capacities
    // of those fields.
    const struct {
        Index field;
        const char *text;
    } longest[] = {
        {CodFisc, "MRTMTT25D09F205Z"},
        {PartitaIva, "01234567890"},
        {Iban, "IT60X0542811101000000123456"},
    };
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        window->resize(screen);
        // Three rounds let any layout requests posted while earlier ones were handled be handled
        // too, before sizes are read.
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        const std::string at = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        for (const auto &c : longest) {
            auto *box = qobject_cast<QLineEdit *>(window->control(c.field));
            box->setText(QString::fromLatin1(c.text));
            QStyleOptionFrame option;
            option.initFrom(box);
            // The room the style leaves for text inside the box's frame.
            const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
            // The text must fit with at least 4 pixels to spare.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 4, room.width())
                << at << " " << box->objectName().toStdString();
        }
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (edit->isVisible()) {
                // A visible box must be at least 2 pixels taller than the font's line height.
                EXPECT_GE(edit->height(), edit->fontMetrics().height() + 2)
                    << at << " " << edit->objectName().toStdString();
            }
        }
    }
}

TEST_F(CustomerWindow, TypingFollowsEachBoxRule)
{
    // Surname and town turn an accented letter into the plain letter plus an apostrophe and drop
    // &; company and notes keep both. Number boxes keep only digits, up to their length, so 12
    // typed digits leave 11. Codes become upper case and lose what they do not allow, and Pec
    // drops blanks and &.
    const struct {
        Index field;
        QString typed;
        QString expected;
    } cases[] = {
        {Cognome, QStringLiteral("Rè&ssi"), QStringLiteral("Re'ssi")},
        {ComuneRes, QStringLiteral("Forlì"), QStringLiteral("Forli'")},
        {Ditta, QStringLiteral("Rè & C."), QStringLiteral("Rè & C.")},
        {Note, QStringLiteral("è & /"), QStringLiteral("è & /")},
        {CapRes, QStringLiteral("06a01x2"), QStringLiteral("06012")},
        {Carta, QStringLiteral("4111-1111"), QStringLiteral("41111111")},
        {PartitaIva, QStringLiteral("IT012345678901"), QStringLiteral("01234567890")},
        {ProvRes, QStringLiteral("rm"), QStringLiteral("RM")},
        {ProvNasc, QStringLiteral("mix"), QStringLiteral("MI")},
        {CodFisc, QStringLiteral("rssmrà85 "), QStringLiteral("RSSMR85")},
        {Sesso, QStringLiteral("fm"), QStringLiteral("F")},
        {Pec, QStringLiteral(" a&b@pec.it "), QStringLiteral("ab@pec.it")},
        {CodiceDest, QStringLiteral("abc1234z"), QStringLiteral("ABC1234")},
    };
    // Each case focuses its box, types into it, then reads what the window holds for that field.
    for (const auto &c : cases) {
        QWidget *w = window->control(c.field);
        w->setFocus();
        typeText(w, c.typed);
        EXPECT_EQ(window->text(c.field), c.expected) << fields()[size_t(c.field)].control;
    }
}

TEST_F(CustomerWindow, EnterWalksTheFieldsAndTheLastLeadsBackToTheFirst)
{
    // Collects the fields that have a control, excluding check boxes; these are the 31 stops that
    // Enter walks through.
    QList<QWidget *> order;
    for (int i = 0; i < FieldCount; ++i) {
        QWidget *w = window->control(Index(i));
        if (w && !qobject_cast<QCheckBox *>(w))
            order << w;
    }
    ASSERT_EQ(order.size(), 31);
    order.first()->setFocus();
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget *from = order[i];
        // Enter is sent to a province box's inner edit, where typing happens.
        QWidget *target = qobject_cast<QComboBox *>(from) ? qobject_cast<QComboBox *>(from)->lineEdit() : from;
        QTest::keyClick(target, Qt::Key_Return);
        // The modulo wraps the last control back to the first.
        QWidget *expected = order[(i + 1) % order.size()];
        QWidget *focused = QApplication::focusWidget();
        // Focus may land on a province box's inner edit, so its parent box counts too.
        EXPECT_TRUE(focused == expected || focused->parentWidget() == expected)
            << "after " << from->objectName().toStdString() << " came " << focused->objectName().toStdString();
    }
    EXPECT_TRUE(platform.messages.empty()) << "Enter never saves";
}

TEST_F(CustomerWindow, SaveChecksSurnameThenNameAndWritesEveryFieldInItsPlace)
{
    // On an empty card, Save gives one warning about the surname and puts focus in that box.
    click("cmdSalva");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente."));
    EXPECT_TRUE(window->control(Cognome)->hasFocus());

    window->setText(Cognome, QStringLiteral("Rossi"));
    // A name made only of blanks counts as empty.
    window->setText(Nome, QStringLiteral("   "));
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente."));
    EXPECT_TRUE(window->control(Nome)->hasFocus());
    // Neither refusal wrote anything: the archive is either absent or empty.
    EXPECT_FALSE(QFile::exists(archive()) && QFileInfo(archive()).size() > 0);

    const Values sample = sampleCustomer(1);
    // Every field is set through setText, hidden ones included.
    for (int i = 0; i < FieldCount; ++i)
        window->setText(Index(i), sample[size_t(i)]);
    platform.clear();
    click("cmdSalva");
    // A card without a number is inserted and takes number 1.
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(window->currentNumber(), 1);
    const QByteArray record = storedRecord(1);
    ASSERT_EQ(record.size(), Size);
    EXPECT_EQ(read(record), sample);
    // The flag is stored as the two bytes of "Sì".
    EXPECT_EQ(record.mid(1642, 3), QByteArray("\x02\x53\xEC", 3));

    // Unchecking and saving again rewrites record 1 in place, so the file stays one record long.
    qobject_cast<QCheckBox *>(window->control(Ricontatta))->setChecked(false);
    click("cmdSalva");
    EXPECT_EQ(storedRecord(1).mid(1642, 3), QByteArray("\x02No", 3));
    EXPECT_EQ(QFileInfo(archive()).size(), Size) << "the second Save replaces the record";
}

TEST_F(CustomerWindow, BrowsingShowsRecordsAndAnOddFlagLeavesTheBoxAsItWas)
{
    writeCustomers(2);
    Values odd = sampleCustomer(3);
    // A flag that is neither Sì nor No.
    odd[Ricontatta] = QStringLiteral("Xx");
    {
        RecordFile file(archive(), Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.append(write(odd)));
    }
    click("cmdPrimo");
    EXPECT_EQ(window->text(Cognome), QStringLiteral("Rossi 1"));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(window->control(Ricontatta))->isChecked());
    EXPECT_EQ(window->text(File01), QStringLiteral("contratto.pdf"));
    click("cmdUltimo");
    EXPECT_EQ(window->text(Cognome), QStringLiteral("Rossi 3"));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(window->control(Ricontatta))->isChecked()) << "left as it was";
    // lblPosizione shows the 1-based number of the card on screen.
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CustomerWindow, CheckButtonsOpenTheRightCheckWithTheTrimmedField)
{
    // The tax code button chooses its check by the value: an 11-digit value opens the partita IVA
    // check, and anything else, even empty, opens the codice fiscale check. The dialog receives
    // the value trimmed.
    const struct {
        const char *button;
        Index field;
        QString value;
        QString title;
    } cases[] = {
        {"btnCodFisc", CodFisc, QStringLiteral(" 01234567890 "), QStringLiteral(" Controllo partita IVA")},
        {"btnCodFisc", CodFisc, QStringLiteral("RSSMRA85T10A562S"), QStringLiteral(" Controllo codice fiscale")},
        {"btnCodFisc", CodFisc, QString(), QStringLiteral(" Controllo codice fiscale")},
        {"btnPartitaIva", PartitaIva, QStringLiteral("01234567890"), QStringLiteral(" Controllo partita IVA")},
        {"btnCarta", Carta, QStringLiteral("4111111111111111"), QStringLiteral(" Controllo carta di credito")},
        {"btnIban", Iban, QStringLiteral("IT60X0542811101000000123456"), QStringLiteral(" Controllo IBAN")},
    };
    for (const auto &c : cases) {
        window->setText(c.field, c.value);
        QString preset;
        // Reads the first line edit of the dialog, which holds the value handed in.
        platform.onModal = [&](QDialog &d) { preset = d.findChild<QLineEdit *>()->text(); };
        platform.modalTitles.clear();
        click(c.button);
        ASSERT_EQ(platform.modalTitles.size(), 1) << c.button;
        EXPECT_EQ(platform.modalTitles.front(), c.title) << c.button;
        EXPECT_EQ(preset, FixedText::trimLow(c.value)) << c.button;
    }
    EXPECT_EQ(window->text(CodFisc), QString()) << "nothing comes back into the card";
}

TEST_F(CustomerWindow, EmailOpensTheMailProgramOnTheAddress)
{
    window->setText(Email, QStringLiteral("  mario.rossi@example.it "));
    click("btnEmail");
    // The address is trimmed, prefixed with mailto: and quoted as a single argument.
    EXPECT_EQ(platform.opened, QStringList{QStringLiteral("\"mailto:mario.rossi@example.it\"")});
}

TEST_F(CustomerWindow, DuplicateThenSaveMakesASecondCustomerWithoutAttachments)
{
    writeCustomers(1);
    click("cmdPrimo");
    click("cmdDuplica");
    // A duplicate has no number until it is saved, so Save appends it as record 2.
    EXPECT_EQ(window->currentNumber(), std::nullopt);
    click("cmdSalva");
    EXPECT_EQ(window->currentNumber(), 2);
    Values copy = sampleCustomer(1);
    // Attachments are not carried over, so the copy's slot 1 is empty.
    copy[File01].clear();
    copy[Desc01].clear();
    EXPECT_EQ(read(storedRecord(2)), copy);
    // Record 1 stays as it was written.
    EXPECT_EQ(read(storedRecord(1)), sampleCustomer(1));
}

TEST_F(CustomerWindow, ShowingStartsANewEmptyCardAndClosingAsksAboutEdits)
{
    writeCustomers(1);
    click("cmdPrimo");
    window->setText(Note, QStringLiteral("modifica"));
    // Cancel is the answer to the unsaved-changes question, so close is refused.
    platform.answers = {Platform::Button::Cancel};
    EXPECT_FALSE(window->close()) << "Annulla stays on the card";
    EXPECT_TRUE(window->isVisible());
    // No closes the window without saving, and record 1 keeps its stored note.
    platform.answers = {Platform::Button::No};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(read(storedRecord(1)), sampleCustomer(1));

    // Showing the window again starts a new unnumbered card, with the province box unselected
    // (-1).
    window->show();
    EXPECT_EQ(window->currentNumber(), std::nullopt);
    EXPECT_TRUE(window->text(Cognome).isEmpty());
    EXPECT_TRUE(window->text(File01).isEmpty());
    EXPECT_FALSE(qobject_cast<QCheckBox *>(window->control(Ricontatta))->isChecked());
    EXPECT_EQ(qobject_cast<QComboBox *>(window->control(ProvRes))->currentIndex(), -1);
}

// Picks the customer on row of the search or recontact list the window opened.
void chooseRow(QDialog &d, int row)
{
    // The search list must run its search first; a list without btnCerca is used as it is shown.
    if (auto *cerca = d.findChild<QAbstractButton *>(QStringLiteral("btnCerca")))
        cerca->click();
    auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->model()->rowCount(), row);
    // The centre of the row's cell in viewport coordinates. A click selects the row and a double
    // click picks it.
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(CustomerWindow, FindAndRecontactBringTheChosenCustomerIn)
{
    writeCustomers(3);
    for (const char *command : {"cmdTrova", "cmdRicontatta"}) {
        // A fresh card in each round keeps the unsaved-changes question out of the pick.
        window->archive().startNew();
        platform.onModal = [&](QDialog &d) {
            d.show();
            // Row 1 is the second record, which is customer 2.
            chooseRow(d, 1);
        };
        click(command);
        EXPECT_EQ(window->currentNumber(), 2) << command;
        EXPECT_EQ(window->text(Cognome), QStringLiteral("Rossi 2")) << command;
    }
    EXPECT_EQ(platform.modalTitles,
        (QStringList{
            QStringLiteral(" Trova clienti in archivio"), QStringLiteral(" Riepilogo clienti da ricontattare")}));

    // A card with unsaved edits asks before the found customer replaces it.
    window->setText(Note, QStringLiteral("da non perdere"));
    // Cancel on the question keeps the card, so both the number and the note stay.
    platform.answers = {Platform::Button::Cancel};
    platform.clear();
    platform.onModal = [&](QDialog &d) {
        d.show();
        chooseRow(d, 0);
    };
    click("cmdTrova");
    EXPECT_EQ(platform.messages.front().text, ArchiveForm::unsavedQuestion());
    EXPECT_EQ(window->currentNumber(), 2);
    EXPECT_EQ(window->text(Note), QStringLiteral("da non perdere"));
}

TEST_F(CustomerWindow, AFoundCustomerIsShownWithItsNumber)
{
    // showCustomer returns true, takes the number passed to it and leaves the card unmodified.
    EXPECT_TRUE(window->showCustomer(sampleCustomer(7), 7));
    EXPECT_EQ(window->currentNumber(), 7);
    EXPECT_EQ(window->text(Cognome), QStringLiteral("Rossi 7"));
    EXPECT_FALSE(window->archive().isModified());
}

TEST_F(CustomerWindow, PrintPreviewAndPdfShowTheCardAsItIs)
{
    window->setText(Cognome, QStringLiteral("Bianchi"));
    window->setText(Nome, QStringLiteral("Anna"));
    window->setText(ComuneNasc, QStringLiteral("Pisa"));
    // Yes answers the question of whether to open the PDF.
    platform.answers = {Platform::Button::Yes};
    click("cmdPDF");
    // The PDF goes to the program folder as Cliente.pdf.
    const QString pdf = platform.programFile(QStringLiteral("Cliente.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(platform.messages.front().text,
        QStringLiteral("L'esportazione della scheda in PDF è terminata con "
                       "successo.\r\n\r\nSi vuole aprire il file?"));
    // The path is opened in quotes.
    EXPECT_EQ(platform.opened, QStringList{QLatin1Char('"') + pdf + QLatin1Char('"')});
    const std::vector<PdfPage> pages = PdfProbe::pages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QString all = pages[0].lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("SCHEDA ANAGRAFICA CLIENTE")));
    EXPECT_TRUE(all.contains(QStringLiteral("Cognome e nome: Bianchi Anna"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore 09:05:00")))
        << all.toStdString();
    EXPECT_EQ(PdfProbe::info(pdf).value(QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    // Every font in the PDF must be embedded.
    for (const PdfFontRow &font : PdfProbe::fonts(pdf))
        EXPECT_TRUE(font.embedded) << font.name.toStdString();

    // A PDF that cannot be written is reported, and nothing is asked.
    platform.clear();
    // A folder that does not exist makes the PDF write fail.
    platform.folder = platform.programFile(QStringLiteral("manca"));
    click("cmdPDF");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), CardOutput::pdfFailure());
    // Cleared so that later output goes to the program folder again.
    platform.folder.clear();

    // The preview shows the same page; a cancelled print dialog is no failure.
    platform.clear();
    click("cmdAnteprima");
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Anteprima di stampa")});
    click("cmdStampa");
    // The fake print dialog was shown once, and cancelling it gave no message.
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_TRUE(platform.messages.empty());
}

TEST(CustomerPage, RowsJoinTrimmedTextsAsThePageAsks)
{
    Values empty;
    const std::vector<CustomerPage::Row> rows = CustomerPage::rows(empty);
    // An empty card still gives all 24 rows, each with its joining text.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Cognome e nome:"));
    EXPECT_EQ(rows[2].value, QStringLiteral(" ")) << "a town without province keeps the joining blank";
    // Rows 15 and 20 keep their separators and blanks even when both parts are empty.
    EXPECT_EQ(rows[15].value, QStringLiteral("N.   -  Scadenza: "));
    EXPECT_EQ(rows[20].value, QStringLiteral("  -  Scadenza: "));
    Values v = sampleCustomer(1);
    v[Carta] = QStringLiteral(" 4111 ");
    v[ScadeCarta] = QStringLiteral("12/28");
    const std::vector<CustomerPage::Row> filled = CustomerPage::rows(v);
    // Town and province are joined by one blank.
    EXPECT_EQ(filled[6].value, QStringLiteral("Città di Castello PG"));
    // The card number is trimmed before it is joined.
    EXPECT_EQ(filled[15].value, QStringLiteral("N. 4111  -  Scadenza: 12/28"));
    EXPECT_EQ(filled[23].title, QStringLiteral("Note:"));
}

// --- Attached files ---------------------------------------------------------

class AttachedFiles : public ::testing::Test
{
protected:
    // Writes a file to be chosen in the temporary folder and returns its path.
    QString source(const QString &name, const QByteArray &bytes)
    {
        const QString path = sources.filePath(name);
        writeBytes(path, bytes);
        return path;
    }
    // Where an attachment with this name lies in the program folder.
    QString attached(const QString &name) const { return Attachments::pathOf(platform.programFolder(), name); }
    // Runs the window on preset; returns what Applica handed back, if it was pressed.
    std::optional<TfrmAllegaCartella::Slots> run(const TfrmAllegaCartella::Slots &preset,
        const std::function<void(TfrmAllegaCartella &)> &act, std::optional<qint64> card = std::nullopt)
    {
        std::optional<TfrmAllegaCartella::Slots> applied;
        platform.onModal = [&](QDialog &d) { act(static_cast<TfrmAllegaCartella &>(d)); };
        // Owners are the customer archive holder and this window's archive with its card number; a
        // new card has no number.
        TfrmAllegaCartella::open(platform, nullptr, QStringLiteral("clienti"),
            {{Attachments::customerHolder()}, {QStringLiteral("Clienti.pro"), card}}, preset,
            [&](const TfrmAllegaCartella::Slots &v) { applied = v; });
        return applied;
    }
    // Customers whose first attachment slots name files.
    void saveCustomers(const std::vector<QString> &firstFiles)
    {
        QByteArray bytes;
        for (const QString &f : firstFiles) {
            Values v;
            v[Cognome] = QStringLiteral("Cliente");
            v[File01] = f;
            bytes += write(v);
        }
        // Replaces the whole archive with one record per name, customer 1 first.
        writeBytes(platform.programFile(QStringLiteral("Clienti.pro")), bytes);
    }
    static void click(QWidget &w, const char *name)
    {
        auto *b = w.findChild<QAbstractButton *>(QLatin1String(name));
        // A failed ASSERT here ends only this helper; the test goes on.
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }

    FakePlatform platform;
    QTemporaryDir sources;
};

TEST_F(AttachedFiles, BrowseCopiesTheFileAndApplyHandsTheNamesBack)
{
    // The fake file dialog hands this path to Sfoglia.
    platform.fileNames = {source(QStringLiteral("preventivo 2026.pdf"), "%PDF uno")};
    const auto applied = run({}, [&](TfrmAllegaCartella &w) {
        auto *open = w.findChild<QPushButton *>(QStringLiteral("btnApri02"));
        // Apri stays disabled until the slot names a file.
        EXPECT_FALSE(open->isEnabled());
        click(w, "btnSfoglia02");
        EXPECT_TRUE(open->isEnabled());
        w.findChild<QLineEdit *>(QStringLiteral("txtDesc02"))->setText(QStringLiteral(" Preventivo "));
        click(w, "btnApri02");
        click(w, "btnApplica");
    });
    ASSERT_TRUE(applied.has_value());
    // Slot 2 is index 1, and its description comes back trimmed.
    EXPECT_EQ((*applied)[1].file, QStringLiteral("preventivo 2026.pdf"));
    EXPECT_EQ((*applied)[1].description, QStringLiteral("Preventivo"));
    EXPECT_EQ(fileBytes(attached(QStringLiteral("preventivo 2026.pdf"))), QByteArray("%PDF uno"));
    // Apri opens the copy in the attachments folder, not the source file.
    EXPECT_EQ(platform.opened, QStringList{QLatin1Char('"') + attached(QStringLiteral("preventivo 2026.pdf")) + '"'});
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Allega file")});
}

TEST_F(AttachedFiles, AnExistingNameIsOverwrittenOnlyWhenTheUserSaysSo)
{
    // An earlier file with the same name is already attached.
    ASSERT_TRUE(QDir(platform.programFolder()).mkpath(Attachments::folderName()));
    writeBytes(attached(QStringLiteral("foto.jpg")), "vecchia");
    const QString chosen = source(QStringLiteral("foto.jpg"), "nuova");
    // No first, then Yes. The name is kept either way, and only Yes replaces the bytes.
    for (const auto answer : {Platform::Button::No, Platform::Button::Yes}) {
        platform.fileNames = {chosen};
        platform.answers = {answer};
        platform.clear();
        const auto applied = run({}, [&](TfrmAllegaCartella &w) {
            click(w, "btnSfoglia01");
            click(w, "btnApplica");
        });
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.lastText(), TfrmAllegaCartella::overwriteQuestion());
        EXPECT_EQ((*applied)[0].file, QStringLiteral("foto.jpg")) << "the name refers to the file in the folder";
        EXPECT_EQ(fileBytes(attached(QStringLiteral("foto.jpg"))),
            answer == Platform::Button::No ? QByteArray("vecchia") : QByteArray("nuova"));
    }
}

TEST_F(AttachedFiles, AFailedCopyIsReportedAndTheSlotKeepsWhatItHad)
{
    // Slot 1 starts with an earlier file, which must survive the failed copy.
    const TfrmAllegaCartella::Slots preset{{{QStringLiteral("vecchio.txt"), QStringLiteral("Vecchio")}, {}, {}}};
    // The attachments folder cannot be made: a file stands where it should be.
    writeBytes(platform.programFile(Attachments::folderName()), "non una cartella");
    platform.fileNames = {source(QStringLiteral("nuovo.txt"), "dati")};
    const auto applied = run(preset, [&](TfrmAllegaCartella &w) {
        click(w, "btnSfoglia01");
        click(w, "btnApplica");
    });
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), TfrmAllegaCartella::copyFailure(QStringLiteral("nuovo.txt")));
    // Applica still hands back the old slot.
    EXPECT_EQ((*applied)[0].file, QStringLiteral("vecchio.txt"));

    // An unreadable source (a folder) leaves an earlier file of that name whole.
    QFile::remove(platform.programFile(Attachments::folderName()));
    ASSERT_TRUE(QDir(platform.programFolder()).mkpath(Attachments::folderName()));
    writeBytes(attached(QStringLiteral("cartella")), "intatto");
    ASSERT_TRUE(QDir(sources.path()).mkdir(QStringLiteral("cartella")));
    // Called directly: a folder given as the source cannot be read, so the result is Unreadable.
    EXPECT_EQ(Attachments::copyInto(
                  platform.programFolder(), sources.filePath(QStringLiteral("cartella")), QStringLiteral("cartella")),
        Attachments::Copy::Unreadable);
    EXPECT_EQ(fileBytes(attached(QStringLiteral("cartella"))), QByteArray("intatto"));
    // Hidden files are listed too, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(platform.programFile(Attachments::folderName())).entryList(QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("cartella")})
        << "no temporary file is left behind";
}

TEST_F(AttachedFiles, OnAFullDiskNoHalfFileIsLeftAndTheEarlierFileSurvives)
{
    // A small disk that the 200 KiB copy below is expected not to fit.
    SmallDisk disk(64);
    ASSERT_TRUE(disk.mounted());
    platform.folder = disk.path();
    ASSERT_TRUE(QDir(disk.path()).mkpath(Attachments::folderName()));
    writeBytes(attached(QStringLiteral("grande.bin")), "precedente");
    const QString big = source(QStringLiteral("grande.bin"), QByteArray(200 * 1024, 'x'));
    platform.fileNames = {big};
    // Yes answers the question about overwriting grande.bin, so the copy is attempted.
    platform.answers = {Platform::Button::Yes};
    const auto applied = run({}, [&](TfrmAllegaCartella &w) {
        click(w, "btnSfoglia03");
        click(w, "btnApplica");
    });
    // Two messages: the overwrite question, then the copy failure.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.lastText(), TfrmAllegaCartella::copyFailure(QStringLiteral("grande.bin")));
    // Slot 3 is index 2, and it stays empty.
    EXPECT_TRUE((*applied)[2].file.isEmpty());
    EXPECT_EQ(fileBytes(attached(QStringLiteral("grande.bin"))), QByteArray("precedente"));
    // Only the earlier file is in the folder, so no partial copy remains.
    EXPECT_EQ(QDir(disk.path() + QLatin1Char('/') + Attachments::folderName()).entryList(QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("grande.bin")});
}

// A file that another card names is never replaced: the new one goes under a
// free name and the user is told which.
TEST_F(AttachedFiles, AnotherCardsFileIsNeverReplaced)
{
    const QString contract = QStringLiteral("Contratto firmato 2026.txt");
    const QString second = QStringLiteral("Contratto firmato 2026 (2).txt");
    struct Case {
        const char *name;
        std::vector<QString> saved;       // slot 1 of customers 1, 2, ...
        std::optional<qint64> card;       // the card the window serves
        TfrmAllegaCartella::Slots preset; // what its window shows
        int slot;                         // the slot browsed
        bool fileThere;                   // the folder holds the contract already
        std::vector<QString> alsoThere;   // other files in the folder
        QString stored;                   // the name the slot gets
    };
    // Slot presets: none is all empty, and inSlot1 has the contract in slot 1.
    const TfrmAllegaCartella::Slots none{};
    const TfrmAllegaCartella::Slots inSlot1{{{contract, QString()}, {}, {}}};
    // Names are compared without regard to case. A taken name moves to the next free " (n)" before
    // the extension, skipping names that cards hold and files that are present. A card's name
    // counts even when its file is missing. The file is replaced, after asking, only when no other
    // slot of any card names it.
    const Case cases[] = {
        {"customer 1 names it, customer 2 attaches", {contract, QString()}, 2, none, 1, true, {}, second},
        {"customer 1 names it, a new card attaches", {contract}, std::nullopt, none, 2, true, {}, second},
        {"named in another case", {QStringLiteral("CONTRATTO firmato 2026.TXT")}, 2, none, 1, true, {}, second},
        {"the free name skips taken ones", {contract, second}, 3, none, 1, true,
            {QStringLiteral("Contratto firmato 2026 (3).txt")}, QStringLiteral("Contratto firmato 2026 (4).txt")},
        {"the file is missing but a card names it", {contract}, 2, none, 1, false, {}, second},
        {"another slot of this card names it", {contract}, 1, inSlot1, 2, true, {}, second},
        {"only this slot of this card names it", {contract}, 1, inSlot1, 1, true, {}, contract},
        {"no card names it", {QStringLiteral("altro.txt")}, 2, none, 1, true, {}, contract},
    };
    const QString chosen = source(contract, "contratto nuovo");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty attachments folder and a fresh archive.
        QDir(platform.programFile(Attachments::folderName())).removeRecursively();
        ASSERT_TRUE(QDir(platform.programFolder()).mkpath(Attachments::folderName()));
        saveCustomers(c.saved);
        if (c.fileThere)
            writeBytes(attached(contract), "contratto del cliente 1");
        for (const QString &f : c.alsoThere)
            writeBytes(attached(f), "altro");
        platform.fileNames = {chosen};
        // Yes answers the overwrite question, which is asked only where the name is kept.
        platform.answers = {Platform::Button::Yes};
        platform.clear();
        const auto applied = run(
            c.preset,
            [&](TfrmAllegaCartella &w) {
                // btnSfoglia0 followed by the slot number, from 1 to 3.
                click(w, (QStringLiteral("btnSfoglia0") + QString::number(c.slot)).toLatin1().constData());
                click(w, "btnApplica");
            },
            c.card);
        ASSERT_TRUE(applied.has_value());
        EXPECT_EQ((*applied)[size_t(c.slot - 1)].file, c.stored);
        // The new content lands under the stored name.
        EXPECT_EQ(fileBytes(attached(c.stored)), QByteArray("contratto nuovo"));
        if (c.stored != contract) {
            EXPECT_EQ(platform.lastKind(), Kind::Information);
            EXPECT_EQ(platform.lastText(), TfrmAllegaCartella::renamedNotice(c.stored));
            if (c.fileThere) {
                // The other card's file is left untouched.
                EXPECT_EQ(fileBytes(attached(contract)), QByteArray("contratto del cliente 1"));
            }
        } else {
            EXPECT_EQ(platform.lastText(), TfrmAllegaCartella::overwriteQuestion());
        }
    }
}

// An archive that cannot be read might name the file: it is kept.
TEST_F(AttachedFiles, AnUnreadableArchiveCountsAsNamingTheFile)
{
    // A folder named Clienti.pro cannot be read as an archive.
    ASSERT_TRUE(QDir(platform.programFolder()).mkpath(QStringLiteral("Clienti.pro")));
    const Attachments::Owners owners{{Attachments::customerHolder()}, {QStringLiteral("Clienti.pro"), 1}};
    EXPECT_TRUE(Attachments::namedByAnotherCard(platform.programFolder(), owners, 1, QStringLiteral("a.txt")));
    // A holder whose archive is not there names nothing, and is not created by the look.
    const Attachments::Owners elsewhere{
        {{QStringLiteral("Magazzino.pro"), 4874, {{0, 10}}}}, {QStringLiteral("Clienti.pro"), 1}};
    EXPECT_FALSE(Attachments::namedByAnotherCard(platform.programFolder(), elsewhere, 1, QStringLiteral("a.txt")));
    // Looking did not create the missing archive.
    EXPECT_FALSE(QFile::exists(platform.programFile(QStringLiteral("Magazzino.pro"))));
}

// The copy lies under the very name the saved card holds, so Apri finds it.
TEST_F(AttachedFiles, TheCopyIsNamedAsTheCardStoresIt)
{
    // "verbale " repeated 31 times is 248 characters, so with .docx the name is 253, over the 250
    // a slot holds.
    const QString longBase = QStringLiteral("verbale ").repeated(31); // 253 characters with ".docx"
    // Characters a record byte cannot hold become _, with one _ for the emoji, while ó and € are
    // kept. The long name is cut to 245 characters so that it and .docx make 250.
    const struct {
        QString chosen;
        QString stored;
    } cases[] = {
        {QStringLiteral("offerta_Łódź.pdf"), QStringLiteral("offerta__ód_.pdf")},
        {QStringLiteral("报价单.pdf"), QStringLiteral("___.pdf")},
        {QStringLiteral("foto 😀.jpg"), QStringLiteral("foto _.jpg")},
        {longBase + QStringLiteral(".docx"), longBase.left(245).trimmed() + QStringLiteral(".docx")},
        {QStringLiteral("prezzi € 2026.xls"), QStringLiteral("prezzi € 2026.xls")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        platform.fileNames = {source(c.chosen, "contenuto")};
        platform.clear();
        const auto applied = run({}, [&](TfrmAllegaCartella &w) {
            click(w, "btnSfoglia01");
            click(w, "btnApri01");
            click(w, "btnApplica");
        });
        ASSERT_TRUE(applied.has_value());
        const QString name = (*applied)[0].file;
        EXPECT_EQ(name, c.stored);
        Values v;
        v[File01] = name;
        // The round trip through a record shows the card holds the name byte for byte.
        const QString saved = read(write(v))[File01];
        EXPECT_EQ(saved, name) << "the card holds the name whole";
        EXPECT_EQ(fileBytes(attached(saved)), QByteArray("contenuto"));
        EXPECT_EQ(platform.opened, QStringList{QLatin1Char('"') + attached(saved) + '"'});
        // No copy is left under the chosen name when it differs from the stored one.
        EXPECT_FALSE(QFile::exists(attached(c.chosen)) && c.chosen != saved) << "no copy under another name";
    }
}

TEST(Attachments, StorableNamesFitACard)
{
    const QString ext = QStringLiteral(".pdf");
    // 250 characters fit, and longer names are cut to 250. When there is an extension it is kept
    // (246 + 4). A newline becomes _, and a name that merely starts with a dot is cut as a whole.
    const struct {
        QString name;
        QString stored;
    } cases[] = {
        {QString(250, u'a'), QString(250, u'a')},
        {QString(251, u'a'), QString(251, u'a').left(250)},
        {QString(300, u'b') + ext, QString(246, u'b') + ext},
        {QStringLiteral("riga\nnuova.txt"), QStringLiteral("riga_nuova.txt")},
        {QStringLiteral(".") + QString(300, u'c'), (QStringLiteral(".") + QString(300, u'c')).left(250)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Attachments::storableName(c.name), c.stored) << c.name.toStdString();
        EXPECT_LE(Attachments::storableName(c.name).size(), Attachments::kNameCapacity);
    }
    // A free name for a long name still fits, its extension kept.
    const QString freeName = Attachments::freeName(
        QStringLiteral("/nonexistent"), QString(246, u'b') + ext, [](const QString &) { return false; });
    // 242 b's, the 4-character " (2)" and ".pdf" make 250, so the base shrinks to make room for
    // the number.
    EXPECT_EQ(freeName, QString(242, u'b') + QStringLiteral(" (2)") + ext);
}

TEST(Attachments, ANameIsOnlyEverAFileName)
{
    // Folder parts are dropped whether split by forward or back slashes, and blanks are trimmed.
    // ".." or a path ending in a slash gives no name.
    const struct {
        QString text;
        QString name;
    } cases[] = {
        {QStringLiteral("fattura.pdf"), QStringLiteral("fattura.pdf")},
        {QStringLiteral(" /home/utente/fattura.pdf "), QStringLiteral("fattura.pdf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("C:\\Documenti\\foto.jpg"), QStringLiteral("foto.jpg")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("cartella/"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Attachments::fileName(c.text), c.name) << c.text.toStdString();
    // pathOf keeps only the file name, so the result stays inside the attachments folder.
    EXPECT_EQ(Attachments::pathOf(QStringLiteral("/prog"), QStringLiteral("../../etc/passwd")),
        QStringLiteral("/prog/Documenti_Allegati/passwd"));
}

} // namespace

TEST_F(CustomerWindow, ASaveTheLockKeepsOutNamesTheArchiveAndTheWorkstation)
{
    writeCustomers(1);
    // showRecord(0) shows the only stored record, and editing the surname marks the card modified.
    ASSERT_TRUE(window->archive().showRecord(0));
    box(Cognome)->setText(QStringLiteral("Verdi"));
    // Another workstation is writing the archive and keeps its lock.
    QFile lock(archive() + QStringLiteral(".lock"));
    // The lock file beside the archive names the workstation that holds it.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly) && lock.write("postazione=PC-AMMINISTRAZIONE\nprocesso=1\n") > 0);
    lock.close();
    platform.clear();
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: l'archivio Clienti.pro è in uso dalla postazione PC-AMMINISTRAZIONE.\n\r\n\r"
                       "La scheda non è stata salvata: riprovare tra qualche istante."));
    EXPECT_EQ(read(storedRecord(1))[Cognome], sampleCustomer(1)[Cognome]) << "nothing written";
    EXPECT_TRUE(window->archive().isModified()) << "the edit is still on the card";
}

TEST_F(CustomerWindow, AnArchiveEndingInACutRecordIsWarnedOfWhenTheWindowOpens)
{
    // The window is hidden first, so showing it again runs the check made on opening.
    window->hide();
    writeCustomers(2);
    QFile f(archive());
    // 100 extra bytes make the file 6402 bytes long, which is not a multiple of 3151.
    ASSERT_TRUE(f.open(QIODevice::Append) && f.write(QByteArray(100, 'x')) == 100);
    f.close();
    platform.clear();
    window->show();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_TRUE(platform.lastText().startsWith(
        QStringLiteral("Attenzione: l'archivio termina con una scheda incompleta.\n\r\n\rL'archivio Clienti.pro")))
        << platform.lastText().toStdString();
    // The message names a file with the .incompleta suffix.
    EXPECT_TRUE(platform.lastText().contains(QStringLiteral("Clienti.pro.incompleta")));
}
