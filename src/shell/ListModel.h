#pragma once

#include "storage/ListContent.h"

#include <QAbstractListModel>
#include <QStringList>

// The lines of a list window, for a QListView, held as a ListContent: each
// line with the record it came from, the text built only for drawn rows.
class ListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using Order = ListContent::Order;

    explicit ListModel(Order order, QObject *parent = nullptr);

    Order order() const { return m_content.order(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Replaces every line at once with a finished content.
    void setContent(ListContent content);
    // Lines with no record behind them; a sorted list ends as if they had been added one by one.
    void setLines(const QStringList &lines);
    // Returns the row the line took.
    int addLine(const QString &line, qint64 record = 0);
    void clear();

    const ListContent &content() const { return m_content; }
    qsizetype count() const { return m_content.count(); }
    QString line(qsizetype row) const { return m_content.line(row); }
    // Every line, in list order (a copy, for the printout).
    QStringList lines() const;

private:
    ListContent m_content;
};
