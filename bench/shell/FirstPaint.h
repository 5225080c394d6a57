#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Prints `line` and ends the event loop once the first paint of `window` has
// been delivered and the event loop is idle again, so the frame is complete.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, const char *line)
        : m_window(window)
        , m_line(line)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [line = m_line] {
                std::printf("%s\n", line);
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    const char *m_line;
    bool m_seen = false;
};
