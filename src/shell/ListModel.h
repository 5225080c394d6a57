#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The lines of a list window, for a QListView: one string per line, no item
// objects, so a list of a hundred thousand lines is one array.
class ListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Order {
        Sorted,    // ListLines::compare; each line added takes its place
        FileOrder, // as added
    };

    explicit ListModel(Order order, QObject *parent = nullptr);

    Order order() const { return m_order; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Replaces every line at once; a sorted list ends as if they had been
    // added one by one.
    void setLines(QStringList lines);
    // Returns the row the line took.
    int addLine(const QString &line);
    void clear();

    const QStringList &lines() const { return m_lines; }

private:
    Order m_order;
    QStringList m_lines;
};
