/*
 * Fixed-point arithmetic on 128-bit integers, where a value is a count of 10^-scale units. parse
 * reads a sign, digits and one comma into units at the requested scale. rescale and divideRounded
 * move between scales, rounding half away from zero. xmlText and amountText turn units back into
 * text, with "." or "," as the separator.
 */
#include "invoices/Decimal.h"

#include "storage/FixedText.h"

namespace Decimal {

// Non-positive n gives 1; powers up to 10^38 fit in a signed __int128.
Units power10(int n)
{
    Units p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

Units divideRounded(Units value, Units divisor)
{
    const bool negative = value < 0;
    const Units magnitude = negative ? -value : value;
    // Rounding the magnitude keeps it symmetric: 25/10 gives (25+5)/10 = 3, and -25/10 gives -3.
    const Units q = (magnitude + divisor / 2) / divisor;
    return negative ? -q : q;
}

Units rescale(Units value, int from, int to)
{
    // Going up is exact (5 from scale 1 to scale 3 is 500); going down rounds (12345 from scale 4
    // to scale 2 is 123, and 12350 is 124).
    if (to >= from)
        return value * power10(to - from);
    return divideRounded(value, power10(from - to));
}

std::optional<Units> parse(const QString &text, int scale)
{
    const QString t = FixedText::trimLow(text);
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    Units whole = 0;
    Units fraction = 0;
    int fractionDigits = 0;
    int digits = 0;
    bool comma = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only the first comma is the separator; a second one fails as a non-digit. ",5" is
        // accepted because fraction digits count too.
        if (c == u',' && !comma) {
            comma = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
        if (!comma) {
            // Stops the integer part at 26 digits, so whole times 10^scale stays in range for
            // small scales.
            if (whole > power10(24))
                return std::nullopt;
            whole = whole * 10 + (c.unicode() - '0');
        } else if (fractionDigits < 30) {
            fraction = fraction * 10 + (c.unicode() - '0');
            ++fractionDigits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // "21,13" at scale 4 gives 21*10000 + rescale(13, 2, 4) = 211300; "1,23456" at scale 2 gives
    // 100 + 23 = 123.
    const Units value = whole * power10(scale) + rescale(fraction, fractionDigits, scale);
    return negative ? -value : value;
}

QString xmlText(Units value, int scale, int minDecimals)
{
    const bool negative = value < 0;
    Units magnitude = negative ? -value : value;
    const Units unit = power10(scale);
    Units whole = magnitude / unit;
    Units fraction = magnitude % unit;
    QString wholeText;
    do {
        // The do-while writes at least one digit, so a zero integer part shows as "0".
        wholeText.prepend(QChar(char16_t(u'0' + int(whole % 10))));
        whole /= 10;
    } while (whole > 0);
    QString fractionText(scale, u'0');
    for (int i = scale - 1; i >= 0; --i) {
        fractionText[i] = QChar(char16_t(u'0' + int(fraction % 10)));
        fraction /= 10;
    }
    int keep = scale;
    // With scale 4 and minDecimals 2, 81351 gives "8.1351" and 220000 gives "22.00".
    while (keep > minDecimals && fractionText[keep - 1] == u'0')
        --keep;
    fractionText.truncate(keep);
    // Pads only when minDecimals exceeds scale.
    for (int i = keep; i < minDecimals; ++i)
        fractionText += u'0';
    QString out = negative && magnitude != 0 ? QStringLiteral("-") : QString();
    out += wholeText;
    if (!fractionText.isEmpty())
        out += u'.' + fractionText;
    return out;
}

QString amountText(Units value, int scale)
{
    // 211300 at scale 4 becomes 2113, then "21.13", then "21,13"; there is no thousands separator.
    return xmlText(rescale(value, scale, 2), 2, 2).replace(u'.', u',');
}

} // namespace Decimal
