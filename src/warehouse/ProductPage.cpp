/*
 * Describes the printed product card: the report and PDF names, the report definition, and the
 * label and value rows taken from a card's trimmed values. prepare ties these together. It
 * installs a fresh definition, fills it through CardPage with the rows, the time and the picture,
 * and then prepares the report for the current date.
 */
#include "warehouse/ProductPage.h"

#include "storage/FixedText.h"

namespace ProductPage {

QString reportName()
{
    return QStringLiteral("Scheda informativa");
}

QString pdfFileName()
{
    return QStringLiteral("Articolo.pdf");
}

// Both the PDF settings and the definition are built from reportName, so the PDF and the report
// carry the same title.
PdfSettings pdfSettings()
{
    return CardPage::pdfSettings(reportName());
}

ReportDefinition definition()
{
    return CardPage::definition(reportName(), QStringLiteral("SCHEDA ARTICOLO"));
}

std::vector<CardPage::Row> rows(const ProductRecord::Values &card)
{
    using namespace ProductRecord;
    const auto t = [&card](Index i) { return FixedText::trimLow(card[size_t(i)]); };
    // The rows appear on the page in this order, and a field is printed only if it has a row here.
    // The minimum-stock row always appends " pezzi rimasti", even when the threshold is blank.
    return {
        {QStringLiteral("Codice articolo:"), t(Codice)},
        {QStringLiteral("Tipologia:"), t(Tipologia)},
        {QStringLiteral("Marca:"), t(Marca)},
        {QStringLiteral("Modello:"), t(Modello)},
        {QStringLiteral("Descrizione:"), t(Descrizione)},
        {QStringLiteral("Accessori:"), t(Accessori)},
        {QStringLiteral("Fornitore:"), t(Fornitore)},
        {QStringLiteral("Recapito preferenziale:"), t(Recapiti)},
        {QStringLiteral("Data acquisto:"), t(Data)},
        {QStringLiteral("Documento acquisto:"), t(Documento)},
        {QStringLiteral("Modalità ordine merce:"), t(Ordine)},
        {QStringLiteral("Giacenza:"), t(Giacenza)},
        {QStringLiteral("Costo:"), t(Costo)},
        {QStringLiteral("Valore (costo x giacenza):"), t(Valore)},
        {QStringLiteral("Preavviso sottoscorta:"), t(Sottoscorta) + QStringLiteral(" pezzi rimasti")},
        {QStringLiteral("Prezzo:"), t(Prezzo)},
        {QStringLiteral("Aliquota IVA:"), t(PercIva)},
        {QStringLiteral("Prezzo con IVA:"), t(Prezzo_con_Iva)},
        {QStringLiteral("Collocazione in magazzino:"), t(Collocazione)},
        {QStringLiteral("Altezza:"), t(Altezza)},
        {QStringLiteral("Larghezza:"), t(Larghezza)},
        {QStringLiteral("Lunghezza:"), t(Lunghezza)},
        {QStringLiteral("Scadenza:"), t(Scadenza)},
        {QStringLiteral("Note:"), t(Note)},
    };
}

void prepare(Report &report, const ProductRecord::Values &card, const QDateTime &now, const QImage &picture)
{
    // The definition is assigned first, so that fill writes into a fresh definition rather than
    // one left over from an earlier card.
    report.definition() = definition();
    CardPage::fill(report.definition(), rows(card), now, picture);
    // Preparation runs only after the definition has been filled, and it takes just the date part
    // of now.
    report.prepare(now.date());
}

} // namespace ProductPage
