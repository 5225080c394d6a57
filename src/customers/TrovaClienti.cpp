/*
 * Customer search window. The look gives SearchWindow ten criteria, each tied to the byte range of
 * one customer record field. A chosen record is decoded once and sent to the card window or the
 * transport document, depending on the mode. The two static openers set the mode and the matching
 * target before the modal run, and that run is the only time a choice can arrive.
 */
#include "customers/TrovaClienti.h"

namespace {

SearchWindow::Criterion criterion(const char *box, const char *label, CustomerRecord::Index index)
{
    // The range comes from the record table, so the search reads the same bytes the card shows:
    // Cognome gives offset 0 and 50 bytes, CodiceDest 1634 and 7.
    const CustomerRecord::Field &f = CustomerRecord::fields()[size_t(index)];
    // The box name and label are passed separately and can differ from the table's own caption, as
    // "Codice Destinatario:" does here.
    return {QLatin1String(box), QString::fromUtf8(label), {f.offset, f.capacity}};
}

SearchWindow::Look look()
{
    using I = CustomerRecord::Index;
    SearchWindow::Look l;
    l.objectName = QStringLiteral("frmTrovaClienti");
    l.caption = QStringLiteral(" Trova clienti in archivio");
    l.criteria = {
        criterion("txtCognome", "Cognome cliente:", I::Cognome),
        criterion("txtDitta", "Denominazione Ditta:", I::Ditta),
        criterion("txtPartitaIva", "Partita IVA:", I::PartitaIva),
        criterion("txtCodFisc", "Codice fiscale:", I::CodFisc),
        criterion("txtComuneRes", "Comune di residenza:", I::ComuneRes),
        criterion("txtTelCel", "Tel. cellulare:", I::TelCel),
        criterion("txtConducente", "Prodotti e servizi di interesse:", I::Conducente),
        criterion("txtCodiceDest", "Codice Destinatario:", I::CodiceDest),
        criterion("txtQuestioni", "Questioni in sospeso:", I::Questioni),
        criterion("txtNote", "Note:", I::Note),
    };
    l.countPrefix = QStringLiteral("Il presente riepilogo contiene ");
    l.list.printTitle = QStringLiteral("Riepilogo clienti");
    return l;
}

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(Platform &platform, QWidget *parent)
    : SearchWindow(platform, look(), parent)
{
}

QString TfrmTrovaClienti::archivePath() const
{
    return platform().programFile(CustomerLists::archiveName());
}

void TfrmTrovaClienti::openRecord(const QByteArray &record, qint64 number)
{
    const CustomerRecord::Values values = CustomerRecord::read(record);
    // The mode must match and its target must be set. In any other mode, or with the target
    // missing, the decoded record is discarded.
    if (m_mode == QLatin1String("clienti") && m_showCard)
        m_showCard(values, number);
    else if (m_mode == QLatin1String("ddt") && m_fillDocument)
        m_fillDocument(values);
}

void TfrmTrovaClienti::openForCards(Platform &platform, QWidget *parent, CustomerLists::ShowCard show)
{
    TfrmTrovaClienti window(platform, parent);
    // Mode and target are set before runModal, because double-clicks are only handled during that
    // run.
    window.setMode(QStringLiteral("clienti"));
    window.setCardTarget(std::move(show));
    platform.runModal(window);
}

void TfrmTrovaClienti::openForDocument(Platform &platform, QWidget *parent, CustomerLists::FillDocument fill)
{
    TfrmTrovaClienti window(platform, parent);
    window.setMode(QStringLiteral("ddt"));
    // Only the document target is set, so a "clienti" dispatch could never fire in this window.
    window.setDocumentTarget(std::move(fill));
    platform.runModal(window);
}
