#include "shell/ListModel.h"

#include "storage/ListLines.h"

ListModel::ListModel(Order order, QObject *parent)
    : QAbstractListModel(parent)
    , m_order(order)
{
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lines.size())
        return QVariant();
    return m_lines.at(index.row());
}

void ListModel::setLines(QStringList lines)
{
    if (m_order == Order::Sorted)
        ListLines::sort(lines);
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int ListModel::addLine(const QString &line)
{
    const int row = int(m_order == Order::Sorted ? ListLines::insertionRow(m_lines, line) : m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.insert(row, line);
    endInsertRows();
    return row;
}

void ListModel::clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}
