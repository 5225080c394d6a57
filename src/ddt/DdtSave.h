#pragma once

#include "ddt/DdtRecord.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// The checks a document passes before Save writes it, and Save's messages.

// A date text "d/m/y" or "d/m" (the current year): blanks (spaces) around the
// numbers and one trailing "/" allowed; a one- or two-digit year lies in the
// hundred years from currentYear - 50; the date must exist in the calendar.
bool IsValidDate(const QString &text, int currentYear);
// The date such a text stands for; nothing when IsValidDate is false.
std::optional<QDate> ReadDate(const QString &text, int currentYear);

namespace DdtSave {

struct Refusal {
    FieldId field;   // whose box gets the focus: Cliente, NumFatt or Data
    QString message; // the warning shown
};

// The first check the document fails (customer, number, date present, date
// valid, in this order), or nothing when it may be written.
std::optional<Refusal> refusal(const DdtDocument &document, int currentYear);

// The number after number that taken() does not hold: its last run of digits
// counted on (keeping leading zeros), or "-2", "-3" … after a number without
// digits.
QString nextFreeNumber(const QString &number, const std::function<bool(const QString &)> &taken);
// Warning shown when another copy stored a document with this number first.
QString duplicateNumberMessage(const QString &number, const QString &proposed);

// Information shown after replacing the record of the current document.
QString updatedMessage();
// Information shown after appending a new document.
QString insertedMessage();

} // namespace DdtSave
