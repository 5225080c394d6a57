// Appends and replaces records until killed, telling its parent on standard
// output what it is about to write ("W <text>") and what is durably written
// ("D <index> <text>"): record_writer <path> <seed>
#include "CrashRecord.h"
#include "storage/RecordFile.h"

#include <QString>

#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

bool say(const QString &line)
{
    // One write per line: a line in the pipe is whole, whatever moment the kill comes.
    const QByteArray bytes = line.toUtf8() + '\n';
    return ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int seed = std::atoi(argv[2]);
    std::mt19937 rng(static_cast<unsigned>(seed));
    // Bounded, so a test that died leaves no writer running for long.
    for (int i = 0; i < 20000; ++i) {
        RecordFile file(path, CrashRecord::kSize);
        if (!file.openOrCreate())
            return 1;
        const std::optional<qint64> n = file.count();
        if (!n)
            return 1;
        const QString text = QStringLiteral("%1-%2").arg(seed).arg(i);
        const QByteArray record = CrashRecord::make(text);
        if (!say(QStringLiteral("W ") + text))
            return 1;
        qint64 index;
        if (*n > 0 && rng() % 3 == 0) {
            index = qint64(rng() % quint64(*n));
            if (!file.seek(index) || !file.write(record))
                return 1;
        } else {
            if (!file.append(record))
                return 1;
            index = file.position() - 1;
        }
        if (!file.close() || !say(QStringLiteral("D %1 %2").arg(index).arg(text)))
            return 1;
    }
    return 0;
}
