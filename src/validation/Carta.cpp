/*
 * Keeps only the digits of a card number, verifies its Luhn check digit and maps the first digit,
 * and for code 1 the first two digits, to a card type name.
 */
#include "validation/Carta.h"

namespace Carta {

QString cardDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text.left(ReadChars)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

int typeCode(const QString &text)
{
    const QString digits = cardDigits(text);
    const qsizetype n = digits.size();
    // With no digits there is no check digit to read, so 0 is returned before any indexing.
    if (n == 0)
        return 0;
    int sum = 0;
    // From the digit left of the check digit leftwards, every second one doubled.
    for (qsizetype i = n - 2, k = 0; i >= 0; --i, ++k) {
        int d = digits.at(i).unicode() - '0';
        if (k % 2 == 0) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10.
    const int check = (10 - sum % 10) % 10;
    if (digits.at(n - 1).unicode() - '0' != check)
        return 0;
    return digits.at(0).unicode() - '0' - 2;
}

QString typeName(const QString &text)
{
    switch (typeCode(text)) {
    case 1: {
        const QString prefix = cardDigits(text).left(2);
        if (prefix == QLatin1String("30") || prefix == QLatin1String("36") || prefix == QLatin1String("38"))
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (prefix == QLatin1String("34") || prefix == QLatin1String("37"))
            return QStringLiteral("American Express");
        if (prefix == QLatin1String("31") || prefix == QLatin1String("33") || prefix == QLatin1String("35"))
            return QStringLiteral("JCB");
        return QString();
    }
    case 2:
        return QStringLiteral("Visa");
    case 3:
        return QStringLiteral("MasterCard");
    case 4:
        return QStringLiteral("Discover");
    default:
        return QString();
    }
}

} // namespace Carta
