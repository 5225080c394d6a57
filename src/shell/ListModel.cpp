/*
 * Presents a ListContent as a one-column Qt list model; the line text is built on demand by
 * ListContent::line. Every change, including a single addLine, goes through a model reset, so
 * attached views reload whole and listeners react to modelReset.
 */
#include "shell/ListModel.h"

ListModel::ListModel(Order order, QObject *parent)
    : QAbstractListModel(parent)
    , m_content(order)
{
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(count());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    // Any other role, or a row past the end, gives an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return QVariant();
    return line(index.row());
}

QStringList ListModel::lines() const
{
    QStringList out;
    out.reserve(count());
    for (qsizetype row = 0; row < count(); ++row)
        out << line(row);
    return out;
}

void ListModel::setContent(ListContent content)
{
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
}

void ListModel::setLines(const QStringList &lines)
{
    ListContent content(order());
    for (const QString &l : lines)
        content.append(l, 0);
    content.finish();
    setContent(std::move(content));
}

int ListModel::addLine(const QString &text, qint64 record)
{
    // The row is known only once the line is placed; the view is told after.
    beginResetModel();
    const qsizetype row = m_content.insert(text, record);
    endResetModel();
    return int(row);
}

void ListModel::clear()
{
    beginResetModel();
    // The fresh content keeps the list's current order.
    m_content = ListContent(order());
    endResetModel();
}
