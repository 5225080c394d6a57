/*
 * Makes a label behave like a hyperlink and provides two row layouts for the help windows. The
 * pressed and rest look is just the palette's WindowText colour. Press and release from the
 * label's own mouse handlers and from attached pictures, through the event filter, all go to the
 * same press and release steps. The m_leftHeld flag ties a release to an earlier left press, so
 * only a whole left click emits activated().
 */
#include "shell/LinkText.h"

#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

QColor LinkText::restColour()
{
    return QColor(0, 0, 128);
}

QColor LinkText::pressedColour()
{
    return QColor(255, 128, 0);
}

LinkText::LinkText(const QString &objectName, const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    QFont f = Fonts::tahoma(14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setColour(restColour());
    FormKit::describe(this, text);
}

void LinkText::attachPicture(QWidget *picture)
{
    picture->setCursor(Qt::PointingHandCursor);
    // The label filters the picture's events, so the picture's presses and releases reach press
    // and release here.
    picture->installEventFilter(this);
}

QColor LinkText::colour() const
{
    return palette().color(QPalette::WindowText);
}

bool LinkText::eventFilter(QObject *watched, QEvent *event)
{
    // Events for anything that is not a widget pass through untouched.
    auto *picture = qobject_cast<QWidget *>(watched);
    if (!picture)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        press(static_cast<QMouseEvent *>(event));
        // Returning true consumes the press, so the picture does not handle it itself.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        release(picture, static_cast<QMouseEvent *>(event));
        return true;
    }
    return false;
}

void LinkText::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void LinkText::mouseReleaseEvent(QMouseEvent *event)
{
    release(this, event);
}

void LinkText::press(QMouseEvent *event)
{
    // Any button turns the text orange, but only the left button arms activation.
    setColour(pressedColour());
    if (event->button() == Qt::LeftButton)
        m_leftHeld = true;
    event->accept();
}

void LinkText::release(QWidget *source, QMouseEvent *event)
{
    // The colour returns to rest on any button's release, even one that cannot activate.
    setColour(restColour());
    event->accept();
    // Only a left click that ends over the link counts; dragging off it cancels.
    if (event->button() != Qt::LeftButton || !m_leftHeld)
        return;
    // The flag is cleared before the hit test, so a release dragged off the link also disarms it.
    m_leftHeld = false;
    // The event position is relative to the widget that got the release, so it is tested against
    // that widget's own rectangle, whether label or picture.
    if (source->rect().contains(event->position().toPoint()))
        emit activated();
}

void LinkText::setColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

QBoxLayout *centredLinkRow(QWidget *picture, LinkText *link)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(picture);
    row->addWidget(link);
    row->addStretch();
    return row;
}

QBoxLayout *closeRow(QDialog *dialog, QPushButton **button)
{
    QPushButton *btnChiudi = FormKit::button(dialog, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    // Accepting ends the dialog with the Accepted result.
    QObject::connect(btnChiudi, &QPushButton::clicked, dialog, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnChiudi);
    // The button is handed back only when the caller asks for it.
    if (button)
        *button = btnChiudi;
    return row;
}
