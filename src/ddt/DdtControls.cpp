/*
 * Builds and reads the widgets of record fields according to each DdtRecord::Field. create makes,
 * styles and names the control for its kind. focusHost wraps edits and combos in a focus frame.
 * text and setText work on whichever of QLineEdit, QComboBox or QLabel the widget is. onEvent
 * attaches a handler for one event type through a small filter object owned by the watched object.
 */
#include "ddt/DdtControls.h"

#include "storage/Figures.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace DdtControls {

namespace {

// Parented to the watched object, so the hook and its filter are deleted together with that
// object.
class EventHook : public QObject
{
public:
    EventHook(QObject *watched, QEvent::Type type, std::function<bool(QEvent *)> handler)
        : QObject(watched)
        , m_type(type)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    // Events of other types always pass on; for the chosen type the handler's result decides
    // whether the event stops.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == m_type && m_handler(event); }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent *)> m_handler;
};

} // namespace

QWidget *create(const DdtRecord::Field &f, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (f.control) {
    case DdtRecord::Control::Edit: {
        auto *e = new QLineEdit(parent);
        e->setFont(Fonts::verdana(9));
        FormKit::applyRule(e, f.rule, f.maxLength);
        // Tax codes and VAT numbers show whole.
        if (f.id == DdtField::CodFiscDitta || f.id == DdtField::CodFiscCliente)
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("MRTMTT25D09F205Z")) + 14);
        else if (f.id == DdtField::IvaDitta || f.id == DdtField::IvaCliente)
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("01234567890")) + 14);
        w = e;
        break;
    }
    case DdtRecord::Control::Combo: {
        auto *c = new QComboBox(parent);
        c->setEditable(true);
        // The combo lists the province codes and starts with none chosen; being editable, it also
        // takes typed text.
        c->addItems(FormKit::provinceCodes());
        c->setMaxVisibleItems(16);
        c->setCurrentIndex(-1);
        c->setFont(Fonts::verdana(9));
        FormKit::applyRule(c, f.rule, f.maxLength);
        c->setMinimumWidth(58);
        w = c;
        break;
    }
    case DdtRecord::Control::Label: {
        auto *l = new QLabel(parent);
        // The height of a default QLineEdit makes figure labels line up with the edit boxes beside
        // them.
        l->setFixedHeight(QLineEdit().sizeHint().height());
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(Fonts::verdana(9, f.id == DdtField::TotFattura));
        // Wide enough for every digit the field holds, and the same width whatever it shows.
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(QString(f.capacity + 1, QLatin1Char('0'))) + 12);
        // Autofill with a white window colour gives the label the white background of a box.
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Qt::white);
        l->setPalette(pal);
        FormKit::showsFigure(l);
        w = l;
        break;
    }
    case DdtRecord::Control::Check:
        w = new QCheckBox(parent);
        break;
    // A holder keeps a value without showing it; as a QLabel it is still reached by text and
    // setText.
    case DdtRecord::Control::Holder:
        w = new QLabel(parent);
        w->hide();
        break;
    }
    // For example, a Check field "Abc" gets "chkAbc", and an Edit or Combo field gets "txtAbc".
    w->setObjectName(f.controlName());
    return w;
}

QWidget *focusHost(const DdtRecord::Field &f, QWidget *control)
{
    if (f.control != DdtRecord::Control::Edit && f.control != DdtRecord::Control::Combo)
        return nullptr;
    // mid(3) drops the three-letter prefix, so "txtAbc" gives the frame "effAbc".
    return FormKit::withFocusFrame(control, QStringLiteral("eff") + f.controlName().mid(3));
}

QString text(const QWidget *w)
{
    // A combo is not itself a QLineEdit, so it falls to the second test. A check box matches none
    // of the three and gives an empty string.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return QString();
}

void setText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        e->setCursorPosition(0); // a long text shows its beginning
    } else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        FormKit::setFigure(l, text);
}

void onEvent(QObject *watched, QEvent::Type type, std::function<bool(QEvent *)> handler)
{
    // No delete is needed: the hook's parent is watched.
    new EventHook(watched, type, std::move(handler));
}

} // namespace DdtControls
