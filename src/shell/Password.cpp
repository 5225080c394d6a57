/*
 * Shows the login window: a masked password box, Cambia password, OK and Esci. OK is enabled only
 * while the trimmed box text is non-empty. OK or Enter checks the text against the stored password
 * file: acceptance hides the window and emits accepted, while a wrong password clears the box for
 * another try. Cambia password hides the window before it emits changePasswordRequested, and any
 * close of the window, by Esci or otherwise, emits exitRequested.
 */
#include "Password.h"

#include <QLabel>

#include "PasswordKit.h"
#include "PasswordStore.h"
#include "platform/Platform.h"
#include "storage/FixedText.h"
#include "storage/FormKit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPassword::TfrmPassword(Platform &platform, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmPassword"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(PasswordKit::productBanner(this));
    m_password = PasswordKit::addMaskedBox(this, layout, QStringLiteral("lblRigo05"),
        QStringLiteral("Immetti la password e premi OK."), QStringLiteral("txtPassword"));
    FormKit::describe(m_password, QStringLiteral("Password"));

    auto *buttons = new QHBoxLayout;
    QPushButton *change = FormKit::button(this, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"));
    m_ok = FormKit::button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // OK starts disabled because the box starts empty; updateOk keeps it in step with the text.
    m_ok->setEnabled(false);
    QPushButton *exit = FormKit::button(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
    for (QPushButton *b : {change, m_ok, exit})
        b->setMinimumHeight(32);
    buttons->addWidget(change);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(exit);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Called only after every widget is in the layout, because frameWindow fixes the height from
    // the finished size hint.
    PasswordKit::frameWindow(this, QStringLiteral(" Bollavia - Autenticazione"));

    // updateOk runs on every text change here, and also on every key release through watchKeys.
    connect(m_password, &QLineEdit::textChanged, this, &TfrmPassword::updateOk);
    // Enter with a non-empty text acts as OK; with an empty text it does nothing.
    PasswordKit::watchKeys(
        m_password, [this] { updateOk(); },
        [this] {
            // This is the same test updateOk uses, so Enter never logs in while OK would be
            // disabled.
            if (!FixedText::trimLow(m_password->text()).isEmpty())
                tryLogin();
        });
    connect(m_ok, &QPushButton::clicked, this, &TfrmPassword::tryLogin);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(change, &QPushButton::clicked, this, [this] {
        // The window is hidden, not closed, because a close would emit exitRequested.
        hide();
        emit changePasswordRequested();
    });
    m_password->setFocus();
}

void TfrmPassword::resetForLogin()
{
    m_password->clear();
    m_password->setFocus();
}

void TfrmPassword::updateOk()
{
    m_ok->setEnabled(!FixedText::trimLow(m_password->text()).isEmpty());
}

void TfrmPassword::tryLogin()
{
    // The file is found in the program folder through Platform and read afresh on each try.
    switch (Password::check(m_platform.programFile(Password::fileName()), m_password->text())) {
    case Password::Check::Accepted:
        // Hiding instead of closing keeps exitRequested from being emitted.
        hide();
        emit accepted();
        break;
    case Password::Check::Refused:
        m_platform.message(this, Platform::MessageKind::Plain, QStringLiteral("Attenzione: password errata."));
        // Clearing changes the text, so updateOk disables OK again.
        m_password->clear();
        m_password->setFocus();
        break;
    // The file could not be read or held no hexadecimal value: the typed text stays and the window
    // stays open.
    case Password::Check::Failed:
        m_platform.message(this, Platform::MessageKind::Plain,
            QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                           "della password. Si consiglia di reinstallare il software."));
        break;
    }
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    // Every close is accepted; what follows is left to whatever receives exitRequested.
    event->accept();
    emit exitRequested();
}
