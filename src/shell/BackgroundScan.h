#pragma once

#include "storage/ListScan.h"

#include <functional>

class QWidget;

// Runs a list scan on a worker thread while the window keeps repainting; past
// a delay a progress box with "Annulla" shows, whose cancel stops the scan.
// The call returns once the scan has ended, so a window fills its list as if
// the scan had run in place.
namespace BackgroundScan {

struct Options {
    int progressDelay = 500; // ms before the progress box shows
    qint64 expected = 0;     // records the archive holds, for the bar; 0 when unknown
    // Called on the interface thread every tenth of a second with the records
    // judged so far (the inventory shows its running total).
    std::function<void(qint64 read)> tick;
};

// Work on the worker thread: cancel is looked at now and then, read counts
// the records done; what it produces it leaves where its caller reads it.
using Task = std::function<void(const std::atomic<bool> &cancel, std::atomic<qint64> &read)>;
void runTask(QWidget *parent, const Options &options, const Task &task);

using Work = std::function<ListScan::Result(const std::atomic<bool> &cancel, std::atomic<qint64> &read)>;
ListScan::Result run(QWidget *parent, const Options &options, const Work &work);

// The records a file of recordSize records holds, for Options::expected.
qint64 expectedRecords(const QString &path, int recordSize);

} // namespace BackgroundScan
