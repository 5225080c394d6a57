#include "Files.h"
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
    writeBytes(path, "; note\r\n[Numerazione]\r\n  Inizio =  7  \r\nPartita IVA=0123\r\n[Altro]\r\nX=1\r\n");
    IniFile ini;
    ASSERT_EQ(IniFile::load(path, ini), IniFile::Status::Ok);
    EXPECT_EQ(ini.value(QStringLiteral("numerazione"), QStringLiteral("INIZIO")), QStringLiteral("7"));
    EXPECT_EQ(ini.value(QStringLiteral("Numerazione"), QStringLiteral("partita iva")), QStringLiteral("0123"));
    EXPECT_EQ(ini.value(QStringLiteral("Numerazione"), QStringLiteral("X")), QString());
    EXPECT_EQ(ini.value(QStringLiteral("Manca"), QStringLiteral("X")), QString());
}

TEST(IniFile, MissingFileReadsEmpty)
{
    QTemporaryDir dir;
    IniFile ini;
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
    EXPECT_EQ(fileBytes(path),
        QByteArray("; keep me\r\n[Accesso]\r\nvalore=BB\r\nAltro=1\r\nNuova chiave=Citt\xE0\r\n"
                   "\r\n[Estranea]\r\nK=v\r\n\r\n[Numerazione]\r\nPartita IVA=1\r\n"));
    IniFile again;
    ASSERT_EQ(IniFile::load(path, again), IniFile::Status::Ok);
    EXPECT_EQ(again.value(QStringLiteral("accesso"), QStringLiteral("nuova chiave")), QStringLiteral("Città"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(IniFile, FailedSaveLeavesTheFileAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeBytes(path, "[A]\r\nB=1\r\n");
    IniFile ini;
    ASSERT_EQ(IniFile::load(path, ini), IniFile::Status::Ok);
    ini.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0500);
    EXPECT_FALSE(ini.save(path));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(fileBytes(path), QByteArray("[A]\r\nB=1\r\n"));
}

TEST(IniFile, SaveIntoMissingFolderFails)
{
    QTemporaryDir dir;
    IniFile ini;
    ini.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"));
    EXPECT_FALSE(ini.save(dir.filePath(QStringLiteral("nope/x.ini"))));
}

} // namespace
