#include "ddt/DdtTransport.h"

#include "storage/FixedText.h"

namespace DdtTransport {

const std::vector<Box> &boxes()
{
    static const std::vector<Box> all = {
        {QStringLiteral("Vettore"), QStringLiteral("txtVettore"), QStringLiteral("Vettore:"), 50},
        {QStringLiteral("Destinazione"), QStringLiteral("txtDestinazione"), QStringLiteral("Destinazione merce:"), 50},
        {QStringLiteral("Causale"), QStringLiteral("txtCausale"), QStringLiteral("Causale del trasporto:"), 50},
        {QStringLiteral("Aspetto"), QStringLiteral("txtAspetto"), QStringLiteral("Aspetto esteriore dei beni:"), 50},
        {QStringLiteral("OraPartenza"), QStringLiteral("txtOraPartenza"),
            QStringLiteral("Ora e data inizio trasporto:"), 50},
        {QStringLiteral("OraConsegna"), QStringLiteral("txtOraConsegna"), QStringLiteral("Ora e data consegna:"), 50},
        {QStringLiteral("Porto"), QStringLiteral("txtPorto"), QStringLiteral("Porto:"), 30},
    };
    return all;
}

QStringList portoChoices()
{
    return {QStringLiteral("Franco"), QStringLiteral("Assegnato")};
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const QDate &date, const QTime &time)
{
    return QStringLiteral("Ore ") + time.toString(QStringLiteral("HH:mm")) + QStringLiteral(" del ") + dateText(date);
}

FieldValues trimmed(const FieldValues &values)
{
    FieldValues out;
    for (const Box &b : boxes())
        out.insert(b.field, FixedText::trimLow(values.value(b.field)));
    return out;
}

} // namespace DdtTransport
