#pragma once

#include <QAbstractItemModel>
#include <QListView>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Driving a window as its user would: a named child, a click on a command,
// the lines of its list and a double-click on one of them.

// The child named name; a failure (and nullptr) when the window has none.
template <typename T = QWidget> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A left click in the middle of the child: a command, a picture, a card.
inline void click(QWidget &w, const char *name)
{
    if (auto *c = child(w, name))
        QTest::mouseClick(c, Qt::LeftButton);
}

// The lines of the window's list lstRecords, top to bottom.
inline QStringList listed(QWidget &w)
{
    QStringList lines;
    if (auto *view = child<QListView>(w, "lstRecords")) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
    }
    return lines;
}

inline void doubleClickRow(QWidget &w, int row)
{
    auto *view = child<QListView>(w, "lstRecords");
    if (!view)
        return;
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}
