/*
 * Builds the product list line, the below-minimum rule, the incomplete-list warning and the web
 * search address. Each can start either from a card's values or from a raw fixed-width record.
 * Both productListLine overloads trim every field and pass it to the same formatter, so a card and
 * its record yield the same line.
 */
#include "warehouse/ProductLists.h"

#include "storage/FixedText.h"
#include "storage/ListLines.h"
#include "storage/NumberText.h"

#include <QUrl>

namespace ProductLists {

namespace {

using I = ProductRecord::Index;

// Looks up the field's offset and capacity in ProductRecord's table, loads that slice of the raw
// record, and trims it.
QString field(const char *record, I index)
{
    const ProductRecord::Field &f = ProductRecord::fields()[size_t(index)];
    return FixedText::trimLow(FixedText::load(record + f.offset, f.capacity));
}

QString line(const QString &code, const QString &brand, const QString &model, const QString &cost, const QString &stock,
    const QString &notes)
{
    QString out;
    // 30 + 2 + 40 cover the code, the gap, and brand with model; 21 is "  Costo: " (9 characters)
    // plus 12 columns; 24 is "  Giacenza: " (12) plus 12; 8 is "  Note: ". The notes then follow
    // at full length.
    out.reserve(30 + 2 + 40 + 21 + 24 + 8 + notes.size());
    ListLines::appendPadCut(out, code, 30);
    out.append(QLatin1String("  "));
    // Brand and model are joined by one blank before the text is cut, so a long brand can push the
    // model out of the 40 columns.
    ListLines::appendPadCut(out, QString(brand + QLatin1Char(' ') + model), 40);
    out.append(QLatin1String("  Costo: "));
    ListLines::appendPadCut(out, cost, 12);
    out.append(QLatin1String("  Giacenza: "));
    ListLines::appendPadCut(out, stock, 12);
    out.append(QLatin1String("  Note: "));
    out.append(notes);
    return out;
}

} // namespace

QString archiveName()
{
    return QStringLiteral("Magazzino.pro");
}

QString productListLine(const ProductRecord::Values &v)
{
    const auto t = [&v](I i) { return FixedText::trimLow(v[size_t(i)]); };
    return line(t(I::Codice), t(I::Marca), t(I::Modello), t(I::Costo), t(I::Giacenza), t(I::Note));
}

QString productListLine(const char *record)
{
    return line(field(record, I::Codice), field(record, I::Marca), field(record, I::Modello), field(record, I::Costo),
        field(record, I::Giacenza), field(record, I::Note));
}

std::optional<bool> isBelowMinimum(const char *record)
{
    const std::optional<double> stock = ParseNumber(field(record, I::Giacenza));
    const std::optional<double> threshold = ParseNumber(field(record, I::Sottoscorta));
    if (!stock || !threshold)
        return std::nullopt;
    // Equality counts as below minimum: a stock of 5 with a threshold of 5 gives true.
    return *stock <= *threshold;
}

QString incompleteListWarning(const char *record, qint64 number)
{
    // The two chained arg calls fill %1 with the number as passed and %2 with the record's trimmed
    // code.
    return QStringLiteral("Attenzione: la scheda n. %1 (codice articolo \"%2\") contiene una giacenza, una "
                          "soglia o un valore non numerico.\r\n\r\nL'elenco è incompleto: le schede successive "
                          "non sono state esaminate.")
        .arg(number)
        .arg(field(record, I::Codice));
}

QString webSearchAddress(const QString &brand, const QString &model)
{
    const QString query = FixedText::trimLow(brand) + QLatin1Char(' ') + FixedText::trimLow(model);
    // The whole query is percent-encoded, so characters such as "&" or "#" stay inside the q
    // parameter.
    return QStringLiteral("https://www.google.com/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query));
}

} // namespace ProductLists
