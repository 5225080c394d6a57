/*
 * Turns a customer's card texts into the rows of the printed customer card, and delegates page
 * layout, footer and PDF settings to CardPage under the report name "Scheda informativa".
 * prepare() is the single entry point that resets the page, fills it and prepares the report for
 * the current date.
 */
#include "customers/CustomerPage.h"

#include "storage/FixedText.h"

namespace CustomerPage {

using CustomerRecord::Index;

QString reportName()
{
    return QStringLiteral("Scheda informativa");
}

QString pdfFileName()
{
    return QStringLiteral("Cliente.pdf");
}

PdfSettings pdfSettings()
{
    return CardPage::pdfSettings(reportName());
}

ReportDefinition definition()
{
    return CardPage::definition(reportName(), QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
}

std::vector<Row> rows(const CustomerRecord::Values &card)
{
    // Each text passes through FixedText::trimLow before joining, so padding from the fixed-width
    // record fields does not split the joined values.
    const auto t = [&card](Index i) { return FixedText::trimLow(card[size_t(i)]); };
    const QString space = QStringLiteral(" ");
    // Shared separator for the credit card row and the document dates row, placing the expiry
    // after the number or issue date.
    const QString expiry = QStringLiteral("  -  Scadenza: ");
    using namespace CustomerRecord;
    return {
        {QStringLiteral("Cognome e nome:"), t(Cognome) + space + t(Nome)},
        {QStringLiteral("Data di nascita:"), t(DataNasc)},
        {QStringLiteral("Comune di nascita:"), t(ComuneNasc) + space + t(ProvNasc)},
        {QStringLiteral("Codice Destinatario:"), t(CodiceDest)},
        {QStringLiteral("Telefono preferenziale:"), t(Recapito)},
        {QStringLiteral("Indirizzo di residenza:"), t(IndirizzoRes)},
        {QStringLiteral("Comune di residenza:"), t(ComuneRes) + space + t(ProvRes)},
        {QStringLiteral("Denominazione Ditta:"), t(Ditta)},
        {QStringLiteral("Tel. casa:"), t(TelCasa)},
        {QStringLiteral("Tel. ufficio:"), t(TelUff)},
        {QStringLiteral("Tel. cellulare:"), t(TelCel)},
        {QStringLiteral("Indirizzo PEC:"), t(Pec)},
        {QStringLiteral("E-mail:"), t(Email)},
        {QStringLiteral("Codice fiscale:"), t(CodFisc)},
        {QStringLiteral("Partita IVA:"), t(PartitaIva)},
        {QStringLiteral("Carta di credito:"), QStringLiteral("N. ") + t(Carta) + expiry + t(ScadeCarta)},
        {QStringLiteral("IBAN:"), t(Iban)},
        {QStringLiteral("Tipo documento:"), t(TipoPat)},
        {QStringLiteral("Numero documento:"), t(NumPat)},
        {QStringLiteral("Ente di rilascio:"), t(EnteRil)},
        {QStringLiteral("Data di rilascio:"), t(DataRil) + expiry + t(DataSca)},
        {QStringLiteral("Prodotti e servizi:"), t(Conducente)},
        {QStringLiteral("Questioni in sospeso:"), t(Questioni)},
        {QStringLiteral("Note:"), t(Note)},
    };
}

QString footer(const QDateTime &now)
{
    return CardPage::footer(now);
}

void fill(ReportDefinition &definition, const CustomerRecord::Values &card, const QDateTime &now, const QImage &picture)
{
    CardPage::fill(definition, rows(card), now, picture);
}

void prepare(Report &report, const CustomerRecord::Values &card, const QDateTime &now, const QImage &picture)
{
    // The definition is replaced first, so the rows and picture of a previous output never carry
    // over into this one.
    report.definition() = definition();
    fill(report.definition(), card, now, picture);
    // Preparation comes after filling, using the date of the same timestamp the footer shows.
    report.prepare(now.date());
}

} // namespace CustomerPage
