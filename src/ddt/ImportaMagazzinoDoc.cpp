/*
 * A search window over the product archive that shows one card's code, description and stock, and
 * hands code, description, price and a quantity to the Fill callback for one document line. Both
 * import buttons first reread the selected card through selectedCard. importWithDecrease then
 * takes the quantity from the card inside RecordFile::update, checking again that the card still
 * matches its list line. importWithoutDecrease fills the line from the card as read. putBack
 * reverses a take on the card when its code still matches, and m_warning lets only one quantity
 * warning show at a time.
 */
#include "ddt/ImportaMagazzinoDoc.h"

#include "storage/Figures.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/NumberText.h"
#include "storage/RecordFile.h"
#include "warehouse/ProductLists.h"
#include "warehouse/StockTake.h"
#include "warehouse/TrovaMagazzino.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

SearchWindow::Look look()
{
    SearchWindow::Look l;
    l.objectName = QStringLiteral("frmImportaMagazzinoDoc");
    l.caption = QStringLiteral(" Importa articoli da magazzino");
    l.criteria = TfrmTrovaMagazzino::criteria();
    l.countPrefix = QStringLiteral("Il presente elenco contiene ");
    l.list.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
    l.list.opening = ListOptions::Opening::ClickStaysOpen;
    return l;
}

// Reads one field of a fixed-length product record at the offset and capacity the field table
// gives, with blanks removed at both ends; the record must hold at least ProductRecord::Size
// bytes.
QString trimmedField(const QByteArray &record, ProductRecord::Index index)
{
    const ProductRecord::Field &f = ProductRecord::fields()[size_t(index)];
    return FixedText::trimLow(FixedText::load(record.constData() + f.offset, f.capacity));
}

} // namespace

TfrmImportaMagazzinoDoc::TfrmImportaMagazzinoDoc(Platform &platform, QWidget *parent)
    : SearchWindow(platform, look(), parent)
{
    auto detail = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFont(Fonts::verdana(10, true));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumHeight(24);
        return l;
    };
    m_code = detail("lblCodice");
    m_description = detail("lblDescrizione");
    m_stock = detail("lblGiacenza");
    FormKit::showsFigure(m_stock);
    // The quantity box starts at "0", takes digits and a comma up to six characters, and is
    // watched by eventFilter so its text can be rewritten when the focus leaves it.
    m_quantity = new QLineEdit(QStringLiteral("0"), this);
    m_quantity->setObjectName(QStringLiteral("txtQuant"));
    m_quantity->setFont(Fonts::verdana(10, true));
    FormKit::applyRule(m_quantity, FormKit::InputRule::DigitsComma, 6);
    FormKit::describe(m_quantity, QStringLiteral("Quantità da scaricare"));
    m_quantity->installEventFilter(this);
    QPushButton *without = FormKit::button(
        this, QStringLiteral("btnNonAggiornare"), QStringLiteral("Importa articolo senza aggiornare giacenza"));
    QPushButton *with
        = FormKit::button(this, QStringLiteral("btnAggiorna"), QStringLiteral("Importa articolo e aggiorna giacenza"));

    auto *grid = new QGridLayout;
    grid->setContentsMargins(12, 0, 12, 0);
    const std::pair<const char *, QWidget *> cells[] = {{"Codice articolo:", m_code}, {"Descrizione:", m_description},
        {"Giacenza attuale:", m_stock}, {"Quantità da scaricare:", m_quantity}};
    int column = 0;
    for (const auto &[caption, widget] : cells) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, column);
        grid->addWidget(widget, 1, column);
        ++column;
    }
    // Column 1 holds the description, which takes any extra width.
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch(1);
    buttons->addWidget(without);
    buttons->addWidget(with);
    addResultsRow(grid);
    addResultsRow(buttons);

    // Enter in the quantity box leads to the button that takes the quantity from stock.
    FormKit::enterMovesTo(m_quantity, with);
    connect(with, &QPushButton::clicked, this, &TfrmImportaMagazzinoDoc::importWithDecrease);
    connect(without, &QPushButton::clicked, this, &TfrmImportaMagazzinoDoc::importWithoutDecrease);
}

bool TfrmImportaMagazzinoDoc::putBack(const QString &archivePath, const Article &taken)
{
    // There is nothing to give back when no card was taken from (record 0) or no quantity was
    // taken; record is 1-based, so card 1 is file index 0 below.
    if (taken.record < 1 || taken.quantity.isEmpty())
        return false;
    bool given = false;
    RecordFile file(archivePath, ProductRecord::Size);
    // The && chain stops at the first failing step: a failed open skips the update, and a failed
    // update skips the close. Inside, a card whose code no longer matches the article is kept
    // unchanged.
    const bool written = file.openOrCreate() && file.update(taken.record - 1, [&](QByteArray &record) {
        if (trimmedField(record, ProductRecord::Codice) != taken.code)
            return RecordFile::Change::Keep;
        given = StockTake::putBack(record, taken.quantity).outcome == StockTake::Outcome::Taken;
        return given ? RecordFile::Change::Write : RecordFile::Change::Keep;
    }) && file.close();
    // True only when every file step succeeded and the stock take accepted the return; a card with
    // another code gives false and its bytes stay as they were.
    return written && given;
}

QString TfrmImportaMagazzinoDoc::changedCardWarning()
{
    return QStringLiteral("Attenzione: la scheda è stata modificata, ripetere la ricerca.");
}

QString TfrmImportaMagazzinoDoc::selectFirstWarning()
{
    return QStringLiteral(
        "Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");
}

QString TfrmImportaMagazzinoDoc::moreThanStockWarning()
{
    return QStringLiteral("Attenzione: la quantità da scaricare non può essere superiore alla giacenza in "
                          "magazzino.\n\r\n\rIndicare una quantità inferiore oppure utilizzare il pulsante per "
                          "importare l'articolo senza aggiornare la giacenza.");
}

void TfrmImportaMagazzinoDoc::setLine(int line)
{
    m_mode = QStringLiteral("ddt_art_%1").arg(line, 2, 10, QLatin1Char('0'));
}

void TfrmImportaMagazzinoDoc::setQuantity(const QString &quantity)
{
    m_quantity->setText(quantity);
}

QString TfrmImportaMagazzinoDoc::archivePath() const
{
    return platform().programFile(ProductLists::archiveName());
}

int TfrmImportaMagazzinoDoc::recordSize() const
{
    return ProductRecord::Size;
}

QString TfrmImportaMagazzinoDoc::listLine(const char *record) const
{
    return StockTake::importLine(record);
}

void TfrmImportaMagazzinoDoc::openRecord(const QByteArray &record, qint64 number)
{
    // m_position keeps the 1-based card number of the card now shown in the detail labels.
    m_position = number;
    m_code->setText(trimmedField(record, ProductRecord::Codice));
    m_description->setText(trimmedField(record, ProductRecord::Descrizione));
    FormKit::setFigure(m_stock, trimmedField(record, ProductRecord::Giacenza));
}

QString TfrmImportaMagazzinoDoc::withoutStock(const QString &line)
{
    // The list line is cut at its last "  Giacenza: " so that two lines of the same card compare
    // equal after its stock has moved; a line without that marker is compared whole.
    const qsizetype stock = line.lastIndexOf(QLatin1String("  Giacenza: "));
    return FixedText::trimLow(stock < 0 ? line : line.left(stock));
}

bool TfrmImportaMagazzinoDoc::stillListed(const char *record, const QString &line) const
{
    return withoutStock(listLine(record)) == withoutStock(line);
}

void TfrmImportaMagazzinoDoc::recordMissing()
{
    m_position = 0;
    m_code->clear();
    m_description->clear();
    m_stock->clear();
}

bool TfrmImportaMagazzinoDoc::selectedCard(QByteArray &record, qint64 &number, QString &listed)
{
    // With no selected row (-1), the user is warned and nothing is read.
    const int row = results().selectedRow();
    if (row < 0) {
        platform().message(this, Platform::MessageKind::Warning, selectFirstWarning());
        return false;
    }
    // The card the selected line was listed from, as it is in the file now:
    // never the card of a line clicked earlier.
    const ArchiveScan::Opened opened = results().findSelectedRecord();
    // If the scan could not go through the archive, the window closes as rejected without a
    // message here.
    if (!opened.complete) {
        reject();
        return false;
    }
    if (!opened.found) {
        recordMissing();
        platform().message(this, Platform::MessageKind::Warning, changedCardWarning());
        return false;
    }
    // number stays 1-based; the update in importWithDecrease subtracts one to get the file index.
    record = opened.found->record;
    number = opened.found->number;
    listed = results().model().line(row);
    return true;
}

void TfrmImportaMagazzinoDoc::fillDocument(const QByteArray &record, const QString &taken, qint64 number)
{
    // Without a Fill callback the article is dropped. A plain import passes an empty quantity and
    // card 0, which Article reads as no take, so putBack later refuses it.
    if (m_fill)
        m_fill({trimmedField(record, ProductRecord::Codice), trimmedField(record, ProductRecord::Descrizione),
            trimmedField(record, ProductRecord::Prezzo), taken, number});
}

void TfrmImportaMagazzinoDoc::importWithDecrease()
{
    QByteArray found;
    qint64 number = 0;
    QString listed;
    // A quantity no number reads would close the window with nothing taken.
    if (!checkQuantity() || !selectedCard(found, number, listed))
        return;
    // The text is read after checkQuantity has accepted it, so the take sees the same text the
    // check passed.
    const QString quantity = m_quantity->text();
    bool changedMeanwhile = false;
    // The stock is checked and changed on the card as it is in the file at
    // this moment, under the archive's lock, so two copies taking the same
    // article one after the other both take effect.
    StockTake::Result result{StockTake::Outcome::Unreadable, {}, {}};
    // This keeps a copy of the card as rewritten, so the document line gets the card's values
    // after the take.
    QByteArray changed;
    RecordFile file(archivePath(), ProductRecord::Size);
    // number - 1 turns the 1-based card number into the 0-based index that update expects.
    const bool written = file.openOrCreate() && file.update(number - 1, [&](QByteArray &record) {
        // Checked again under the lock: another workstation may have changed the card just now.
        if (!stillListed(record.constData(), listed)) {
            changedMeanwhile = true;
            return RecordFile::Change::Keep;
        }
        result = StockTake::take(record, quantity);
        changed = record;
        // Only a successful take is written; MoreThanStock or Unreadable leaves the card bytes
        // unchanged.
        return result.outcome == StockTake::Outcome::Taken ? RecordFile::Change::Write : RecordFile::Change::Keep;
    }) && file.close();
    // changedMeanwhile can only be set inside the update, so the card did change after the
    // listing: the details are cleared and the user is asked to search again.
    if (written && changedMeanwhile) {
        recordMissing();
        platform().message(this, Platform::MessageKind::Warning, changedCardWarning());
        return;
    }
    // The stock read under the lock replaces the one shown, so the user can choose a quantity that
    // fits; the window stays open.
    if (written && result.outcome == StockTake::Outcome::MoreThanStock) {
        FormKit::setFigure(m_stock, result.stock);
        platform().message(this, Platform::MessageKind::Warning, moreThanStockWarning());
        return;
    }
    // A file failure, or any outcome other than Taken (Unreadable is the starting value), closes
    // the window without touching the document.
    if (!written || result.outcome != StockTake::Outcome::Taken) {
        reject();
        return;
    }
    FormKit::setFigure(m_stock, result.stock);
    // The line gets the quantity in the form quantityOnLeave gives it, together with the card
    // number that putBack needs to return it later.
    fillDocument(changed, StockTake::quantityOnLeave(quantity), number);
    accept();
}

void TfrmImportaMagazzinoDoc::importWithoutDecrease()
{
    QByteArray found;
    qint64 number = 0;
    QString listed;
    if (!selectedCard(found, number, listed))
        return;
    // Only the card read by selectedCard is used; the archive is not written, and the line gets no
    // quantity and card 0.
    fillDocument(found);
    accept();
}

bool TfrmImportaMagazzinoDoc::eventFilter(QObject *watched, QEvent *event)
{
    // Only the quantity box's focus-out is handled, and the event is always passed on by returning
    // false.
    if (watched != m_quantity || event->type() != QEvent::FocusOut)
        return false;
    // A message box or menu taking the focus is not the user leaving the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // A text that passes the check is rewritten in the form quantityOnLeave gives it, which is the
    // same form importWithDecrease hands to the document.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && checkQuantity())
        m_quantity->setText(StockTake::quantityOnLeave(m_quantity->text()));
    return false;
}

bool TfrmImportaMagazzinoDoc::checkQuantity()
{
    FormKit::DecimalCheck check = FormKit::checkLeaving(m_quantity);
    // What leaving the box let through earlier and no number reads.
    if (check == FormKit::DecimalCheck::Fine && !FixedText::trimLow(m_quantity->text()).isEmpty()
        && !ParseNumber(m_quantity->text()))
        check = FormKit::DecimalCheck::Unreadable;
    if (check == FormKit::DecimalCheck::Fine)
        return true;
    // The message box and setFocus both move the focus, which runs eventFilter and this check
    // again. While m_warning is true, that nested run returns false without a second warning, and
    // QScopedValueRollback clears the flag when the block ends.
    if (!m_warning) {
        const QScopedValueRollback<bool> warning(m_warning, true);
        platform().message(this, Platform::MessageKind::Warning,
            FormKit::decimalWarning(check, QStringLiteral("Quantità da scaricare"), m_quantity->text()));
        m_quantity->setFocus();
    }
    return false;
}

void TfrmImportaMagazzinoDoc::open(Platform &platform, QWidget *parent, int line, const QString &quantity, Fill fill)
{
    // The window lives on the stack and is destroyed when runModal returns; a blank quantity
    // leaves the box at its starting "0".
    TfrmImportaMagazzinoDoc window(platform, parent);
    window.setLine(line);
    const QString trimmed = FixedText::trimLow(quantity);
    if (!trimmed.isEmpty())
        window.setQuantity(trimmed);
    window.setFill(std::move(fill));
    platform.runModal(window);
}
