/*
 * Pure helpers over one fixed-layout product record, given as raw bytes, and over plain values.
 * field reads any field by the offset and capacity listed in ProductRecord::fields() and trims it.
 * Every other function builds on it. Filter holds the category, checked once, and decides per
 * record whether it is listed. line, value and code read one record for the list, and the
 * remaining functions build the title, total, count and printout texts. Nothing keeps state except
 * Filter's two members.
 */
#include "inventory/Inventory.h"

#include "storage/FixedText.h"
#include "storage/ListLines.h"
#include "storage/NumberText.h"
#include "warehouse/ProductRecord.h"

namespace Inventory {

namespace {

using I = ProductRecord::Index;

// The record must hold at least offset plus capacity bytes of the chosen field.
QString field(const char *record, I index)
{
    const ProductRecord::Field &f = ProductRecord::fields()[size_t(index)];
    return FixedText::trimLow(FixedText::load(record + f.offset, f.capacity));
}

} // namespace

// Emptiness is judged on the trimmed category, but the lowered text keeps the blanks as typed, so
// " tv" only matches where a blank precedes "tv".
Filter::Filter(const QString &category)
    : m_all(FixedText::trimLow(category).isEmpty())
    , m_lowered(FixedText::lowerAscii(category))
{
}

bool Filter::lists(const char *record) const
{
    if (m_all)
        return true;
    // The emptiness test is done on the trimmed text, but the match runs on the untrimmed field
    // text.
    const ProductRecord::Field &f = ProductRecord::fields()[I::Tipologia];
    const QString category = FixedText::load(record + f.offset, f.capacity);
    return !FixedText::trimLow(category).isEmpty() && ListLines::containsLowered(category, m_lowered);
}

QString line(const char *record)
{
    const QString stored = field(record, I::Valore);
    QString out;
    // Only a capacity hint: the sum of the fixed widths and literals plus the value's length,
    // which is appended uncut.
    out.reserve(30 + 2 + 40 + 23 + 24 + 12 + stored.size());
    ListLines::appendPadCut(out, field(record, I::Codice), 30);
    out.append(QLatin1String("  "));
    // Brand and model are joined by one blank and cut or padded to 40 together; two empty fields
    // give a single blank padded out.
    ListLines::appendPadCut(out, QString(field(record, I::Marca) + QLatin1Char(' ') + field(record, I::Modello)), 40);
    out.append(QStringLiteral("  Costo: € "));
    ListLines::appendPadCut(out, field(record, I::Costo), 12);
    out.append(QLatin1String("  Giacenza: "));
    ListLines::appendPadCut(out, field(record, I::Giacenza), 12);
    out.append(QStringLiteral("  Valore: € "));
    // The value goes last and unpadded, so only the line's end varies in width.
    out.append(stored);
    return out;
}

std::optional<double> value(const char *record)
{
    // Parses the same trimmed Valore text the line shows.
    return ParseNumber(field(record, I::Valore));
}

QString code(const char *record)
{
    return field(record, I::Codice);
}

QString categoryTitle(const QString &category)
{
    const QString trimmed = FixedText::trimLow(category);
    return trimmed.isEmpty() ? QStringLiteral("Tutti gli articoli in magazzino.") : trimmed;
}

QString totalText(double total)
{
    // Rounded to four decimals before being turned into text, so float noise in the running sum
    // does not show.
    return QStringLiteral("€ ") + AmountText(NumberText(RoundDecimals(total, 4)));
}

QString countText(qsizetype lines)
{
    return QStringLiteral("Il presente inventario contiene %1 articoli.").arg(lines);
}

QString printTitle(const QString &category)
{
    return QStringLiteral("Inventario merce - Tipologia: ") + categoryTitle(category);
}

QStringList printedLines(const QStringList &lines, const QString &total)
{
    QStringList out = lines;
    // The total is trimmed again, so a padded label text prints without blanks.
    out << QString(26, QLatin1Char('-')) << QStringLiteral("VALORE TOTALE: ") + FixedText::trimLow(total);
    return out;
}

QStringList incompletePrintedLines(const QStringList &lines, double partialTotal)
{
    // The partial total is formatted here with totalText, because the window's label shows it
    // unformatted when the scan stopped.
    QStringList out = printedLines(lines, totalText(partialTotal));
    out << QStringLiteral("INVENTARIO INCOMPLETO: il valore totale comprende soltanto gli articoli elencati.");
    return out;
}

QString incompleteCountText(qsizetype lines)
{
    return QStringLiteral("Inventario incompleto: sono elencati soltanto %1 articoli.").arg(lines);
}

QString incompleteWarning(const QString &code, qint64 number)
{
    return QStringLiteral("Attenzione: la scheda n. %1 (codice articolo \"%2\") contiene un valore non numerico."
                          "\r\n\r\nL'inventario è incompleto: le schede successive e il loro valore non sono stati "
                          "conteggiati.")
        .arg(number)
        .arg(code);
}

} // namespace Inventory
