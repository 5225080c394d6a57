/*
 * Checks the text-in, text-out calculations behind the warehouse card's number boxes. These cover
 * formatting an amount or whole number when a box is left, adding or removing VAT over a net, rate
 * and gross triple, and multiplying cost by stock. Each test walks a table of texts written with
 * the Italian decimal comma and compares the strings returned. The Prices and Stock results also
 * carry a valid flag, and the unreadable cases check that every box of the result falls back to
 * its zero text.
 */
#include "warehouse/ProductCalc.h"

#include <gtest/gtest.h>

namespace {

using ProductCalc::Prices;
using ProductCalc::Stock;

// Leaving a box: amountOnLeave shows at least two decimals and keeps up to four, rounding past
// that (1,23456 gives 1,2346). wholeOnLeave rounds a half upward, so 2,5 gives 3 and 7,5 gives 8.
// Leading zeros are dropped. Blank text, a lone comma, two commas and letters all read as zero.
TEST(ProductCalc, BoxesOnLeaving)
{
    const struct {
        const char *typed;
        const char *amount;
        const char *whole;
    } cases[] = {
        {"", "0,00", "0"},
        {"   ", "0,00", "0"},
        {"5", "5,00", "5"},
        {"2,5", "2,50", "3"},
        {"7,5", "7,50", "8"},
        {"1,23456", "1,2346", "1"},
        {"0012,1", "12,10", "12"},
        {"1,2,3", "0,00", "0"},
        {",", "0,00", "0"},
        {"abc", "0,00", "0"},
    };
    for (const auto &c : cases) {
        // The typed text is streamed after each check so a failure names its table row.
        EXPECT_EQ(ProductCalc::amountOnLeave(QString::fromLatin1(c.typed)), QString::fromLatin1(c.amount)) << c.typed;
        EXPECT_EQ(ProductCalc::wholeOnLeave(QString::fromLatin1(c.typed)), QString::fromLatin1(c.whole)) << c.typed;
    }
}

// The gross is net times (1 + rate/100), kept to two decimals: 10,00 at 22 gives 12,20, 19,99 at
// 22 gives 24,3878 and so 24,39, and 0,10 at 4 gives 0,104 and so 0,10. The old gross never
// affects the result, and an empty net or rate reads as zero while the result stays valid.
TEST(ProductCalc, PriceWithVat)
{
    const struct {
        const char *net;
        const char *rate;
        const char *oldGross;
        const char *gross;
    } cases[] = {
        {"10,00", "22", "0,00", "12,20"},
        {"0,10", "4", "0,00", "0,10"}, // 0,104
        {"19,99", "22", "1,00", "24,39"},
        {"100", "0", "", "100,00"},
        {"7,5", "", "", "7,50"}, // an emptied rate counts as 0
        {"", "22", "5", "0,00"},
    };
    for (const auto &c : cases) {
        const Prices out = ProductCalc::addVat(
            {QString::fromLatin1(c.net), QString::fromLatin1(c.rate), QString::fromLatin1(c.oldGross)});
        EXPECT_TRUE(out.valid) << c.net;
        EXPECT_EQ(out.gross, QString::fromLatin1(c.gross)) << c.net << " " << c.rate;
    }
    // With all three texts null, net and rate are also returned as their zero texts, not only the
    // gross.
    const Prices emptied = ProductCalc::addVat({QString(), QString(), QString()});
    EXPECT_EQ(emptied.net, QStringLiteral("0,00"));
    EXPECT_EQ(emptied.rate, QStringLiteral("0"));
}

// removeVat divides the gross by (1 + rate/100): 100 at 22 gives 81,967… and so 81,97, and 24,39
// gives 19,9918… and so 19,99. The net passed in, "9,99", never shows through in any row.
TEST(ProductCalc, NetPriceFromGross)
{
    const struct {
        const char *gross;
        const char *rate;
        const char *net;
    } cases[] = {
        {"12,20", "22", "10,00"},
        {"100", "22", "81,97"},
        {"0,00", "22", "0,00"},
        {"", "", "0,00"},
        {"24,39", "22", "19,99"},
    };
    for (const auto &c : cases) {
        const Prices out = ProductCalc::removeVat(
            {QStringLiteral("9,99"), QString::fromLatin1(c.rate), QString::fromLatin1(c.gross)});
        EXPECT_TRUE(out.valid) << c.gross;
        EXPECT_EQ(out.net, QString::fromLatin1(c.net)) << c.gross << " " << c.rate;
    }
}

// One unreadable text, whether net, rate or gross, spoils the whole result: valid is false and all
// three boxes take their zero texts.
TEST(ProductCalc, UnreadableTextsResetTheThreePriceBoxes)
{
    const Prices bad[] = {
        ProductCalc::addVat({QStringLiteral("1,2,3"), QStringLiteral("22"), QStringLiteral("0,00")}),
        ProductCalc::addVat({QStringLiteral("10"), QStringLiteral("2x"), QStringLiteral("0,00")}),
        ProductCalc::addVat({QStringLiteral("10"), QStringLiteral("22"), QStringLiteral("oops")}),
        ProductCalc::removeVat({QStringLiteral("10"), QStringLiteral("22"), QStringLiteral("1,,0")}),
        ProductCalc::removeVat({QStringLiteral("10"), QStringLiteral("x"), QStringLiteral("10")}),
    };
    for (const Prices &p : bad) {
        EXPECT_FALSE(p.valid);
        EXPECT_EQ(p.net, QStringLiteral("0,00"));
        EXPECT_EQ(p.rate, QStringLiteral("0"));
        EXPECT_EQ(p.gross, QStringLiteral("0,00"));
    }
}

// The value is cost times stock to two decimals: 0,3333 × 3 = 0,9999, shown as 1,00, and a
// negative stock gives a negative value. The third input ("9") changes no row's value. When cost
// or stock is unreadable, both are also reset to their zero texts.
TEST(ProductCalc, StockValue)
{
    const struct {
        const char *cost;
        const char *stock;
        const char *value;
        bool valid;
    } cases[] = {
        {"12,50", "10", "125,00", true},
        {"0,3333", "3", "1,00", true},
        {"2,5", "-4", "-10,00", true},
        {"", "", "0,00", true},
        {"1,,5", "3", "0,00", false},
        {"2", "tre", "0,00", false},
    };
    for (const auto &c : cases) {
        const Stock out
            = ProductCalc::stockValue({QString::fromLatin1(c.cost), QString::fromLatin1(c.stock), QStringLiteral("9")});
        EXPECT_EQ(out.valid, c.valid) << c.cost;
        EXPECT_EQ(out.value, QString::fromLatin1(c.value)) << c.cost << " x " << c.stock;
        if (!c.valid) {
            EXPECT_EQ(out.cost, QStringLiteral("0,00"));
            EXPECT_EQ(out.stock, QStringLiteral("0"));
        }
    }
}

} // namespace
