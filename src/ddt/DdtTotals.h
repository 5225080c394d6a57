#pragma once

#include "ddt/DdtRecord.h"

#include <QString>

#include <array>

// Line amounts and document totals, computed from the texts of the document
// window. Amounts are euro texts with "," as decimal separator; a line amount
// keeps up to four decimals, each total is rounded to the cent on its own.
namespace DdtTotals {

struct Line {
    QString quantity; // "1" is written when blank and the price is not
    QString price;    // "0,00" is written when blank and the quantity is not
    QString discount; // percent; never written
    QString amount;   // in: what the line shows now; out: the new amount
    bool exempt = false;
};

struct Sheet {
    std::array<Line, DdtRecord::LineCount> lines;
    QString percIva; // VAT rate, percent; "0" is written when blank
    QString totImponibile;
    QString totImposta;
    QString totIva;
    QString totEsente;
    QString totFattura;
};

struct Result {
    Sheet sheet;
    // False when a text that is not a number stopped the computation: the lines
    // before it have their new amounts, that line and the later ones keep their
    // texts, and all five totals read "0,00".
    bool complete = true;
};

// Lines with blank quantity and price are left untouched but their amount
// texts still count in the sums.
Result compute(Sheet sheet);

// The same over the fields of a document (QuantNN, PrezzoNN, PercScontoNN,
// ImportoNN, EsNN, PercIva and the five totals); returns Result::complete.
bool compute(DdtDocument &document);

} // namespace DdtTotals
