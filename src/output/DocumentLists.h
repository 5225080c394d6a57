#pragma once

#include <QString>

// How a transport document stands in the document lists (undelivered loads
// and document search), pure.
namespace DocumentLists {

// "DDT n. ", number " del " date in 25 columns, "  ", customer in 35,
// "  P.I. ", VAT number in 11, "  Rif. ", references in 35, "  Tot. € " and
// the grand total, whole; every field trimmed. record holds DdtRecord::Size bytes.
QString documentListLine(const char *record);

// The box "Consegnato" was left unticked: the flag field, trimmed, is "No".
bool isUndelivered(const char *record);

} // namespace DocumentLists
