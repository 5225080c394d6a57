#include "CrashRecord.h"
#include "storage/RecordFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <set>

namespace {

// A writer process killed at random moments, round after round, on one
// archive: every record it reported durable is there, and every whole record
// holds one text in all its fields, except the one record the kill may have
// caught in the middle of a replacement.
TEST(RecordFileCrash, KilledWriterLosesNoSavedRecord)
{
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/record_writer");
    ASSERT_TRUE(QFile::exists(writer));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    constexpr int kRounds = 100;
    std::mt19937 rng(20250611);
    std::map<qint64, QByteArray> expected; // what each record must hold
    int appends = 0, replaces = 0, caught = 0, torn = 0;
    for (int round = 1; round <= kRounds; ++round) {
        QProcess child;
        child.start(writer, {path, QString::number(round)});
        ASSERT_TRUE(child.waitForStarted());
        // The kill falls somewhere in the first few dozen writes.
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "round " << round;
        ASSERT_FALSE(child.waitForFinished(int(rng() % 40))) << "the writer failed in round " << round;
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        QString pending; // written or not, never reported
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the piece after the last newline is incomplete
            const QList<QByteArray> parts = lines[i].split(' ');
            if (parts.size() == 2 && parts[0] == "W") {
                pending = QString::fromLatin1(parts[1]);
            } else if (parts.size() == 3 && parts[0] == "D") {
                const qint64 index = parts[1].toLongLong();
                (expected.count(index) ? replaces : appends) += 1;
                expected[index] = CrashRecord::make(QString::fromLatin1(parts[2]));
                pending.clear();
            } else {
                FAIL() << "unexpected line " << lines[i].constData();
            }
        }
        caught += pending.isEmpty() ? 0 : 1;

        RecordFile file(path, CrashRecord::kSize);
        ASSERT_TRUE(file.openOrCreate());
        const std::optional<qint64> count = file.count();
        ASSERT_TRUE(count);
        ASSERT_GE(*count, qint64(expected.size())) << "round " << round << ": a reported append is missing";
        QByteArray record;
        for (qint64 k = 0; k < *count; ++k) {
            ASSERT_TRUE(file.read(record));
            const auto it = expected.find(k);
            if (it != expected.end() && it->second == record)
                continue;
            // Only the write the kill caught may differ: each field then holds
            // the new text or the text the record had before.
            std::set<QString> allowed = {pending};
            if (it != expected.end()) {
                for (const QString &f : CrashRecord::fields(it->second))
                    allowed.insert(f);
            }
            const auto fields = CrashRecord::fields(record);
            for (const QString &f : fields)
                ASSERT_TRUE(!pending.isEmpty() && allowed.count(f))
                    << "round " << round << ", record " << k << " holds " << f.toStdString();
            torn += fields[0] == fields[1] && fields[1] == fields[2] ? 0 : 1;
            expected[k] = record;
        }
    }
    std::cout << kRounds << " rounds: " << appends << " appends and " << replaces
              << " replacements reported saved, none lost; " << caught << " kills during a write, " << torn
              << " records written in part by one\n";
    EXPECT_GE(appends, kRounds / 2) << "the writer got to work in most rounds";
    EXPECT_GT(replaces, 0);
}

} // namespace
