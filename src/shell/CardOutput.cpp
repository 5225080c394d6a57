/*
 * Sends a card's prepared report to the printer, the preview window or a PDF file, and turns
 * failures into warnings. Print and preview stay silent when the outcome is Done or Cancelled. PDF
 * export warns on any outcome other than Done and, after success, asks whether to open the file.
 */
#include "shell/CardOutput.h"

#include "platform/Platform.h"
#include "report/ReportPreview.h"
#include "report/ReportPrinting.h"
#include "shell/Links.h"

namespace CardOutput {

namespace {

QString twoSentences(const QString &first)
{
    // Adds the same printer-settings advice after a blank line to each failure message.
    return first + QStringLiteral("\n\r\n\rSi consiglia di controllare le impostazioni della stampante.");
}

void warnUnlessDone(Platform &platform, QWidget *parent, ReportStatus status, const QString &message)
{
    // Every other outcome, NotPrepared included, is shown as the given warning.
    if (status != ReportStatus::Done && status != ReportStatus::Cancelled)
        platform.message(parent, Platform::MessageKind::Warning, message);
}

} // namespace

QString printFailure()
{
    return twoSentences(QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine."));
}

QString previewFailure()
{
    return twoSentences(QStringLiteral(
        "Attenzione: la visualizzazione dell'anteprima di stampa della scheda non è andata a buon fine."));
}

QString pdfFailure()
{
    return twoSentences(
        QStringLiteral("Attenzione: l'esportazione della scheda in formato PDF non è andata a buon fine."));
}

QString pdfDoneQuestion()
{
    return QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                          "Si vuole aprire il file?");
}

void print(Platform &platform, QWidget *parent, const Report &report)
{
    warnUnlessDone(platform, parent, printReport(platform, parent, report), printFailure());
}

void preview(Platform &platform, QWidget *parent, const Report &report)
{
    warnUnlessDone(platform, parent, previewReport(platform, parent, report), previewFailure());
}

void pdf(
    Platform &platform, QWidget *parent, const Report &report, const QString &fileName, const PdfSettings &settings)
{
    const QString path = platform.programFile(fileName);
    if (report.writePdf(path, settings, platform.currentDateTime()) != ReportStatus::Done) {
        platform.message(parent, Platform::MessageKind::Warning, pdfFailure());
        return;
    }
    // Any answer other than No opens the file; the path goes through Links::quoted before it
    // reaches the shell.
    if (platform.message(parent, Platform::MessageKind::Question, pdfDoneQuestion()) != Platform::Button::No)
        platform.shellOpen(Links::quoted(path));
}

void run(Platform &platform, QWidget *parent, const Report &report, Kind kind, const QString &pdfFileName,
    const PdfSettings &pdfSettings)
{
    // pdfFileName and pdfSettings are used only for Kind::Pdf.
    switch (kind) {
    case Kind::Print:
        print(platform, parent, report);
        break;
    case Kind::Preview:
        preview(platform, parent, report);
        break;
    case Kind::Pdf:
        pdf(platform, parent, report, pdfFileName, pdfSettings);
        break;
    }
}

} // namespace CardOutput
