/*
 * A modal date picker. It is a Monday-first Italian calendar opened on the platform's current
 * date. Both the "Importa" button and a calendar activation call import, which does anything only
 * in mode "dataddt": it passes the selected date, formatted by DdtTransport::dateText, to the
 * target and accepts. "Annulla" rejects without writing. openForDdt sets the mode and target
 * before the modal run, and the dialog ends with that run.
 */
#include "ddt/Calendario.h"

#include "ddt/DdtTransport.h"
#include "storage/FormKit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalendario::TfrmCalendario(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));

    auto *caption = new QLabel(QStringLiteral("Importare una data:"), this);
    caption->setObjectName(QStringLiteral("lblImporta"));
    FormKit::describe(caption, caption->text());

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calendar->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    // Today's date, not the one already in the caller's box.
    const QDate today = platform.today();
    m_calendar->setSelectedDate(today);
    // Without this, the calendar could show another month than the selected day's.
    m_calendar->setCurrentPage(today.year(), today.month());
    FormKit::describe(m_calendar, QStringLiteral("Calendario"));
    caption->setBuddy(m_calendar);

    QPushButton *btnAnnulla = FormKit::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    QPushButton *btnImportaData = FormKit::button(this, QStringLiteral("btnImportaData"), QStringLiteral("Importa"));

    QHBoxLayout *buttons = FormKit::buttonRow({btnAnnulla, btnImportaData});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
    // The dialog takes its contents' size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::import);
    // A double-click on a day, or Enter in the calendar, imports as a calendar user expects.
    connect(m_calendar, &QCalendarWidget::activated, this, &TfrmCalendario::import);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCalendario::openForDdt(Platform &platform, QWidget *parent, ImportTarget write)
{
    TfrmCalendario window(platform, parent);
    window.setMode(QStringLiteral("dataddt"));
    window.setImportTarget(std::move(write));
    platform.runModal(window);
}

void TfrmCalendario::import()
{
    // Opened by any other caller the picker has nowhere to write and stays open.
    if (m_mode != QLatin1String("dataddt"))
        return;
    // Without a target the dialog still closes; nothing is written.
    if (m_target)
        m_target(DdtTransport::dateText(m_calendar->selectedDate()));
    accept();
}
