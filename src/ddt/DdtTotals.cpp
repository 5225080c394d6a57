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

// Steps 2 to 9 of one line; false when one of its texts is not a number.
bool computeLine(Line &line)
{
    if (blank(line.quantity))
        line.quantity = QStringLiteral("1");
    if (blank(line.price))
        line.price = QStringLiteral("0,00");

    double discount = 0;
    if (!blank(line.discount)) {
        const std::optional<double> d = ParseNumber(line.discount);
        if (!d)
            return false;
        discount = *d;
    }
    // Price and quantity are read in extended precision; the discount is stored.
    const std::optional<long double> price = ParseNumberLong(line.price);
    if (!price)
        return false;
    const std::optional<long double> quantity = ParseNumberLong(line.quantity);
    if (!quantity)
        return false;

    const double gross = stored(*price * *quantity);
    const double cut = stored(static_cast<long double>(gross) * discount / 100);
    const double net = stored(static_cast<long double>(gross) - cut);
    line.amount = roundedAmount(net, 4);
    return true;
}

Result failed(Sheet sheet)
{
    const QString zero = QStringLiteral("0,00");
    sheet.totImponibile = zero;
    sheet.totImposta = zero;
    sheet.totIva = zero;
    sheet.totEsente = zero;
    sheet.totFattura = zero;
    return {std::move(sheet), false};
}

} // namespace

Result compute(Sheet sheet)
{
    for (Line &line : sheet.lines) {
        if (blank(line.quantity) && blank(line.price))
            continue;
        if (!computeLine(line))
            return failed(std::move(sheet));
    }

    double taxable = 0;
    double exempt = 0;
    for (const Line &line : sheet.lines) {
        double amount = 0;
        if (!blank(line.amount)) {
            const std::optional<double> a = ParseNumber(line.amount);
            if (!a)
                return failed(std::move(sheet));
            amount = *a;
        }
        double &sum = line.exempt ? exempt : taxable;
        sum = stored(static_cast<long double>(sum) + amount);
    }

    sheet.totImponibile = roundedAmount(taxable, 2);
    if (blank(sheet.percIva))
        sheet.percIva = QStringLiteral("0");
    const std::optional<double> rate = ParseNumber(sheet.percIva);
    if (!rate)
        return failed(std::move(sheet));
    const double tax = stored(static_cast<long double>(*rate) * taxable / 100);
    const double taxIncluded = stored(static_cast<long double>(taxable) + tax);
    sheet.totImposta = AmountText(NumberText(RoundDecimals(tax, 2)));
    sheet.totIva = AmountText(NumberText(RoundDecimals(taxIncluded, 2)));
    sheet.totEsente = roundedAmount(exempt, 2);
    const double grand = stored(static_cast<long double>(taxIncluded) + exempt);
    sheet.totFattura = AmountText(NumberText(RoundDecimals(grand, 2)));
    return {std::move(sheet), true};
}

bool compute(DdtDocument &document)
{
    using DdtRecord::line;
    Sheet sheet;
    for (int n = 1; n <= DdtRecord::LineCount; ++n) {
        Line &l = sheet.lines[size_t(n - 1)];
        l.quantity = document.text(line(LineStem::Quant, n));
        l.price = document.text(line(LineStem::Prezzo, n));
        l.discount = document.text(line(LineStem::PercSconto, n));
        l.amount = document.text(line(LineStem::Importo, n));
        l.exempt = document.flag(line(LineStem::Es, n)).value_or(false);
    }
    sheet.percIva = document.text(DdtField::PercIva);

    const Result result = compute(std::move(sheet));
    const Sheet &out = result.sheet;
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
    return result.complete;
}

} // namespace DdtTotals
