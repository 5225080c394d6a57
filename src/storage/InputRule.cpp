#include "storage/InputRule.h"

#include "storage/FixedText.h"
#include "storage/NumberText.h"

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

bool raises(InputRule rule)
{
    switch (rule) {
    case InputRule::Upper:
    case InputRule::Province:
    case InputRule::Raise:
    case InputRule::UpperLettersDigits:
    case InputRule::ExcludedUpper:
    case InputRule::ExcludedProvince:
        return true;
    default:
        return false;
    }
}

QChar raised(InputRule rule, QChar c)
{
    return raises(rule) && c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

// Name and place boxes write an accented letter plain; code, address and
// province boxes refuse it, an apostrophe being no part of a code.
bool writesPlain(InputRule rule)
{
    return rule == InputRule::Excluded || rule == InputRule::Description;
}

bool refusesExcluded(InputRule rule)
{
    switch (rule) {
    case InputRule::Excluded:
    case InputRule::Description:
    case InputRule::ExcludedUpper:
    case InputRule::ExcludedTrim:
    case InputRule::ExcludedProvince:
        return true;
    default:
        return false;
    }
}

// What the rule makes of one inserted character: nothing when refused, two
// characters for an accented letter written the registries' way.
QString mapped(InputRule rule, QChar c)
{
    switch (rule) {
    case InputRule::DigitsOnly:
    case InputRule::WholeNumber:
        return isDigit(c) ? QString(c) : QString();
    case InputRule::DigitsComma:
        return isDigit(c) ? QString(c) : QString();
    case InputRule::LettersDigits:
    case InputRule::UpperLettersDigits:
        return isDigit(c) || isAsciiLetter(c) ? QString(raised(rule, c)) : QString();
    default:
        break;
    }
    if (refusesExcluded(rule)) {
        const QString plain = writesPlain(rule) ? plainLetter(c) : QString();
        if (!plain.isEmpty()) {
            QString out;
            for (const QChar p : plain)
                out += raised(rule, p);
            return out;
        }
        if (rule == InputRule::Description ? isDescriptionKey(c) : isExcludedChar(c))
            return QString();
    }
    return QString(raised(rule, c));
}

// A pasted "2,5" must not become 25: a whole-number box keeps the decimal
// separator of a text that arrives whole, as a comma, for its rounding on
// leaving.
bool keepsSeparator(InputRule rule, QChar c, bool pasted)
{
    return rule == InputRule::WholeNumber && pasted && (c == QLatin1Char(',') || c == QLatin1Char('.'));
}

// The text being built: what the change kept around the insertion point, and
// the insertion point itself.
struct Building {
    QString text;
    int at;

    void insert(const QString &s)
    {
        text.insert(at, s);
        at += int(s.size());
    }
    // Removes the character at i; returns whether it stood before the insertion point.
    bool remove(qsizetype i)
    {
        text.remove(i, 1);
        if (i < at) {
            --at;
            return true;
        }
        return false;
    }
};

// A decimal box's "." and ",": a point with a comma after it, and every point
// once there are two, separate thousands and are dropped; a lone point is the
// decimal comma; a second comma is refused. entry carries what the box knows
// of its own comma between changes.
void insertSeparator(Building &b, QChar c, DecimalEntry &entry, int &removedBefore)
{
    const qsizetype comma = b.text.indexOf(QLatin1Char(','));
    const bool point = c == QLatin1Char('.');
    if (comma >= 0 && entry.pointComma) {
        // The earlier point was a thousands point after all.
        if (b.remove(comma))
            ++removedBefore;
        entry.pointComma = false;
        entry.thousands = true;
        if (!point)
            b.insert(QStringLiteral(","));
        return;
    }
    if (comma >= 0 || (point && entry.thousands))
        return;
    b.insert(QStringLiteral(","));
    entry.pointComma = point;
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

QString plainLetter(QChar c)
{
    if (!isExcludedChar(c) || !c.isLetter())
        return QString();
    // The base letter of the canonical decomposition: "ò" is "o" and a grave accent.
    const QChar base = c.decomposition().isEmpty() ? c : c.decomposition().at(0);
    if (QStringLiteral("AEIOUaeiou").contains(base))
        return QString(base) + QLatin1Char('\'');
    return QString(base);
}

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

TypedText acceptTyped(
    InputRule rule, int limit, const QString &before, const QString &typed, int cursor, DecimalEntry *entry)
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

    DecimalEntry local;
    DecimalEntry &state = entry ? *entry : local;
    // Only what the change inserted meets the rule: what the box already held
    // (an accented letter from an older archive, a stock's minus sign) stays.
    auto kept = [rule](const QString &part) {
        QString out;
        for (const QChar c : part)
            out += raised(rule, c);
        return out;
    };
    Building b{kept(typed.left(pastedFrom)) + kept(typed.mid(pastedTo)), pastedFrom};
    int removedBefore = 0; // kept characters before the insertion point that went
    for (int i = pastedFrom; i < pastedTo; ++i) {
        const QChar c = typed.at(i);
        if (rule == InputRule::DigitsComma && (c == QLatin1Char('.') || c == QLatin1Char(',')))
            insertSeparator(b, c, state, removedBefore);
        else if (keepsSeparator(rule, c, pasted))
            b.insert(QStringLiteral(","));
        else
            b.insert(mapped(rule, c));
    }
    QString text = b.text;
    int at = cursor >= pastedTo ? b.at + (cursor - pastedTo) : std::min(cursor - removedBefore, b.at);
    at = std::clamp(at, 0, int(text.size()));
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
    if (!text.contains(QLatin1Char(',')))
        state.pointComma = false;
    if (text.isEmpty())
        state.thousands = false;
    return {text, std::min(at, int(text.size()))};
}

DecimalCheck checkDecimal(const QString &text, const DecimalEntry &entry)
{
    const QString t = FixedText::trimLow(text);
    if (t.isEmpty())
        return DecimalCheck::Fine;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (entry.pointComma && comma >= 0 && t.size() - comma - 1 == 3 && IsAllDigits(t.mid(comma + 1)))
        return DecimalCheck::Ambiguous;
    return ParseNumber(t) ? DecimalCheck::Fine : DecimalCheck::Unreadable;
}

QString decimalWarning(DecimalCheck check, const QString &boxName, const QString &text)
{
    const QString shown = FixedText::trimLow(text);
    switch (check) {
    case DecimalCheck::Ambiguous: {
        QString whole = shown;
        whole.remove(QLatin1Char('.'));
        whole.remove(QLatin1Char(','));
        QString decimal = shown;
        decimal.replace(QLatin1Char('.'), QLatin1Char(','));
        return QStringLiteral("Attenzione: nel campo \"%1\" il valore \"%2\" può indicare %3 oppure %4.\r\n\r\n"
                              "Scrivere il numero senza punto (%3) o con la virgola (%4).")
            .arg(boxName, shown, whole, decimal);
    }
    case DecimalCheck::Unreadable:
        return QStringLiteral("Attenzione: nel campo \"%1\" il valore \"%2\" non è un numero valido.\r\n\r\n"
                              "Correggere il valore prima di proseguire.")
            .arg(boxName, shown);
    case DecimalCheck::Fine:
        break;
    }
    return QString();
}

} // namespace FormKit
