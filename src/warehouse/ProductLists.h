#pragma once

#include "warehouse/ProductRecord.h"

#include <QString>

#include <functional>
#include <optional>

// How products stand in the lists, pure: the line of the below-minimum list,
// the search and the import window, the below-minimum rule, and the address
// of the web search.
namespace ProductLists {

// "Magazzino.pro", in the program folder.
QString archiveName();

// Code in 30 columns, two blanks, brand, blank and model in 40, "  Costo: "
// and the cost in 12, "  Giacenza: " and the stock in 12, "  Note: " and the
// notes, whole; every text trimmed.
QString productListLine(const ProductRecord::Values &values);
QString productListLine(const char *record);

// Stock at or below the minimum-stock threshold; nullopt when either text
// does not read as a number.
std::optional<bool> isBelowMinimum(const char *record);

// The warning of a list that stopped at a card whose figures do not read:
// it names the card's code and 1-based record number.
QString incompleteListWarning(const char *record, qint64 number);

// The web search for brand and model, trimmed and joined by one blank (an
// empty model leaves the blank). The query text is percent-encoded, so a "&"
// or "#" in a model name stays part of the query.
QString webSearchAddress(const QString &brand, const QString &model);

// Where a chosen product goes: the card window shows it with its 1-based
// record number.
using ShowCard = std::function<void(const ProductRecord::Values &values, qint64 recordNumber)>;

} // namespace ProductLists
