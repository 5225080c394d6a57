#pragma once

#include "platform/Platform.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The start number of the document numbering. In mode "ddt" it reads and
// writes "Inizio" of Numerazione.ini; in any other mode it touches no file.
class TfrmNumerazione : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNumerazione(Platform &platform, QWidget *parent = nullptr);

    void setMode(const QString &mode) { m_mode = mode; }
    QString mode() const { return m_mode; }

    // The document window's command: created with its caption and mode "ddt",
    // run modally, discarded.
    static void openForDdt(Platform &platform, QWidget *parent);

    // Warning shown when "Applica e chiudi" could not write the start number.
    static QString startNotSavedMessage();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void normalizeStart();

    Platform &m_platform;
    QString m_mode;
    QLineEdit *m_start;
};
