#include "QStringPrinter.h"

#include "storage/FixedText.h"
#include "storage/ListContent.h"
#include "storage/ListLines.h"

#include <gtest/gtest.h>

namespace {

TEST(PadCut, PadsWithBlanksOrCuts)
{
    struct Case {
        const char16_t *text;
        int width;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"abc", 5, u"abc  "},
        {u"abcdef", 3, u"abc"},
        {u"abc", 3, u"abc"},
        {u"", 2, u"  "},
        {u"abc", 0, u""},
        {u"Città", 6, u"Città "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListLines::padCut(QStringView(c.text), c.width), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString() << " in " << c.width;
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(ListOrder, CharacterCodesWithOnlyAToZFolded)
{
    struct Case {
        const char16_t *a;
        const char16_t *b;
        int expected; // sign of compare(a, b)
    };
    const Case cases[] = {
        {u"Abete", u"bosco", -1}, {u"bosco", u"Cedro", -1}, {u"Rossi", u"ROSSI", 0},
        {u"ROSS", u"ROSSI", -1},           // a prefix first
        {u"", u"A", -1}, {u"a", u"Z", -1}, // folded: A before Z, though 'a' > 'Z' as a code
        {u"a", u"_", -1},                  // folded: 'A' (0x41) before '_' (0x5F)
        {u"È", u"è", -1},                  // not folded: 0xC8 before 0xE8
        {u"è", u"F", 1},                   // accented letters after every ASCII letter
        {u"Rossi Mario", u"Rossi mario", 0}, {u"Rossi 2", u"Rossi 10", 1}, // character by character, not as numbers
    };
    for (const Case &c : cases) {
        const QStringView a(c.a), b(c.b);
        EXPECT_EQ(sign(ListLines::compare(a, b)), c.expected)
            << a.toString().toStdString() << " / " << b.toString().toStdString();
        EXPECT_EQ(sign(ListLines::compare(b, a)), -c.expected);
    }
}

TEST(ListOrder, SortKeepsEqualLinesInArrivalOrderAndInsertsAfterThem)
{
    QStringList lines = {"rossi", "Verdi", "ROSSI", "bianchi", "Rossi"};
    ListLines::sort(lines);
    EXPECT_EQ(lines, QStringList({"bianchi", "rossi", "ROSSI", "Rossi", "Verdi"}));

    EXPECT_EQ(ListLines::insertionRow(lines, u"RoSSi"), 4);
    EXPECT_EQ(ListLines::insertionRow(lines, u"A"), 0);
    EXPECT_EQ(ListLines::insertionRow(lines, u"zeta"), 5);
    EXPECT_EQ(ListLines::insertionRow({}, u"zeta"), 0);
}

TEST(ListFind, ContainsLowersOnlyAToZ)
{
    struct Case {
        const char16_t *line;
        const char16_t *key; // already lowered, as find lowers it
        bool expected;
    };
    const Case cases[] = {
        {u"ROSSI MARIO", u"rossi", true},
        {u"Rossini", u"rossi", true},
        {u"Rossini", u"ross i", false},
        {u"xx rossi", u"rossi", true},
        {u"rossi", u"rossi mario", false},
        {u"PERCHÈ", u"è", false},
        {u"perchè", u"è", true},
        {u"anything", u"", false},
        {u"a[b", u"[", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListLines::containsLowered(QStringView(c.line), QStringView(c.key)), c.expected)
            << QString::fromUtf16(c.line).toStdString() << " / " << QString::fromUtf16(c.key).toStdString();
}

// Every start position of lines long enough for the eight-wide path, and
// their tails: found where it is, not found when one character differs.
TEST(ListFind, ContainsAtEveryPosition)
{
    for (const QString &key :
        {QStringLiteral("x"), QStringLiteral("ab"), QStringLiteral("rossi"), QStringLiteral("città di castello")}) {
        for (int length : {int(key.size()), 8, 9, 15, 16, 17, 40, 130}) {
            if (length < key.size())
                continue;
            for (int at = 0; at + key.size() <= length; ++at) {
                QString line(length, QChar(0xFF21)); // fullwidth A: not a letter a to z
                line.replace(at, key.size(), FixedText::upperAscii(key));
                EXPECT_TRUE(ListLines::containsLowered(line, key))
                    << key.toStdString() << " at " << at << " in " << length;
                line[at + key.size() - 1] = QLatin1Char('#');
                EXPECT_FALSE(ListLines::containsLowered(line, key))
                    << key.toStdString() << " cut at " << at << " in " << length;
            }
        }
    }
    EXPECT_FALSE(ListLines::containsLowered(QString(20, QChar(0xFF21)), u"a"));
    EXPECT_FALSE(ListLines::containsLowered(QString(20, QChar(0xC8)), u"è"));
}

TEST(ListFind, NewKeySameKeyWrapAndEmptyKey)
{
    const QStringList items = {"Bianchi Anna", "ROSSI MARIO", "Verdi Luca", "rossini", "perchè"};
    struct Case {
        const char *name;
        qsizetype selected;
        const char16_t *typed;
        const char16_t *lastFind;
        qsizetype expected;
    };
    const Case cases[] = {
        {"new key from the first item", -1, u"rossi", u"", 1},
        {"new key ignores the selection", 3, u"rossi", u"", 1},
        {"same key goes on after the selection", 1, u"rossi", u"rossi", 3},
        {"same key wraps to the first match", 3, u"rossi", u"rossi", 1},
        {"upper case typed is the same key", 1, u"ROSSI", u"rossi", 3},
        {"single match found again stays", 2, u"verdi", u"verdi", 2},
        {"no match keeps the selection", 2, u"neri", u"", 2},
        {"no match with nothing selected selects the first", -1, u"neri", u"", 0},
        {"empty key selects no new item", 3, u"", u"", 3},
        {"empty key with nothing selected stays on the first", -1, u"", u"", 0},
        {"È does not find è", -1, u"È", u"", 0},
        {"è finds è", -1, u"è", u"", 4},
        {"trailing blank is kept", -1, u"rossi ", u"", 1},
    };
    for (const Case &c : cases) {
        const ListLines::Found found
            = ListLines::find(items, c.selected, QString::fromUtf16(c.typed), QString::fromUtf16(c.lastFind));
        EXPECT_EQ(found.selected, c.expected) << c.name;
    }
    // The key kept for the next find is lowered a to z only.
    EXPECT_EQ(ListLines::find(items, 0, QStringLiteral("RoSSi È"), QString()).lastFind, QStringLiteral("rossi È"));
}

} // namespace

// The compact list keeps the order, the find and the opened record of the
// plain lines it replaces.
TEST(ListContent, SortsAndFindsAsTheTextLinesDo)
{
    const QStringList lines = {QStringLiteral("Cedro €"), QStringLiteral("abete"), QStringLiteral("Àbete"),
        QStringLiteral("Betulla"), QStringLiteral("ABETE"), QStringLiteral("betulla alta"), QStringLiteral("perchè"),
        QStringLiteral("PERCHÈ"), QStringLiteral("Œ"), QStringLiteral("Z")};
    ListContent content;
    qint64 record = 0;
    for (const QString &l : lines)
        content.append(l, ++record);
    content.finish();
    QStringList sorted = lines;
    ListLines::sort(sorted);
    QStringList got;
    for (qsizetype row = 0; row < content.count(); ++row)
        got << content.line(row);
    EXPECT_EQ(got, sorted);
    EXPECT_EQ(content.widest(), 12);

    struct Case {
        const char16_t *typed;
        qsizetype selected;
        const char16_t *lastFind;
        qsizetype expected;
    };
    const Case cases[] = {
        {u"BETULLA", -1, u"", 2},       // first match from the top, case folded A to Z only
        {u"betulla", 2, u"betulla", 3}, // the same key goes on from the selection
        {u"betulla", 3, u"betulla", 2}, // and wraps
        {u"è", -1, u"", 6},             // è is not È
        {u"€", 2, u"", 4},              // a character of the upper half
        {u"中", 2, u"", 2},             // a character no line can hold: the selection stays
        {u"", 5, u"", 5},               // an empty key finds nothing
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        const ListContent::Found found = content.find(c.selected, typed, QString::fromUtf16(c.lastFind));
        const ListLines::Found plain = ListLines::find(sorted, c.selected, typed, QString::fromUtf16(c.lastFind));
        EXPECT_EQ(found.selected, plain.selected) << typed.toStdString();
        EXPECT_EQ(found.selected, c.expected) << typed.toStdString();
    }
}

TEST(ListContent, EqualLinesOpenTheirLastRecord)
{
    for (const ListContent::Order order : {ListContent::Order::Sorted, ListContent::Order::FileOrder}) {
        ListContent content(order);
        content.append(u"Rossi   Roma", 2);
        content.append(u"Bianchi Bari", 5);
        content.append(u" Rossi   Roma  ", 9); // the same line once trimmed
        content.append(u"ROSSI   ROMA", 11);   // not the same: case counts
        content.append(u"Rossi   Roma", 14);
        content.finish();
        for (qsizetype row = 0; row < content.count(); ++row) {
            const QString trimmed = content.line(row).trimmed();
            const qint64 expected = trimmed == QStringLiteral("Rossi   Roma") ? 14 : content.record(row);
            EXPECT_EQ(content.openedRecord(row), expected) << content.line(row).toStdString();
        }
        // One added later takes its place and, being the last, is the one opened.
        const qsizetype row = content.insert(u"Rossi   Roma", 20);
        EXPECT_EQ(content.line(row), QStringLiteral("Rossi   Roma"));
        for (qsizetype r = 0; r < content.count(); ++r) {
            const QString trimmed = content.line(r).trimmed();
            EXPECT_EQ(content.openedRecord(r), trimmed == QStringLiteral("Rossi   Roma") ? 20 : content.record(r));
        }
    }
}
