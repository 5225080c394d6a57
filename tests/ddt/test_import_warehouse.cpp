#include "Files.h"
#include "ShowActive.h"
#include "ddt/DDT.h"
#include "ddt/ImportaMagazzinoDoc.h"
#include "storage/RecordFile.h"
#include "support/FakePlatform.h"
#include "warehouse/ProductLists.h"
#include "warehouse/ProductRecord.h"
#include "warehouse/StockTake.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using namespace ProductRecord;
using Article = TfrmImportaMagazzinoDoc::Article;

// Builds a full card with fixed price, value and note, so only code, stock and cost vary between
// tests. The value "99,00" is deliberately not cost times stock, which shows whether a take
// recomputed it.
Values product(const char *code, const char *stock, const char *cost = "2,00")
{
    Values v;
    v[Codice] = QString::fromLatin1(code);
    v[Descrizione] = QStringLiteral("Articolo ") + QString::fromLatin1(code);
    v[Prezzo] = QStringLiteral("12,50");
    v[Costo] = QString::fromLatin1(cost);
    v[Giacenza] = QString::fromLatin1(stock);
    v[Valore] = QStringLiteral("99,00");
    v[Note] = QStringLiteral("nota");
    return v;
}

TEST(StockTake, TakesFromTheStockAndRecomputesTheValue)
{
    // Each case gives the starting stock and cost, the quantity taken, and then the expected
    // outcome, stock and value.
    const struct {
        const char *stock;
        const char *cost;
        const char *quantity;
        StockTake::Outcome outcome;
        const char *newStock;
        const char *newValue;
    } cases[] = {
        {"10", "2,00", "3", StockTake::Outcome::Taken, "7", "14,00"},
        {"5", "2,00", "5", StockTake::Outcome::Taken, "0", "0,00"},
        {"10", "1,00", "2,5", StockTake::Outcome::Taken, "7,5", "7,50"},
        {"0", "3,00", "0", StockTake::Outcome::Taken, "0", "0,00"},
        {"4", "", "1", StockTake::Outcome::Taken, "3", "0,00"},
        {"4", "x", "1", StockTake::Outcome::Taken, "3", "0,00"},
        {"5", "2,00", "6", StockTake::Outcome::MoreThanStock, "5", "99,00"},
        {"5", "2,00", "", StockTake::Outcome::Unreadable, "5", "99,00"},
        {"cinque", "2,00", "1", StockTake::Outcome::Unreadable, "cinque", "99,00"},
    };
    // Example: stock 10, cost 2,00, take 3 leaves 7 and a value of 7 × 2,00 = 14,00. A missing or
    // unreadable cost gives 0,00. A refused take keeps the original 99,00.
    for (const auto &c : cases) {
        QByteArray record = write(product("A1", c.stock, c.cost));
        const QByteArray before = record;
        const StockTake::Result r = StockTake::take(record, QString::fromLatin1(c.quantity));
        EXPECT_EQ(r.outcome, c.outcome) << c.stock << " - " << c.quantity;
        const Values after = read(record);
        EXPECT_EQ(after[Giacenza], QString::fromLatin1(c.newStock)) << c.stock << " - " << c.quantity;
        EXPECT_EQ(after[Valore], QString::fromLatin1(c.newValue)) << c.stock << " - " << c.quantity;
        // The stock reported in the result must match what was written into the record.
        EXPECT_EQ(r.stock, after[Giacenza]);
        // A refused take, whether too large or unreadable, must leave the record byte-identical.
        if (c.outcome != StockTake::Outcome::Taken) {
            EXPECT_EQ(record, before);
        }
        // Nothing but stock and value changes.
        Values expected = read(before);
        expected[Giacenza] = after[Giacenza];
        expected[Valore] = after[Valore];
        // Rewriting the old record with only stock and value replaced must reproduce the new bytes
        // exactly, so no other field or padding was touched.
        EXPECT_EQ(write(expected), record);
    }
}

TEST(StockTake, QuantityOnLeavingAndTheImportLine)
{
    // An empty quantity stays empty. Otherwise the text is normalised to at most four decimals:
    // 1,23456 rounds to 1,2346, and ",," becomes 0.
    EXPECT_EQ(StockTake::quantityOnLeave(QString()), QString());
    EXPECT_EQ(StockTake::quantityOnLeave(QStringLiteral("2,5")), QStringLiteral("2,5"));
    EXPECT_EQ(StockTake::quantityOnLeave(QStringLiteral("1,23456")), QStringLiteral("1,2346"));
    EXPECT_EQ(StockTake::quantityOnLeave(QStringLiteral(",,")), QStringLiteral("0"));
    const QByteArray record = write(product("A1", "7"));
    // The list line pads the code to 30 characters ("A1" plus 28 spaces) and the description to 45
    // (11 plus 34). The price is padded to 15 after "Prezzo: ", and the line ends with the stock.
    EXPECT_EQ(StockTake::importLine(record.constData()),
        QStringLiteral("A1") + QString(28, QLatin1Char(' ')) + QStringLiteral("  Articolo A1")
            + QString(34, QLatin1Char(' ')) + QStringLiteral("  Prezzo: 12,50          ")
            + QStringLiteral("  Giacenza: 7"));
}

class ImportWindow : public ::testing::Test
{
protected:
    // The archive lives in the program directory supplied by the fake platform, so each test sees
    // its own file.
    QString archive() const { return platform.programFile(ProductLists::archiveName()); }
    // Appends one record per card in the order given. An ASSERT failure here only returns from the
    // helper, so callers keep running.
    void writeProducts(const std::vector<Values> &products)
    {
        RecordFile file(archive(), Size);
        ASSERT_TRUE(file.openOrCreate());
        for (const Values &v : products)
            ASSERT_TRUE(file.append(write(v)));
        ASSERT_TRUE(file.close());
    }
    // Reads the card with the given 1-based number straight from the file. For example, stored(2)
    // reads bytes Size to 2 × Size.
    Values stored(int number) const { return read(fileBytes(archive()).mid((number - 1) * Size, Size)); }

    // Opens the window for line 7 with quantity, searches everything and runs act.
    void run(const QString &quantity, const std::function<void(TfrmImportaMagazzinoDoc &)> &act)
    {
        // The window is modal, so every interaction has to happen inside this hook, which runs
        // while open() is still on the stack. Showing the dialog first gives the list view real
        // row geometry for the clicks.
        platform.onModal = [&](QDialog &d) {
            auto &w = static_cast<TfrmImportaMagazzinoDoc &>(d);
            d.show();
            EXPECT_EQ(w.mode(), QStringLiteral("ddt_art_07"));
            w.search();
            act(w);
        };
        // The callback runs only when the window fills the line, so filled stays empty when the
        // user cancels or the import is refused.
        TfrmImportaMagazzinoDoc::open(platform, nullptr, 7, quantity, [this](const Article &a) { filled = a; });
    }
    static QListView *view(QDialog &d) { return d.findChild<QListView *>(QStringLiteral("lstRecords")); }
    static void clickRow(QDialog &d, int row)
    {
        QListView *v = view(d);
        // Clicks the centre of the row's rectangle in the viewport, so selection goes through the
        // same mouse path a user would take.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
    }
    static QString label(QDialog &d, const char *name) { return d.findChild<QLabel *>(QLatin1String(name))->text(); }
    static void press(QDialog &d, const char *name) { d.findChild<QPushButton *>(QLatin1String(name))->click(); }

    FakePlatform platform;
    std::optional<Article> filled;
};

TEST_F(ImportWindow, DecreaseWritesTheSelectedCardAndFillsTheLine)
{
    // Three cards, with the middle one chosen, show that only the selected card's record is
    // rewritten.
    writeProducts({product("A1", "10"), product("B2", "5"), product("C3", "8")});
    run(QStringLiteral(" 3 "), [&](TfrmImportaMagazzinoDoc &w) {
        // The quantity passed as " 3 " arrives trimmed in the quantity box.
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtQuant"))->text(), QStringLiteral("3"));
        // The row index is 0-based, so row 1 is B2, which is stored as record 2.
        clickRow(w, 1);
        EXPECT_EQ(label(w, "lblCodice"), QStringLiteral("B2"));
        EXPECT_EQ(label(w, "lblGiacenza"), QStringLiteral("5"));
        press(w, "btnAggiorna");
    });
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->code, QStringLiteral("B2"));
    EXPECT_EQ(filled->description, QStringLiteral("Articolo B2"));
    EXPECT_EQ(filled->price, QStringLiteral("12,50"));
    // What was taken, and from which card, goes with the line.
    EXPECT_EQ(filled->quantity, QStringLiteral("3"));
    EXPECT_EQ(filled->record, 2);
    // B2 had 5 and 3 are taken, leaving 2. The value is 2 × 2,00 = 4,00. Cards 1 and 3 keep their
    // stock.
    EXPECT_EQ(stored(2)[Giacenza], QStringLiteral("2"));
    EXPECT_EQ(stored(2)[Valore], QStringLiteral("4,00"));
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("10"));
    EXPECT_EQ(stored(3)[Giacenza], QStringLiteral("8"));
}

TEST_F(ImportWindow, TooLargeAQuantityWarnsAndChangesNothing)
{
    writeProducts({product("A1", "5")});
    const QByteArray before = fileBytes(archive());
    run(QStringLiteral("6"), [&](TfrmImportaMagazzinoDoc &w) {
        // Pressing before any row is selected gives a warning of its own.
        press(w, "btnAggiorna");
        EXPECT_EQ(platform.lastText(), TfrmImportaMagazzinoDoc::selectFirstWarning());
        clickRow(w, 0);
        press(w, "btnAggiorna");
        // Taking 6 from 5 is refused, and the window stays open for a correction.
        EXPECT_EQ(platform.lastText(), TfrmImportaMagazzinoDoc::moreThanStockWarning());
        EXPECT_TRUE(w.isVisible());
        w.reject();
    });
    // Leaving through reject() never calls the fill callback, and the archive bytes stay
    // unchanged.
    EXPECT_FALSE(filled);
    EXPECT_EQ(fileBytes(archive()), before);
}

// A quantity that could be a thousand or one, or no number at all, is named
// and taken from no stock; the same window then takes what the user means.
TEST_F(ImportWindow, AnAmbiguousOrUnreadableQuantityTakesNothing)
{
    writeProducts({product("A1", "5000")});
    const QByteArray before = fileBytes(archive());
    // "1,2,3" has more than one comma, so it is not read as a number at all.
    run(QStringLiteral("1,2,3"), [&](TfrmImportaMagazzinoDoc &w) {
        auto *quantity = w.findChild<QLineEdit *>(QStringLiteral("txtQuant"));
        clickRow(w, 0);
        press(w, "btnAggiorna");
        EXPECT_EQ(platform.lastText(),
            QStringLiteral("Attenzione: nel campo \"Quantità da scaricare\" il valore \"1,2,3\" non è un numero "
                           "valido.\r\n\r\nCorreggere il valore prima di proseguire."));
        EXPECT_EQ(fileBytes(archive()), before);
        EXPECT_TRUE(w.isVisible());

        quantity->setFocus();
        quantity->clear();
        // With a dot, "1.000" could mean a thousand or one, so it is refused with its own message.
        // The text is typed rather than set, so the window sees it as user input.
        typeText(quantity, QStringLiteral("1.000"));
        // Clearing first makes sure the message checked next comes from this press.
        platform.clear();
        press(w, "btnAggiorna");
        EXPECT_EQ(platform.lastText(),
            QStringLiteral("Attenzione: nel campo \"Quantità da scaricare\" il valore \"1.000\" può indicare 1000 "
                           "oppure 1,000.\r\n\r\nScrivere il numero senza punto (1000) o con la virgola (1,000)."));
        EXPECT_EQ(fileBytes(archive()), before);

        quantity->clear();
        typeText(quantity, QStringLiteral("1000"));
        press(w, "btnAggiorna");
    });
    ASSERT_TRUE(filled);
    // The unambiguous 1000 is finally taken from 5000, leaving 4000.
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("4000"));
}

TEST_F(ImportWindow, WithoutDecreaseTheArchiveStaysByteForByte)
{
    writeProducts({product("A1", "5"), product("B2", "1")});
    const QByteArray before = fileBytes(archive());
    run(QString(), [&](TfrmImportaMagazzinoDoc &w) {
        // An empty quantity is shown as 0 in the box.
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtQuant"))->text(), QStringLiteral("0"));
        clickRow(w, 0);
        // This button imports the article without touching stock. The line therefore gets an empty
        // quantity and record number 0, meaning no card was taken from.
        press(w, "btnNonAggiornare");
    });
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->code, QStringLiteral("A1"));
    EXPECT_TRUE(filled->quantity.isEmpty());
    EXPECT_EQ(filled->record, 0);
    EXPECT_EQ(fileBytes(archive()), before);
}

TEST_F(ImportWindow, ALineWhoseCardWasReplacedIsRefusedAndNoOtherCardChanges)
{
    writeProducts({product("A1", "10"), product("B2", "10")});
    // seek(1) addresses the second record, so this puts X9 in the place where B2 was.
    const auto replaceSecond = [this] {
        RecordFile file(archive(), Size);
        ASSERT_TRUE(file.openOrCreate() && file.seek(1) && file.write(write(product("X9", "10"))) && file.close());
    };
    // Both buttons are checked, and each pass rebuilds the archive and resets the recorded state,
    // so the passes don't affect each other.
    for (const char *button : {"btnAggiorna", "btnNonAggiornare"}) {
        QFile::remove(archive());
        writeProducts({product("A1", "10"), product("B2", "10")});
        filled.reset();
        platform.clear();
        run(QStringLiteral("1"), [&](TfrmImportaMagazzinoDoc &w) {
            clickRow(w, 0);
            EXPECT_EQ(label(w, "lblCodice"), QStringLiteral("A1"));
            // Another workstation puts another card where B2 was.
            replaceSecond();
            // Moving the selection re-reads the card from the file. Since the card there no longer
            // matches the listed B2, the details are left blank.
            QTest::keyClick(view(w), Qt::Key_Down);
            EXPECT_EQ(w.results().selectedRow(), 1);
            // The details no longer show the card clicked before.
            EXPECT_TRUE(label(w, "lblCodice").isEmpty()) << button;
            press(w, button);
            // Both buttons refuse a card that changed under the list. Neither A1 nor X9 is
            // touched.
            EXPECT_EQ(platform.lastText(), TfrmImportaMagazzinoDoc::changedCardWarning()) << button;
            EXPECT_TRUE(w.isVisible());
            w.reject();
        });
        EXPECT_FALSE(filled) << button;
        EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("10")) << button;
        EXPECT_EQ(stored(2)[Codice], QStringLiteral("X9")) << button;
        EXPECT_EQ(stored(2)[Giacenza], QStringLiteral("10")) << button;
    }
}

TEST_F(ImportWindow, DetailsAndTheChangedCardFollowTheSelectionHoweverItMoves)
{
    writeProducts({product("A1", "10"), product("B2", "10"), product("C3", "10")});
    run(QStringLiteral("1"), [&](TfrmImportaMagazzinoDoc &w) {
        clickRow(w, 0);
        EXPECT_EQ(label(w, "lblCodice"), QStringLiteral("A1"));
        // The selection is followed from a click, from the Down key and from a search. The
        // lower-case "c3" still finds C3.
        QTest::keyClick(view(w), Qt::Key_Down);
        EXPECT_EQ(label(w, "lblCodice"), QStringLiteral("B2"));
        w.findChild<QLineEdit *>(QStringLiteral("txtTrova"))->setText(QStringLiteral("c3"));
        press(w, "btnTrova");
        EXPECT_EQ(label(w, "lblCodice"), QStringLiteral("C3"));
        press(w, "btnAggiorna");
    });
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->code, QStringLiteral("C3"));
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("10"));
    EXPECT_EQ(stored(2)[Giacenza], QStringLiteral("10"));
    // Only the card selected last loses stock: C3 goes from 10 to 9.
    EXPECT_EQ(stored(3)[Giacenza], QStringLiteral("9"));
}

TEST_F(ImportWindow, TheStockIsCheckedAgainstTheCardAsItIsNowInTheFile)
{
    writeProducts({product("A1", "10")});
    run(QStringLiteral("4"), [&](TfrmImportaMagazzinoDoc &w) {
        clickRow(w, 0);
        EXPECT_EQ(label(w, "lblGiacenza"), QStringLiteral("10"));
        // Another copy takes 8 meanwhile: 4 is more than the 2 left.
        QByteArray record = write(product("A1", "10"));
        ASSERT_EQ(StockTake::take(record, QStringLiteral("8")).outcome, StockTake::Outcome::Taken);
        {
            RecordFile file(archive(), Size);
            ASSERT_TRUE(file.openOrCreate() && file.seek(0) && file.write(record) && file.close());
        }
        // The check uses the stock now in the file (2), not the 10 shown earlier, and the details
        // are refreshed to match.
        press(w, "btnAggiorna");
        EXPECT_EQ(platform.lastText(), TfrmImportaMagazzinoDoc::moreThanStockWarning());
        EXPECT_EQ(label(w, "lblGiacenza"), QStringLiteral("2"));
        w.reject();
    });
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("2"));
}

TEST_F(ImportWindow, EachLinePictureImportsIntoItsOwnLineOnly)
{
    writeProducts({product("A1", "10")});
    TfrmDDT document(platform);
    document.setYear(QStringLiteral("2026"));
    ASSERT_TRUE(showActive(&document));
    using DdtRecord::line;
    document.setFieldText(line(LineStem::Quant, 7), QStringLiteral("3"));
    document.setFieldText(line(LineStem::PercSconto, 7), QStringLiteral("5"));
    document.setFieldText(line(LineStem::Codice, 8), QStringLiteral("resta"));
    QString quantity;
    platform.onModal = [&](QDialog &d) {
        auto &w = static_cast<TfrmImportaMagazzinoDoc &>(d);
        d.show();
        EXPECT_EQ(w.mode(), QStringLiteral("ddt_art_07"));
        quantity = w.findChild<QLineEdit *>(QStringLiteral("txtQuant"))->text();
        w.search();
        clickRow(w, 0);
        press(w, "btnAggiorna");
    };
    auto *picture = document.findChild<QAbstractButton *>(QStringLiteral("impMag07"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isEnabled());
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(quantity, QStringLiteral("3"));
    EXPECT_EQ(document.fieldText(line(LineStem::Codice, 7)), QStringLiteral("A1"));
    EXPECT_EQ(document.fieldText(line(LineStem::Desc, 7)), QStringLiteral("Articolo A1"));
    EXPECT_EQ(document.fieldText(line(LineStem::Prezzo, 7)), QStringLiteral("12,50"));
    EXPECT_EQ(document.fieldText(line(LineStem::Quant, 7)), QStringLiteral("3"));
    EXPECT_EQ(document.fieldText(line(LineStem::PercSconto, 7)), QStringLiteral("5"));
    EXPECT_EQ(document.fieldText(line(LineStem::Codice, 8)), QStringLiteral("resta"));
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("7"));
}

TEST_F(ImportWindow, StockTakenForADocumentNeverSavedCanBeGivenBack)
{
    writeProducts({product("A1", "10"), product("B2", "4")});
    TfrmDDT document(platform);
    document.setYear(QStringLiteral("2026"));
    ASSERT_TRUE(showActive(&document));
    using DdtRecord::line;
    // Line 7 takes 3 of A1 (the line's quantity box had 2: it now says what was taken).
    document.setFieldText(line(LineStem::Quant, 7), QStringLiteral("2"));
    platform.onModal = [&](QDialog &d) {
        auto &w = static_cast<TfrmImportaMagazzinoDoc &>(d);
        d.show();
        w.search();
        w.findChild<QLineEdit *>(QStringLiteral("txtQuant"))->setText(QStringLiteral("3"));
        clickRow(w, 0);
        press(w, "btnAggiorna");
    };
    QTest::mouseClick(document.findChild<QAbstractButton *>(QStringLiteral("impMag07")), Qt::LeftButton);
    EXPECT_EQ(document.fieldText(line(LineStem::Quant, 7)), QStringLiteral("3"));
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("7"));
    // The document records one taking, which the later questions list as "- A1: 3".
    ASSERT_EQ(document.stockTaken().size(), 1u);

    // "Nuovo", then Cancel: the document and the stock stay as they are.
    platform.clear();
    // Cancel on the taken-stock question keeps both the document contents and the lowered stock.
    platform.answers = {Platform::Button::Cancel};
    document.newDocument();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastText(), TfrmDDT::takenStockQuestion(document.stockTaken()));
    EXPECT_TRUE(platform.lastText().contains(QStringLiteral("- A1: 3")));
    EXPECT_EQ(document.fieldText(line(LineStem::Codice, 7)), QStringLiteral("A1"));
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("7"));

    // "Nuovo", then No: the 3 go back to A1 and the document is given up without a second question.
    platform.clear();
    // No puts the 3 back (7 + 3 = 10) and recomputes the value as 10 × 2,00 = 20,00. B2 is
    // untouched and the list of takings is emptied. Only one message is shown, so no
    // unsaved-changes question follows.
    platform.answers = {Platform::Button::No};
    document.newDocument();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(stored(1)[Giacenza], QStringLiteral("10"));
    EXPECT_EQ(stored(1)[Valore], QStringLiteral("20,00"));
    EXPECT_EQ(stored(2)[Giacenza], QStringLiteral("4"));
    EXPECT_TRUE(document.stockTaken().empty());
    EXPECT_TRUE(document.fieldText(line(LineStem::Codice, 7)).isEmpty());
}

// The arrows and a found document leave the document through the card's own
// question too: Yes saves the document that took the stock, No puts the stock
// back, Cancel keeps both.
TEST_F(ImportWindow, LeavingByTheArrowsOrAFoundDocumentSettlesTheStockTaken)
{
    using DdtRecord::line;
    // The two ways to leave are tried with each answer. For each case, documents is how many
    // records the year file holds afterwards, and shownNumber is the number shown on screen.
    enum class Road { Arrow, Found };
    const struct {
        Road road;
        Platform::Button answer;
        int documents;     // stored afterwards
        const char *stock; // of A1 afterwards
        const char *shownNumber;
    } cases[] = {
        {Road::Arrow, Platform::Button::No, 1, "10", "1"},
        {Road::Arrow, Platform::Button::Yes, 2, "7", "1"},
        {Road::Arrow, Platform::Button::Cancel, 1, "7", "2"},
        {Road::Found, Platform::Button::No, 1, "10", "1"},
        {Road::Found, Platform::Button::Yes, 2, "7", "1"},
        {Road::Found, Platform::Button::Cancel, 1, "7", "2"},
    };
    for (const auto &c : cases) {
        // The name goes with each check to tell the six cases apart. The answer appears as its
        // enum value.
        const std::string name
            = std::string(c.road == Road::Arrow ? "arrow" : "found") + " answer " + std::to_string(int(c.answer));
        QFile::remove(archive());
        writeProducts({product("A1", "10"), product("B2", "4")});
        TfrmDDT document(platform);
        document.setYear(QStringLiteral("2026"));
        // The year file is removed so that the count of stored documents starts at zero in every
        // case.
        QFile::remove(document.yearFile());
        ASSERT_TRUE(showActive(&document));
        auto fillHeader = [&](const char *number) {
            document.setFieldText(DdtField::Cliente, QStringLiteral("Bianchi"));
            document.setFieldText(DdtField::NumFatt, QString::fromLatin1(number));
            document.setFieldText(DdtField::Data, QStringLiteral("01/03/2026"));
            document.setFieldText(DdtField::PercIva, QStringLiteral("22"));
        };
        fillHeader("1");
        // Document 1 is saved first so there is somewhere to go. Its bytes are kept for the
        // found-document path.
        ASSERT_TRUE(document.save()) << name << ": " << platform.lastText().toStdString();
        const QByteArray first = fileBytes(document.yearFile());
        // Document 2 is left unsaved while it takes 3 of A1, leaving 7.
        document.newDocument();
        fillHeader("2");
        platform.onModal = [&](QDialog &d) {
            auto &w = static_cast<TfrmImportaMagazzinoDoc &>(d);
            d.show();
            w.search();
            w.findChild<QLineEdit *>(QStringLiteral("txtQuant"))->setText(QStringLiteral("3"));
            clickRow(w, 0);
            press(w, "btnAggiorna");
        };
        QTest::mouseClick(document.findChild<QAbstractButton *>(QStringLiteral("impMag07")), Qt::LeftButton);
        ASSERT_EQ(stored(1)[Giacenza], QStringLiteral("7")) << name;
        ASSERT_EQ(document.stockTaken().size(), 1u) << name;
        const QString question = TfrmDDT::takenStockQuestion(document.stockTaken());

        platform.clear();
        platform.answers = {c.answer};
        if (c.road == Road::Arrow)
            document.findChild<QAbstractButton *>(QStringLiteral("cmdPrimo"))->click();
        else
            document.archive().showFound(first.left(DdtRecord::Size), 1);
        ASSERT_FALSE(platform.messages.empty()) << name;
        EXPECT_EQ(platform.messages.front().text, question) << name;
        // One question only: the usual one about unsaved edits is not asked after it.
        for (size_t i = 1; i < platform.messages.size(); ++i)
            EXPECT_NE(platform.messages[i].text, ArchiveForm::unsavedQuestion()) << name;
        // Yes saves document 2, giving two records. No and Cancel leave only document 1.
        EXPECT_EQ(fileBytes(document.yearFile()).size(), c.documents * DdtRecord::Size) << name;
        EXPECT_EQ(stored(1)[Giacenza], QString::fromLatin1(c.stock)) << name;
        EXPECT_EQ(stored(2)[Giacenza], QStringLiteral("4")) << name;
        EXPECT_EQ(document.fieldText(DdtField::NumFatt), QString::fromLatin1(c.shownNumber)) << name;
        if (c.answer == Platform::Button::Cancel) {
            EXPECT_EQ(document.fieldText(line(LineStem::Codice, 7)), QStringLiteral("A1")) << name;
            EXPECT_EQ(document.stockTaken().size(), 1u) << name;
            // With Cancel the document stays the unsaved number 2, so it has no current stored
            // number. Otherwise document 1 is now shown.
            EXPECT_FALSE(document.currentNumber()) << name;
        } else {
            EXPECT_TRUE(document.stockTaken().empty()) << name;
            EXPECT_EQ(document.currentNumber(), std::optional<qint64>(1)) << name;
        }
        if (c.answer == Platform::Button::Yes) {
            // The saved document holds the line that took the stock.
            const DdtDocument saved = DdtRecord::fromRecord(fileBytes(document.yearFile()).mid(DdtRecord::Size));
            EXPECT_EQ(saved.text(line(LineStem::Codice, 7)), QStringLiteral("A1")) << name;
            EXPECT_EQ(saved.text(line(LineStem::Quant, 7)), QStringLiteral("3")) << name;
        }
        // Leaving again asks about the stock only while it is still taken.
        platform.clear();
        platform.answers = {Platform::Button::No};
        // The last-record arrow is a second way out. The question comes back only if the stock was
        // still taken, meaning after Cancel, and the No answered then puts the stock back to 10.
        document.findChild<QAbstractButton *>(QStringLiteral("cmdUltimo"))->click();
        const bool askedAgain = std::any_of(platform.messages.begin(), platform.messages.end(),
            [&](const FakePlatform::Message &m) { return m.text == question; });
        EXPECT_EQ(askedAgain, c.answer == Platform::Button::Cancel) << name;
        EXPECT_EQ(stored(1)[Giacenza], QString::fromLatin1(c.answer == Platform::Button::Cancel ? "10" : c.stock))
            << name;
        // Any unused answers are dropped so none is left for close().
        platform.answers.clear();
        document.close();
    }
}

TEST(StockTake, PutBackGrowsTheStockOfTheSameCardOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Magazzino.pro"));
    {
        RecordFile file(path, Size);
        ASSERT_TRUE(file.openOrCreate() && file.append(write(product("A1", "7"))) && file.close());
    }
    // The braces give code A1, quantity 2,5 and record 1. The stock grows from 7 to 9,5 and the
    // value from that times 2,00 to 19,00.
    EXPECT_TRUE(TfrmImportaMagazzinoDoc::putBack(path, {QStringLiteral("A1"), {}, {}, QStringLiteral("2,5"), 1}));
    EXPECT_EQ(read(fileBytes(path).left(Size))[Giacenza], QStringLiteral("9,5"));
    EXPECT_EQ(read(fileBytes(path).left(Size))[Valore], QStringLiteral("19,00"));
    // Another card now stands there, or none: nothing is written.
    const QByteArray before = fileBytes(path);
    // A different code at record 1, or a record number past the end of the file, returns false and
    // writes nothing.
    EXPECT_FALSE(TfrmImportaMagazzinoDoc::putBack(path, {QStringLiteral("B2"), {}, {}, QStringLiteral("1"), 1}));
    EXPECT_FALSE(TfrmImportaMagazzinoDoc::putBack(path, {QStringLiteral("A1"), {}, {}, QStringLiteral("1"), 2}));
    EXPECT_EQ(fileBytes(path), before);
}

class ConcurrentTakes : public ::testing::TestWithParam<bool>
{
};

TEST_P(ConcurrentTakes, TwoProcessesTakingTheSameArticleBothTakeEffect)
{
    FakePlatform platform;
    const QString path = platform.programFile(ProductLists::archiveName());
    // The helper program must sit next to the test executable.
    const QString taker = QCoreApplication::applicationDirPath() + QStringLiteral("/stock_taker");
    ASSERT_TRUE(QFile::exists(taker));
    const struct {
        const char *stock;
        const char *quantity;
        int times;
        const char *left;
    } cases[] = {{"10", "3", 1, "4"}, {"1000", "1", 200, "600"}};
    for (const auto &c : cases) {
        QFile::remove(path);
        {
            RecordFile file(path, Size);
            ASSERT_TRUE(file.openOrCreate());
            // A first card A0 sits before the target, so record index 1 addresses the second card.
            // The later checks confirm A0 and the file size are unchanged.
            ASSERT_TRUE(file.append(write(product("A0", "0"))));
            ASSERT_TRUE(file.append(write(product("A1", c.stock, "0,50"))));
            ASSERT_TRUE(file.close());
        }
        QStringList args{path, QStringLiteral("1"), QString::fromLatin1(c.quantity), QString::number(c.times)};
        // The parameter adds the lockfile argument for the lock-file variant; without it the
        // processes use byte-range locking.
        if (GetParam())
            args << QStringLiteral("lockfile");
        QProcess first;
        QProcess second;
        first.start(taker, args);
        second.start(taker, args);
        // Each process gets up to 60 seconds to finish.
        ASSERT_TRUE(first.waitForFinished(60000));
        ASSERT_TRUE(second.waitForFinished(60000));
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_EQ(second.exitCode(), 0);
        const Values after = read(fileBytes(path).mid(Size, Size));
        EXPECT_EQ(after[Giacenza], QString::fromLatin1(c.left)) << c.stock;
        EXPECT_EQ(read(fileBytes(path).left(Size))[Codice], QStringLiteral("A0"));
        EXPECT_EQ(fileBytes(path).size(), 2 * Size);
    }
}

// Test names show the locking method instead of the raw true/false parameter.
INSTANTIATE_TEST_SUITE_P(Locks, ConcurrentTakes, ::testing::Values(false, true),
    [](const auto &p) { return p.param ? std::string("LockFile") : std::string("ByteRange"); });

} // namespace
