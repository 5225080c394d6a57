#pragma once

#include <QString>

// Credit card numbers: the Luhn check digit and the card type read from the
// first digits. The length of the number is not judged.
namespace Carta {

// Only the first 20 characters of a text are read for the number.
constexpr int ReadChars = 20;

// The digits 0 to 9 among the first 20 characters of text, in order; every
// other character (blank, dash) is skipped.
QString cardDigits(const QString &text);

// 0 when the card digits fail the Luhn check or there are none; otherwise the
// first digit minus 2 (3 gives 1, 4 gives 2, 5 gives 3, 6 gives 4; 0, 1 and 2
// give -2 to 0, 7 to 9 give 5 to 7).
int typeCode(const QString &text);

// "Visa", "American Express" ...; empty when the number fails the check or
// its first digits name no known type (32 or 39, or a first digit 0-2, 7-9).
QString typeName(const QString &text);

} // namespace Carta
