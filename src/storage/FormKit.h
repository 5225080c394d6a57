#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QComboBox;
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

enum class InputRule {
    Free,
    DigitsOnly,    // 0-9, Backspace, Delete, Left, Right; everything else discarded
    Excluded,      // ExcludedChars discarded
    Upper,         // after every typed change: trimmed and a-z raised
    Trim,          // after every typed change: trimmed
    Province,      // upper case while typing and on leaving, at most 2 characters
    LettersDigits, // 0-9, A-Z, a-z, Backspace, Delete, Left, Right
    DigitsComma,   // 0-9 and ",", Backspace, Delete, Left, Right
    Description,   // ExcludedChars but the degree sign discarded
};
void applyRule(QLineEdit *edit, InputRule rule);
void applyRule(QComboBox *box, InputRule rule);

// The characters name and code boxes refuse.
bool isExcludedChar(QChar c);
// The characters description boxes refuse: the same without the degree sign.
bool isDescriptionKey(QChar c);
// The 112 province codes offered by every province box.
const QStringList &provinceCodes();

// A text button named objectName, its caption also its accessible name. Enter
// never presses it unless it has the focus: Enter moves along the entry order.
QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption);

// Rounded picture command of a tool bar: icon above a short caption.
QToolButton *pictureButton(
    QWidget *parent, const QString &objectName, const QString &caption, const QIcon &icon, const QString &status);

// The program's own pictures, drawn from its SVG resources (no icon theme needed).
// Names: new, duplicate, save, find, print, pdf, attach, export, guide, exit,
// first, previous, next, last, calc, calendar, truck, customer, article, logo,
// number, check, info, web, mail, erase, magnifier, printer, preview.
QIcon icon(const QString &name);

// The product picture (name, subtitle and a delivery van on a blue band) at the given size.
QPixmap productPicture(const QSize &size);
// Style sheet giving a label the same blue band as the product picture, so a
// wide banner has no seams.
QString bannerStyle();

// Shows window maximised; without a window manager to do it, it is still
// given the whole available screen.
void showMaximized(QWidget *window);

// Moves window to the centre of its screen.
void centreOnScreen(QWidget *window);

// Standard fonts by family name; families missing on the system are mapped to
// metric-compatible faces once at start-up (installFontSubstitutes).
QFont font(const QString &family, int pointSize, bool bold = false);
void installFontSubstitutes();

// Blue band at the bottom of a window holding the status text (panInfo).
class StatusLine : public QWidget
{
    Q_OBJECT
public:
    explicit StatusLine(QWidget *window);
    QString text() const;
    void setText(const QString &text);
    // Watches window and every child it has now: entering a control with a
    // status text shows it, entering anything else empties the line.
    void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
};

} // namespace FormKit
