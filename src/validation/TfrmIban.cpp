/*
 * An IBAN check window with a txtIban box limited to 27 characters. check() reports whether the
 * MOD 97-10 remainder is 1.
 */
#include "validation/TfrmIban.h"

#include "storage/FixedText.h"
#include "storage/FormKit.h"
#include "validation/Iban.h"

#include <QLineEdit>

TfrmIban::TfrmIban(Platform &platform, QWidget *parent)
    : CheckWindow(platform, QStringLiteral(" Controllo IBAN"),
        QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."), QStringLiteral("txtIban"),
        QStringLiteral("IBAN"), Iban::Length, parent)
{
    FormKit::applyRule(input(), FormKit::InputRule::Upper, typingLimit());
}

void TfrmIban::check()
{
    const QString iban = FixedText::trimLow(text());
    // Only blanks at the ends are trimmed here. Inner blanks count towards the 27, even though the
    // remainder ignores them.
    if (iban.size() != Iban::Length) {
        refuse(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
        return;
    }
    if (Iban::isValid(iban))
        conclude(Platform::MessageKind::Information, QStringLiteral("L'IBAN digitato è VALIDO."));
    else
        conclude(Platform::MessageKind::Warning, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
}
