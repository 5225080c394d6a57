/*
 * Checks the inventory screens end to end. The plain text helpers of Inventory are tested
 * directly: the filter, the line layout, the totals, the print title and the printout lines. Other
 * tests write product cards into the program's archive through RecordFile and drive the menu and
 * list windows with simulated clicks. The InventoryWindow fixture owns a FakePlatform, whose
 * onModal hook lets a test read the list while it is modal and whose recorded messages show which
 * warnings were raised. The printout tests use PrintToFile instead and read the produced PDF back
 * with PdfProbe. An unreadable value or archive must show as an incomplete inventory, never as an
 * empty or complete one.
 */
#include "Files.h"
#include "PdfProbe.h"
#include "PrintToFile.h"
#include "ShowActive.h"
#include "inventory/Inventory.h"
#include "inventory/MenuRiepilogo.h"
#include "inventory/Riepilogo.h"
#include "storage/ArchiveForm.h"
#include "storage/RecordFile.h"
#include "support/Drive.h"
#include "support/FakePlatform.h"
#include "warehouse/ProductLists.h"
#include "warehouse/ProductRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ProductRecord;

// Builds a full card for the given code, category and value. Brand, model, cost and stock are
// fixed, so only the fields under test vary. The value stays as text, so a test can supply one
// that does not parse as a number.
Values product(const char *code, const char *category, const char *value)
{
    Values v;
    v[Codice] = QString::fromLatin1(code);
    v[Tipologia] = QString::fromUtf8(category);
    v[Marca] = QStringLiteral("Acme");
    v[Modello] = QStringLiteral("M1");
    v[Costo] = QStringLiteral("1,00");
    v[Giacenza] = QStringLiteral("4");
    v[Valore] = QString::fromLatin1(value);
    return v;
}

// Each case writes one card and asks the filter whether it lists it. A blank or all-space search
// lists every card, including one with an empty category. Case in the category is ignored. The
// typed text is used as typed: 'viti ' with its trailing space fails against 'Viti' yet finds
// 'Viti a legno'.
TEST(InventoryFilter, CategoryMatchesAsTypedInLowerCase)
{
    const struct {
        const char *category;
        const char *typed;
        bool listed;
    } cases[] = {
        {"Viti", "", true},
        {"", "  ", true},
        {"", "vit", false},
        {"VITI", "viti", true},
        {"Viti a legno", "viti", true},
        {"Viti inox", "vit", true},
        {"Viti", "viti ", false},
        {"Viti a legno", "viti ", true},
        {"Bulloni", "viti", false},
    };
    for (const auto &c : cases) {
        // The filter reads raw record bytes, so the card goes through write exactly as the archive
        // would hold it.
        const QByteArray record = write(product("A", c.category, "1"));
        EXPECT_EQ(Inventory::Filter(QString::fromLatin1(c.typed)).lists(record.constData()), c.listed)
            << c.category << " / '" << c.typed << "'";
    }
}

TEST(InventoryTexts, LineTotalTitleAndPrintout)
{
    // The padded code ' PN1 ' shows that the line trims a field before padding it.
    const QByteArray record = write(product(" PN1 ", "Viti", "12,5"));
    const QString line = Inventory::line(record.constData());
    // The line has fixed widths: the trimmed code padded to 30 (3 + 27), two spaces, then brand
    // and model padded to 40 ('Acme M1' is 7 characters, plus 33). After that come the cost and
    // stock labels padded to 21 and 22 characters, and finally the value with no padding.
    EXPECT_EQ(line,
        QStringLiteral("PN1") + QString(27, QLatin1Char(' ')) + QStringLiteral("  Acme M1")
            + QString(33, QLatin1Char(' ')) + QStringLiteral("  Costo: € 1,00        ")
            + QStringLiteral("  Giacenza: 4           ") + QStringLiteral("  Valore: € 12,5"));
    // The total has two decimals, a decimal comma and no thousands separator, so 1234.5 becomes '€
    // 1234,50'.
    EXPECT_EQ(Inventory::totalText(1234.5), QStringLiteral("€ 1234,50"));
    EXPECT_EQ(Inventory::totalText(0), QStringLiteral("€ 0,00"));
    // A blank category prints the all-articles wording; any other category is trimmed first, so '
    // viti ' gives 'viti'.
    EXPECT_EQ(Inventory::printTitle(QStringLiteral("  ")),
        QStringLiteral("Inventario merce - Tipologia: Tutti gli articoli in magazzino."));
    EXPECT_EQ(Inventory::printTitle(QStringLiteral(" viti ")), QStringLiteral("Inventario merce - Tipologia: viti"));
    // The printout is the shown lines, a rule of 26 hyphens, and the total line built from the
    // already formatted total text.
    EXPECT_EQ(Inventory::printedLines({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("€ 3,00")),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(26, QLatin1Char('-')),
            QStringLiteral("VALORE TOTALE: € 3,00")}));
}

class InventoryWindow : public ::testing::Test
{
protected:
    // Appends each card to the archive file that the platform names, creating the file first when
    // it is absent. The file is closed so that the windows read a finished file.
    void writeProducts(const std::vector<Values> &products)
    {
        RecordFile file(platform.programFile(ProductLists::archiveName()), Size);
        ASSERT_TRUE(file.openOrCreate());
        for (const Values &v : products)
            ASSERT_TRUE(file.append(write(v)));
        ASSERT_TRUE(file.close());
    }
    // Opens the list from the menu for category, keeping what it showed.
    struct Shown {
        // Each shown row cut to its first 8 characters and trimmed; with the short codes used
        // here, that is just the code.
        QStringList lines;
        QString title;
        QString total;
        QString count;
    };
    Shown show(const QString &category)
    {
        TfrmMenuRiepilogo menu(platform);
        // The menu has to be shown and active before its button reacts to the simulated click.
        EXPECT_TRUE(showActive(&menu));
        menu.categoryBox()->setText(category);
        Shown shown;
        // The list runs modally, so its rows, title, total and count are read inside this hook,
        // after d.show() has laid the dialog out, while it is still open.
        platform.onModal = [&](QDialog &d) {
            d.show();
            auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
            for (int r = 0; r < view->model()->rowCount(); ++r)
                shown.lines << view->model()->index(r, 0).data().toString().left(8).trimmed();
            shown.title = d.findChild<QLabel *>(QStringLiteral("titTipologia"))->text();
            shown.total = d.findChild<QLabel *>(QStringLiteral("lblTotale"))->text();
            shown.count = d.findChild<QLabel *>(QStringLiteral("panInfo"))->text();
        };
        // The hook above fills shown during this click.
        QTest::mouseClick(menu.findChild<QAbstractButton *>(QStringLiteral("btnVisualizza")), Qt::LeftButton);
        // Once the list has been built, the waiting label must be hidden again.
        EXPECT_FALSE(menu.findChild<QLabel *>(QStringLiteral("lblAttendere"))->isVisible());
        return shown;
    }

    // Used by both windows and by the checks: it names the archive file, runs modal dialogs
    // through onModal and records every message raised.
    FakePlatform platform;
};

TEST_F(InventoryWindow, ListsTheCategoryWithItsTotal)
{
    // Worked total for all four cards: 10,00 + 0,50 + 2,25 + 7 = 19,75.
    writeProducts({product("C1", "Viti", "10,00"), product("C2", "", "0,50"), product("C3", "VITI inox", "2,25"),
        product("C4", "Bulloni", "7")});
    Shown all = show(QString());
    EXPECT_EQ(all.lines.size(), 4);
    EXPECT_EQ(all.title, QStringLiteral("Tutti gli articoli in magazzino."));
    EXPECT_EQ(all.total, QStringLiteral("€ 19,75"));
    EXPECT_EQ(all.count, QStringLiteral("Il presente inventario contiene 4 articoli."));

    // 'viti' picks C1 and 'VITI inox', since case is ignored. It skips the blank card and
    // 'Bulloni', so the total is 10,00 + 2,25 = 12,25.
    Shown viti = show(QStringLiteral("viti"));
    EXPECT_EQ(viti.lines, (QStringList{QStringLiteral("C1"), QStringLiteral("C3")}));
    EXPECT_EQ(viti.title, QStringLiteral("viti"));
    EXPECT_EQ(viti.total, QStringLiteral("€ 12,25"));
    // A complete listing raises no message at all.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(InventoryWindow, AnEmptyArchiveShowsNoLinesAndAZeroTotal)
{
    // Nothing is written to the archive here. The result must be a complete, empty inventory,
    // using the plain count wording rather than the incomplete one.
    Shown none = show(QString());
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_EQ(none.total, QStringLiteral("€ 0,00"));
    EXPECT_EQ(none.count, QStringLiteral("Il presente inventario contiene 0 articoli."));
}

TEST_F(InventoryWindow, AnUnreadableValueStopsTheListAndTheWarningNamesTheCard)
{
    // C2 and C3 both hold a value that is not a number; only their categories differ.
    writeProducts({product("C1", "Viti", "10,00"), product("C2", "Bulloni", "x"), product("C3", "Viti", "abc"),
        product("C4", "Viti", "1")});
    // C2 is not in the category, so only C3 stops the list.
    Shown viti = show(QStringLiteral("viti"));
    // Reading stops at C3, so C4 is never listed even though it matches the category.
    EXPECT_EQ(viti.lines, QStringList{QStringLiteral("C1")});
    EXPECT_EQ(viti.total, QStringLiteral("10")) << "the running total, without the euro sign";
    // The count uses the incomplete wording, for the single line listed.
    EXPECT_EQ(viti.count, Inventory::incompleteCountText(1));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Warning);
    // The warning is built from the stopping card's code and the number 3, and C3 is the third
    // card written.
    EXPECT_EQ(platform.lastText(), Inventory::incompleteWarning(QStringLiteral("C3"), 3));
    EXPECT_TRUE(platform.lastText().contains(QStringLiteral("incompleto")));
}

TEST_F(InventoryWindow, AnArchiveThatCannotBeReadIsNotAnEmptyInventory)
{
    // A folder with the archive's name means the archive cannot be opened as a file.
    ASSERT_TRUE(QDir(platform.programFolder()).mkdir(ProductLists::archiveName()));
    Shown shown = show(QString());
    EXPECT_TRUE(shown.lines.isEmpty());
    // A zero total would claim an empty inventory, so a failed read must not show one.
    EXPECT_NE(shown.total, QStringLiteral("€ 0,00"));
    EXPECT_EQ(shown.count, Inventory::incompleteCountText(0));
    ASSERT_EQ(platform.messages.size(), 1u);
    // The only message is the archive access message, not an empty-list notice.
    EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
}

TEST_F(InventoryWindow, LinesOpenNothingAndInviteNoDoubleClick)
{
    writeProducts({product("C1", "Viti", "10,00")});
    // The list window is built directly with an empty category, without going through the menu.
    TfrmRiepilogo list(platform, QString());
    ASSERT_TRUE(showActive(&list));
    EXPECT_FALSE(list.findChild<QLabel *>(QStringLiteral("lblRigo03"))->isVisible());
    // Double-clicking a line must neither close the list nor change what it lists.
    doubleClickRow(list, 0);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(listed(list).size(), 1);
}

// Maximised on a 1366 x 768 screen the longest line an inventory can hold
// (every field at its capacity) shows whole; narrower, it scrolls sideways.
TEST_F(InventoryWindow, TheLongestLineShowsWholeMaximisedAt1366x768)
{
    // Every field is filled as far as the inventory line lets it go: code 30, brand 25, model 14,
    // and the long cost, stock and value strings below.
    Values v = product("C1", "Viti", "123456789012,00");
    v[Codice] = QString(30, QLatin1Char('W'));
    v[Marca] = QString(25, QLatin1Char('M'));
    v[Modello] = QString(14, QLatin1Char('W'));
    v[Costo] = QStringLiteral("99999999,999");
    v[Giacenza] = QStringLiteral("999999999,99");
    writeProducts({v});
    TfrmRiepilogo list(platform, QString());
    ASSERT_TRUE(showActive(&list));
    auto *view = list.findChild<QListView *>(QStringLiteral("lstRecords"));
    const QString line = view->model()->index(0, 0).data().toString();
    ASSERT_EQ(line, Inventory::line(write(v).constData()));
    // 146 = 30 (code) + 2 + 40 (brand and model) + 2 + 21 (cost) + 2 + 22 (stock) + 2 + 25 (value,
    // 'Valore: € ' plus 15 characters).
    ASSERT_EQ(line.size(), 146);
    // Resizes the window and pumps layout requests and events three times, so that any font change
    // settles. It then reports whether the line fits: there must be no horizontal scroll range,
    // and the line's pixel width must lie within both the row and the viewport.
    auto fitsAt = [&](const QSize &size) {
        list.resize(size);
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        const QRect row = view->visualRect(view->model()->index(0, 0));
        return view->horizontalScrollBar()->maximum() == 0
            && view->fontMetrics().horizontalAdvance(line) <= std::min(row.width(), view->viewport()->width());
    };
    // The client area of a window maximised above a 40-pixel taskbar.
    EXPECT_TRUE(fitsAt(QSize(1366, 698)));
    // Whatever font size was chosen to make the line fit, it must not fall below 9 points.
    EXPECT_GE(view->font().pointSize(), 9) << "still readable";
    // Too narrow for any readable size: the line keeps its size and scrolls.
    EXPECT_FALSE(fitsAt(QSize(900, 600)));
    // When no readable size fits, the view goes back to the full 12-point font and scrolls rather
    // than shrinking further.
    EXPECT_EQ(view->font().pointSize(), 12);
    // Widening the window again must make the line fit once more, so falling back to scrolling
    // does not stick.
    EXPECT_TRUE(fitsAt(QSize(1366, 698))) << "back to full width";
    EXPECT_TRUE(fitsAt(QSize(1920, 1050)));
    EXPECT_EQ(view->font().pointSize(), 12) << "a wide screen keeps the full size";
}

TEST(InventoryPrintout, AStoppedInventorySaysOnPaperThatItIsIncomplete)
{
    QTemporaryDir dir;
    // PrintToFile sends whatever is printed to this PDF, which PdfProbe then reads back line by
    // line.
    PrintToFile platform(dir.filePath(QStringLiteral("inventario.pdf")));
    {
        RecordFile file(platform.programFile(ProductLists::archiveName()), Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.append(write(product("C1", "Viti", "10"))));
        ASSERT_TRUE(file.append(write(product("C2", "Viti", "abc"))));
        ASSERT_TRUE(file.close());
    }
    TfrmRiepilogo list(platform, QString());
    ASSERT_TRUE(showActive(&list));
    // On screen, the stopped list shows its running total unformatted.
    EXPECT_EQ(list.totalText(), QStringLiteral("10"));
    QTest::mouseClick(list.findChild<QAbstractButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
    QStringList printed;
    for (const PdfPage &page : PdfProbe::pages(dir.filePath(QStringLiteral("inventario.pdf"))))
        printed << page.lines();
    ASSERT_GE(printed.size(), 5);
    // After the title and the C1 line come the rule and then the total, formatted on paper as '€
    // 10,00'. The incomplete note follows last.
    EXPECT_EQ(printed[2], QString(26, QLatin1Char('-')));
    EXPECT_EQ(printed[3], QStringLiteral("VALORE TOTALE: € 10,00"));
    EXPECT_EQ(printed[4],
        QStringLiteral("INVENTARIO INCOMPLETO: il valore totale comprende soltanto gli articoli elencati."));
}

TEST(InventoryPrintout, TwoCardsPrintTheirLinesTheHyphensAndTheTotal)
{
    QTemporaryDir dir;
    PrintToFile platform(dir.filePath(QStringLiteral("inventario.pdf")));
    {
        RecordFile file(platform.programFile(ProductLists::archiveName()), Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.append(write(product("C1", "Viti", "10,00"))));
        ASSERT_TRUE(file.append(write(product("C2", "", "2,25"))));
        ASSERT_TRUE(file.close());
    }
    TfrmRiepilogo list(platform, QString());
    ASSERT_TRUE(showActive(&list));
    QTest::mouseClick(list.findChild<QAbstractButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
    // A complete printout raises no message.
    ASSERT_TRUE(platform.messages.empty());
    QStringList printed;
    for (const PdfPage &page : PdfProbe::pages(dir.filePath(QStringLiteral("inventario.pdf"))))
        printed << page.lines();
    ASSERT_GE(printed.size(), 5);
    EXPECT_EQ(printed[0], QStringLiteral("Inventario merce - Tipologia: Tutti gli articoli in magazzino."));
    EXPECT_TRUE(printed[1].startsWith(QStringLiteral("C1"))) << printed[1].toStdString();
    EXPECT_TRUE(printed[2].startsWith(QStringLiteral("C2"))) << printed[2].toStdString();
    EXPECT_EQ(printed[3], QString(26, QLatin1Char('-')));
    // Worked total: 10,00 + 2,25 = 12,25.
    EXPECT_EQ(printed[4], QStringLiteral("VALORE TOTALE: € 12,25"));
}

TEST_F(InventoryWindow, PrintButtonTotalAndFindOnAnEmptyList)
{
    writeProducts({product("C1", "Viti", "10,00"), product("C2", "Viti", "2")});
    TfrmRiepilogo list(platform, QString());
    ASSERT_TRUE(showActive(&list));
    QTest::mouseClick(list.findChild<QAbstractButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
    EXPECT_EQ(
        list.findChild<QAbstractButton *>(QStringLiteral("btnStampa"))->text(), QStringLiteral("Stampa inventario"));
    EXPECT_EQ(platform.printDialogs, 1);
    // Worked total: 10,00 + 2 = 12,00, shown formatted because the list is complete.
    EXPECT_EQ(list.totalText(), QStringLiteral("€ 12,00"));

    // Find on an empty list informs rather than plainly says so.
    TfrmRiepilogo none(platform, QStringLiteral("nulla"));
    ASSERT_TRUE(showActive(&none));
    // Earlier messages are cleared, so only the message from the Find click is counted.
    platform.clear();
    QTest::mouseClick(none.findChild<QAbstractButton *>(QStringLiteral("btnTrova")), Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Information);
}

} // namespace
