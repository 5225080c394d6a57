#include "FormKit.h"

#include "FixedText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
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

namespace FormKit {

namespace {

const char kStatusProperty[] = "bollaviaStatus";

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

// Discards key presses the rule refuses before the edit sees them.
class KeyRuleFilter : public QObject
{
public:
    KeyRuleFilter(QObject *parent, InputRule rule)
        : QObject(parent)
        , m_rule(rule)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        const bool editingKey = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
            || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        const QString t = key->text();
        const QChar c = t.size() == 1 ? t[0] : QChar();
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        switch (m_rule) {
        case InputRule::DigitsOnly:
            return !editingKey && !digit;
        case InputRule::DigitsComma:
            return !editingKey && !digit && c != QLatin1Char(',');
        case InputRule::LettersDigits:
            return !editingKey && !digit && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                && !(c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        case InputRule::Excluded:
        case InputRule::Description:
            for (const QChar ch : t) {
                if (m_rule == InputRule::Excluded ? isExcludedChar(ch) : isDescriptionKey(ch))
                    return true;
            }
            return false;
        default:
            return false;
        }
        return false;
    }

private:
    InputRule m_rule;
};

bool filtersKeys(InputRule rule)
{
    return rule == InputRule::DigitsOnly || rule == InputRule::Excluded || rule == InputRule::LettersDigits
        || rule == InputRule::DigitsComma || rule == InputRule::Description;
}

void replaceKeepingCursor(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return;
    const int cursor = edit->cursorPosition();
    const int removedBefore = int(edit->text().size() - text.size());
    edit->setText(text);
    edit->setCursorPosition(std::max(0, std::min(int(text.size()), cursor - std::max(0, removedBefore))));
}

} // namespace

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

void applyRule(QLineEdit *edit, InputRule rule)
{
    switch (rule) {
    case InputRule::Free:
        break;
    case InputRule::DigitsOnly:
    case InputRule::Excluded:
    case InputRule::LettersDigits:
    case InputRule::DigitsComma:
    case InputRule::Description:
        edit->installEventFilter(new KeyRuleFilter(edit, rule));
        break;
    case InputRule::Upper:
    case InputRule::Province:
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            replaceKeepingCursor(edit, FixedText::upperAscii(FixedText::trimLow(text)));
        });
        if (rule == InputRule::Province)
            edit->setMaxLength(2);
        break;
    case InputRule::Trim:
        QObject::connect(edit, &QLineEdit::textEdited, edit,
            [edit](const QString &text) { replaceKeepingCursor(edit, FixedText::trimLow(text)); });
        break;
    }
}

void applyRule(QComboBox *box, InputRule rule)
{
    QLineEdit *edit = box->lineEdit();
    if (!edit)
        return;
    applyRule(edit, rule);
    // The box hands its key presses and focus changes straight to its edit,
    // past the edit's event filters, so the box itself is watched.
    if (filtersKeys(rule))
        box->installEventFilter(new KeyRuleFilter(box, rule));
    if (rule != InputRule::Province)
        return;
    // The list offers codes; the box still accepts any two characters.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    class LeaveFilter : public QObject
    {
    public:
        explicit LeaveFilter(QLineEdit *edit)
            : QObject(edit)
            , m_edit(edit)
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
    box->installEventFilter(new LeaveFilter(edit));
}

bool isExcludedChar(QChar c)
{
    static const QString excluded = QStringLiteral("&/<>£°ÀÁÂÄÇÈÉÊËÌÍÎÏÑÒÓÔÖÙÚÛÜàáâäçèéêëìíîïñòóôöùúûü") + QChar(0x80);
    return excluded.contains(c);
}

bool isDescriptionKey(QChar c)
{
    return c != QChar(0xB0) && isExcludedChar(c);
}

const QStringList &provinceCodes()
{
    static const QStringList codes
        = QStringLiteral("AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS CT "
                         "CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN MO MS "
                         "MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI "
                         "SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV")
              .split(QLatin1Char(' '));
    return codes;
}

QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    describe(b, caption);
    return b;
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

QFont font(const QString &family, int pointSize, bool bold)
{
    return QFont(family, pointSize, bold ? QFont::Bold : QFont::Normal);
}

void installFontSubstitutes()
{
    // Substitutes only take effect where the family itself is missing, so they
    // are set without asking the font database (which would load it at start-up).
    QFont::insertSubstitutions(
        QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(
        QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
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
    m_label->setFont(FormKit::font(QStringLiteral("Tahoma"), 12));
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

void StatusLine::watch(QWidget *window)
{
    window->installEventFilter(this);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(this);
}

bool StatusLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Enter)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    // Controls show their status text; the background, panels, labels and
    // controls without one empty the line.
    setText(statusText(w));
    return false;
}

} // namespace FormKit
