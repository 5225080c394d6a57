#pragma once

// What the archive benchmarks share: random card texts, writing a large
// archive once per run, and `grep -c -i` over it as the baseline of the run.
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>

namespace ArchiveBench {

inline QString pick(QRandomGenerator &rng, const QStringList &list)
{
    return list.at(int(rng.bounded(quint32(list.size()))));
}

inline QString digits(QRandomGenerator &rng, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out.append(QChar(u'0' + int(rng.bounded(10u))));
    return out;
}

inline QString prose(QRandomGenerator &rng, const QStringList &sentences, int length)
{
    QString out;
    while (out.size() < length)
        out += pick(rng, sentences) + QLatin1Char(' ');
    return out.left(length);
}

// Writes count records to path, record(n, bytes) filling each; a failure ends the run.
inline void writeArchive(const QString &path, int count, const std::function<void(int n, QByteArray &record)> &record)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the benchmark archive");
    QByteArray block;
    QByteArray one;
    for (int n = 0; n < count; ++n) {
        record(n, one);
        block += one;
        if (block.size() > (8 << 20) || n + 1 == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write the benchmark archive");
            block.clear();
        }
    }
}

// `grep -c -i word path` as a child process, timed per run.
inline void grepOneWord(benchmark::State &state, const QString &word, const QString &path)
{
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty()) {
        state.SkipWithError("grep not found");
        return;
    }
    QByteArray count;
    for (auto _ : state) {
        QProcess process;
        process.start(grep, {QStringLiteral("-c"), QStringLiteral("-i"), word, path});
        if (!process.waitForFinished(-1)) {
            state.SkipWithError("grep did not run");
            return;
        }
        count = process.readAllStandardOutput().trimmed();
    }
    state.counters["count"] = count.toDouble();
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

} // namespace ArchiveBench
