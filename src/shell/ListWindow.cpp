/*
 * Runs the flow the list windows share: a show made by the program centres the window, resets the
 * find and calls the subclass's load(), which fills the list through listRecords or
 * listRecordsUntil. Those read the archive with BackgroundScan and ListScan off the interface
 * thread, using the window itself as the ListSource that gives each record's line, then hand the
 * lines to the panel's model and report an unreadable or broken archive. While a scan runs,
 * m_loading keeps the window from closing; every close empties the list.
 */
#include "shell/ListWindow.h"

#include "storage/ArchiveForm.h"
#include "storage/FormKit.h"

#include <QLineEdit>
#include <QListView>
#include <QShowEvent>
#include <QVBoxLayout>

// The window passes itself as the panel's ListSource, so the panel reaches archivePath, listLine
// and openRecord through the subclass.
ListWindow::ListWindow(
    Platform &platform, const QString &objectName, const QString &caption, const ListOptions &options, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowSystemMenuHint)
    , m_platform(platform)
    , m_panel(new ListPanel(platform, *this, options, this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    m_panel->view()->setMinimumSize(820, 360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel, 1);
    // Chiudi and a line opened in a close-after-open list both go through reject, and so through
    // done(), which empties the list.
    connect(m_panel, &ListPanel::closeRequested, this, &QDialog::reject);
}

QString ListWindow::brokenListWarning()
{
    return QStringLiteral("Attenzione: la lettura dell'archivio si è interrotta a causa di un errore.\r\n\r\n"
                          "L'elenco è incompleto: le schede successive non sono state esaminate.");
}

ListWindow::Stopped ListWindow::listRecords(
    const std::function<bool(const char *record)> &listed, BackgroundScan::Options options)
{
    // A plain predicate never stops the list: true lists the record, false skips it.
    return listRecordsUntil(
        [&listed](const char *record) { return listed(record) ? Verdict::List : Verdict::Skip; }, std::move(options));
}

ListWindow::Stopped ListWindow::listRecordsUntil(const ListScan::Judge &judge, BackgroundScan::Options options)
{
    // Path, size and order are read here, on the interface thread, before the scan starts.
    const QString path = archivePath();
    const int size = recordSize();
    const ListModel::Order order = m_panel->model().order();
    // The window's own delay replaces any delay the caller set in options.
    options.progressDelay = m_progressDelay;
    options.expected = BackgroundScan::expectedRecords(path, size);
    // While this is set, done() ignores closing, and the disabled panel takes no find, open or
    // print until the model holds the new lines.
    m_loading = true;
    m_panel->setEnabled(false);
    ListScan::Result result
        = BackgroundScan::run(this, options, [&](const std::atomic<bool> &cancel, std::atomic<qint64> &read) {
              return ListScan::build(
                  path, size, order, judge, [this](const char *record) { return listLine(record); }, cancel, read);
          });
    m_panel->setEnabled(true);
    m_loading = false;
    m_panel->model().setContent(std::move(result.content));
    // The note follows ListScan::complete, so a complete list also clears a note left by an
    // earlier incomplete one.
    m_panel->setIncomplete(!ListScan::complete(result.end));
    switch (result.end) {
    case ListScan::End::Unreadable:
        m_platform.message(this, Platform::MessageKind::Plain, ArchiveForm::accessMessage());
        break;
    case ListScan::End::Broken:
        m_platform.message(this, Platform::MessageKind::Warning, brokenListWarning());
        break;
    case ListScan::End::Complete:
    case ListScan::End::Stopped:
    case ListScan::End::Cancelled:
        break;
    }
    // number and record tell where a Stop verdict ended the list; complete repeats the note's
    // test.
    return {result.stoppedNumber, result.stoppedRecord, ListScan::complete(result.end)};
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
    // A list still loading ends first (its progress box has "Annulla").
    if (m_loading)
        return;
    m_panel->model().clear();
    m_panel->setIncomplete(false);
    QDialog::done(result);
}
