#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// The lines of a list, held compactly: one Windows-1252 byte per character
// (the archives' own code page, so a record's line loses nothing), with the
// record each line came from. A million inventory lines take about a byte per
// character; the text of a line is built only when it is drawn or asked for.
class ListContent
{
public:
    enum class Order {
        Sorted,    // ListLines::compare; lines equal under it keep their arrival order
        FileOrder, // as added
    };

    explicit ListContent(Order order = Order::Sorted)
        : m_order(order)
    {
    }

    Order order() const { return m_order; }
    qsizetype count() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // Appends a line read from record number (1-based; 0 for none) without
    // placing it: call finish() once every line is in.
    void append(QStringView line, qint64 record);
    // Sorts the rows (a sorted list) and works out, for every line, the record
    // that opening it reads: the last record in file order whose line, trimmed,
    // is the same.
    void finish();
    // Adds one line and places it at once; returns its row.
    qsizetype insert(QStringView line, qint64 record);

    QString line(qsizetype row) const;
    QByteArrayView bytes(qsizetype row) const;
    // The record the row was read from, and the one opening it reads.
    qint64 record(qsizetype row) const { return m_records[m_rows[size_t(row)]]; }
    qint64 openedRecord(qsizetype row) const { return m_opens[m_rows[size_t(row)]]; }
    // The longest line, in characters.
    qsizetype widest() const { return m_widest; }

    // "Trova" (ListLines::find) over the bytes.
    struct Found {
        qsizetype selected;
        QString lastFind;
    };
    Found find(qsizetype selected, const QString &typed, const QString &lastFind) const;

private:
    QByteArrayView entry(size_t index) const;

    Order m_order;
    QByteArray m_text;
    std::vector<qsizetype> m_starts{0}; // entry i is m_text[m_starts[i], m_starts[i + 1])
    std::vector<qint64> m_records;      // by entry, in arrival order
    std::vector<qint64> m_opens;        // by entry
    std::vector<quint32> m_rows;        // row -> entry
    qsizetype m_widest = 0;
};
