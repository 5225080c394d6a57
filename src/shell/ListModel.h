#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

// The lines of a list window, for a QListView: one text holding every line
// in list order, no item objects, so a list of a hundred thousand lines is
// one block of memory that the list find reads straight through.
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

    qsizetype count() const { return qsizetype(m_starts.size()) - 1; }
    // Valid until the lines change.
    QStringView line(qsizetype row) const;
    // Every line, in list order (a copy).
    QStringList lines() const;

private:
    Order m_order;
    QString m_text;
    std::vector<qsizetype> m_starts{0}; // line i is m_text[m_starts[i], m_starts[i + 1])
};
