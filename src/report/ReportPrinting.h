#pragma once

#include "report/ReportEngine.h"

#include <QStringList>

class Platform;
class QPrinter;
class QWidget;

// The engine's paper output, which needs the printer subsystem. Each returns
// what happened; the caller decides what the user is told.

// Prepares printer for the report's pages: layout, full page, one copy,
// collated, all pages, job name. The printer stays the system default unless
// the print dialog changes it.
void setUpPrinter(const Report &report, QPrinter &printer);

// The warning shown before the print dialog when the system knows no printer.
QString noPrinterMessage();

// Shows the print dialog (system default printer, one copy, all pages) and
// prints the prepared pages on the printer chosen there; Cancelled, with
// nothing printed, when the user cancels the dialog.
[[nodiscard]] ReportStatus printReport(Platform &platform, QWidget *parent, const Report &report);

// "Stampa" of a list window: fills the list printout with title and the
// items in list order, dated platform.today(), and prints it.
[[nodiscard]] ReportStatus printList(
    Platform &platform, QWidget *parent, const QString &title, const QStringList &lines);
