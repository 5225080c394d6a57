#pragma once

#include "storage/ArchiveForm.h"

#include <QWidget>

#include <optional>

class QLabel;

// A window that shows one card of an archive at a time (customers, products,
// documents): it owns the common behaviour, starts every showing with a new
// card, and asks before closing over unsaved edits.
class ArchiveWindow : public QWidget, protected ArchiveCard
{
    Q_OBJECT
public:
    ArchiveForm &archive() const { return *m_archive; }
    std::optional<qint64> currentNumber() const { return m_archive->currentNumber(); }

signals:
    // The window was closed (its edits saved or given up).
    void closed();

protected:
    ArchiveWindow(Platform &platform, QWidget *parent);

    // Builds the common behaviour once the controls and the label showing the
    // record number exist.
    ArchiveForm &setUpArchive(QLabel *position);

    // Every return from the start menu: a new, empty card unless a window
    // prepares more.
    virtual void startShowing();
    // The close is confirmed; runs before closed().
    virtual void closing() { }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    Platform &m_platform;
    ArchiveForm *m_archive = nullptr;
};
