/*
 * Builds a fixed-size modal dialog with one captioned box per entry of DdtTransport::boxes(), in
 * that order, and keeps each entry's line edit in m_boxes so that box() can map a field name to
 * its edit by position. setValues fills the boxes from the holders. values() reads them back
 * through DdtTransport::trimmed, and apply passes them to the target only in mode "ddt" before
 * accepting. The Porto entry is an editable combo whose list selection is dropped, and its text
 * kept, whenever it gains focus or the dialog is shown by the program. openForDdt is the usual
 * path: construct, set the mode, values and target, then run modally.
 */
#include "ddt/DatiTrasporto.h"

#include "ddt/DdtTransport.h"
#include "storage/FixedText.h"
#include "storage/FormKit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDatiTrasporto::TfrmDatiTrasporto(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmDatiTrasporto"));
    setWindowTitle(QStringLiteral(" Dati trasporto"));

    auto *instruction = new QLabel(QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul "
                                                  "pulsante Salva per salvare le modifiche."),
        this);
    instruction->setObjectName(QStringLiteral("lblIstruzioni"));
    instruction->setWordWrap(true);
    FormKit::describe(instruction, instruction->text());

    auto *grid = new QGridLayout;
    QList<QWidget *> enterOrder;
    int row = 0;
    // Each entry gets a caption named "tit" plus its field, and a control named after b.box,
    // placed on its own grid row.
    for (const DdtTransport::Box &b : DdtTransport::boxes()) {
        auto *caption = new QLabel(b.caption, this);
        caption->setObjectName(QStringLiteral("tit") + b.field);
        QWidget *control = nullptr;
        QLineEdit *edit = nullptr;
        // Porto is the one combo. m_boxes holds its line edit, so box() returns a QLineEdit for
        // every field. The filter is installed on both the combo and its edit because focus can
        // arrive on either.
        if (b.field == QLatin1String("Porto")) {
            m_porto = new QComboBox(this);
            m_porto->setEditable(true);
            m_porto->addItems(DdtTransport::portoChoices());
            // NoInsert keeps typed values that are not in the list out of the list; -1 then starts
            // with no item chosen.
            m_porto->setInsertPolicy(QComboBox::NoInsert);
            m_porto->setCurrentIndex(-1);
            m_porto->installEventFilter(this);
            edit = m_porto->lineEdit();
            edit->installEventFilter(this);
            control = m_porto;
        } else {
            edit = new QLineEdit(this);
            control = edit;
        }
        control->setObjectName(b.box);
        // For Porto the rule and length limit go on the combo's line edit, the same widget
        // values() reads.
        FormKit::applyRule(edit, FormKit::InputRule::Free, b.maxLength);
        // Room for a whole value of the box's length.
        control->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(b.maxLength, QLatin1Char('n'))) + 16);
        // The description is the caption without its last character.
        FormKit::describe(control, b.caption.chopped(1));
        caption->setBuddy(control);
        m_boxes << edit;
        enterOrder << control;

        grid->addWidget(caption, row, 0);
        // The frame host is named "eff" plus the box name from its fourth character on, e.g. a box
        // "txtAbc" gives "effAbc".
        grid->addWidget(FormKit::withFocusFrame(control, QStringLiteral("eff") + b.box.mid(3)), row, 1);
        // Fields whose name starts with "Ora" get a button that writes the current time and date
        // into their edit. NoFocus keeps the button out of the focus order.
        if (b.field.startsWith(QLatin1String("Ora"))) {
            auto *stamp = new QToolButton(this);
            stamp->setObjectName(QStringLiteral("imp") + b.field);
            stamp->setIcon(FormKit::icon(QStringLiteral("calendar")));
            stamp->setIconSize(QSize(24, 24));
            stamp->setAutoRaise(true);
            stamp->setFocusPolicy(Qt::NoFocus);
            FormKit::describe(stamp, QStringLiteral("Ora e data attuali"));
            connect(stamp, &QToolButton::clicked, this, [this, edit] { stampTime(edit); });
            grid->addWidget(stamp, row, 2);
        }
        ++row;
    }
    // Only the controls enter the chain, in grid order; the time buttons are left out.
    FormKit::enterChain(enterOrder, true);

    QPushButton *btnAnnulla = FormKit::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    QPushButton *btnApplica = FormKit::button(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));

    QHBoxLayout *buttons = FormKit::buttonRow({btnAnnulla, btnApplica});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size and stay at that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnApplica, &QPushButton::clicked, this, &TfrmDatiTrasporto::apply);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDatiTrasporto::openForDdt(Platform &platform, QWidget *parent, const FieldValues &holders, ApplyTarget apply)
{
    // The dialog lives on the stack and is destroyed when openForDdt returns, so the target can
    // only run inside runModal.
    TfrmDatiTrasporto window(platform, parent);
    window.setMode(QStringLiteral("ddt"));
    window.setValues(holders);
    window.setApplyTarget(std::move(apply));
    platform.runModal(window);
}

QLineEdit *TfrmDatiTrasporto::box(const QString &field) const
{
    const std::vector<DdtTransport::Box> &all = DdtTransport::boxes();
    for (size_t i = 0; i < all.size(); ++i) {
        // Index i in boxes() is index i in m_boxes, because the constructor appended one edit per
        // entry in the same order. An unknown field gives nullptr.
        if (all[i].field == field)
            return m_boxes.at(qsizetype(i));
    }
    return nullptr;
}

void TfrmDatiTrasporto::setValues(const FieldValues &holders)
{
    // Both loops walk the same list that built m_boxes, so box() never returns nullptr here.
    for (const DdtTransport::Box &b : DdtTransport::boxes())
        box(b.field)->setText(FixedText::trimLow(holders.value(b.field)));
}

FieldValues TfrmDatiTrasporto::values() const
{
    FieldValues out;
    for (const DdtTransport::Box &b : DdtTransport::boxes())
        out.insert(b.field, box(b.field)->text());
    return DdtTransport::trimmed(out);
}

void TfrmDatiTrasporto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, e.g. a restore after minimising. Only
    // the program's own show clears the Porto selection and puts the focus on the first box.
    if (event->spontaneous())
        return;
    clearPortoSelection();
    m_boxes.first()->setFocus(Qt::OtherFocusReason);
}

bool TfrmDatiTrasporto::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on to QDialog, so the focus change itself goes ahead.
    if (event->type() == QEvent::FocusIn && (watched == m_porto || watched == m_porto->lineEdit()))
        clearPortoSelection();
    return QDialog::eventFilter(watched, event);
}

void TfrmDatiTrasporto::clearPortoSelection()
{
    // Unselecting the list item would empty an editable box; its text stays.
    const QString text = m_porto->currentText();
    m_porto->setCurrentIndex(-1);
    m_porto->setEditText(text);
}

void TfrmDatiTrasporto::stampTime(QLineEdit *edit)
{
    // The date and time come from the platform, not read from the system clock here.
    edit->setText(DdtTransport::timeText(m_platform.today(), m_platform.now()));
}

void TfrmDatiTrasporto::apply()
{
    // In any other mode, or without a target, the values are dropped but the dialog still closes
    // as accepted.
    if (m_mode == QLatin1String("ddt") && m_target)
        m_target(values());
    accept();
}
