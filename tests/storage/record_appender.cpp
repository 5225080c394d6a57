// Appends records to an archive from a separate process:
// record_appender <path> <record size> <count> <tag> [lockfile]
// With "lockfile" byte-range locks are refused, so appends take the lock file.
#include "storage/FixedText.h"
#include "storage/RecordFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "lockfile") == 0))
        return 2;
    RecordFile::setByteRangeLocksRefused(argc == 6);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int size = atoi(argv[2]);
    const int count = atoi(argv[3]);
    const QString tag = QString::fromLocal8Bit(argv[4]);
    for (int i = 0; i < count; ++i) {
        RecordFile file(path, size);
        QByteArray record(size, '\0');
        FixedText::storeInto(record.data(), tag + QLatin1Char('-') + QString::number(i), size - 1);
        if (!file.openOrCreate() || !file.append(record) || !file.close())
            return 1;
    }
    return 0;
}
