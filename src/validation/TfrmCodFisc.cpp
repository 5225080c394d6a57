/*
 * A tax code check window. CheckWindow supplies the txtCodFisc box limited to 16 characters, and
 * check() reports the result of CodFisc::isValid.
 */
#include "validation/TfrmCodFisc.h"

#include "storage/FixedText.h"
#include "storage/FormKit.h"
#include "validation/CodFisc.h"

#include <QLineEdit>

TfrmCodFisc::TfrmCodFisc(Platform &platform, QWidget *parent)
    : CheckWindow(platform, QStringLiteral(" Controllo codice fiscale"),
        QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."), QStringLiteral("txtCodFisc"),
        QStringLiteral("Codice fiscale"), CodFisc::Length, parent)
{
    FormKit::applyRule(input(), FormKit::InputRule::Upper, typingLimit());
}

void TfrmCodFisc::check()
{
    // The text is raised to upper case so that a lower-case preset is judged like typed capitals.
    // It is not trimmed, so blanks count towards the 16.
    const QString code = FixedText::upperAscii(text());
    if (code.size() != CodFisc::Length) {
        refuse(QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        return;
    }
    if (CodFisc::isValid(code))
        conclude(Platform::MessageKind::Information, QStringLiteral("Il codice fiscale digitato è VALIDO."));
    else
        conclude(Platform::MessageKind::Warning, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
}
