/*
 * Works out the line amounts and the document totals from the texts of the document window.
 * compute(DdtDocument&) copies the thirty lines and the VAT rate into a Sheet. compute(Sheet)
 * fills each line's amount and then the five totals, and the results go back into the document.
 * The first text that cannot be read stops the work, clears the totals and comes back as a
 * Problem, which problemMessage turns into the warning.
 */
#include "ddt/DdtTotals.h"

#include "storage/FixedText.h"
#include "storage/NumberText.h"

#include <optional>

namespace DdtTotals {

namespace {

bool blank(const QString &text)
{
    return FixedText::trimLow(text).isEmpty();
}

// Each step's product, quotient or sum is formed in extended precision and
// stored as double, so the amounts match those already saved in the archives.
double stored(long double x)
{
    return static_cast<double>(x);
}

QString roundedAmount(double x, int decimals)
{
    return AmountText(RoundedText(x, decimals));
}

// Steps 2 to 9 of one line; the problem when one of its texts stops it.
std::optional<Problem> computeLine(Line &line, int n)
{
    // The defaults are written back into the line, so a line with only a price shows quantity 1,
    // and a line with only a quantity shows price 0,00.
    if (blank(line.quantity))
        line.quantity = QStringLiteral("1");
    if (blank(line.price))
        line.price = QStringLiteral("0,00");

    auto unreadable = [n](LineStem box, const QString &text) {
        return Problem{Problem::Kind::Unreadable, n, box, FixedText::trimLow(text)};
    };
    double discount = 0;
    // The discount is checked before price and quantity, so it is the one reported when several
    // texts on a line are wrong.
    if (!blank(line.discount)) {
        const std::optional<double> d = ParseNumber(line.discount);
        if (!d)
            return unreadable(LineStem::PercSconto, line.discount);
        // Above 100 % the line would take money off the document.
        if (*d < 0 || *d > 100)
            return Problem{Problem::Kind::Discount, n, LineStem::PercSconto, FixedText::trimLow(line.discount)};
        discount = *d;
    }
    // Price and quantity are read in extended precision; the discount is stored.
    const std::optional<long double> price = ParseNumberLong(line.price);
    if (!price)
        return unreadable(LineStem::Prezzo, line.price);
    const std::optional<long double> quantity = ParseNumberLong(line.quantity);
    if (!quantity)
        return unreadable(LineStem::Quant, line.quantity);

    // Price 12,50, quantity 3 and discount 10 give gross 37.5, cut 3.75 and net 33.75, which is
    // rounded to four decimals for the amount.
    const double gross = stored(*price * *quantity);
    const double cut = stored(static_cast<long double>(gross) * discount / 100);
    const double net = stored(static_cast<long double>(gross) - cut);
    line.amount = roundedAmount(net, 4);
    return std::nullopt;
}

Result failed(Sheet sheet, Problem problem)
{
    // Only the totals are cleared; lines worked out before the failure keep their new amounts and
    // defaults.
    for (QString *total : {&sheet.totImponibile, &sheet.totImposta, &sheet.totIva, &sheet.totEsente, &sheet.totFattura})
        total->clear();
    return {std::move(sheet), false, std::move(problem)};
}

} // namespace

Result compute(Sheet sheet)
{
    for (size_t i = 0; i < sheet.lines.size(); ++i) {
        Line &line = sheet.lines[i];
        // A line with both quantity and price blank is skipped and keeps whatever amount text it
        // already holds; the second pass still adds that amount.
        if (blank(line.quantity) && blank(line.price))
            continue;
        if (std::optional<Problem> problem = computeLine(line, int(i) + 1))
            return failed(std::move(sheet), std::move(*problem));
    }

    double taxable = 0;
    double exempt = 0;
    for (size_t i = 0; i < sheet.lines.size(); ++i) {
        const Line &line = sheet.lines[i];
        double amount = 0;
        // The second pass reads each amount back from its text, so it sums the amounts as shown,
        // not the unrounded nets. A blank amount counts as zero.
        if (!blank(line.amount)) {
            const std::optional<double> a = ParseNumber(line.amount);
            if (!a)
                return failed(std::move(sheet),
                    {Problem::Kind::Unreadable, int(i) + 1, LineStem::Importo, FixedText::trimLow(line.amount)});
            amount = *a;
        }
        // The Es check box picks the sum: ticked lines go to the exempt total, all others to the
        // taxable one.
        double &sum = line.exempt ? exempt : taxable;
        sum = stored(static_cast<long double>(sum) + amount);
    }

    sheet.totImponibile = roundedAmount(taxable, 2);
    if (blank(sheet.percIva))
        sheet.percIva = QStringLiteral("0");
    const std::optional<double> rate = ParseNumber(sheet.percIva);
    if (!rate)
        return failed(
            std::move(sheet), {Problem::Kind::Unreadable, 0, std::nullopt, FixedText::trimLow(sheet.percIva)});
    // Tax and the totals after it are worked from unrounded sums and rounded only when formatted:
    // taxable 100, rate 22 and exempt 10 give 22, 122 and 132.
    const double tax = stored(static_cast<long double>(*rate) * taxable / 100);
    const double taxIncluded = stored(static_cast<long double>(taxable) + tax);
    sheet.totImposta = AmountText(NumberText(RoundDecimals(tax, 2)));
    sheet.totIva = AmountText(NumberText(RoundDecimals(taxIncluded, 2)));
    sheet.totEsente = roundedAmount(exempt, 2);
    const double grand = stored(static_cast<long double>(taxIncluded) + exempt);
    sheet.totFattura = AmountText(NumberText(RoundDecimals(grand, 2)));
    return {std::move(sheet), true, std::nullopt};
}

// Captions of the boxes a Problem can name; any other stem gives an empty text.
QString boxCaption(LineStem box)
{
    switch (box) {
    case LineStem::Quant:
        return QStringLiteral("Quant.");
    case LineStem::Prezzo:
        return QStringLiteral("Prezzo");
    case LineStem::PercSconto:
        return QStringLiteral("% Sc.");
    case LineStem::Importo:
        return QStringLiteral("Importo tot.");
    default:
        break;
    }
    return QString();
}

QString problemMessage(const Problem &problem)
{
    const QString after = QStringLiteral("\r\n\r\nCorreggere il valore: i totali non sono stati calcolati.");
    if (problem.kind == Problem::Kind::Discount)
        return QStringLiteral("Attenzione: nella riga %1 lo sconto del campo \"% Sc.\" (%2) deve essere compreso "
                              "tra 0 e 100.")
                   .arg(QString::number(problem.line), problem.text)
            + after;
    if (!problem.box)
        return QStringLiteral("Attenzione: il campo \"IVA\" contiene \"%1\", che non è un numero valido.")
                   .arg(problem.text)
            + after;
    return QStringLiteral("Attenzione: nella riga %1 il campo \"%2\" contiene \"%3\", che non è un numero valido.")
               .arg(QString::number(problem.line), boxCaption(*problem.box), problem.text)
        + after;
}

std::optional<Problem> compute(DdtDocument &document)
{
    using DdtRecord::line;
    Sheet sheet;
    for (int n = 1; n <= DdtRecord::LineCount; ++n) {
        Line &l = sheet.lines[size_t(n - 1)];
        l.quantity = document.text(line(LineStem::Quant, n));
        l.price = document.text(line(LineStem::Prezzo, n));
        l.discount = document.text(line(LineStem::PercSconto, n));
        l.amount = document.text(line(LineStem::Importo, n));
        // A flag without a state counts as not exempt.
        l.exempt = document.flag(line(LineStem::Es, n)).value_or(false);
    }
    sheet.percIva = document.text(DdtField::PercIva);

    const Result result = compute(std::move(sheet));
    const Sheet &out = result.sheet;
    // These are written back even when compute failed, so the document shows the defaults, the
    // amounts already worked out and the cleared totals. Discounts are not written back because
    // compute never changes them.
    for (int n = 1; n <= DdtRecord::LineCount; ++n) {
        const Line &l = out.lines[size_t(n - 1)];
        document.setText(line(LineStem::Quant, n), l.quantity);
        document.setText(line(LineStem::Prezzo, n), l.price);
        document.setText(line(LineStem::Importo, n), l.amount);
    }
    document.setText(DdtField::PercIva, out.percIva);
    document.setText(DdtField::TotImponibile, out.totImponibile);
    document.setText(DdtField::TotImposta, out.totImposta);
    document.setText(DdtField::TotIva, out.totIva);
    document.setText(DdtField::TotEsente, out.totEsente);
    document.setText(DdtField::TotFattura, out.totFattura);
    return result.problem;
}

} // namespace DdtTotals
