#pragma once

#include "shell/SearchWindow.h"
#include "warehouse/ProductLists.h"

// " Trova articoli in magazzino": the product search by ten criteria; a
// double-clicked product goes to the card window (mode "magazzino").
class TfrmTrovaMagazzino : public SearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaMagazzino(Platform &platform, QWidget *parent = nullptr);

    // The ten criteria: box, label and record field, in Enter order.
    static std::vector<SearchWindow::Criterion> criteria();

    void setMode(const QString &mode) { m_mode = mode; }
    QString mode() const { return m_mode; }
    void setCardTarget(ProductLists::ShowCard show) { m_showCard = std::move(show); }

    // The card window's search: mode "magazzino", run modally, discarded.
    static void openForCards(Platform &platform, QWidget *parent, ProductLists::ShowCard show);

    QString archivePath() const override;
    int recordSize() const override { return ProductRecord::Size; }
    QString listLine(const char *record) const override { return ProductLists::productListLine(record); }
    void openRecord(const QByteArray &record, qint64 number) override;

private:
    QString m_mode;
    ProductLists::ShowCard m_showCard;
};
