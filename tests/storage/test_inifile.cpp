/*
 * Checks IniFile against files written as raw bytes and read back with fileBytes. Loading finds
 * sections and keys regardless of case and trims spaces. A setValue followed by save rewrites only
 * the touched lines and keeps comments, other sections, the spelling of existing keys, the line
 * ending and any byte-order mark. Loading a missing file reports Missing but still leaves a usable
 * empty IniFile, which save then writes with CRLF. A save must leave exactly one file in the
 * folder, and a refused save must leave the old bytes as they were.
 */
#include "Files.h"
#include "Unprivileged.h"
#include "storage/Cp1252.h"
#include "storage/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(IniFile, ReadsWithoutRegardToCaseAndTrims)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Numerazione.ini"));
    // The ';' line is a comment, the spaces around "Inizio" and around "7" are dropped, and the
    // space inside "Partita IVA" stays part of the key.
    writeBytes(path, "; note\r\n[Numerazione]\r\n  Inizio =  7  \r\nPartita IVA=0123\r\n[Altro]\r\nX=1\r\n");
    IniFile ini;
    ASSERT_EQ(IniFile::load(path, ini), IniFile::Status::Ok);
    EXPECT_EQ(ini.value(QStringLiteral("numerazione"), QStringLiteral("INIZIO")), QStringLiteral("7"));
    EXPECT_EQ(ini.value(QStringLiteral("Numerazione"), QStringLiteral("partita iva")), QStringLiteral("0123"));
    // X exists only under [Altro], so a key is looked up in its own section alone.
    EXPECT_EQ(ini.value(QStringLiteral("Numerazione"), QStringLiteral("X")), QString());
    EXPECT_EQ(ini.value(QStringLiteral("Manca"), QStringLiteral("X")), QString());
}

TEST(IniFile, MissingFileReadsEmpty)
{
    QTemporaryDir dir;
    IniFile ini;
    // Missing is a status of its own, not a failure: the IniFile stays empty and usable.
    EXPECT_EQ(IniFile::load(dir.filePath(QStringLiteral("none.ini")), ini), IniFile::Status::Missing);
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("B")), QString());
}

TEST(IniFile, WriteKeepsOtherSectionsCommentsAndKeyCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeBytes(path, "; keep me\r\n[Accesso]\r\nvalore=AA\r\nAltro=1\r\n\r\n[Estranea]\r\nK=v\r\n");
    IniFile ini;
    ASSERT_EQ(IniFile::load(path, ini), IniFile::Status::Ok);
    ini.setValue(QStringLiteral("ACCESSO"), QStringLiteral("Valore"), QStringLiteral("BB"));
    ini.setValue(QStringLiteral("Accesso"), QStringLiteral("Nuova chiave"), QStringLiteral("Città"));
    ini.setValue(QStringLiteral("Numerazione"), QStringLiteral("Partita IVA"), QStringLiteral("1"));
    ASSERT_TRUE(ini.save(path));
    // The existing key keeps its spelling "valore" although it was set as "Valore". The new key
    // goes to the end of its section, before the blank line. The new section is added at the end
    // of the file, after a blank line. The accented character is written as a single byte.
    EXPECT_EQ(fileBytes(path),
        QByteArray("; keep me\r\n[Accesso]\r\nvalore=BB\r\nAltro=1\r\nNuova chiave=Citt\xE0\r\n"
                   "\r\n[Estranea]\r\nK=v\r\n\r\n[Numerazione]\r\nPartita IVA=1\r\n"));
    IniFile again;
    ASSERT_EQ(IniFile::load(path, again), IniFile::Status::Ok);
    // Reading the saved file gives back the accented text unchanged.
    EXPECT_EQ(again.value(QStringLiteral("accesso"), QStringLiteral("nuova chiave")), QStringLiteral("Città"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(IniFile, FailedSaveLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeBytes(path, "[A]\r\nB=1\r\n");
    // The directory is made read-only and the save runs in the unprivileged process, so the
    // refusal comes from the folder's permissions. The lambda returns 2 if loading fails, 1 if the
    // save succeeds and 0 if it is refused.
    ASSERT_TRUE(Unprivileged::handOver(dir.path()));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0500);
    const int saved = Unprivileged::run([&path] {
        IniFile ini;
        if (IniFile::load(path, ini) != IniFile::Status::Ok)
            return 2;
        ini.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2"));
        return ini.save(path) ? 1 : 0;
    });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    // The directory gets its write permission back before the checks, so removing it at the end is
    // not blocked by mode 0500.
    EXPECT_EQ(saved, 0) << "a folder without write permission refuses the new file";
    EXPECT_EQ(fileBytes(path), QByteArray("[A]\r\nB=1\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

struct LineEndCase {
    const char *name;
    QByteArray before;
    // The expected bytes after the edits in SaveKeepsTheFilesForm.
    QByteArray after; // with B set to 2 and C=3 added
};

class IniLineEnds : public ::testing::TestWithParam<LineEndCase>
{
};

// The file keeps its own line ending and byte-order mark; the mark is not part of the first line.
TEST_P(IniLineEnds, SaveKeepsTheFilesForm)
{
    const LineEndCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeBytes(path, c.before);
    IniFile ini;
    ASSERT_EQ(IniFile::load(path, ini), IniFile::Status::Ok);
    EXPECT_EQ(ini.value(QStringLiteral("Accesso"), QStringLiteral("Valore")), QStringLiteral("1"));
    ini.setValue(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("2"));
    ini.setValue(QStringLiteral("Accesso"), QStringLiteral("C"), QStringLiteral("3"));
    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(fileBytes(path), c.after);
}

// The lambda uses each case's name as its test name. LfWithoutLastEnd shows that a missing final
// line ending is added on save, in the file's own style.
INSTANTIATE_TEST_SUITE_P(Cases, IniLineEnds,
    ::testing::Values(LineEndCase{"Crlf", "[Accesso]\r\nValore=1\r\n", "[Accesso]\r\nValore=2\r\nC=3\r\n"},
        LineEndCase{"Lf", "; nota\n[Accesso]\nValore=1\n", "; nota\n[Accesso]\nValore=2\nC=3\n"},
        LineEndCase{"LfWithoutLastEnd", "[Accesso]\nValore=1", "[Accesso]\nValore=2\nC=3\n"},
        LineEndCase{"Cr", "[Accesso]\rValore=1\r", "[Accesso]\rValore=2\rC=3\r"},
        LineEndCase{"ByteOrderMarkCrlf", "\xEF\xBB\xBF[Accesso]\r\nValore=1\r\n",
            "\xEF\xBB\xBF[Accesso]\r\nValore=2\r\nC=3\r\n"},
        LineEndCase{"ByteOrderMarkLf", "\xEF\xBB\xBF[Accesso]\nValore=1\n", "\xEF\xBB\xBF[Accesso]\nValore=2\nC=3\n"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(IniFile, NewFileIsWrittenWithCrlf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuovo.ini"));
    IniFile ini;
    ASSERT_EQ(IniFile::load(path, ini), IniFile::Status::Missing);
    ini.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"));
    ASSERT_TRUE(ini.save(path));
    // With no file to copy a form from, CRLF is the default.
    EXPECT_EQ(fileBytes(path), QByteArray("[A]\r\nB=1\r\n"));
}

TEST(IniFile, CharacterOutsideTheBasicPlaneIsOneQuestionMark)
{
    IniFile ini;
    // U+1F600 is two UTF-16 units, one character.
    ini.setValue(QStringLiteral("A"), QStringLiteral("Nota"), QStringLiteral("ok \U0001F600 grazie"));
    // A lone surrogate with no partner is also written as a single '?'.
    ini.setValue(QStringLiteral("A"), QStringLiteral("Metà"), QString(QChar(0xD800)) + QStringLiteral("x"));
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\r\nNota=ok ? grazie\r\nMet\xE0=?x\r\n"));
}

TEST(IniFile, SaveIntoMissingFolderFails)
{
    QTemporaryDir dir;
    IniFile ini;
    ini.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"));
    // save does not create the missing folder "nope".
    EXPECT_FALSE(ini.save(dir.filePath(QStringLiteral("nope/x.ini"))));
}

} // namespace
