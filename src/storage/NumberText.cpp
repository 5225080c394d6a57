/*
 * Converts between numbers and texts that use a comma as the decimal separator. ParseNumber checks
 * the shape character by character and rebuilds it in C-locale form before converting.
 * ParseNumberLong runs that same check first, then reads in extended precision. NumberText writes
 * 15 significant digits with a comma and a short exponent. The box functions chain parsing,
 * RoundDecimals and NumberText, and AmountText pads to two decimals.
 */
#include "NumberText.h"

#include "FixedText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdio>

std::optional<double> ParseNumber(const QString &text)
{
    const QString t = FixedText::trimLow(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    QByteArray c;
    c.reserve(n);
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        c.append(char(t[i++].unicode()));
    int digits = 0;
    bool separator = false;
    for (; i < n; ++i) {
        const QChar ch = t[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            c.append(char(ch.unicode()));
            ++digits;
        } else if (ch == QLatin1Char(',') && !separator) {
            separator = true;
            // The first comma becomes the C decimal point. A second comma ends the loop and fails
            // the i != n test, so "1,2,3" is rejected, while "  -12,5 " becomes "-12.5".
            c.append('.');
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e'))) {
        c.append('e');
        ++i;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            c.append(char(t[i++].unicode()));
        int expDigits = 0;
        for (; i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i, ++expDigits)
            c.append(char(t[i].unicode()));
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(QLatin1String(c), &ok);
    // A refused conversion and an infinite result, such as one from an exponent too large, both
    // give nullopt.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long double> ParseNumberLong(const QString &text)
{
    // The shape check is ParseNumber's, so from_chars only ever sees a sign, digits, one point and
    // an optional exponent.
    if (!ParseNumber(text))
        return std::nullopt;
    // from_chars ignores the locale and takes no "+".
    QByteArray c = FixedText::trimLow(text).toLatin1();
    c.replace(',', '.');
    if (c.startsWith('+'))
        c.remove(0, 1);
    long double v = 0;
    const char *end = c.constData() + c.size();
    const std::from_chars_result r = std::from_chars(c.constData(), end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString NumberText(double x)
{
    // Negative zero compares equal to 0.0, so it also prints as "0".
    if (x == 0.0 || !std::isfinite(x))
        return QStringLiteral("0");
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    QString out = QString::fromLatin1(buf);
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype e = out.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1e+15 -> 1E15, 1e-05 -> 1E-5
        QString mantissa = out.left(e);
        const int exponent = out.mid(e + 1).toInt();
        // The exponent is rebuilt as an integer, which drops its plus sign and leading zeros:
        // 1.5e+20 gives "1,5E20".
        out = mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    return out;
}

double RoundDecimals(double x, int d)
{
    // Mirroring makes halves round away from zero: -12,5 at no decimals gives -13.
    if (x < 0)
        return -RoundDecimals(-x, d);
    long double f = 1.0L;
    for (int i = 0; i < d; ++i)
        f *= 10.0L;
    const long double scaled = static_cast<long double>(x) * f + 0.5L;
    // A d of 0 or less leaves f at 1 and rounds to a whole number: 12,5 becomes 12,5 + 0,5 = 13,
    // truncated to 13.
    return static_cast<double>(std::trunc(scaled) / f);
}

QString AmountText(const QString &text)
{
    QString t = text;
    // A huge amount in NumberText's exponent form stays readable only as it is: "1E20,00" is no number.
    const bool exponent = t.contains(QLatin1Char('E')) || t.contains(QLatin1Char('e'));
    if (!t.contains(QLatin1Char(',')) && !exponent)
        t += QLatin1String(",00");
    if (FixedText::trimLow(t) == QLatin1String(","))
        t = QStringLiteral("0,00");
    // ",5" becomes "0,5" here, and the last step then makes it "0,50".
    if (t.startsWith(QLatin1Char(',')))
        t = QLatin1Char('0') + FixedText::trimLow(t);
    if (t.endsWith(QLatin1Char(',')))
        t = FixedText::trimLow(t) + QLatin1String("00");
    const qsizetype n = t.size();
    if (n >= 2 && t[n - 2] == QLatin1Char(',') && t[n - 1].isDigit() && t[n - 1].unicode() < 128)
        t = FixedText::trimLow(t) + QLatin1Char('0');
    return t;
}

QString RoundedText(double x, int d)
{
    const std::optional<double> again = ParseNumber(NumberText(x));
    // If its own text fails to parse, x itself is rounded instead.
    return NumberText(RoundDecimals(again.value_or(x), d));
}

QString DecimalText(const QString &text)
{
    if (FixedText::trimLow(text).isEmpty())
        return text;
    const std::optional<double> x = ParseNumber(text);
    return x ? NumberText(RoundDecimals(*x, 4)) : QString();
}

QString PriceText(const QString &text)
{
    if (FixedText::trimLow(text).isEmpty())
        return QString();
    const std::optional<double> x = ParseNumber(text);
    return x ? AmountText(NumberText(RoundDecimals(*x, 4))) : QStringLiteral("0,00");
}

bool IsAllDigits(const QString &text)
{
    for (const QChar c : text) {
        // Only ASCII 0 to 9 pass; digits from other scripts fail.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
