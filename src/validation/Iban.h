#pragma once

#include <QString>

// The IBAN check of ISO 13616 (ISO 7064 MOD 97-10).
namespace Iban {

// The length of an Italian IBAN, the only one the check window accepts.
constexpr int Length = 27;

// The remainder modulo 97 (0 to 96) of the IBAN read as a number: blanks
// removed, a to z raised, the first "IBAN" in it dropped, the first four characters
// moved to the end and each letter A to Z read as 10 to 35. A character that
// is still no digit after that (an accented letter, a dash) gives 0, as does
// an empty text.
int remainder(const QString &text);

// The remainder is 1.
bool isValid(const QString &text);

} // namespace Iban
