#pragma once

#include <QString>

// The product card's calculators and the texts its number boxes take when
// left, on the texts the boxes hold (decimal comma).
namespace ProductCalc {

// Amount boxes on leaving: blank or unreadable "0,00", else at most four
// decimals and at least two: 5 -> 5,00, 2,5 -> 2,50.
QString amountOnLeave(const QString &text);
// Whole-number boxes on leaving: blank or unreadable "0", else rounded: 7,5 -> 8.
QString wholeOnLeave(const QString &text);
// Stock boxes on leaving: blank "0", a number in its shortest form with every
// decimal kept (7,50 -> 7,5), anything else as it is, for the card to refuse.
QString stockOnLeave(const QString &text);

// The texts of the price, VAT rate and price-with-VAT boxes.
struct Prices {
    QString net;
    QString rate;
    QString gross;
    bool valid = true; // false: a text did not parse and the three were reset
};
// "Calcola": the gross price from net price and rate, rounded to cents.
Prices addVat(const Prices &in);
// "Scorpora": the net price from gross price and rate, rounded to cents.
Prices removeVat(const Prices &in);

struct Stock {
    QString cost;
    QString stock;
    QString value;
    bool valid = true; // false: a text did not parse and the three were reset
};
// "Calcola valore": cost times stock, rounded to cents.
Stock stockValue(const Stock &in);

// The stock dialog's texts: current stock, quantity and new total.
struct StockChange {
    QString current;
    QString quantity;
    QString total;
    bool valid = true; // false: a text did not parse and the three became "0"
};
// "Calcola totale": current plus or minus quantity, neither checked nor rounded.
StockChange stockTotal(const StockChange &in, bool add);

} // namespace ProductCalc
