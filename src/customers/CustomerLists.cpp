/*
 * Builds the fixed-column list lines for the search and recontact lists, either from card texts or
 * directly from raw record bytes, which it reads field by field through the record table's offsets
 * and capacities. It also tells whether a record is marked for recontact, and gathers the customer
 * boxes of a transport document.
 */
#include "customers/CustomerLists.h"

#include "storage/FixedText.h"
#include "storage/ListLines.h"

namespace CustomerLists {

namespace {

using I = CustomerRecord::Index;

QString line(
    QStringView surname, QStringView name, QStringView phone, QStringView taxCode, QStringView town, QStringView last)
{
    QString who;
    who.reserve(surname.size() + 1 + name.size());
    who.append(surname).append(QLatin1Char(' ')).append(name);
    QString out;
    // The reserve is exact for the fixed part: the name column takes 30; "  Tel. " (7) plus 16
    // makes 23; "  C.F. " plus 16 makes 23; "  Città: " (9) plus 28 makes 37; then two blanks and
    // the last text.
    out.reserve(30 + 23 + 23 + 37 + 2 + last.size());
    ListLines::appendPadCut(out, who, 30);
    out.append(QLatin1String("  Tel. "));
    ListLines::appendPadCut(out, phone, 16);
    out.append(QLatin1String("  C.F. "));
    ListLines::appendPadCut(out, taxCode, 16);
    out.append(QStringLiteral("  Città: "));
    ListLines::appendPadCut(out, town, 28);
    out.append(QLatin1String("  "));
    out.append(last);
    return out;
}

// Loads one field straight from the record buffer at its table offset and capacity, so the buffer
// must hold a whole record.
QString field(const char *record, I index)
{
    const CustomerRecord::Field &f = CustomerRecord::fields()[size_t(index)];
    return FixedText::load(record + f.offset, f.capacity);
}

QString lineOf(const CustomerRecord::Values &v, I last)
{
    return line(v[I::Cognome], v[I::Nome], v[I::Recapito], v[I::CodFisc], v[I::ComuneRes], v[last]);
}

QString lineOf(const char *record, I last)
{
    return line(field(record, I::Cognome), field(record, I::Nome), field(record, I::Recapito),
        field(record, I::CodFisc), field(record, I::ComuneRes), field(record, last));
}

} // namespace

QString archiveName()
{
    return QStringLiteral("Clienti.pro");
}

QString customerListLine(const CustomerRecord::Values &values)
{
    return lineOf(values, I::Note);
}

QString customerListLine(const char *record)
{
    return lineOf(record, I::Note);
}

QString recontactLine(const CustomerRecord::Values &values)
{
    return lineOf(values, I::Questioni);
}

QString recontactLine(const char *record)
{
    return lineOf(record, I::Questioni);
}

bool isRecontact(const char *record)
{
    // Exact comparison with the loaded flag text; any other text, empty included, means not to
    // recontact.
    return field(record, I::Ricontatta) == QStringLiteral("Sì");
}

DocumentCustomer documentCustomer(const CustomerRecord::Values &v)
{
    // With no company name, the line starts with a blank, which FixedText::trimLow removes.
    const QString cliente = v[I::Ditta] + QLatin1Char(' ') + v[I::Cognome] + QLatin1Char(' ') + v[I::Nome];
    return {FixedText::trimLow(cliente), v[I::IndirizzoRes], v[I::CapRes], v[I::ComuneRes], v[I::ProvRes],
        v[I::PartitaIva], v[I::CodFisc]};
}

} // namespace CustomerLists
