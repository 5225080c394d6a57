/*
 * Formats a raw transport document record as one list line and tests its delivered flag, reading
 * each field at its layout offset and capacity.
 */
#include "output/DocumentLists.h"

#include "ddt/DdtRecord.h"
#include "storage/FixedText.h"
#include "storage/ListLines.h"

namespace DocumentLists {

namespace {

QString field(const char *record, DdtField id)
{
    const DdtRecord::Field &f = DdtRecord::field(id);
    return FixedText::load(record + f.offset, f.capacity);
}

} // namespace

QString documentListLine(const char *record)
{
    const QString total = field(record, DdtField::TotFattura);
    QString out;
    // 138 is the fixed width, 7+25+2+35+7+11+7+35+9 characters, so only the total, appended whole,
    // changes the length.
    out.reserve(138 + total.size());
    out.append(QLatin1String("DDT n. "));
    ListLines::appendPadCut(
        out, field(record, DdtField::NumFatt) + QLatin1String(" del ") + field(record, DdtField::Data), 25);
    out.append(QLatin1String("  "));
    ListLines::appendPadCut(out, field(record, DdtField::Cliente), 35);
    out.append(QLatin1String("  P.I. "));
    ListLines::appendPadCut(out, field(record, DdtField::IvaCliente), 11);
    out.append(QLatin1String("  Rif. "));
    ListLines::appendPadCut(out, field(record, DdtField::Riferimenti), 35);
    out.append(QStringLiteral("  Tot. \u20AC "));
    out.append(total);
    return out;
}

bool isUndelivered(const char *record)
{
    // Any other stored value, blank included, counts as delivered.
    return field(record, DdtField::Saldata) == QLatin1String("No");
}

} // namespace DocumentLists
