/*
 * A gtest fixture that builds, in a temporary directory, a program folder holding one year of
 * transport documents in 2026.ddt and customer cards in Clienti.pro, so invoice tests read real
 * record files. SetUp writes six documents and two cards through addDocument and addCard. Each
 * call opens or creates its file, appends one fixed-size record and closes it again, so records
 * land in call order and a test may add more after SetUp. numbers reduces a customer group to its
 * document numbers in group order, ready for comparison.
 */
#pragma once

#include "InvoiceSamples.h"

#include "customers/CustomerRecord.h"
#include "invoices/InvoiceBatch.h"
#include "storage/RecordFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace InvoiceSamples {

// A program folder with a year's documents and two customer cards.
class InvoiceFolder : public ::testing::Test
{
protected:
    // The dates put documents 2 to 5 in November 2026, 1 in October and 6 in December. Documents 2
    // and 4 have the default customer, 3 a customer with only a personal tax code, and 5 one with
    // neither VAT number nor tax code.
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(m_dir.isValid());
        const Article bolt{
            QStringLiteral("B1"), QStringLiteral("Bulloni"), QStringLiteral("10"), QStringLiteral("1,5"), {}};
        const Article book{{}, QStringLiteral("Libro"), QStringLiteral("2"), QStringLiteral("45"), {}, true};
        addDocument(document(QStringLiteral("1"), QStringLiteral("28/10/2026"), QStringLiteral("22"), {bolt})); // 1
        addDocument(
            document(QStringLiteral("2"), QStringLiteral("05/11/2026"), QStringLiteral("22"), {bolt, book})); // 2
        addDocument(document(QStringLiteral("3"), QStringLiteral("03/11/2026"), QStringLiteral("10"), {bolt}, {},
            PersonTaxCode, QStringLiteral("Mario Rossi")));                                                     // 3
        addDocument(document(QStringLiteral("4"), QStringLiteral("02/11/2026"), QStringLiteral("22"), {bolt})); // 4
        addDocument(document(QStringLiteral("5"), QStringLiteral("20/11/2026"), QStringLiteral("22"), {bolt}, {}, {},
            QStringLiteral("Senza codici")));                                                                   // 5
        addDocument(document(QStringLiteral("6"), QStringLiteral("01/12/2026"), QStringLiteral("22"), {bolt})); // 6
        // One card holds the customer VAT number with a recipient code, the other the personal tax
        // code with only a PEC address.
        addCard(CustomerVat, {}, QStringLiteral("ABC1234"), {});
        addCard({}, PersonTaxCode, {}, QStringLiteral("mario.rossi@pec.example.it"));
    }

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void addDocument(const DdtDocument &d)
    {
        RecordFile file(path(QStringLiteral("2026.ddt")), DdtRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.append(DdtRecord::toRecord(d)));
        ASSERT_TRUE(file.close());
    }

    void addCard(const QString &vat, const QString &taxCode, const QString &code, const QString &pec)
    {
        CustomerRecord::Values v;
        v[CustomerRecord::Ditta] = QStringLiteral("Cliente");
        v[CustomerRecord::PartitaIva] = vat;
        v[CustomerRecord::CodFisc] = taxCode;
        v[CustomerRecord::CodiceDest] = code;
        v[CustomerRecord::Pec] = pec;
        RecordFile file(path(QStringLiteral("Clienti.pro")), CustomerRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.append(CustomerRecord::write(v)));
        ASSERT_TRUE(file.close());
    }

    static std::vector<qint64> numbers(const InvoiceBatch::CustomerGroup &g)
    {
        std::vector<qint64> out;
        for (const InvoiceBatch::Pending &p : g.documents)
            out.push_back(p.number);
        return out;
    }

    QTemporaryDir m_dir;
};

} // namespace InvoiceSamples
