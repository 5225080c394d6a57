#pragma once

#include <QString>

#include <optional>

// Amounts, quantities, percentages and stock figures live as texts with ","
// as decimal separator and no thousands separator; these are the only
// conversions between such texts and numbers.

// Optional sign, decimal digits with at most one ",", surrounding blanks ignored
// (an exponent such as the one NumberText writes for huge values is also read).
// Anything else, the empty text included, is a conversion failure.
std::optional<double> ParseNumber(const QString &text);
// The same texts read to the nearest extended-precision value, for the
// computations that take their operands in extended precision.
std::optional<long double> ParseNumberLong(const QString &text);

// At most 15 significant digits, shortest form: 18,9  12  0,1235  -3,5.
QString NumberText(double x);

// Rounds to d decimals, halves away from zero, computed in extended precision
// from the binary value: 1,005 (stored just below) gives 1,00 at two decimals.
double RoundDecimals(double x, int d);

// Display form of an amount, with at least two decimals: 12 -> 12,00, 18,9 -> 18,90;
// the exponent form of 10^15 and more is kept as it is (1E20).
QString AmountText(const QString &text);

// NumberText(RoundDecimals(ParseNumber(NumberText(x)), d)): the value is rounded
// after passing through its 15-digit text.
QString RoundedText(double x, int d);

// Number boxes on leaving: a blank text stays as it is, a number becomes
// NumberText(RoundDecimals(x, 4)), anything else becomes empty.
QString DecimalText(const QString &text);

// Price boxes on leaving: blank becomes empty, a number becomes
// AmountText(NumberText(RoundDecimals(x, 4))), anything else "0,00".
QString PriceText(const QString &text);

// True when every character is 0 to 9 (true for the empty text).
bool IsAllDigits(const QString &text);
