#pragma once

#include "customers/CustomerLists.h"
#include "shell/SearchWindow.h"

// " Trova clienti in archivio": the customer search by ten criteria. A
// double-clicked customer goes to the card window (mode "clienti") or into
// the transport document (mode "ddt").
class TfrmTrovaClienti : public SearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaClienti(Platform &platform, QWidget *parent = nullptr);

    // "clienti" or "ddt"; any other mode opens nothing.
    void setMode(const QString &mode) { m_mode = mode; }
    QString mode() const { return m_mode; }
    void setCardTarget(CustomerLists::ShowCard show) { m_showCard = std::move(show); }
    void setDocumentTarget(CustomerLists::FillDocument fill) { m_fillDocument = std::move(fill); }

    // The card window's search: created in mode "clienti", run modally,
    // discarded; show runs with the chosen customer and its record number.
    static void openForCards(Platform &platform, QWidget *parent, CustomerLists::ShowCard show);
    // The document's customer picture: mode "ddt"; fill runs with the chosen
    // customer (CustomerLists::documentCustomer gives the document's boxes).
    static void openForDocument(Platform &platform, QWidget *parent, CustomerLists::FillDocument fill);

    QString archivePath() const override;
    int recordSize() const override { return CustomerRecord::Size; }
    QString listLine(const char *record) const override { return CustomerLists::customerListLine(record); }
    void openRecord(const QByteArray &record, qint64 number) override;

private:
    QString m_mode;
    CustomerLists::ShowCard m_showCard;
    CustomerLists::FillDocument m_fillDocument;
};
