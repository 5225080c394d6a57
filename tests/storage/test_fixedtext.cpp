/*
 * Tests fixed-capacity text fields. `store` turns a QString into one length byte followed by
 * exactly capacity bytes of Windows-1252 text, padded with zeros. `load` reads such a field back
 * from a raw pointer, and `DecodedRecord` reads several fields out of one record buffer. The cases
 * trace trimming, characters outside the code page, surrogate pairs, cutting at the capacity,
 * damaged length bytes and ASCII-only case folding.
 */
#include "storage/Cp1252.h"
#include "storage/FixedText.h"

#include <gtest/gtest.h>

namespace {

// Builds a byte array from integer values, so a case can spell bytes above 127 without escape
// sequences inside a string literal.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// One parameterised store case. The name becomes the test name, and every byte after
// expectedPrefix must be zero.
struct StoreCase {
    const char *name;
    QString text;
    int capacity;
    QByteArray expectedPrefix; // length byte and characters
};

class FixedTextStore : public ::testing::TestWithParam<StoreCase>
{
};

TEST_P(FixedTextStore, WritesLengthTextAndZeros)
{
    const StoreCase &c = GetParam();
    const QByteArray field = FixedText::store(c.text, c.capacity);
    // Each case expects capacity + 1 bytes: one length byte, then the character bytes. For
    // example, capacity 50 gives a 51-byte field.
    ASSERT_EQ(field.size(), c.capacity + 1);
    EXPECT_EQ(field.left(c.expectedPrefix.size()), c.expectedPrefix);
    // Unused bytes are zeros, so no earlier text lingers in the record.
    for (qsizetype i = c.expectedPrefix.size(); i < field.size(); ++i)
        EXPECT_EQ(field[i], '\0') << "byte " << i;
}

// Literals such as "\x02" "AB" are split so the hex escape ends before the letters; \x02AB would
// be read as one escape. Each QByteArray carries an explicit size, so a zero length byte is not
// lost.
INSTANTIATE_TEST_SUITE_P(Cases, FixedTextStore,
    ::testing::Values(StoreCase{"TrimmedSurname", QStringLiteral("  Rossi  "), 50, QByteArray("\x05Rossi", 6)},
        StoreCase{"ControlCharsTrimmed", QStringLiteral("\t\r\nAB\x01"), 10,
            QByteArray("\x02"
                       "AB",
                3)},
        StoreCase{"FlagSi", QStringLiteral("Sì"), 2, bytes({0x02, 0x53, 0xEC})},
        StoreCase{"FlagNo", QStringLiteral("No"), 2, bytes({0x02, 0x4E, 0x6F})},
        StoreCase{"Euro", QStringLiteral("€ 5"), 5, bytes({0x03, 0x80, 0x20, 0x35})},
        StoreCase{"ChineseBecomesQuestionMark", QStringLiteral("a中b"), 5,
            QByteArray("\x03"
                       "a?b",
                4)},
        // U+1F600 takes two UTF-16 units but is one character: one "?", one byte of the capacity.
        StoreCase{"EmojiIsOneQuestionMark", QStringLiteral("a\U0001F600b"), 5,
            QByteArray("\x03"
                       "a?b",
                4)},
        StoreCase{"EmojiCountsOnceAgainstTheCapacity", QStringLiteral("ab\U0001F600cd"), 5,
            QByteArray("\x05"
                       "ab?cd",
                6)},
        StoreCase{"EmojiCutAtTheCapacity", QStringLiteral("abcd\U0001F600\U0001F600"), 5,
            QByteArray("\x05"
                       "abcd?",
                6)},
        StoreCase{"LoneSurrogateIsOneQuestionMark", QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b"), 5,
            QByteArray("\x03"
                       "a?b",
                4)},
        StoreCase{"Empty", QString(), 4, bytes({0x00})},
        StoreCase{"OnlyBlanks", QStringLiteral("    "), 4, bytes({0x00})}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(FixedText, LongTextIsCutToCapacity)
{
    // Sixty characters go into capacity 50, so the length byte says 50 and load returns only the
    // fifty x's.
    const QString sixty = QString(50, QLatin1Char('x')) + QStringLiteral("yyyyyyyyyy");
    const QByteArray field = FixedText::store(sixty, 50);
    EXPECT_EQ(quint8(field[0]), 50);
    EXPECT_EQ(FixedText::load(field.constData(), 50), QString(50, QLatin1Char('x')));

    // A cut that ends on a blank is loaded without it.
    const QString blankAt50 = QString(49, QLatin1Char('x')) + QStringLiteral(" tail");
    // Forty-nine x's plus the blank fill the 50 bytes exactly. Load drops that trailing blank and
    // gives 49 x's back.
    EXPECT_EQ(FixedText::load(FixedText::store(blankAt50, 50).constData(), 50), QString(49, QLatin1Char('x')));
}

TEST(FixedText, CapacityNeverPassesTwoHundredFiftyFive)
{
    // 300 characters at capacity 255 leave 255 in the length byte, the most one byte can count.
    const QByteArray field = FixedText::store(QString(300, QLatin1Char('z')), 255);
    EXPECT_EQ(quint8(field[0]), 255);
}

TEST(FixedText, DamagedLengthByteReadsOnlyTheField)
{
    // Two fields of capacity 3 back to back; the first claims 200 characters.
    QByteArray record = FixedText::store(QStringLiteral("abc"), 3) + FixedText::store(QStringLiteral("XYZ"), 3);
    // The first length byte now claims 200, yet load stops at the field's capacity of 3. The
    // second field starts at offset 4 (3 characters + 1 length byte) and still reads intact.
    record[0] = char(200);
    EXPECT_EQ(FixedText::load(record.constData(), 3), QStringLiteral("abc"));
    EXPECT_EQ(FixedText::load(record.constData() + 4, 3), QStringLiteral("XYZ"));
}

TEST(FixedText, RoundTripOfEveryWindows1252Character)
{
    QString all;
    // Bytes 33 to 255 give 223 characters. Starting above the blank keeps any blank or control
    // byte away from the ends, where store trims. Each byte must come back at index b - 32, just
    // after the length byte, and load must rebuild the same string.
    for (int b = 33; b < 256; ++b)
        all += Cp1252::decodeChar(uchar(b));
    ASSERT_EQ(all.size(), 223);
    const QByteArray field = FixedText::store(all, 255);
    for (int b = 33; b < 256; ++b)
        EXPECT_EQ(quint8(field[b - 32]), b);
    EXPECT_EQ(FixedText::load(field.constData(), 255), all);
}

TEST(FixedText, CaseFoldingTouchesOnlyAsciiLetters)
{
    // Only a-z and A-Z change case; accented letters such as à and È come back untouched.
    EXPECT_EQ(FixedText::upperAscii(QStringLiteral("àbc-èz")), QStringLiteral("àBC-èZ"));
    EXPECT_EQ(FixedText::lowerAscii(QStringLiteral("ÈAbZ")), QStringLiteral("Èabz"));
}

} // namespace

namespace {

TEST(FixedText, DecodedRecordReadsEveryFieldAsLoadDoes)
{
    // Three fields of capacities 5, 3 and 40; the middle one claims 200 characters.
    QByteArray record = FixedText::store(QStringLiteral("  €uro "), 5) + FixedText::store(QStringLiteral("abc"), 3)
        + FixedText::store(QStringLiteral("Città di Castello\t"), 40);
    // Byte 6 is the middle field's length byte, because the first field takes 1 + 5 bytes. The
    // middle field now claims 200 characters in a field of 3.
    record[6] = char(200);
    FixedText::DecodedRecord decoded;
    decoded.assign(record);
    // Offsets grow by capacity + 1 per field: 0, then 0 + 6 = 6, then 6 + 4 = 10. Every field must
    // read exactly as load reads it.
    const std::pair<int, int> fields[] = {{0, 5}, {6, 3}, {10, 40}};
    for (const auto &[offset, capacity] : fields)
        EXPECT_EQ(decoded.field(offset, capacity).toString(), FixedText::load(record.constData() + offset, capacity))
            << offset;
    EXPECT_EQ(decoded.field(6, 3).toString(), QStringLiteral("abc"));
    // The record is 6 + 4 + 41 = 51 bytes. Capacity 41 at offset 10 would need 52, so it reads
    // empty instead of running past the end.
    EXPECT_TRUE(decoded.field(10, 41).isEmpty()) << "a field past the record's end reads empty";

    // The same object serves the next record without keeping anything of the last.
    const QByteArray next = FixedText::store(QStringLiteral("x"), 5);
    // The shorter record must show nothing left over from the three-field one.
    decoded.assign(next);
    EXPECT_EQ(decoded.field(0, 5).toString(), QStringLiteral("x"));
}

} // namespace
