/*
 * Lists every customer marked for recontact in the customer archive. ListWindow walks records of
 * CustomerRecord::Size bytes, keeps those CustomerLists::isRecontact accepts and shows
 * recontactLine for each. A chosen record is decoded and handed to the card target together with
 * its record number.
 */
#include "customers/Ricontatta.h"

namespace {

ListOptions options()
{
    ListOptions o;
    o.printTitle = QStringLiteral("Riepilogo clienti da ricontattare");
    return o;
}

} // namespace

TfrmRicontatta::TfrmRicontatta(Platform &platform, QWidget *parent)
    : ListWindow(platform, QStringLiteral("frmRicontatta"), QStringLiteral(" Riepilogo clienti da ricontattare"),
        options(), parent)
{
}

QString TfrmRicontatta::archivePath() const
{
    return platform().programFile(CustomerLists::archiveName());
}

void TfrmRicontatta::load()
{
    listRecords(CustomerLists::isRecontact);
}

void TfrmRicontatta::openRecord(const QByteArray &record, qint64 number)
{
    // With no card target set, a double-click opens nothing.
    if (m_showCard)
        m_showCard(CustomerRecord::read(record), number);
}

void TfrmRicontatta::openForCards(Platform &platform, QWidget *parent, CustomerLists::ShowCard show)
{
    TfrmRicontatta window(platform, parent);
    window.setCardTarget(std::move(show));
    platform.runModal(window);
}
