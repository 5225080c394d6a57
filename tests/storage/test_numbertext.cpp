/*
 * Checks the comma-decimal number helpers. ParseNumber and ParseNumberLong read the same texts: a
 * comma as the separator, optional sign and exponent, surrounding whitespace trimmed, and nothing
 * else. NumberText prints a double at most 15 significant digits, and RoundDecimals rounds half
 * away from zero on the binary value. RoundedText, AmountText, DecimalText and PriceText build on
 * these to produce the texts that input boxes show, and DecimalText and PriceText must return
 * their own output unchanged.
 */
#include "storage/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumberText, ParseNumber)
{
    struct Case {
        const char *text;
        // nullopt marks a text that must be rejected.
        std::optional<double> expected;
    } cases[] = {
        {"12,50", 12.5},
        {"  7  ", 7.0},
        {"-3,25", -3.25},
        {"+4", 4.0},
        {"0,1", 0.1},
        {",5", 0.5},
        {"5,", 5.0},
        {"1E15", 1e15},
        {"\t10\r\n", 10.0},
        {"12.50", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {",", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1 000", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1E", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<double> got = ParseNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.text;
        }
    }
}

TEST(NumberText, ParseNumberLongReadsTheSameTextsInExtendedPrecision)
{
    struct Case {
        const char *text;
        std::optional<long double> expected;
    } cases[] = {
        {"21,13", 21.13L},
        {" 18,05 ", 18.05L},
        {"-3,25", -3.25L},
        {"+4", 4.0L},
        {",5", 0.5L},
        {"5,", 5.0L},
        {"1E15", 1e15L},
        {"12.50", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        {"1,2,3", std::nullopt},
        {"+-1", std::nullopt},
        {"1E", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<long double> got = ParseNumberLong(QString::fromUtf8(c.text));
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.text;
        }
    }
    // Not a double widened: 21,13 has no exact binary value.
    EXPECT_NE(
        *ParseNumberLong(QStringLiteral("21,13")), static_cast<long double>(*ParseNumber(QStringLiteral("21,13"))));
}

TEST(NumberText, NumberTextShortestFifteenDigits)
{
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {18.9, "18,9"},
        {12.0, "12"},
        {0.1235, "0,1235"},
        {3 * 1.3333, "3,9999"},
        {0.1 + 0.2, "0,3"},
        {-2.5, "-2,5"},
        {0.0, "0"},
        {-0.0, "0"},
        {1234567.891, "1234567,891"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(NumberText, RoundDecimals)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {7.2909375, 4, 7.2909},
        {0.12345, 4, 0.1235},
        {7.5, 0, 8.0},
        {1.005, 2, 1.0},
        {2.675, 2, 2.67},
        {18.9, 2, 18.9},
        {0.125, 2, 0.13},
        {0.0, 3, 0.0},
        // Negative values round half away from zero.
        {-5.0, 4, -5.0},
        {-2.5, 0, -3.0},
        {-2.0, 0, -2.0},
        {-0.12345, 4, -0.1235},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundDecimals(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
}

TEST(NumberText, AmountText)
{
    struct Case {
        const char *in;
        const char *out;
    } cases[] = {
        {"12", "12,00"},
        {"18,9", "18,90"},
        {"0,1235", "0,1235"},
        {"0,125", "0,125"},
        {",", "0,00"},
        {",5", "0,50"},
        {"7,", "7,00"},
        {"", "0,00"},
        {"-3", "-3,00"},
        {"12,50", "12,50"},
        {"1E20", "1E20"},
        {"1,5E20", "1,5E20"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(NumberText, RoundedTextGoesThroughTheFifteenDigitText)
{
    // 1,15 * 3 is 3,4499999999999997 in binary; its 15-digit text 3,45 rounds up.
    EXPECT_EQ(RoundedText(1.15 * 3, 1), QStringLiteral("3,5"));
    // Rounding the binary value 3.4499999999999997 directly gives 3.4 instead.
    EXPECT_EQ(RoundDecimals(1.15 * 3, 1), 3.4);
    EXPECT_EQ(RoundedText(10.0 / 3.0, 2), QStringLiteral("3,33"));
}

} // namespace

namespace {

TEST(NumberText, LeavingNormalisations)
{
    struct Case {
        const char *in;
        const char *decimal;
        const char *price;
    } cases[] = {
        {"2", "2", "2,00"},
        {"2,50", "2,5", "2,50"},
        {",12345", "0,1235", "0,1235"},
        {",5", "0,5", "0,50"},
        {"10", "10", "10,00"},
        {"3,5", "3,5", "3,50"},
        {"0,12345", "0,1235", "0,1235"},
        {"1,2,3", "", "0,00"},
        {"   ", "   ", ""},
        {"12", "12", "12,00"},
        {"1,23456", "1,2346", "1,2346"},
        {"abc", "", "0,00"},
        {"99999999999999999999", "1E20", "1E20"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DecimalText(QString::fromUtf8(c.in)), QString::fromUtf8(c.decimal)) << c.in;
        EXPECT_EQ(PriceText(QString::fromUtf8(c.in)), QString::fromUtf8(c.price)) << c.in;
        // Leaving the box again changes nothing.
        EXPECT_EQ(DecimalText(QString::fromUtf8(c.decimal)), QString::fromUtf8(c.decimal)) << c.in;
        EXPECT_EQ(PriceText(QString::fromUtf8(c.price)), QString::fromUtf8(c.price)) << c.in;
    }
}

TEST(NumberText, IsAllDigits)
{
    // An empty string counts as all digits.
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("01234567890")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("0123456789A")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral(" 1")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("١"))) << "only 0 to 9 count";
}

} // namespace
