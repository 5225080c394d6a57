/*
 * Desktop outputs for a prepared report. printReport goes through the platform's print dialog and
 * Report::paintTo, previewReport runs a modal ReportPreview, and printList prepares a list
 * printout and prints it.
 */
#include "report/ReportOutput.h"

#include "report/ListPrintout.h"
#include "report/ReportPreview.h"
#include "shell/Platform.h"

#include <QPrinter>

ReportStatus printReport(Platform &platform, QWidget *parent, const Report &report)
{
    if (!report.isPrepared())
        return ReportStatus::NotPrepared;
    QPrinter printer(QPrinter::HighResolution);
    report.setUpPrinter(printer);
    if (!platform.printDialog(parent, printer))
        return ReportStatus::Cancelled;
    // Printer coordinates then start at the paper's corner, where the engine places everything.
    printer.setFullPage(true); // whatever printer or paper the user chose
    return report.paintTo(printer);
}

ReportStatus previewReport(Platform &platform, QWidget *parent, const Report &report)
{
    if (!report.isPrepared())
        return ReportStatus::NotPrepared;
    ReportPreview preview(platform, report, parent);
    platform.runModal(preview);
    return preview.printStatus();
}

ReportStatus printList(Platform &platform, QWidget *parent, const QString &title, const QStringList &lines)
{
    const Report report = prepareListPrintout(title, lines, platform.today());
    return printReport(platform, parent, report);
}
