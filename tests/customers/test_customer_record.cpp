/*
 * Tests the fixed-layout customer record, in which each field is a length byte followed by a fixed
 * number of text bytes, and the fields lie end to end to fill CustomerRecord::Size bytes. The
 * layout tests check fields() for its offsets, capacities and captions. The read, write and
 * round-trip tests pass byte arrays through read and write and compare the results, including
 * trimming, cutting and the zeros after short texts. The reuse tests call the overloads that fill
 * an existing Values or buffer, which must keep nothing of an earlier record. The last two tests
 * store records through RecordFile and read them back by number and by a sequential scan.
 */
#include "customers/CustomerRecord.h"
#include "storage/RecordFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using CustomerRecord::Index;

namespace {

// Two characters, S and ì. The write test shows they are stored as the bytes 0x02 0x53 0xEC, so
// this checks that a non-ASCII letter takes a single byte.
const QString kSi = QStringLiteral("S\u00EC");

// Every field filled to its capacity with every byte from 0x21 to 0xFF in turn
// (the euro sign, accented letters and the five undefined code points included),
// so no byte of the record is left unused.
QByteArray fullRecord()
{
    // Starts all zero, and the loop then overwrites every byte, because the layout test proves the
    // fields cover the whole record.
    QByteArray record(CustomerRecord::Size, '\0');
    int next = 0;
    for (const CustomerRecord::Field &f : CustomerRecord::fields()) {
        // The length byte is set to the full capacity, so a read must return every byte of the
        // field.
        record[f.offset] = char(f.capacity);
        for (int i = 1; i <= f.capacity; ++i) {
            // next runs from 0 to 222, so the bytes go from 0x21 to 0xFF and then wrap back to
            // 0x21. Cognome, with capacity 50, gets 0x21 to 0x52, and Nome starts at 0x53.
            record[f.offset + i] = char(0x21 + next);
            next = (next + 1) % (0x100 - 0x21);
        }
    }
    return record;
}

// A typical card: most fields short, several empty, the rest of each field zeros.
CustomerRecord::Values typicalCustomer()
{
    // Fields left unset stay empty, so the written record mixes zero-length fields with filled
    // ones.
    CustomerRecord::Values v;
    v[Index::Cognome] = QStringLiteral("Bellavita");
    // ò here and the euro sign in Note send non-ASCII text through write and read.
    v[Index::Nome] = QStringLiteral("Niccolò");
    v[Index::Ditta] = QStringLiteral("Autotrasporti Bellavita & Figli S.n.c.");
    v[Index::Sesso] = QStringLiteral("M");
    v[Index::IndirizzoRes] = QStringLiteral("Via dell'Artigianato, 12/b");
    v[Index::ProvRes] = QStringLiteral("MO");
    v[Index::ComuneRes] = QStringLiteral("Castelfranco Emilia");
    v[Index::CapRes] = QStringLiteral("41013");
    v[Index::CodFisc] = QStringLiteral("BLLNCC80A01C107X");
    v[Index::PartitaIva] = QStringLiteral("01234567890");
    v[Index::Iban] = QStringLiteral("IT60X0542811101000000123456");
    v[Index::Note] = QStringLiteral("Consegna solo al mattino; € 5 di supplemento");
    v[Index::Ricontatta] = kSi;
    v[Index::File01] = QStringLiteral("Documenti_Allegati/contratto 2024.pdf");
    v[Index::Desc01] = QStringLiteral("Contratto firmato");
    return v;
}

// Each field must start one byte past the end of the previous field's text, and its capacity must
// fit the one-byte length, so it must be between 1 and 255.
TEST(CustomerRecordLayout, FieldsFollowEachOtherAndFillTheRecord)
{
    const auto &fields = CustomerRecord::fields();
    int expectedOffset = 0;
    int total = 0;
    for (int i = 0; i < CustomerRecord::FieldCount; ++i) {
        const CustomerRecord::Field &f = fields[size_t(i)];
        EXPECT_EQ(f.offset, expectedOffset) << f.control;
        EXPECT_GE(f.capacity, 1) << f.control;
        EXPECT_LE(f.capacity, 255) << f.control;
        // For example, Cognome sits at 0 with capacity 50, so the next field is expected at 51.
        expectedOffset = f.offset + f.capacity + 1;
        total += f.capacity + 1;
    }
    EXPECT_EQ(CustomerRecord::FieldCount, 38);
    // 3151 is 38 length bytes plus 3113 text bytes. The last field must end exactly at Size, which
    // leaves no gap and no trailing byte.
    EXPECT_EQ(total, 3151);
    EXPECT_EQ(expectedOffset, CustomerRecord::Size);
}

TEST(CustomerRecordLayout, IndexesNameTheirFields)
{
    struct Anchor {
        Index index;
        const char *control;
        int offset;
        int capacity;
    };
    // Spot checks spread across the record. Ricontatta at 1642 with capacity 2 is followed by
    // File01 at 1645, and Desc03 at 2900 with capacity 250 ends at 3151.
    const Anchor anchors[] = {
        {Index::Cognome, "txtCognome", 0, 50},
        {Index::Sesso, "txtSesso", 153, 1},
        {Index::Pec, "txtPec", 495, 60},
        {Index::CodFisc, "txtCodFisc", 607, 16},
        {Index::PartitaIva, "txtPartitaIva", 686, 11},
        {Index::Iban, "txtIban", 698, 27},
        {Index::Conducente, "txtConducente", 881, 250},
        {Index::CodiceDest, "txtCodiceDest", 1634, 7},
        {Index::Ricontatta, "chkRicontatta", 1642, 2},
        {Index::File01, "lblFile01", 1645, 250},
        {Index::Desc03, "lblDesc03", 2900, 250},
    };
    for (const Anchor &a : anchors) {
        const CustomerRecord::Field &f = CustomerRecord::fields()[size_t(a.index)];
        EXPECT_STREQ(f.control, a.control);
        EXPECT_EQ(f.offset, a.offset) << a.control;
        EXPECT_EQ(f.capacity, a.capacity) << a.control;
    }

    // Control names must be unique, because the window tests look up each field's widget by this
    // name.
    std::set<std::string> names;
    for (const CustomerRecord::Field &f : CustomerRecord::fields())
        EXPECT_TRUE(names.insert(f.control).second) << "duplicate " << f.control;
    // Only the hidden attachment holders have no caption.
    EXPECT_EQ(CustomerRecord::fields()[Index::File01].label, nullptr);
    EXPECT_STREQ(CustomerRecord::fields()[Index::CodiceDest].label, "Codice Destinatario (7 caratteri):");
}

struct RoundTripCase {
    const char *name;
    QByteArray record;
};

// googletest calls this to print a parameter, so a failing case shows its name instead of 3151
// bytes.
void PrintTo(const RoundTripCase &c, std::ostream *os)
{
    *os << c.name;
}

class CustomerRecordRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(CustomerRecordRoundTrip, ReadThenWriteGivesTheSameBytes)
{
    const QByteArray &original = GetParam().record;
    // Guards the case data, since a record of the wrong size would test a truncated or padded
    // record.
    ASSERT_EQ(original.size(), CustomerRecord::Size);
    const CustomerRecord::Values values = CustomerRecord::read(original);
    // Comparing whole byte arrays means write must reproduce both the length bytes and the zeros
    // after each shorter text.
    EXPECT_EQ(CustomerRecord::write(values), original);
}

// Three cases: a record with every byte used, a realistic card made by write itself, and all zeros
// with every length byte 0. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Records, CustomerRecordRoundTrip,
    ::testing::Values(RoundTripCase{"EveryFieldFull", fullRecord()},
        RoundTripCase{"TypicalCard", CustomerRecord::write(typicalCustomer())},
        RoundTripCase{"AllEmpty", QByteArray(CustomerRecord::Size, '\0')}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(CustomerRecord, FullRecordReadsEveryFieldAtItsCapacity)
{
    // Each value has exactly as many characters as its field's capacity, which shows that every
    // one of the 223 byte values used reads as one character.
    const CustomerRecord::Values values = CustomerRecord::read(fullRecord());
    for (int i = 0; i < CustomerRecord::FieldCount; ++i)
        EXPECT_EQ(values[size_t(i)].size(), CustomerRecord::fields()[size_t(i)].capacity)
            << CustomerRecord::fields()[size_t(i)].control;
    // 0x80 is the euro sign; the first field starts at 0x21.
    EXPECT_TRUE(values[Index::Cognome].startsWith(QStringLiteral("!\"#$")));
}

TEST(CustomerRecord, ReadsEachFieldFromItsOwnBytes)
{
    QByteArray record(CustomerRecord::Size, '\0');
    auto put = [&record](int offset, const QByteArray &field) { record.replace(offset, field.size(), field); };
    // Each put writes a length byte and its text at a field's offset: Cognome at 0, Nome at 51,
    // Sesso at 153, Ricontatta at 1642 and Desc03 at 2900.
    put(0, QByteArray("\x05Rossi", 6));
    put(51, QByteArray("\x05Mario", 6));
    put(153, QByteArray("\x01M", 2));
    put(1642, QByteArray("\x02S\xEC", 3));
    // The literal is split so the hex escape ends at 0x0D; written as one literal, the C of
    // Contratto would be taken as another hex digit. Contratto.pdf is 13 characters, or 14 bytes
    // with its length byte.
    put(2900,
        QByteArray("\x0D"
                   "Contratto.pdf",
            14));
    // Bytes after a field's length are not part of its text.
    record[51 + 6] = 'X';

    const CustomerRecord::Values v = CustomerRecord::read(record);
    EXPECT_EQ(v[Index::Cognome], QStringLiteral("Rossi"));
    EXPECT_EQ(v[Index::Nome], QStringLiteral("Mario"));
    EXPECT_EQ(v[Index::Sesso], QStringLiteral("M"));
    EXPECT_EQ(v[Index::Ricontatta], kSi);
    EXPECT_EQ(v[Index::Desc03], QStringLiteral("Contratto.pdf"));
    // Fields that were never put keep their zero length byte and read as empty.
    for (Index empty : {Index::Ditta, Index::Recapito, Index::CodiceDest, Index::File01, Index::Desc02})
        EXPECT_TRUE(v[empty].isEmpty()) << CustomerRecord::fields()[empty].control;
}

TEST(CustomerRecord, EuroSignReadsRightAtEveryPlaceOfEveryField)
{
    // Fields of every length the record has, each filled with 'a' and one 0x80
    // byte moved through every position: texts are decoded in blocks, and the
    // one byte that differs from Latin-1 must come out as the euro sign
    // wherever it falls.
    CustomerRecord::Values reused;
    // Covers every field, and so every capacity in the record. That is 3113 positions, and each
    // record is read through both read overloads.
    for (int i = 0; i < CustomerRecord::FieldCount; ++i) {
        const CustomerRecord::Field &f = CustomerRecord::fields()[size_t(i)];
        for (int at = 0; at < f.capacity; ++at) {
            QByteArray record(CustomerRecord::Size, '\0');
            record[f.offset] = char(f.capacity);
            for (int k = 0; k < f.capacity; ++k)
                record[f.offset + 1 + k] = k == at ? char(0x80) : 'a';
            QString expected(f.capacity, QLatin1Char('a'));
            expected[at] = QChar(0x20AC);

            ASSERT_EQ(CustomerRecord::read(record)[size_t(i)], expected) << f.control << " at " << at;
            // The overload that fills an existing Values is checked too, with one object reused
            // across all positions.
            CustomerRecord::read(record, reused);
            ASSERT_EQ(reused[size_t(i)], expected) << f.control << " at " << at;
        }
    }
}

TEST(CustomerRecord, WriteTrimsCutsAndKeepsFieldsApart)
{
    CustomerRecord::Values v;
    // Exactly the capacity of 50, so nothing is cut.
    v[Index::Cognome] = QString(50, QLatin1Char('C'));
    v[Index::Nome] = QStringLiteral("  Anna\t");
    v[Index::Sesso] = QStringLiteral("FX"); // one character fits
    v[Index::Recapito] = QStringLiteral("333 1234567");
    v[Index::ProvRes] = QStringLiteral("BOL"); // two characters fit
    v[Index::ComuneRes] = QStringLiteral("Bologna");
    v[Index::Ricontatta] = QStringLiteral("No");
    v[Index::Desc03] = QString(300, QLatin1Char('d'));

    const QByteArray record = CustomerRecord::write(v);
    ASSERT_EQ(record.size(), CustomerRecord::Size);
    // Length byte 2 followed by N and o, since ASCII is stored as its own bytes.
    EXPECT_EQ(record.mid(1642, 3), QByteArray("\x02No", 3));
    // 300 characters are cut to the capacity, so the length byte holds 250.
    EXPECT_EQ(quint8(record[2900]), 250);

    const CustomerRecord::Values back = CustomerRecord::read(record);
    EXPECT_EQ(back[Index::Cognome], QString(50, QLatin1Char('C')));
    EXPECT_EQ(back[Index::Nome], QStringLiteral("Anna"));
    EXPECT_EQ(back[Index::Sesso], QStringLiteral("F"));
    EXPECT_EQ(back[Index::Recapito], QStringLiteral("333 1234567"));
    EXPECT_EQ(back[Index::ProvRes], QStringLiteral("BO"));
    EXPECT_EQ(back[Index::ComuneRes], QStringLiteral("Bologna"));
    EXPECT_EQ(back[Index::Desc03], QString(250, QLatin1Char('d')));

    CustomerRecord::Values flag;
    flag[Index::Ricontatta] = kSi;
    EXPECT_EQ(CustomerRecord::write(flag).mid(1642, 3), QByteArray("\x02\x53\xEC", 3));
}

TEST(CustomerRecord, WritingIntoAUsedBufferLeavesNothingOfTheOldCard)
{
    // Starts from a buffer with every byte used, so any byte that write left alone would differ
    // from a fresh write.
    QByteArray buffer = fullRecord();
    const CustomerRecord::Values customer = typicalCustomer();
    CustomerRecord::write(customer, buffer);
    EXPECT_EQ(buffer, CustomerRecord::write(customer));
    EXPECT_EQ(CustomerRecord::read(buffer), customer);
}

TEST(CustomerRecord, ReadingIntoOneValuesRecordAfterRecordGivesEachRecordExactly)
{
    // Long texts, then short ones, then none: a reused string must not keep a
    // tail of the longer text it held before.
    CustomerRecord::Values shortTexts;
    shortTexts[Index::Cognome] = QStringLiteral("Po");
    shortTexts[Index::Note] = QStringLiteral("ok");
    shortTexts[Index::Desc03] = QStringLiteral("Àé€");
    // Full, typical, short, empty, then full again, so each field goes from long to short to none
    // and back.
    const QByteArray records[] = {fullRecord(), CustomerRecord::write(typicalCustomer()),
        CustomerRecord::write(shortTexts), QByteArray(CustomerRecord::Size, '\0'), fullRecord()};
    CustomerRecord::Values reused;
    for (const QByteArray &record : records) {
        CustomerRecord::read(record, reused);
        EXPECT_EQ(reused, CustomerRecord::read(record));
        // Writing the reused values must give back exactly the bytes that were read.
        EXPECT_EQ(CustomerRecord::write(reused), record);
    }
}

TEST(CustomerRecord, ReadingIntoValuesLeavesTheirEarlierCopiesAlone)
{
    CustomerRecord::Values values;
    CustomerRecord::read(CustomerRecord::write(typicalCustomer()), values);
    const CustomerRecord::Values kept = values; // shares every string with values
    // Reading into values must leave alone the strings that kept still refers to, so kept must
    // still equal the card it was read from.
    CustomerRecord::read(fullRecord(), values);
    EXPECT_EQ(kept, typicalCustomer());
    EXPECT_EQ(values, CustomerRecord::read(fullRecord()));
}

TEST(CustomerRecord, ShortRecordReadsMissingFieldsAsEmpty)
{
    const QByteArray full = CustomerRecord::write(typicalCustomer());
    // Cut inside the notes field: the fields before it survive, the rest are empty.
    const QByteArray cut = full.left(1400);
    const CustomerRecord::Values v = CustomerRecord::read(cut);
    EXPECT_EQ(v[Index::Cognome], QStringLiteral("Bellavita"));
    EXPECT_EQ(v[Index::Iban], QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(v[Index::Note], QStringLiteral("Consegna solo al")); // the bytes that are there
    // Ricontatta starts at 1642, beyond the 1400 bytes present, so it reads as empty.
    EXPECT_TRUE(v[Index::Ricontatta].isEmpty());
    EXPECT_TRUE(v[Index::File01].isEmpty());

    // Starts from the values of a full record, so every field beyond the cut must be cleared
    // rather than kept.
    CustomerRecord::Values reused = CustomerRecord::read(fullRecord());
    CustomerRecord::read(cut, reused);
    EXPECT_EQ(reused, v);
}

TEST(CustomerRecord, RecordsSurviveTheArchiveFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    const QByteArray first = fullRecord();
    const QByteArray second = CustomerRecord::write(typicalCustomer());
    {
        // The inner scope ends this RecordFile before the archive is opened again.
        RecordFile file(path, CustomerRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.append(first));
        ASSERT_TRUE(file.append(second));
        ASSERT_TRUE(file.close());
    }
    RecordFile file(path, CustomerRecord::Size);
    ASSERT_TRUE(file.openOrCreate());
    // count is the number of whole records, here the two that were appended.
    ASSERT_EQ(file.count(), 2);
    // seek takes a record number from 0, so 1 is the second record.
    ASSERT_TRUE(file.seek(1));
    QByteArray buffer;
    ASSERT_TRUE(file.read(buffer));
    EXPECT_EQ(buffer, second);
    EXPECT_EQ(CustomerRecord::read(buffer), typicalCustomer());
    ASSERT_TRUE(file.seek(0));
    ASSERT_TRUE(file.read(buffer));
    EXPECT_EQ(buffer, first);
}

TEST(CustomerRecord, ScanOfALargeArchiveReadsEveryCustomerInOrder)
{
    // Large enough for the read-ahead to grow through several chunk sizes,
    // which the record size never divides.
    constexpr int kCount = 1500;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    // Customers differ in surname and in the length of Desc03 (0 to 249 z's), so a record read
    // from the wrong place would not match.
    auto customer = [](int n) {
        CustomerRecord::Values v = typicalCustomer();
        v[Index::Cognome] = QStringLiteral("Cliente %1").arg(n);
        v[Index::Desc03] = QString(n % 250, QLatin1Char('z'));
        return v;
    };
    {
        QFile file(path);
        // Written with QFile directly, so the bytes on disk do not depend on how RecordFile
        // writes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int n = 0; n < kCount; ++n)
            ASSERT_EQ(file.write(CustomerRecord::write(customer(n))), CustomerRecord::Size);
    }

    RecordFile file(path, CustomerRecord::Size);
    ASSERT_TRUE(file.openOrCreate());
    QByteArray buffer;
    CustomerRecord::Values values;
    int n = 0;
    // Reads record after record until atEnd. n must follow file order and reach 1500.
    while (!file.atEnd()) {
        ASSERT_TRUE(file.read(buffer));
        CustomerRecord::read(buffer, values);
        ASSERT_EQ(values, customer(n)) << "record " << n;
        ++n;
    }
    EXPECT_EQ(n, kCount);

    // Going back after a long scan reads the record asked for, not the read-ahead.
    for (int k : {7, 1499, 640, 641}) {
        // Checks both ends and two neighbouring records, each of which the scan has already
        // passed.
        ASSERT_TRUE(file.seek(k));
        ASSERT_TRUE(file.read(buffer));
        EXPECT_EQ(CustomerRecord::read(buffer)[Index::Cognome], QStringLiteral("Cliente %1").arg(k));
    }
}

} // namespace
