#pragma once

#include "storage/ByteSearch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// The spreadsheet export of an archive, without any widget: which columns
// each archive exports (one table per archive), the grid's content read from
// the archive, and the one-line HTML table that spreadsheet programs open as
// a worksheet, in Windows-1252.
namespace SheetExport {

enum class Align { Left, Right };

// What a spreadsheet program is to make of a column's cells. Text stays text
// whatever it looks like (a postcode with leading zeros, "=1+2"); the others
// become numbers when the cell holds one in the program's own notation and
// text otherwise.
enum class Kind {
    Text,
    Amount, // "1234,56": shown with two decimals
    Number, // a rate or a count ("22", "4,5"): shown as it is
};

struct Column {
    QString fileTitle; // header cell of the file
    int width;         // width attribute of the header cell
    QString gridTitle; // column title on screen
    Align align;
    // The record fields of the cell, each trimmed, joined by one blank.
    std::vector<ByteSearch::Field> fields;
    Kind kind = Kind::Text;
};

// The number a cell of kind holds, in the form "-1234.56" that every locale
// reads alike; empty when the cell is text (Kind::Text, an empty cell, a
// text that is not a number in the program's notation, or more digits than a
// spreadsheet keeps).
QByteArray numericValue(Kind kind, QByteArrayView cell);

struct Sheet {
    QString worksheet; // <x:Name>
    QString fileName;  // in the program folder
    int recordSize;
    std::vector<Column> columns; // exported columns; the grid's "N." comes before them
};

// Clienti.pro into Clienti.xls.
const Sheet &customerSheet();
// Magazzino.pro into Magazzino.xls.
const Sheet &productSheet();
// The year's document archive into DDT.xls.
const Sheet &documentSheet();

// The grid: every record's cells as trimmed Windows-1252 bytes, held in one
// buffer so that a large archive costs little more memory than its texts.
class Grid
{
public:
    explicit Grid(const Sheet &sheet);

    const Sheet &sheet() const { return *m_sheet; }
    int columnCount() const { return int(m_sheet->columns.size()); }
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }
    // False when the archive could not be read to the end (or the reading was cancelled).
    bool complete() const { return m_complete; }
    bool cancelled() const { return m_cancelled; }

    // The cell's bytes; column counts the exported columns from 0.
    QByteArrayView cell(qsizetype row, int column) const;
    QString text(qsizetype row, int column) const;
    // The bytes of all the row's cells together.
    qsizetype rowBytes(qsizetype row) const;

    void clear();
    void addRecord(const char *record);

    // Reads the archive at path (created empty when missing), record by record.
    // A failure part way keeps the rows read so far and leaves complete() false.
    void fill(const QString &path);
    // As fill, asking goOn after each record (1-based number) whether to read
    // on; a no is a cancel, which keeps the rows read so far, complete() false
    // and cancelled() true. Safe off the interface thread while nothing else
    // looks at the grid.
    void fill(const QString &path, const std::function<bool(qint64 number)> &goOn);

private:
    const Sheet *m_sheet;
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends; // end of every cell in m_bytes, row after row
    std::vector<qsizetype> m_rows; // index in m_ends of each row's first cell
    bool m_complete = true;
    bool m_cancelled = false;
};

// Called now and then during writing with the rows written so far.
using Progress = std::function<void(qsizetype rowsWritten)>;

// The whole file's bytes.
QByteArray document(const Grid &grid);

// Writes document(grid) to path under a temporary name and puts it in place
// only when all of it is written: a failure leaves an earlier file as it was.
[[nodiscard]] bool write(const QString &path, const Grid &grid, const Progress &progress = {});

} // namespace SheetExport
