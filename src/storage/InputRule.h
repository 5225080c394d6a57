#pragma once

#include <QString>
#include <QStringList>

// What a box accepts from the user, as pure text rules: the windows apply
// them to everything typed, pasted or composed, never to what they fill in
// themselves from a record or a settings file.
namespace FormKit {

enum class InputRule {
    Free,
    DigitsOnly,         // 0-9
    WholeNumber,        // 0-9 typed; a pasted "," or "." stays as "," for the rounding on leaving
    Excluded,           // ExcludedChars refused, accented letters written plain with an apostrophe
    Upper,              // trimmed and a-z raised
    Trim,               // trimmed
    Province,           // trimmed and a-z raised, at most 2 characters
    LettersDigits,      // 0-9, A-Z, a-z
    UpperLettersDigits, // 0-9, A-Z, a-z raised (document numbers)
    DigitsComma,        // 0-9 and one ","; a lone "." (also the keypad's) becomes ",", thousands points go
    Description,        // ExcludedChars but the degree sign refused, accented letters written plain
    Raise,              // a-z raised, blanks kept
    ExcludedUpper,      // ExcludedChars refused, trimmed and a-z raised
    ExcludedTrim,       // ExcludedChars refused, trimmed
    ExcludedProvince,   // a province box that also refuses ExcludedChars
};

// The characters name and code boxes refuse.
bool isExcludedChar(QChar c);
// The characters description boxes refuse: the same without the degree sign.
bool isDescriptionKey(QChar c);
// How a box that refuses ExcludedChars writes an accented letter, the way
// registries without accents do: a vowel plain with an apostrophe ("ì" is
// "i'", "È" is "E'"), "Ç" and "Ñ" plain; empty for any other character.
QString plainLetter(QChar c);
// The 112 province codes offered by every province box.
const QStringList &provinceCodes();

// The typing limit a rule brings of its own (2 for provinces), else 0.
int ruleLimit(InputRule rule);

// A box's text after the user changed it to typed, with the cursor at cursor
// (0 <= cursor <= typed.size()): refused characters dropped, the rule's
// mapping and trimming applied, and, when limit > 0, a change that would make
// the text longer than limit (0: the rule's own, see ruleLimit) cut back to what fits, the characters just
// inserted before the cursor going first. before is the text prior to the
// change: a text already longer than limit (filled from a record) may still
// be shortened or kept, never lengthened.
// Only the characters the change inserted are filtered: what the box held
// before (an accented letter read from an older archive, a minus sign) stays.
struct TypedText {
    QString text;
    int cursor;
};
// What a DigitsComma box remembers of its text between changes, since the
// text alone cannot tell: whether its comma was typed as a point (and so may
// still turn out to be a thousands point), and whether points already did.
struct DecimalEntry {
    bool pointComma = false;
    bool thousands = false;
};
TypedText acceptTyped(
    InputRule rule, int limit, const QString &before, const QString &typed, int cursor, DecimalEntry *entry = nullptr);

// How a decimal box's text reads when the box is left. A lone comma typed as
// a point with exactly three digits after it may have been a thousands point
// ("1.250": 1250 or 1,25), so it is ambiguous; blank is Fine.
enum class DecimalCheck { Fine, Ambiguous, Unreadable };
DecimalCheck checkDecimal(const QString &text, const DecimalEntry &entry);
// The warning for a box left with such a text; boxName as the user reads it.
QString decimalWarning(DecimalCheck check, const QString &boxName, const QString &text);

} // namespace FormKit
