#include "validation/CodFisc.h"

#include "storage/FixedText.h"

namespace CodFisc {

namespace {

// Odd positions, letters A to Z; each digit takes the value of the letter in
// its place of the alphabet (0 as A, 1 as B, ... 9 as J).
constexpr int kOddLetters[26]
    = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

int digitIndex(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

int letterIndex(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() - 'A' : -1;
}

} // namespace

int oddValue(QChar c)
{
    if (const int d = digitIndex(c); d >= 0)
        return kOddLetters[d];
    if (const int l = letterIndex(c); l >= 0)
        return kOddLetters[l];
    return -1;
}

int evenValue(QChar c)
{
    if (const int d = digitIndex(c); d >= 0)
        return d;
    return letterIndex(c);
}

QChar checkChar(const QString &code)
{
    if (code.size() < Length - 1)
        return QChar();
    const QString upper = FixedText::upperAscii(code.left(Length - 1));
    int sum = 0;
    for (int i = 0; i < Length - 1; ++i) {
        // i counts from 0, so an even i is an odd position.
        const int value = i % 2 == 0 ? oddValue(upper.at(i)) : evenValue(upper.at(i));
        if (value < 0)
            return QChar();
        sum += value;
    }
    return QChar('A' + sum % 26);
}

bool isValid(const QString &code)
{
    if (code.size() != Length)
        return false;
    const QChar expected = checkChar(code);
    return !expected.isNull() && FixedText::upperAscii(code).at(Length - 1) == expected;
}

bool holdsVatNumber(const QString &text)
{
    const QString t = FixedText::trimLow(text);
    if (t.isEmpty())
        return false;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace CodFisc
