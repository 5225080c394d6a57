/*
 * Searches the year file's transport documents by ten fields. Each criterion is built from
 * DdtRecord's field table, so the control name, the byte offset and the capacity stay in step with
 * the record layout. Result lines reuse the shared document-list format. A double-click reaches
 * the callback only when the mode is "ddt" and a target is set. openForDocuments sets both before
 * running the window modally.
 */
#include "output/TrovaDDT.h"

#include "output/DocumentLists.h"
#include "storage/FixedText.h"

namespace {

// The pair {offset, capacity} marks where the field's text lies inside each fixed-size record of
// DdtRecord::Size bytes. The label is read as UTF-8 so that accented captions keep their accents.
SearchWindow::Criterion criterion(const char *label, DdtField id)
{
    const DdtRecord::Field &f = DdtRecord::field(id);
    return {f.controlName(), QString::fromUtf8(label), {f.offset, f.capacity}};
}

SearchWindow::Look look()
{
    SearchWindow::Look l;
    l.objectName = QStringLiteral("frmTrovaDDT");
    l.caption = QStringLiteral(" Trova Documenti di Trasporto in archivio");
    l.criteria = {
        criterion("Documento di Trasporto n.", DdtField::NumFatt),
        criterion("Data emissione (gg/mm/aaaa):", DdtField::Data),
        criterion("Cliente:", DdtField::Cliente),
        criterion("Via e numero civico:", DdtField::ViaCliente),
        criterion("Città:", DdtField::CittaCliente),
        criterion("Pagamento:", DdtField::Pagamento),
        criterion("Partita IVA:", DdtField::IvaCliente),
        criterion("Codice fiscale:", DdtField::CodFiscCliente),
        criterion("Riferimenti:", DdtField::Riferimenti),
        criterion("Note:", DdtField::Note),
    };
    l.countPrefix = QStringLiteral("Il presente elenco contiene ");
    l.list.printTitle = QStringLiteral("Riepilogo Documenti di Trasporto emessi");
    return l;
}

} // namespace

TfrmTrovaDDT::TfrmTrovaDDT(Platform &platform, const QString &yearFile, QWidget *parent)
    : SearchWindow(platform, look(), parent)
    , m_yearFile(yearFile)
{
}

QString TfrmTrovaDDT::listLine(const char *record) const
{
    return DocumentLists::documentListLine(record);
}

void TfrmTrovaDDT::openRecord(const QByteArray &record, qint64 number)
{
    // Both conditions must hold. Any other mode, or a missing target, makes a double-click open
    // nothing.
    if (FixedText::trimLow(m_mode) == QLatin1String("ddt") && m_open)
        m_open(record, number);
}

void TfrmTrovaDDT::openForDocuments(Platform &platform, QWidget *parent, const QString &yearFile, OpenDocument open)
{
    TfrmTrovaDDT window(platform, yearFile, parent);
    window.setMode(QStringLiteral("ddt"));
    window.setDocumentTarget(std::move(open));
    platform.runModal(window);
}
