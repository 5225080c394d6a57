#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The rules every list window shares, as plain text functions: fixed-width
// columns, the order of sorted lists and the find in a list.
namespace ListLines {

// text followed by width blanks, cut to width characters.
QString padCut(QStringView text, int width);
void appendPadCut(QString &out, QStringView text, int width);

// Character codes one by one, only a to z taken as A to Z; a text that is a
// prefix of another comes first. <0, 0 or >0.
int compare(QStringView a, QStringView b);

// Sorts into that order. Lines equal under it (Rossi, ROSSI) keep the order
// they came in, as if each had been added after the ones before it.
void sort(QStringList &lines);
// A list's line by row, so lines can be held however suits the list.
using LineAt = std::function<QStringView(qsizetype row)>;

// Where line joins count sorted lines: after every line equal to it.
qsizetype insertionRow(const LineAt &sorted, qsizetype count, QStringView line);
qsizetype insertionRow(const QStringList &sorted, QStringView line);

// True when loweredKey (already lowered a to z) occurs in line lowered the
// same way. An empty key occurs nowhere.
bool containsLowered(QStringView line, QStringView loweredKey);

struct Found {
    qsizetype selected; // -1 when nothing is selected
    QString lastFind;   // the lowered key, to compare with the next find
};

// "Trova" over items (not empty) with the selected row (-1 for none), the
// text typed and the last find text: from the first item with a new key,
// from the one after the selection with the same key, wrapping round, the
// selected item examined last. No match leaves the selection where it was
// (on the first item when there was none).
Found find(const LineAt &items, qsizetype count, qsizetype selected, const QString &typed, const QString &lastFind);
// The same walk with the test of a row given: contains(row, key) with key lowered.
Found find(qsizetype count, qsizetype selected, const QString &typed, const QString &lastFind,
    const std::function<bool(qsizetype row, const QString &key)> &contains);
Found find(const QStringList &items, qsizetype selected, const QString &typed, const QString &lastFind);

} // namespace ListLines
