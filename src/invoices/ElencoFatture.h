#pragma once

#include "invoices/InvoiceRecord.h"

#include <QDialog>

#include <optional>
#include <vector>

class Platform;
class QLineEdit;
class QTreeWidget;
class Report;

// "Elenco fatture": the year's invoices with a search over number, date,
// customer and total, and the courtesy copy of the chosen one (print,
// preview, PDF "Fattura_<year>_<number>.pdf").
class TfrmElencoFatture : public QDialog
{
    Q_OBJECT
public:
    TfrmElencoFatture(Platform &platform, int year, QWidget *parent = nullptr);

    static void open(Platform &platform, QWidget *parent, int year);

    // Reads the year's archive again; false (with the access message) on a failure.
    bool reload();
    enum class Output { Print, Preview, Pdf };
    // The courtesy copy of the selected invoice; nothing without a selection.
    void courtesyCopy(Output output);
    // "Esporta": the year's invoices into Fatture.xls in the program folder.
    void exportList();

private:
    void applySearch();
    std::optional<InvoiceRecord::Values> selected() const;

    Platform &m_platform;
    int m_year;
    QLineEdit *m_search = nullptr;
    QTreeWidget *m_list = nullptr;
    std::vector<InvoiceRecord::Values> m_invoices;
};
