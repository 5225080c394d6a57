#pragma once

#include <QChar>
#include <QString>

// The check character of an Italian personal tax code (codice fiscale): 16
// characters, the last one computed from the first 15. Only that character is
// judged; where letters and digits stand inside the code plays no part.
namespace CodFisc {

constexpr int Length = 16;

// Values of a character in an odd (1st, 3rd, ... 15th) or even position of the
// published conversion tables; -1 for a character the tables do not hold,
// which is anything but 0 to 9 and A to Z.
int oddValue(QChar c);
int evenValue(QChar c);

// The check character due for the first 15 characters of code, a to z read as
// A to Z; a null QChar when code is shorter or one of them is outside the tables.
QChar checkChar(const QString &code);

// Exactly 16 characters, the last one the check character of the first 15.
bool isValid(const QString &code);

// A tax code box holding only digits (at least one) holds a VAT number, which
// firms use as their tax code; its check is the VAT number's. text is trimmed first.
bool holdsVatNumber(const QString &text);

} // namespace CodFisc
