#include "customers/CustomerPage.h"

#include "storage/FixedText.h"

namespace CustomerPage {

namespace {

using CustomerRecord::Index;

const QColor kDarkOrange(255, 140, 0);
const QColor kTeal(0, 128, 128);

QString rowName(const char *prefix, int n)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0'));
}

ReportObject whiteOn(
    const QString &name, const QRectF &mm, double pointSize, const QColor &fill, Qt::Alignment alignment)
{
    ReportObject o = ReportObject::makeText(name, mm, {QStringLiteral("Arial"), pointSize}, QString(), alignment);
    o.textColor = Qt::white;
    o.fill = fill;
    return o;
}

} // namespace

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
    return {reportName(), reportName(), QStringLiteral("Bollavia"), QStringLiteral("Bollavia")};
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = reportName();
    d.objects.push_back(ReportObject::makePicture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13)));
    ReportObject title = whiteOn(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), 16, kDarkOrange, Qt::AlignCenter);
    title.text = QStringLiteral("SCHEDA ANAGRAFICA CLIENTE");
    d.objects.push_back(title);
    d.objects.push_back(ReportObject::makeLine(QStringLiteral("linSepara01"), QPointF(23, 16), 165, Qt::Horizontal));
    for (int n = 1; n <= RowCount; ++n) {
        const double top = 24 + 10 * (n - 1);
        d.objects.push_back(
            whiteOn(rowName("titCampo", n), QRectF(3, top, 52, 6), 9, kTeal, Qt::AlignLeft | Qt::AlignVCenter));
        d.objects.push_back(ReportObject::makeText(rowName("txtCampo", n), QRectF(60, top, 128, 6),
            {QStringLiteral("Arial"), 10}, QString(), Qt::AlignLeft | Qt::AlignVCenter));
    }
    d.objects.push_back(ReportObject::makeLine(QStringLiteral("linSepara02"), QPointF(3, 265), 185, Qt::Horizontal));
    d.objects.push_back(whiteOn(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6), 10, kDarkOrange, Qt::AlignCenter));
    return d;
}

std::vector<Row> rows(const CustomerRecord::Values &card)
{
    const auto t = [&card](Index i) { return FixedText::trimLow(card[size_t(i)]); };
    const QString space = QStringLiteral(" ");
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
    return QStringLiteral("Stampa eseguita in data ") + now.date().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" alle ore ") + now.time().toString(QStringLiteral("hh:mm:ss"));
}

void fill(ReportDefinition &definition, const CustomerRecord::Values &card, const QDateTime &now, const QImage &picture)
{
    definition.page.orientation = QPageLayout::Portrait;
    const std::vector<Row> all = rows(card);
    for (int n = 1; n <= RowCount; ++n) {
        definition.setText(rowName("titCampo", n), all[size_t(n - 1)].title);
        definition.setText(rowName("txtCampo", n), all[size_t(n - 1)].value);
    }
    definition.setText(QStringLiteral("txtCalce"), footer(now));
    definition.setImage(QStringLiteral("imgLogo"), picture);
}

void prepare(Report &report, const CustomerRecord::Values &card, const QDateTime &now, const QImage &picture)
{
    report.definition() = definition();
    fill(report.definition(), card, now, picture);
    report.prepare(now.date());
}

} // namespace CustomerPage
