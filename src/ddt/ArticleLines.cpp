/*
 * Builds the document's grid of article lines. There is one control per line and stem, made from
 * the DdtRecord fields that carry a stem, and the controls are laid out in a QStackedWidget of
 * PageCount pages with LinesPerPage rows each. m_controls holds the controls by [line - 1][stem],
 * and m_hosts holds any focus-frame widget that stands in a control's place in the grid. Key
 * handling goes in a fixed order: first the Enter chain, then the page keys, then the number-box
 * filters, which are installed last so they see each key first. Results reach the window through
 * amountKeyPressed, importRequested and numberRefused.
 */
#include "ddt/ArticleLines.h"

#include "ddt/DdtControls.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The columns of a page, left to right.
struct Column {
    LineStem stem;
    const char *caption;    // heading above the column
    const char *accessible; // followed by the line number
    const char *status;     // nullptr for none
    int width;              // pixels of the box; 0: its natural width, or the spare width for the description
};
// The order sets the grid columns 1 to 7, because column 0 holds the line number. Desc, the third
// entry, therefore lands in grid column 3.
const Column kColumns[] = {
    {LineStem::Quant, "Quant.", "Quant.", nullptr, 60},
    {LineStem::Codice, "Codice articolo:", "Codice articolo", nullptr, 150},
    {LineStem::Desc, "Descrizione:", "Descrizione", nullptr, 0},
    {LineStem::Prezzo, "Prezzo:", "Prezzo", nullptr, 90},
    {LineStem::PercSconto, "% Sc.", "% Sc.", nullptr, 60},
    {LineStem::Importo, "Importo tot.", "Importo tot.", nullptr, 96},
    {LineStem::Es, "Es.", "Es.", "Contrassegna come articolo esente da IVA.", 0},
};
// This must stay one past Desc's index in kColumns, or the spare width goes to another column.
constexpr int kStretchColumn = 3; // the description's grid column

// Enter moves along these; the amount and the import picture are skipped.
const LineStem kEntryOrder[]
    = {LineStem::Quant, LineStem::Codice, LineStem::Desc, LineStem::Prezzo, LineStem::PercSconto, LineStem::Es};
// The boxes whose text the amount is computed from.
const LineStem kNumberStems[] = {LineStem::Quant, LineStem::Prezzo, LineStem::PercSconto};

constexpr int kFocusFrame = 8; // pixels a focus frame host adds to its box's width

// For example 7 gives "07", which keeps the names grpPage01, lblNum07 and impMag30 at two digits.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Page 0 is 'A' and page 5 is 'F'.
QChar pageLetter(int page)
{
    return QLatin1Char(char('A' + page));
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString normalized(LineStem stem, const QString &text)
{
    // A text that is no number stays as typed, for Calcola and Save to name:
    // read as 0 it would be stored as 0,00.
    if (!ParseNumber(text))
        return text;
    // Price gets PriceText; quantity and discount get DecimalText.
    return stem == LineStem::Prezzo ? PriceText(text) : DecimalText(text);
}

} // namespace

ArticleLines::ArticleLines(QWidget *parent)
    : QWidget(parent)
{
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        // Fields without a stem are not line boxes and get no control here.
        if (!f.stem)
            continue;
        QWidget *w = DdtControls::create(f, this);
        // Any line and stem pair with no field stays nullptr from the {} initialiser.
        m_controls[size_t(f.line - 1)][size_t(*f.stem)] = w;
        // A null host means the box itself goes into the grid.
        m_hosts[size_t(f.line - 1)][size_t(*f.stem)] = DdtControls::focusHost(f, w);
    }

    m_pages = new QStackedWidget(this);
    // With Maximum, the lines never grow past their size hint, so a taller window gives them room
    // only through setRowSpacing.
    m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // The pages are built only after every control exists, because buildPage places them through
    // control().
    for (int page = 0; page < PageCount; ++page)
        m_pages->addWidget(buildPage(page));

    for (int line = 1; line <= LineCount; ++line) {
        QList<QWidget *> chain;
        for (const LineStem stem : kEntryOrder)
            chain << control(stem, line);
        // There is one chain per line, following kEntryOrder.
        FormKit::enterChain(chain, false);
    }
    for (int line = 1; line <= LineCount; ++line) {
        for (const LineStem stem : kEntryOrder) {
            DdtControls::onEvent(control(stem, line), QEvent::KeyPress, [this, line, stem](QEvent *event) {
                return turnPage(static_cast<QKeyEvent *>(event)->key(), pageOf(line), stem);
            });
        }
    }
    // Installed last, so they see every key first, Enter included, before the
    // Enter chain or the page keys take it.
    for (int line = 1; line <= LineCount; ++line) {
        for (const LineStem stem : kNumberStems) {
            // This assumes every number stem was created as a QLineEdit.
            auto *box = qobject_cast<QLineEdit *>(control(stem, line));
            DdtControls::onEvent(box, QEvent::KeyPress, [this, line](QEvent *) {
                // Any key press, even one the box refuses, blanks the results it affects.
                emit amountKeyPressed(line);
                // Returning false lets the key go on to the Enter chain, the page keys and the
                // box.
                return false;
            });
            DdtControls::onEvent(box, QEvent::FocusOut, [this, line, stem](QEvent *event) {
                // A message box or menu taking the focus is not the user leaving the box.
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    leaveNumberBox(line, stem);
                return false;
            });
        }
    }
}

void ArticleLines::setRowSpacing(int pixels)
{
    // Every page gets the same spacing, so turning pages does not change the height.
    for (int page = 0; page < m_pages->count(); ++page) {
        if (auto *grid = qobject_cast<QGridLayout *>(m_pages->widget(page)->layout()))
            grid->setVerticalSpacing(pixels);
        m_pages->widget(page)->updateGeometry();
    }
    // At once, so the window can measure the room the new spacing takes.
    m_pages->updateGeometry();
    updateGeometry();
}

int ArticleLines::rowSpacing() const
{
    // Page 0 stands for all pages, since setRowSpacing sets them alike.
    auto *grid = qobject_cast<QGridLayout *>(m_pages->widget(0)->layout());
    return grid ? grid->verticalSpacing() : 0;
}

QWidget *ArticleLines::buildPage(int page)
{
    auto *grp = new QFrame;
    grp->setObjectName(QStringLiteral("grpPage") + twoDigits(page + 1));
    grp->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(grp);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    // For example, page 1 reads "Articoli (pagina B di 6)".
    auto *pageTitle = new QLabel(QStringLiteral("Articoli (pagina %1 di %2)").arg(pageLetter(page)).arg(PageCount));
    pageTitle->setFont(Fonts::verdana(9, true));
    grid->addWidget(pageTitle, 0, 0, 1, 2);
    int col = 1;
    for (const Column &c : kColumns) {
        auto *heading = new QLabel(QString::fromUtf8(c.caption));
        heading->setFont(Fonts::verdana(8, true));
        // The headings go on row 1 from column 1, above their boxes.
        grid->addWidget(heading, 1, col++);
    }
    for (int i = 0; i < LinesPerPage; ++i) {
        const int line = page * LinesPerPage + i + 1;
        const int row = i + 2;
        auto *num = new QLabel(QStringLiteral("%1.").arg(line));
        num->setObjectName(QStringLiteral("lblNum") + twoDigits(line));
        num->setFont(Fonts::verdana(9, true));
        grid->addWidget(num, row, 0);
        col = 1;
        for (const Column &c : kColumns) {
            QWidget *box = control(c.stem, line);
            QWidget *host = m_hosts[size_t(line - 1)][size_t(c.stem)];
            FormKit::describe(box, QStringLiteral("%1 %2").arg(QString::fromUtf8(c.accessible)).arg(line),
                c.status ? QString::fromUtf8(c.status) : QString());
            // Columns with width 0 (description and exempt) keep their natural or stretched width.
            if (c.width)
                (host ? host : box)->setFixedWidth(c.width + (host ? kFocusFrame : 0));
            grid->addWidget(host ? host : box, row, col++);
        }
        QToolButton *imp = FormKit::pictureButton(this, QStringLiteral("impMag") + twoDigits(line), QString(),
            FormKit::icon(QStringLiteral("article")), QStringLiteral("Importa i dati dell'articolo dal magazzino."));
        imp->setToolButtonStyle(Qt::ToolButtonIconOnly);
        imp->setIconSize(QSize(18, 18));
        imp->setMinimumWidth(18 + 6);
        imp->setAccessibleName(QStringLiteral("Importa articolo %1").arg(line));
        connect(imp, &QToolButton::clicked, this, [this, line] { emit importRequested(line); });
        // The import picture takes column 8, after the seven columns.
        grid->addWidget(imp, row, col);
    }
    grid->setColumnStretch(kStretchColumn, 1);
    auto *arrows = new QHBoxLayout;
    // The first page has no back arrow and the last has no forward arrow.
    if (page > 0)
        arrows->addWidget(pageArrow(page, page - 1));
    arrows->addStretch();
    if (page < PageCount - 1)
        arrows->addWidget(pageArrow(page, page + 1));
    // Row LinesPerPage + 2 (7), spanning all nine columns: the number, seven boxes and the import
    // picture.
    grid->addLayout(arrows, LinesPerPage + 2, 0, 1, int(std::size(kColumns)) + 2);
    return grp;
}

QToolButton *ArticleLines::pageArrow(int page, int target)
{
    const bool back = target < page;
    QToolButton *b = FormKit::pictureButton(this,
        (back ? QStringLiteral("imgIndietro_") : QStringLiteral("imgAvanti_")) + pageLetter(page),
        back ? QStringLiteral("Indietro") : QStringLiteral("Avanti"),
        FormKit::icon(back ? QStringLiteral("previous") : QStringLiteral("next")),
        back ? QStringLiteral("Visualizza i cinque articoli precedenti.")
             : QStringLiteral("Visualizza i prossimi cinque articoli."));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // This puts the forward arrow's icon to the right of its text.
    if (!back)
        b->setLayoutDirection(Qt::RightToLeft);
    b->setIconSize(QSize(18, 18));
    b->setAccessibleName(back ? QStringLiteral("Articoli precedenti") : QStringLiteral("Articoli successivi"));
    // Reached with Tab, so the pages can be turned without a mouse; a click
    // still leaves the focus to the page it shows.
    b->setFocusPolicy(Qt::TabFocus);
    connect(b, &QToolButton::clicked, this, [this, target] { showPage(target); });
    // Page keys on an arrow turn relative to that arrow's own page and land on the quantity box.
    DdtControls::onEvent(b, QEvent::KeyPress, [this, b, page](QEvent *event) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnter(key)) {
            b->click();
            // Consumed, so Enter triggers only the click.
            return true;
        }
        return turnPage(key, page, LineStem::Quant);
    });
    return b;
}

bool ArticleLines::turnPage(int key, int page, LineStem column)
{
    // Out-of-range pages are ignored by showPage, but the key still counts as handled: Page Up on
    // page A is swallowed.
    if (key == Qt::Key_PageDown)
        showPage(page + 1, column);
    else if (key == Qt::Key_PageUp)
        showPage(page - 1, column);
    else
        return false;
    return true;
}

QWidget *ArticleLines::control(LineStem stem, int line) const
{
    // Only checked in debug builds; in release, at() throws std::out_of_range on a bad line.
    Q_ASSERT(line >= 1 && line <= LineCount);
    return m_controls.at(size_t(line - 1)).at(size_t(stem));
}

QString ArticleLines::text(LineStem stem, int line) const
{
    return DdtControls::text(control(stem, line));
}

void ArticleLines::setText(LineStem stem, int line, const QString &text)
{
    DdtControls::setText(control(stem, line), text);
}

void ArticleLines::blankAmount(int line)
{
    setText(LineStem::Importo, line, QString());
}

bool ArticleLines::leaveNumberBox(int line, LineStem stem)
{
    auto *box = qobject_cast<QLineEdit *>(control(stem, line));
    const FormKit::DecimalCheck check = FormKit::checkLeaving(box);
    // Any result other than Fine leaves the text as typed and only signals the refusal.
    if (check != FormKit::DecimalCheck::Fine) {
        emit numberRefused(line, stem, check, box->text());
        return false;
    }
    box->setText(normalized(stem, box->text()));
    return true;
}

bool ArticleLines::finishEditing()
{
    for (int line = 1; line <= LineCount; ++line) {
        for (const LineStem stem : kNumberStems) {
            // Only one box can hold the focus, so the first match decides. With no number box
            // focused, there is nothing to refuse and the result is true.
            if (control(stem, line)->hasFocus())
                return leaveNumberBox(line, stem);
        }
    }
    return true;
}

int ArticleLines::focusedLine() const
{
    const QWidget *focus = QApplication::focusWidget();
    for (int line = 1; line <= LineCount; ++line) {
        for (const QWidget *w : m_controls.at(size_t(line - 1))) {
            // isAncestorOf also finds a control whose focus sits in a child widget; the null check
            // skips pairs that have no control.
            if (w && focus && (w == focus || w->isAncestorOf(focus)))
                return line;
        }
    }
    return 0;
}

int ArticleLines::currentPage() const
{
    return m_pages->currentIndex();
}

int ArticleLines::pageOf(int line)
{
    return (line - 1) / LinesPerPage;
}

void ArticleLines::showPage(int page, LineStem column)
{
    if (page < 0 || page >= PageCount)
        return;
    m_pages->setCurrentIndex(page);
    // The first line of the page gets the focus, in the requested column.
    control(column, page * LinesPerPage + 1)->setFocus();
}

void ArticleLines::showPageOf(int line)
{
    // Unlike showPage, this leaves the focus where it is.
    m_pages->setCurrentIndex(pageOf(line));
}
