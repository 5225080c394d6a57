/*
 * A credit card check window. CheckWindow supplies the title, the prompt and the txtNumero box
 * with its limit of 30, and check() turns the box text into either a refusal or a conclusion
 * naming the card type.
 */
#include "validation/TfrmCarta.h"

#include "storage/FixedText.h"
#include "storage/FormKit.h"
#include "validation/Carta.h"

#include <QLineEdit>

TfrmCarta::TfrmCarta(Platform &platform, QWidget *parent)
    : CheckWindow(platform, QStringLiteral(" Controllo carta di credito"),
        QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
        QStringLiteral("txtNumero"), QStringLiteral("Numero di carta di credito"), 30, parent)
{
    FormKit::applyRule(input(), FormKit::InputRule::DigitsOnly, typingLimit());
}

void TfrmCarta::check()
{
    const QString number = FixedText::trimLow(text());
    // An empty or all-blank box is refused before any card type is looked up.
    if (number.isEmpty()) {
        refuse(QStringLiteral(
            "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."));
        return;
    }
    // A number that passes the check but whose first digits name no known
    // type (32, 39, 7 ...) is as useless as a wrong one.
    const QString type = Carta::typeName(text());
    // An empty type name ends the check with a warning. A non-empty one is reported together with
    // the trimmed number.
    if (type.isEmpty()) {
        conclude(Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                           "Non è quindi possibile fornire informazioni relative al tipo di carta di credito."));
        return;
    }
    conclude(Platform::MessageKind::Information,
        QStringLiteral("Il numero di carta di credito ") + number
            + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + type + QLatin1Char('.'));
}
