/*
 * Drives the customer search and recontact windows through FakePlatform. Each test writes a
 * Clienti.pro archive, sets platform.onModal to act on the dialog while it runs modally, and then
 * checks the callbacks, messages and modal titles. The search helper types criteria, presses
 * Cerca, and returns the first word of each listed line. Unreadable archives are simulated by a
 * directory with the archive's name. The print test uses PrintToFile and reads the resulting PDF
 * back with PdfProbe.
 */
#include "Drive.h"
#include "Files.h"
#include "PdfProbe.h"
#include "PrintToFile.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "storage/ArchiveForm.h"
#include "support/ShowActive.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Lets gtest print QString values in quotes in failure messages.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using I = CustomerRecord::Index;
using Kind = Platform::MessageKind;

// The text stored in Ricontatta for a ticked card; passing it to customer() marks the card for
// recontact.
const QString kSi = QStringLiteral("S\u00EC");

// The company is the surname plus " S.r.l." and the address is "Via " plus the town, so the
// document and company-search tests can predict both. Recontact defaults to "No".
CustomerRecord::Values customer(const QString &surname, const QString &name, const QString &town,
    const QString &recontact = QStringLiteral("No"), const QString &pending = QString())
{
    CustomerRecord::Values v;
    v[I::Cognome] = surname;
    v[I::Nome] = name;
    v[I::ComuneRes] = town;
    v[I::Ditta] = surname + QStringLiteral(" S.r.l.");
    v[I::IndirizzoRes] = QStringLiteral("Via ") + town;
    v[I::Ricontatta] = recontact;
    v[I::Questioni] = pending;
    return v;
}

// Counts the paint events a widget receives.
class PaintCount : public QObject
{
public:
    // The counter is the widget's child, so it is deleted with the widget; it watches events as an
    // event filter.
    explicit PaintCount(QWidget *w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, paint included, reach the widget unchanged.
        return false;
    }
};

class CustomerWindows : public ::testing::Test
{
protected:
    // Records are concatenated with no gap, so the first record is number 1 in the callbacks and
    // later ones count on in file order.
    void archive(const std::vector<CustomerRecord::Values> &customers)
    {
        QByteArray all;
        for (const CustomerRecord::Values &v : customers)
            all += CustomerRecord::write(v);
        writeBytes(platform.programFile(QStringLiteral("Clienti.pro")), all);
    }

    // Types the criteria, presses Cerca and hands back the listed surnames.
    QStringList search(QDialog &d, const std::vector<std::pair<const char *, QString>> &criteria)
    {
        for (const auto &[box, text] : criteria)
            child<QLineEdit>(d, box)->setText(text);
        click(d, "btnCerca");
        QStringList surnames;
        // Keeps the first word of the 30-column name column, so a surname of several words such as
        // "De Rossi Neri" gives "De".
        for (const QString &line : listed(d))
            surnames << line.left(30).section(QLatin1Char(' '), 0, 0);
        return surnames;
    }

    FakePlatform platform;
};

// The ten criteria boxes in Enter order, used to check that Enter moves through them in a cycle.
const char *const kBoxes[] = {"txtCognome", "txtDitta", "txtPartitaIva", "txtCodFisc", "txtComuneRes", "txtTelCel",
    "txtConducente", "txtCodiceDest", "txtQuestioni", "txtNote"};

TEST_F(CustomerWindows, SearchShowsTheCriteriaThenTheResults)
{
    // The criteria "rossi" and "ROMA" match two cards as case-insensitive substrings, ROSSINI
    // included because its town contains "Roma". The Rossi card in Milano fails the town
    // criterion.
    archive({customer("Rossi", "Mario", "Roma"), customer("Bianchi", "Anna", "Roma"),
        customer("ROSSINI", "Luca", "Romano di Lombardia"), customer("Rossi", "Gino", "Milano")});
    bool ran = false;
    platform.onModal = [&](QDialog &d) {
        ran = true;
        ASSERT_TRUE(showActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Trova clienti in archivio"));
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(child(d, "panAvvio")->isVisible());
        EXPECT_FALSE(child(d, "panContainer")->isVisible());
        EXPECT_FALSE(child(d, "lblAttendere")->isVisible());
        EXPECT_EQ(child<QLabel>(d, "lblAttendere")->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
        // Before a search the count says "elenco"; after one it says "riepilogo".
        EXPECT_EQ(child<QLabel>(d, "lblTrovate")->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
        EXPECT_EQ(child<QPushButton>(d, "btnCerca")->text(), QStringLiteral("Cerca"));
        EXPECT_EQ(child<QPushButton>(d, "btnAnnulla")->text(), QStringLiteral("Chiudi"));
        EXPECT_EQ(child<QLineEdit>(d, "txtCognome")->accessibleName(), QStringLiteral("Cognome cliente:"));
        EXPECT_EQ(child<QLineEdit>(d, "txtCodiceDest")->accessibleName(), QStringLiteral("Codice Destinatario:"));
        EXPECT_EQ(child<QLineEdit>(d, "txtNote")->font().family(), QStringLiteral("Verdana"));
        EXPECT_TRUE(child<QLineEdit>(d, "txtNote")->font().bold());

        // Enter walks the ten boxes and comes back to the first.
        EXPECT_EQ(d.focusWidget(), child(d, kBoxes[0]));
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(child(d, kBoxes[i]), Qt::Key_Return);
            // The modulo wraps the tenth box back to the first.
            EXPECT_EQ(d.focusWidget(), child(d, kBoxes[(i + 1) % 10])) << kBoxes[i];
        }

        // The waiting text is up while the button is held down, before the search.
        auto *cerca = child<QPushButton>(d, "btnCerca");
        child<QLineEdit>(d, "txtCognome")->setText(QStringLiteral("rossi"));
        child<QLineEdit>(d, "txtComuneRes")->setText(QStringLiteral("ROMA"));
        // The counter is installed just before the press, so only paints caused by the press are
        // counted.
        PaintCount painted(child(d, "lblAttendere"));
        QTest::mousePress(cerca, Qt::LeftButton);
        EXPECT_TRUE(child(d, "lblAttendere")->isVisible());
        EXPECT_GT(painted.count, 0); // painted at once, with no event loop turn to wait for
        EXPECT_TRUE(child(d, "panAvvio")->isVisible());
        // The release completes the click, and the click starts the search.
        QTest::mouseRelease(cerca, Qt::LeftButton);

        EXPECT_FALSE(child(d, "panAvvio")->isVisible());
        EXPECT_TRUE(child(d, "panContainer")->isVisible());
        EXPECT_EQ(child<QLabel>(d, "lblTrovate")->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        const QStringList lines = listed(d);
        ASSERT_EQ(lines.size(), 2);
        // The expected lists follow whole-line alphabetical order ignoring case, not file order;
        // for example, "ROSSI Anna" comes before "Rossi Mario" in SearchRules.
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Rossi Mario ")));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ROSSINI Luca ")));
        // After a search, focus moves to the empty txtTrova box.
        EXPECT_EQ(d.focusWidget(), child(d, "txtTrova"));
        EXPECT_TRUE(child<QLineEdit>(d, "txtTrova")->text().isEmpty());
        EXPECT_TRUE(platform.messages.empty());
    };
    TfrmTrovaClienti::openForCards(platform, nullptr, [](const CustomerRecord::Values &, qint64) {});
    EXPECT_TRUE(ran);
    EXPECT_EQ(platform.modalTitles, QStringList({" Trova clienti in archivio"}));
}

TEST_F(CustomerWindows, SearchRules)
{
    archive({customer("Rossi", "Mario", "Roma"), customer("ROSSI", "Anna", "Bari"), customer("Rossini", "Luca", "Roma"),
        customer("De Rossi Neri", "Ugo", "Pisa"), customer("PERCHÈ", "Eva", "Roma"),
        customer("Verdi", "Rita", "Reggio  Emilia")});
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, QString>> criteria;
        QStringList surnames; // first word of each line, in list order
    };
    // A criterion is matched as one substring and is not split into words, and a trailing blank is
    // kept. Only lower- and upper-case a to z match each other. A criterion made only of blanks is
    // ignored. The company case relies on every company ending in " S.r.l." and leaves out PERCHÈ,
    // whose company has "È" before " S.r.l.".
    const std::vector<Case> cases = {
        {"rossi in any case, also inside Rossini", {{"txtCognome", "rossi"}}, {"De", "ROSSI", "Rossi", "Rossini"}},
        {"ross i matches none", {{"txtCognome", "ross i"}}, {}},
        {"both criteria", {{"txtCognome", "Rossi"}, {"txtComuneRes", "Roma"}}, {"Rossi", "Rossini"}},
        {"trailing blank", {{"txtCognome", "Rossi "}}, {"De"}},
        {"è does not find È", {{"txtCognome", "è"}}, {}},
        {"no criteria lists everyone", {}, {"De", "PERCHÈ", "ROSSI", "Rossi", "Rossini", "Verdi"}},
        {"blanks are not counted", {{"txtNote", "   "}}, {"De", "PERCHÈ", "ROSSI", "Rossi", "Rossini", "Verdi"}},
        {"blanks alone neither find nor fail", {{"txtCognome", "Bianchi"}, {"txtComuneRes", "  "}}, {}},
        {"company name", {{"txtDitta", "i s.r.l"}}, {"De", "ROSSI", "Rossi", "Rossini", "Verdi"}},
    };
    for (const Case &c : cases) {
        QStringList found;
        QString count;
        // Each case opens a new window, so criteria from one case never carry over to the next.
        platform.onModal = [&](QDialog &d) {
            ASSERT_TRUE(showActive(&d));
            found = search(d, c.criteria);
            count = child<QLabel>(d, "lblTrovate")->text();
        };
        TfrmTrovaClienti::openForCards(platform, nullptr, [](const CustomerRecord::Values &, qint64) {});
        EXPECT_EQ(found, c.surnames) << c.name;
        EXPECT_EQ(count, QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(c.surnames.size())) << c.name;
    }
}

TEST_F(CustomerWindows, DoubleClickInModeClientiShowsTheLaterEqualCustomerWithItsNumber)
{
    // Two customers cut to the same line: the later one in the file is opened.
    const QString longSurname = QStringLiteral("Bartolomei De Santis Valentini");
    // The second and fourth cards share a line because the surname fills the column.
    // Double-clicking that line opens card 4, the later one in the file.
    archive({customer("Bianchi", "Anna", "Bari"), customer(longSurname, "Anna", "Roma"),
        customer("Neri", "Ugo", "Pisa"), customer(longSurname, "Bice", "Roma")});
    std::vector<std::pair<QString, qint64>> shown;
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        search(d, {{"txtCognome", "bartolomei"}});
        ASSERT_EQ(listed(d).size(), 2);
        doubleClickRow(d, 0);
        // After a card is opened, the search window closes.
        EXPECT_FALSE(d.isVisible());
    };
    TfrmTrovaClienti::openForCards(platform, nullptr,
        [&](const CustomerRecord::Values &v, qint64 number) { shown.emplace_back(v[I::Nome], number); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, QStringLiteral("Bice"));
    EXPECT_EQ(shown[0].second, 4);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CustomerWindows, DoubleClickInModeDdtFillsTheDocument)
{
    archive({customer("Bianchi", "Anna", "Bari"), customer("Rossi", "Mario", "Roma")});
    std::vector<CustomerRecord::Values> filled;
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        // openForDocument runs the window in mode "ddt" and passes a record without its number.
        EXPECT_EQ(static_cast<TfrmTrovaClienti &>(d).mode(), QStringLiteral("ddt"));
        search(d, {});
        // With no criteria both cards are listed, in sorted order, so row 1 is the second card in
        // the file.
        doubleClickRow(d, 1);
    };
    TfrmTrovaClienti::openForDocument(platform, nullptr, [&](const CustomerRecord::Values &v) { filled.push_back(v); });
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(CustomerLists::documentCustomer(filled[0]).cliente, QStringLiteral("Rossi S.r.l. Rossi Mario"));
    EXPECT_EQ(CustomerLists::documentCustomer(filled[0]).via, QStringLiteral("Via Roma"));
}

TEST_F(CustomerWindows, UnreadableArchiveStaysOnTheCriteriaWithThePlainMessage)
{
    // A directory with the archive's name makes reading fail.
    ASSERT_TRUE(QDir(platform.programFolder()).mkdir(QStringLiteral("Clienti.pro")));
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        search(d, {{"txtCognome", "rossi"}});
        // The failed search leaves the window open on the criteria, with the waiting text hidden
        // again.
        EXPECT_TRUE(child(d, "panAvvio")->isVisible());
        EXPECT_FALSE(child(d, "panContainer")->isVisible());
        EXPECT_FALSE(child(d, "lblAttendere")->isVisible());
        EXPECT_TRUE(d.isVisible());
    };
    TfrmTrovaClienti::openForCards(platform, nullptr, [](const CustomerRecord::Values &, qint64) {});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Plain);
    EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    EXPECT_TRUE(platform.lastText().startsWith(
        QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi")));
}

TEST_F(CustomerWindows, OpeningThatFailsClosesTheSearchSilently)
{
    archive({customer("Rossi", "Mario", "Roma")});
    int calls = 0;
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        search(d, {});
        // The archive is replaced by a directory after the list is shown, so reading the
        // double-clicked record fails.
        QFile::remove(platform.programFile(QStringLiteral("Clienti.pro")));
        ASSERT_TRUE(QDir(platform.programFolder()).mkdir(QStringLiteral("Clienti.pro")));
        doubleClickRow(d, 0);
        // The window closes without calling the callback and without showing a message.
        EXPECT_FALSE(d.isVisible());
    };
    TfrmTrovaClienti::openForCards(platform, nullptr, [&](const CustomerRecord::Values &, qint64) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CustomerWindows, ChiudiOnTheCriteriaClosesWithoutOpening)
{
    archive({customer("Rossi", "Mario", "Roma")});
    int calls = 0;
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        click(d, "btnAnnulla");
        EXPECT_FALSE(d.isVisible());
    };
    TfrmTrovaClienti::openForDocument(platform, nullptr, [&](const CustomerRecord::Values &) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(CustomerWindows, RecontactListListsTheTickedAndOpensTheListedCard)
{
    // The fourth card is not ticked: though its line equals the first one's, the listed card is opened.
    archive({customer("Rossi", "Mario", "Roma", kSi, "Richiamare"), customer("Bianchi", "Anna", "Bari", "No", "Mai"),
        customer("Aldi", "Ugo", "Pisa", kSi, "Preventivo"), customer("Rossi", "Mario", "Roma", "No", "Richiamare")});
    std::vector<qint64> numbers;
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Riepilogo clienti da ricontattare"));
        const QStringList lines = listed(d);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Aldi Ugo ")));
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  Preventivo")));
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  Richiamare")));
        EXPECT_EQ(d.focusWidget(), child(d, "txtTrova"));
        // Row 1 is the ticked card whose line equals the unticked fourth card's line.
        doubleClickRow(d, 1);
        EXPECT_FALSE(d.isVisible());
    };
    TfrmRicontatta::openForCards(
        platform, nullptr, [&](const CustomerRecord::Values &, qint64 n) { numbers.push_back(n); });
    // Number 1 shows that the listed ticked record was opened, not the later unticked record with
    // the same line.
    EXPECT_EQ(numbers, std::vector<qint64>({1}));
}

TEST_F(CustomerWindows, RecontactListWithTwoEqualTickedCardsListsBoth)
{
    // Both identical ticked cards are listed; row 0 opens number 2, the later of the two equal
    // lines, as in the search window.
    archive(
        {customer("Rossi", "Mario", "Roma", kSi, "Richiamare"), customer("Rossi", "Mario", "Roma", kSi, "Richiamare")});
    std::vector<qint64> numbers;
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        ASSERT_EQ(listed(d).size(), 2);
        doubleClickRow(d, 0);
    };
    TfrmRicontatta::openForCards(
        platform, nullptr, [&](const CustomerRecord::Values &, qint64 n) { numbers.push_back(n); });
    EXPECT_EQ(numbers, std::vector<qint64>({2}));
}

TEST(CustomerPrintouts, EachWindowPrintsItsTitleAndItsLines)
{
    struct Case {
        const char *title;
        std::function<void(Platform &)> open;
    };
    const Case cases[] = {
        {"Riepilogo clienti",
            [](Platform &p) {
                TfrmTrovaClienti::openForCards(p, nullptr, [](const CustomerRecord::Values &, qint64) {});
            }},
        {"Riepilogo clienti da ricontattare",
            [](Platform &p) {
                TfrmRicontatta::openForCards(p, nullptr, [](const CustomerRecord::Values &, qint64) {});
            }},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
        // A new PrintToFile platform and temporary folder for each case keep one printout from
        // affecting the next.
        PrintToFile platform(pdf);
        writeBytes(platform.programFile(QStringLiteral("Clienti.pro")),
            CustomerRecord::write(customer("Rossi", "Mario", "Roma", kSi, "Richiamare")));
        platform.onModal = [&](QDialog &d) {
            ASSERT_TRUE(showActive(&d));
            // Only the search window has a Cerca button; the recontact list is already filled when
            // it opens.
            if (auto *cerca = d.findChild<QPushButton *>(QStringLiteral("btnCerca")))
                QTest::mouseClick(cerca, Qt::LeftButton);
            click(d, "btnStampa");
        };
        c.open(platform);
        EXPECT_EQ(platform.printDialogs, 1) << c.title;
        const std::vector<PdfPage> pages = PdfProbe::pages(pdf);
        ASSERT_EQ(pages.size(), 1u) << c.title;
        const QStringList lines = pages[0].lines();
        // The page holds the title, the single customer line, and the printing-date footer.
        ASSERT_EQ(lines.size(), 3) << c.title;
        EXPECT_EQ(lines[0], QLatin1String(c.title));
        // In the text read back from the PDF, single blanks separate the columns.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Rossi Mario Tel. C.F. Città: Roma"))) << lines[1].toStdString();
        EXPECT_EQ(lines[2], QStringLiteral("Stampa eseguita in data 12/12/2026"));
    }
}

} // namespace
