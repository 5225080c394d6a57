#include "storage/InputRule.h"

#include "storage/FixedText.h"

#include <algorithm>

namespace FormKit {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The character as the rule keeps it, or a null QChar when refused.
QChar mapped(InputRule rule, QChar c)
{
    switch (rule) {
    case InputRule::DigitsOnly:
    case InputRule::WholeNumber:
        return isDigit(c) ? c : QChar();
    case InputRule::DigitsComma:
        if (c == QLatin1Char('.'))
            return QLatin1Char(',');
        return isDigit(c) || c == QLatin1Char(',') ? c : QChar();
    case InputRule::LettersDigits:
        return isDigit(c) || isAsciiLetter(c) ? c : QChar();
    case InputRule::UpperLettersDigits:
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            return QChar(c.unicode() - 32);
        return isDigit(c) || isAsciiLetter(c) ? c : QChar();
    case InputRule::Excluded:
        return isExcludedChar(c) ? QChar() : c;
    case InputRule::Description:
        return isDescriptionKey(c) ? QChar() : c;
    case InputRule::Upper:
    case InputRule::Province:
    case InputRule::Raise:
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
    case InputRule::ExcludedUpper:
    case InputRule::ExcludedProvince:
        if (isExcludedChar(c))
            return QChar();
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
    case InputRule::ExcludedTrim:
        return isExcludedChar(c) ? QChar() : c;
    case InputRule::Trim:
    case InputRule::Free:
        return c;
    }
    return c;
}

// A pasted "2,5" must not become 25: a whole-number box keeps the decimal
// separator of a text that arrives whole, as a comma, for its rounding on
// leaving, and keeps it while the user goes on typing.
bool keepsSeparator(InputRule rule, QChar c, bool inserted, bool pasted)
{
    if (rule != InputRule::WholeNumber)
        return false;
    if (!inserted)
        return c == QLatin1Char(',');
    return pasted && (c == QLatin1Char(',') || c == QLatin1Char('.'));
}

bool trims(InputRule rule)
{
    switch (rule) {
    case InputRule::Upper:
    case InputRule::Trim:
    case InputRule::Province:
    case InputRule::ExcludedUpper:
    case InputRule::ExcludedTrim:
    case InputRule::ExcludedProvince:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isExcludedChar(QChar c)
{
    static const QString excluded = QStringLiteral("&/<>£°ÀÁÂÄÇÈÉÊËÌÍÎÏÑÒÓÔÖÙÚÛÜàáâäçèéêëìíîïñòóôöùúûü") + QChar(0x80);
    return excluded.contains(c);
}

bool isDescriptionKey(QChar c)
{
    return c != QChar(0xB0) && isExcludedChar(c);
}

const QStringList &provinceCodes()
{
    static const QStringList codes
        = QStringLiteral("AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS CT "
                         "CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN MO MS "
                         "MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI "
                         "SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV")
              .split(QLatin1Char(' '));
    return codes;
}

int ruleLimit(InputRule rule)
{
    return rule == InputRule::Province || rule == InputRule::ExcludedProvince ? 2 : 0;
}

TypedText acceptTyped(InputRule rule, int limit, const QString &before, const QString &typed, int cursor)
{
    cursor = std::clamp(cursor, 0, int(typed.size()));
    if (limit <= 0)
        limit = ruleLimit(rule);
    // What the change inserted: typed less what it shares with before at either end.
    int pastedFrom = 0;
    while (pastedFrom < std::min(before.size(), typed.size()) && before.at(pastedFrom) == typed.at(pastedFrom))
        ++pastedFrom;
    int pastedTo = int(typed.size());
    while (pastedTo > pastedFrom && typed.size() - pastedTo < before.size() - pastedFrom
        && before.at(before.size() - (typed.size() - pastedTo) - 1) == typed.at(pastedTo - 1))
        --pastedTo;
    const bool pasted = pastedTo - pastedFrom > 1;

    QString text;
    text.reserve(typed.size());
    int at = 0;
    for (int i = 0; i < typed.size(); ++i) {
        const bool inserted = i >= pastedFrom && i < pastedTo;
        const QChar c
            = keepsSeparator(rule, typed.at(i), inserted, pasted) ? QLatin1Char(',') : mapped(rule, typed.at(i));
        if (c.isNull())
            continue;
        text += c;
        if (i < cursor)
            ++at;
    }
    if (trims(rule)) {
        const QString trimmed = FixedText::trimLow(text);
        const int leading = int(text.indexOf(trimmed));
        at = std::clamp(at - std::max(0, leading), 0, int(trimmed.size()));
        text = trimmed;
    }
    const int room = std::max(limit, int(before.size()));
    if (limit > 0 && text.size() > room) {
        // What was inserted stands just before the cursor: drop its excess.
        const int excess = int(text.size()) - room;
        const int from = std::max(0, at - excess);
        text.remove(from, at - from);
        at = from;
        if (text.size() > room) // nothing left to drop before the cursor
            text.truncate(room);
    }
    return {text, std::min(at, int(text.size()))};
}

} // namespace FormKit
