#pragma once

#include "platform/Platform.h"

#include <QDialog>

#include <functional>

class QCalendarWidget;

// The date picker: a month calendar opened on today's date. In mode "dataddt"
// "Importa" hands the chosen date, dd/mm/yyyy, to the caller's date box.
class TfrmCalendario : public QDialog
{
    Q_OBJECT
public:
    using ImportTarget = std::function<void(const QString &date)>;

    explicit TfrmCalendario(Platform &platform, QWidget *parent = nullptr);

    void setMode(const QString &mode) { m_mode = mode; }
    QString mode() const { return m_mode; }
    void setImportTarget(ImportTarget target) { m_target = std::move(target); }

    // The document's date box: created in mode "dataddt", run modally,
    // discarded; write runs only on "Importa".
    static void openForDdt(Platform &platform, QWidget *parent, ImportTarget write);

private:
    void import();

    QString m_mode;
    ImportTarget m_target;
    QCalendarWidget *m_calendar;
};
