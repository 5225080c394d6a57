#pragma once

#include "report/CardPage.h"
#include "warehouse/ProductRecord.h"

// The printed product card "SCHEDA ARTICOLO", filled from the texts the
// product window shows, saved or not. Print and PDF both use this page.
namespace ProductPage {

QString reportName();  // "Scheda informativa"
QString pdfFileName(); // "Articolo.pdf", in the program folder
PdfSettings pdfSettings();

ReportDefinition definition();
// The 24 rows for the card's texts, each trimmed.
std::vector<CardPage::Row> rows(const ProductRecord::Values &card);
// Portrait page, filling and preparation in one go.
void prepare(Report &report, const ProductRecord::Values &card, const QDateTime &now, const QImage &picture);

} // namespace ProductPage
