// Appends records to an archive from a separate process:
// record_appender <path> <record size> <count> <tag>
#include "storage/FixedText.h"
#include "storage/RecordFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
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
