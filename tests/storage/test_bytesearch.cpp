#include "QStringPrinter.h"

#include "storage/ArchiveScan.h"
#include "storage/ByteSearch.h"
#include "storage/FixedText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A two-field layout: surname and town, FixedText of 20 each.
constexpr int kCapacity = 20;
constexpr ByteSearch::Field kSurname{0, kCapacity};
constexpr ByteSearch::Field kTown{kCapacity + 1, kCapacity};
constexpr int kSize = 2 * (kCapacity + 1);

QByteArray record(const QString &surname, const QString &town)
{
    QByteArray r(kSize, '\0');
    FixedText::storeInto(r.data() + kSurname.offset, surname, kCapacity);
    FixedText::storeInto(r.data() + kTown.offset, town, kCapacity);
    return r;
}

// A field written byte for byte, as another program may have left it.
void rawField(QByteArray &r, ByteSearch::Field f, int lengthByte, const QByteArray &bytes)
{
    r[f.offset] = char(lengthByte);
    for (int i = 0; i < bytes.size() && i < f.capacity; ++i)
        r[f.offset + 1 + i] = bytes[i];
}

bool matches(const QString &surnameCriterion, const QString &townCriterion, const QByteArray &r)
{
    ByteSearch::Criteria criteria;
    criteria.add(kSurname, surnameCriterion);
    criteria.add(kTown, townCriterion);
    return criteria.matches(r.constData());
}

TEST(ByteSearch, CriteriaAgainstStoredFields)
{
    struct Case {
        const char16_t *surnameCriterion;
        const char16_t *townCriterion;
        const char16_t *surname;
        const char16_t *town;
        bool expected;
    };
    const Case cases[] = {
        {u"rossi", u"", u"Rossi", u"Roma", true},
        {u"rossi", u"", u"ROSSI", u"Roma", true},
        {u"rossi", u"", u"Rossini", u"Roma", true},
        {u"ross i", u"", u"Rossi", u"Roma", false},
        {u"ross i", u"", u"Rossini", u"Roma", false},
        {u"ROSSI", u"", u"rossi", u"Roma", true},
        {u"Rossi", u"Roma", u"Rossi", u"Roma", true},
        {u"Rossi", u"Roma", u"Rossi", u"Milano", false},
        {u"Rossi", u"Roma", u"Bianchi", u"Roma", false},
        {u"è", u"", u"PERCHÈ", u"", false},
        {u"È", u"", u"perchè", u"", false},
        {u"è", u"", u"perchè", u"", true},
        {u"Rossi ", u"", u"Rossi", u"", false},        // the stored field has no blank after Rossi
        {u"Rossi ", u"", u"De Rossi Neri", u"", true}, // it has here
        {u"€", u"", u"Euro€", u"", true},              // a byte of the upper half
        {u"中", u"", u"Rossi?", u"", false},           // no such character in the archive
        {u"", u"", u"Rossi", u"Roma", true},           // no criterion lists everything
        {u"   ", u"", u"Rossi", u"Roma", true},        // blanks only are not counted
        {u"   ", u"Roma", u"Rossi", u"Milano", false},
        // A box of blanks only neither finds nor fails: the other criteria decide.
        {u"Verdi", u" ", u"Rossi", u"Reggio Emilia", false},
        {u"Verdi", u" ", u"Verdi", u"Roma", true},
        {u"  ", u"Milano", u"Da  richiamare", u"Roma", false},
        {u"  ", u"Milano", u"Da  richiamare", u"Milano", true},
        {u"i", u"", u"Rossi", u"", true}, // one byte, at the field's end
        {u"rossi", u"", u"", u"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matches(QString::fromUtf16(c.surnameCriterion), QString::fromUtf16(c.townCriterion),
                      record(QString::fromUtf16(c.surname), QString::fromUtf16(c.town))),
            c.expected)
            << QString::fromUtf16(c.surnameCriterion).toStdString() << " | "
            << QString::fromUtf16(c.townCriterion).toStdString() << " in "
            << QString::fromUtf16(c.surname).toStdString() << " | " << QString::fromUtf16(c.town).toStdString();
}

TEST(ByteSearch, CountsOnlyCriteriaWithTextBesideBlanks)
{
    ByteSearch::Criteria criteria;
    criteria.add(kSurname, QStringLiteral("Rossi"));
    criteria.add(kTown, QStringLiteral(" \t "));
    criteria.add(kTown, QString());
    criteria.add(kTown, QStringLiteral(" Roma"));
    EXPECT_EQ(criteria.inUse(), 2);
}

TEST(ByteSearch, LooksAtTheStoredBytesUntrimmedAndWithinTheCapacity)
{
    QByteArray r = record(QString(), QString());
    // Stored with a leading blank: the blank is part of what is searched.
    rawField(r, kSurname, 6, QByteArray(" Rossi"));
    EXPECT_TRUE(matches(QStringLiteral(" ro"), QString(), r));
    // A length byte beyond the capacity reads only the capacity's bytes.
    rawField(r, kTown, 255, QByteArray("aaaaaaaaaaaaaaaaaaaaROMA"));
    EXPECT_TRUE(matches(QString(), QStringLiteral("aaaa"), r));
    EXPECT_FALSE(matches(QString(), QStringLiteral("roma"), r));
    // Bytes after the length are not part of the field.
    rawField(r, kTown, 3, QByteArray("RomaNord"));
    EXPECT_TRUE(matches(QString(), QStringLiteral("rom"), r));
    EXPECT_FALSE(matches(QString(), QStringLiteral("roma"), r));
}

// Every start position of hays long enough for the sixteen-wide path, and
// their tails: found where it is, not found when one byte differs.
TEST(ByteSearch, FoldedSubstringAtEveryPosition)
{
    for (const QByteArray &needle : {QByteArray("x"), QByteArray("ab"), QByteArray("rossi"), QByteArray(19, 'q')}) {
        for (int length : {int(needle.size()), 16, 17, 31, 40, 64, 100}) {
            if (length < needle.size())
                continue;
            for (int at = 0; at + needle.size() <= length; ++at) {
                QByteArray hay(length, '.');
                hay.replace(at, needle.size(), needle.toUpper());
                EXPECT_TRUE(ByteSearch::containsFolded(hay.constData(), length, needle.constData(), int(needle.size())))
                    << needle.constData() << " at " << at << " in " << length;
                hay[at + needle.size() - 1] = '#';
                EXPECT_FALSE(
                    ByteSearch::containsFolded(hay.constData(), length, needle.constData(), int(needle.size())))
                    << needle.constData() << " cut at " << at << " in " << length;
            }
        }
    }
    // Bytes from 0x80 up are not letters and do not fold.
    const QByteArray hay("\xC8\xE8");
    EXPECT_FALSE(ByteSearch::containsFolded(hay.constData(), 1, "\xE8", 1));
    EXPECT_TRUE(ByteSearch::containsFolded(hay.constData(), 2, "\xE8", 1));
}

class ArchiveScanTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Schede.pro")); }
    void write(const std::vector<QByteArray> &records, const QByteArray &tail = QByteArray())
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QByteArray &r : records)
            f.write(r);
        f.write(tail);
    }
    static QString surnameLine(const char *r)
    {
        return QStringLiteral("  ") + FixedText::load(r, kCapacity) + QStringLiteral(" ");
    }

    QTemporaryDir m_dir;
};

TEST_F(ArchiveScanTest, VisitsWholeRecordsInFileOrder)
{
    write({record("Uno", "A"), record("Due", "B"), record("Tre", "C")}, QByteArray(10, 'x'));
    QStringList seen;
    ASSERT_TRUE(ArchiveScan::scan(path(), kSize,
        [&](const char *r, qint64 number) { seen << QString::number(number) + FixedText::load(r, kCapacity); }));
    EXPECT_EQ(seen, QStringList({"1Uno", "2Due", "3Tre"}));
}

TEST_F(ArchiveScanTest, MissingArchiveReadsEmptyAndIsNotCreated)
{
    int visits = 0;
    ASSERT_TRUE(ArchiveScan::scan(path(), kSize, [&](const char *, qint64) { ++visits; }));
    EXPECT_EQ(visits, 0);
    EXPECT_FALSE(QFile::exists(path())) << "a scan only reads, so a read-only folder can be listed";
}

TEST_F(ArchiveScanTest, UnopenableArchiveFails)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Schede.pro")));
    EXPECT_FALSE(ArchiveScan::scan(path(), kSize, [](const char *, qint64) {}));
    const ArchiveScan::Opened opened = ArchiveScan::findListed(path(), kSize, surnameLine, QStringLiteral("Uno"));
    EXPECT_FALSE(opened.complete);
    EXPECT_FALSE(opened.found);
}

TEST_F(ArchiveScanTest, ListedLineOpensTheLastMatchingRecord)
{
    write(
        {record("Rossi", "Primo"), record("Bianchi", "Secondo"), record("Rossi", "Terzo"), record("rossi", "Quarto")});
    struct Case {
        const char *selected;
        const char *town; // of the record opened; nullptr for none
        qint64 number;
    };
    const Case cases[] = {
        {"Rossi", "Terzo", 3},      // two equal lines: the later one
        {"   Rossi  ", "Terzo", 3}, // compared trimmed on both sides
        {"Bianchi", "Secondo", 2},
        {"rossi", "Quarto", 4}, // exact text, no case folding
        {"Verdi", nullptr, 0},
    };
    for (const Case &c : cases) {
        const ArchiveScan::Opened opened
            = ArchiveScan::findListed(path(), kSize, surnameLine, QLatin1String(c.selected));
        EXPECT_TRUE(opened.complete) << c.selected;
        ASSERT_EQ(opened.found.has_value(), c.town != nullptr) << c.selected;
        if (!c.town)
            continue;
        EXPECT_EQ(FixedText::load(opened.found->record.constData() + kTown.offset, kCapacity), QLatin1String(c.town));
        EXPECT_EQ(opened.found->number, c.number);
    }
}

} // namespace
