#pragma once

#include "output/SheetExport.h"

// The same grid as a genuine Office Open XML workbook (.xlsx): text cells as
// text, amounts as numbers with two decimals. Spreadsheet programs open it far
// faster than the HTML table, and without a warning about its extension.
namespace SheetExport {

// "Clienti.xlsx" for "Clienti.xls".
QString workbookName(const Sheet &sheet);

// Writes the workbook to path under a temporary name in the same folder and
// puts it in place only when all of it is written and on disk: a failure
// leaves an earlier file as it was. Rows go to the file as they come, so the
// memory used does not grow with the archive.
[[nodiscard]] bool writeWorkbook(const QString &path, const Grid &grid, const Progress &progress = {});

} // namespace SheetExport
