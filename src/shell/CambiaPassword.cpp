/*
 * A window for changing the stored password: three masked boxes for the old password, the new one
 * and its confirmation, with OK enabled only while all three hold text. Pressing OK reads the
 * stored password from the program's password file, checks the old entry against it, checks the
 * confirmation, and then writes the normalized new password, telling the user about each refusal.
 * The boxes are emptied every time the window is shown, and any close, including the one after
 * success, emits closed.
 */
#include "CambiaPassword.h"

#include <QLabel>

#include "PasswordKit.h"
#include "PasswordStore.h"
#include "platform/Platform.h"
#include "storage/FixedText.h"
#include "storage/FormKit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shown when the password file cannot be read, or when writing fails or reports Empty; the user
// cannot fix these cases by retyping.
const QString kFailure = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                        "della password. Si consiglia di reinstallare il software.");
// Refusals the user can mend by choosing another password; reinstalling would not help.
const QString kTooLong = QStringLiteral("Attenzione: la nuova password è troppo lunga. "
                                        "Può contenere al massimo 255 caratteri.");
const QString kUnstorable = QStringLiteral("Attenzione: la nuova password contiene caratteri che non possono essere "
                                           "memorizzati (ad esempio €). Scegliere una password diversa.");
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(Platform &platform, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(PasswordKit::productBanner(this));
    m_old = PasswordKit::addMaskedBox(this, layout, QStringLiteral("lblRigo05"), QStringLiteral("Vecchia password:"),
        QStringLiteral("txtPasswordOld"));
    m_new = PasswordKit::addMaskedBox(
        this, layout, QStringLiteral("lblRigo06"), QStringLiteral("Nuova password:"), QStringLiteral("txtPasswordNew"));
    m_confirm = PasswordKit::addMaskedBox(this, layout, QStringLiteral("lblRigo07"),
        QStringLiteral("Conferma nuova password:"), QStringLiteral("txtConferma"));
    FormKit::enterChain({m_old, m_new, m_confirm}, true);

    auto *buttons = new QHBoxLayout;
    m_ok = FormKit::button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // Starts disabled; updateOk enables it once all three boxes hold text.
    m_ok->setEnabled(false);
    QPushButton *exit = FormKit::button(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"));
    for (QPushButton *b : {m_ok, exit})
        b->setMinimumHeight(32);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(exit);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    PasswordKit::frameWindow(this, QStringLiteral(" Cambia password"));

    for (QLineEdit *box : {m_old, m_new, m_confirm}) {
        connect(box, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOk);
        // Besides textChanged, PasswordKit's key watch also re-evaluates whether OK is enabled.
        PasswordKit::watchKeys(box, [this] { updateOk(); });
    }
    connect(m_ok, &QPushButton::clicked, this, &TfrmCambiaPassword::change);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Emptied on every show, so entries from an earlier opening never remain.
    m_old->clear();
    m_new->clear();
    m_confirm->clear();
    m_old->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TfrmCambiaPassword::updateOk()
{
    // A box counts as empty when nothing is left of it after FixedText::trimLow.
    m_ok->setEnabled(!FixedText::trimLow(m_old->text()).isEmpty() && !FixedText::trimLow(m_new->text()).isEmpty()
        && !FixedText::trimLow(m_confirm->text()).isEmpty());
}

void TfrmCambiaPassword::change()
{
    // The stored password is read again on every press; a missing or unreadable value stops here
    // with kFailure.
    const QString path = m_platform.programFile(Password::fileName());
    const std::optional<QString> stored = Password::readStored(path);
    if (!stored) {
        m_platform.message(this, Platform::MessageKind::Plain, kFailure);
        return;
    }
    // Both sides are compared in Password::normalized form; on a mismatch only the old box is
    // emptied and focused again.
    if (*stored != Password::normalized(m_old->text())) {
        m_platform.message(this, Platform::MessageKind::Plain, QStringLiteral("Attenzione: vecchia password errata."));
        m_old->clear();
        m_old->setFocus();
        return;
    }
    // A mismatched confirmation empties both new boxes, so the user types the pair again.
    if (FixedText::trimLow(m_new->text()) != FixedText::trimLow(m_confirm->text())) {
        m_platform.message(this, Platform::MessageKind::Plain,
            QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                           "E' necessario reinserire entrambi i valori."));
        m_new->clear();
        m_confirm->clear();
        m_new->setFocus();
        return;
    }
    // Each refusal returns without closing the window; TooLong and Unstorable keep the entries and
    // move focus to the new box so the user can choose another password.
    switch (Password::writeStored(path, Password::normalized(m_new->text()))) {
    case Password::Write::Done:
        break;
    case Password::Write::TooLong:
        m_platform.message(this, Platform::MessageKind::Plain, kTooLong);
        m_new->setFocus();
        return;
    case Password::Write::Unstorable:
        m_platform.message(this, Platform::MessageKind::Plain, kUnstorable);
        m_new->setFocus();
        return;
    case Password::Write::Empty:
    case Password::Write::Failed:
        m_platform.message(this, Platform::MessageKind::Plain, kFailure);
        return;
    }
    // Reached only on Write::Done; close() then runs closeEvent, which emits closed.
    m_platform.message(
        this, Platform::MessageKind::Plain, QStringLiteral("Modifica della password completata con successo."));
    close();
}
