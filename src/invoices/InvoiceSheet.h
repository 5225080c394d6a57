#pragma once

#include "output/SheetExport.h"

// The spreadsheet export of a year's invoice archive into Fatture.xls, on
// the same mechanism as the other archives' exports.
namespace InvoiceSheet {

const SheetExport::Sheet &sheet();

} // namespace InvoiceSheet
