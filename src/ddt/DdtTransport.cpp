/*
 * Builds the table of the seven transport boxes from each record field's name and typing limit
 * plus a fixed caption. It also supplies the date and time texts and the trimmed values that the
 * transport data window works with. The table is built on the first call to boxes() and reused
 * after that. trimmed() walks this table, so only its seven fields come out.
 */
#include "ddt/DdtTransport.h"

#include "storage/FixedText.h"

namespace DdtTransport {

const std::vector<Box> &boxes()
{
    // A function-local static is initialised once, on first use, and every caller gets the same
    // vector, in the order of the captions below.
    static const std::vector<Box> all = [] {
        const std::pair<DdtField, const char *> captions[] = {
            {DdtField::Vettore, "Vettore:"},
            {DdtField::Destinazione, "Destinazione merce:"},
            {DdtField::Causale, "Causale del trasporto:"},
            {DdtField::Aspetto, "Aspetto esteriore dei beni:"},
            {DdtField::OraPartenza, "Ora e data inizio trasporto:"},
            {DdtField::OraConsegna, "Ora e data consegna:"},
            {DdtField::Porto, "Porto:"},
        };
        std::vector<Box> out;
        for (const auto &[id, caption] : captions) {
            const DdtRecord::Field &f = DdtRecord::field(id);
            // The box name is "txt" followed by the record field's name, and the typing limit
            // comes from the record field rather than from this table.
            out.push_back({id, f.name, QStringLiteral("txt") + f.name, QString::fromUtf8(caption), f.maxLength});
        }
        return out;
    }();
    return all;
}

QStringList portoChoices()
{
    return {QStringLiteral("Franco"), QStringLiteral("Assegnato")};
}

QString dateText(const QDate &date)
{
    // In the QDate format "MM" is the month and "mm" would be minutes; day and month are
    // zero-padded to two digits.
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const QDate &date, const QTime &time)
{
    return QStringLiteral("Ore ") + time.toString(QStringLiteral("HH:mm")) + QStringLiteral(" del ") + dateText(date);
}

FieldValues trimmed(const FieldValues &values)
{
    FieldValues out;
    // Only the seven transport fields are copied, so any other key in values is dropped.
    for (const Box &b : boxes())
        out.insert(b.field, FixedText::trimLow(values.value(b.field)));
    return out;
}

} // namespace DdtTransport
