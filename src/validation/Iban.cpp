#include "validation/Iban.h"

#include "storage/FixedText.h"

namespace Iban {

int remainder(const QString &text)
{
    QString s = FixedText::upperAscii(text);
    s.remove(QLatin1Char(' '));
    const qsizetype marker = s.indexOf(QLatin1String("IBAN"));
    if (marker >= 0)
        s.remove(marker, 4);
    s = s.mid(4) + s.left(4);
    if (s.isEmpty())
        return 0;
    // Digit by digit: the same remainder as any split into pieces, and no
    // piece can outgrow an int.
    int r = 0;
    for (const QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r = (r * 10 + (c.unicode() - '0')) % 97;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            r = (r * 100 + (c.unicode() - 'A' + 10)) % 97;
        else
            return 0;
    }
    return r;
}

bool isValid(const QString &text)
{
    return remainder(text) == 1;
}

} // namespace Iban
