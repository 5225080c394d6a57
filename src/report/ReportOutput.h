#pragma once

#include "report/ReportEngine.h"

#include <QStringList>

class Platform;
class QWidget;

// The engine's outputs that need the desktop. Each returns what happened; the
// caller decides what the user is told.

// Shows the print dialog (system default printer, one copy, all pages) and
// prints the prepared pages on the printer chosen there; Cancelled, with
// nothing printed, when the user cancels the dialog.
ReportStatus printReport(Platform &platform, QWidget *parent, const Report &report);

// Shows the prepared pages in the modal preview window until the user closes
// it; a print started there that failed is returned as its failure.
ReportStatus previewReport(Platform &platform, QWidget *parent, const Report &report);

// "Stampa" of a list window: fills the list printout with title and the
// items in list order, dated platform.today(), and prints it.
ReportStatus printList(Platform &platform, QWidget *parent, const QString &title, const QStringList &lines);
