#pragma once

#include "report/ReportEngine.h"

#include <QDateTime>
#include <QImage>

#include <vector>

// The printed card of the archive windows: one A4 page with a title on dark
// orange, 24 rows (caption on teal, value beside it) and a footer with the
// moment of printing. The customer and product cards differ only in title,
// rows and file name.
namespace CardPage {

constexpr int RowCount = 24;

struct Row {
    QString title;
    QString value;
};

// The page with its fixed texts; rows, footer and picture are empty until fill().
ReportDefinition definition(const QString &reportName, const QString &title);
// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
QString footer(const QDateTime &now);
// Portrait, the RowCount rows, the footer and the picture.
void fill(ReportDefinition &definition, const std::vector<Row> &rows, const QDateTime &now, const QImage &picture);
// The document title and subject reportName, our name as author and creator.
PdfSettings pdfSettings(const QString &reportName);

} // namespace CardPage
