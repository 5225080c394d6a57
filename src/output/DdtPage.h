#pragma once

#include "ddt/DdtRecord.h"
#include "report/ReportEngine.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// The printed transport document: one A4 page of objects at fixed positions
// (millimetres from the printable area's corner, fonts in points), and the
// filling of those objects from the texts of the document window. Print,
// preview and PDF all use this page and this filling.
namespace DdtPage {

QString reportName();  // "Documento di Trasporto"
QString pdfFileName(); // "DDT.pdf", in the program folder
// Title and subject "DDT"; creator and author name the program.
PdfSettings pdfSettings();

// The page with its fixed texts; the filled objects are empty and the logo
// has no picture until fill() runs.
ReportDefinition definition();

// The text of a window field.
using FieldText = std::function<QString(FieldId field)>;

struct Filling {
    QString object; // text object of the page
    QString text;   // what it prints
};

// What every filled text object prints, in filling order: window texts trimmed,
// on one line, with their captions; the customer's VAT and tax code lines stay
// empty when the window's box is blank.
std::vector<Filling> fillings(const FieldText &field);

// Puts the logo and every filling into definition (a definition() copy).
void fill(ReportDefinition &definition, const FieldText &field, const QImage &logo);
void fill(ReportDefinition &definition, const DdtDocument &document, const QImage &logo);

// Portrait page, logo, filling and preparation in one go, as the three output
// windows run them before printing, previewing or writing the PDF.
void prepare(Report &report, const DdtDocument &document, const QImage &logo, const QDate &today);

} // namespace DdtPage
