#pragma once

#include "shell/ListWindow.h"
#include "warehouse/ProductLists.h"

// " Materiali in esaurimento": every product whose stock has reached its
// minimum; a double-clicked product goes to the card window.
class TfrmSottoscorta : public ListWindow
{
    Q_OBJECT
public:
    TfrmSottoscorta(Platform &platform, QWidget *parent = nullptr);

    void setCardTarget(ProductLists::ShowCard show) { m_showCard = std::move(show); }

    // Created for the call, run modally, discarded.
    static void openForCards(Platform &platform, QWidget *parent, ProductLists::ShowCard show);

    QString archivePath() const override;
    int recordSize() const override { return ProductRecord::Size; }
    QString listLine(const char *record) const override { return ProductLists::productListLine(record); }
    void openRecord(const QByteArray &record, qint64 number) override;

protected:
    void load() override;

private:
    ProductLists::ShowCard m_showCard;
};
