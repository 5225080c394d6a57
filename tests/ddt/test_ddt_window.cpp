/*
 * Exercises the transport document window, and the year chooser that opens it, through a fake
 * platform. The DocumentWindow fixture builds the window for a set year and shows it active. Tests
 * fill boxes with setFieldText or by typing through the focused control, then press the named
 * buttons. They read back the boxes, the records in the year's archive file, the settings file and
 * the messages the platform recorded. Key filters, number normalisation and warnings, the
 * arithmetic of Calcola, page turning, entry order, navigation and saving are covered, including a
 * number another workstation stored first.
 */
#include "Drive.h"
#include "FakePlatform.h"
#include "Files.h"
#include "ShowActive.h"
#include "SmallDisk.h"
#include "customers/CustomerRecord.h"
#include "ddt/ArticleLines.h"
#include "ddt/DDT.h"
#include "ddt/DatiTrasporto.h"
#include "ddt/DdtRecord.h"
#include "ddt/DdtSave.h"
#include "ddt/DdtSettings.h"
#include "ddt/MenuDDT.h"
#include "storage/FixedText.h"
#include "storage/FormKit.h"
#include "storage/IniFile.h"
#include "storage/RecordFile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Kind = Platform::MessageKind;

using DdtRecord::line;

// Returns the field's name for failure messages, so a failing row of a table says which box it
// was.
std::string name(FieldId field)
{
    return DdtRecord::field(field).name.toStdString();
}

// The information shown when a navigation command finds an archive with no records.
const QString kNoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");

class DocumentWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TfrmDDT>(platform);
        // The year is set before showing: archive() and the caption follow from it, and setting it
        // does not create the file.
        window->setYear(QStringLiteral("2026"));
        ASSERT_TRUE(showActive(window.get()));
    }

    // Returns null when the field's control is not a line edit, such as a combo or a check box.
    QLineEdit *box(FieldId field) const { return qobject_cast<QLineEdit *>(window->control(field)); }
    QString text(FieldId field) const { return window->fieldText(field); }
    QToolButton *button(const char *name) const { return window->findChild<QToolButton *>(QLatin1String(name)); }
    void click(const char *name) const { ::click(*window, name); }
    QString archive() const { return platform.programFile(QStringLiteral("2026.ddt")); }

    // Appends documents numbered 1..n for customers "Cliente 1".."Cliente n".
    void writeDocuments(int n)
    {
        RecordFile file(archive(), DdtRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        // Numbers run from 1, so record i sits at index i - 1. Even numbers are marked Saldata, so
        // the second record is ticked and the third is not.
        for (int i = 1; i <= n; ++i) {
            DdtDocument doc;
            doc.setText(DdtField::NumFatt, QString::number(i));
            doc.setText(DdtField::Cliente, QStringLiteral("Cliente %1").arg(i));
            doc.setText(DdtField::Ditta, QStringLiteral("Ditta del documento %1").arg(i));
            doc.setFlag(DdtField::Saldata, i % 2 == 0);
            ASSERT_TRUE(file.append(DdtRecord::toRecord(doc)));
        }
    }

    void type(FieldId field, const QString &keys)
    {
        QWidget *w = window->control(field);
        // Focus is set first so the keys arrive as they would after the user has entered the box.
        w->setFocus();
        typeText(w, keys);
    }

    FakePlatform platform;
    std::unique_ptr<TfrmDDT> window;
};

TEST_F(DocumentWindow, EveryControlIsNamedForAssistiveTechnology)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Tool buttons count even when they take no focus; the page arrows and import buttons are
        // among them.
        const bool interactive = w->focusPolicy() != Qt::NoFocus || qobject_cast<QToolButton *>(w);
        if (!interactive || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(window->control(line(LineStem::Quant, 7))->accessibleName(), QStringLiteral("Quant. 7"));
    EXPECT_EQ(window->control(line(LineStem::Prezzo, 7))->accessibleName(), QStringLiteral("Prezzo 7"));
    EXPECT_EQ(window->control(line(LineStem::Es, 7))->accessibleName(), QStringLiteral("Es. 7"));
    // Line tool buttons carry a two-digit line number in their object name, but their accessible
    // name reads the plain number.
    EXPECT_EQ(button("impMag07")->accessibleName(), QStringLiteral("Importa articolo 7"));
    EXPECT_EQ(
        button("cmdSalva")->toolTip(), QStringLiteral("Salva o aggiorna il Documento di Trasporto corrente. (Ctrl+S)"));
}

TEST_F(DocumentWindow, KeyFiltersPerBoxKind)
{
    // Each row types into an emptied box and checks what the key filter let through. Digit boxes
    // drop letters and commas, and the number box upper-cases and keeps only letters and digits.
    // Number boxes keep one comma and turn a typed point into one, though 1.234,56 ends as
    // 1234,56. A description turns é into e' and drops & and /. Code boxes upper-case and drop a
    // trailing blank, while Cliente keeps every character.
    struct Case {
        FieldId field;
        QString typed;
        QString expected;
    } cases[] = {
        {DdtField::IvaCliente, QStringLiteral("12a3,4"), QStringLiteral("1234")},
        {DdtField::NumFatt, QStringLiteral("a-1/b 2"), QStringLiteral("A1B2")},
        {line(LineStem::Quant, 3), QStringLiteral("1a,5"), QStringLiteral("1,5")},
        // A decimal point is a comma, never dropped: 12.5 must not become 125.
        {line(LineStem::Prezzo, 4), QStringLiteral("12.5"), QStringLiteral("12,5")},
        {line(LineStem::PercSconto, 5), QStringLiteral("7.5x"), QStringLiteral("7,5")},
        {DdtField::PercIva, QStringLiteral("2x2"), QStringLiteral("22")},
        {line(LineStem::Desc, 1), QStringLiteral("éa&b/c€°"), QStringLiteral("e'abc€°")},
        {line(LineStem::Prezzo, 6), QStringLiteral("1.234,56"), QStringLiteral("1234,56")},
        {line(LineStem::Quant, 6), QStringLiteral("12,5,0"), QStringLiteral("12,50")},
        {DdtField::CodFiscCliente, QStringLiteral("rss "), QStringLiteral("RSS")},
        {DdtField::Iban, QStringLiteral("it60 x"), QStringLiteral("IT60X")}, // a blank typed at the end goes at once
        {DdtField::Cliente, QStringLiteral("Città & Co "), QStringLiteral("Città & Co ")},
    };
    for (const Case &c : cases) {
        // The box is emptied first so each case starts blank, whatever the previous row left in
        // the same field.
        window->setFieldText(c.field, QString());
        type(c.field, c.typed);
        EXPECT_EQ(text(c.field), c.expected) << name(c.field);
    }
}

TEST_F(DocumentWindow, LeavingANumberBoxNormalisesIt)
{
    // Leaving a quantity keeps up to four decimals and drops trailing zeros: ,12345 rounds to
    // 0,1235 and 2,50 shows as 2,5. A price always shows at least two decimals, so 12 becomes
    // 12,00 and 1.234,5 becomes 1234,50. The rate 22,0 shows as 22.
    struct Case {
        FieldId field;
        QString typed;
        QString shown;
    } cases[] = {
        {line(LineStem::Quant, 1), QStringLiteral("2"), QStringLiteral("2")},
        {line(LineStem::Quant, 1), QStringLiteral("2,50"), QStringLiteral("2,5")},
        {line(LineStem::Quant, 1), QStringLiteral(",12345"), QStringLiteral("0,1235")},
        {line(LineStem::Quant, 1), QStringLiteral("1,2,3"), QStringLiteral("1,23")},
        {line(LineStem::PercSconto, 1), QStringLiteral(",5"), QStringLiteral("0,5")},
        {line(LineStem::PercSconto, 1), QStringLiteral("12"), QStringLiteral("12")},
        {line(LineStem::Prezzo, 1), QStringLiteral("12"), QStringLiteral("12,00")},
        {line(LineStem::Prezzo, 1), QStringLiteral("3,5"), QStringLiteral("3,50")},
        {line(LineStem::Prezzo, 1), QStringLiteral("0,12345"), QStringLiteral("0,1235")},
        {line(LineStem::Prezzo, 1), QStringLiteral("1.234,5"), QStringLiteral("1234,50")},
        {line(LineStem::Prezzo, 1), QStringLiteral("12.5"), QStringLiteral("12,50")},
        {DdtField::PercIva, QStringLiteral("22,0"), QStringLiteral("22")},
    };
    for (const Case &c : cases) {
        window->setFieldText(c.field, QString());
        type(c.field, c.typed);
        // Moving the focus to Note is what triggers the leave handling of the box.
        window->control(DdtField::Note)->setFocus();
        EXPECT_EQ(text(c.field), c.shown) << name(c.field) << " " << c.typed.toStdString();
    }
}

// A figure that could be read two ways, or not at all, is said at once and
// kept as shown: never read as 0, a thousandth or a thousand times too much.
TEST_F(DocumentWindow, LeavingANumberBoxWithAFigureItCannotReadWarnsAndStays)
{
    // Typed rows go through the key filter. The row with a null typed text is set directly, as a
    // record read from the archive would be, so no filter stops its second comma.
    struct Case {
        FieldId field;
        QString typed; // null: set as read from an archive
        QString set;
        QString shown;
        QString message;
    } cases[] = {
        {line(LineStem::Prezzo, 2), QStringLiteral("1.250"), QString(), QStringLiteral("1.250"),
            QStringLiteral("Attenzione: nel campo \"Prezzo, riga 2\" il valore \"1.250\" può indicare 1250 oppure "
                           "1,250.\r\n\r\nScrivere il numero senza punto (1250) o con la virgola (1,250).")},
        {line(LineStem::Quant, 7), QStringLiteral("1.000"), QString(), QStringLiteral("1.000"),
            QStringLiteral("Attenzione: nel campo \"Quant., riga 7\" il valore \"1.000\" può indicare 1000 oppure "
                           "1,000.\r\n\r\nScrivere il numero senza punto (1000) o con la virgola (1,000).")},
        {line(LineStem::PercSconto, 3), QString(), QStringLiteral("1,234,56"), QStringLiteral("1,234,56"),
            QStringLiteral("Attenzione: nel campo \"% Sc., riga 3\" il valore \"1,234,56\" non è un numero "
                           "valido.\r\n\r\nCorreggere il valore prima di proseguire.")},
        {DdtField::PercIva, QStringLiteral("22.000"), QString(), QStringLiteral("22.000"),
            QStringLiteral("Attenzione: nel campo \"IVA\" il valore \"22.000\" può indicare 22000 oppure "
                           "22,000.\r\n\r\nScrivere il numero senza punto (22000) o con la virgola (22,000).")},
    };
    for (const Case &c : cases) {
        window->setFieldText(c.field, c.set);
        window->showPage(ArticleLines::pageOf(DdtRecord::field(c.field).line ? DdtRecord::field(c.field).line : 1));
        if (c.typed.isNull())
            window->control(c.field)->setFocus();
        else
            type(c.field, c.typed);
        // Messages are cleared here so that only the warning raised by leaving is counted.
        platform.messages.clear();
        window->control(DdtField::Note)->setFocus();
        EXPECT_EQ(text(c.field), c.shown) << name(c.field);
        ASSERT_EQ(platform.messages.size(), 1) << name(c.field);
        EXPECT_EQ(platform.lastKind(), Kind::Warning);
        EXPECT_EQ(platform.lastText(), c.message);
        // Besides the warning, the box keeps the focus that Note tried to take, and its text is
        // not rewritten.
        EXPECT_TRUE(window->control(c.field)->hasFocus()) << name(c.field) << ": the focus stays";
        // The box is blanked again so the next row does not start with a box that would warn when
        // left.
        window->setFieldText(c.field, QString());
    }
}

// Calcola and Save that cannot use a line's figures name the line and the box,
// show no total as if computed, and write nothing.
// A screen reader reads each computed amount by its name and the figure shown.
TEST_F(DocumentWindow, ComputedAmountsReadTheirFigureThroughAccessibility)
{
    window->setFieldText(DdtField::PercIva, QStringLiteral("22"));
    window->setFieldText(line(LineStem::Quant, 1), QStringLiteral("2"));
    window->setFieldText(line(LineStem::Prezzo, 1), QStringLiteral("10,25"));
    window->setFieldText(line(LineStem::Quant, 7), QStringLiteral("1"));
    window->setFieldText(line(LineStem::Prezzo, 7), QStringLiteral("100"));
    ASSERT_TRUE(window->calculate());

    const struct {
        FieldId field;
        const char *name;
        const char *figure;
    } cases[] = {
        {line(LineStem::Importo, 1), "Importo tot. 1", "20,50"},
        {line(LineStem::Importo, 7), "Importo tot. 7", "100,00"},
        {DdtField::TotImponibile, nullptr, "120,50"},
        {DdtField::TotFattura, "TOTALE DDT", "147,01"},
    };
    for (const auto &c : cases) {
        QWidget *w = window->control(c.field);
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(window->fieldText(c.field), QString::fromLatin1(c.figure));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(a);
        // The taxable total is checked for its value only, not for its name.
        if (c.name) {
            EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(c.name));
        }
        EXPECT_EQ(a->text(QAccessible::Value), QString::fromLatin1(c.figure));
    }
}

TEST_F(DocumentWindow, CalcolaAndSaveThatStopSayWhy)
{
    window->setFieldText(DdtField::Cliente, QStringLiteral("Bianchi"));
    window->setFieldText(DdtField::NumFatt, QStringLiteral("7"));
    window->setFieldText(DdtField::Data, QStringLiteral("01/03/2026"));
    window->setFieldText(DdtField::PercIva, QStringLiteral("22"));
    window->setFieldText(line(LineStem::Quant, 1), QStringLiteral("1"));
    window->setFieldText(line(LineStem::Prezzo, 1), QStringLiteral("10,00"));
    window->setFieldText(line(LineStem::Quant, 8), QStringLiteral("1"));
    window->setFieldText(line(LineStem::Prezzo, 8), QStringLiteral("30,50"));
    const QString after = QStringLiteral("\r\n\r\nCorreggere il valore: i totali non sono stati calcolati.");
    struct Case {
        FieldId field;
        QString text;
        QString message;
        QString leaving; // the warning of the box itself, for a text no number reads
    } cases[] = {
        {line(LineStem::PercSconto, 8), QStringLiteral("150"),
            QStringLiteral("Attenzione: nella riga 8 lo sconto del campo \"% Sc.\" (150) deve essere compreso tra 0 "
                           "e 100."),
            QString()},
        {line(LineStem::Prezzo, 8), QStringLiteral("1.250"),
            QStringLiteral("Attenzione: nella riga 8 il campo \"Prezzo\" contiene \"1.250\", che non è un numero "
                           "valido."),
            QStringLiteral("Attenzione: nel campo \"Prezzo, riga 8\" il valore \"1.250\" non è un numero "
                           "valido.\r\n\r\nCorreggere il valore prima di proseguire.")},
        {DdtField::PercIva, QStringLiteral("2,2,"),
            QStringLiteral("Attenzione: il campo \"IVA\" contiene \"2,2,\", che non è un numero valido."),
            QStringLiteral("Attenzione: nel campo \"IVA\" il valore \"2,2,\" non è un numero valido.\r\n\r\n"
                           "Correggere il valore prima di proseguire.")},
    };
    for (const Case &c : cases) {
        // The good text is kept and restored after each row, so only one box is wrong at a time.
        const QString kept = text(c.field);
        window->setFieldText(c.field, c.text);
        window->showPage(0);
        window->control(DdtField::Note)->setFocus();
        for (const char *command : {"cmdCalcola", "cmdSalva"}) {
            platform.messages.clear();
            if (QLatin1String(command) == QLatin1String("cmdCalcola"))
                window->findChild<QAbstractButton *>(QStringLiteral("cmdCalcola"))->click();
            else
                click(command);
            ASSERT_EQ(platform.messages.size(), 1) << command << " " << c.text.toStdString();
            EXPECT_EQ(platform.lastKind(), Kind::Warning);
            // Calcola put the focus in the box: Save then finds it there, as leaving it would.
            const bool saving = QLatin1String(command) == QLatin1String("cmdSalva");
            // For Calcola, and for Save when the box text is a readable number such as 150, the
            // text is the computation's message followed by the shared ending. Otherwise Save
            // shows the box's own leave warning.
            EXPECT_EQ(platform.lastText(), saving && !c.leaving.isEmpty() ? c.leaving : c.message + after) << command;
            EXPECT_TRUE(window->control(c.field)->hasFocus()) << command << " " << name(c.field);
            // No total is left on screen as though it had been computed.
            for (const DdtField total : {DdtField::TotImponibile, DdtField::TotFattura})
                EXPECT_EQ(text(total), QString()) << command << " " << name(total);
            // The archive may exist, but it must hold no record.
            EXPECT_FALSE(QFile::exists(archive()) && QFileInfo(archive()).size() > 0) << command;
        }
        window->setFieldText(c.field, kept);
        window->control(DdtField::Note)->setFocus();
    }
    // With every figure readable the same document saves, and 150 % never reached the archive.
    window->control(DdtField::Note)->setFocus();
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(text(DdtField::TotImponibile), QStringLiteral("40,50"));
}

TEST_F(DocumentWindow, KeyPressBlanksOnlyTheLineAndTheTotals)
{
    window->setFieldText(line(LineStem::Quant, 7), QStringLiteral("2"));
    window->setFieldText(line(LineStem::Prezzo, 7), QStringLiteral("5,00"));
    window->setFieldText(line(LineStem::Quant, 8), QStringLiteral("1"));
    window->setFieldText(line(LineStem::Prezzo, 8), QStringLiteral("3,00"));
    window->setFieldText(DdtField::PercIva, QStringLiteral("22"));
    ASSERT_TRUE(window->calculate());
    ASSERT_EQ(text(line(LineStem::Importo, 7)), QStringLiteral("10,00"));
    ASSERT_EQ(text(DdtField::TotFattura), QStringLiteral("15,86"));

    window->showPage(1);
    window->control(line(LineStem::Quant, 7))->setFocus();
    QTest::keyClick(window->control(line(LineStem::Quant, 7)), Qt::Key_X); // refused, still blanks
    EXPECT_EQ(text(line(LineStem::Quant, 7)), QStringLiteral("2"));
    EXPECT_EQ(text(line(LineStem::Importo, 7)), QString());
    EXPECT_EQ(text(line(LineStem::Importo, 8)), QStringLiteral("3,00"));
    for (const DdtField total :
        {DdtField::TotImponibile, DdtField::TotImposta, DdtField::TotIva, DdtField::TotEsente, DdtField::TotFattura})
        EXPECT_EQ(text(total), QString()) << name(total);

    ASSERT_TRUE(window->calculate());
    qobject_cast<QCheckBox *>(window->control(line(LineStem::Es, 8)))->setChecked(true);
    EXPECT_EQ(text(DdtField::TotFattura), QStringLiteral("15,86")) << "ticking blanks nothing";
    window->control(DdtField::PercIva)->setFocus();
    QTest::keyClick(window->control(DdtField::PercIva), Qt::Key_Left);
    EXPECT_EQ(text(DdtField::TotFattura), QString());
    EXPECT_EQ(text(line(LineStem::Importo, 7)), QStringLiteral("10,00"));
}

TEST_F(DocumentWindow, PageArrowsMoveFocusToTheFirstQuantity)
{
    auto *pages = window->findChild<QStackedWidget *>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(window->currentPage(), 0);
    // The first page has no back arrow and the last has no forward arrow; arrows are named by page
    // letter, A for page 0.
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("imgIndietro_A")));
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("imgAvanti_F")));
    click("imgAvanti_A");
    click("imgAvanti_B");
    click("imgAvanti_C");
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_TRUE(window->control(line(LineStem::Quant, 16))->hasFocus());
    // Each page is a group numbered from 01, so page 3 is grpPage04; it is shown or hidden as the
    // page turns.
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("grpPage04"))->isHidden());
    EXPECT_TRUE(window->findChild<QWidget *>(QStringLiteral("grpPage03"))->isHidden());
    click("imgIndietro_D");
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_TRUE(window->control(line(LineStem::Quant, 11))->hasFocus());
}

TEST_F(DocumentWindow, EnterInANumberBoxBlanksLikeAnyOtherKeyAndMovesOn)
{
    // Enter in a line's number box moves on along the entry order and, like any key, blanks that
    // line's amount and all five totals. The rate box belongs to no line, so Enter there blanks
    // only the totals and goes to Note.
    struct Case {
        FieldId box;
        FieldId next;
        bool blanksLine;
    } cases[] = {
        {line(LineStem::Quant, 7), line(LineStem::Codice, 7), true},
        {line(LineStem::Prezzo, 7), line(LineStem::PercSconto, 7), true},
        {line(LineStem::PercSconto, 7), line(LineStem::Es, 7), true},
        {DdtField::PercIva, DdtField::Note, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(name(c.box));
        window->setFieldText(line(LineStem::Quant, 7), QStringLiteral("2"));
        window->setFieldText(line(LineStem::Prezzo, 7), QStringLiteral("5,00"));
        window->setFieldText(line(LineStem::Quant, 8), QStringLiteral("1"));
        window->setFieldText(line(LineStem::Prezzo, 8), QStringLiteral("3,00"));
        window->setFieldText(DdtField::PercIva, QStringLiteral("22"));
        // The totals are recomputed at the start of each row because the previous row blanked
        // them.
        ASSERT_TRUE(window->calculate());
        ASSERT_EQ(text(DdtField::TotFattura), QStringLiteral("15,86"));
        window->showPage(1);
        window->control(c.box)->setFocus();
        QTest::keyClick(window->control(c.box), Qt::Key_Return);
        EXPECT_TRUE(window->control(c.next)->hasFocus());
        EXPECT_EQ(text(line(LineStem::Importo, 7)), c.blanksLine ? QString() : QStringLiteral("10,00"));
        EXPECT_EQ(text(line(LineStem::Importo, 8)), QStringLiteral("3,00"));
        for (const DdtField total : {DdtField::TotImponibile, DdtField::TotImposta, DdtField::TotIva,
                 DdtField::TotEsente, DdtField::TotFattura})
            EXPECT_EQ(text(total), QString()) << name(total);
    }
}

TEST_F(DocumentWindow, TabReachesThePageArrowsAndEnterOrSpacePressesThem)
{
    // Es 5 is the last box of page 0, so Tab goes on to the forward arrow; page 0 has no back
    // arrow.
    window->control(line(LineStem::Es, 5))->setFocus();
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), button("imgAvanti_A"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_TRUE(window->control(line(LineStem::Quant, 6))->hasFocus());

    // On page 1, the back arrow comes before the forward arrow in the tab order.
    window->control(line(LineStem::Es, 10))->setFocus();
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), button("imgIndietro_B"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), button("imgAvanti_B"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_TRUE(window->control(line(LineStem::Quant, 11))->hasFocus());
}

TEST_F(DocumentWindow, PageKeysTurnTheArticlePageInTheSameColumn)
{
    // Page keys move to the first line of the adjacent page in the same column, so Prezzo 3 goes
    // to Prezzo 6 and Desc 12 to Desc 16. On the last page (page 5) or the first, the focus stays
    // where it was. A box outside the article lines ignores the keys.
    struct Case {
        FieldId from;
        int key;
        int page; // shown afterwards
        FieldId focus;
    } cases[] = {
        {line(LineStem::Prezzo, 3), Qt::Key_PageDown, 1, line(LineStem::Prezzo, 6)},
        {line(LineStem::Es, 9), Qt::Key_PageUp, 0, line(LineStem::Es, 1)},
        {line(LineStem::Desc, 12), Qt::Key_PageDown, 3, line(LineStem::Desc, 16)},
        {line(LineStem::Desc, 28), Qt::Key_PageDown, 5, line(LineStem::Desc, 28)},
        {line(LineStem::Quant, 2), Qt::Key_PageUp, 0, line(LineStem::Quant, 2)},
        {DdtField::Cliente, Qt::Key_PageDown, 0, DdtField::Cliente},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(name(c.from) + " " + std::to_string(c.key));
        const DdtRecord::Field &from = DdtRecord::field(c.from);
        // The page of a line is (line - 1) / 5: Es 9 is on page 1 and Desc 28 on page 5.
        window->showPage(from.line > 0 ? (from.line - 1) / 5 : 0);
        window->control(c.from)->setFocus();
        QTest::keyClick(window->control(c.from), Qt::Key(c.key));
        EXPECT_EQ(window->currentPage(), c.page);
        EXPECT_TRUE(window->control(c.focus)->hasFocus());
    }
    window->showPage(2);
    button("imgAvanti_C")->setFocus();
    // PageDown on a page arrow turns the page like the arrow itself and lands on the first
    // quantity.
    QTest::keyClick(button("imgAvanti_C"), Qt::Key_PageDown);
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_TRUE(window->control(line(LineStem::Quant, 16))->hasFocus());
}

TEST_F(DocumentWindow, EnterFollowsTheEntryOrder)
{
    // Enter moves along the entry order, which jumps between sections: Libero02 goes on to
    // Cliente, Note to Ditta, and the rate back to Note.
    struct Case {
        FieldId from;
        FieldId to;
    } cases[] = {
        {DdtField::Libero02, DdtField::Cliente},
        {DdtField::Riferimenti, DdtField::NumFatt},
        {DdtField::NumFatt, DdtField::Data},
        {DdtField::Data, DdtField::Pagamento},
        {DdtField::Note, DdtField::Ditta},
        {DdtField::PercIva, DdtField::Note},
        {DdtField::ProvCliente, DdtField::IvaCliente},
        {line(LineStem::Quant, 1), line(LineStem::Codice, 1)},
        {line(LineStem::PercSconto, 1), line(LineStem::Es, 1)},
    };
    for (const Case &c : cases) {
        QWidget *from = window->control(c.from);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE(window->control(c.to)->hasFocus()) << name(c.from) << " -> " << name(c.to);
    }
}

TEST_F(DocumentWindow, ProvinceBoxesUpperCase)
{
    type(DdtField::ProvCliente, QStringLiteral("mi"));
    EXPECT_EQ(text(DdtField::ProvCliente), QStringLiteral("MI"));
    type(DdtField::ProvDitta, QStringLiteral("xyz"));
    EXPECT_EQ(text(DdtField::ProvDitta), QStringLiteral("XY")) << "any two characters are accepted";
    auto *combo = qobject_cast<QComboBox *>(window->control(DdtField::ProvCliente));
    // Picking item 3 from the list, then leaving and entering again, must keep the item's text but
    // drop the list index.
    combo->setCurrentIndex(3);
    window->control(DdtField::Note)->setFocus();
    combo->setFocus();
    EXPECT_EQ(combo->currentIndex(), -1) << "the list selection is cleared on entering";
    EXPECT_EQ(combo->currentText(), FormKit::provinceCodes().at(3));
}

// Typing a date writes it into the box; only the picture and Alt+Down open the calendar.
TEST_F(DocumentWindow, DateBoxKeys)
{
    QLineEdit *date = box(DdtField::Data);
    date->setText(QStringLiteral("01/02/2026"));
    date->setFocus();
    date->selectAll();
    typeText(date, QStringLiteral("15/03/2026"));
    EXPECT_EQ(date->text(), QStringLiteral("15/03/2026"));
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(date->text(), QStringLiteral("15/03/202")) << "Backspace takes one character";
    EXPECT_TRUE(platform.modalTitles.isEmpty()) << "typing opens no calendar";

    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Importazione data")});
    EXPECT_EQ(date->text(), QStringLiteral("15/03/202")) << "closed without Importa, the box keeps its text";
    platform.onModal = [](QDialog &d) { d.findChild<QAbstractButton *>(QStringLiteral("btnImportaData"))->click(); };
    click("impCalendario");
    EXPECT_EQ(platform.modalTitles.size(), 2);
    // Importa on the untouched calendar writes the platform's today, the same text impOggi writes
    // below.
    EXPECT_EQ(date->text(), QStringLiteral("12/12/2026"));
    date->clear();
    click("impOggi");
    EXPECT_EQ(date->text(), QStringLiteral("12/12/2026"));
}

TEST_F(DocumentWindow, NavigationOverArchivesOfDifferentSizes)
{
    // On an archive with no records, both First and Forward show kNoRecords as information, and no
    // record becomes current.
    click("cmdPrimo");
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(), kNoRecords);
    click("cmdAvanti");
    EXPECT_EQ(platform.lastText(), kNoRecords);
    EXPECT_FALSE(window->currentNumber());

    writeDocuments(3);
    // platform.clear drops the messages so far; the final check expects none from the three-record
    // walk.
    platform.clear();
    window->showPage(2);
    click("cmdAvanti"); // a new document goes to the first
    EXPECT_EQ(window->currentNumber(), 1);
    EXPECT_EQ(text(DdtField::Cliente), QStringLiteral("Cliente 1"));
    EXPECT_EQ(window->currentPage(), 2) << "showing a record keeps the page";
    // Back on the first record and Forward on the last stay where they are, silently.
    click("cmdIndietro");
    EXPECT_EQ(window->currentNumber(), 1);
    click("cmdUltimo");
    EXPECT_EQ(window->currentNumber(), 3);
    EXPECT_EQ(text(DdtField::Ditta), QStringLiteral("Ditta del documento 3"));
    // Record 3 has an odd number, so writeDocuments left Saldata unticked; record 2 below is
    // ticked.
    EXPECT_FALSE(qobject_cast<QCheckBox *>(window->control(DdtField::Saldata))->isChecked());
    click("cmdAvanti");
    EXPECT_EQ(window->currentNumber(), 3);
    click("cmdIndietro");
    EXPECT_EQ(window->currentNumber(), 2);
    EXPECT_TRUE(qobject_cast<QCheckBox *>(window->control(DdtField::Saldata))->isChecked());
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DocumentWindow, AccessFailureIsAWarningForFirstAndAnErrorOtherwise)
{
    // A folder with the archive's name makes every access fail the same way; only First reports it
    // as a warning.
    QDir(platform.programFolder()).mkdir(QStringLiteral("2026.ddt")); // a folder where the archive should be
    struct Case {
        const char *command;
        Kind kind;
    } cases[] = {{"cmdPrimo", Kind::Warning}, {"cmdIndietro", Kind::Error}, {"cmdAvanti", Kind::Error},
        {"cmdUltimo", Kind::Error}};
    for (const Case &c : cases) {
        click(c.command);
        EXPECT_EQ(platform.lastKind(), c.kind) << c.command;
        // Every command reports the same access message, whatever its kind.
        EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    }
}

TEST_F(DocumentWindow, ShowLoadsIssuerAndCloseWritesWhatIsShown)
{
    IniFile ini;
    // Issuer values come from the Ditta Emittente section when the window is shown; the Altro
    // section must come through the later write untouched.
    ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"), QStringLiteral("Trasporti Rossi"));
    ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Aliquota Iva"), QStringLiteral("22"));
    ini.setValue(QStringLiteral("Altro"), QStringLiteral("Chiave"), QStringLiteral("resta"));
    ASSERT_TRUE(ini.save(platform.programFile(QStringLiteral("Numerazione.ini"))));
    // The window is hidden and shown again so the show handling reloads the settings just written.
    window->hide();
    window->show();
    EXPECT_EQ(text(DdtField::Ditta), QStringLiteral("Trasporti Rossi"));
    EXPECT_EQ(text(DdtField::PercIva), QStringLiteral("22"));
    // Showing loads only the issuer: the number box stays empty and page 0 is shown.
    EXPECT_TRUE(text(DdtField::NumFatt).isEmpty());
    EXPECT_EQ(window->currentPage(), 0);

    // A document of another issuer shown at closing writes that issuer.
    writeDocuments(2);
    click("cmdUltimo");
    // The closed signal is counted to prove that cmdEsci closes the window.
    QSignalSpy closed(window.get(), &TfrmDDT::closed);
    click("cmdEsci");
    EXPECT_EQ(closed.count(), 1);
    IniFile after;
    ASSERT_EQ(IniFile::load(platform.programFile(QStringLiteral("Numerazione.ini")), after), IniFile::Status::Ok);
    // The issuer written is the Ditta of the record shown at closing, document 2, not the one
    // loaded from the file.
    EXPECT_EQ(after.value(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")),
        QStringLiteral("Ditta del documento 2"));
    EXPECT_EQ(after.value(QStringLiteral("Altro"), QStringLiteral("Chiave")), QStringLiteral("resta"));
}

// Issuer data that cannot be written at closing are not lost in silence, and
// the settings file stays whole.
TEST_F(DocumentWindow, IssuerDataThatCannotBeWrittenAreReported)
{
    // A small disk holds the settings, and the 15 * 1024-byte filler written after showing leaves
    // too little room for the longer issuer texts set next.
    SmallDisk disk(16);
    ASSERT_TRUE(disk.mounted());
    platform.folder = disk.path();
    const QString ini = platform.programFile(DdtSettings::fileName());
    IniFile settings;
    settings.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"), QStringLiteral("Trasporti Rossi"));
    ASSERT_TRUE(settings.save(ini));
    const QByteArray before = fileBytes(ini);
    window->hide();
    window->show();
    // Fill the disk, then change the issuer.
    writeBytes(disk.path() + QStringLiteral("/riempitivo"), QByteArray(15 * 1024, 'x'));
    // Fifty-character texts make the settings larger than before, so the write needs room the disk
    // no longer has.
    window->setFieldText(DdtField::Ditta, QStringLiteral("Trasporti Rossi e Figli ").repeated(10).left(50));
    window->setFieldText(DdtField::Libero01, QString(50, QLatin1Char('L')));
    platform.clear();
    click("cmdEsci");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), TfrmDDT::issuerNotSavedMessage());
    EXPECT_TRUE(platform.lastText().endsWith(QStringLiteral(
        "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.")));
    // The warning does not stop the close, and the old settings file keeps every byte.
    EXPECT_FALSE(window->isVisible()) << "closing goes on";
    EXPECT_EQ(fileBytes(ini), before);
    // The folder is reset before the disk goes out of scope.
    platform.folder.clear();
}

// A typing limit stops typing only: texts longer than it, from the archive or
// the settings, are shown and written back whole.
TEST_F(DocumentWindow, TextsLongerThanTheTypingLimitStayWhole)
{
    const QString number = QStringLiteral("2024/ABC/000123");
    {
        RecordFile file(archive(), DdtRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        DdtDocument doc;
        doc.setText(DdtField::NumFatt, number);
        doc.setText(DdtField::Cliente, QStringLiteral("Bianchi"));
        doc.setText(DdtField::Data, QStringLiteral("05/03/2026"));
        ASSERT_TRUE(file.append(DdtRecord::toRecord(doc)));
    }
    // The number box stops typing at ten characters, yet the fifteen-character number read from
    // the archive is shown and saved back whole.
    EXPECT_EQ(FormKit::typingLimit(box(DdtField::NumFatt)), 10);
    click("cmdPrimo");
    EXPECT_EQ(text(DdtField::NumFatt), number);
    click("cmdSalva");
    // Save on a record read from the archive updates that record rather than appending a new one.
    EXPECT_EQ(platform.lastText(), DdtSave::updatedMessage());
    RecordFile file(archive(), DdtRecord::Size);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray record;
    ASSERT_TRUE(file.read(record));
    EXPECT_EQ(DdtRecord::fieldText(record, DdtField::NumFatt), number);

    const QString issuer = QStringLiteral("Trasporti Rossi ").repeated(4).left(60);
    ASSERT_EQ(issuer.size(), 60);
    const QString ini = platform.programFile(DdtSettings::fileName());
    IniFile settings;
    settings.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"), issuer);
    ASSERT_TRUE(settings.save(ini));
    window->hide();
    window->show();
    // The sixty-character issuer from the settings is shown and then written back at closing
    // without being cut.
    EXPECT_EQ(text(DdtField::Ditta), issuer);
    click("cmdEsci");
    IniFile after;
    ASSERT_EQ(IniFile::load(ini, after), IniFile::Status::Ok);
    EXPECT_EQ(after.value(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")), issuer);
}

TEST_F(DocumentWindow, ClearIssuerKeepsPaymentBankIbanAndRate)
{
    // Both lists get the same text first, so a kept box that still holds it proves it was skipped,
    // not refilled.
    const DdtField cleared[] = {DdtField::Ditta, DdtField::ViaDitta, DdtField::IvaDitta, DdtField::Libero02};
    const DdtField kept[] = {DdtField::Pagamento, DdtField::Banca, DdtField::Iban, DdtField::PercIva};
    for (const DdtField f : cleared)
        window->setFieldText(f, QStringLiteral("x1"));
    for (const DdtField f : kept)
        window->setFieldText(f, QStringLiteral("x1"));
    click("btnCancDitta");
    for (const DdtField f : cleared)
        EXPECT_TRUE(text(f).isEmpty()) << name(f);
    for (const DdtField f : kept)
        EXPECT_EQ(text(f), QStringLiteral("x1")) << name(f);
    EXPECT_TRUE(window->control(DdtField::Ditta)->hasFocus());
}

TEST_F(DocumentWindow, TheCustomerPictureFillsTheSevenCustomerBoxesOnly)
{
    // One customer record is written in the customer file format; the search in the picker must
    // find exactly that record.
    CustomerRecord::Values customer;
    customer[CustomerRecord::Cognome] = QStringLiteral("Verdi");
    customer[CustomerRecord::Nome] = QStringLiteral("Luca");
    customer[CustomerRecord::Ditta] = QStringLiteral("Verdi Trasporti");
    customer[CustomerRecord::IndirizzoRes] = QStringLiteral("Via Po 3");
    customer[CustomerRecord::CapRes] = QStringLiteral("10100");
    customer[CustomerRecord::ComuneRes] = QStringLiteral("Torino");
    customer[CustomerRecord::ProvRes] = QStringLiteral("TO");
    customer[CustomerRecord::PartitaIva] = QStringLiteral("01234567890");
    customer[CustomerRecord::CodFisc] = QStringLiteral("VRDLCU80A01L219X");
    writeBytes(platform.programFile(QStringLiteral("Clienti.pro")), CustomerRecord::write(customer));
    window->setFieldText(DdtField::Riferimenti, QStringLiteral("ordine 12"));
    window->setFieldText(DdtField::Note, QStringLiteral("fragile"));
    // The document before picking, updated below with the seven expected values, must equal the
    // document after picking.
    DdtDocument before = window->document();

    platform.onModal = [&](QDialog &d) {
        d.show();
        d.findChild<QAbstractButton *>(QStringLiteral("btnCerca"))->click();
        auto *view = d.findChild<QListView *>(QStringLiteral("lstRecords"));
        ASSERT_EQ(view->model()->rowCount(), 1);
        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        // The click selects the row and the double-click picks it, closing the picker.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    };
    click("impCliente");

    // Cliente is composed as company, surname and first name separated by single blanks; each of
    // the other six boxes takes one customer field.
    const std::pair<DdtField, QString> expected[] = {
        {DdtField::Cliente, QStringLiteral("Verdi Trasporti Verdi Luca")},
        {DdtField::ViaCliente, QStringLiteral("Via Po 3")},
        {DdtField::CapCliente, QStringLiteral("10100")},
        {DdtField::CittaCliente, QStringLiteral("Torino")},
        {DdtField::ProvCliente, QStringLiteral("TO")},
        {DdtField::IvaCliente, QStringLiteral("01234567890")},
        {DdtField::CodFiscCliente, QStringLiteral("VRDLCU80A01L219X")},
    };
    for (const auto &[field, text] : expected) {
        EXPECT_EQ(window->fieldText(field), text);
        before.setText(field, text);
    }
    EXPECT_EQ(window->document(), before) << "nothing else of the document changes";
}

TEST_F(DocumentWindow, NewProposesStartPlusCountAndToday)
{
    EXPECT_FALSE(QFile::exists(archive())) << "choosing a year creates nothing";
    click("cmdNuovo");
    // New creates the archive, which holds no record yet, so with the start at its default the
    // first number proposed is 1.
    EXPECT_TRUE(QFile::exists(archive()));
    EXPECT_EQ(text(DdtField::NumFatt), QStringLiteral("1"));
    // The date is the fake platform's today.
    EXPECT_EQ(text(DdtField::Data), QStringLiteral("12/12/2026"));
    EXPECT_TRUE(window->control(DdtField::Cliente)->hasFocus());

    ASSERT_TRUE(DdtSettings::saveStart(platform.programFile(DdtSettings::fileName()), QStringLiteral("100")));
    writeDocuments(4);
    window->setFieldText(DdtField::Pagamento, QStringLiteral("Rimessa diretta"));
    platform.answers = {Platform::Button::No}; // the edited card is given up
    click("cmdNuovo");
    // The proposal is the start plus the record count: a start of 100 and four records give 104.
    EXPECT_EQ(text(DdtField::NumFatt), QStringLiteral("104"));
    click("cmdNuovo");
    EXPECT_EQ(text(DdtField::NumFatt), QStringLiteral("104")) << "New twice proposes the same number";
    // Pagamento survives New: the new document keeps it.
    EXPECT_EQ(text(DdtField::Pagamento), QStringLiteral("Rimessa diretta"));
    ASSERT_EQ(platform.messages.size(), 1u) << "only the edited card asks; a proposal is no edit";
    // The only question is the one the first New asked about the edited Pagamento.
    EXPECT_EQ(platform.lastText(), ArchiveForm::unsavedQuestion());

    ASSERT_TRUE(DdtSettings::saveStart(platform.programFile(DdtSettings::fileName()), QStringLiteral("abc")));
    window->setFieldText(DdtField::Cliente, QStringLiteral("resta?"));
    platform.answers = {Platform::Button::No};
    click("cmdNuovo");
    // An unreadable start of abc gives no number, so New reports an access error yet still leaves
    // an empty document with no number.
    EXPECT_EQ(platform.lastKind(), Kind::Error);
    EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    EXPECT_TRUE(text(DdtField::Cliente).isEmpty()) << "the window is an empty new document";
    EXPECT_TRUE(text(DdtField::NumFatt).isEmpty());
}

TEST_F(DocumentWindow, SaveChecksInOrderThenAppendsOnceAndReplaces)
{
    click("cmdSalva");
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome "
                       "o la ragione sociale del cliente."));
    // Each check in turn names the first missing item and puts the focus in its box: customer,
    // then number, then date, then whether the date exists.
    EXPECT_TRUE(window->control(DdtField::Cliente)->hasFocus());
    window->setFieldText(DdtField::Cliente, QStringLiteral("Bianchi"));
    click("cmdSalva");
    EXPECT_TRUE(platform.lastText().contains(QStringLiteral("numero del Documento di Trasporto")));
    window->setFieldText(DdtField::NumFatt, QStringLiteral("7"));
    click("cmdSalva");
    EXPECT_TRUE(platform.lastText().contains(QStringLiteral("data del Documento di Trasporto")));
    // A day that does not exist in its year passes the presence check and is refused by the next
    // one.
    window->setFieldText(DdtField::Data, QStringLiteral("29/02/2023"));
    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare "
                       "la scheda è necessario indicare una data valida nel formato "
                       "gg/mm/anno."));
    EXPECT_TRUE(window->control(DdtField::Data)->hasFocus());
    EXPECT_FALSE(QFile::exists(archive()) && QFileInfo(archive()).size() > 0);

    window->setFieldText(DdtField::Data, QStringLiteral("29/02/2024"));
    // A price and a quantity still being typed when Save is clicked.
    type(line(LineStem::Quant, 1), QStringLiteral("1,2,3"));
    ASSERT_EQ(text(line(LineStem::Quant, 1)), QStringLiteral("1,23")) << "the second comma is refused";
    window->setFieldText(DdtField::PercIva, QStringLiteral("22"));
    type(line(LineStem::Prezzo, 1), QStringLiteral("1,23456"));
    click("cmdSalva");
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(window->currentNumber(), 1);
    // Save normalises the price as leaving would: 1,23456 rounds to 1,2346 at four decimals, and
    // the amount 1,23 × 1,2346 = 1,518558 rounds to 1,5186.
    EXPECT_EQ(text(line(LineStem::Prezzo, 1)), QStringLiteral("1,2346"));
    EXPECT_EQ(text(line(LineStem::Importo, 1)), QStringLiteral("1,5186"));

    click("cmdSalva");
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(QFileInfo(archive()).size(), DdtRecord::Size) << "a second Save replaces the first";

    RecordFile file(archive(), DdtRecord::Size);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray record;
    ASSERT_TRUE(file.read(record));
    // The stored record must hold the normalised figures, not the ones still being typed.
    const DdtDocument stored = DdtRecord::fromRecord(record);
    EXPECT_EQ(stored.text(line(LineStem::Prezzo, 1)), QStringLiteral("1,2346"));
    EXPECT_EQ(stored.text(line(LineStem::Quant, 1)), QStringLiteral("1,23"));
    EXPECT_EQ(stored.text(DdtField::Cliente), QStringLiteral("Bianchi"));
    EXPECT_EQ(stored.flag(line(LineStem::Es, 1)), false);
}

TEST_F(DocumentWindow, TaxCodeButtonsChooseTheCheck)
{
    // An eleven-digit code opens the VAT number check; anything else, even an empty box, opens the
    // tax code check.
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
        window->setFieldText(DdtField::CodFiscCliente, c.code);
        click("btnCodFiscCliente");
        ASSERT_EQ(platform.modalTitles.size(), 1);
        EXPECT_EQ(platform.modalTitles.first(), c.window) << c.code.toStdString();
    }
    platform.clear();
    // The issuer VAT button opens the VAT check with its box empty.
    click("btnIvaDitta");
    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Controllo partita IVA")});
}

TEST_F(DocumentWindow, TransportDataAndDatePickerWriteIntoTheDocument)
{
    window->setFieldText(DdtField::Vettore, QStringLiteral("Corriere Espresso"));
    // Cancelled: nothing changes; applied: the holders take the boxes.
    bool apply = false;
    QString seenVettore;
    // One handler serves both runs: apply picks Applica or Annulla, and seenVettore records what
    // the dialog opened with.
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
    EXPECT_EQ(text(DdtField::Vettore), QStringLiteral("Corriere Espresso"));
    EXPECT_TRUE(text(DdtField::Causale).isEmpty());
    apply = true;
    click("cmdDatiTrasporto");
    // The applied value arrives trimmed and also reaches the document, not just the screen.
    EXPECT_EQ(text(DdtField::Vettore), QStringLiteral("Mezzo proprio"));
    EXPECT_EQ(text(DdtField::Causale), QStringLiteral("Vendita"));
    EXPECT_EQ(window->document().text(DdtField::Causale), QStringLiteral("Vendita"));

    platform.onModal = [](QDialog &dialog) {
        dialog.findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 3, 5));
        QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnImportaData")), Qt::LeftButton);
    };
    click("impCalendario");
    EXPECT_EQ(text(DdtField::Data), QStringLiteral("05/03/2024"));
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
    // The box starts with the fake platform's current year, and the window is in its avvio mode.
    EXPECT_EQ(year->text(), QStringLiteral("2026"));
    EXPECT_EQ(window->mode(), QStringLiteral("avvio"));
    EXPECT_TRUE(year->hasFocus());
    year->clear();
    // Letters are refused while typing, so 2a0b3 leaves 203.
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
    // The first Enter moves on from the year box; the second, on the widget then focused, opens
    // the year.
    QTest::keyClick(year, Qt::Key_Return);
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().toString(), QStringLiteral("2031"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(cancelled.count(), 0);
    // Opening a year emits yearOpened and hides the menu, but it creates no archive file; that
    // waits for New.
    EXPECT_FALSE(QFile::exists(platform.programFile(QStringLiteral("2031.ddt"))));

    window->show();
    // Shown again, the window is back in avvio mode; imgEsci then cancels without a second
    // yearOpened.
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
    // The caption ends with the year, and the archive is the year's .ddt file in the program
    // folder.
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Bollavia - Emissione DDT anno 2031"));
}

// Whether box shows text whole, without scrolling it.
bool showsWhole(QLineEdit *box, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // The 4 pixels of slack are added to the text width, so a text that comes within that much of
    // the edge counts as not shown whole.
    return box->fontMetrics().horizontalAdvance(text) + 4 <= contents.width();
}

TEST_F(DocumentWindow, NothingIsClippedAtTheUsualScreenSizes)
{
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        window->resize(screen);
        for (int i = 0; i < 3; ++i) {
            // Layout requests are posted and can start further ones in nested layouts, so three
            // rounds are run before sizes are read.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        const std::string at = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        // Sixteen-character tax codes and eleven-digit VAT numbers show whole.
        window->setFieldText(DdtField::CodFiscDitta, QStringLiteral("MRTMTT25D09F205Z"));
        window->setFieldText(DdtField::CodFiscCliente, QStringLiteral("MRTMTT25D09F205Z"));
        window->setFieldText(DdtField::IvaDitta, QStringLiteral("01234567890"));
        for (const DdtField f : {DdtField::CodFiscDitta, DdtField::CodFiscCliente, DdtField::IvaDitta})
            EXPECT_TRUE(showsWhole(box(f), text(f))) << at << " " << box(f)->objectName().toStdString();

        // Every box of the article page shown, and every other box, is at
        // least as tall as its text (descenders included).
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (!edit->isVisible())
                continue;
            EXPECT_GE(edit->height(), edit->fontMetrics().height() + 2)
                << at << " " << edit->objectName().toStdString() << " " << edit->height();
        }

        // Totals show every digit and keep their width whatever they hold.
        auto *total = qobject_cast<QLabel *>(window->control(DdtField::TotFattura));
        const int width = total->width();
        // The width is taken before the longest total is set and compared after, so the label's
        // size must not follow its text.
        window->setFieldText(DdtField::TotFattura, QStringLiteral("9999999,99"));
        QApplication::processEvents();
        EXPECT_EQ(total->width(), width) << at;
        EXPECT_LE(total->fontMetrics().horizontalAdvance(total->text()) + 4, total->contentsRect().width()) << at;

        // The window uses the screen: little height is left blank above the status line.
        auto *notes = window->control(DdtField::Note);
        auto *status = window->findChild<QWidget *>(QStringLiteral("shpInfo"));
        // The gap from the bottom of Note to the top of the status line must stay under an eighth
        // of the screen height: 96 pixels at 768 and 135 at 1080.
        const int blank = status->mapTo(window.get(), QPoint(0, 0)).y()
            - (notes->mapTo(window.get(), QPoint(0, notes->height())).y());
        EXPECT_LT(blank, screen.height() / 8) << at;
    }

    // A long text filled in shows its beginning.
    const QString longName = QStringLiteral("Società Cooperativa Trasporti Riuniti dell'Appennino Centrale");
    window->setFieldText(DdtField::Cliente, longName);
    // A cursor at 0 means the box shows the start of the name, not its end.
    EXPECT_EQ(box(DdtField::Cliente)->cursorPosition(), 0);
}

// A focused button draws a frame around its caption: the caption still fits.
TEST(TransportData, FocusedButtonsShowTheirWholeCaption)
{
    FakePlatform platform;
    platform.onModal = [&](QDialog &d) {
        ASSERT_TRUE(showActive(&d));
        const QList<QPushButton *> buttons = d.findChildren<QPushButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        for (QPushButton *b : buttons) {
            b->setFocus();
            QApplication::processEvents();
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            // The focus state is set in the option by hand so the style measures the contents with
            // the focus frame drawn.
            option.state |= QStyle::State_HasFocus;
            const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
            EXPECT_GE(room.width(), b->fontMetrics().horizontalAdvance(b->text())) << b->objectName().toStdString();
            EXPECT_GE(room.height(), b->fontMetrics().height()) << b->objectName().toStdString();
        }
    };
    TfrmDatiTrasporto::openForDdt(platform, nullptr, {}, [](const FieldValues &) {});
    EXPECT_EQ(platform.modalTitles.size(), 1);
}

TEST(TransportData, BoxesShowTheirWholeValues)
{
    FakePlatform platform;
    platform.onModal = [&](QDialog &d) {
        d.show();
        for (QLineEdit *box : d.findChildren<QLineEdit *>()) {
            // Every box of the dialog, whatever its field, must show both a time text and a long
            // carrier name whole.
            box->setText(QStringLiteral("Ore 18:25 del 12/12/2026"));
            EXPECT_TRUE(showsWhole(box, box->text())) << box->objectName().toStdString();
            box->setText(QStringLiteral("Corriere Espresso Nazionale S.p.A., Roma Nord"));
            EXPECT_TRUE(showsWhole(box, box->text())) << box->objectName().toStdString();
        }
    };
    TfrmDatiTrasporto::openForDdt(platform, nullptr, {}, [](const FieldValues &) {});
    EXPECT_EQ(platform.modalTitles.size(), 1);
}

} // namespace

TEST_F(DocumentWindow, ANumberAnotherWorkstationStoredFirstIsRefusedWithTheNextFreeOne)
{
    // Three records and no start set make New propose 4.
    writeDocuments(3);
    click("cmdNuovo");
    ASSERT_EQ(text(DdtField::NumFatt), QStringLiteral("4"));
    window->setFieldText(DdtField::Cliente, QStringLiteral("Bianchi"));
    // Meanwhile another workstation saves the documents numbered 4 and 5.
    {
        // A second RecordFile on the same archive plays the other workstation; its scope closes
        // the file before Save.
        RecordFile other(archive(), DdtRecord::Size);
        ASSERT_TRUE(other.openOrCreate());
        for (const char *number : {"4", "5"}) {
            DdtDocument doc;
            doc.setText(DdtField::NumFatt, QLatin1String(number));
            doc.setText(DdtField::Cliente, QStringLiteral("Rossi"));
            ASSERT_TRUE(other.append(DdtRecord::toRecord(doc)));
        }
    }
    platform.clear();
    click("cmdSalva");
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: un Documento di Trasporto con il numero 4 è già presente in archivio, "
                       "inserito da un'altra postazione.\r\n\r\nIl numero della scheda corrente è stato "
                       "cambiato in 6: premere Salva per inserirla in archivio con il nuovo numero."));
    // 4 is taken and so is 5, so the next free number is 6. The document is not written, and it
    // stays new with no current number.
    EXPECT_EQ(text(DdtField::NumFatt), QStringLiteral("6"));
    // Five records: the three written first and the other workstation's two.
    EXPECT_EQ(QFileInfo(archive()).size(), 5 * DdtRecord::Size) << "nothing stored twice";
    EXPECT_EQ(window->currentNumber(), std::nullopt);

    click("cmdSalva");
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // The second Save accepts the changed number and appends the document as record 6.
    EXPECT_EQ(window->currentNumber(), 6);
    RecordFile file(archive(), DdtRecord::Size);
    QByteArray record;
    // Index 5 is the sixth record, appended after the other workstation's two.
    ASSERT_TRUE(file.openForReading() && file.seek(5) && file.read(record));
    EXPECT_EQ(DdtRecord::fieldText(record, DdtField::NumFatt), QStringLiteral("6"));
    EXPECT_EQ(DdtRecord::fieldText(record, DdtField::Cliente), QStringLiteral("Bianchi"));
}
