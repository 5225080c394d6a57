#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "storage/InputRule.h"

#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Window conventions shared by every window: accessible names, status texts,
// the yellow focus rectangle, Enter moving along an entry order, typing rules
// and the program's own command pictures.
namespace FormKit {

// Accessible name (the caption the user sees, or the short name of a picture
// command); the status text also becomes tooltip and accessible description,
// and is what the window's StatusLine shows while the mouse is over w.
void describe(QWidget *w, const QString &name, const QString &status = QString());
QString statusText(const QWidget *w);

// Puts edit in a host widget with a yellow rectangle (objectName effName) 4 px
// larger on each side behind it, shown only while edit has the focus.
// Returns the host, which takes the edit's place in a layout.
QWidget *withFocusFrame(QWidget *edit, const QString &effName);

// Enter (Return or the keypad's Enter) in from moves the focus to to; the
// key press goes no further. Passing nullptr as to makes Enter do nothing.
void enterMovesTo(QWidget *from, QWidget *to);
// Each widget's Enter moves to the next one; the last leads back to the first
// when wrap is true.
void enterChain(const QList<QWidget *> &order, bool wrap);

// Applies rule to what the user types, pastes or composes in the box (never to
// texts the window sets), and limits typing to typingLimit characters when it
// is above 0. A text set longer than the limit is shown whole and may be
// shortened, never lengthened, by typing. Editing keys and shortcuts (Home,
// End, Shift+arrows, Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) always work.
// A later call replaces the box's rule.
void applyRule(QLineEdit *edit, InputRule rule, int typingLimit = 0);
void applyRule(QComboBox *box, InputRule rule, int typingLimit = 0);
// The typing limit applyRule gave the box; 0 for none.
int typingLimit(const QLineEdit *edit);
// For a decimal box being left: how its text reads (checkDecimal). An
// ambiguous text gets its point back ("1.250"), which no number reads, so it
// cannot be stored until the user rewrites it. What the box knew of its comma
// is forgotten: from now on the text is all there is.
DecimalCheck checkLeaving(QLineEdit *edit);

// Enter (Return or the keypad's Enter) presses button while it has the focus,
// as Space does.
void pressOnEnter(QAbstractButton *button);

// A text button named objectName, its caption also its accessible name. Enter
// presses it when it has the focus (and only then: elsewhere Enter moves along
// the entry order); the focused button is drawn with a visible frame.
QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption);

// The command column of a card window: the commands' buttons two by two, then
// the four archive arrows (first, previous, next, last) with the record number
// label lblPosizione between them, which position receives.
QWidget *cardCommandColumn(
    QWidget *window, const QList<QAction *> &commands, const QList<QAction *> &arrows, QLabel **position);

// A dialog's row of buttons, kept to the right.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons);

// A section of a window: a frame filled with colour, named objectName.
QFrame *tintedPanel(QWidget *parent, const QString &objectName, const QColor &colour);

// Rounded picture command of a tool bar: icon above a short caption.
QToolButton *pictureButton(
    QWidget *parent, const QString &objectName, const QString &caption, const QIcon &icon, const QString &status);

// The program's own pictures, drawn in code from a table of drawing functions
// (no icon theme or image file needed). An unknown name gives a null icon.
QIcon icon(const QString &name);
// One picture drawn at side x side pixels (for printed pages); transparent for an unknown name.
QPixmap picture(const QString &name, int side);
// Every name icon() knows.
QStringList pictureNames();

// The product picture (name, subtitle and a delivery van on a blue band) at the given size.
QPixmap productPicture(const QSize &size);
// Style sheet giving a label the same blue band as the product picture, so a
// wide banner has no seams.
QString bannerStyle();

// Shows window maximised; without a window manager to do it, it is still
// given the whole available screen.
void showMaximized(QWidget *window);

// Scales the fonts and the fixed widths and heights of window's widgets by
// factor (1.0: as built), so a large screen gets larger boxes and texts
// rather than empty space. The sizes as built are remembered on first use.
void scaleWindow(QWidget *window, double factor);
// The factor for a window of size: 1.0 up to 1366 x 768, growing with the
// smaller of the two ratios, in steps of 0.05, at most maxFactor.
double scaleFor(const QSize &size, double maxFactor = 1.35);

// Moves window to the centre of its screen.
void centreOnScreen(QWidget *window);

// Blue band at the bottom of a window holding the status text (panInfo).
class StatusLine : public QWidget
{
    Q_OBJECT
public:
    explicit StatusLine(QWidget *window);
    QString text() const;
    void setText(const QString &text);
    // Shown now and again whenever the watched window is shown.
    void setStartText(const QString &text);
    // Watches window and every child it has now: the mouse over a control with
    // a status text shows it, over anything else empties the line.
    void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *hovered() const;

    QLabel *m_label;
    QWidget *m_window = nullptr;
    QString m_startText;
};

} // namespace FormKit
