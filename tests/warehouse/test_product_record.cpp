/*
 * Checks the fixed-size binary product record: the field table that lays it out, the conversion
 * between a record's bytes and its Values, and how RecordFile stores such records end to end in an
 * archive. Each field is one length byte followed by capacity bytes of text, with no gap between
 * fields. write trims and cuts each text before encoding it, and read accepts a record shorter
 * than Size. The last test opens the same archive several times in turn, showing that an append
 * adds exactly one record and that a seek then write rewrites exactly one.
 */
#include "storage/RecordFile.h"
#include "warehouse/ProductRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

using ProductRecord::Index;

namespace {

// Every field filled to its capacity with bytes 0x21 to 0xFF in turn.
QByteArray fullRecord()
{
    // Each length byte equals the field's capacity, so read must return every field at full
    // length. The counter wraps after 0x100 - 0x21 values, so every text byte stays from 0x21
    // upward and is never a blank that write's trimming could remove.
    QByteArray record(ProductRecord::Size, '\0');
    int next = 0;
    for (const ProductRecord::Field &f : ProductRecord::fields()) {
        record[f.offset] = char(f.capacity);
        for (int i = 1; i <= f.capacity; ++i) {
            record[f.offset + i] = char(0x21 + next);
            next = (next + 1) % (0x100 - 0x21);
        }
    }
    return record;
}

// Realistic content that also includes non-ASCII characters in the note, for the round-trip and
// archive tests.
ProductRecord::Values typicalProduct()
{
    ProductRecord::Values v;
    v[Index::Codice] = QStringLiteral("PN-205/55");
    v[Index::Tipologia] = QStringLiteral("Pneumatici");
    v[Index::Marca] = QStringLiteral("Acme");
    v[Index::Modello] = QStringLiteral("X 200");
    v[Index::Costo] = QStringLiteral("12,50");
    v[Index::Valore] = QStringLiteral("125,00");
    v[Index::PercIva] = QStringLiteral("22");
    v[Index::Giacenza] = QStringLiteral("10");
    v[Index::Sottoscorta] = QStringLiteral("3");
    v[Index::Scadenza] = QStringLiteral("31/12/2027");
    v[Index::Note] = QStringLiteral("Più € di quanto atteso");
    v[Index::File02] = QStringLiteral("Documenti_Allegati/scheda.pdf");
    v[Index::CartellaDesc] = QStringLiteral("Foto");
    return v;
}

// Each field takes capacity + 1 bytes: Codice starts at 0 with capacity 30, so the next field
// starts at 31. The running end after all 32 fields must land exactly on Size.
TEST(ProductRecordLayout, FieldsFollowEachOtherAndFillTheRecord)
{
    int expectedOffset = 0;
    for (const ProductRecord::Field &f : ProductRecord::fields()) {
        EXPECT_EQ(f.offset, expectedOffset) << f.control;
        expectedOffset = f.offset + f.capacity + 1;
    }
    EXPECT_EQ(ProductRecord::FieldCount, 32);
    EXPECT_EQ(expectedOffset, ProductRecord::Size);
    EXPECT_EQ(ProductRecord::Size, 4874);
}

TEST(ProductRecordLayout, IndexesNameTheirFieldsAndBoxes)
{
    struct Anchor {
        Index index;
        const char *control;
        int offset;
        int capacity;
        ProductRecord::Number number;
    };
    using N = ProductRecord::Number;
    // Fixed points of the layout, checked as written, including index names that differ from their
    // control names (Altezza is "memConsumo", Scadenza is "memOnde"). For example Costo at 1639
    // with 15 bytes ends at 1655, where Valore begins.
    const Anchor anchors[] = {
        {Index::Codice, "txtCodice", 0, 30, N::None},
        {Index::Recapiti, "txtRecapiti", 1537, 50, N::None},
        {Index::Costo, "txtCosto", 1639, 15, N::Amount},
        {Index::Valore, "txtValore", 1655, 15, N::Amount},
        {Index::PercIva, "txtPercIva", 2189, 2, N::Whole},
        {Index::Prezzo_con_Iva, "txtPrezzo_con_Iva", 2192, 15, N::Amount},
        {Index::Giacenza, "txtGiacenza", 2459, 15, N::Stock},
        {Index::Sottoscorta, "txtSottoscorta", 2475, 15, N::Stock},
        {Index::Altezza, "memConsumo", 2491, 30, N::None},
        {Index::Scadenza, "memOnde", 2584, 30, N::None},
        {Index::Note, "txtNote", 2615, 250, N::None},
        {Index::File01, "lblFile01", 2866, 250, N::None},
        {Index::Desc03, "lblDesc03", 4121, 250, N::None},
        {Index::CartellaDesc, "lblCartellaDesc", 4623, 250, N::None},
    };
    for (const Anchor &a : anchors) {
        const ProductRecord::Field &f = ProductRecord::fields()[size_t(a.index)];
        EXPECT_STREQ(f.control, a.control);
        EXPECT_EQ(f.offset, a.offset) << a.control;
        EXPECT_EQ(f.capacity, a.capacity) << a.control;
        EXPECT_EQ(f.number, a.number) << a.control;
    }
    std::set<std::string> names;
    std::set<int> entries;
    for (const ProductRecord::Field &f : ProductRecord::fields()) {
        EXPECT_TRUE(names.insert(f.control).second) << "duplicate " << f.control;
        // Only fields with a positive entry get a box on screen. Their typing limit must equal the
        // capacity, so a typed text always fits the record.
        if (f.entry > 0) {
            EXPECT_TRUE(entries.insert(f.entry).second) << "entry of " << f.control;
            EXPECT_EQ(f.maxLength, f.capacity) << f.control;
        }
    }
    // Twenty boxes, Enter visiting each once.
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(*entries.begin(), 1);
    EXPECT_EQ(*entries.rbegin(), 20);
}

TEST(ProductRecordLayout, NewCardTexts)
{
    EXPECT_EQ(ProductRecord::initialText(Index::Giacenza), QStringLiteral("0"));
    EXPECT_EQ(ProductRecord::initialText(Index::PercIva), QStringLiteral("0"));
    EXPECT_EQ(ProductRecord::initialText(Index::Costo), QStringLiteral("0,00"));
    EXPECT_EQ(ProductRecord::initialText(Index::Prezzo_con_Iva), QStringLiteral("0,00"));
    EXPECT_TRUE(ProductRecord::initialText(Index::Codice).isEmpty());
    EXPECT_TRUE(ProductRecord::initialText(Index::Cartella).isEmpty());
}

TEST(ProductRecord, ReadThenWriteGivesTheSameBytes)
{
    for (const QByteArray &original :
        {fullRecord(), ProductRecord::write(typicalProduct()), QByteArray(ProductRecord::Size, '\0')}) {
        ASSERT_EQ(original.size(), ProductRecord::Size);
        EXPECT_EQ(ProductRecord::write(ProductRecord::read(original)), original);
    }
    const ProductRecord::Values full = ProductRecord::read(fullRecord());
    for (int i = 0; i < ProductRecord::FieldCount; ++i)
        EXPECT_EQ(full[size_t(i)].size(), ProductRecord::fields()[size_t(i)].capacity);
}

TEST(ProductRecord, WriteTrimsAndCutsEachField)
{
    ProductRecord::Values v;
    // The tests below trace these inputs. 31 characters into a capacity of 30 store length byte 30
    // and 30 'C's. "225" in PercIva (capacity 2, at 2189) stores "22". "  abc  " in Marca (at 282)
    // stores length 3, "abc", then zero padding. A field never set, such as Giacenza, reads back
    // as an empty text.
    v[Index::Codice] = QString(31, QLatin1Char('C'));
    v[Index::PercIva] = QStringLiteral("225");
    v[Index::Marca] = QStringLiteral("  abc  ");
    v[Index::Modello] = QStringLiteral("\tX\r\n");
    const QByteArray record = ProductRecord::write(v);
    EXPECT_EQ(record.mid(0, 31), QByteArray(1, char(30)) + QByteArray(30, 'C'));
    EXPECT_EQ(record.mid(2189, 3),
        QByteArray("\x02"
                   "22",
            3));
    EXPECT_EQ(record.mid(282, 5),
        QByteArray("\x03"
                   "abc\0",
            5));
    const ProductRecord::Values back = ProductRecord::read(record);
    EXPECT_EQ(back[Index::Modello], QStringLiteral("X"));
    EXPECT_EQ(back[Index::Giacenza], QString());
}

TEST(ProductRecord, ShortRecordReadsMissingFieldsAsEmpty)
{
    // Cutting at 2470 falls inside Giacenza, whose bytes run from 2459 to 2474. Its length byte
    // and "10" still lie within the cut, so it reads whole. Sottoscorta begins at 2475, wholly
    // past the cut, so it reads empty, as do all later fields.
    const QByteArray cut = ProductRecord::write(typicalProduct()).left(2470);
    const ProductRecord::Values v = ProductRecord::read(cut);
    EXPECT_EQ(v[Index::Codice], QStringLiteral("PN-205/55"));
    EXPECT_EQ(v[Index::PercIva], QStringLiteral("22"));
    EXPECT_EQ(v[Index::Giacenza], QStringLiteral("10"));
    EXPECT_TRUE(v[Index::Sottoscorta].isEmpty());
    EXPECT_TRUE(v[Index::CartellaDesc].isEmpty());
}

TEST(ProductRecord, ArchiveGrowsByOneRecordPerSaveAndRewritesOnlyItsOwnBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Magazzino.pro"));
    {
        RecordFile file(path, ProductRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.close());
    }
    EXPECT_EQ(QFileInfo(path).size(), 0);
    ProductRecord::Values v = typicalProduct();
    {
        RecordFile file(path, ProductRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.append(ProductRecord::write(v)));
        EXPECT_EQ(QFileInfo(path).size(), 4874);
        // Records 2 to 4 differ only in their code; four appends give 4 × 4874 = 19496 bytes.
        for (int n = 2; n <= 4; ++n) {
            v[Index::Codice] = QString::number(n);
            ASSERT_TRUE(file.append(ProductRecord::write(v)));
        }
        ASSERT_TRUE(file.close());
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray before = raw.readAll();
    raw.close();
    ASSERT_EQ(before.size(), 4 * 4874);

    v[Index::Codice] = QStringLiteral("terzo");
    v[Index::Giacenza] = QStringLiteral("-2");
    {
        RecordFile file(path, ProductRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        // seek takes a zero-based record number, so 2 is the third record, bytes 9748 to 14621.
        // The checks below compare the bytes on either side of it as well as the record itself.
        ASSERT_TRUE(file.seek(2));
        ASSERT_TRUE(file.write(ProductRecord::write(v)));
        ASSERT_TRUE(file.close());
    }
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray after = raw.readAll();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(9748), before.left(9748));
    EXPECT_EQ(after.mid(14622), before.mid(14622));
    EXPECT_EQ(after.mid(9748, 4874), ProductRecord::write(v));
}

} // namespace
