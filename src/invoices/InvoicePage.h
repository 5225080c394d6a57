#pragma once

#include "invoices/InvoiceContent.h"
#include "report/ReportEngine.h"

#include <QImage>

// The courtesy copy of an invoice: A4 pages through the report engine, with
// the issuer and its logo, the customer, number and date, the documents
// covered with their lines, the VAT summary, the total and the payment.
namespace InvoicePage {

// fileName is the XML file the copy stands for.
ReportDefinition definition(const Invoice::Content &content, const QImage &logo, const QString &fileName);

QString pdfFileName(const Invoice::Content &content); // "Fattura_2026_41.pdf"
PdfSettings pdfSettings(const Invoice::Content &content);

// Texts of the page, for the tests and the window: a payment method as read.
QString methodText(const QString &code);

} // namespace InvoicePage
