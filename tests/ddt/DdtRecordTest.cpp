/*
 * Tests DdtRecord, the fixed 4957-byte layout of one document record, and its mapping to
 * DdtDocument and form controls. Each field takes one length byte followed by room for its
 * capacity, so offsets step by capacity + 1. Six text groups and one flag group repeat thirty
 * times for the item lines. Writing trims each text, stores one byte per character and cuts it to
 * capacity. Reading clamps stated lengths, accepts only two exact flag forms and tolerates records
 * that are cut short. Records lie end to end in a RecordFile.
 */
#include "ddt/DdtRecord.h"
#include "storage/FlagText.h"

#include "storage/RecordFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using DdtRecord::Control;
using DdtRecord::line;

namespace {

// QByteArray::mid returns a shorter slice past the end instead of failing, so an overrun shows up
// as a failed comparison.
QByteArray bytesAt(const QByteArray &record, int offset, int length)
{
    return record.mid(offset, length);
}

// This is the expected stored form of a text: one length byte, then the characters. For example,
// "A1" gives 02, 'A', '1'.
QByteArray fieldBytes(const char *text)
{
    QByteArray out;
    // The length is written as a single char, so this helper only suits texts of up to 255 bytes.
    out.append(char(qstrlen(text)));
    out.append(text);
    return out;
}

// These are the exact three bytes written for a ticked flag field and for an unticked one; the
// read test shows that only these two forms are recognised.
const QByteArray kYes("\x02\x53\xEC", 3);
const QByteArray kNo("\x02\x4E\x6F", 3);

} // namespace

TEST(DdtRecordLayout, FieldsSitAtTheirOffsets)
{
    struct Case {
        FieldId id;
        const char *name;
        int offset;
        int capacity;
    };
    // Each field uses its capacity plus one length byte. So NumFatt at 0 with capacity 30 puts
    // Data at 31. Quant01 at 1157 with capacity 6 steps by 7, which puts Quant30 at 1157 + 29 × 7
    // = 1360.
    const Case cases[] = {
        {DdtField::NumFatt, "NumFatt", 0, 30},
        {DdtField::Data, "Data", 31, 20},
        {DdtField::Ditta, "Ditta", 52, 50},
        {DdtField::ViaDitta, "ViaDitta", 103, 50},
        {DdtField::CapDitta, "CapDitta", 154, 12},
        {DdtField::CittaDitta, "CittaDitta", 167, 50},
        {DdtField::ProvDitta, "ProvDitta", 218, 2},
        {DdtField::IvaDitta, "IvaDitta", 221, 30},
        {DdtField::CodFiscDitta, "CodFiscDitta", 252, 30},
        {DdtField::Libero01, "Libero01", 283, 50},
        {DdtField::Libero02, "Libero02", 334, 50},
        {DdtField::Cliente, "Cliente", 385, 50},
        {DdtField::ViaCliente, "ViaCliente", 436, 50},
        {DdtField::CapCliente, "CapCliente", 487, 12},
        {DdtField::CittaCliente, "CittaCliente", 500, 50},
        {DdtField::ProvCliente, "ProvCliente", 551, 2},
        {DdtField::IvaCliente, "IvaCliente", 554, 30},
        {DdtField::CodFiscCliente, "CodFiscCliente", 585, 30},
        {DdtField::Riferimenti, "Riferimenti", 616, 50},
        {DdtField::Pagamento, "Pagamento", 667, 50},
        {DdtField::Banca, "Banca", 718, 50},
        {DdtField::Iban, "Iban", 769, 50},
        {DdtField::Vettore, "Vettore", 820, 50},
        {DdtField::Destinazione, "Destinazione", 871, 50},
        {DdtField::Causale, "Causale", 922, 50},
        {DdtField::Aspetto, "Aspetto", 973, 50},
        {DdtField::OraPartenza, "OraPartenza", 1024, 50},
        {DdtField::OraConsegna, "OraConsegna", 1075, 50},
        {DdtField::Porto, "Porto", 1126, 30},
        // first and last member of each group of thirty
        {line(LineStem::Quant, 1), "Quant01", 1157, 6},
        {line(LineStem::Quant, 30), "Quant30", 1360, 6},
        {line(LineStem::Codice, 1), "Codice01", 1367, 20},
        {line(LineStem::Codice, 30), "Codice30", 1976, 20},
        {line(LineStem::Desc, 1), "Desc01", 1997, 55},
        {line(LineStem::Desc, 30), "Desc30", 3621, 55},
        {line(LineStem::Prezzo, 1), "Prezzo01", 3677, 10},
        {line(LineStem::Prezzo, 30), "Prezzo30", 3996, 10},
        {line(LineStem::PercSconto, 1), "PercSconto01", 4007, 6},
        {line(LineStem::PercSconto, 30), "PercSconto30", 4210, 6},
        {line(LineStem::Importo, 1), "Importo01", 4217, 10},
        {line(LineStem::Importo, 30), "Importo30", 4536, 10},
        {line(LineStem::Es, 1), "Es01", 4547, 2},
        {line(LineStem::Es, 30), "Es30", 4634, 2},
        // a line in the middle follows the same step
        {line(LineStem::Quant, 7), "Quant07", 1157 + 7 * 6, 6},
        {line(LineStem::Desc, 15), "Desc15", 1997 + 56 * 14, 55},
        {DdtField::TotImponibile, "TotImponibile", 4637, 10},
        {DdtField::PercIva, "PercIva", 4648, 10},
        {DdtField::TotImposta, "TotImposta", 4659, 10},
        {DdtField::TotIva, "TotIva", 4670, 10},
        {DdtField::TotEsente, "TotEsente", 4681, 10},
        {DdtField::TotFattura, "TotFattura", 4692, 10},
        {DdtField::Note, "Note", 4703, 250},
        {DdtField::Saldata, "Saldata", 4954, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DdtRecord::Field &f = DdtRecord::field(c.id);
        EXPECT_EQ(f.name, QString::fromLatin1(c.name));
        // find must give back the same id for each name, so names and ids map both ways.
        EXPECT_EQ(DdtRecord::find(f.name), c.id);
        EXPECT_EQ(f.offset, c.offset);
        EXPECT_EQ(f.capacity, c.capacity);
    }
    const DdtRecord::Field &last = DdtRecord::fields().back();
    // Saldata at 4954 with capacity 2 ends at 4954 + 2 + 1 = 4957, so nothing follows the last
    // field.
    EXPECT_EQ(last.offset + last.capacity + 1, DdtRecord::Size);
    EXPECT_EQ(DdtRecord::Size, 4957);
    // 37 single fields plus seven groups of thirty lines make 247 entries.
    EXPECT_EQ(DdtRecord::fields().size(), size_t(37 + 7 * 30));
    // Line numbers run from 01 to 30, so 31 and 00 name no field.
    EXPECT_EQ(DdtRecord::find(QStringLiteral("Quant31")), std::nullopt);
    EXPECT_EQ(DdtRecord::find(QStringLiteral("Quant00")), std::nullopt);
}

TEST(DdtRecordLayout, ControlsAndTypingLimits)
{
    struct Case {
        FieldId id;
        const char *name;
        const char *control;
        Control kind;
        int maxLength;
        int line;
    };
    // In these cases edits, combos and labels take a txt prefix, holders mem and checks chk.
    // Labels and checks allow no typing, so their maxLength is 0. Line is 0 for fields outside the
    // item groups.
    const Case cases[] = {
        {DdtField::NumFatt, "NumFatt", "txtNumFatt", Control::Edit, 10, 0},
        {DdtField::Data, "Data", "txtData", Control::Edit, 10, 0},
        {DdtField::ProvDitta, "ProvDitta", "txtProvDitta", Control::Combo, 2, 0},
        {DdtField::ProvCliente, "ProvCliente", "txtProvCliente", Control::Combo, 2, 0},
        {DdtField::Vettore, "Vettore", "memVettore", Control::Holder, 50, 0},
        {DdtField::Porto, "Porto", "memPorto", Control::Holder, 30, 0},
        {line(LineStem::Quant, 7), "Quant07", "txtQuant07", Control::Edit, 6, 7},
        {line(LineStem::Desc, 30), "Desc30", "txtDesc30", Control::Edit, 55, 30},
        {line(LineStem::PercSconto, 1), "PercSconto01", "txtPercSconto01", Control::Edit, 6, 1},
        {line(LineStem::Importo, 12), "Importo12", "txtImporto12", Control::Label, 0, 12},
        {line(LineStem::Es, 5), "Es05", "chkEs05", Control::Check, 0, 5},
        {DdtField::TotImponibile, "TotImponibile", "txtTotImponibile", Control::Label, 0, 0},
        {DdtField::PercIva, "PercIva", "txtPercIva", Control::Edit, 10, 0},
        {DdtField::TotFattura, "TotFattura", "txtTotFattura", Control::Label, 0, 0},
        {DdtField::Note, "Note", "txtNote", Control::Edit, 250, 0},
        {DdtField::Saldata, "Saldata", "chkSaldata", Control::Check, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DdtRecord::Field &f = DdtRecord::field(c.id);
        EXPECT_EQ(f.name, QString::fromLatin1(c.name));
        EXPECT_EQ(f.controlName(), QString::fromLatin1(c.control));
        EXPECT_EQ(f.control, c.kind);
        EXPECT_EQ(f.maxLength, c.maxLength);
        EXPECT_EQ(f.line, c.line);
    }
    // No typing limit lets a box hold more than its field keeps.
    for (const DdtRecord::Field &f : DdtRecord::fields())
        EXPECT_LE(f.maxLength, f.capacity) << f.name.toStdString();
}

TEST(DdtRecordWrite, GroupMembersLandAtTheirBytes)
{
    DdtDocument doc;
    const LineStem stems[] = {
        LineStem::Quant, LineStem::Codice, LineStem::Desc, LineStem::Prezzo, LineStem::PercSconto, LineStem::Importo};
    // Each group gets a two-byte text on its first line and a three-byte one on its last, so both
    // ends of every group are checked.
    for (const LineStem stem : stems) {
        doc.setText(line(stem, 1), QStringLiteral("A1"));
        doc.setText(line(stem, 30), QStringLiteral("Z30"));
    }
    doc.setFlag(line(LineStem::Es, 1), true);
    doc.setFlag(line(LineStem::Es, 30), true);
    doc.setText(DdtField::NumFatt, QStringLiteral("12"));

    const QByteArray record = DdtRecord::toRecord(doc);
    ASSERT_EQ(record.size(), 4957);
    const int firsts[] = {1157, 1367, 1997, 3677, 4007, 4217};
    const int lasts[] = {1360, 1976, 3621, 3996, 4210, 4536};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(DdtRecord::field(line(stems[i], 1)).name.toStdString());
        EXPECT_EQ(bytesAt(record, firsts[i], 3), fieldBytes("A1"));
        EXPECT_EQ(bytesAt(record, lasts[i], 4), fieldBytes("Z30"));
        // the second line of the group stays empty
        const int second = DdtRecord::field(line(stems[i], 2)).offset;
        // An empty text is written as a zero length byte, so the first byte of the untouched
        // second line stays zero.
        EXPECT_EQ(record.at(second), '\0');
    }
    // Es02 at 4550 comes three bytes after Es01, since a flag's capacity is 2. Es02 was never set,
    // yet it is written as unticked.
    EXPECT_EQ(bytesAt(record, 4547, 3), kYes);
    EXPECT_EQ(bytesAt(record, 4550, 3), kNo);
    EXPECT_EQ(bytesAt(record, 4634, 3), kYes);
    EXPECT_EQ(bytesAt(record, 0, 3), fieldBytes("12"));
}

TEST(DdtRecordWrite, DeliveredFlagBytes)
{
    DdtDocument doc;
    doc.setFlag(DdtField::Saldata, true);
    EXPECT_EQ(bytesAt(DdtRecord::toRecord(doc), 4954, 3), kYes);
    doc.setFlag(DdtField::Saldata, false);
    EXPECT_EQ(bytesAt(DdtRecord::toRecord(doc), 4954, 3), kNo);
    // a box whose state was never known is stored unticked
    doc.setFlag(DdtField::Saldata, std::nullopt);
    // An unknown flag is written exactly like false, so after a round trip it reads back as false
    // rather than unknown.
    EXPECT_EQ(bytesAt(DdtRecord::toRecord(doc), 4954, 3), kNo);
}

TEST(DdtRecordWrite, BlankDocumentStillHoldsThirtyLines)
{
    DdtDocument doc;
    for (int n = 1; n <= 30; ++n)
        doc.setFlag(line(LineStem::Es, n), false);
    const QByteArray record = DdtRecord::toRecord(doc);
    ASSERT_EQ(record.size(), 4957);
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        SCOPED_TRACE(f.name.toStdString());
        // Flags are compared with the unticked bytes; every other field must be capacity + 1 zero
        // bytes.
        if (f.isFlag())
            EXPECT_EQ(bytesAt(record, f.offset, 3), kNo);
        else
            EXPECT_EQ(bytesAt(record, f.offset, f.capacity + 1), QByteArray(f.capacity + 1, '\0'));
    }
}

TEST(DdtRecordWrite, TextsAreTrimmedEncodedAndCut)
{
    DdtDocument doc;
    // Leading and trailing spaces and tabs are dropped, so only "Rossi" is stored, with length 5.
    doc.setText(DdtField::Cliente, QStringLiteral("  Rossi\t "));
    doc.setText(DdtField::CittaCliente, QStringLiteral("Citt\u00E0"));
    doc.setText(DdtField::Note, QString(300, QLatin1Char('n')).replace(0, 1, QLatin1Char('N')));
    doc.setText(line(LineStem::Prezzo, 3), QStringLiteral("12345678901234"));
    doc.setFlag(DdtField::Saldata, true);

    const QByteArray record = DdtRecord::toRecord(doc);
    EXPECT_EQ(bytesAt(record, 385, 6), fieldBytes("Rossi"));
    // à is stored as the single byte 0xE0, so five characters still give a length byte of 5.
    EXPECT_EQ(bytesAt(record, 500, 6),
        QByteArray("\x05"
                   "Citt\xE0",
            6));
    // The 300-character note is cut to its capacity of 250. The length byte reads 250 and the text
    // ends at 4703 + 1 + 250 − 1 = 4953.
    EXPECT_EQ(uchar(record.at(4703)), 250);
    EXPECT_EQ(record.at(4704), 'N');
    EXPECT_EQ(bytesAt(record, 4705, 249), QByteArray(249, 'n'));
    // the cut note does not spill into the delivered flag after it
    EXPECT_EQ(bytesAt(record, 4954, 3), kYes);
    const int prezzo03 = DdtRecord::field(line(LineStem::Prezzo, 3)).offset;
    // Fourteen digits are cut to Prezzo's capacity of 10, and the first ten are kept.
    EXPECT_EQ(bytesAt(record, prezzo03, 11), fieldBytes("1234567890"));

    const DdtDocument back = DdtRecord::fromRecord(record);
    // Reading back gives the cut text of 250 characters, and the one-byte à decodes to the same
    // character.
    EXPECT_EQ(back.text(DdtField::Note).size(), 250);
    EXPECT_EQ(back.text(DdtField::CittaCliente), QStringLiteral("Citt\u00E0"));
}

TEST(DdtRecordRead, FlagsTickUntickOrStayAsTheyWere)
{
    struct Case {
        QByteArray bytes;
        std::optional<bool> expected;
    };
    // Only the exact ticked and unticked forms give true or false. A zeroed field, other two-byte
    // texts and a length of 1 all leave the flag unknown.
    const Case cases[] = {
        {kYes, true},
        {kNo, false},
        {QByteArray("\x00\x00\x00", 3), std::nullopt}, // empty field
        {QByteArray("\x02SI", 3), std::nullopt},
        {QByteArray("\x02si", 3), std::nullopt},
        {QByteArray("\x02no", 3), std::nullopt},
        {QByteArray("\x01S\x00", 3), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        QByteArray record(DdtRecord::Size, '\0');
        record.replace(4954, 3, c.bytes);
        // The same bytes go into both Saldata and Es01, while Es02 stays zero and must read as
        // unknown.
        record.replace(4547, 3, c.bytes);
        const DdtDocument doc = DdtRecord::fromRecord(record);
        EXPECT_EQ(doc.flag(DdtField::Saldata), c.expected);
        EXPECT_EQ(doc.flag(line(LineStem::Es, 1)), c.expected);
        EXPECT_EQ(doc.flag(line(LineStem::Es, 2)), std::nullopt);
    }
}

TEST(DdtRecordRead, RoundTripKeepsEveryField)
{
    DdtDocument doc;
    int i = 0;
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        // Every third flag is ticked. Each text is è followed by a running counter, kept from the
        // right to fit its capacity; for example, a counter of 15 in a two-byte field gives "15".
        if (f.isFlag())
            doc.setFlag(f.id, (i++ % 3) == 0);
        else
            doc.setText(f.id, QStringLiteral("\u00E8%1").arg(i++).right(f.capacity));
    }
    const QByteArray record = DdtRecord::toRecord(doc);
    const DdtDocument back = DdtRecord::fromRecord(record);
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        SCOPED_TRACE(f.name.toStdString());
        if (f.isFlag())
            EXPECT_EQ(back.flag(f.id), doc.flag(f.id));
        else
            EXPECT_EQ(back.text(f.id), doc.text(f.id));
    }
    // Besides the field-by-field checks, the whole documents must compare equal.
    EXPECT_TRUE(back == doc);
    // fieldText reads one field straight from the bytes; for a flag it gives the FlagText form of
    // the stored value.
    EXPECT_EQ(DdtRecord::fieldText(record, line(LineStem::Desc, 30)), doc.text(line(LineStem::Desc, 30)));
    EXPECT_EQ(DdtRecord::fieldText(record, DdtField::Saldata), FlagText::text(*doc.flag(DdtField::Saldata)));
}

TEST(DdtRecordRead, ShortOrDamagedRecordsReadSafely)
{
    DdtDocument doc;
    doc.setText(DdtField::NumFatt, QStringLiteral("7"));
    doc.setText(DdtField::Cliente, QStringLiteral("Bianchi"));
    doc.setFlag(DdtField::Saldata, true);
    const QByteArray full = DdtRecord::toRecord(doc);

    // cut in the middle of the customer field
    const DdtDocument shortDoc = DdtRecord::fromRecord(full.left(390));
    EXPECT_EQ(shortDoc.text(DdtField::NumFatt), QStringLiteral("7"));
    EXPECT_EQ(shortDoc.text(DdtField::Cliente), QStringLiteral("Bian"));
    EXPECT_EQ(shortDoc.text(DdtField::Note), QString());
    EXPECT_EQ(shortDoc.flag(DdtField::Saldata), std::nullopt);
    // An empty record gives empty text for any field, with no out-of-range read.
    EXPECT_EQ(DdtRecord::fieldText(QByteArray(), DdtField::Note), QString());

    // a length byte beyond the capacity never reads into the next field
    QByteArray damaged = full;
    // The length byte claims 200, but reading stops at the field's capacity and returns the two
    // bytes written after it.
    damaged[218] = char(200); // ProvDitta, capacity 2
    damaged.replace(219, 2, "MI");
    EXPECT_EQ(DdtRecord::fromRecord(damaged).text(DdtField::ProvDitta), QStringLiteral("MI"));
}

TEST(DdtRecordFile, RecordsFollowEachOtherInTheYearArchive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.ddt"));
    DdtDocument first, second;
    first.setText(DdtField::NumFatt, QStringLiteral("1"));
    second.setText(DdtField::NumFatt, QStringLiteral("2"));
    {
        // Each write appends one record of DdtRecord::Size bytes, so the second record begins at
        // 4957 with nothing in between.
        RecordFile file(path, DdtRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        ASSERT_TRUE(file.write(DdtRecord::toRecord(first)));
        ASSERT_TRUE(file.write(DdtRecord::toRecord(second)));
        ASSERT_TRUE(file.close());
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    ASSERT_EQ(bytes.size(), 2 * 4957);
    EXPECT_EQ(bytes.mid(0, 2), fieldBytes("1"));
    EXPECT_EQ(bytes.mid(4957, 2), fieldBytes("2"));
    // A slice of exactly one record at the second offset decodes on its own.
    EXPECT_EQ(DdtRecord::fromRecord(bytes.mid(4957, 4957)).text(DdtField::NumFatt), QStringLiteral("2"));
}
