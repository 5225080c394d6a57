// Every writer of the program on a file system with no free block left: the
// failure is reported, what was stored before is all there, nothing is left
// behind, and once there is room again the same write succeeds. Each test
// mounts a small tmpfs of its own, in a private mount namespace, so the
// binary must run as root; without that it fails rather than skips.
#include "Files.h"
#include "InvoiceSamples.h"
#include "ddt/DdtLogo.h"
#include "ddt/DdtSettings.h"
#include "invoices/InvoiceBatch.h"
#include "invoices/InvoiceSettings.h"
#include "report/ReportEngine.h"
#include "shell/PasswordStore.h"
#include "storage/FixedText.h"
#include "storage/RecordFile.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int kSize = 3151; // a customer record

QByteArray record(const QString &text)
{
    QByteArray r(kSize, '\0');
    FixedText::storeInto(r.data(), text, 255);
    return r;
}

bool appendRecord(const QString &path, const QString &text)
{
    RecordFile file(path, kSize);
    return file.openOrCreate() && file.append(record(text)) && file.close();
}

bool replaceRecord(const QString &path, qint64 index, const QString &text)
{
    RecordFile file(path, kSize);
    return file.openOrCreate() && file.seek(index) && file.write(record(text)) && file.close();
}

QStringList archiveTexts(const QString &path)
{
    RecordFile file(path, kSize);
    QStringList texts;
    QByteArray buffer;
    if (!file.openOrCreate())
        return {QStringLiteral("(illeggibile)")};
    while (!file.atEnd()) {
        if (!file.read(buffer))
            return {QStringLiteral("(illeggibile)")};
        texts << FixedText::load(buffer.constData(), 255);
    }
    return texts;
}

QImage quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? (y < h / 2 ? 0xFF0000 : 0x00FF00) : (y < h / 2 ? 0x0000FF : 0x000000));
    return image;
}

ReportStatus writePdf(const QString &path, const QString &text)
{
    ReportDefinition d;
    d.name = QStringLiteral("Prova");
    d.objects.push_back(ReportObject::makeText(QStringLiteral("txt1"), {10, 10, 100, 10}, ReportFont(), text));
    Report report(d);
    report.prepare(QDate(2026, 3, 5));
    return report.writePdf(path, PdfSettings{text, text, text, text}, QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
}

// The PDF's title as its information dictionary holds it: UTF-16BE in hex.
bool pdfTitled(const QString &path, const QString &title)
{
    QByteArray hex("/Title <FEFF");
    for (const QChar c : title)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    const QByteArray pdf = fileBytes(path);
    return pdf.startsWith("%PDF") && pdf.contains(hex + '>');
}

FieldTexts issuer(const QString &name)
{
    FieldTexts values;
    values[DdtField::Ditta] = name;
    values[DdtField::CittaDitta] = QStringLiteral("Perugia");
    return values;
}

// One writer: what is stored first, the write tried on the full disk, and
// whether the new contents are there afterwards.
struct Writer {
    const char *name;
    const char *file;
    std::function<bool(const QString &path)> storeEarlier;
    std::function<bool(const QString &path)> write;
    std::function<bool(const QString &path)> holdsNew;
    bool keepsPartialBytes = false; // an archive keeps a failed write's bytes beyond its records
};

void PrintTo(const Writer &w, std::ostream *os)
{
    *os << w.name;
}

const Writer kWriters[] = {
    {"RecordAppend", "Clienti.pro",
        [](const QString &p) {
            return appendRecord(p, QStringLiteral("uno")) && appendRecord(p, QStringLiteral("due"));
        },
        [](const QString &p) { return appendRecord(p, QStringLiteral("tre")); },
        [](const QString &p) {
            return archiveTexts(p) == QStringList{"uno", "due", "tre"} && QFileInfo(p).size() == 3 * kSize;
        },
        false}, // a failed append is cut back to whole records
    {"RecordWriteAtTheEnd", "2026.ddt",
        [](const QString &p) {
            return appendRecord(p, QStringLiteral("uno")) && appendRecord(p, QStringLiteral("due"));
        },
        [](const QString &p) { return replaceRecord(p, 2, QStringLiteral("tre")); },
        [](const QString &p) {
            return archiveTexts(p) == QStringList{"uno", "due", "tre"} && QFileInfo(p).size() == 3 * kSize;
        },
        true},
    {"SettingsIssuer", "Numerazione.ini",
        [](const QString &p) { return DdtSettings::saveIssuer(p, issuer(QStringLiteral("Prima Srl"))); },
        [](const QString &p) { return DdtSettings::saveIssuer(p, issuer(QStringLiteral("Seconda Spa"))); },
        [](const QString &p) { return DdtSettings::loadIssuer(p)[DdtField::Ditta] == "Seconda Spa"; }},
    {"SettingsStart", "Numerazione.ini",
        [](const QString &p) { return DdtSettings::saveStart(p, QStringLiteral("7")); },
        [](const QString &p) { return DdtSettings::saveStart(p, QStringLiteral("8")); },
        [](const QString &p) { return DdtSettings::loadStart(p) == QStringLiteral("8"); }},
    {"Password", "unins000.dll",
        [](const QString &p) { return Password::writeStored(p, QStringLiteral("PRIMA")) == Password::Write::Done; },
        [](const QString &p) { return Password::writeStored(p, QStringLiteral("SECONDA")) == Password::Write::Done; },
        [](const QString &p) { return Password::readStored(p) == QStringLiteral("SECONDA"); }},
    // Small enough to sit whole in the save file's buffer until commit.
    {"LogoSmall", "Logo.bmp", [](const QString &p) { return DdtLogo::save(quarters(64, 64), p); },
        [](const QString &p) { return DdtLogo::save(quarters(40, 30), p); },
        [](const QString &p) { return DdtLogo::loadOrDefault(p) == quarters(40, 30); }},
    {"LogoLarge", "Logo.bmp", [](const QString &p) { return DdtLogo::save(quarters(64, 64), p); },
        [](const QString &p) { return DdtLogo::save(quarters(300, 200), p); },
        [](const QString &p) { return DdtLogo::loadOrDefault(p) == quarters(300, 200); }},
    {"Pdf", "DDT.pdf", [](const QString &p) { return writePdf(p, QStringLiteral("prima")) == ReportStatus::Done; },
        [](const QString &p) { return writePdf(p, QStringLiteral("seconda")) == ReportStatus::Done; },
        [](const QString &p) { return pdfTitled(p, QStringLiteral("seconda")); }},
};

class FullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_native = QFile::encodeName(m_dir.path());
        ASSERT_EQ(::mount("tmpfs", m_native.constData(), "tmpfs", 0, "size=1m,mode=0700"), 0)
            << "cannot mount a tmpfs: " << std::strerror(errno);
        m_mounted = true;
    }
    void TearDown() override
    {
        if (m_mounted)
            ::umount2(m_native.constData(), MNT_DETACH);
    }

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Takes every free block with a filler file.
    void fill()
    {
        const QByteArray filler = QFile::encodeName(path("riempitivo"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) { }
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
        struct statvfs vfs {
        };
        ASSERT_EQ(::statvfs(m_native.constData(), &vfs), 0);
        ASSERT_EQ(vfs.f_bavail, 0u);
    }

    void makeRoom() { ASSERT_TRUE(QFile::remove(path("riempitivo"))); }

    // Every file but the filler, with its bytes.
    std::map<QString, QByteArray> contents() const
    {
        std::map<QString, QByteArray> files;
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (name != QLatin1String("riempitivo"))
                files[name] = fileBytes(m_dir.filePath(name));
        }
        return files;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_native;
    bool m_mounted = false;
};

class FullDiskWriters : public FullDisk, public ::testing::WithParamInterface<Writer>
{
};

TEST_P(FullDiskWriters, FailureIsReportedAndNothingStoredIsLost)
{
    const Writer &w = GetParam();
    const QString target = path(w.file);
    ASSERT_TRUE(w.storeEarlier(target));
    ASSERT_FALSE(w.holdsNew(target));
    const auto before = contents();
    fill();

    EXPECT_FALSE(w.write(target)) << "a write on a full disk reports its failure";
    const auto after = contents();
    if (w.keepsPartialBytes) {
        // The records are whole; the part of the new one written before the
        // disk filled lies beyond them and is not counted.
        ASSERT_EQ(after.size(), before.size());
        const QByteArray earlier = before.at(QLatin1String(w.file));
        const QByteArray now = after.at(QLatin1String(w.file));
        EXPECT_TRUE(now.startsWith(earlier));
        EXPECT_GT(now.size(), earlier.size()) << "the failed append wrote part of its record";
        EXPECT_LT(now.size(), earlier.size() + kSize);
        EXPECT_EQ(archiveTexts(target), (QStringList{"uno", "due"}));
    } else {
        EXPECT_EQ(after, before) << "the earlier file is whole and no temporary file is left";
    }

    makeRoom();
    EXPECT_TRUE(w.write(target)) << "with room again the write succeeds";
    EXPECT_TRUE(w.holdsNew(target)) << "and overwrites what a failed write left";
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FullDiskWriters, ::testing::ValuesIn(kWriters), [](const auto &p) { return std::string(p.param.name); });

// Replacing a record rewrites blocks the archive already has, so a full disk
// does not stop it.
TEST_F(FullDisk, ReplacingARecordNeedsNoNewRoom)
{
    const QString archive = path("Clienti.pro");
    ASSERT_TRUE(appendRecord(archive, QStringLiteral("uno")));
    ASSERT_TRUE(appendRecord(archive, QStringLiteral("due")));
    fill();
    EXPECT_TRUE(replaceRecord(archive, 1, QStringLiteral("cambiato")));
    EXPECT_TRUE(replaceRecord(archive, 0, QStringLiteral("primo")));
    EXPECT_EQ(archiveTexts(archive), (QStringList{"primo", "cambiato"}));
    EXPECT_EQ(QFileInfo(archive).size(), 2 * kSize);
}

// Creating invoices on a full disk: the failure is reported and no XML file
// stands without its record (which would let its documents be invoiced twice).
TEST_F(FullDisk, InvoicesLeaveNoFileWithoutItsRecord)
{
    using namespace InvoiceSamples;
    {
        RecordFile documents(path("2026.ddt"), DdtRecord::Size);
        ASSERT_TRUE(documents.openOrCreate());
        ASSERT_TRUE(documents.append(
            DdtRecord::toRecord(document(QStringLiteral("1"), QStringLiteral("02/11/2026"), QStringLiteral("22"),
                {{{}, QStringLiteral("Bulloni"), QStringLiteral("10"), QStringLiteral("1,5"), {}}}))));
        ASSERT_TRUE(documents.close());
    }
    const QString folder = QFileInfo(path("2026.ddt")).absolutePath();
    const QString xmlDir = path("Fatture elettroniche/2026");
    fill();
    const InvoiceBatch::Outcome full
        = InvoiceBatch::create(folder, 2026, {{CustomerVat, {1}}}, QDate(2026, 11, 30), false);
    EXPECT_NE(full.status, InvoiceBatch::Outcome::Status::Ok);
    EXPECT_TRUE(full.created.empty());
    EXPECT_EQ(QFileInfo(path("2026.fat")).size(), 0);
    EXPECT_TRUE(QDir(xmlDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(InvoiceBatch::pending(folder, 2026, 11).customers.size(), 1u);

    makeRoom();
    const InvoiceBatch::Outcome room
        = InvoiceBatch::create(folder, 2026, {{CustomerVat, {1}}}, QDate(2026, 11, 30), false);
    ASSERT_EQ(room.status, InvoiceBatch::Outcome::Status::Ok) << room.message.toStdString();
    EXPECT_TRUE(QFile::exists(room.created.at(0).xmlPath));
    EXPECT_TRUE(InvoiceBatch::pending(folder, 2026, 11).customers.empty());
}

} // namespace

int main(int argc, char **argv)
{
    // Before any thread starts: a process with threads cannot enter a mount namespace of its own.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::fprintf(stderr, "test_full_disk: needs root for a private mount namespace: %s\n", std::strerror(errno));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
