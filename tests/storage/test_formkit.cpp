/*
 * Drives FormKit's input helpers through real widgets shown with showActive. applyRule attaches a
 * typing rule to a QLineEdit or an editable QComboBox. The tests then type keys, paste, commit
 * input-method text and undo, and check the text left in the box; acceptTyped is also checked
 * directly, from before-text, typed text and cursor to accepted text and cursor. Further groups
 * cover checkLeaving and decimalWarning on decimal boxes, the province code list, frames from
 * withFocusFrame, Enter chains, the StatusLine that follows the mouse, the pictures and buttons.
 */
#include "QStringPrinter.h"

#include "storage/FormKit.h"
#include "support/ShowActive.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEnterEvent>
#include <QFrame>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using FormKit::InputRule;

const QChar kLeft(0x2190);
const QChar kRight(0x2192);
const QChar kBackspace(0x232B);
const QChar kDelete(0x2326);

// Types keys into w as a keyboard would: ← → ⌫ ⌦ stand for the Left, Right,
// Backspace and Delete keys, every other character is typed as it is.
void typeKeys(QWidget *w, const QString &keys)
{
    // Each character becomes one key click. For ordinary characters the key code is the upper-case
    // code point, since Qt letter keys share upper-case ASCII codes. The event text is the
    // character itself, so a lower-case or accented letter arrives as typed.
    for (const QChar c : keys) {
        if (c == kLeft)
            QTest::keyClick(w, Qt::Key_Left);
        else if (c == kRight)
            QTest::keyClick(w, Qt::Key_Right);
        else if (c == kBackspace)
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == kDelete)
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// --- Typing rules ----------------------------------------------------------

enum class Box { Edit, Combo };

// One parameterised typing case: keys go through typeKeys, and expected is the whole text of the
// line edit afterwards.
struct TypingCase {
    const char *name;
    InputRule rule;
    Box box;
    QString keys;
    QString expected;
};

// Lets GoogleTest name a failing case by its name instead of printing the struct's bytes.
void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.name;
}

class Typing : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P(Typing, LeavesTheExpectedText)
{
    const TypingCase &c = GetParam();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *target = nullptr;
    QLineEdit *edit = nullptr;
    if (c.box == Box::Edit) {
        edit = new QLineEdit(&window);
        FormKit::applyRule(edit, c.rule);
        target = edit;
    } else {
        auto *combo = new QComboBox(&window);
        combo->setEditable(true);
        // A province combo gets the code list as a form would give it. setCurrentIndex(-1) then
        // clears the first item's text, so typing starts from an empty box.
        if (c.rule == InputRule::Province)
            combo->addItems(FormKit::provinceCodes());
        combo->setCurrentIndex(-1);
        FormKit::applyRule(combo, c.rule);
        // For a combo, keys go to the combo itself, but the text is read from its embedded line
        // edit.
        edit = combo->lineEdit();
        target = combo;
    }
    layout->addWidget(target);
    // Keys reach a widget only in a shown, active window, so the case stops if showing fails.
    ASSERT_TRUE(showActive(&window));
    target->setFocus();

    typeKeys(target, c.keys);

    EXPECT_EQ(edit->text(), c.expected);
}

// Shortcuts and editing keys are not characters: every rule lets them work.
TEST(Typing, ShortcutsAndEditingKeysWorkInEveryRule)
{
    // Each rule gets a limit of 6, exactly the length of 567567 after the two pastes below.
    for (const InputRule rule : {InputRule::DigitsOnly, InputRule::DigitsComma, InputRule::LettersDigits,
             InputRule::Excluded, InputRule::Upper, InputRule::Description}) {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        FormKit::applyRule(edit, rule, 6);
        ASSERT_TRUE(showActive(&window));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("2"));
        // Select all, then type over it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("5"));
        EXPECT_EQ(edit->text(), QStringLiteral("5")) << int(rule);
        // Home, then Shift+End selects; Ctrl+X cuts it; Ctrl+Z brings it back.
        QTest::keyClicks(edit, QStringLiteral("67"));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("567")) << int(rule);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(edit->text().isEmpty()) << int(rule);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("567")) << int(rule);
        // Ctrl+C and Ctrl+V copy the text within the limit of six characters.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        // End drops the selection, so each Ctrl+V appends 567 instead of replacing the text. The
        // two pastes bring it to six characters.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("567567")) << int(rule);
    }
}

// Text that arrives without key presses (paste, input methods, dead keys)
// meets the same rule.
TEST(Typing, PastedAndComposedTextFollowsTheRule)
{
    // before is the box's text ahead of the paste; cases with limit 0 expect nothing cut. Traces:
    // with before 1, pasted 0.5 pz turns its point into a comma and drops the blank and letters,
    // giving 10,5. In 1.234,56 the point before a comma is a thousands point and goes. In 12,5,0
    // the second comma is dropped. Forlì is written Forli', and & is dropped, leaving two blanks.
    struct Case {
        InputRule rule;
        int limit;
        QString before;
        QString pasted;
        QString expected;
    } cases[] = {
        {InputRule::DigitsOnly, 0, QString(), QStringLiteral("12a4"), QStringLiteral("124")},
        // A whole-number box keeps a pasted decimal separator for its rounding: 2,5 is never 25.
        {InputRule::WholeNumber, 0, QString(), QStringLiteral("2,5"), QStringLiteral("2,5")},
        {InputRule::WholeNumber, 0, QStringLiteral("1"), QStringLiteral("0.5 pz"), QStringLiteral("10,5")},
        {InputRule::DigitsComma, 0, QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("12,5")},
        {InputRule::DigitsComma, 0, QString(), QStringLiteral("1.234,56"), QStringLiteral("1234,56")},
        {InputRule::DigitsComma, 0, QString(), QStringLiteral("1.000.000"), QStringLiteral("1000000")},
        {InputRule::DigitsComma, 0, QString(), QStringLiteral("12,5,0"), QStringLiteral("12,50")},
        {InputRule::Excluded, 0, QStringLiteral("Via "), QStringLiteral("Forlì"), QStringLiteral("Via Forli'")},
        {InputRule::Excluded, 0, QString(), QStringLiteral("Rossi & Figli"), QStringLiteral("Rossi  Figli")},
        {InputRule::Upper, 0, QString(), QStringLiteral("  rss "), QStringLiteral("RSS")},
        // Only what fits the limit is pasted.
        {InputRule::Free, 5, QStringLiteral("ab"), QStringLiteral("cdefgh"), QStringLiteral("abcde")},
    };
    // Each case runs twice from the same starting text: once through the clipboard and paste(),
    // once as an input-method commit. Both must end at the same text.
    for (const Case &c : cases) {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        FormKit::applyRule(edit, c.rule, c.limit);
        ASSERT_TRUE(showActive(&window));
        edit->setText(c.before);
        edit->setFocus();
        // end(false) moves the cursor after the existing text without selecting, so the inserted
        // text is appended.
        edit->end(false);
        QApplication::clipboard()->setText(c.pasted);
        edit->paste();
        EXPECT_EQ(edit->text(), c.expected) << c.pasted.toStdString();

        // An input method commits the same text.
        edit->setText(c.before);
        edit->end(false);
        QInputMethodEvent commit;
        commit.setCommitString(c.pasted);
        QApplication::sendEvent(edit, &commit);
        EXPECT_EQ(edit->text(), c.expected) << "composed " << c.pasted.toStdString();
    }
}

TEST(Typing, TheLimitBindsTypingOnlyNotTextsTheWindowSets)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    FormKit::applyRule(edit, InputRule::Free, 10);
    ASSERT_TRUE(showActive(&window));
    edit->setFocus();

    // A stored number longer than the box shows whole, from its beginning.
    edit->setText(QStringLiteral("2024/ABC/000123"));
    EXPECT_EQ(edit->text(), QStringLiteral("2024/ABC/000123"));

    // It can be shortened and edited in place, never lengthened.
    edit->end(false);
    // At fifteen characters, already past the limit of 10, a typed 4 is refused.
    QTest::keyClicks(edit, QStringLiteral("4"));
    EXPECT_EQ(edit->text(), QStringLiteral("2024/ABC/000123"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Two Backspaces leave thirteen characters, still above 10, so a 9 typed at the end is refused
    // too.
    EXPECT_EQ(edit->text(), QStringLiteral("2024/ABC/0001"));
    QTest::keyClicks(edit, QStringLiteral("9"));
    EXPECT_EQ(edit->text(), QStringLiteral("2024/ABC/0001"));
    // Shift+Left selects the last character, so the typed 7 replaces it rather than adding one.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(edit, QStringLiteral("7"));
    EXPECT_EQ(edit->text(), QStringLiteral("2024/ABC/0007")) << "typing over a character keeps the length";

    // Typed from empty, the limit holds.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("0123456789ABC"));
    EXPECT_EQ(edit->text(), QStringLiteral("0123456789"));
    // typingLimit reports the limit applyRule was given.
    EXPECT_EQ(FormKit::typingLimit(edit), 10);
}

TEST(Typing, AcceptTypedKeepsTheCursorWithTheTypedText)
{
    // typed is the text as the edit would leave it, with cursor right after the keys. text and at
    // are the accepted result. Trace: Free, limit 4, "ab" becomes "aXYZb" with the cursor at 4.
    // Only two of the three inserted characters fit, giving aXYb with the cursor at 3. Province
    // "R" becomes "Rmx" and is cut to RM, cursor 2.
    struct Case {
        InputRule rule;
        int limit;
        QString before, typed;
        int cursor;
        QString text;
        int at;
    } cases[] = {
        // A refused character before the cursor moves it back by one.
        {InputRule::DigitsOnly, 0, QStringLiteral("12"), QStringLiteral("1x2"), 2, QStringLiteral("12"), 1},
        // Leading blanks trimmed away take the cursor with them.
        {InputRule::Upper, 0, QString(), QStringLiteral("  ab"), 4, QStringLiteral("AB"), 2},
        // A blank between characters stays in an upper-case box.
        {InputRule::Upper, 0, QStringLiteral("AB"), QStringLiteral("A B"), 2, QStringLiteral("A B"), 2},
        // Inserting in the middle at the limit drops what was inserted, not the end.
        {InputRule::Free, 4, QStringLiteral("abcd"), QStringLiteral("abXcd"), 3, QStringLiteral("abcd"), 2},
        {InputRule::Free, 4, QStringLiteral("ab"), QStringLiteral("aXYZb"), 4, QStringLiteral("aXYb"), 3},
        // A province box takes two characters of its own accord.
        {InputRule::Province, 0, QStringLiteral("R"), QStringLiteral("Rmx"), 3, QStringLiteral("RM"), 2},
        {InputRule::UpperLettersDigits, 0, QString(), QStringLiteral("a-1/b 2"), 7, QStringLiteral("A1B2"), 4},
        // A whole-number box: a typed separator is refused, a pasted one kept, and kept while typing goes on.
        {InputRule::WholeNumber, 0, QStringLiteral("2"), QStringLiteral("2,"), 2, QStringLiteral("2"), 1},
        {InputRule::WholeNumber, 0, QStringLiteral("1"), QStringLiteral("12.5x"), 5, QStringLiteral("12,5"), 4},
        {InputRule::WholeNumber, 0, QStringLiteral("2,5"), QStringLiteral("2,50"), 4, QStringLiteral("2,50"), 4},
        {InputRule::WholeNumber, 0, QStringLiteral("2,5"), QStringLiteral("2,5."), 4, QStringLiteral("2,5"), 3},
    };
    for (const auto &c : cases) {
        // acceptTyped is called without any widget, so each case can state the cursor as well as
        // the text.
        const FormKit::TypedText got = FormKit::acceptTyped(c.rule, c.limit, c.before, c.typed, c.cursor);
        EXPECT_EQ(got.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(got.cursor, c.at) << c.typed.toStdString();
    }
}

// Only what is inserted meets the rule: a text read from an archive keeps the
// characters the box would refuse when typed.
TEST(Typing, EditingKeepsWhatTheBoxAlreadyHeld)
{
    const QChar kEnd(0x21E5); // stands for the End key
    // stored goes in with setText, so it never meets the typing rule. For example, WholeNumber
    // keeps the minus of -12 when End and Backspace leave -1, though a typed minus would be
    // refused.
    struct Case {
        InputRule rule;
        QString stored, keys, expected;
    } cases[] = {
        {InputRule::WholeNumber, QStringLiteral("-12"), QString(kEnd) + kBackspace, QStringLiteral("-1")},
        {InputRule::DigitsComma, QStringLiteral("-12,5"), QString(kEnd) + kBackspace, QStringLiteral("-12,")},
        {InputRule::DigitsComma, QStringLiteral("-3"), QString(kEnd) + "a4", QStringLiteral("-34")},
        {InputRule::Excluded, QStringLiteral("Nicolò"), QString(kEnd) + "x", QStringLiteral("Nicolòx")},
        {InputRule::Excluded, QStringLiteral("A&B"), QString(kEnd) + "&c", QStringLiteral("A&Bc")},
        {InputRule::DigitsOnly, QStringLiteral("12a"), QString(kEnd) + "3", QStringLiteral("12a3")},
        {InputRule::Description, QStringLiteral("Però"), QString(kEnd) + kBackspace + kBackspace, QStringLiteral("Pe")},
        // A raising box still raises what it holds, which loses nothing.
        {InputRule::ExcludedUpper, QStringLiteral("rssmrà"), QString(kEnd) + "x", QStringLiteral("RSSMRàX")},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        FormKit::applyRule(edit, c.rule);
        ASSERT_TRUE(showActive(&window));
        edit->setFocus();
        edit->setText(c.stored);
        // home(false) puts the cursor at the start, so moving to the end is left to the End key in
        // the keys.
        edit->home(false);
        for (const QChar k : c.keys) {
            if (k == kEnd)
                QTest::keyClick(edit, Qt::Key_End);
            else
                typeKeys(edit, QString(k));
        }
        EXPECT_EQ(edit->text(), c.expected) << c.stored.toStdString() << " + " << c.keys.toStdString();
    }
}

// A corrected key is an edit of the box's own: Ctrl+Z takes it back, and the
// earlier typing after it.
TEST(Typing, UndoWorksAfterACorrectedKey)
{
    // shown is the text right after typing. afterUndo, when given, is a text that some undo step
    // must pass through. Trace: in 1.234, the first point becomes a comma, giving 1,234. The later
    // comma turns it back into a thousands point, giving 1234,. So undo must pass through 1,234.
    struct Case {
        InputRule rule;
        QString keys, shown, afterUndo;
    } cases[] = {
        {InputRule::DigitsComma, QStringLiteral("12.5"), QStringLiteral("12,5"), QString()},
        {InputRule::DigitsComma, QStringLiteral("1.234,"), QStringLiteral("1234,"), QStringLiteral("1,234")},
        {InputRule::Excluded, QStringLiteral("Forlì"), QStringLiteral("Forli'"), QString()},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        FormKit::applyRule(edit, c.rule);
        ASSERT_TRUE(showActive(&window));
        edit->setFocus();
        typeKeys(edit, c.keys);
        ASSERT_EQ(edit->text(), c.shown);
        EXPECT_TRUE(edit->isUndoAvailable()) << c.keys.toStdString();
        QString last = edit->text();
        QStringList seen;
        // Every Ctrl+Z goes a step back until nothing is left to undo.
        for (int i = 0; i < 10 && edit->isUndoAvailable(); ++i) {
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            // Every Ctrl+Z must change the text, so a corrected key leaves no undo step that does
            // nothing.
            EXPECT_NE(edit->text(), last) << c.keys.toStdString();
            last = edit->text();
            seen << last;
        }
        EXPECT_EQ(edit->text(), QString()) << c.keys.toStdString();
        if (!c.afterUndo.isEmpty()) {
            EXPECT_TRUE(seen.contains(c.afterUndo)) << seen.join(QLatin1Char('|')).toStdString();
        }
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(edit->text().isEmpty()) << "redo brings the typing back";
    }
}

// Ctrl+V is corrected before it reaches the box too, so it can be undone.
TEST(Typing, APastedFigureIsReadAndCanBeUndone)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    FormKit::applyRule(edit, InputRule::DigitsComma, 10);
    ASSERT_TRUE(showActive(&window));
    edit->setFocus();
    typeKeys(edit, QStringLiteral("5"));
    QApplication::clipboard()->setText(QStringLiteral("1.234,56"));
    // Ctrl+A selects the typed 5, so the pasted figure replaces it. 1.234,56 is read with a
    // thousands point and a decimal comma.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,56"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("5")) << "the paste is undone whole";
}

// Leaving a decimal box: a lone point before exactly three digits could be
// either figure, so the box says so and keeps the point; what no number
// reads is reported, never turned into 0.
TEST(DecimalBox, LeavingTellsAmbiguousAndUnreadableTexts)
{
    using FormKit::DecimalCheck;
    struct Case {
        QString keys;
        QString set; // set by the window instead of typed
        DecimalCheck check;
        QString after;
    } cases[] = {
        {QStringLiteral("1.250"), QString(), DecimalCheck::Ambiguous, QStringLiteral("1.250")},
        {QStringLiteral("1.000"), QString(), DecimalCheck::Ambiguous, QStringLiteral("1.000")},
        {QStringLiteral("1,250"), QString(), DecimalCheck::Fine, QStringLiteral("1,250")},
        {QStringLiteral("12.5"), QString(), DecimalCheck::Fine, QStringLiteral("12,5")},
        {QStringLiteral("1.2500"), QString(), DecimalCheck::Fine, QStringLiteral("1,2500")},
        {QStringLiteral("1.234,56"), QString(), DecimalCheck::Fine, QStringLiteral("1234,56")},
        {QStringLiteral("1.000.000"), QString(), DecimalCheck::Fine, QStringLiteral("1000000")},
        {QString(), QString(), DecimalCheck::Fine, QString()},
        {QString(), QStringLiteral("1,234,56"), DecimalCheck::Unreadable, QStringLiteral("1,234,56")},
        {QString(), QStringLiteral(","), DecimalCheck::Unreadable, QStringLiteral(",")},
        // A stored comma is the user's own: three decimals are just decimals.
        {QString(), QStringLiteral("0,125"), DecimalCheck::Fine, QStringLiteral("0,125")},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        FormKit::applyRule(edit, InputRule::DigitsComma, 15);
        ASSERT_TRUE(showActive(&window));
        edit->setFocus();
        // A null set means keys are typed. Otherwise the text goes in through setText, as a stored
        // value would, and skips the typing rule.
        if (c.set.isNull())
            typeKeys(edit, c.keys);
        else
            edit->setText(c.set);
        // checkLeaving both reports and may rewrite the text. After it, typed 1.250 reads 1.250
        // with its point while 1.2500 reads 1,2500, so the text is compared after the call.
        EXPECT_EQ(FormKit::checkLeaving(edit), c.check) << c.keys.toStdString() << c.set.toStdString();
        EXPECT_EQ(edit->text(), c.after) << c.keys.toStdString() << c.set.toStdString();
    }
    // The warning quotes the field name and the value. The Costo case shows the value trimmed, "
    // 1,2,3 " becoming 1,2,3, with CRLF pairs between the two sentences.
    EXPECT_EQ(FormKit::decimalWarning(DecimalCheck::Ambiguous, QStringLiteral("Prezzo"), QStringLiteral("1.250")),
        QStringLiteral("Attenzione: nel campo \"Prezzo\" il valore \"1.250\" può indicare 1250 oppure 1,250.\r\n\r\n"
                       "Scrivere il numero senza punto (1250) o con la virgola (1,250)."));
    EXPECT_EQ(FormKit::decimalWarning(DecimalCheck::Unreadable, QStringLiteral("Costo"), QStringLiteral(" 1,2,3 ")),
        QStringLiteral("Attenzione: nel campo \"Costo\" il valore \"1,2,3\" non è un numero valido.\r\n\r\n"
                       "Correggere il valore prima di proseguire."));
}

// Named by what they prove; the keys use the arrows of typeKeys.
INSTANTIATE_TEST_SUITE_P(KeyFilters, Typing,
    ::testing::Values(TypingCase{"DigitsOnlyRefusesLetters", InputRule::DigitsOnly, Box::Edit, "12a3B", "123"},
        TypingCase{"DigitsOnlyRefusesSignsAndBlanks", InputRule::DigitsOnly, Box::Edit, "1 -2.3,4+", "1234"},
        TypingCase{"DigitsOnlyKeepsArrowsAndBackspace", InputRule::DigitsOnly, Box::Edit,
            QStringLiteral("13") + kLeft + "2" + kRight + "4" + kBackspace, "123"},
        TypingCase{"DigitsOnlyKeepsDelete", InputRule::DigitsOnly, Box::Edit,
            QStringLiteral("12") + kLeft + kLeft + kDelete, "2"},
        TypingCase{"WholeNumberRefusesATypedSeparator", InputRule::WholeNumber, Box::Edit, "1,2.3", "123"},
        TypingCase{"DigitsCommaTakesOnlyTheComma", InputRule::DigitsComma, Box::Edit, "12,5a0 -", "12,50"},
        // A typed point (the keypad's too) is the decimal comma, never dropped.
        TypingCase{"DigitsCommaTurnsAPointIntoTheComma", InputRule::DigitsComma, Box::Edit, "12.5", "12,5"},
        TypingCase{"LettersDigitsRefusesSignsAndAccents", InputRule::LettersDigits, Box::Edit,
            QStringLiteral("Ab1-c 2è_Z"), "Ab1c2Z"},
        TypingCase{"ExcludedRefusesSigns", InputRule::Excluded, Box::Edit, QStringLiteral("a&b/c<d>e£f°g"), "abcdefg"},
        // Accented letters are written as registries without accents write them.
        TypingCase{"ExcludedWritesAccentedLettersPlain", InputRule::Excluded, Box::Edit,
            QStringLiteral("Forlì Niccolò È ÀÇÑÜàçñüé"), QStringLiteral("Forli' Niccolo' E' A'CNU'a'cnu'e'")},
        // A code has no apostrophe: code boxes still refuse accented letters.
        TypingCase{"ExcludedUpperRefusesAccentedLetters", InputRule::ExcludedUpper, Box::Edit, QStringLiteral("città"),
            QStringLiteral("CITT")},
        TypingCase{"ExcludedRefusesCode128", InputRule::Excluded, Box::Edit, QStringLiteral("a") + QChar(0x80), "a"},
        TypingCase{"ExcludedAcceptsTheRest", InputRule::Excluded, Box::Edit, QStringLiteral("O'Neil-R. 12,@€"),
            QStringLiteral("O'Neil-R. 12,@€")},
        TypingCase{"DescriptionRefusesSignsAndWritesAccentsPlain", InputRule::Description, Box::Edit,
            QStringLiteral("Però A&B/C"), QStringLiteral("Pero' ABC")},
        TypingCase{"DescriptionAcceptsDegreeAndEuro", InputRule::Description, Box::Edit, QStringLiteral("5° € 10"),
            QStringLiteral("5° € 10")},
        TypingCase{"FreeAcceptsEverything", InputRule::Free, Box::Edit, QStringLiteral("&è°"), QStringLiteral("&è°")},
        TypingCase{"DigitsOnlyInAComboBox", InputRule::DigitsOnly, Box::Combo, "1a2", "12"},
        TypingCase{"ExcludedInAComboBox", InputRule::Excluded, Box::Combo, QStringLiteral("a&è"), "ae'"}),
    [](const auto &p) { return std::string(p.param.name); });

// Italian figures typed key by key: a point with a comma after it, and every
// point once there are two, separate thousands; a second comma is refused.
INSTANTIATE_TEST_SUITE_P(DecimalSeparators, Typing,
    ::testing::Values(
        TypingCase{"ThousandsPointBeforeTheComma", InputRule::DigitsComma, Box::Edit, "1.234,56", "1234,56"},
        TypingCase{"SeveralThousandsPoints", InputRule::DigitsComma, Box::Edit, "1.000.000", "1000000"},
        TypingCase{"SeveralThousandsPointsAndDecimals", InputRule::DigitsComma, Box::Edit, "1.000.000,5", "1000000,5"},
        TypingCase{"ALonePointStaysTheComma", InputRule::DigitsComma, Box::Edit, "1.000", "1,000"},
        TypingCase{"SecondCommaRefused", InputRule::DigitsComma, Box::Edit, "12,5,0", "12,50"},
        TypingCase{"PointAfterTheCommaRefused", InputRule::DigitsComma, Box::Edit, "12,5.0", "12,50"},
        TypingCase{"PointRetypedAfterItsCommaWasErased", InputRule::DigitsComma, Box::Edit,
            QStringLiteral("1.") + kBackspace + "5.2", "15,2"},
        TypingCase{"ThousandsPointInAComboBox", InputRule::DigitsComma, Box::Combo, "2.500,75", "2500,75"}),
    [](const auto &p) { return std::string(p.param.name); });

// Upper and Trim drop blanks only at the ends. A kLeft before the blank places it between
// characters, where it stays. Province boxes take two characters whether or not the code is in the
// list.
INSTANTIATE_TEST_SUITE_P(Normalising, Typing,
    ::testing::Values(TypingCase{"UpperRaisesLetters", InputRule::Upper, Box::Edit, "rossi", "ROSSI"},
        TypingCase{"UpperDropsABlankTypedAtTheEnd", InputRule::Upper, Box::Edit, "ab c", "ABC"},
        TypingCase{"UpperKeepsABlankBetweenCharacters", InputRule::Upper, Box::Edit, QStringLiteral("ab") + kLeft + " ",
            "A B"},
        TypingCase{"UpperDropsALeadingBlank", InputRule::Upper, Box::Edit, " ab", "AB"},
        TypingCase{
            "UpperKeepsTheCursorWhereTyped", InputRule::Upper, Box::Edit, QStringLiteral("ac") + kLeft + "b", "ABC"},
        TypingCase{
            "UpperLeavesAccentedLetters", InputRule::Upper, Box::Edit, QStringLiteral("èa"), QStringLiteral("èA")},
        TypingCase{"TrimDropsEndBlanksOnly", InputRule::Trim, Box::Edit, " Ab c ", "Abc"},
        TypingCase{
            "TrimKeepsABlankBetweenCharacters", InputRule::Trim, Box::Edit, QStringLiteral("Ab") + kLeft + " ", "A b"},
        TypingCase{"ProvinceRaisesLetters", InputRule::Province, Box::Edit, "mi", "MI"},
        TypingCase{"ProvinceTakesTwoCharacters", InputRule::Province, Box::Edit, "mil", "MI"},
        TypingCase{"ProvinceTakesCodesNotInTheList", InputRule::Province, Box::Edit, "zz", "ZZ"},
        TypingCase{"ProvinceDropsBlanks", InputRule::Province, Box::Edit, " r m", "RM"},
        TypingCase{"ProvinceComboRaisesLetters", InputRule::Province, Box::Combo, "rm", "RM"},
        TypingCase{"ProvinceComboTakesTwoCharacters", InputRule::Province, Box::Combo, "xyz", "XY"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(ProvinceBox, RaisesTextAgainWhenLeft)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *province = new QComboBox(&window);
    province->setEditable(true);
    province->addItems(FormKit::provinceCodes());
    FormKit::applyRule(province, InputRule::Province);
    auto *other = new QLineEdit(&window);
    layout->addWidget(province);
    layout->addWidget(other);
    ASSERT_TRUE(showActive(&window));
    province->setFocus();
    // Text that did not come from typing (a record) is raised on leaving.
    province->lineEdit()->setText(QStringLiteral("rm"));

    // Moving the focus away is what raises the text. It was set, not typed, so nothing had raised
    // it before.
    other->setFocus();

    EXPECT_EQ(province->currentText(), QStringLiteral("RM"));
    province->setFocus();
    // selectAll makes the typed abc replace RM, and only the first two letters are taken.
    province->lineEdit()->selectAll();
    QTest::keyClicks(province, QStringLiteral("abc"));
    EXPECT_EQ(province->currentText(), QStringLiteral("AB")) << "at most two characters";
}

TEST(ProvinceCodes, HoldsTheItalianCodesInOrder)
{
    const QStringList &codes = FormKit::provinceCodes();
    // Beyond the size and both ends, the loop checks that each code is two upper-case letters and
    // strictly above the one before. That proves the order and the absence of duplicates together.
    ASSERT_EQ(codes.size(), 112);
    EXPECT_EQ(codes.mid(0, 2), (QStringList{QStringLiteral("AG"), QStringLiteral("AL")}));
    EXPECT_EQ(codes.mid(110), (QStringList{QStringLiteral("VT"), QStringLiteral("VV")}));
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString &code = codes[i];
        EXPECT_TRUE(code.size() == 2 && code[0].isUpper() && code[1].isUpper()) << code.toStdString();
        if (i > 0) {
            EXPECT_LT(codes[i - 1], code) << "sorted, no duplicates";
        }
    }
}

// --- Focus rectangle -------------------------------------------------------

TEST(FocusFrame, ShownOnlyWhileItsBoxHasTheFocus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *nome = new QLineEdit(&window);
    auto *citta = new QLineEdit(&window);
    auto *prov = new QComboBox(&window);
    prov->setEditable(true);
    // withFocusFrame returns a widget that goes into the layout in the box's place. The frame
    // inside it is found on the window by the given name.
    layout->addWidget(FormKit::withFocusFrame(nome, QStringLiteral("effNome")));
    layout->addWidget(FormKit::withFocusFrame(citta, QStringLiteral("effCitta")));
    layout->addWidget(FormKit::withFocusFrame(prov, QStringLiteral("effProv")));
    const std::vector<std::pair<QWidget *, QWidget *>> frames{
        {nome, window.findChild<QWidget *>(QStringLiteral("effNome"))},
        {citta, window.findChild<QWidget *>(QStringLiteral("effCitta"))},
        {prov, window.findChild<QWidget *>(QStringLiteral("effProv"))}};
    for (const auto &[box, eff] : frames) {
        ASSERT_NE(eff, nullptr);
        EXPECT_TRUE(eff->isHidden()) << "hidden at start";
    }
    ASSERT_TRUE(showActive(&window));

    // citta gets the focus twice, so a frame must show again after its box had the focus and lost
    // it. After each move, only the focused box's frame may be visible.
    for (QWidget *focused : std::vector<QWidget *>{citta, prov, nome, citta}) {
        focused->setFocus();
        for (const auto &[box, eff] : frames)
            EXPECT_EQ(eff->isVisible(), box == focused)
                << eff->objectName().toStdString() << " with the focus on " << focused->metaObject()->className();
    }
}

TEST(FocusFrame, SurroundsItsBoxByFourOnEachSideFromBehind)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *nome = new QLineEdit(&window);
    QWidget *host = FormKit::withFocusFrame(nome, QStringLiteral("effNome"));
    layout->addWidget(host);
    ASSERT_TRUE(showActive(&window));
    nome->setFocus();
    // Resizing after showing lays the form out again, and processEvents lets the geometry settle
    // before it is compared.
    window.resize(400, 120);
    QApplication::processEvents();
    auto *eff = window.findChild<QWidget *>(QStringLiteral("effNome"));
    ASSERT_NE(eff, nullptr);

    // The frame is the box grown by 4 on each side. For example, a box at (10,10) sized 100x20
    // gives a frame at (6,6) sized 108x28.
    EXPECT_EQ(eff->geometry(), nome->geometry().adjusted(-4, -4, 4, 4));
    EXPECT_EQ(host->childAt(nome->geometry().center()), nome) << "the rectangle lies behind the box";
}

// --- Enter -----------------------------------------------------------------

TEST(EnterKey, MovesAlongTheChainAndWraps)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *codice = new QLineEdit(&window);
    FormKit::applyRule(codice, InputRule::DigitsOnly);
    auto *prov = new QComboBox(&window);
    prov->setEditable(true);
    FormKit::applyRule(prov, InputRule::Province);
    auto *nome = new QLineEdit(&window);
    for (QWidget *w : std::vector<QWidget *>{codice, prov, nome})
        layout->addWidget(w);
    // true makes Enter on nome wrap back to codice.
    FormKit::enterChain({codice, prov, nome}, true);
    QSignalSpy codiceReturn(codice, &QLineEdit::returnPressed);
    QSignalSpy nomeReturn(nome, &QLineEdit::returnPressed);
    ASSERT_TRUE(showActive(&window));
    codice->setFocus();
    codice->setText(QStringLiteral("12"));

    // Return and Enter alternate to prove both keys move the focus: codice, prov, nome, then back
    // to codice and prov.
    const std::vector<std::pair<Qt::Key, QWidget *>> steps{
        {Qt::Key_Return, prov}, {Qt::Key_Enter, nome}, {Qt::Key_Return, codice}, {Qt::Key_Enter, prov}};
    for (const auto &[key, next] : steps) {
        // Each key goes to whichever widget holds the focus, so every step starts where the last
        // one left it.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), next) << "after " << QTest::toString(key);
    }
    EXPECT_EQ(codiceReturn.count(), 0) << "Enter goes no further than the focus move";
    EXPECT_EQ(nomeReturn.count(), 0);
    // The moves leave the text in codice as it was.
    EXPECT_EQ(codice->text(), QStringLiteral("12"));
}

TEST(EnterKey, StopsAtTheEndWithoutWrapAndDoesNothingWithNoTarget)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *last = new QLineEdit(&window);
    auto *alone = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(last);
    layout->addWidget(alone);
    // Without wrap, Enter on last keeps the focus there. enterMovesTo with nullptr gives alone no
    // target, and its Enter emits no returnPressed either.
    FormKit::enterChain({first, last}, false);
    FormKit::enterMovesTo(alone, nullptr);
    QSignalSpy aloneReturn(alone, &QLineEdit::returnPressed);
    ASSERT_TRUE(showActive(&window));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);

    alone->setFocus();
    QTest::keyClick(alone, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), alone);
    EXPECT_EQ(aloneReturn.count(), 0);
}

// --- Status line -----------------------------------------------------------

// A real mouse move onto w (its centre, or its top-left corner for a panel
// whose centre its children cover): Qt sends the Leave and Enter events a
// user's mouse would cause.
void enter(QWidget *w)
{
    QTest::mouseMove(w, qobject_cast<QFrame *>(w) ? QPoint(2, 2) : w->rect().center());
    QApplication::processEvents();
}

TEST(StatusLine, ShowsTheStatusOfTheControlUnderTheMouse)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *panel = new QFrame(&window);
    auto *caption = new QLabel(QStringLiteral("Nome:"), panel);
    auto *nome = new QLineEdit(panel);
    // Only nome is described, so entering the caption or the panel must clear the line.
    FormKit::describe(nome, QStringLiteral("Nome"), QStringLiteral("Scrivere il nome del cliente."));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(caption);
    panelLayout->addWidget(nome);
    QToolButton *salva = FormKit::pictureButton(&window, QStringLiteral("cmdSalva"), QStringLiteral("Salva"), QIcon(),
        QStringLiteral("Salva la scheda corrente in archivio."));
    auto *status = new FormKit::StatusLine(&window);
    layout->addWidget(panel);
    layout->addWidget(salva);
    layout->addSpacing(40); // bare background between the command and the status line
    layout->addWidget(status);
    // The status line watches the whole window, so it reacts to the mouse over any control in it.
    status->watch(&window);
    ASSERT_TRUE(showActive(&window));

    // The route goes command, panel, box, caption, command, so each text must be both set and then
    // cleared.
    const std::vector<std::pair<QWidget *, QString>> moves{
        {salva, QStringLiteral("Salva la scheda corrente in archivio.")},
        {panel, QString()},
        {nome, QStringLiteral("Scrivere il nome del cliente.")},
        {caption, QString()},
        {salva, QStringLiteral("Salva la scheda corrente in archivio.")},
    };
    for (const auto &[w, expected] : moves) {
        enter(w);
        EXPECT_EQ(status->text(), expected) << "entering " << w->metaObject()->className();
    }
    // From the command straight onto the window's background, which gets no
    // Enter event of its own.
    QTest::mouseMove(&window, QPoint(salva->geometry().center().x(), salva->geometry().bottom() + 20));
    QApplication::processEvents();
    EXPECT_EQ(status->text(), QString());
    // The status line shows its text in a child label named panInfo, which must match text().
    EXPECT_EQ(status->findChild<QLabel *>(QStringLiteral("panInfo"))->text(), status->text());
}

TEST(StatusLine, KeepsItsStartTextUntilTheMouseMoves)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QToolButton *salva = FormKit::pictureButton(&window, QStringLiteral("cmdSalva"), QStringLiteral("Salva"), QIcon(),
        QStringLiteral("Salva la scheda corrente in archivio."));
    auto *status = new FormKit::StatusLine(&window);
    layout->addWidget(salva);
    layout->addSpacing(40);
    layout->addWidget(status);
    status->watch(&window);
    status->setStartText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    ASSERT_TRUE(showActive(&window));

    // The window appearing under a still mouse sends Enter events, not moves.
    QEnterEvent appear(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&window, &appear);
    QApplication::sendEvent(salva, &appear);
    EXPECT_EQ(status->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));

    enter(salva);
    EXPECT_EQ(status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    // Hiding and showing the window again brings back the start text, even after hovering had
    // replaced it.
    window.hide();
    window.show();
    EXPECT_EQ(status->text(), QStringLiteral("Pronto per archiviare una nuova scheda...")) << "shown again";
}

TEST(Pictures, EveryNameDrawsAndAnUnknownNameShowsAsMissing)
{
    // Each picture drawn at 32x32 must have more than 100 of its 1024 pixels with any alpha, so a
    // blank picture fails. A name outside the list, such as salva, gives a null icon.
    const QStringList names = FormKit::pictureNames();
    EXPECT_TRUE(names.contains(QStringLiteral("save")));
    for (const QString &name : names) {
        const QImage picture = FormKit::icon(name).pixmap(32, 32).toImage();
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        int painted = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                painted += qAlpha(picture.pixel(x, y)) > 0;
        }
        EXPECT_GT(painted, 100) << name.toStdString() << " draws a real picture";
    }
    EXPECT_TRUE(FormKit::icon(QStringLiteral("salva")).isNull());
}

TEST(Buttons, EnterPressesTheFocusedButtonOnly)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    QPushButton *apply = FormKit::button(&window, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    layout->addWidget(box);
    layout->addWidget(apply);
    ASSERT_TRUE(showActive(&window));
    QSignalSpy clicks(apply, &QPushButton::clicked);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0) << "Enter in a box never presses a button";
    // A grab taken before the focus moves is compared with one taken after, so the focus mark must
    // change the drawn pixels.
    const QImage unfocused = apply->grab().toImage();

    apply->setFocus();
    EXPECT_NE(apply->grab().toImage(), unfocused) << "the focused button is visibly marked";
    // Return and Enter each press the focused button once, which makes the two clicks counted
    // below.
    QTest::keyClick(apply, Qt::Key_Return);
    QTest::keyClick(apply, Qt::Key_Enter);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(apply->accessibleName(), QStringLiteral("Applica e chiudi"));
}

} // namespace
