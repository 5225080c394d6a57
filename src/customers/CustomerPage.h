#pragma once

#include "customers/CustomerRecord.h"
#include "report/CardPage.h"

#include <QDateTime>
#include <QImage>

// The printed customer card "Scheda informativa": one A4 page of 24 rows
// (title on teal, value beside it), filled from the texts the card window
// shows, saved or not. Print, preview and PDF all use this page.
namespace CustomerPage {

QString reportName();  // "Scheda informativa"
QString pdfFileName(); // "Cliente.pdf", in the program folder
PdfSettings pdfSettings();

constexpr int RowCount = CardPage::RowCount;

// The page with its fixed texts; rows, footer and picture are empty until fill().
ReportDefinition definition();

using Row = CardPage::Row;
// The 24 rows for the card's texts (every text trimmed, joined as the rows ask).
std::vector<Row> rows(const CustomerRecord::Values &card);
// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
QString footer(const QDateTime &now);

// Fills a definition() copy: rows, footer and the product picture.
void fill(
    ReportDefinition &definition, const CustomerRecord::Values &card, const QDateTime &now, const QImage &picture);
// Portrait page, filling and preparation in one go.
void prepare(Report &report, const CustomerRecord::Values &card, const QDateTime &now, const QImage &picture);

} // namespace CustomerPage
