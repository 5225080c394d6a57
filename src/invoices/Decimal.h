#pragma once

#include <QString>

#include <optional>

// Exact decimal figures for invoices: a value is an integer count of units of
// 10^-scale, so sums and products never drift the way binary fractions do and
// the totals keep to the Exchange System's tolerances.
namespace Decimal {

using Units = __int128;

// Units of 10^-scale for a number text ("21,13", "-5", ",5"; blanks around
// ignored), rounded half away from zero when it has more decimals. Nothing for
// any other text, the empty text included, or a value too large.
std::optional<Units> parse(const QString &text, int scale);

// value (units of 10^-from) in units of 10^-to, rounded half away from zero.
Units rescale(Units value, int from, int to);

// value / divisor rounded half away from zero; divisor > 0.
Units divideRounded(Units value, Units divisor);

Units power10(int n);

// The value with "." as separator, at least minDecimals and at most scale
// decimals, trailing zeros beyond minDecimals dropped: "8.1351", "22.00".
QString xmlText(Units value, int scale, int minDecimals);
// The same with "," and exactly two decimals, as the program shows amounts.
QString amountText(Units value, int scale);

} // namespace Decimal
