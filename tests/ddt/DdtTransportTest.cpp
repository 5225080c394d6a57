/*
 * Checks the helpers the transport-data window relies on: the time and date texts a button writes,
 * the table of boxes that must line up with the document's holder fields, and the trimming of
 * values handed back.
 */
#include "ddt/DdtTransport.h"

#include <gtest/gtest.h>

TEST(DdtTransport, TimeAndDateTexts)
{
    struct Case {
        QDate date;
        QTime time;
        const char *text;
    };
    // Seconds and milliseconds are dropped, never rounded: 23:59:59 still reads 23:59.
    // Single-digit hours, minutes, days and months are padded to two digits.
    const Case cases[] = {
        {{2024, 3, 14}, {9, 5}, "Ore 09:05 del 14/03/2024"},
        {{2024, 12, 31}, {23, 59, 59}, "Ore 23:59 del 31/12/2024"},
        {{2025, 1, 1}, {0, 0}, "Ore 00:00 del 01/01/2025"},
        {{2024, 2, 29}, {12, 30, 1, 999}, "Ore 12:30 del 29/02/2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DdtTransport::timeText(c.date, c.time), QString::fromLatin1(c.text));
    EXPECT_EQ(DdtTransport::dateText({2024, 5, 1}), QStringLiteral("01/05/2024"));
}

TEST(DdtTransport, BoxesMatchTheRecordHolders)
{
    std::vector<FieldId> holders;
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        if (f.control == DdtRecord::Control::Holder)
            holders.push_back(f.id);
    }
    std::vector<FieldId> boxFields;
    for (const DdtTransport::Box &b : DdtTransport::boxes()) {
        SCOPED_TRACE(b.field.toStdString());
        boxFields.push_back(b.id);
        const DdtRecord::Field &f = DdtRecord::field(b.id);
        EXPECT_EQ(b.field, f.name);
        EXPECT_EQ(b.maxLength, f.maxLength);
        EXPECT_EQ(b.box, QStringLiteral("txt") + b.field);
        EXPECT_EQ(f.controlName(), QStringLiteral("mem") + b.field);
    }
    // Order matters too: the boxes must list the holder fields in the same order as the record's
    // field table.
    EXPECT_TRUE(boxFields == holders);
}

TEST(DdtTransport, ApplyHandsOverTrimmedValues)
{
    const FieldValues in = {
        {QStringLiteral("Vettore"), QStringLiteral("  Corriere Veloce  ")},
        {QStringLiteral("Porto"), QStringLiteral("Porto franco\t")},
        {QStringLiteral("Note"), QStringLiteral("not a transport value")},
    };
    const FieldValues out = DdtTransport::trimmed(in);
    // Seven entries come back: every holder field appears, one not given comes back empty, and a
    // key that is no transport field is dropped.
    EXPECT_EQ(out.size(), 7);
    EXPECT_EQ(out.value(QStringLiteral("Vettore")), QStringLiteral("Corriere Veloce"));
    EXPECT_EQ(out.value(QStringLiteral("Porto")), QStringLiteral("Porto franco"));
    EXPECT_EQ(out.value(QStringLiteral("Causale")), QString());
    EXPECT_FALSE(out.contains(QStringLiteral("Note")));
}
