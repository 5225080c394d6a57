#pragma once

#include <QColor>
#include <QLabel>

// A clickable text in the help windows (Tahoma 14 underlined, dark blue).
// While the mouse button is held on it, or on a picture attached to it, the
// text turns orange; on release it is dark blue again. A left click released
// over the text or an attached picture emits activated().
class LinkText : public QLabel
{
    Q_OBJECT
public:
    static QColor restColour();    // dark blue
    static QColor pressedColour(); // orange

    LinkText(const QString &objectName, const QString &text, QWidget *parent);

    // picture acts as part of the link: pressing it colours the text, clicking it activates.
    void attachPicture(QWidget *picture);

    QColor colour() const;

signals:
    void activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void press(QMouseEvent *event);
    void release(QWidget *source, QMouseEvent *event);
    void setColour(const QColor &colour);

    bool m_leftHeld = false;
};

class QBoxLayout;
class QDialog;
class QPushButton;

// The picture and the link side by side, centred.
QBoxLayout *centredLinkRow(QWidget *picture, LinkText *link);
// The "Chiudi" button (btnChiudi) that accepts dialog, at the right of its row.
QBoxLayout *closeRow(QDialog *dialog, QPushButton **button = nullptr);
