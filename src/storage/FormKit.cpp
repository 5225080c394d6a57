#include "FormKit.h"

#include "FixedText.h"
#include "Fonts.h"
#include "storage/Commands.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace FormKit {

namespace {

const char kStatusProperty[] = "bollaviaStatus";

// The focused button carries a clear blue frame; the rest of its look stays the style's.
const QString kFocusedButtonStyle
    = QStringLiteral("QPushButton:focus { border: 2px solid rgb(0, 90, 200); border-radius: 3px; padding: 3px 10px; }");

bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Shows the yellow rectangle while the edit has the focus and keeps it 4 px
// around the edit. It follows the edit, not the host: a layout may give the
// host more room than the edit takes.
class FocusFrameFilter : public QObject
{
public:
    FocusFrameFilter(QWidget *edit, QWidget *eff)
        : QObject(edit)
        , m_edit(edit)
        , m_eff(eff)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            m_eff->setGeometry(m_edit->geometry().adjusted(-4, -4, 4, 4));
        else if (event->type() == QEvent::FocusIn)
            m_eff->show();
        else if (event->type() == QEvent::FocusOut)
            m_eff->hide();
        return false;
    }

private:
    QWidget *m_edit;
    QWidget *m_eff;
};

class EnterFilter : public QObject
{
public:
    EnterFilter(QWidget *from, QWidget *to)
        : QObject(from)
        , m_to(to)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
            return false;
        if (m_to)
            m_to->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QPointer<QWidget> m_to;
};

// Keeps a box's rule over every change the user makes. Typed keys and Ctrl+V
// are corrected before they reach the box, as one edit of the box's own, so
// Ctrl+Z still undoes them; what arrives otherwise (input methods, dead keys,
// the context menu's paste) comes through textEdited, which setText never
// sends, and is corrected afterwards.
class RuleKeeper : public QObject
{
public:
    RuleKeeper(QLineEdit *edit, InputRule rule, int limit)
        : QObject(edit)
        , m_edit(edit)
        , m_rule(rule)
        , m_limit(limit)
        , m_before(edit->text())
        , m_accepted(edit->text())
    {
        setObjectName(QStringLiteral("ruleKeeper"));
        // textEdited comes before textChanged, so m_before is the text prior to the edit.
        // The edit's own text, not the signal's: a correction made while the
        // edit's signals are still being sent leaves a stale argument behind.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            m_before = m_edit->text();
            // A text the window set is not the one typing left: what the box
            // knew of its comma no longer holds.
            if (m_before != m_accepted)
                m_entry = {};
        });
        connect(edit, &QLineEdit::textEdited, this, &RuleKeeper::edited);
        edit->installEventFilter(this);
    }

    int limit() const { return m_limit; }
    const DecimalEntry &entry() const { return m_entry; }
    void forgetEntry() { m_entry = {}; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || m_edit->isReadOnly())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QString inserted;
        if (key->matches(QKeySequence::Paste)) {
            inserted = QGuiApplication::clipboard()->text();
        } else {
            if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                return false;
            inserted = key->text();
            if (inserted.isEmpty() || !inserted.at(0).isPrint())
                return false;
        }
        const QString before = m_edit->text();
        const int from = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        const int length = m_edit->hasSelectedText() ? int(m_edit->selectedText().size()) : 0;
        const QString typed = QString(before).replace(from, length, inserted);
        DecimalEntry entry = m_entry;
        const TypedText accepted = acceptTyped(m_rule, m_limit, before, typed, from + int(inserted.size()), &entry);
        if (accepted.text == typed)
            return false; // the box takes the key as it is
        // The change as one replacement of what differs, which the box's undo keeps.
        int head = 0;
        while (head < std::min(before.size(), accepted.text.size()) && before.at(head) == accepted.text.at(head))
            ++head;
        int tail = 0;
        while (tail < std::min(before.size(), accepted.text.size()) - head
            && before.at(before.size() - 1 - tail) == accepted.text.at(accepted.text.size() - 1 - tail))
            ++tail;
        m_entry = entry;
        m_accepted = accepted.text;
        if (head < before.size() - tail || head < accepted.text.size() - tail) {
            m_applying = true;
            m_edit->setSelection(head, int(before.size()) - tail - head);
            m_edit->insert(accepted.text.mid(head, accepted.text.size() - tail - head));
            m_applying = false;
        }
        m_edit->setCursorPosition(accepted.cursor);
        return true;
    }

private:
    void edited(const QString &text)
    {
        if (m_applying)
            return;
        const TypedText accepted = acceptTyped(m_rule, m_limit, m_before, text, m_edit->cursorPosition(), &m_entry);
        m_accepted = accepted.text;
        if (accepted.text == text)
            return;
        m_edit->setText(accepted.text);
        m_edit->setCursorPosition(accepted.cursor);
    }

    QLineEdit *m_edit;
    InputRule m_rule;
    int m_limit;
    QString m_before;
    QString m_accepted; // the text the last change left
    DecimalEntry m_entry;
    bool m_applying = false;
};

RuleKeeper *keeperOf(const QLineEdit *edit)
{
    return edit->findChild<RuleKeeper *>(QStringLiteral("ruleKeeper"), Qt::FindDirectChildrenOnly);
}

// Enter on a focused button presses it; buttons made by button() are not
// default buttons, so Qt alone would ignore the key.
// The focused frame's border and padding (kFocusedButtonStyle) come around
// the caption only once the button has the focus: the room is kept from the
// start, or the caption is cut when the frame appears.
void keepRoomForFocusFrame(QPushButton *b)
{
    constexpr int kBorder = 2;
    constexpr int kPaddingX = 10;
    constexpr int kPaddingY = 3;
    const QFontMetrics fm(b->font());
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    b->setMinimumSize(
        std::max(b->minimumWidth(), fm.horizontalAdvance(b->text()) + icon + 2 * (kBorder + kPaddingX) + 2),
        std::max(b->minimumHeight(), fm.height() + 2 * (kBorder + kPaddingY)));
}

class EnterPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            if (auto *b = qobject_cast<QPushButton *>(watched))
                keepRoomForFocusFrame(b);
            return false;
        }
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
            return false;
        auto *b = static_cast<QAbstractButton *>(watched);
        if (b->isEnabled())
            b->click();
        return true;
    }
};

} // namespace

void pressOnEnter(QAbstractButton *button)
{
    button->installEventFilter(new EnterPresses(button));
}

void describe(QWidget *w, const QString &name, const QString &status)
{
    w->setAccessibleName(name);
    if (!status.isEmpty()) {
        w->setToolTip(status);
        w->setAccessibleDescription(status);
    }
    w->setProperty(kStatusProperty, status);
}

QString statusText(const QWidget *w)
{
    return w->property(kStatusProperty).toString();
}

QWidget *withFocusFrame(QWidget *edit, const QString &effName)
{
    auto *host = new QWidget(edit->parentWidget());
    auto *eff = new QFrame(host);
    eff->setObjectName(effName);
    eff->setAutoFillBackground(true);
    QPalette pal = eff->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    eff->setPalette(pal);
    eff->hide();
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(edit);
    edit->installEventFilter(new FocusFrameFilter(edit, eff));
    eff->lower();
    return host;
}

void enterMovesTo(QWidget *from, QWidget *to)
{
    auto *filter = new EnterFilter(from, to);
    from->installEventFilter(filter);
    if (auto *combo = qobject_cast<QComboBox *>(from); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

void enterChain(const QList<QWidget *> &order, bool wrap)
{
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (i + 1 < order.size())
            enterMovesTo(order[i], order[i + 1]);
        else if (wrap && !order.isEmpty())
            enterMovesTo(order[i], order.first());
    }
}

void applyRule(QLineEdit *edit, InputRule rule, int typingLimit)
{
    delete keeperOf(edit);
    // The limit is the keeper's, for typing only: maxLength would also cut texts the window sets.
    edit->setMaxLength(32767);
    if (rule != InputRule::Free || typingLimit > 0)
        new RuleKeeper(edit, rule, typingLimit > 0 ? typingLimit : ruleLimit(rule));
}

int typingLimit(const QLineEdit *edit)
{
    const RuleKeeper *keeper = keeperOf(edit);
    return keeper ? keeper->limit() : 0;
}

DecimalCheck checkLeaving(QLineEdit *edit)
{
    RuleKeeper *keeper = keeperOf(edit);
    const DecimalCheck check = checkDecimal(edit->text(), keeper ? keeper->entry() : DecimalEntry{});
    if (check == DecimalCheck::Ambiguous) {
        // Shown as typed, with its point, which no number reads: nothing can
        // store it until the user chooses.
        edit->setText(QString(edit->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    }
    if (keeper)
        keeper->forgetEntry();
    return check;
}

void applyRule(QComboBox *box, InputRule rule, int typingLimit)
{
    QLineEdit *edit = box->lineEdit();
    if (!edit)
        return;
    applyRule(edit, rule, typingLimit);
    if (rule != InputRule::Province && rule != InputRule::ExcludedProvince)
        return;
    // The list offers codes; the box still accepts any two characters.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    class LeaveFilter : public QObject
    {
    public:
        explicit LeaveFilter(QLineEdit *lineEdit)
            : QObject(lineEdit)
            , m_edit(lineEdit)
        {
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::FocusOut)
                m_edit->setText(FixedText::upperAscii(m_edit->text()));
            return false;
        }

    private:
        QLineEdit *m_edit;
    };
    // The box hands its focus changes straight to its edit, past the edit's
    // event filters, so the box itself is watched.
    box->installEventFilter(new LeaveFilter(edit));
}

QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    pressOnEnter(b);
    b->setStyleSheet(kFocusedButtonStyle);
    keepRoomForFocusFrame(b);
    describe(b, caption);
    return b;
}

QWidget *cardCommandColumn(
    QWidget *window, const QList<QAction *> &commands, const QList<QAction *> &arrows, QLabel **position)
{
    auto *column = new QFrame(window);
    column->setObjectName(QStringLiteral("panComandi"));
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    int at = 0;
    for (QAction *c : commands) {
        QToolButton *b = commandButton(column, c);
        // Wide enough for the whole caption: a cut caption ("Cerca…l Web") reads badly.
        b->setMinimumWidth(std::max(84, b->fontMetrics().horizontalAdvance(b->text()) + 16));
        grid->addWidget(b, at / 2, at % 2);
        ++at;
    }
    v->addLayout(grid);
    v->addStretch(1);
    auto *arrowGrid = new QGridLayout;
    arrowGrid->setSpacing(2);
    for (int i = 0; i < arrows.size(); ++i)
        arrowGrid->addWidget(commandButton(column, arrows[i]), i / 2 * 2, i % 2);
    auto *label = new QLabel(column);
    label->setObjectName(QStringLiteral("lblPosizione"));
    label->setFont(Fonts::verdana(12, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(28);
    describe(label, QStringLiteral("Numero scheda"));
    arrowGrid->addWidget(label, 1, 0, 1, 2);
    v->addLayout(arrowGrid);
    if (position)
        *position = label;
    return column;
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

QFrame *tintedPanel(QWidget *parent, const QString &objectName, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, colour);
    frame->setPalette(pal);
    return frame;
}

QToolButton *pictureButton(
    QWidget *parent, const QString &objectName, const QString &caption, const QIcon &icon, const QString &status)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // Pictures take no focus, so a click leaves the typing box where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(64);
    describe(b, caption, status);
    return b;
}

void showMaximized(QWidget *window)
{
    if (const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

double scaleFor(const QSize &size, double maxFactor)
{
    const double ratio = std::min(size.width() / 1366.0, size.height() / 768.0);
    const double stepped = std::floor(ratio * 20) / 20;
    return std::clamp(stepped, 1.0, maxFactor);
}

void scaleWindow(QWidget *window, double factor)
{
    const char *const kFont = "bollaviaBaseFont";
    const char *const kWidth = "bollaviaBaseWidth";
    const char *const kHeight = "bollaviaBaseHeight";
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (w->isWindow() && w != window)
            continue;
        if (!w->property(kFont).isValid()) {
            w->setProperty(kFont, w->font().pointSizeF());
            w->setProperty(kWidth, w->minimumWidth() == w->maximumWidth() ? w->minimumWidth() : -1);
            w->setProperty(kHeight, w->minimumHeight() == w->maximumHeight() ? w->minimumHeight() : -1);
        }
        // Only fonts set on the widget itself: inherited ones follow their parent.
        if (w->testAttribute(Qt::WA_SetFont) && w->property(kFont).toDouble() > 0) {
            QFont f = w->font();
            f.setPointSizeF(w->property(kFont).toDouble() * factor);
            w->setFont(f);
        }
        if (const int width = w->property(kWidth).toInt(); width > 0)
            w->setFixedWidth(int(std::lround(width * factor)));
        if (const int height = w->property(kHeight).toInt(); height > 0)
            w->setFixedHeight(int(std::lround(height * factor)));
    }
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->parentWidget() ? window->parentWidget()->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

StatusLine::StatusLine(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("shpInfo"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 51, 153));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("panInfo"));
    m_label->setFont(Fonts::tahoma(12));
    m_label->setPalette(pal);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(m_label);
    describe(this, QStringLiteral("Barra di stato"));
}

QString StatusLine::text() const
{
    return m_label->text();
}

void StatusLine::setText(const QString &text)
{
    m_label->setText(text);
    m_label->setAccessibleName(text);
}

void StatusLine::setStartText(const QString &text)
{
    m_startText = text;
    setText(text);
}

void StatusLine::watch(QWidget *window)
{
    m_window = window;
    window->installEventFilter(this);
    window->setMouseTracking(true);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
}

QWidget *StatusLine::hovered() const
{
    // The deepest visible widget Qt marks as under the mouse.
    QWidget *at = m_window;
    while (at) {
        QWidget *inner = nullptr;
        const auto children = at->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            if (child->isVisible() && child->testAttribute(Qt::WA_UnderMouse) && !child->isWindow()) {
                inner = child;
                break;
            }
        }
        if (!inner)
            return at;
        at = inner;
    }
    return nullptr;
}

bool StatusLine::eventFilter(QObject *watched, QEvent *event)
{
    // Every showing of the window starts with the start text, until the mouse moves.
    if (watched == m_window && event->type() == QEvent::Show && !m_startText.isNull()) {
        setText(m_startText);
        return false;
    }
    // Only a moving mouse changes the line: a window that appears under a
    // still mouse keeps its start text. Leaving a control for the background
    // sends the background no Enter event, so each move looks again at the
    // widget under the mouse.
    if (event->type() != QEvent::MouseMove)
        return false;
    // A control shows its status text (its inner parts, such as a combo box's
    // edit, count as the control); the background, panels, labels and controls
    // without one empty the line.
    for (QWidget *w = hovered(); w && w != m_window; w = w->parentWidget()) {
        const QVariant status = w->property(kStatusProperty);
        if (status.isValid()) {
            setText(status.toString());
            return false;
        }
    }
    setText(QString());
    return false;
}

} // namespace FormKit
