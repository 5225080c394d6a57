#pragma once

#include "report/ReportEngine.h"

#include <QStringList>

// "Riepilogo dati", the printout every list window carries: A4 landscape, a
// title band with txtTitolo, a master data band whose txtRiepilogo holds one
// list line per text line (split across pages as needed), and a footer band
// whose txtPagina reads "Stampa eseguita in data " and the date.

constexpr double listPrintoutLineHeight = reportUnitsToMm(12.822); // mm per list line
constexpr double listPrintoutBandSpace = reportUnitsToMm(10);      // mm below the lines

ReportDefinition listPrintoutDefinition();

// Sets the title and the lines (in list order), sizes the text and its band
// for them and prepares the pages; an empty list gives title and footer only.
Report prepareListPrintout(const QString &title, const QStringList &lines, const QDate &today);
