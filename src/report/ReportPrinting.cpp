#include "report/ReportPrinting.h"

#include "platform/Platform.h"
#include "report/ListPrintout.h"

#include <QPrinter>

void setUpPrinter(const Report &report, QPrinter &printer)
{
    if (!printer.setPageLayout(report.pageLayout())) {
        printer.setPageSize(report.pageLayout().pageSize());
        printer.setPageOrientation(report.pageLayout().orientation());
    }
    // After the layout, which resets it: positions count from the paper's corner.
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(report.name());
}

QString noPrinterMessage()
{
    return QStringLiteral("Attenzione: nel sistema non \u00E8 installata nessuna stampante.\r\n\r\n"
                          "Controllare le impostazioni della stampante oppure utilizzare il comando PDF "
                          "per creare un file.");
}

ReportStatus printReport(Platform &platform, QWidget *parent, const Report &report)
{
    if (!report.isPrepared())
        return ReportStatus::NotPrepared;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(report, printer);
    // Without a printer the dialog offers only a file, which a user may take
    // for a printout.
    if (!platform.hasPrinter())
        platform.message(parent, Platform::MessageKind::Warning, noPrinterMessage());
    if (!platform.printDialog(parent, printer))
        return ReportStatus::Cancelled;
    printer.setFullPage(true); // whatever printer or paper the user chose
    return report.paintTo(printer);
}

ReportStatus printList(Platform &platform, QWidget *parent, const QString &title, const QStringList &lines)
{
    const Report report = prepareListPrintout(title, lines, platform.today());
    return printReport(platform, parent, report);
}
