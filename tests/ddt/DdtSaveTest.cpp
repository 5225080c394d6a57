/*
 * Tests three save-time helpers. The first is the day/month[/year] date reader: `IsValidDate`
 * reports whether a text names a real date, and `ReadDate` returns that date, widening a short
 * year against the current year. The second is `DdtSave::refusal`, which checks the customer, the
 * document number and the date in that order and returns only the first failure, as the field to
 * fix and its Italian warning. The third is `DdtSave::nextFreeNumber`, which proposes the next
 * number not already taken.
 */
#include "ddt/DdtSave.h"

#include <gtest/gtest.h>

TEST(IsValidDate, AcceptedAndRefusedTexts)
{
    struct Case {
        const char *text;
        bool valid;
    };
    // Blanks around each slash-separated part are accepted, and so is one trailing slash. Tabs,
    // newlines, signs, dots, dashes and non-ASCII digits are refused. Leading zeros are accepted,
    // and the year must lie in 1 to 9999. Day and month are checked against the real calendar, so
    // 31/04 fails and 29/02 passes only in leap years (2000 is one, 1900 is not).
    const Case cases[] = {
        {"29/02/2024", true},
        {"29/02/2023", false},
        {"29/02/2000", true},
        {"29/02/1900", false},
        {"5/3", true},
        {"05/03/24", true},
        {"5 / 3 / 2024", true},
        {"05/03/2024/", true},
        {" 05/03/2024 ", true},
        {"31/12/9999", true},
        {"1/1/1", true},
        {"31/01/2024", true},
        {"31/04/2024", false},
        {"05-03-2024", false},
        {"32/01/2024", false},
        {"00/01/2024", false},
        {"01/00/2024", false},
        {"01/13/2024", false},
        {"05/03/2024x", false},
        {"", false},
        {"   ", false},
        {"5", false},
        {"5/", false},
        {"5/3/", false},
        {"05/03/2024//", false},
        {"/03/2024", false},
        {"01/01/0000", false},
        {"01/01/10000", false},
        {"\t05/03/2024", false},
        {"05/03/2024\n", false},
        {"+5/3/2024", false},
        {"5/3 2024", false},
        {"0005/0003/2024", true},
        {"05.03.2024", false},
        {"\u0665/3/2024", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidDate(QString::fromUtf8(c.text), 2024), c.valid);
    }
}

TEST(IsValidDate, ShortYearsLieAroundThePivot)
{
    struct Case {
        const char *text;
        int currentYear;
        QDate date;
    };
    // A one- or two-digit year lands in the hundred years from currentYear-50 to currentYear+49.
    // In 2024 that window is 1974 to 2073, so 74 becomes 1974 and 73 becomes 2073. In 2075 the
    // window is 2025 to 2124, so 24 becomes 2124. Three or more digits are taken literally (024 is
    // year 24). A missing year means the current year.
    const Case cases[] = {
        {"05/03/24", 2024, {2024, 3, 5}},
        {"05/03/74", 2024, {1974, 3, 5}},
        {"05/03/73", 2024, {2073, 3, 5}},
        {"05/03/99", 2024, {1999, 3, 5}},
        {"05/03/00", 2024, {2000, 3, 5}},
        {"05/03/5", 2024, {2005, 3, 5}},
        {"05/03/24", 1975, {2024, 3, 5}},
        {"05/03/24", 2074, {2024, 3, 5}},
        {"05/03/24", 2075, {2124, 3, 5}},
        {"05/03/24", 1974, {1924, 3, 5}},
        {"05/03/024", 2024, {24, 3, 5}},
        {"05/03/0024", 2024, {24, 3, 5}},
        {"05/03/1850", 2024, {1850, 3, 5}},
        {"5/3", 1999, {1999, 3, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.currentYear));
        EXPECT_EQ(ReadDate(QString::fromUtf8(c.text), c.currentYear), c.date);
    }
    // The widened year decides whether 29 February exists.
    EXPECT_TRUE(IsValidDate(QStringLiteral("29/02/72"), 2024));
    EXPECT_FALSE(IsValidDate(QStringLiteral("29/02/73"), 2024));
    EXPECT_FALSE(IsValidDate(QStringLiteral("29/02/74"), 2024));
    EXPECT_TRUE(IsValidDate(QStringLiteral("29/02/00"), 2024));
    // In 2060 the window is 2010 to 2109, so 00 becomes 2100, which is not a leap year.
    EXPECT_FALSE(IsValidDate(QStringLiteral("29/02/00"), 2060)); // 2100
    EXPECT_TRUE(IsValidDate(QStringLiteral("29/02"), 2024));
    EXPECT_FALSE(IsValidDate(QStringLiteral("29/02"), 2023));
}

TEST(DdtSave, ChecksInOrderWithTheirWarnings)
{
    const QString customer = QStringLiteral(
        "Attenzione: per salvare la scheda \u00E8 necessario indicare il nome o la ragione sociale del cliente.");
    const QString number = QStringLiteral(
        "Attenzione: per salvare la scheda \u00E8 necessario indicare il numero del Documento di Trasporto.");
    const QString date = QStringLiteral(
        "Attenzione: per salvare la scheda \u00E8 necessario indicare la data del Documento di Trasporto.");
    const QString invalid = QStringLiteral(
        "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda \u00E8 necessario "
        "indicare una data valida nel formato gg/mm/anno.");

    struct Case {
        const char *cliente;
        const char *numFatt;
        const char *data;
        std::optional<FieldId> field; // nothing: the document may be saved
        QString message;
    };
    // Each row fails only the first check it reaches: a blank customer hides a blank number and
    // date. A date that is present but not a real date gets its own message, separate from the one
    // for a missing date. The date check also uses the 2024 widening, so "5/3" is accepted.
    const Case cases[] = {
        {"", "", "", DdtField::Cliente, customer},
        {" \t ", "1", "05/03/2024", DdtField::Cliente, customer},
        {"Rossi", "", "", DdtField::NumFatt, number},
        {"Rossi", "  ", "05/03/2024", DdtField::NumFatt, number},
        {"Rossi", "1", "", DdtField::Data, date},
        {"Rossi", "1", "  ", DdtField::Data, date},
        {"Rossi", "1", "29/02/2023", DdtField::Data, invalid},
        {"Rossi", "1", "05-03-2024", DdtField::Data, invalid},
        {"Rossi", "1", "29/02/2024", std::nullopt, QString()},
        {"Rossi", "A1", "5/3", std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cliente) + "|" + c.numFatt + "|" + c.data);
        DdtDocument doc;
        doc.setText(DdtField::Cliente, QString::fromUtf8(c.cliente));
        doc.setText(DdtField::NumFatt, QString::fromUtf8(c.numFatt));
        doc.setText(DdtField::Data, QString::fromUtf8(c.data));
        const std::optional<DdtSave::Refusal> r = DdtSave::refusal(doc, 2024);
        if (!c.field) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->field, *c.field);
        EXPECT_EQ(r->message, c.message);
    }
}

TEST(DdtSave, NextFreeNumberCountsOnTheLastDigits)
{
    const QStringList taken{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("A-099"),
        QStringLiteral("99/B"), QStringLiteral("X-2"), QStringLiteral("007")};
    const auto isTaken = [&taken](const QString &n) { return taken.contains(n); };
    // From the taken list: 12 becomes 14 because 13 is taken, and 11 also becomes 14. The last run
    // of digits is counted up with its width kept ("006" gives "008", since 007 is taken), or
    // widened when it carries ("A-098" gives "A-100"). Text after the digits stays ("99/B" gives
    // "100/B"). A 21-digit number still increments. "X" has no digits and gets a "-" and a number
    // appended, skipping the taken X-2.
    const struct {
        const char *number;
        const char *next;
    } cases[] = {
        {"12", "14"}, {"11", "14"}, {"3", "4"}, {"A-098", "A-100"}, {"99/B", "100/B"}, {"9", "10"}, {"X", "X-3"},
        {"006", "008"}, {"999999999999999999999", "1000000000000000000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DdtSave::nextFreeNumber(QLatin1String(c.number), isTaken), QLatin1String(c.next)) << c.number;
}
