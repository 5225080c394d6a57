#pragma once

#include "ddt/DdtRecord.h"

#include <QString>

#include <array>
#include <optional>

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

// What stopped a computation.
struct Problem {
    enum class Kind {
        Unreadable, // a text that is not a number
        Discount,   // a discount outside 0 to 100 percent
    };
    Kind kind;
    int line;                    // 1 to LineCount; 0 for the VAT rate
    std::optional<LineStem> box; // the line's box; none for the VAT rate
    QString text;                // the text as the box shows it
};

struct Result {
    Sheet sheet;
    // False when a text stopped the computation: the lines before it have their
    // new amounts, that line and the later ones keep their texts, and all five
    // totals are blank, so nothing shows a total that was not computed.
    bool complete = true;
    std::optional<Problem> problem; // set exactly when complete is false
};

// The warning for a computation that stopped, naming the line and the box.
QString problemMessage(const Problem &problem);
// The caption of a line box's column as the window shows it ("Prezzo").
QString boxCaption(LineStem box);

// Lines with blank quantity and price are left untouched but their amount
// texts still count in the sums.
Result compute(Sheet sheet);

// The same over the fields of a document (QuantNN, PrezzoNN, PercScontoNN,
// ImportoNN, EsNN, PercIva and the five totals); returns what stopped it.
std::optional<Problem> compute(DdtDocument &document);

} // namespace DdtTotals
