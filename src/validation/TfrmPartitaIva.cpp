/*
 * A VAT number check window. The txtPartitaIva box gets the DigitsOnly rule and a length of 11,
 * and check() reports validity and, for a valid number, the issuing office.
 */
#include "validation/TfrmPartitaIva.h"

#include "storage/FixedText.h"
#include "storage/FormKit.h"
#include "validation/PartitaIva.h"

#include <QLineEdit>

TfrmPartitaIva::TfrmPartitaIva(Platform &platform, QWidget *parent)
    : CheckWindow(platform, QStringLiteral(" Controllo partita IVA"),
        QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
        QStringLiteral("txtPartitaIva"), QStringLiteral("Partita IVA"), PartitaIva::Length, parent)
{
    FormKit::applyRule(input(), FormKit::InputRule::DigitsOnly, typingLimit());
}

void TfrmPartitaIva::check()
{
    // A preset value may hold letters or blanks; they count towards the length.
    const QString number = FixedText::upperAscii(text());
    // The length is tested first, so an entry that is too short or too long gets the length
    // message. An 11-character entry holding a non-digit goes on to isValid and is reported as
    // wrong.
    if (number.size() != PartitaIva::Length) {
        refuse(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        return;
    }
    // The office name comes from characters 8 to 10 of the number, through officeCode and then
    // officeName.
    if (PartitaIva::isValid(number)) {
        conclude(Platform::MessageKind::Information,
            QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                           "E' stato rilasciato dall'Ufficio IVA del Comune di ")
                + PartitaIva::officeName(PartitaIva::officeCode(number)) + QLatin1Char('.'));
    } else {
        conclude(Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                           "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha "
                           "rilasciato."));
    }
}
