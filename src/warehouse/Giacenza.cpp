/*
 * A stock update dialog. The current stock and a quantity are typed as decimals, and Calcola
 * totale combines them into a read-only total, adding or subtracting as chosen at construction.
 * Applica e chiudi hands that total back. computeTotal refuses unreadable figures, the event
 * filter resets and reformats the two editable boxes, and open() ties these together for one modal
 * run.
 */
#include "warehouse/Giacenza.h"

#include "platform/Platform.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/NumberText.h"
#include "warehouse/ProductCalc.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGiacenza::TfrmGiacenza(bool add, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_add(add)
{
    setObjectName(QStringLiteral("frmGiacenza"));
    setWindowTitle(QStringLiteral(" Aggiornamento giacenza"));
    auto makeBox = [this](const char *name) {
        auto *edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFont(Fonts::verdana(12, true));
        return edit;
    };
    m_current = makeBox("txtGiacenza");
    m_quantity = makeBox("txtAggiunta");
    m_total = makeBox("txtTotale");
    // The total is only ever written by preset and computeTotal.
    m_total->setReadOnly(true);
    // Decimal, as stock is: an import may take 2,5 of an article.
    for (QLineEdit *e : {m_current, m_quantity}) {
        FormKit::applyRule(e, FormKit::InputRule::DigitsComma);
        e->installEventFilter(this);
    }
    auto *currentLabel = new QLabel(QStringLiteral("Giacenza attuale:"), this);
    // The label follows the add flag. It also becomes the quantity box's accessible name and the
    // name used in its warnings.
    m_quantityLabel
        = new QLabel(add ? QStringLiteral("Quantità da aggiungere:") : QStringLiteral("Quantità da sottrarre:"), this);
    m_quantityLabel->setObjectName(QStringLiteral("lblAggiunta"));
    currentLabel->setBuddy(m_current);
    m_quantityLabel->setBuddy(m_quantity);
    FormKit::describe(m_current, QStringLiteral("Giacenza attuale"));
    FormKit::describe(m_quantity, m_quantityLabel->text().chopped(1));
    FormKit::describe(m_total, QStringLiteral("Totale"));

    QPushButton *total = FormKit::button(this, QStringLiteral("btnTotale"), QStringLiteral("Calcola totale"));
    QPushButton *apply = FormKit::button(this, QStringLiteral("btnAggiorna"), QStringLiteral("Applica e chiudi"));
    QPushButton *cancel = FormKit::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Annulla"));

    auto *grid = new QGridLayout;
    grid->addWidget(currentLabel, 0, 0);
    grid->addWidget(FormKit::withFocusFrame(m_current, QStringLiteral("effGiacenza")), 0, 1);
    grid->addWidget(m_quantityLabel, 1, 0);
    grid->addWidget(FormKit::withFocusFrame(m_quantity, QStringLiteral("effAggiunta")), 1, 1);
    grid->addWidget(total, 2, 0);
    grid->addWidget(m_total, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);

    FormKit::enterMovesTo(m_current, m_quantity);
    FormKit::enterMovesTo(m_quantity, total);
    connect(total, &QPushButton::clicked, this, &TfrmGiacenza::computeTotal);
    // The total is recomputed before closing. An unreadable figure keeps the dialog open, with the
    // focus on that box.
    connect(apply, &QPushButton::clicked, this, [this] {
        if (computeTotal())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmGiacenza::preset(const QString &stock)
{
    m_current->setText(stock);
    // The total starts equal to the stock, so the dialog shows a matching total before the first
    // calculation.
    m_total->setText(stock);
    m_quantity->setText(QStringLiteral("0"));
}

bool TfrmGiacenza::computeTotal()
{
    for (QLineEdit *box : {m_current, m_quantity}) {
        const QString text = FixedText::trimLow(box->text());
        // An empty box passes here and is left to stockTotal. The first unreadable box stops the
        // loop, so at most one warning is shown.
        if (text.isEmpty() || ParseNumber(text))
            continue;
        // Never a total of 0 or a thousandth for a figure the user typed.
        if (m_platform) {
            const QString name
                = box == m_current ? QStringLiteral("Giacenza attuale") : m_quantityLabel->text().chopped(1);
            m_platform->message(this, Platform::MessageKind::Warning,
                FormKit::decimalWarning(FormKit::DecimalCheck::Unreadable, name, box->text()));
        }
        box->setFocus();
        return false;
    }
    const ProductCalc::StockChange out
        = ProductCalc::stockTotal({m_current->text(), m_quantity->text(), m_total->text()}, m_add);
    m_current->setText(out.current);
    m_quantity->setText(out.quantity);
    m_total->setText(out.total);
    return true;
}

bool TfrmGiacenza::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_current || watched == m_quantity)) {
        // A box already over 15 characters starts again with the digit typed.
        auto *edit = static_cast<QLineEdit *>(watched);
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // The box is cleared before the key reaches it, since the filter returns false. A digit
        // typed into a box of 16 or more characters therefore leaves just that digit, and keys
        // other than digits never clear the box.
        if (typed.size() == 1 && typed[0].isDigit() && edit->text().size() > 15)
            edit->clear();
    }
    // Only a figure that checkLeaving finds Fine is reformatted. Any other figure is left as
    // typed, for computeTotal to refuse.
    if (event->type() == QEvent::FocusOut && (watched == m_current || watched == m_quantity)) {
        auto *edit = static_cast<QLineEdit *>(watched);
        // Both keep their decimals; "1.000" gets its point back and is named
        // at the total, never read as 1.
        if (FormKit::checkLeaving(edit) == FormKit::DecimalCheck::Fine)
            edit->setText(ProductCalc::stockOnLeave(edit->text()));
    }
    return false;
}

void TfrmGiacenza::open(Platform &platform, QWidget *parent, bool add, const QString &stock, const Apply &apply)
{
    TfrmGiacenza window(add, parent);
    // The platform is set before the dialog runs, so that computeTotal can warn.
    window.setPlatform(&platform);
    window.preset(stock);
    if (platform.runModal(window) == QDialog::Accepted)
        apply(FixedText::trimLow(window.totalBox()->text()));
}
