#pragma once

#include "customers/CustomerLists.h"
#include "shell/ListWindow.h"

// " Riepilogo clienti da ricontattare": every customer whose box "Da
// ricontattare" is ticked; a double-clicked customer goes to the card window.
class TfrmRicontatta : public ListWindow
{
    Q_OBJECT
public:
    TfrmRicontatta(Platform &platform, QWidget *parent = nullptr);

    void setCardTarget(CustomerLists::ShowCard show) { m_showCard = std::move(show); }

    // The card window's recontact picture: mode "clienti", run modally,
    // discarded; show runs with the chosen customer and its record number.
    static void openForCards(Platform &platform, QWidget *parent, CustomerLists::ShowCard show);

    QString archivePath() const override;
    int recordSize() const override { return CustomerRecord::Size; }
    QString listLine(const char *record) const override { return CustomerLists::recontactLine(record); }
    void openRecord(const QByteArray &record, qint64 number) override;

protected:
    void load() override;

private:
    CustomerLists::ShowCard m_showCard;
};
