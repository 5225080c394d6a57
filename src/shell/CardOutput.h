#pragma once

#include "report/ReportEngine.h"

class Platform;
class QWidget;

// Print, preview and PDF of a prepared card page, as the customer and product
// card windows offer them: straight to the print dialog, the preview or the
// PDF file, with the same messages as the document's output windows.
namespace CardOutput {

// Two sentences joined by line feed, carriage return, line feed, carriage return.
QString printFailure();
QString previewFailure();
QString pdfFailure();
QString pdfDoneQuestion();

// A cancelled print dialog is no failure; any other failure shows printFailure().
void print(Platform &platform, QWidget *parent, const Report &report);
void preview(Platform &platform, QWidget *parent, const Report &report);
// Writes the page to fileName in the program folder (replacing an earlier
// file), then asks whether to open it; a failure shows pdfFailure() and asks nothing.
void pdf(
    Platform &platform, QWidget *parent, const Report &report, const QString &fileName, const PdfSettings &settings);

enum class Kind { Print, Preview, Pdf };
// The one of the three that the card's command asked for; the PDF goes to
// pdfFileName in the program folder.
void run(Platform &platform, QWidget *parent, const Report &report, Kind kind, const QString &pdfFileName,
    const PdfSettings &pdfSettings);

} // namespace CardOutput
