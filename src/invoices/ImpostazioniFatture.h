#pragma once

#include "invoices/InvoiceSettings.h"

#include <QDialog>

class Platform;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Impostazioni fatture": the values of Fatturazione.ini, read when the
// window opens and written by "Salva".
class TfrmImpostazioniFatture : public QDialog
{
    Q_OBJECT
public:
    TfrmImpostazioniFatture(Platform &platform, QWidget *parent = nullptr);

    static void open(Platform &platform, QWidget *parent);

    // "Salva": checks the two numbers, writes the file and closes; false
    // (with a message, the window staying open) when it cannot.
    bool save();

    InvoiceSettings::Settings shown() const;

private:
    Platform &m_platform;
    QComboBox *m_regime = nullptr;
    QComboBox *m_natura = nullptr;
    QLineEdit *m_reference = nullptr;
    QComboBox *m_method = nullptr;
    QCheckBox *m_stamp = nullptr;
    QLineEdit *m_unit = nullptr;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_transmission = nullptr;
};
