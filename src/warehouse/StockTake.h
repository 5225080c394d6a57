#pragma once

#include "warehouse/ProductRecord.h"

#include <QByteArray>
#include <QString>

// Taking goods out of stock for a transport document, pure: the import
// window's list line and the change to a product record.
namespace StockTake {

// Code in 30 columns, two blanks, description in 45, "  Prezzo: " and the
// price in 15, "  Giacenza: " and the stock, whole; every text trimmed.
QString importLine(const char *record);

enum class Outcome {
    Taken,         // stock and value changed in the record
    MoreThanStock, // the quantity exceeds the stock: the record is unchanged
    Unreadable,    // quantity or stock does not read: the record is unchanged
};
struct Result {
    Outcome outcome;
    QString stock; // the record's stock text after the change
    QString value; // the record's value text after the change
};
// Takes quantity from the stock of record (Size bytes): the stock becomes
// stock minus quantity, not rounded; the value is recomputed from cost and
// the new stock, as "Calcola valore" does, and "0,00" when either does not
// read. Every other byte of the record stays as it was.
Result take(QByteArray &record, const QString &quantity);
// Gives back a quantity taken for a document that was never saved: the stock
// grows by it and the value follows. Taken, or Unreadable with the record unchanged.
Result putBack(QByteArray &record, const QString &quantity);

// The quantity box on leaving: empty stays empty, a number keeps at most four
// decimals (2,5 stays 2,5), anything else becomes "0".
QString quantityOnLeave(const QString &text);

} // namespace StockTake
