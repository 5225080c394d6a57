/*
 * Tests the document totals. `DdtTotals::compute` takes a `Sheet` of line texts and the VAT rate.
 * It fills in blank defaults, each line's amount and the five totals, and returns a `Result` that
 * is either complete or carries a `Problem` pointing at the first text it could not use.
 * `problemMessage` turns that `Problem` into the Italian warning. An overload works directly on a
 * `DdtDocument`, writing results into its fields and returning only the `Problem`, if any. Numbers
 * use a comma as the decimal separator.
 */
#include "ddt/DdtTotals.h"

#include <gtest/gtest.h>

#include <vector>

using DdtTotals::Line;
using DdtTotals::Sheet;

namespace {

// The texts of one line as the user left them, including the amount already shown in the line.
struct In {
    const char *quantity;
    const char *price;
    const char *discount;
    bool exempt;
    const char *amount; // what the line shows before the computation
};

// Fills the first lines of a `Sheet` in order, leaving the rest blank.
Sheet sheetOf(const std::vector<In> &lines, const char *vat)
{
    Sheet s;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line &l = s.lines[i];
        l.quantity = QString::fromUtf8(lines[i].quantity);
        l.price = QString::fromUtf8(lines[i].price);
        l.discount = QString::fromUtf8(lines[i].discount);
        l.exempt = lines[i].exempt;
        l.amount = QString::fromUtf8(lines[i].amount);
    }
    s.percIva = QString::fromUtf8(vat);
    // Every total starts as "stale", so each test can see that `compute` either overwrote it or
    // cleared it.
    s.totImponibile = s.totImposta = s.totIva = s.totEsente = s.totFattura = QStringLiteral("stale");
    return s;
}

struct Totals {
    const char *imponibile, *imposta, *iva, *esente, *fattura;
};

void expectTotals(const Sheet &s, const Totals &t)
{
    EXPECT_EQ(s.totImponibile, QString::fromUtf8(t.imponibile));
    EXPECT_EQ(s.totImposta, QString::fromUtf8(t.imposta));
    EXPECT_EQ(s.totIva, QString::fromUtf8(t.iva));
    EXPECT_EQ(s.totEsente, QString::fromUtf8(t.esente));
    EXPECT_EQ(s.totFattura, QString::fromUtf8(t.fattura));
}

} // namespace

TEST(DdtTotals, WorkedExamples)
{
    struct Case {
        const char *what;
        std::vector<In> lines;
        const char *vat;
        std::vector<const char *> amounts; // of the lines given, in order
        Totals totals;
    };
    // First row traced: 2 × 10,50 = 21, less 10 %, gives 18,90. 3 × 1,3333 = 3,9999 keeps four
    // decimals. A blank quantity with price 5 counts as 1 × 5 = 5,00 and goes to the exempt total.
    // A blank price gives 0,00, and an empty line stays empty. The taxable sum is 22,8999, shown
    // as 22,90. Tax at 22 % is 5,0380, shown as 5,04. The taxed total is 27,9379, shown as 27,94,
    // and adding the 5,00 exempt gives 32,94.
    const Case cases[] = {
        {"five lines with defaults, a skipped line and an exempt one",
            {{"2", "10,50", "10", false, ""}, {"3", "1,3333", "", false, ""}, {"", "5", "", true, ""},
                {"4", "", "", false, ""}, {"", "", "", false, ""}},
            "22", {"18,90", "3,9999", "5,00", "0,00", ""}, {"22,90", "5,04", "27,94", "5,00", "32,94"}},
        {"three decimals stay, totals rounded each on its own", {{"1", "0,125", "", false, ""}}, "20", {"0,125"},
            {"0,13", "0,03", "0,15", "0,00", "0,15"}},
        {"net amount rounded to four decimals", {{"2,5", "3,333", "12,5", false, ""}}, "4", {"7,2909"},
            {"7,29", "0,29", "7,58", "0,00", "7,58"}},
        {"tax and total come from the unrounded taxable sum", {{"1", "0,0449", "", false, ""}}, "100", {"0,0449"},
            {"0,04", "0,04", "0,09", "0,00", "0,09"}},
        {"halves go up at the fourth decimal", {{"1", "0,12345", "", false, ""}}, "0", {"0,1235"},
            {"0,12", "0,00", "0,12", "0,00", "0,12"}},
        {"1,005 is just below the half cent", {{"1", "1,005", "", false, ""}}, "0", {"1,005"},
            {"1,00", "0,00", "1,00", "0,00", "1,00"}},
        {"whole and one-decimal amounts get two decimals", {{"1", "12", "", false, ""}, {"1", "18,9", "", false, ""}},
            "10", {"12,00", "18,90"}, {"30,90", "3,09", "33,99", "0,00", "33,99"}},
        {"zero quantity and full discount give nothing",
            {{"0", "10,00", "", false, ""}, {"3", "10,00", "100", false, ""}}, "22", {"0,00", "0,00"},
            {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        {"only exempt lines pay no tax", {{"1", "10", "", true, ""}, {"2", "5", "", true, ""}}, "22",
            {"10,00", "10,00"}, {"0,00", "0,00", "0,00", "20,00", "20,00"}},
        {"a skipped line still counts the amount it shows", {{"", "", "", false, "7,50"}, {"1", "2,50", "", true, ""}},
            "10", {"7,50", "2,50"}, {"7,50", "0,75", "8,25", "2,50", "10,75"}},
        // Quantity and price read in double precision would give 8,135 and 8,13.
        {"price and quantity read in extended precision", {{"21,13", "5,5", "93", false, ""}}, "22", {"8,1351"},
            {"8,14", "1,79", "9,92", "0,00", "9,92"}},
        // Price and quantity in extended precision, the discount stored: reading all three in double or all
        // three in extended precision gives 8,285 and 8,29.
        {"the discount is a stored value", {{"3", "18,05", "84,7", false, ""}}, "10", {"8,2849"},
            {"8,28", "0,83", "9,11", "0,00", "9,11"}},
        {"blanks around the texts are ignored", {{" 2 ", " 1,50 ", " ", false, ""}}, " 10 ", {"3,00"},
            {"3,00", "0,30", "3,30", "0,00", "3,30"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Amounts keep up to four decimals and at least two. Totals are each rounded to two from
        // unrounded sums. For 0,0449 at 100 %, tax 0,0449 and total 0,0898 show as 0,04 and 0,09,
        // not 0,04 + 0,04. For 2,5 × 3,333 less 12,5 %, 8,3325 × 0,875 = 7,2909375 becomes 7,2909.
        const DdtTotals::Result r = DdtTotals::compute(sheetOf(c.lines, c.vat));
        EXPECT_TRUE(r.complete);
        for (size_t i = 0; i < c.amounts.size(); ++i)
            EXPECT_EQ(r.sheet.lines[i].amount, QString::fromUtf8(c.amounts[i])) << "line " << i + 1;
        expectTotals(r.sheet, c.totals);
    }
}

TEST(DdtTotals, BlankQuantityOrPriceGetsItsDefault)
{
    // Only a partly filled line gets defaults: quantity 1, or price 0,00. A typed price stays as
    // typed. A blank VAT rate becomes 0.
    const DdtTotals::Result r = DdtTotals::compute(
        sheetOf({{"", "5", "", false, ""}, {"4", "", "", false, ""}, {"", "", "", false, ""}}, ""));
    EXPECT_EQ(r.sheet.lines[0].quantity, QStringLiteral("1"));
    EXPECT_EQ(r.sheet.lines[0].price, QStringLiteral("5"));
    EXPECT_EQ(r.sheet.lines[1].quantity, QStringLiteral("4"));
    EXPECT_EQ(r.sheet.lines[1].price, QStringLiteral("0,00"));
    EXPECT_EQ(r.sheet.lines[2].quantity, QString());
    EXPECT_EQ(r.sheet.lines[2].price, QString());
    EXPECT_EQ(r.sheet.lines[2].amount, QString());
    EXPECT_EQ(r.sheet.percIva, QStringLiteral("0"));
}

TEST(DdtTotals, AllBlankDocument)
{
    // With no lines at all, the computation still succeeds with zero totals and leaves every
    // amount blank.
    const DdtTotals::Result r = DdtTotals::compute(sheetOf({}, ""));
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.sheet.percIva, QStringLiteral("0"));
    expectTotals(r.sheet, {"0,00", "0,00", "0,00", "0,00", "0,00"});
    for (const Line &l : r.sheet.lines)
        EXPECT_EQ(l.amount, QString());
}

// A text that cannot be read, or a discount outside 0-100 %, stops the
// computation and says where; no total is shown as if computed.
TEST(DdtTotals, StopsAtTheFirstTextItCannotUseAndSaysWhere)
{
    using Kind = DdtTotals::Problem::Kind;
    struct Case {
        const char *what;
        std::vector<In> lines;
        const char *vat;
        std::vector<const char *> amounts; // after the computation
        std::vector<const char *> quantities;
        const char *vatAfter;
        Kind kind;
        int line;
        std::optional<LineStem> box;
        const char *message;
    };
    // Every warning from `problemMessage` ends with this sentence.
    const char *after = "\r\n\r\nCorreggere il valore: i totali non sono stati calcolati.";
    const Case cases[] = {
        {"price of line 3",
            {{"2", "1,00", "", false, "old1"}, {"", "3", "", false, "old2"}, {"", "1,234,56", "", false, "old3"},
                {"1", "4", "", false, "old4"}},
            "22", {"2,00", "3,00", "old3", "old4"}, {"2", "1", "1", "1"}, "22", Kind::Unreadable, 3, LineStem::Prezzo,
            "Attenzione: nella riga 3 il campo \"Prezzo\" contiene \"1,234,56\", che non è un numero valido."},
        {"ambiguous price left with its point", {{"1", "1.250", "", false, ""}}, "22", {""}, {"1"}, "22",
            Kind::Unreadable, 1, LineStem::Prezzo,
            "Attenzione: nella riga 1 il campo \"Prezzo\" contiene \"1.250\", che non è un numero valido."},
        {"discount of line 2",
            {{"1", "1", "", false, "old1"}, {"1", "2", "1,2,3", false, "old2"}, {"1", "3", "", false, "old3"}}, "",
            {"1,00", "old2", "old3"}, {"1", "1", "1"}, "", Kind::Unreadable, 2, LineStem::PercSconto,
            "Attenzione: nella riga 2 il campo \"% Sc.\" contiene \"1,2,3\", che non è un numero valido."},
        {"discount above 100", {{"1", "10", "", false, ""}, {"1", "10", "150", false, "old2"}}, "0", {"10,00", "old2"},
            {"1", "1"}, "0", Kind::Discount, 2, LineStem::PercSconto,
            "Attenzione: nella riga 2 lo sconto del campo \"% Sc.\" (150) deve essere compreso tra 0 e 100."},
        {"discount just above 100", {{"1", "10", "100,01", false, ""}}, "0", {""}, {"1"}, "0", Kind::Discount, 1,
            LineStem::PercSconto,
            "Attenzione: nella riga 1 lo sconto del campo \"% Sc.\" (100,01) deve essere compreso tra 0 e 100."},
        {"negative discount read from an archive", {{"1", "10", "-5", false, ""}}, "0", {""}, {"1"}, "0",
            Kind::Discount, 1, LineStem::PercSconto,
            "Attenzione: nella riga 1 lo sconto del campo \"% Sc.\" (-5) deve essere compreso tra 0 e 100."},
        {"quantity of line 1", {{"x", "1", "", false, "old1"}, {"1", "2", "", false, "old2"}}, "22", {"old1", "old2"},
            {"x", "1"}, "22", Kind::Unreadable, 1, LineStem::Quant,
            "Attenzione: nella riga 1 il campo \"Quant.\" contiene \"x\", che non è un numero valido."},
        {"amount shown by a skipped line", {{"1", "1", "", false, "old1"}, {"", "", "", false, "n/d"}}, "",
            {"1,00", "n/d"}, {"1", ""}, "", Kind::Unreadable, 2, LineStem::Importo,
            "Attenzione: nella riga 2 il campo \"Importo tot.\" contiene \"n/d\", che non è un numero valido."},
        {"VAT rate", {{"1", "1", "", false, ""}, {"2", "2", "", true, ""}}, "ventidue", {"1,00", "4,00"}, {"1", "2"},
            "ventidue", Kind::Unreadable, 0, std::nullopt,
            "Attenzione: il campo \"IVA\" contiene \"ventidue\", che non è un numero valido."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DdtTotals::Result r = DdtTotals::compute(sheetOf(c.lines, c.vat));
        EXPECT_FALSE(r.complete);
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            EXPECT_EQ(r.sheet.lines[i].amount, QString::fromUtf8(c.amounts[i])) << "line " << i + 1;
            EXPECT_EQ(r.sheet.lines[i].quantity, QString::fromUtf8(c.quantities[i])) << "line " << i + 1;
        }
        EXPECT_EQ(r.sheet.percIva, QString::fromUtf8(c.vatAfter));
        // After a problem every total is cleared, not left stale, so no total appears as if it had
        // been computed.
        expectTotals(r.sheet, {"", "", "", "", ""});
        ASSERT_TRUE(r.problem);
        EXPECT_EQ(r.problem->kind, c.kind);
        EXPECT_EQ(r.problem->line, c.line);
        EXPECT_EQ(r.problem->box, c.box);
        EXPECT_EQ(DdtTotals::problemMessage(*r.problem), QString::fromUtf8(c.message) + QString::fromUtf8(after));
    }
}

TEST(DdtTotals, WorksOverADocument)
{
    DdtDocument doc;
    doc.setText(DdtRecord::line(LineStem::Quant, 1), QStringLiteral("2"));
    doc.setText(DdtRecord::line(LineStem::Prezzo, 1), QStringLiteral("10,50"));
    doc.setText(DdtRecord::line(LineStem::PercSconto, 1), QStringLiteral("10"));
    doc.setText(DdtRecord::line(LineStem::Prezzo, 30), QStringLiteral("5"));
    doc.setFlag(DdtRecord::line(LineStem::Es, 30), true);
    doc.setText(DdtField::PercIva, QStringLiteral("22"));
    doc.setText(DdtField::Cliente, QStringLiteral("Rossi"));

    EXPECT_FALSE(DdtTotals::compute(doc).has_value());
    EXPECT_EQ(doc.text(DdtRecord::line(LineStem::Importo, 1)), QStringLiteral("18,90"));
    EXPECT_EQ(doc.text(DdtRecord::line(LineStem::Quant, 30)), QStringLiteral("1"));
    EXPECT_EQ(doc.text(DdtRecord::line(LineStem::Importo, 30)), QStringLiteral("5,00"));
    EXPECT_EQ(doc.text(DdtRecord::line(LineStem::Importo, 2)), QString());
    EXPECT_EQ(doc.text(DdtField::TotImponibile), QStringLiteral("18,90"));
    EXPECT_EQ(doc.text(DdtField::TotImposta), QStringLiteral("4,16"));
    EXPECT_EQ(doc.text(DdtField::TotIva), QStringLiteral("23,06"));
    EXPECT_EQ(doc.text(DdtField::TotEsente), QStringLiteral("5,00"));
    EXPECT_EQ(doc.text(DdtField::TotFattura), QStringLiteral("28,06"));
    EXPECT_EQ(doc.text(DdtField::Cliente), QStringLiteral("Rossi"));
    EXPECT_EQ(doc.flag(DdtRecord::line(LineStem::Es, 30)), true);

    doc.setText(DdtRecord::line(LineStem::Prezzo, 2), QStringLiteral("1,2,3"));
    const std::optional<DdtTotals::Problem> problem = DdtTotals::compute(doc);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->line, 2);
    EXPECT_EQ(doc.text(DdtField::TotFattura), QString());
}
