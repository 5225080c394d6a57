#include "shell/ListWindow.h"

#include "storage/FormKit.h"

#include <QLineEdit>
#include <QListView>
#include <QShowEvent>
#include <QVBoxLayout>

ListWindow::ListWindow(
    Platform &platform, const QString &objectName, const QString &caption, const ListOptions &options, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
    , m_panel(new ListPanel(platform, *this, options, this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    m_panel->view()->setFixedSize(820, 360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_panel, &ListPanel::closeRequested, this, &QDialog::reject);
}

void ListWindow::listRecords(const std::function<bool(const char *record)> &listed)
{
    QStringList lines;
    const bool complete = ArchiveScan::scan(archivePath(), recordSize(), [&](const char *record, qint64) {
        if (listed(record))
            lines << listLine(record);
    });
    static_cast<void>(complete); // a partial list is what the user gets
    m_panel->model().setLines(std::move(lines));
}

ListWindow::Stopped ListWindow::listRecordsUntil(const std::function<Verdict(const char *record)> &judge)
{
    QStringList lines;
    Stopped stopped;
    const bool complete = ArchiveScan::scan(archivePath(), recordSize(), [&](const char *record, qint64 number) {
        if (stopped.number > 0)
            return;
        switch (judge(record)) {
        case Verdict::List:
            lines << listLine(record);
            break;
        case Verdict::Stop:
            stopped = {number, QByteArray(record, recordSize())};
            break;
        case Verdict::Skip:
            break;
        }
    });
    static_cast<void>(complete); // a partial list is what the user gets
    m_panel->model().setLines(std::move(lines));
    return stopped;
}

void ListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormKit::centreOnScreen(this);
    m_panel->resetFind();
    load();
    m_panel->findBox()->setFocus(Qt::OtherFocusReason);
}

void ListWindow::done(int result)
{
    m_panel->model().clear();
    QDialog::done(result);
}
