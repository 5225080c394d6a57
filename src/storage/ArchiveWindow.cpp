/*
 * Gives each card window the shared ArchiveForm, built over the window itself as its ArchiveCard.
 * Later members dereference m_archive, so setUpArchive must run before the window is shown or
 * closed.
 */
#include "storage/ArchiveWindow.h"

#include <QCloseEvent>
#include <QShowEvent>

ArchiveWindow::ArchiveWindow(Platform &platform, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
{
}

ArchiveForm &ArchiveWindow::setUpArchive(QLabel *position)
{
    m_archive = new ArchiveForm(m_platform, this, position, *this);
    return *m_archive;
}

void ArchiveWindow::startShowing()
{
    m_archive->startNew();
}

void ArchiveWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore; they leave the card
    // as it was.
    if (!event->spontaneous()) {
        startShowing();
        m_archive->warnIfArchiveCut();
    }
}

void ArchiveWindow::closeEvent(QCloseEvent *event)
{
    if (!m_archive->confirmLeave()) {
        event->ignore();
        return;
    }
    // closing runs only after the leave is confirmed, and before closed is sent.
    closing();
    event->accept();
    emit closed();
}
