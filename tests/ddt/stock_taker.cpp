// Takes goods out of a product's stock from a separate process, each time as
// one locked step, as the import into a document does:
// stock_taker <path> <0-based record> <quantity> <times> [lockfile]
// With "lockfile" byte-range locks are refused, so updates take the lock file.
#include "storage/RecordFile.h"
#include "warehouse/ProductRecord.h"
#include "warehouse/StockTake.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "lockfile") == 0))
        return 2;
    RecordFile::setByteRangeLocksRefused(argc == 6);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qint64 index = std::atoll(argv[2]);
    const QString quantity = QString::fromLocal8Bit(argv[3]);
    const int times = std::atoi(argv[4]);
    for (int i = 0; i < times; ++i) {
        RecordFile file(path, ProductRecord::Size);
        bool taken = false;
        if (!file.openOrCreate()
            || !file.update(index,
                [&](QByteArray &record) {
                    taken = StockTake::take(record, quantity).outcome == StockTake::Outcome::Taken;
                    return taken ? RecordFile::Change::Write : RecordFile::Change::Keep;
                })
            || !file.close() || !taken)
            return 1;
    }
    return 0;
}
