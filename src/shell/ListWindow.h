#pragma once

#include "shell/BackgroundScan.h"
#include "shell/ListPanel.h"

#include <QDialog>

#include <functional>

// A list window that lists records as soon as it is shown (recontact,
// below-minimum, undelivered and inventory lists): a resizable dialog around
// one ListPanel. A window supplies its archive, its line, its action and what
// it lists (load()).
class ListWindow : public QDialog, public ListSource
{
    Q_OBJECT
public:
    ListPanel &panel() { return *m_panel; }

    // How long a scan runs before its progress box shows (ms).
    void setProgressDelay(int ms) { m_progressDelay = ms; }

    // The text shown when the archive fails part way through a list.
    static QString brokenListWarning();

protected:
    ListWindow(Platform &platform, const QString &objectName, const QString &caption, const ListOptions &options,
        QWidget *parent);

    Platform &platform() const { return m_platform; }

    // Fills the list; runs each time the window is shown.
    virtual void load() = 0;

    using Verdict = ListScan::Verdict;
    struct Stopped {
        qint64 number = 0; // 1-based; 0 when the list did not stop at a record
        QByteArray record;
        bool complete = true; // every record was judged
    };
    // The lines of every record for which listed() holds, in file order. An
    // archive that cannot be read gets the access message, a read that fails
    // part way the broken-list warning; a cancelled or broken list says below
    // it that it is incomplete. Both functions run off the interface thread.
    Stopped listRecords(const std::function<bool(const char *record)> &listed, BackgroundScan::Options options = {});
    // As listRecords; Stop ends the list at that record, keeping the lines
    // found before it (the window says why).
    Stopped listRecordsUntil(const ListScan::Judge &judge, BackgroundScan::Options options = {});

    void showEvent(QShowEvent *event) override;
    // The list is emptied whenever the window closes.
    void done(int result) override;

private:
    Platform &m_platform;
    ListPanel *m_panel;
    int m_progressDelay = 500;
    bool m_loading = false;
};
