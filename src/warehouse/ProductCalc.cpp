/*
 * Computes the product card's price, stock-value and stock-change figures, and the text a number
 * box takes when it is left, working only on the texts the boxes hold. Each calculator first turns
 * a blank text into "0" or "0,00", then parses the texts. If any text is unreadable, it returns
 * all three texts reset with valid set to false. Otherwise it fills in only the one derived field.
 */
#include "warehouse/ProductCalc.h"

#include "storage/FixedText.h"
#include "storage/NumberText.h"

namespace ProductCalc {

namespace {

const QString kZeroAmount = QStringLiteral("0,00");
const QString kZero = QStringLiteral("0");

// A text that trims to empty gives the fallback; any other text is kept untrimmed, exactly as
// typed.
QString orDefault(const QString &text, const QString &fallback)
{
    return FixedText::trimLow(text).isEmpty() ? fallback : text;
}

// Net and gross become "0,00", rate becomes "0", and valid is false; addVat and removeVat both
// return this when any of their texts fails to parse.
Prices resetPrices()
{
    return {kZeroAmount, kZero, kZeroAmount, false};
}

} // namespace

QString amountOnLeave(const QString &text)
{
    const std::optional<double> x = ParseNumber(text);
    if (!x)
        return kZeroAmount;
    // The value is rounded to four decimals before it is formatted as an amount.
    return AmountText(NumberText(RoundDecimals(*x, 4)));
}

QString wholeOnLeave(const QString &text)
{
    const std::optional<double> x = ParseNumber(text);
    if (!x)
        return kZero;
    return NumberText(RoundDecimals(*x, 0));
}

QString stockOnLeave(const QString &text)
{
    if (FixedText::trimLow(text).isEmpty())
        return kZero;
    const std::optional<double> x = ParseNumber(text);
    // A non-blank text that does not parse comes back unchanged, so the card can refuse it rather
    // than silently zeroing it.
    return x ? NumberText(*x) : text;
}

Prices addVat(const Prices &in)
{
    Prices out{orDefault(in.net, kZeroAmount), orDefault(in.rate, kZero), orDefault(in.gross, kZeroAmount)};
    const std::optional<double> p = ParseNumber(out.net);
    const std::optional<double> r = ParseNumber(out.rate);
    // The old gross price is read only to be checked, as every other box.
    if (!p || !r || !ParseNumber(out.gross))
        return resetPrices();
    // Example: net 100 at rate 22 gives vat 22, and the gross becomes 122 rounded to cents.
    const double vat = *p * *r / 100;
    out.gross = AmountText(RoundedText(*p + vat, 2));
    return out;
}

Prices removeVat(const Prices &in)
{
    Prices out{in.net, orDefault(in.rate, kZero), orDefault(in.gross, kZeroAmount)};
    const std::optional<double> r = ParseNumber(out.rate);
    const std::optional<double> g = ParseNumber(out.gross);
    if (!r || !g)
        return resetPrices();
    // Example: gross 122 at rate 22 gives 122 × 100 / 122 = 100 as the net, rounded to cents on
    // the next lines.
    const double net = *g * 100 / (*r + 100);
    out.rate = NumberText(*r);
    out.net = AmountText(RoundedText(net, 2));
    return out;
}

Stock stockValue(const Stock &in)
{
    Stock out{orDefault(in.cost, kZeroAmount), orDefault(in.stock, kZero), orDefault(in.value, kZeroAmount)};
    const std::optional<double> c = ParseNumber(out.cost);
    const std::optional<double> s = ParseNumber(out.stock);
    if (!c || !s)
        return {kZeroAmount, kZero, kZeroAmount, false};
    out.value = AmountText(RoundedText(*c * *s, 2));
    return out;
}

StockChange stockTotal(const StockChange &in, bool add)
{
    StockChange out{orDefault(in.current, kZero), orDefault(in.quantity, kZero), orDefault(in.total, kZero)};
    const std::optional<double> a = ParseNumber(out.current);
    const std::optional<double> b = ParseNumber(out.quantity);
    if (!a || !b)
        return {kZero, kZero, kZero, false};
    // Example: current 10 and quantity 3 give 13 when adding and 7 when removing; the total is not
    // rounded.
    out.total = NumberText(add ? *a + *b : *a - *b);
    return out;
}

} // namespace ProductCalc
