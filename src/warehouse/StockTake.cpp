/*
 * Changes a product record's stock directly in its bytes. field and store find a field by its
 * offset and capacity in ProductRecord::fields() and touch no other byte. take and putBack parse
 * the stock and the quantity, compute the new stock, and recompute the value with
 * ProductCalc::stockValue from the cost, the new stock and the old value. Only then do they store
 * the stock and the value. If either number fails to parse, nothing is written.
 */
#include "warehouse/StockTake.h"

#include "storage/FixedText.h"
#include "storage/ListLines.h"
#include "storage/NumberText.h"
#include "warehouse/ProductCalc.h"

namespace StockTake {

namespace {

using I = ProductRecord::Index;

QString field(const char *record, I index)
{
    const ProductRecord::Field &f = ProductRecord::fields()[size_t(index)];
    return FixedText::trimLow(FixedText::load(record + f.offset, f.capacity));
}

void store(QByteArray &record, I index, const QString &text)
{
    const ProductRecord::Field &f = ProductRecord::fields()[size_t(index)];
    // Writes in place through record.data() without resizing, so the record must already hold Size
    // bytes.
    FixedText::storeInto(record.data() + f.offset, text, f.capacity);
}

} // namespace

QString importLine(const char *record)
{
    QString out;
    ListLines::appendPadCut(out, field(record, I::Codice), 30);
    out.append(QLatin1String("  "));
    ListLines::appendPadCut(out, field(record, I::Descrizione), 45);
    out.append(QLatin1String("  Prezzo: "));
    ListLines::appendPadCut(out, field(record, I::Prezzo), 15);
    out.append(QLatin1String("  Giacenza: "));
    // The stock comes last and is not padded, so the line's length varies with it.
    out.append(field(record, I::Giacenza));
    return out;
}

Result take(QByteArray &record, const QString &quantity)
{
    const QString stockText = field(record.constData(), I::Giacenza);
    const std::optional<double> q = ParseNumber(quantity);
    const std::optional<double> s = ParseNumber(stockText);
    if (!q || !s)
        return {Outcome::Unreadable, stockText, field(record.constData(), I::Valore)};
    // A quantity equal to the stock is accepted and leaves the stock at zero; for example, stock
    // "3" minus quantity "3" gives 0.
    if (*q > *s)
        return {Outcome::MoreThanStock, stockText, field(record.constData(), I::Valore)};
    // The difference is formatted by NumberText and cut to the 15-character capacity of Giacenza,
    // so that the later store fits the field.
    const QString stock = NumberText(*s - *q).left(ProductRecord::fields()[I::Giacenza].capacity);
    const ProductCalc::Stock value
        = ProductCalc::stockValue({field(record.constData(), I::Costo), stock, field(record.constData(), I::Valore)});
    store(record, I::Giacenza, stock);
    store(record, I::Valore, value.value);
    return {Outcome::Taken, stock, value.value};
}

Result putBack(QByteArray &record, const QString &quantity)
{
    const QString stockText = field(record.constData(), I::Giacenza);
    const std::optional<double> q = ParseNumber(quantity);
    const std::optional<double> s = ParseNumber(stockText);
    if (!q || !s)
        return {Outcome::Unreadable, stockText, field(record.constData(), I::Valore)};
    // Unlike take, there is no upper bound here: any readable quantity is added to the stock.
    const QString stock = NumberText(*s + *q).left(ProductRecord::fields()[I::Giacenza].capacity);
    const ProductCalc::Stock value
        = ProductCalc::stockValue({field(record.constData(), I::Costo), stock, field(record.constData(), I::Valore)});
    store(record, I::Giacenza, stock);
    store(record, I::Valore, value.value);
    // A put-back also reports Outcome::Taken, which is the one success outcome.
    return {Outcome::Taken, stock, value.value};
}

QString quantityOnLeave(const QString &text)
{
    if (text.isEmpty())
        return text;
    const std::optional<double> x = ParseNumber(text);
    // Text that does not parse becomes "0". A readable number is rounded to four decimals before
    // NumberText formats it.
    return x ? NumberText(RoundDecimals(*x, 4)) : QStringLiteral("0");
}

} // namespace StockTake
