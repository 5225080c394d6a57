/*
 * Drives the undelivered-documents list and the search window against a year archive written
 * through a fake platform. The tests check titles, focus, which document numbers are listed and in
 * what order, and which record a double-click opens. The fixture sets the year before installing
 * the openers, and archive() writes whole records into the year file. numbers() reads the document
 * numbers back from the listed lines. Most tests also expect the platform to have shown no
 * message.
 */
#include "DocumentFixture.h"
#include "Drive.h"
#include "FakePlatform.h"
#include "Files.h"
#include "ddt/DDT.h"
#include "output/DdtOutputs.h"
#include "output/SospesiDDT.h"
#include "output/TrovaDDT.h"
#include "support/ShowActive.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The "yes" value of the delivered flag; only "No" marks a document as undelivered.
const QString kSi = QStringLiteral("S\u00EC");

// One archive record carrying only number, date, customer, town and delivered flag; every other
// field is left empty.
QByteArray doc(
    const QString &number, const QString &date, const QString &customer, const QString &town, const QString &delivered)
{
    return documentRecord({{DdtField::NumFatt, number}, {DdtField::Data, date}, {DdtField::Cliente, customer},
        {DdtField::CittaCliente, town}, {DdtField::Saldata, delivered}});
}

class DocumentListWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ddt.setYear(QStringLiteral("2024"));
        ddt.setOpeners(ddtOutputOpeners(platform));
    }

    void archive(const std::vector<QByteArray> &records)
    {
        QByteArray all;
        for (const QByteArray &r : records)
            all += r;
        // Records are concatenated in the given order with nothing between them, so the index in
        // the vector is the record's place in the file.
        writeBytes(ddt.yearFile(), all);
    }

    // The numbers of the listed documents, in list order.
    static QStringList numbers(QWidget &w)
    {
        // Each line starts with "DDT n. ", seven characters, so mid(7, 25) begins at the number
        // and its first blank-separated part is the number: "DDT n. 12 del …" gives "12".
        QStringList out;
        for (const QString &line : listed(w))
            out << line.mid(7, 25).section(QLatin1Char(' '), 0, 0);
        return out;
    }

    FakePlatform platform;
    TfrmDDT ddt{platform};
};

TEST_F(DocumentListWindows, UndeliveredListsUntickedDocumentsInFileOrder)
{
    archive({doc("9", "01/03/2024", "Verdi", "Roma", "No"), doc("2", "02/03/2024", "Rossi", "Milano", kSi),
        doc("1", "03/03/2024", "Bianchi", "Pisa", ""), doc("4", "04/03/2024", "Neri", "Bari", "No")});
    bool ran = false;
    platform.onModal = [&](QDialog &d) {
        ran = true;
        ASSERT_TRUE(showActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Riepilogo carichi non consegnati"));
        // The ticked record and the one with an empty flag are left out; the other two keep file
        // order, 9 before 4.
        EXPECT_EQ(numbers(d), QStringList({"9", "4"}));
        EXPECT_EQ(d.focusWidget(), child(d, "txtTrova"));
    };
    click(ddt, "cmdSospese");
    EXPECT_TRUE(ran);
    // The button is usable again once the dialog has closed.
    EXPECT_TRUE(child(ddt, "cmdSospese")->isEnabled());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DocumentListWindows, OpeningAListedDocumentShowsTheLastEqualOneInTheDocumentWindow)
{
    // Records 2 and 4 give the same line; the later one is opened.
    archive({doc("1", "01/03/2024", "Verdi", "Roma", "No"), doc("5", "02/03/2024", "Rossi", "Milano", "No"),
        doc("6", "02/03/2024", "Rossi", "Milano", "No"), doc("5", "02/03/2024", "Rossi", "Torino", "No")});
    ASSERT_TRUE(showActive(&ddt));
    for (const char *command : {"cmdSospese", "cmdTrova"}) {
        platform.onModal = [&](QDialog &d) {
            ASSERT_TRUE(showActive(&d));
            if (QLatin1String(command) == QLatin1String("cmdTrova")) {
                child<QLineEdit>(d, "txtCliente")->setText(QStringLiteral("ross"));
                click(d, "btnCerca");
            }
            // The trailing blank keeps the filter from matching a longer number that starts with
            // 5. indexOf gives the first of the two equal lines, yet the opened record must be the
            // fourth.
            const int row = int(listed(d).indexOf(listed(d).filter(QStringLiteral("DDT n. 5 ")).value(0)));
            ASSERT_GE(row, 0);
            doubleClickRow(d, row);
            EXPECT_FALSE(d.isVisible()) << command;
        };
        click(ddt, command);
        // The fourth record, the one with the other town, is what the document window shows,
        // whichever list it was opened from.
        EXPECT_EQ(ddt.currentNumber(), std::optional<qint64>(4)) << command;
        EXPECT_EQ(ddt.fieldText(DdtField::CittaCliente), QStringLiteral("Torino")) << command;
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST_F(DocumentListWindows, SearchCriteriaAreSubstringsCombinedWithAnd)
{
    archive({doc("1", "05/03/2024", "ROSSI MARIO", "Milano", "No"), doc("10", "06/03/2024", "Rossi", "Torino", kSi),
        doc("21", "07/04/2024", "\u00E8 Bianchi", "Pisa", "No"), doc("7", "01/03/2023", "Verdi", "Roma", kSi)});
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, QString>> criteria;
        QStringList numbers; // sorted list order
        int count;
    };
    // A lowercase criterion finds uppercase and mixed-case customers, but a capital accented
    // letter does not find its small form. The list is ordered as text, so "7" comes after "21".
    const std::vector<Case> cases = {
        {"all blank lists every document", {}, {"1", "10", "21", "7"}, 4},
        {"customer and city", {{"txtCliente", "ross"}, {"txtCittaCliente", "mil"}}, {"1"}, 1},
        {"date as text", {{"txtData", "03/2024"}}, {"1", "10"}, 2},
        {"number 1 inside 10 and 21", {{"txtNumFatt", "1"}}, {"1", "10", "21"}, 3},
        {"capital È does not find è", {{"txtCliente", "\u00C8"}}, {}, 0},
        {"a blank box is no criterion", {{"txtNote", "   "}, {"txtCliente", "verdi"}}, {"7"}, 1},
    };
    for (const Case &c : cases) {
        // A fresh window for each case, so criteria typed for one case don't carry into the next.
        TfrmTrovaDDT window(platform, ddt.yearFile());
        ASSERT_TRUE(showActive(&window));
        EXPECT_EQ(window.windowTitle(), QStringLiteral(" Trova Documenti di Trasporto in archivio"));
        EXPECT_EQ(window.focusWidget(), child(window, "txtNumFatt"));
        for (const auto &[box, text] : c.criteria)
            child<QLineEdit>(window, box)->setText(text);
        click(window, "btnCerca");
        EXPECT_EQ(numbers(window), c.numbers) << c.name;
        EXPECT_EQ(child<QLabel>(window, "lblTrovate")->text(),
            QStringLiteral("Il presente elenco contiene %1 schede.").arg(c.count))
            << c.name;
        window.close();
    }
}

TEST_F(DocumentListWindows, SearchOnAMissingArchiveListsNothingAndCreatesNothing)
{
    ASSERT_FALSE(QFile::exists(ddt.yearFile()));
    TfrmTrovaDDT window(platform, ddt.yearFile());
    ASSERT_TRUE(showActive(&window));
    click(window, "btnCerca");
    EXPECT_TRUE(listed(window).isEmpty());
    EXPECT_FALSE(QFile::exists(ddt.yearFile()));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DocumentListWindows, SearchInAnotherModeOpensNothing)
{
    archive({doc("1", "05/03/2024", "Rossi", "Milano", "No")});
    TfrmTrovaDDT window(platform, ddt.yearFile());
    // Outside the ddt mode a double-click only closes the window. With blanks around it, " ddt "
    // still counts as the ddt mode and opens one document.
    window.setMode(QStringLiteral("clienti"));
    int opened = 0;
    window.setDocumentTarget([&](const QByteArray &, qint64) { ++opened; });
    ASSERT_TRUE(showActive(&window));
    click(window, "btnCerca");
    doubleClickRow(window, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(window.isVisible());

    window.setMode(QStringLiteral(" ddt "));
    ASSERT_TRUE(showActive(&window));
    click(window, "btnCerca");
    doubleClickRow(window, 0);
    EXPECT_EQ(opened, 1);
}

} // namespace
