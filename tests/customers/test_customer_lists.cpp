/*
 * Tests the pure text functions of CustomerLists: the list line, the recontact line, the recontact
 * flag check, and the fields copied from a customer into a document. Each line test also builds
 * the record bytes with CustomerRecord::write and checks that the byte-reading overload gives
 * exactly the same text as the Values overload. The flag test writes raw field bytes into an
 * otherwise zeroed record.
 */
#include "customers/CustomerLists.h"
#include "storage/FixedText.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values in quotes in failure messages.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using I = CustomerRecord::Index;

// Sets Ditta and TelCel to texts that no expected line contains, so a line that picked them up by
// mistake would fail.
CustomerRecord::Values customer(const QString &surname, const QString &name, const QString &phone,
    const QString &taxCode, const QString &town, const QString &notes, const QString &pending = QString())
{
    CustomerRecord::Values v;
    v[I::Cognome] = surname;
    v[I::Nome] = name;
    v[I::Recapito] = phone;
    v[I::CodFisc] = taxCode;
    v[I::ComuneRes] = town;
    v[I::Note] = notes;
    v[I::Questioni] = pending;
    v[I::Ditta] = QStringLiteral("Ditta che non compare");
    v[I::TelCel] = QStringLiteral("333 0000000");
    return v;
}

TEST(CustomerListLine, FixedColumnsThenTheNotesWhole)
{
    struct Case {
        CustomerRecord::Values values;
        QString expected;
    };
    // The expected texts show the columns: surname and name in 30, then two blanks; "Tel. " with
    // 16 then two blanks; "C.F. " with 16 then two blanks; "Città: " with 28 then two blanks; then
    // the notes. For example, a 30-letter surname fills the whole name column, so the first name
    // is cut off entirely.
    const Case cases[] = {
        {customer("Rossi", "Mario", "051 123", "RSSMRA80A01H501U", "Bologna", "Consegna al mattino."),
            QStringLiteral("Rossi Mario                     Tel. 051 123           C.F. RSSMRA80A01H501U  Città: "
                           "Bologna                       Consegna al mattino.")},
        // Surname and name cut at 30, telephone at 16, town at 28; notes never cut.
        {customer("Bartolomei De Santis Valentini", "Maria Vittoria", "+39 347 1234567890123", "RSSMRA80A01H501U",
             "Sant'Agata Bolognese di Sopra e Sotto", QString(250, QLatin1Char('N'))),
            QStringLiteral("Bartolomei De Santis Valentini  Tel. +39 347 12345678  C.F. RSSMRA80A01H501U  Città: "
                           "Sant'Agata Bolognese di Sopr  ")
                + QString(250, QLatin1Char('N'))},
        {customer("", "", "", "", "", ""),
            QStringLiteral("                                Tel.                   C.F.                   Città:       "
                           "                        ")},
    };
    // Each case is checked twice: once from Values, and once from the written record read back
    // through the byte-pointer overload.
    for (const Case &c : cases) {
        EXPECT_EQ(CustomerLists::customerListLine(c.values), c.expected);
        // Read from the record's bytes, the line is the same.
        EXPECT_EQ(CustomerLists::customerListLine(CustomerRecord::write(c.values).constData()), c.expected);
    }
}

TEST(CustomerListLine, CustomersDifferingOnlyAfterTheCutShareTheirLine)
{
    // The surname alone fills the 30 columns, so the differing first names both fall after the cut
    // and the two lines come out equal.
    const auto a = customer("Bartolomei De Santis Valentini", "Anna", "1", "CF", "Roma", "n");
    const auto b = customer("Bartolomei De Santis Valentini", "Bice", "1", "CF", "Roma", "n");
    EXPECT_EQ(CustomerLists::customerListLine(a), CustomerLists::customerListLine(b));
}

TEST(RecontactLine, EndsWithThePendingMattersInsteadOfTheNotes)
{
    // The recontact line uses the same columns as the list line, but ends with the pending matters
    // instead of the notes.
    const auto v = customer("Rossi", "Mario", "051 123", "RSSMRA80A01H501U", "Bologna", "Note", "Richiamare lunedì");
    const QString line = CustomerLists::recontactLine(v);
    EXPECT_EQ(line,
        QStringLiteral("Rossi Mario                     Tel. 051 123           C.F. RSSMRA80A01H501U  Città: Bologna  "
                       "                     Richiamare lunedì"));
    EXPECT_EQ(CustomerLists::recontactLine(CustomerRecord::write(v).constData()), line);
}

TEST(RecontactLine, OnlyTheStoredYesCounts)
{
    struct Case {
        QByteArray flag; // the field's bytes: length, then text
        bool expected;
    };
    // A length byte of 3 is still read as 2 because the field's capacity is 2, so the trailing
    // blank is ignored. A zero length reads as empty, and a lower-case "si" does not match.
    const Case cases[] = {
        {QByteArray("\x02S\xEC", 3), true},
        {QByteArray("\x02No", 3), false},
        {QByteArray("\x00", 1), false},
        {QByteArray("\x03S\xEC ", 4), true}, // capacity 2: the third byte is not read
        {QByteArray("\x02"
                    "S\xCC",
             3),
            false}, // "SÌ": only a to z fold, and flags do not fold at all
        {QByteArray("\x02si", 3), false},
    };
    const CustomerRecord::Field &f = CustomerRecord::fields()[I::Ricontatta];
    for (const Case &c : cases) {
        // Every byte except the flag is zero, so only the flag decides each result.
        QByteArray record(CustomerRecord::Size, '\0');
        record.replace(f.offset, c.flag.size(), c.flag);
        // On failure the case's bytes are printed as hex, so the failing case can be identified.
        EXPECT_EQ(CustomerLists::isRecontact(record.constData()), c.expected) << c.flag.toHex().constData();
    }
}

TEST(DocumentCustomer, SevenBoxesFromTheCustomer)
{
    CustomerRecord::Values v;
    v[I::Ditta] = QStringLiteral("Officina Rossi S.r.l.");
    v[I::Cognome] = QStringLiteral("Rossi");
    v[I::Nome] = QStringLiteral("Mario");
    v[I::IndirizzoRes] = QStringLiteral("Via Roma, 1");
    v[I::CapRes] = QStringLiteral("40100");
    v[I::ComuneRes] = QStringLiteral("Bologna");
    v[I::ProvRes] = QStringLiteral("BO");
    v[I::PartitaIva] = QStringLiteral("01234567890");
    v[I::CodFisc] = QStringLiteral("RSSMRA80A01H501U");
    // The notes are filled in to show they are not among the seven boxes copied into the document.
    v[I::Note] = QStringLiteral("non va nel documento");

    const CustomerLists::DocumentCustomer d = CustomerLists::documentCustomer(v);
    EXPECT_EQ(d.cliente, QStringLiteral("Officina Rossi S.r.l. Rossi Mario"));
    EXPECT_EQ(d.via, QStringLiteral("Via Roma, 1"));
    EXPECT_EQ(d.cap, QStringLiteral("40100"));
    EXPECT_EQ(d.citta, QStringLiteral("Bologna"));
    EXPECT_EQ(d.prov, QStringLiteral("BO"));
    EXPECT_EQ(d.partitaIva, QStringLiteral("01234567890"));
    EXPECT_EQ(d.codFisc, QStringLiteral("RSSMRA80A01H501U"));

    struct Case {
        const char *company, *surname, *name, *expected;
    };
    // The results match joining company, surname and name with one blank each and trimming only
    // the ends: an empty company leaves no leading blank, while an empty surname between two parts
    // leaves two inner blanks.
    const Case names[] = {
        {"", "Rossi", "Mario", "Rossi Mario"},
        {"Ditta", "", "", "Ditta"},
        {"Ditta", "", "Mario", "Ditta  Mario"},
        {"", "", "", ""},
    };
    for (const Case &c : names) {
        v[I::Ditta] = QLatin1String(c.company);
        v[I::Cognome] = QLatin1String(c.surname);
        v[I::Nome] = QLatin1String(c.name);
        EXPECT_EQ(CustomerLists::documentCustomer(v).cliente, QLatin1String(c.expected));
    }
}

} // namespace
