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
    Excluded,           // ExcludedChars refused
    Upper,              // trimmed and a-z raised
    Trim,               // trimmed
    Province,           // trimmed and a-z raised, at most 2 characters
    LettersDigits,      // 0-9, A-Z, a-z
    UpperLettersDigits, // 0-9, A-Z, a-z raised (document numbers)
    DigitsComma,        // 0-9 and ","; "." (also the keypad's) becomes ","
    Description,        // ExcludedChars but the degree sign refused
    Raise,              // a-z raised, blanks kept
    ExcludedUpper,      // ExcludedChars refused, trimmed and a-z raised
    ExcludedTrim,       // ExcludedChars refused, trimmed
    ExcludedProvince,   // a province box that also refuses ExcludedChars
};

// The characters name and code boxes refuse.
bool isExcludedChar(QChar c);
// The characters description boxes refuse: the same without the degree sign.
bool isDescriptionKey(QChar c);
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
struct TypedText {
    QString text;
    int cursor;
};
TypedText acceptTyped(InputRule rule, int limit, const QString &before, const QString &typed, int cursor);

} // namespace FormKit
