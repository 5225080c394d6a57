#include "validation/Carta.h"
#include "validation/CodFisc.h"
#include "validation/Iban.h"
#include "validation/PartitaIva.h"

#include <gtest/gtest.h>

namespace {

// Valid tax codes, with the sum of the first 15 values worked out by hand:
//   RSSMRA85T10A562: 122 = 4*26 + 18 -> S
//   BNCGNN72C41H501: 105 = 4*26 + 1  -> B
//   VRDLGU80A01F205: 123 = 4*26 + 19 -> T
//   MRTMTT25D09F205: 155 = 5*26 + 25 -> Z
//   FRRLCU63S21L219: 144 = 5*26 + 14 -> O
//   RSSMRAURTMLARSN: 167 = 6*26 + 11 -> L (letters standing for digits)
TEST(CodFisc, JudgesTheCheckCharacterOnly)
{
    const struct {
        const char *code;
        bool valid;
    } cases[] = {
        {"RSSMRA85T10A562S", true},
        {"BNCGNN72C41H501B", true},
        {"VRDLGU80A01F205T", true},
        {"MRTMTT25D09F205Z", true},
        {"FRRLCU63S21L219O", true},
        {"RSSMRAURTMLARSNL", true},
        {"rssmra85t10a562s", true},
        {"RssMra85t10A562s", true},
        {"RSSMRA85T10A562T", false}, // last character changed
        {"RSSMRA85T10A5620", false}, // a digit as check character
        {"RSSMRA58T10A562S", false}, // two adjacent digits swapped: 119 -> P
        {"MRTMTT25D09F205A", false},
        {"RSSMRA85T10A562", false},   // 15 characters
        {"RSSMRA85T10A562SX", false}, // 17 characters
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CodFisc::isValid(QString::fromUtf8(c.code)), c.valid);
    }
}

// 'A' in position 12 and '1' in position 10 are worth 0 in their tables, so
// each of these codes would pass if a blank, a colon, an at sign or an accented
// letter were worth 0 too; none of them is a tax code.
TEST(CodFisc, CharactersOutsideTheTablesMakeItWrong)
{
    for (const char *code : {"RSSMRA85T10:562S", "RSSMRA85T10@562S", "RSSMRA85T10 562S", "RSSMRA85T:0A562S",
             "RSSMRA85T10À562S", "RSSMRA85T10-562S"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(CodFisc::checkChar(QString::fromUtf8(code)).isNull());
        EXPECT_FALSE(CodFisc::isValid(QString::fromUtf8(code)));
    }
    EXPECT_FALSE(CodFisc::isValid(QStringLiteral("RSSMRA85T10A562:")));
}

TEST(CodFisc, ConversionTables)
{
    const struct {
        char c;
        int odd;
        int even;
    } cases[] = {
        {'0', 1, 0},
        {'A', 1, 0},
        {'1', 0, 1},
        {'B', 0, 1},
        {'2', 5, 2},
        {'C', 5, 2},
        {'9', 21, 9},
        {'J', 21, 9},
        {'K', 2, 10},
        {'O', 11, 14},
        {'X', 25, 23},
        {'Z', 23, 25},
        {':', -1, -1},
        {'@', -1, -1},
        {'a', -1, -1},
        {' ', -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(CodFisc::oddValue(QLatin1Char(c.c)), c.odd);
        EXPECT_EQ(CodFisc::evenValue(QLatin1Char(c.c)), c.even);
    }
    EXPECT_EQ(CodFisc::checkChar(QStringLiteral("RSSMRA85T10A562")), QLatin1Char('S'));
    EXPECT_EQ(CodFisc::checkChar(QStringLiteral("rssmra85t10a562")), QLatin1Char('S'));
    EXPECT_TRUE(CodFisc::checkChar(QStringLiteral("RSSMRA85T10A56")).isNull());
}

TEST(CodFisc, OnlyDigitsMeanAVatNumber)
{
    const struct {
        const char *text;
        bool vat;
    } cases[] = {
        {"01234560587", true},
        {" 01234560587 ", true},
        {"7", true},
        {"", false},
        {"   ", false},
        {"RSSMRA85T10A562S", false},
        {"0123456058A", false},
        {"0123 4560587", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodFisc::holdsVatNumber(QString::fromUtf8(c.text)), c.vat);
    }
}

// Valid VAT numbers: digits 1-10, sum of odd digits plus digit sums of the
// doubled even ones, check digit (10 - sum % 10) % 10:
//   0123456058: 0+2+4+6+5 + 2+6+1+0+7 = 33 -> 7
//   1234567001: 33 -> 7      0765432096: 36 -> 4      0000000110: 3 -> 7
//   1234567101: 35 -> 5      1234567120: 35 -> 5      1234567000: 31 -> 9
//   1234567102: 37 -> 3      1234567121: 37 -> 3
TEST(PartitaIva, CheckDigitAndOffice)
{
    const struct {
        const char *number;
        bool valid;
        const char *office;
    } cases[] = {
        {"01234560587", true, "Roma 1"},
        {"12345670017", true, "Torino"},
        {"07654320964", true, "Monza (Milano 2)"},
        {"12345671015", true, "Bologna 2"},
        {"12345671205", true, "Bologna 2"},
        {"12345671023", true, "Napoli 2"},
        {"12345671213", true, "Napoli 2"},
        {"00000001107", true, ""}, // office 110 has no entry
        {"12345670009", true, ""}, // nor has 000
        {"01234560588", false, ""},
        {"01234560857", false, ""}, // adjacent digits swapped: 30 -> 0
        {"0123456058", false, ""},
        {"012345605870", false, ""},
        {"0123456058A", false, ""},
        {"O1234560587", false, ""}, // letter O for zero
        {"0123456058 ", false, ""},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const QString number = QString::fromUtf8(c.number);
        EXPECT_EQ(PartitaIva::isValid(number), c.valid);
        if (c.valid) {
            EXPECT_EQ(PartitaIva::officeName(PartitaIva::officeCode(number)), QString::fromUtf8(c.office));
        }
    }
}

TEST(PartitaIva, OfficeTable)
{
    const struct {
        const char *code;
        const char *name;
    } cases[] = {
        {"001", "Torino"},
        {"040", "Forlì"},
        {"058", "Roma 1"},
        {"099", "Chiavari (Genova 2)"},
        {"101", "Bologna 2"},
        {"120", "Bologna 2"},
        {"102", "Napoli 2"},
        {"121", "Napoli 2"},
        {"000", ""},
        {"103", ""},
        {"110", ""},
        {"119", ""},
        {"122", ""},
        {"999", ""},
        {"58", ""},
        {"0058", ""},
        {" 58", ""},
        {"5A8", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PartitaIva::officeName(QString::fromUtf8(c.code)), QString::fromUtf8(c.name));
    }

    int named = 0;
    for (int code = 0; code < 1000; ++code) {
        if (!PartitaIva::officeName(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))).isEmpty())
            ++named;
    }
    EXPECT_EQ(named, 104);
    EXPECT_EQ(PartitaIva::officeCode(QStringLiteral("01234560587")), QStringLiteral("058"));
}

// Published test card numbers, and numbers completed with their Luhn digit.
TEST(Carta, TypeCodeAndName)
{
    const struct {
        const char *number;
        int code;
        const char *type;
    } cases[] = {
        {"4111111111111111", 2, "Visa"},
        {"5555555555554444", 3, "MasterCard"},
        {"6011111111111117", 4, "Discover"},
        {"378282246310005", 1, "American Express"},
        {"3411111111111110", 1, "American Express"},
        {"30569309025904", 1, "Diner's Club / Carte Blanche"},
        {"36148900647913", 1, "Diner's Club / Carte Blanche"},
        {"38520000023237", 1, "Diner's Club / Carte Blanche"},
        {"3530111333300000", 1, "JCB"},
        {"3111111111111113", 1, "JCB"},
        {"3311111111111111", 1, "JCB"},
        {"42", 2, "Visa"}, // the length is not judged
        {"4111 1111 1111 1111", 2, "Visa"},
        // Passing the check with first digits that name no type.
        {"3212345678901239", 1, ""},
        {"3912345678901232", 1, ""},
        {"2111111111111115", 0, ""},
        {"7111111111111114", 5, ""},
        {"8111111111111112", 6, ""},
        {"9111111111111110", 7, ""},
        {"1111111111111117", -1, ""},
        {"0111111111111119", -2, ""},
        {"0", -2, ""},
        // Failing the check.
        {"4111111111111112", 0, ""},
        {"378282246310050", 0, ""},
        {"5", 0, ""},
        {"", 0, ""},
        {"abc", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const QString number = QString::fromUtf8(c.number);
        EXPECT_EQ(Carta::typeCode(number), c.code);
        EXPECT_EQ(Carta::typeName(number), QString::fromUtf8(c.type));
    }
}

// Only the first 20 characters count: 41111111111111111115 passes the check,
// the 21-digit 411111111111111111153 does not.
TEST(Carta, CharactersAfterTheTwentiethAreIgnored)
{
    EXPECT_EQ(Carta::cardDigits(QStringLiteral("411111111111111111153")), QStringLiteral("41111111111111111115"));
    EXPECT_EQ(Carta::typeName(QStringLiteral("411111111111111111153")), QStringLiteral("Visa"));
    // Twenty characters with their blanks hold the 16 digits of the number.
    EXPECT_EQ(Carta::cardDigits(QStringLiteral("4111 1111 1111 1111 99")), QStringLiteral("4111111111111111"));
    EXPECT_EQ(Carta::typeName(QStringLiteral("4111 1111 1111 1111 99")), QStringLiteral("Visa"));
    EXPECT_EQ(Carta::cardDigits(QStringLiteral("4111-1111 x2")), QStringLiteral("411111112"));
}

TEST(Iban, Remainder)
{
    const struct {
        const char *iban;
        int remainder;
    } cases[] = {
        {"GB82 WEST 1234 5698 7654 32", 1},
        {"DE89 3704 0044 0532 0130 00", 1},
        {"IT60 X054 2811 1010 0000 0123 456", 1},
        {"IT60X0542811101000000123456", 1},
        {"it60 x054 2811 1010 0000 0123 456", 1},
        {"IBAN IT60 X054 2811 1010 0000 0123 456", 1},
        {"IS14 0159 2600 7654 5510 7303 39", 1},
        {"GB82 WEST 1234 5698 7654 33", 28}, // last digit changed
        {"DE89 3704 0044 0532 0130 01", 28},
        {"IT60 X054 2811 1010 0000 0123 465", 50}, // adjacent digits swapped
        {"IT06 X054 2811 1010 0000 0123 456", 44}, // check digits swapped
        {"IT60 X054 2811 1010 0000 0123 4È6", 0},
        {"IT60-X054-2811-1010-0000-0123-456", 0},
        {"IT60X054281110100000+0123456", 0},
        {"", 0},
        {"    ", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iban);
        const QString iban = QString::fromUtf8(c.iban);
        EXPECT_EQ(Iban::remainder(iban), c.remainder);
        EXPECT_EQ(Iban::isValid(iban), c.remainder == 1);
    }
}

} // namespace
