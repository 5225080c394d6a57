#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The inventory, pure: which cards a category lists, their lines, and the
// texts of the total, the count and the printout.
namespace Inventory {

// Every card when the trimmed category is empty; otherwise a card whose
// "Tipologia" is not empty and contains category as typed, a to z lowered on
// both sides.
class Filter
{
public:
    explicit Filter(const QString &category);
    bool lists(const char *record) const;

private:
    bool m_all;
    QString m_lowered;
};

// Code in 30 columns, two blanks, brand and model in 40, "  Costo: € " and
// the cost in 12, "  Giacenza: " and the stock in 12, "  Valore: € " and the
// value, whole; every text trimmed.
QString line(const char *record);
// The card's stored value; nullopt when it does not read as a number.
std::optional<double> value(const char *record);
// The card's code, trimmed, for the message naming an unreadable card.
QString code(const char *record);

// "Tutti gli articoli in magazzino." for an empty category, else the trimmed category.
QString categoryTitle(const QString &category);
// The finished total: "€ " and the amount rounded to four decimals, at least two: € 1234,50.
QString totalText(double total);
// "Il presente inventario contiene n articoli."
QString countText(qsizetype lines);
// "Inventario merce - Tipologia: " and the category title.
QString printTitle(const QString &category);
// The list's lines, a line of 26 hyphens and "VALORE TOTALE: " with the total text.
QStringList printedLines(const QStringList &lines, const QString &total);
// The printout of an inventory that did not read every card: the total of the
// listed cards as totalText, and a line saying on paper that it is incomplete.
QStringList incompletePrintedLines(const QStringList &lines, double partialTotal);
// panInfo of an inventory that did not read every card.
QString incompleteCountText(qsizetype lines);
// The warning of an inventory that stopped at a card whose value does not
// read: it names the card and says the list and its total are incomplete.
QString incompleteWarning(const QString &code, qint64 number);

} // namespace Inventory
