/*
 * Makes one pass over an archive, putting records into the list according to the judge's verdict,
 * then works out how the pass ended. The content is finished on every outcome, so a partial list
 * comes back already placed.
 */
#include "storage/ListScan.h"

#include "storage/ArchiveScan.h"

namespace ListScan {

Result build(const QString &path, int recordSize, ListContent::Order order, const Judge &judge, const LineOf &lineOf,
    const std::atomic<bool> &cancel, std::atomic<qint64> &read)
{
    Result result;
    result.content = ListContent(order);
    bool cancelled = false;
    const bool ok = ArchiveScan::scanWhile(path, recordSize, [&](const char *record, qint64 number) {
        if (cancel.load(std::memory_order_relaxed)) {
            cancelled = true;
            return false;
        }
        switch (judge(record)) {
        case Verdict::List:
            result.content.append(lineOf(record), number);
            break;
        case Verdict::Stop:
            result.stoppedNumber = number;
            result.stoppedRecord = QByteArray(record, recordSize);
            // The stopped record is kept but not counted in read, which still holds the last
            // record judged before it.
            return false;
        case Verdict::Skip:
            break;
        }
        result.read = number;
        read.store(number, std::memory_order_relaxed);
        return true;
    });
    if (!ok)
        result.end = result.read == 0 && result.stoppedNumber == 0 ? End::Unreadable : End::Broken;
    else if (result.stoppedNumber > 0)
        result.end = End::Stopped;
    else if (cancelled)
        result.end = End::Cancelled;
    result.content.finish();
    return result;
}

} // namespace ListScan
