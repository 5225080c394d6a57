#pragma once

#include "shell/ListPanel.h"

#include <QDialog>

#include <functional>

// A list window that lists records as soon as it is shown (recontact,
// below-minimum, undelivered and inventory lists): a fixed-size dialog around
// one ListPanel. A window supplies its archive, its line, its action and what
// it lists (load()).
class ListWindow : public QDialog, public ListSource
{
    Q_OBJECT
public:
    ListPanel &panel() { return *m_panel; }

protected:
    ListWindow(Platform &platform, const QString &objectName, const QString &caption, const ListOptions &options,
        QWidget *parent);

    Platform &platform() const { return m_platform; }

    // Fills the list; runs each time the window is shown.
    virtual void load() = 0;
    // The lines of every record for which listed() holds, in file order. A
    // failure part way ends the loading quietly with the lines found so far.
    void listRecords(const std::function<bool(const char *record)> &listed);

    // What a list does with a record; Stop ends the list at that record (a
    // card whose figures do not read), keeping the lines found before it.
    enum class Verdict { Skip, List, Stop };
    struct Stopped {
        qint64 number = 0; // 1-based; 0 when the list went to the end
        QByteArray record;
    };
    Stopped listRecordsUntil(const std::function<Verdict(const char *record)> &judge);

    void showEvent(QShowEvent *event) override;
    // The list is emptied whenever the window closes.
    void done(int result) override;

private:
    Platform &m_platform;
    ListPanel *m_panel;
};
