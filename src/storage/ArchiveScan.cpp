/*
 * Reads archive records through RecordFile for lists and searches. scanWhile opens the file,
 * counts it, then reads each record in place and passes it with its 1-based number to a visitor,
 * stopping early when the visitor returns false. scan wraps a visitor that never stops. readOne
 * seeks a single record, and findListed scans for the record whose list line matches a selected
 * text.
 */
#include "storage/ArchiveScan.h"

#include "storage/FixedText.h"
#include "storage/RecordFile.h"

namespace ArchiveScan {

bool scan(const QString &path, int recordSize, const Visitor &visit)
{
    return scanWhile(path, recordSize, [&visit](const char *record, qint64 number) {
        visit(record, number);
        return true;
    });
}

bool scanWhile(const QString &path, int recordSize, const Stoppable &visit)
{
    RecordFile file(path, recordSize);
    if (!file.openForReading())
        return false;
    const std::optional<qint64> count = file.count();
    if (!count)
        return false;
    for (qint64 n = 1; n <= *count; ++n) {
        const char *record = file.readInPlace();
        if (!record)
            return false;
        // A stop by the visitor still closes the file, and the result is whatever close returns.
        if (!visit(record, n))
            break;
    }
    return file.close();
}

std::optional<QByteArray> readOne(const QString &path, int recordSize, qint64 number)
{
    RecordFile file(path, recordSize);
    QByteArray record;
    // Numbers below 1 are rejected before the file is opened; number 1 seeks index 0.
    if (number < 1 || !file.openForReading() || !file.seek(number - 1) || !file.read(record) || !file.close())
        return std::nullopt;
    return record;
}

Opened findListed(const QString &path, int recordSize, const LineOf &lineOf, const QString &selected)
{
    Opened opened;
    const QString wanted = FixedText::trimLow(selected);
    opened.complete = scan(path, recordSize, [&](const char *record, qint64 number) {
        // Every match overwrites the previous one, so the last matching record in file order wins.
        if (FixedText::trimLow(lineOf(record)) == wanted)
            opened.found = Listed{QByteArray(record, recordSize), number};
    });
    return opened;
}

} // namespace ArchiveScan
