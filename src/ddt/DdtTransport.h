#pragma once

#include "ddt/DdtRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

// The seven transport values of a document and the date and time texts that
// the transport data window and the date picker write.
namespace DdtTransport {

struct Box {
    DdtField id;   // the record field, held in the document window as "mem" + field
    QString field; // its name, which the transport data window's names repeat
    QString box;   // box of the transport data window: "txt" + field
    QString caption;
    int maxLength; // the record field's typing limit
};
// Vettore, Destinazione, Causale, Aspetto, OraPartenza, OraConsegna, Porto.
const std::vector<Box> &boxes();

// What the carriage terms box offers; any other text is accepted too.
QStringList portoChoices();

// Dates are shown and stored as dd/mm/yyyy.
QString dateText(const QDate &date);
// "Ore 09:05 del 14/03/2024".
QString timeText(const QDate &date, const QTime &time);

// The seven values with blanks removed at both ends, as Applica hands them over.
FieldValues trimmed(const FieldValues &values);

} // namespace DdtTransport
