#pragma once

#include "storage/ListContent.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

// Filling a list from an archive: every record in file order judged, the
// listed ones' lines kept with their record numbers. Pure, and safe to run on
// a worker thread as long as the judge and the line function touch no window.
namespace ListScan {

enum class Verdict {
    Skip,
    List,
    Stop, // the list ends at this record (a card whose figures do not read)
};
using Judge = std::function<Verdict(const char *record)>;
using LineOf = std::function<QString(const char *record)>;

enum class End {
    Complete,   // every record judged
    Stopped,    // the judge stopped at stoppedNumber
    Unreadable, // the archive could not be opened or no record read
    Broken,     // a read failed part way: the lines before it are kept
    Cancelled,  // the user stopped it: the lines before it are kept
};

struct Result {
    ListContent content;
    End end = End::Complete;
    qint64 stoppedNumber = 0; // 1-based, with End::Stopped
    QByteArray stoppedRecord;
    qint64 read = 0; // records judged
};

// Judges the records of path; cancel is looked at between records, read
// counts the records judged so far (for a progress indication).
Result build(const QString &path, int recordSize, ListContent::Order order, const Judge &judge, const LineOf &lineOf,
    const std::atomic<bool> &cancel, std::atomic<qint64> &read);

// Every list that is not the whole story: cut short by a failure, a stop or a cancel.
inline bool complete(End end)
{
    return end == End::Complete;
}

} // namespace ListScan
