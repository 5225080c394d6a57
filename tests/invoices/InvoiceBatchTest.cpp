/*
 * Exercises InvoiceBatch over the sample folder of the InvoiceFolder fixture. pending lists a
 * month's documents that have no invoice yet, grouped by customer. create turns the chosen
 * documents into invoice records in the year's archive, plus one XML file each under 'Fatture
 * elettroniche/<year>'. Numbering and transmission counters come from the invoice settings file
 * and are advanced only by a run that succeeds. A refusal or a file failure leaves the settings,
 * archive and folder as they were, and a lock file beside the archive keeps a second workstation
 * out during a run. Created files must pass the external validators of InvoiceChecks, and recreate
 * must rebuild them byte for byte from the stored records.
 */
#include "InvoiceChecks.h"
#include "InvoiceFolder.h"
#include "InvoiceSamples.h"

#include "customers/CustomerRecord.h"
#include "invoices/InvoiceBatch.h"
#include "invoices/InvoiceSettings.h"
#include "storage/RecordFile.h"

#include "Files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace InvoiceSamples;

namespace {

TEST_F(InvoiceFolder, MonthListsUncoveredDocumentsByCustomerAndCreatedInvoicesCoverThem)
{
    // November 2026 of the samples holds documents 2 and 4 of the VAT customer, 3 of the tax-code
    // customer, and 5 of a card with neither code.
    InvoiceBatch::Listing listing = InvoiceBatch::pending(folder(), 2026, 11);
    ASSERT_TRUE(listing.complete);
    EXPECT_EQ(listing.withoutKey, 1); // "Senza codici" has neither number: listed by its name
    ASSERT_EQ(listing.customers.size(), 3u);
    EXPECT_EQ(listing.customers[2].name, QStringLiteral("Senza codici"));
    // The empty key marks a customer that the listing shows but that has no code to invoice under.
    EXPECT_EQ(listing.customers[2].key, QString());
    EXPECT_EQ(numbers(listing.customers[2]), (std::vector<qint64>{5}));
    EXPECT_EQ(listing.customers[0].name, QStringLiteral("Bianchi S.p.A."));
    EXPECT_EQ(listing.customers[0].key, CustomerVat);
    EXPECT_EQ(numbers(listing.customers[0]), (std::vector<qint64>{2, 4}));
    EXPECT_EQ(listing.customers[1].key, PersonTaxCode);
    EXPECT_EQ(numbers(listing.customers[1]), (std::vector<qint64>{3}));
    // No file is created by looking.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("2026.fat"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("2027.fat"))));

    // Numbering for 2026 starts at 40, and the transmission counter starts at 7.
    InvoiceSettings::Settings settings;
    settings.year = 2026;
    settings.start = QStringLiteral("40");
    settings.transmission = QStringLiteral("7");
    ASSERT_TRUE(InvoiceSettings::save(path(InvoiceSettings::fileName()), settings));

    const InvoiceBatch::Outcome outcome = InvoiceBatch::create(
        folder(), 2026, {{CustomerVat, {2, 4}}, {PersonTaxCode, {3}}}, QDate(2026, 11, 30), false);
    ASSERT_EQ(outcome.status, InvoiceBatch::Outcome::Status::Ok) << outcome.message.toStdString();
    ASSERT_EQ(outcome.created.size(), 2u);
    // Invoice numbers follow the order in which the customers were given: 40 for the VAT customer,
    // then 41 for the tax-code one.
    EXPECT_EQ(outcome.created[0].record.number, QStringLiteral("40"));
    EXPECT_EQ(outcome.created[1].record.number, QStringLiteral("41"));
    // Each file name carries the transmission counter in five digits, 7 and then 8. The counter
    // saved back afterwards is the next free one, 9.
    EXPECT_EQ(outcome.created[0].xmlPath, path(QStringLiteral("Fatture elettroniche/2026/IT01234567897_00007.xml")));
    EXPECT_EQ(outcome.created[1].record.fileName, QStringLiteral("IT01234567897_00008.xml"));
    EXPECT_EQ(InvoiceSettings::load(path(InvoiceSettings::fileName()), 2026).transmission, QStringLiteral("9"));

    // The documents in date order, the card's code and PEC, the judges satisfied.
    const QByteArray first = fileBytes(outcome.created[0].xmlPath);
    // The request named 2 before 4, so this order comes from the documents themselves, not from
    // the request.
    EXPECT_EQ(InvoiceChecks::texts(first, QStringLiteral("NumeroDDT")),
        (QStringList{QStringLiteral("4"), QStringLiteral("2")}));
    EXPECT_EQ(
        InvoiceChecks::texts(first, QStringLiteral("CodiceDestinatario")), QStringList{QStringLiteral("ABC1234")});
    const QByteArray second = fileBytes(outcome.created[1].xmlPath);
    EXPECT_EQ(InvoiceChecks::texts(second, QStringLiteral("PECDestinatario")),
        QStringList{QStringLiteral("mario.rossi@pec.example.it")});
    // Both external tools must be installed and must accept each file; their merged output is
    // printed on failure.
    for (const InvoiceBatch::Created &c : outcome.created) {
        const InvoiceChecks::Outcome a38 = InvoiceChecks::a38(c.xmlPath);
        EXPECT_EQ(a38.exitCode, 0) << a38.output.toStdString();
        const InvoiceChecks::Outcome lint = InvoiceChecks::xmllint(c.xmlPath);
        EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
    }

    // The archive keeps what the list shows, and the same bytes come again.
    const auto stored = InvoiceBatch::invoices(folder(), 2026);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ((*stored)[0].customer, QStringLiteral("Bianchi S.p.A."));
    EXPECT_EQ((*stored)[0].date, QStringLiteral("30/11/2026"));
    EXPECT_EQ((*stored)[0].total, QStringLiteral("126,60")); // 2 x 15,00 + 22 % + 90,00 exempt
    EXPECT_EQ((*stored)[0].documents, (std::vector<InvoiceRecord::DocumentPlace>{{2026, 4}, {2026, 2}}));
    for (size_t i = 0; i < stored->size(); ++i) {
        // recreate works from the stored record alone, so any field the XML needs but the record
        // does not keep would break this byte comparison.
        const InvoiceBatch::Recreated again = InvoiceBatch::recreate(folder(), (*stored)[i]);
        ASSERT_TRUE(again.ok) << again.message.toStdString();
        EXPECT_EQ(again.xml, fileBytes(outcome.created[i].xmlPath));
    }

    // Covered documents are never offered again, and each knows its invoice.
    listing = InvoiceBatch::pending(folder(), 2026, 11);
    ASSERT_EQ(listing.customers.size(), 1u);
    EXPECT_EQ(listing.customers[0].name, QStringLiteral("Senza codici"));
    const auto of = InvoiceBatch::invoiceOf(folder(), 2026, 2);
    ASSERT_TRUE(of);
    EXPECT_EQ(of->number, QStringLiteral("40"));
    // Document 1 has no invoice, so invoiceOf gives an empty result.
    EXPECT_FALSE(InvoiceBatch::invoiceOf(folder(), 2026, 1));

    // Asking again for a covered document is refused, with nothing written.
    const QByteArray archive = fileBytes(path(QStringLiteral("2026.fat")));
    const InvoiceBatch::Outcome again
        = InvoiceBatch::create(folder(), 2026, {{CustomerVat, {2}}}, QDate(2026, 11, 30), false);
    EXPECT_EQ(again.status, InvoiceBatch::Outcome::Status::Refused);
    EXPECT_EQ(again.message, QStringLiteral("Attenzione: il DDT n. 2 del 05/11/2026 è già coperto da una fattura."));
    EXPECT_EQ(fileBytes(path(QStringLiteral("2026.fat"))), archive);
}

TEST_F(InvoiceFolder, DecemberInvoicedInJanuaryIsCoveredFromTheNextYearsArchive)
{
    InvoiceSettings::Settings settings;
    settings.year = 2026;
    settings.start = QStringLiteral("40"); // the numbering of 2026 only
    ASSERT_TRUE(InvoiceSettings::save(path(InvoiceSettings::fileName()), settings));
    // Dated January 2027 and with the last argument true, this invoice for a December document
    // goes into the 2027 archive.
    const InvoiceBatch::Outcome outcome
        = InvoiceBatch::create(folder(), 2026, {{CustomerVat, {6}}}, QDate(2027, 1, 10), true);
    ASSERT_EQ(outcome.status, InvoiceBatch::Outcome::Status::Ok) << outcome.message.toStdString();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("2027.fat"))));
    // The settings hold no start for 2027, so numbering begins at 1.
    EXPECT_EQ(outcome.created[0].record.number, QStringLiteral("1"));
    EXPECT_TRUE(outcome.created[0].xmlPath.contains(QStringLiteral("Fatture elettroniche/2027/")));
    // December 2026 no longer offers document 6, because its cover is found in the next year's
    // archive.
    EXPECT_TRUE(InvoiceBatch::pending(folder(), 2026, 12).customers.empty());
    EXPECT_EQ(InvoiceBatch::invoiceOf(folder(), 2026, 6)->date, QStringLiteral("10/01/2027"));
}

TEST_F(InvoiceFolder, OneRefusalWritesNothingForAnyCustomer)
{
    InvoiceSettings::Settings settings;
    // Only the transmission counter is set, so the settings file's bytes can be compared after the
    // refused run.
    settings.transmission = QStringLiteral("3");
    ASSERT_TRUE(InvoiceSettings::save(path(InvoiceSettings::fileName()), settings));
    const QByteArray ini = fileBytes(path(InvoiceSettings::fileName()));
    // Document 5's customer has neither VAT number nor tax code.
    const InvoiceBatch::Outcome outcome = InvoiceBatch::create(
        folder(), 2026, {{CustomerVat, {2}}, {QStringLiteral("X"), {5}}}, QDate(2026, 11, 30), false);
    // Document 2 could be invoiced on its own, but one refused customer stops the whole batch.
    EXPECT_EQ(outcome.status, InvoiceBatch::Outcome::Status::Refused);
    EXPECT_EQ(outcome.message,
        QStringLiteral("Attenzione: il cliente \"Senza codici\" del DDT n. 5 del 20/11/2026 non "
                       "ha né partita IVA né codice fiscale."));
    EXPECT_TRUE(outcome.created.empty());
    EXPECT_EQ(fileBytes(path(InvoiceSettings::fileName())), ini);
    EXPECT_FALSE(QDir(path(QStringLiteral("Fatture elettroniche"))).exists());
    // A size of 0 holds both for an empty archive and for one never created.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("2026.fat"))).size(), 0);
}

TEST_F(InvoiceFolder, ARunOfAnotherWorkstationKeepsThisOneOutUntilItEnds)
{
    QFile lock(path(QStringLiteral("2026.fat.creazione.lock")));
    // A lock naming another workstation makes the run refuse, and the message quotes that
    // workstation's name.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly) && lock.write("postazione=PC-CONTABILITA\nprocesso=1\n") > 0);
    lock.close();
    const InvoiceBatch::Outcome busy
        = InvoiceBatch::create(folder(), 2026, {{CustomerVat, {2}}}, QDate(2026, 11, 30), false);
    EXPECT_EQ(busy.status, InvoiceBatch::Outcome::Status::Refused);
    EXPECT_EQ(busy.message,
        QStringLiteral("Attenzione: la postazione PC-CONTABILITA sta creando le fatture in questo momento.\r\n\r\n"
                       "Nessuna fattura è stata creata: riprovare tra qualche istante."));
    EXPECT_FALSE(QDir(path(QStringLiteral("Fatture elettroniche"))).exists());

    // With the lock gone the same request succeeds, and afterwards the run removes the lock it
    // made.
    ASSERT_TRUE(lock.remove());
    const InvoiceBatch::Outcome done
        = InvoiceBatch::create(folder(), 2026, {{CustomerVat, {2}}}, QDate(2026, 11, 30), false);
    EXPECT_EQ(done.status, InvoiceBatch::Outcome::Status::Ok);
    EXPECT_EQ(done.created.size(), 1u);
    EXPECT_FALSE(lock.exists()) << "the run lets go of its lock";
}

TEST_F(InvoiceFolder, TransmissionNumberSetBackNeverOverwritesAnEarlierFile)
{
    // With no settings saved, the first file takes transmission counter 1.
    ASSERT_EQ(InvoiceBatch::create(folder(), 2026, {{CustomerVat, {2}}}, QDate(2026, 11, 30), false).status,
        InvoiceBatch::Outcome::Status::Ok);
    const QString first = path(QStringLiteral("Fatture elettroniche/2026/IT01234567897_00001.xml"));
    const QByteArray bytes = fileBytes(first);
    ASSERT_FALSE(bytes.isEmpty());
    InvoiceSettings::Settings settings = InvoiceSettings::load(path(InvoiceSettings::fileName()), 2026);
    // Setting the counter back to 1 points the next run at a file name that already exists.
    settings.transmission = QStringLiteral("1");
    ASSERT_TRUE(InvoiceSettings::save(path(InvoiceSettings::fileName()), settings));

    const InvoiceBatch::Outcome again
        = InvoiceBatch::create(folder(), 2026, {{CustomerVat, {4}}}, QDate(2026, 11, 30), false);
    EXPECT_EQ(again.status, InvoiceBatch::Outcome::Status::Refused);
    EXPECT_EQ(again.message,
        QStringLiteral("Attenzione: il file IT01234567897_00001.xml esiste già; aumentare il "
                       "progressivo di invio nelle impostazioni delle fatture."));
    // The earlier file is untouched, and the archive still holds one invoice.
    EXPECT_EQ(fileBytes(first), bytes);
    EXPECT_EQ(InvoiceBatch::invoices(folder(), 2026)->size(), 1u);
}

TEST_F(InvoiceFolder, FolderThatCannotHoldTheFilesLeavesNoRecord)
{
    // A plain file where the folder should be makes writing the XML fail.
    writeBytes(path(QStringLiteral("Fatture elettroniche")), "not a folder");
    const InvoiceBatch::Outcome outcome
        = InvoiceBatch::create(folder(), 2026, {{CustomerVat, {2}}}, QDate(2026, 11, 30), false);
    EXPECT_EQ(outcome.status, InvoiceBatch::Outcome::Status::FileFailed);
    EXPECT_TRUE(outcome.created.empty());
    EXPECT_EQ(QFileInfo(path(QStringLiteral("2026.fat"))).size(), 0);
    // All three customers are still pending, so no document was marked as covered.
    EXPECT_EQ(InvoiceBatch::pending(folder(), 2026, 11).customers.size(), 3u);
}

TEST(InvoiceDates, DefaultIsTheMonthsLastDayAndLateAfterTheFifteenthOfTheNext)
{
    // defaultDate is the month's last day, the 29th in the leap year 2028.
    EXPECT_EQ(InvoiceBatch::defaultDate(2026, 2), QDate(2026, 2, 28));
    EXPECT_EQ(InvoiceBatch::defaultDate(2028, 2), QDate(2028, 2, 29));
    EXPECT_EQ(InvoiceBatch::defaultDate(2026, 12), QDate(2026, 12, 31));
    // latestDate is the 15th of the following month, crossing into the next year for December.
    EXPECT_EQ(InvoiceBatch::latestDate(2026, 12), QDate(2027, 1, 15));
    EXPECT_EQ(InvoiceBatch::latestDate(2026, 1), QDate(2026, 2, 15));
}

} // namespace

namespace {

TEST(InvoiceRecordLayout, FieldsSitWhereTheReadmeSaysAndEveryDocumentComesBack)
{
    InvoiceRecord::Values v;
    v.number = QStringLiteral("41");
    v.total = QStringLiteral("122,63");
    v.pec = QStringLiteral("a@pec.it");
    v.virtualStamp = true;
    for (int i = 0; i < InvoiceRecord::documentCapacity(); ++i)
        v.documents.push_back({2026, 9999900 + i});
    const QByteArray record = InvoiceRecord::write(v);
    // Records have a fixed size of 1431 bytes. The checks below pin fields at fixed byte offsets,
    // so any shift in the layout fails here.
    ASSERT_EQ(record.size(), 1431);
    EXPECT_EQ(record.mid(0, 3),
        QByteArray("\x02"
                   "41"));
    EXPECT_EQ(record.mid(90, 13),
        QByteArray("\xf6"
                   "2026/9999900"));
    EXPECT_EQ(record.mid(1146, 7),
        QByteArray("\x06"
                   "122,63"));
    EXPECT_EQ(record.mid(1356, 3), QByteArray("\x02\x53\xEC"));
    EXPECT_EQ(record.mid(1370, 9),
        QByteArray("\x08"
                   "a@pec.it"));
    EXPECT_EQ(InvoiceRecord::documentCapacity(), 76);
    // Reading back restores all 76 documents in order, along with the number and the flag that was
    // set; summarised stays false because it was never set.
    const InvoiceRecord::Values back = InvoiceRecord::read(record);
    EXPECT_EQ(back.documents, v.documents);
    EXPECT_EQ(back.number, v.number);
    EXPECT_TRUE(back.virtualStamp);
    EXPECT_FALSE(back.summarised);
    EXPECT_TRUE(InvoiceRecord::fits(v));
    // Longer numbers take more room: what does not fit is told, never dropped unseen.
    v.documents.push_back({2026, 10000000});
    // One document more than the capacity, with an eight-digit number, no longer fits.
    EXPECT_FALSE(InvoiceRecord::fits(v));
    // A short (damaged) record reads what it holds.
    EXPECT_EQ(InvoiceRecord::read(record.left(20)).number, QStringLiteral("41"));
}

} // namespace
