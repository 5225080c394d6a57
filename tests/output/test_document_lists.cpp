/*
 * Checks the fixed-width line that stands for an archive record in the document lists, and the
 * undelivered test on the delivered flag.
 */
#include "DocumentFixture.h"
#include "output/DocumentLists.h"

#include <gtest/gtest.h>

namespace {

const QString kSi = QStringLiteral("S\u00EC");
const QString kRossi40 = QStringLiteral("ROSSI MARIO E FIGLI SPEDIZIONI INTERNAZ.");

TEST(DocumentListLine, ColumnsArePaddedAndCut)
{
    struct Case {
        const char *name;
        QByteArray record;
        QString expected;
    };
    // The line is "DDT n. " followed by number and date padded or cut to 25, two blanks and the
    // customer in 35, "  P.I. " and 11, "  Rif. " and 35, then "  Tot. € " and the total. So Rif.
    // starts at 7 + 25 + 2 + 35 + 7 + 11 = 87 and the euro sign at 87 + 7 + 35 + 7 = 136.
    const Case cases[] = {
        {"number and date padded to 25",
            documentRecord({{DdtField::NumFatt, "12"}, {DdtField::Data, "05/03/2024"}, {DdtField::Cliente, "Bianchi"},
                {DdtField::IvaCliente, "01234567890"}, {DdtField::Riferimenti, "Ordine 7"},
                {DdtField::TotFattura, "1.234,50"}}),
            QStringLiteral("DDT n. 12 del 05/03/2024        ") + QStringLiteral("  Bianchi") + QString(28, ' ')
                + QStringLiteral("  P.I. 01234567890  Rif. Ordine 7") + QString(27, ' ')
                + QStringLiteral("  Tot. \u20AC 1.234,50")},
        {"customer of 40 cut to 35, total empty",
            documentRecord({{DdtField::NumFatt, "3"}, {DdtField::Data, "01/01/2024"}, {DdtField::Cliente, kRossi40}}),
            QStringLiteral("DDT n. 3 del 01/01/2024") + QString(9, ' ') + QStringLiteral("  ") + kRossi40.left(35)
                + QStringLiteral("  P.I. ") + QString(11, ' ') + QStringLiteral("  Rif. ") + QString(35, ' ')
                + QStringLiteral("  Tot. \u20AC ")},
        {"long number cut and VAT number beyond 11 cut",
            documentRecord({{DdtField::NumFatt, "1234567890"}, {DdtField::Data, "31/12/2024 sera"},
                {DdtField::IvaCliente, "IT01234567890"}, {DdtField::Riferimenti, QString(50, 'r')}}),
            QStringLiteral("DDT n. 1234567890 del 31/12/2024") + QStringLiteral("  ") + QString(35, ' ')
                + QStringLiteral("  P.I. IT012345678  Rif. ") + QString(35, 'r') + QStringLiteral("  Tot. \u20AC ")},
    };
    for (const Case &c : cases) {
        const QString line = DocumentLists::documentListLine(c.record.constData());
        EXPECT_EQ(line.toStdString(), c.expected.toStdString()) << c.name;
        // The reference column starts at the same place on every line, the total after 138 characters.
        EXPECT_EQ(line.mid(87, 7), QStringLiteral("  Rif. ")) << c.name;
        EXPECT_EQ(line.mid(136, 2), QStringLiteral("\u20AC ")) << c.name;
    }
}

TEST(DocumentListLine, UndeliveredOnlyWhenTheFlagSaysNo)
{
    // Only the exact text "No" counts as undelivered; lowercase, a single letter and an empty flag
    // do not.
    const std::pair<QString, bool> cases[] = {{"No", true}, {kSi, false}, {"", false}, {"no", false}, {"N", false}};
    for (const auto &[flag, undelivered] : cases) {
        const QByteArray record = documentRecord({{DdtField::Saldata, flag}});
        EXPECT_EQ(DocumentLists::isUndelivered(record.constData()), undelivered) << flag.toStdString();
    }
}

} // namespace
