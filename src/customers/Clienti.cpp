/*
 * Shows and edits one customer card of the archive, one widget per record field whose section is
 * non-zero: check boxes for controls named "chk…", editable province combos for province rules,
 * and line edits for everything else. The constructor lays these widgets out in five sections by
 * each field's section and row numbers, then builds the command column and status frame. The
 * archive and the entry order are set up last, once every widget exists. The archive base class
 * moves data through the overrides: fillFromRecord and copyToRecord convert between record bytes
 * and per-field texts through text() and setText(). Attachment file and description fields have no
 * widget and are kept in m_hidden.
 */
#include "customers/Clienti.h"

#include "customers/AllegaCartella.h"
#include "customers/CustomerLists.h"
#include "customers/CustomerPage.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "shell/CardOutput.h"
#include "shell/Guida.h"
#include "shell/Links.h"
#include "storage/CardFrame.h"
#include "storage/Commands.h"
#include "storage/FieldTable.h"
#include "storage/FixedText.h"
#include "storage/FlagText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "validation/CheckWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

using namespace CustomerRecord;

// True for both province rules. These fields get a combo box and keep their natural width in the
// section layout.
bool isProvince(FormKit::InputRule rule)
{
    return rule == FormKit::InputRule::Province || rule == FormKit::InputRule::ExcludedProvince;
}

// The picture on the left of each section.
const char *const kSectionPictures[] = {"customer", "mail", "check", "info", "calendar"};

// The check and mail buttons beside their fields.
struct FieldButton {
    // The record field the button sits beside. Every entry matching a field adds one button after
    // that field's box.
    Index field;
    // Object name, used by buildCommandColumn to connect the click and by setUpEntryOrder to place
    // the button in the Tab chain.
    const char *name;
    const char *picture;
    const char *accessible;
    const char *status;
};

const FieldButton kFieldButtons[] = {
    {Email, "btnEmail", "mail", "Invia e-mail", "Invia una e-mail all'indirizzo indicato."},
    {CodFisc, "btnCodFisc", "check", "Controlla codice fiscale", "Controlla il codice fiscale."},
    {Carta, "btnCarta", "check", "Controlla carta di credito", "Controlla il numero di carta di credito."},
    {PartitaIva, "btnPartitaIva", "check", "Controlla partita IVA", "Controlla il numero di partita IVA."},
    {Iban, "btnIban", "check", "Controlla IBAN", "Controlla l'IBAN."},
};

} // namespace

TfrmClienti::TfrmClienti(Platform &platform, QWidget *parent)
    : ArchiveWindow(platform, parent)
{
    setObjectName(QStringLiteral("frmClienti"));
    setWindowTitle(QStringLiteral(" Bollavia - Anagrafica Clienti"));

    // One control per shown field, named, limited and ruled as the record table says.
    for (int i = 0; i < FieldCount; ++i) {
        const Field &f = fields()[size_t(i)];
        // Section 0 means the field is not shown, so its m_controls slot stays null. text() and
        // setText() fall back to m_hidden for such fields from File01 on.
        if (f.section == 0)
            continue;
        const QString name = QString::fromLatin1(f.control);
        QWidget *w = nullptr;
        if (name.startsWith(QLatin1String("chk"))) {
            auto *box = new QCheckBox(QString::fromUtf8(f.label), this);
            box->setFont(Fonts::verdana(10, true));
            w = box;
        } else if (isProvince(f.rule)) {
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->addItems(FormKit::provinceCodes());
            combo->setMaxVisibleItems(16);
            // With no current index, an empty card shows no province until setText() or the user
            // puts one in.
            combo->setCurrentIndex(-1);
            combo->setFont(Fonts::verdana(12, true));
            combo->setMinimumWidth(76);
            FormKit::applyRule(combo, f.rule, f.maxLength);
            w = combo;
        } else {
            auto *edit = new QLineEdit(this);
            edit->setFont(Fonts::verdana(12, true));
            FormKit::applyRule(edit, f.rule, f.maxLength);
            w = edit;
        }
        w->setObjectName(name);
        m_controls[size_t(i)] = w;
        // Check boxes go into the layout directly. Every other control is placed through a
        // focus-frame host named "eff" plus its control name after the first three characters.
        if (!qobject_cast<QCheckBox *>(w))
            m_hosts[size_t(i)] = FormKit::withFocusFrame(w, QStringLiteral("eff") + name.mid(3));
    }
    // The e-mail address is trimmed again when the box is left.
    control(Email)->installEventFilter(this);

    QList<QWidget *> sections;
    // Sections 1 to 5 match the five entries of kSectionPictures, which buildSection indexes as
    // section - 1.
    for (int section = 1; section <= 5; ++section)
        sections << buildSection(section);
    // The card frame hands back the status line, which starts watching this window only after the
    // archive and entry order exist.
    m_status = FormKit::cardFrame(this, sections, buildCommandColumn());

    // Runs after the command column is built, because that build stores the position label into
    // m_position.
    setUpArchive(m_position);
    setUpEntryOrder();
    m_status->watch(this);
    setMinimumSize(1200, 700);
}

TfrmClienti::~TfrmClienti() = default;

QString TfrmClienti::archiveName()
{
    return QStringLiteral("Clienti.pro");
}

QWidget *TfrmClienti::control(Index field) const
{
    return m_controls[size_t(field)];
}

// Reads a field by its widget type: an edit's text, a combo's current (possibly typed) text, or a
// check box as flag text. A field with no widget at or after File01 reads from m_hidden, counted
// from File01. Any other field yields an empty string.
QString TfrmClienti::text(Index field) const
{
    QWidget *w = control(field);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *b = qobject_cast<QCheckBox *>(w))
        return FlagText::text(b->isChecked());
    if (field >= File01)
        return m_hidden[size_t(field - File01)];
    return QString();
}

// Writes a field by its widget type, mirroring text(). A widgetless field at or after File01
// stores the value in m_hidden, and any other field ignores the value.
void TfrmClienti::setText(Index field, const QString &value)
{
    QWidget *w = control(field);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(value);
        e->home(false); // a long text shows its beginning
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // Dropping the selection first keeps a previous list entry from staying selected behind
        // the new edit text.
        c->setCurrentIndex(-1);
        c->setEditText(value);
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        // Neither "Sì" nor "No": the box stays as it is.
        if (const std::optional<bool> ticked = FlagText::read(FixedText::trimLow(value)))
            b->setChecked(*ticked);
    } else if (field >= File01) {
        m_hidden[size_t(field - File01)] = value;
    }
}

// Every field, widget-backed or hidden, so the result round-trips through CustomerRecord::write
// with nothing lost.
Values TfrmClienti::card() const
{
    Values values;
    for (int i = 0; i < FieldCount; ++i)
        values[size_t(i)] = text(Index(i));
    return values;
}

// Packs the texts into record bytes and lets the archive decide whether to leave the current card.
// Its answer is returned unchanged.
bool TfrmClienti::showCustomer(const Values &values, qint64 number)
{
    return m_archive->showFound(CustomerRecord::write(values), number);
}

QToolButton *TfrmClienti::fieldButton(
    const QString &name, const QString &picture, const QString &accessible, const QString &status)
{
    QToolButton *b = FormKit::pictureButton(this, name, QString(), FormKit::icon(picture), status);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(24, 24));
    b->setMinimumWidth(32);
    b->setAccessibleName(accessible);
    // Reachable with Tab right after its field.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Scans rows 1, 2, 3… and stops at the first row with no field of this section. A field whose row
// comes after a gap in the numbering is therefore never placed.
QWidget *TfrmClienti::buildSection(int section)
{
    QFrame *frame = FormKit::tintedPanel(this, QStringLiteral("bkgSezione%1").arg(section), QColor(228, 230, 234));
    auto *h = new QHBoxLayout(frame);
    h->setContentsMargins(8, 6, 10, 8);
    h->setSpacing(10);
    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("imgSezione%1").arg(section));
    picture->setPixmap(FormKit::icon(QString::fromLatin1(kSectionPictures[section - 1])).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    h->addWidget(picture);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(2);
    h->addLayout(rows, 1);

    // Advance of 'W' in the bold 12-point edit font, the widest-letter unit used to size
    // short-code boxes.
    const int wide = QFontMetrics(Fonts::verdana(12, true)).horizontalAdvance(QLatin1Char('W'));
    for (int row = 1;; ++row) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        bool any = false;
        for (int i = 0; i < FieldCount; ++i) {
            const Field &f = fields()[size_t(i)];
            if (f.section != section || f.row != row)
                continue;
            any = true;
            QWidget *box = control(Index(i));
            // A check box carries its own label, so it gets no caption or host and sits
            // bottom-aligned with the neighbouring boxes.
            if (auto *check = qobject_cast<QCheckBox *>(box)) {
                FormKit::describe(check, check->text(),
                    QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso."));
                line->addWidget(check, 0, Qt::AlignBottom);
                continue;
            }
            auto *cell = new QVBoxLayout;
            cell->setSpacing(0);
            auto *caption = new QLabel(QString::fromUtf8(f.label), frame);
            caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(f.control).mid(3));
            caption->setFont(Fonts::verdana(9));
            // The buddy lets the caption's mnemonic move focus into the box.
            caption->setBuddy(box);
            QString accessible = caption->text();
            if (accessible.endsWith(QLatin1Char(':')))
                accessible.chop(1);
            // Province captions get a fuller accessible name: ProvRes reads as residence, and
            // every other province field reads as birth.
            if (f.rule == FormKit::InputRule::Province || f.rule == FormKit::InputRule::ExcludedProvince)
                accessible
                    = i == ProvRes ? QStringLiteral("Provincia di residenza") : QStringLiteral("Provincia di nascita");
            FormKit::describe(box, accessible.trimmed());
            cell->addWidget(caption);
            QWidget *host = m_hosts[size_t(i)];
            auto *boxRow = new QHBoxLayout;
            boxRow->setSpacing(2);
            // The host takes stretch 1, so the field buttons beside it keep their own width.
            boxRow->addWidget(host, 1);
            for (const FieldButton &b : kFieldButtons) {
                if (b.field != i)
                    continue;
                QToolButton *button = fieldButton(QString::fromLatin1(b.name), QString::fromLatin1(b.picture),
                    QString::fromUtf8(b.accessible), QString::fromUtf8(b.status));
                boxRow->addWidget(button);
            }
            cell->addLayout(boxRow);
            // Short codes get a box their size; texts share the row by their length.
            if (f.maxLength <= 7 && !isProvince(f.rule)) {
                // For example, with maxLength 5 and a 'W' of 12 pixels, the box is 12 × 6 + 24 =
                // 96 pixels wide. The extra letter and 24 pixels leave room for the frame and
                // cursor.
                host->setFixedWidth(wide * (f.maxLength + 1) + 24);
                line->addLayout(cell, 0);
            } else if (isProvince(f.rule)) {
                line->addLayout(cell, 0);
            } else {
                // A tax code shows whole even with its widest letters.
                if (i == CodFisc)
                    box->setMinimumWidth(
                        QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("WWWWWW00W00W000W")) + 16);
                // The stretch factor is the field length capped at 60, so a 40-character and an
                // 80-character field on one row share it 40:60.
                line->addLayout(cell, std::min(f.maxLength, 60));
            }
        }
        // A row with no fields was never added to rows, so it is deleted here and ends the scan.
        if (!any) {
            delete line;
            break;
        }
        rows->addLayout(line);
    }
    return frame;
}

QWidget *TfrmClienti::buildCommandColumn()
{
    namespace Keys = FormKit::Keys;
    // The find and recontact windows get this wrapper, which drops showCustomer's answer.
    const CustomerLists::ShowCard show = [this](const Values &values, qint64 number) { showCustomer(values, number); };
    m_commands.build(this,
        {
            {Cmd::Nuovo, "cmdNuovo", "Nuovo", "new", "Prepara la schermata per la registrazione di una nuova scheda.",
                Keys::newCard(), [this] { archive().newCard(); }},
            {Cmd::Duplica, "cmdDuplica", "Duplica", "duplicate",
                "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.",
                Keys::alt(Qt::Key_D), [this] { archive().duplicate(); }},
            {Cmd::Salva, "cmdSalva", "Salva", "save", "Salva la scheda corrente in archivio.", Keys::save(),
                [this] { archive().save(); }},
            {Cmd::Trova, "cmdTrova", "Trova", "find", "Trova una scheda in archivio.", Keys::find(),
                [this, show] { TfrmTrovaClienti::openForCards(m_platform, this, show); }},
            {Cmd::Ricontatta, "cmdRicontatta", "Ricontatta", "calendar",
                "Visualizza l'elenco dei Clienti da ricontattare.", Keys::alt(Qt::Key_R),
                [this, show] { TfrmRicontatta::openForCards(m_platform, this, show); }},
            {Cmd::File, "cmdFile", "Allegati", "attach", "Allega file alla scheda corrente.", Keys::alt(Qt::Key_L),
                [this] { openAttachments(); }},
            {Cmd::Stampa, "cmdStampa", "Stampa", "print", "Stampa la scheda corrente.", Keys::print(),
                [this] { output(CardOutput::Kind::Print); }},
            {Cmd::Anteprima, "cmdAnteprima", "Anteprima", "preview", "Visualizza l'anteprima di stampa.",
                Keys::alt(Qt::Key_A), [this] { output(CardOutput::Kind::Preview); }},
            {Cmd::Pdf, "cmdPDF", "PDF", "pdf", "Esporta la scheda in formato PDF.", Keys::alt(Qt::Key_F),
                [this] { output(CardOutput::Kind::Pdf); }},
            {Cmd::Esporta, "cmdEsporta", "Esporta", "export",
                "Esporta le schede in archivio in un file di Microsoft Excel.", Keys::alt(Qt::Key_E),
                [this] {
                    // Runs only when an export opener is set; setOpeners also keeps the command
                    // disabled otherwise.
                    if (m_openers.exportArchive)
                        m_openers.exportArchive(*this);
                }},
            {Cmd::Guida, "cmdGuida", "Guida", "guide", "Visualizza la pagina della guida sensibile al contesto.",
                Keys::guide(), [this] { TfrmGuida::showTopic(m_platform, this, GuideTopics::Id::Customers); }},
            {Cmd::Esci, "cmdEsci", "Esci", "exit", "Esci da questa schermata di lavoro.", Keys::exit(),
                [this] { close(); }},
            {Cmd::Primo, "cmdPrimo", "Primo", "first", "Visualizza la prima scheda in archivio.", Keys::first(),
                [this] { archive().first(); }},
            {Cmd::Indietro, "cmdIndietro", "Indietro", "previous", "Visualizza la scheda precedente in archivio.",
                Keys::previous(), [this] { archive().previous(); }},
            {Cmd::Avanti, "cmdAvanti", "Avanti", "next", "Visualizza la scheda successiva in archivio.", Keys::next(),
                [this] { archive().next(); }},
            {Cmd::Ultimo, "cmdUltimo", "Ultimo", "last", "Visualizza l'ultima scheda in archivio.", Keys::last(),
                [this] { archive().last(); }},
        });
    // Twelve commands fill the main column and the four archive arrows sit below it. The column's
    // position label is written into m_position.
    QWidget *column = FormKit::cardCommandColumn(this,
        m_commands.actions({Cmd::Nuovo, Cmd::Duplica, Cmd::Salva, Cmd::Trova, Cmd::Ricontatta, Cmd::File, Cmd::Stampa,
            Cmd::Anteprima, Cmd::Pdf, Cmd::Esporta, Cmd::Guida, Cmd::Esci}),
        m_commands.actions({Cmd::Primo, Cmd::Indietro, Cmd::Avanti, Cmd::Ultimo}), &m_position);

    // Finds a field button by its object name among this window's children. The buttons already
    // exist because the constructor builds all five sections before this column.
    auto on = [this](const char *name, auto slot) {
        connect(findChild<QToolButton *>(QLatin1String(name)), &QToolButton::clicked, this, slot);
    };
    // The address is passed through FixedText::trimLow and quoted by Links before the mailto link
    // is opened.
    on("btnEmail",
        [this] { m_platform.shellOpen(Links::quoted(QStringLiteral("mailto:") + FixedText::trimLow(text(Email)))); });
    on("btnCodFisc", [this] { CheckWindows::openTaxCode(m_platform, this, text(CodFisc)); });
    on("btnPartitaIva", [this] { CheckWindows::openVatNumber(m_platform, this, text(PartitaIva)); });
    on("btnCarta", [this] { CheckWindows::openCard(m_platform, this, text(Carta)); });
    on("btnIban", [this] { CheckWindows::openIban(m_platform, this, text(Iban)); });
    // Starts with no openers, so Esporta is disabled until someone calls setOpeners with an export
    // function.
    setOpeners({});
    return column;
}

// Replaces every opener at once, and the Esporta command's enabled state follows the new export
// function.
void TfrmClienti::setOpeners(const Openers &openers)
{
    m_openers = openers;
    // Commands whose windows are not part of this build stay visibly disabled.
    m_commands[Cmd::Esporta]->setEnabled(bool(m_openers.exportArchive));
}

void TfrmClienti::setUpEntryOrder()
{
    // Enter walks the boxes in record order, the last leading back to the first.
    QList<QWidget *> ring;
    // Null slots (hidden fields) and check boxes stay out of the Enter ring.
    for (int i = 0; i < FieldCount; ++i) {
        QWidget *w = control(Index(i));
        if (w && !qobject_cast<QCheckBox *>(w))
            ring << w;
    }
    FormKit::enterChain(ring, true);
    // Tab follows the same order, the check box between the pending matters
    // and the notes, each field's button right after it.
    QList<QWidget *> tab;
    for (QWidget *w : ring) {
        tab << w;
        // Ricontatta is not in the ring, so it is inserted into the Tab chain right after the
        // pending-matters box.
        if (w == control(Questioni))
            tab << control(Ricontatta);
        for (const FieldButton &b : kFieldButtons) {
            if (control(b.field) == w)
                tab << findChild<QWidget *>(QLatin1String(b.name));
        }
    }
    // Links each neighbouring pair. The last widget gets no explicit successor here.
    for (qsizetype i = 0; i + 1 < tab.size(); ++i)
        setTabOrder(tab[i], tab[i + 1]);
}

QString TfrmClienti::archivePath() const
{
    return m_platform.programFile(archiveName());
}

int TfrmClienti::recordSize() const
{
    return Size;
}

// Each parsed text goes through setText(). A flag text that is neither recognised value leaves its
// box as it was.
void TfrmClienti::fillFromRecord(const QByteArray &record)
{
    const Values values = read(record);
    for (int i = 0; i < FieldCount; ++i)
        setText(Index(i), values[size_t(i)]);
}

// Writes card(), so the hidden attachment texts reach the record along with the shown fields.
void TfrmClienti::copyToRecord(QByteArray &record) const
{
    write(card(), record);
}

void TfrmClienti::clear()
{
    // Check boxes are unticked directly, because setText() with an empty text would leave them as
    // they are. Every other field, hidden ones included, is emptied through setText().
    for (int i = 0; i < FieldCount; ++i) {
        QWidget *w = control(Index(i));
        if (auto *b = qobject_cast<QCheckBox *>(w))
            b->setChecked(false);
        else
            setText(Index(i), QString());
    }
}

void TfrmClienti::clearHidden()
{
    for (QString &value : m_hidden)
        value.clear();
}

// Surname is checked before first name. The first one that is empty after FixedText::trimLow gets
// a warning and the focus, and the save is refused.
bool TfrmClienti::checkMandatory()
{
    const struct {
        Index field;
        const char *warning;
    } checks[] = {
        {Cognome, "Attenzione: per salvare la scheda è necessario indicare il cognome del cliente."},
        {Nome, "Attenzione: per salvare la scheda è necessario indicare il nome del cliente."},
    };
    for (const auto &c : checks) {
        if (!FixedText::trimLow(text(c.field)).isEmpty())
            continue;
        m_platform.message(this, Platform::MessageKind::Warning, QString::fromUtf8(c.warning));
        control(c.field)->setFocus();
        return false;
    }
    return true;
}

void TfrmClienti::focusFirst()
{
    control(Cognome)->setFocus();
}

// Hands the attachments window a snapshot of every slot's file and description, together with the
// holders and this card's archive and number. The callback writes the edited slots back into the
// hidden fields.
void TfrmClienti::openAttachments()
{
    TfrmAllegaCartella::Slots attached;
    for (int slot = 1; slot <= AttachmentSlots; ++slot)
        attached[size_t(slot - 1)] = {text(fileField(slot)), text(descriptionField(slot))};
    TfrmAllegaCartella::open(m_platform, this, QStringLiteral("clienti"),
        {m_attachmentHolders, {archiveName(), currentNumber()}}, attached,
        [this](const TfrmAllegaCartella::Slots &values) {
            for (int slot = 1; slot <= AttachmentSlots; ++slot) {
                setText(fileField(slot), values[size_t(slot - 1)].file);
                setText(descriptionField(slot), values[size_t(slot - 1)].description);
            }
        });
}

// Builds the page from card(), so unsaved edits are printed, previewed or exported as shown,
// stamped with the platform's current time.
void TfrmClienti::output(CardOutput::Kind kind)
{
    Report report;
    CustomerPage::prepare(
        report, card(), m_platform.currentDateTime(), FormKit::picture(QStringLiteral("truck"), 256).toImage());
    CardOutput::run(m_platform, this, report, kind, CustomerPage::pdfFileName(), CustomerPage::pdfSettings());
}

bool TfrmClienti::eventFilter(QObject *watched, QEvent *event)
{
    // Only the e-mail box is filtered. Its text is rewritten through FixedText::trimLow when it
    // loses focus.
    if (watched == control(Email) && event->type() == QEvent::FocusOut) {
        auto *edit = static_cast<QLineEdit *>(watched);
        edit->setText(FixedText::trimLow(edit->text()));
    }
    // Returns false so every event still reaches the watched widget.
    return false;
}

// Byte spans of every record field from the same table, for the base class's record merge.
std::vector<RecordMerge::Span> TfrmClienti::recordFields() const
{
    return FieldTable::spans(CustomerRecord::fields());
}
