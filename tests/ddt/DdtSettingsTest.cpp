/*
 * Tests the settings file that holds the issuing company and the starting document number.
 * `saveIssuer` and `saveStart` each rewrite their own section and keep everything else in the
 * file. `loadIssuer` and `loadStart` read the values back. `normalizedStart` and `proposedNumber`
 * turn the stored start text into a number. `proposeNumber` combines the start with the count of
 * records in the year's archive file. Writes must fail without touching anything when the path
 * cannot be read as settings.
 */
#include "ddt/DdtSettings.h"
#include "Files.h"

#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Supplies all thirteen issuer fields. The company name has blanks around it to show that saving
// trims them, and Libero02 is empty to show that an empty key is still written.
FieldTexts sampleIssuer()
{
    return {
        {DdtField::Ditta, QStringLiteral("  Trasporti Rossi srl ")},
        {DdtField::ViaDitta, QStringLiteral("Via Roma 1")},
        {DdtField::CapDitta, QStringLiteral("20100")},
        {DdtField::CittaDitta, QStringLiteral("Citt\u00E0 Alta")},
        {DdtField::ProvDitta, QStringLiteral("MI")},
        {DdtField::IvaDitta, QStringLiteral("01234567890")},
        {DdtField::CodFiscDitta, QStringLiteral("RSSMRA80A01F205X")},
        {DdtField::Libero01, QStringLiteral("Tel. 02 123")},
        {DdtField::Libero02, QString()},
        {DdtField::Pagamento, QStringLiteral("Rimessa diretta")},
        {DdtField::Banca, QStringLiteral("Banca Popolare")},
        {DdtField::Iban, QStringLiteral("IT60X0542811101000000123456")},
        {DdtField::PercIva, QStringLiteral("22")},
    };
}

} // namespace

TEST(DdtSettingsIssuer, WritesTheThirteenKeysInOrder)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Numerazione.ini"));
    ASSERT_TRUE(DdtSettings::saveIssuer(ini, sampleIssuer()));
    // The file is written with CRLF line ends and fixed Italian key names in a fixed order. The à
    // is stored as the single Latin-1 byte E0, and reading it back gives the same Unicode text.
    EXPECT_EQ(fileBytes(ini),
        QByteArray("[Ditta Emittente]\r\n"
                   "Nome=Trasporti Rossi srl\r\n"
                   "Indirizzo=Via Roma 1\r\n"
                   "CAP=20100\r\n"
                   "Comune=Citt\xE0 Alta\r\n"
                   "Provincia=MI\r\n"
                   "Partita IVA=01234567890\r\n"
                   "Codice Fiscale=RSSMRA80A01F205X\r\n"
                   "Campo Libero 1=Tel. 02 123\r\n"
                   "Campo Libero 2=\r\n"
                   "Pagamento=Rimessa diretta\r\n"
                   "Banca Appoggio=Banca Popolare\r\n"
                   "Iban=IT60X0542811101000000123456\r\n"
                   "Aliquota Iva=22\r\n"));

    const FieldTexts back = DdtSettings::loadIssuer(ini);
    EXPECT_EQ(back.size(), 13);
    EXPECT_EQ(back.at(DdtField::Ditta), QStringLiteral("Trasporti Rossi srl"));
    EXPECT_EQ(back.at(DdtField::CittaDitta), QStringLiteral("Citt\u00E0 Alta"));
    EXPECT_EQ(back.at(DdtField::PercIva), QStringLiteral("22"));
}

TEST(DdtSettingsIssuer, UpdateKeepsEverythingElse)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Numerazione.ini"));
    // The section names match regardless of case. An existing key keeps its own spelling and
    // position ("NOME"), and unknown keys such as Telefono stay. Issuer keys not supplied are
    // written empty after the existing ones, still before the next section. The comment line and
    // the other sections are kept byte for byte.
    writeBytes(ini,
        "; scritto a mano\r\n"
        "[Numerazione Documenti di Trasporto]\r\n"
        "Inizio=100\r\n"
        "[ditta emittente]\r\n"
        "Telefono=02 555\r\n"
        "NOME=Vecchia ditta\r\n"
        "[Altro]\r\n"
        "x=y\r\n");
    const FieldTexts values = {{DdtField::Ditta, QStringLiteral("Nuova ditta")}};
    ASSERT_TRUE(DdtSettings::saveIssuer(ini, values));

    const QByteArray bytes = fileBytes(ini);
    EXPECT_TRUE(bytes.startsWith("; scritto a mano\r\n[Numerazione Documenti di Trasporto]\r\nInizio=100\r\n"));
    EXPECT_TRUE(bytes.contains("Telefono=02 555\r\nNOME=Nuova ditta\r\nIndirizzo=\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("Aliquota Iva=\r\n[Altro]\r\nx=y\r\n")) << bytes.constData();
    EXPECT_EQ(DdtSettings::loadStart(ini), QStringLiteral("100"));
    EXPECT_EQ(DdtSettings::loadIssuer(ini).at(DdtField::Ditta), QStringLiteral("Nuova ditta"));
}

TEST(DdtSettingsIssuer, MissingFileOrKeysReadEmpty)
{
    QTemporaryDir dir;
    // A missing file still yields all thirteen fields, each empty.
    const FieldTexts none = DdtSettings::loadIssuer(dir.filePath(QStringLiteral("Numerazione.ini")));
    EXPECT_EQ(none.size(), 13);
    for (const auto &[field, text] : none)
        EXPECT_TRUE(text.isEmpty()) << DdtRecord::field(field).name.toStdString();

    const QString ini = dir.filePath(QStringLiteral("Numerazione.ini"));
    // Key names match regardless of case, and blanks around both the key and the value are
    // dropped. A file with no numbering section gives an empty start.
    writeBytes(ini, "[DITTA EMITTENTE]\r\nbanca appoggio =  Credito  \r\n");
    const FieldTexts some = DdtSettings::loadIssuer(ini);
    EXPECT_EQ(some.at(DdtField::Banca), QStringLiteral("Credito"));
    EXPECT_EQ(some.at(DdtField::Ditta), QString());
    EXPECT_EQ(DdtSettings::loadStart(ini), QString());
}

TEST(DdtSettingsIssuer, UnreadableFileIsNotReplaced)
{
    QTemporaryDir dir;
    // a folder where the file should be cannot be read as settings
    const QString ini = dir.filePath(QStringLiteral("Numerazione.ini"));
    // A directory at the settings path cannot be read, so both saves report failure and the
    // directory's contents stay as they were.
    ASSERT_TRUE(QDir().mkdir(ini));
    writeBytes(ini + QStringLiteral("/inside"), "kept");
    EXPECT_FALSE(DdtSettings::saveIssuer(ini, sampleIssuer()));
    EXPECT_FALSE(DdtSettings::saveStart(ini, QStringLiteral("5")));
    EXPECT_EQ(fileBytes(ini + QStringLiteral("/inside")), QByteArray("kept"));
}

TEST(DdtSettingsStart, SavedTrimmedBesideTheIssuer)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Numerazione.ini"));
    ASSERT_TRUE(DdtSettings::saveIssuer(ini, sampleIssuer()));
    ASSERT_TRUE(DdtSettings::saveStart(ini, QStringLiteral(" 7 ")));
    EXPECT_EQ(DdtSettings::loadStart(ini), QStringLiteral("7"));
    // The first start is appended as a new section after a blank line, with the value trimmed. The
    // second save replaces that value in place, and the issuer section is left intact.
    EXPECT_TRUE(fileBytes(ini).endsWith("Aliquota Iva=22\r\n\r\n[Numerazione Documenti di Trasporto]\r\nInizio=7\r\n"));
    ASSERT_TRUE(DdtSettings::saveStart(ini, QStringLiteral("12")));
    EXPECT_EQ(DdtSettings::loadStart(ini), QStringLiteral("12"));
    EXPECT_EQ(DdtSettings::loadIssuer(ini).at(DdtField::Iban), QStringLiteral("IT60X0542811101000000123456"));
}

TEST(DdtSettingsStart, BoxNormalisation)
{
    // The start-number text is normalised for display. Blank or unreadable text becomes 1, leading
    // zeros are dropped and 0 stays 0. A comma decimal is rounded, so 2,5 becomes 3.
    const std::pair<const char *, const char *> cases[] = {
        {"", "1"},
        {"   ", "1"},
        {"007", "7"},
        {"12", "12"},
        {"00100", "100"},
        {"abc", "1"},
        {"1,2,3", "1"},
        {"2,5", "3"},
        {"0", "0"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(DdtSettings::normalizedStart(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(DdtSettingsStart, ProposedNumber)
{
    struct Case {
        const char *start;
        qint64 count;
        std::optional<QString> number;
    };
    // The proposal is the start plus the record count, with a blank start read as 1. Unlike
    // `normalizedStart`, decimals, inner blanks and signs give no proposal. So does a sum beyond
    // qint64: the maximum minus one, plus one, still fits, but the maximum plus one does not.
    const Case cases[] = {
        {"1", 0, QStringLiteral("1")},
        {"1", 5, QStringLiteral("6")},
        {"100", 4, QStringLiteral("104")},
        {"", 3, QStringLiteral("4")},
        {"  ", 0, QStringLiteral("1")},
        {" 12 ", 0, QStringLiteral("12")},
        {"007", 2, QStringLiteral("9")},
        {"abc", 0, std::nullopt},
        {"1,5", 0, std::nullopt},
        {"1 2", 0, std::nullopt},
        {"-", 0, std::nullopt},
        {"99999999999999999999", 0, std::nullopt},
        {"9223372036854775807", 1, std::nullopt},
        {"9223372036854775806", 1, QStringLiteral("9223372036854775807")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + std::to_string(c.count));
        EXPECT_EQ(DdtSettings::proposedNumber(QString::fromLatin1(c.start), c.count), c.number);
    }
}

TEST(DdtSettingsStart, ProposalCountsTheYearArchive)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Numerazione.ini"));
    const QString year = dir.filePath(QStringLiteral("2031.ddt"));

    // no settings and no archive: number 1, archive created empty
    DdtSettings::Proposal p = DdtSettings::proposeNumber(ini, year);
    EXPECT_EQ(p.status, DdtSettings::Proposal::Status::Ok);
    EXPECT_EQ(p.number, QStringLiteral("1"));
    ASSERT_TRUE(QFile::exists(year));
    EXPECT_EQ(QFile(year).size(), 0);
    EXPECT_EQ(DdtSettings::proposeNumber(ini, year).number, QStringLiteral("1"));

    ASSERT_TRUE(DdtSettings::saveStart(ini, QStringLiteral("100")));
    {
        // The block ends the RecordFile's lifetime before the proposal counts the archive. Four
        // blank records plus start 100 give 104.
        RecordFile file(year, DdtRecord::Size);
        ASSERT_TRUE(file.openOrCreate());
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(file.write(QByteArray(DdtRecord::Size, '\0')));
    }
    p = DdtSettings::proposeNumber(ini, year);
    EXPECT_EQ(p.status, DdtSettings::Proposal::Status::Ok);
    EXPECT_EQ(p.number, QStringLiteral("104"));

    ASSERT_TRUE(DdtSettings::saveStart(ini, QStringLiteral("dieci")));
    EXPECT_EQ(DdtSettings::proposeNumber(ini, year).status, DdtSettings::Proposal::Status::BadStart);

    // The archive cannot be created inside a folder that does not exist, so no number is proposed.
    const QString unreachable = dir.filePath(QStringLiteral("missing/2031.ddt"));
    p = DdtSettings::proposeNumber(ini, unreachable);
    EXPECT_EQ(p.status, DdtSettings::Proposal::Status::ArchiveFailed);
    EXPECT_TRUE(p.number.isEmpty());
}
