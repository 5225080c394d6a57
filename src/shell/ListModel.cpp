#include "shell/ListModel.h"

#include "storage/ListLines.h"

ListModel::ListModel(Order order, QObject *parent)
    : QAbstractListModel(parent)
    , m_order(order)
{
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(count());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return QVariant();
    return line(index.row()).toString();
}

QStringView ListModel::line(qsizetype row) const
{
    return QStringView(m_text).sliced(m_starts[size_t(row)], m_starts[size_t(row) + 1] - m_starts[size_t(row)]);
}

QStringList ListModel::lines() const
{
    QStringList out;
    out.reserve(count());
    for (qsizetype row = 0; row < count(); ++row)
        out << line(row).toString();
    return out;
}

void ListModel::setLines(QStringList lines)
{
    if (m_order == Order::Sorted)
        ListLines::sort(lines);
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size();
    beginResetModel();
    m_text.clear();
    m_text.reserve(total);
    m_starts.assign(1, 0);
    m_starts.reserve(size_t(lines.size()) + 1);
    for (const QString &l : lines) {
        m_text.append(l);
        m_starts.push_back(m_text.size());
    }
    endResetModel();
}

int ListModel::addLine(const QString &text)
{
    const qsizetype row = m_order == Order::Sorted
        ? ListLines::insertionRow([this](qsizetype r) { return line(r); }, count(), text)
        : count();
    beginInsertRows(QModelIndex(), int(row), int(row));
    const qsizetype at = m_starts[size_t(row)];
    m_text.insert(at, text);
    m_starts.insert(m_starts.begin() + row + 1, at + text.size());
    for (size_t i = size_t(row) + 2; i < m_starts.size(); ++i)
        m_starts[i] += text.size();
    endInsertRows();
    return int(row);
}

void ListModel::clear()
{
    beginResetModel();
    m_text.clear();
    m_starts.assign(1, 0);
    endResetModel();
}
