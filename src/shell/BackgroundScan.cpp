/*
 * Runs a task on a QtConcurrent worker while a local event loop keeps the interface responsive.
 * After a delay it shows a cancellable progress dialog, and every 100 ms it polls the shared read
 * counter. runTask returns only once the worker has finished, which keeps valid the references its
 * lambdas hold to locals; run wraps runTask to capture a ListScan result.
 */
#include "shell/BackgroundScan.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace BackgroundScan {

void runTask(QWidget *parent, const Options &options, const Task &task)
{
    std::atomic<bool> cancel{false};
    std::atomic<qint64> read{0};
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&task, &cancel, &read] { task(cancel, read); }));

    std::unique_ptr<QProgressDialog> progress;
    // Zero when the count is unknown or too large for the dialog, for example 3,000,000,000
    // records; the dialog then shows a busy bar with no percentage.
    const int maximum = options.expected > 0 && options.expected < INT_MAX ? int(options.expected) : 0;
    QTimer showProgress;
    showProgress.setSingleShot(true);
    QObject::connect(&showProgress, &QTimer::timeout, [&] {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Lettura dell'archivio in corso. Attendere..."),
            QStringLiteral("Annulla"), 0, maximum, parent);
        progress->setObjectName(QStringLiteral("dlgAvanzamento"));
        progress->setWindowTitle(QStringLiteral(" Attendere"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        // Cancel only raises the flag; the task stops the next time it checks the flag, and the
        // loop still waits for the task to end.
        QObject::connect(progress.get(), &QProgressDialog::canceled, [&cancel] { cancel.store(true); });
        progress->show();
    });
    QTimer ticker;
    ticker.setInterval(100);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 n = read.load(std::memory_order_relaxed);
        if (progress && maximum > 0)
            progress->setValue(int(std::min<qint64>(n, maximum)));
        if (options.tick)
            options.tick(n);
    });
    showProgress.start(options.progressDelay);
    ticker.start();
    // A task that has already finished skips the loop, which could otherwise wait for a finished
    // signal that has already arrived.
    if (!watcher.isFinished())
        loop.exec();
    watcher.waitForFinished();
}

ListScan::Result run(QWidget *parent, const Options &options, const Work &work)
{
    ListScan::Result result;
    runTask(parent, options,
        [&work, &result](const std::atomic<bool> &cancel, std::atomic<qint64> &read) { result = work(cancel, read); });
    return result;
}

qint64 expectedRecords(const QString &path, int recordSize)
{
    // Counts whole records only; for example, 1000 bytes at 128 each gives 7. A size of zero or
    // less gives 0 instead of dividing by zero.
    return recordSize > 0 ? QFileInfo(path).size() / recordSize : 0;
}

} // namespace BackgroundScan
