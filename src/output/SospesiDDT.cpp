/*
 * Lists the year file's transport documents that pass DocumentLists::isUndelivered, in file order,
 * using the shared document-list line for each record. A double-clicked record goes to the
 * OpenDocument callback set through setDocumentTarget. openForDocuments builds the window on the
 * stack, sets that callback and runs it modally, so the window is gone once the dialog returns.
 */
#include "output/SospesiDDT.h"

#include "output/DocumentLists.h"

namespace {

ListOptions options()
{
    ListOptions o;
    o.printTitle = QStringLiteral("Riepilogo DDT relativi a carichi non consegnati");
    o.order = ListModel::Order::FileOrder;
    return o;
}

} // namespace

TfrmSospesiDDT::TfrmSospesiDDT(Platform &platform, const QString &yearFile, QWidget *parent)
    : ListWindow(platform, QStringLiteral("frmSospesiDDT"), QStringLiteral(" Riepilogo carichi non consegnati"),
        options(), parent)
    , m_yearFile(yearFile)
{
}

QString TfrmSospesiDDT::listLine(const char *record) const
{
    return DocumentLists::documentListLine(record);
}

void TfrmSospesiDDT::load()
{
    listRecords(DocumentLists::isUndelivered);
}

void TfrmSospesiDDT::openRecord(const QByteArray &record, qint64 number)
{
    // With no target set, a double-click does nothing.
    if (m_open)
        m_open(record, number);
}

void TfrmSospesiDDT::openForDocuments(Platform &platform, QWidget *parent, const QString &yearFile, OpenDocument open)
{
    TfrmSospesiDDT window(platform, yearFile, parent);
    window.setDocumentTarget(std::move(open));
    platform.runModal(window);
}
