#pragma once

#include "invoices/InvoiceBatch.h"

#include <QWidget>

class Platform;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

// The app " Bollavia - Fatture differite": a year and a month, the month's
// documents not yet invoiced by customer, ticked by customer or one by one,
// and "Crea fatture" makes one deferred invoice per customer ticked.
class TfrmFattureDifferite : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmFattureDifferite(Platform &platform, QWidget *parent = nullptr);

    // "Elenca DDT": lists the chosen month; false (and a message) for a year or
    // an archive that cannot be read.
    bool listMonth();
    // "Crea fatture".
    void createInvoices();
    // The ticked documents by customer, in list order.
    std::vector<InvoiceBatch::Choice> choices() const;

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setMonth(int year, int month);
    void setStatus(const QString &text);

    Platform &m_platform;
    QLineEdit *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QTreeWidget *m_documents = nullptr;
    QLineEdit *m_date = nullptr;
    QCheckBox *m_summarised = nullptr;
    QLabel *m_status = nullptr;
    int m_listedYear = 0; // the year and month the list shows, 0 when none
    int m_listedMonth = 0;
};
