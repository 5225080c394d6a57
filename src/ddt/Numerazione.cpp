/*
 * A modal dialog for the start number of the document numbering. The constructor builds one
 * digit-only box, set by FormKit::applyRule with the limit 5, plus the two buttons. In mode "ddt",
 * showEvent loads the stored start into the box, and apply saves the box's text. Every focus-out,
 * and apply itself, first passes the text through DdtSettings::normalizedStart, so only normalized
 * text is stored. The mode must be set before the dialog is shown, because showEvent reads it,
 * which is why openForDdt calls setMode before runModal.
 */
#include "ddt/Numerazione.h"

#include "ddt/DdtSettings.h"
#include "storage/ArchiveForm.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// With CustomizeWindowHint and only WindowTitleHint, Qt shows a title bar without the usual close,
// minimize and maximize buttons.
TfrmNumerazione::TfrmNumerazione(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmNumerazione"));
    setWindowTitle(QStringLiteral(" Impostazione inizio numerazione"));

    auto *group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    group->setObjectName(QStringLiteral("grpNumerazione"));
    FormKit::describe(group, QStringLiteral("Inizia numerazione da:"));

    // "1" stays only outside mode "ddt"; in mode "ddt", showEvent replaces it with the stored
    // start.
    m_start = new QLineEdit(QStringLiteral("1"), group);
    m_start->setObjectName(QStringLiteral("txtInizio"));
    m_start->setFont(Fonts::arial(14, true));
    FormKit::describe(m_start, QStringLiteral("Inizia numerazione da:"));
    FormKit::applyRule(m_start, FormKit::InputRule::DigitsOnly, 5);
    // Routes the box's events through eventFilter, which normalizes the text when the box loses
    // focus.
    m_start->installEventFilter(this);

    QPushButton *btnAnnulla = FormKit::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    QPushButton *btnApplica = FormKit::button(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    FormKit::enterMovesTo(m_start, btnApplica);

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(FormKit::withFocusFrame(m_start, QStringLiteral("effInizio")));
    QHBoxLayout *buttons = FormKit::buttonRow({btnAnnulla, btnApplica});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnApplica, &QPushButton::clicked, this, &TfrmNumerazione::apply);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNumerazione::openForDdt(Platform &platform, QWidget *parent)
{
    // The dialog lives on the stack: runModal returns when it closes, and it is destroyed on
    // return.
    TfrmNumerazione window(platform, parent);
    window.setWindowTitle(QStringLiteral(" Impostazione inizio numerazione Documenti di Trasporto"));
    window.setMode(QStringLiteral("ddt"));
    platform.runModal(window);
}

void TfrmNumerazione::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system, such as a restore after minimizing, skip the reload
    // so typed text is kept.
    if (event->spontaneous())
        return;
    if (m_mode == QLatin1String("ddt")) {
        const QString start = DdtSettings::loadStart(m_platform.programFile(DdtSettings::fileName()));
        // A stored start that is blank after FixedText::trimLow shows as "1".
        m_start->setText(FixedText::trimLow(start).isEmpty() ? QStringLiteral("1") : start);
    }
    m_start->setFocus(Qt::OtherFocusReason);
}

bool TfrmNumerazione::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on to QDialog, so the box loses focus normally.
    if (watched == m_start && event->type() == QEvent::FocusOut)
        normalizeStart();
    return QDialog::eventFilter(watched, event);
}

void TfrmNumerazione::normalizeStart()
{
    m_start->setText(DdtSettings::normalizedStart(m_start->text()));
}

QString TfrmNumerazione::startNotSavedMessage()
{
    // Joins its own first sentence with the tail of accessMessage, taken from that message's first
    // "\n\r\n\r" onward.
    const QString access = ArchiveForm::accessMessage();
    return QStringLiteral("Attenzione: non è stato possibile salvare il numero iniziale della numerazione.")
        + access.mid(access.indexOf(QLatin1String("\n\r\n\r")));
}

void TfrmNumerazione::apply()
{
    // The box may still have the focus when Enter or a shortcut presses the button.
    normalizeStart();
    // A start number that could not be written is not applied in silence:
    // the window stays open and says so.
    if (m_mode == QLatin1String("ddt")
        && !DdtSettings::saveStart(m_platform.programFile(DdtSettings::fileName()), m_start->text())) {
        // Returning without accept leaves the dialog open with the typed number, so the user can
        // retry or cancel.
        m_platform.message(this, Platform::MessageKind::Warning, startNotSavedMessage());
        return;
    }
    // Reached only after a successful save, or in any mode other than "ddt".
    accept();
}
