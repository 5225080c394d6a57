/*
 * The product card window of the warehouse archive. Each ProductRecord field either has a box,
 * created in one of four bands, or lives only in m_hidden; text() and setText() hide that split
 * from the rest of the class. card(), fillFromRecord() and copyToRecord() move whole records
 * between the window and the archive. Number boxes are reformatted or refused when left,
 * beforeSave() normalises them and recomputes price and stock value, and checkMandatory() then
 * reports the outcome. The side dialogs for stock, further data and attachments write their
 * results back through setText().
 */
#include "warehouse/Magazzino.h"

#include "customers/AllegaCartella.h"
#include "shell/CardOutput.h"
#include "shell/Guida.h"
#include "shell/Links.h"
#include "storage/CardFrame.h"
#include "storage/Commands.h"
#include "storage/FieldTable.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/NumberText.h"
#include "warehouse/DatiPneumatici.h"
#include "warehouse/Giacenza.h"
#include "warehouse/ProductCalc.h"
#include "warehouse/ProductLists.h"
#include "warehouse/ProductPage.h"
#include "warehouse/Sottoscorta.h"
#include "warehouse/TrovaMagazzino.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

#include <algorithm>

namespace {

using namespace ProductRecord;

// The text buttons and labels that follow a box in its band.
struct Beside {
    Index field;
    const char *name; // "lbl…" for a label
    const char *caption;
    // The status text of a button. Labels leave it null.
    const char *status;
};

// The items for one field appear after its box in table order, so Giacenza gets + before -.
const Beside kBeside[] = {
    {Accessori, "btnPneumatici", "Altre informazioni", "Registra ulteriori informazioni sul prodotto corrente."},
    {Giacenza, "btnAggiungi", "+", "Aggiorna la giacenza aggiungendo una certa quantità."},
    {Giacenza, "btnSottrai", "-", "Aggiorna la giacenza sottraendo una certa quantità."},
    {Sottoscorta, "lblPezzi", "pezzi rimasti.", nullptr},
    {Valore, "btnValore", "Calcola valore",
        "Calcola il valore totale della merce in magazzino moltiplicando il costo per la giacenza."},
    {PercIva, "lblPercento", "%", nullptr},
    {Prezzo_con_Iva, "btnCalcola", "Calcola",
        "Calcola il prezzo IVA inclusa dell'articolo corrente in base all'aliquota indicata."},
    {Prezzo_con_Iva, "btnScorpora", "Scorpora",
        "Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in base all'aliquota IVA "
        "indicata."},
};

// The boxes of a band in Enter order.
std::vector<Index> bandFields(int band)
{
    // Collects the band's fields by index, then sorts them by entry number. The result also fixes
    // the order of their cells in buildBand.
    std::vector<Index> out;
    for (int i = 0; i < FieldCount; ++i) {
        if (fields()[size_t(i)].band == band)
            out.push_back(Index(i));
    }
    std::sort(out.begin(), out.end(), [](Index a, Index b) { return fields()[a].entry < fields()[b].entry; });
    return out;
}

} // namespace

TfrmMagazzino::TfrmMagazzino(Platform &platform, QWidget *parent)
    : ArchiveWindow(platform, parent)
{
    setObjectName(QStringLiteral("frmMagazzino"));
    setWindowTitle(QStringLiteral(" Bollavia - Magazzino Prodotti"));

    for (int i = 0; i < FieldCount; ++i) {
        const Field &f = fields()[size_t(i)];
        // Band 0 fields get no box. Their values are kept in m_hidden and reach the record through
        // text().
        if (f.band == 0)
            continue;
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(f.control));
        edit->setFont(Fonts::verdana(12, true));
        // Whole numbers get the WholeNumber rule and fields without a number are free text. Every
        // other number kind, such as stock or amounts, gets the DigitsComma rule.
        const FormKit::InputRule rule = f.number == Number::Whole ? FormKit::InputRule::WholeNumber
            : f.number == Number::None                            ? FormKit::InputRule::Free
                                                                  : FormKit::InputRule::DigitsComma;
        FormKit::applyRule(edit, rule, f.maxLength);
        // Only number boxes are filtered, so eventFilter sees focus changes of those boxes alone.
        if (f.number != Number::None)
            edit->installEventFilter(this);
        m_boxes[size_t(i)] = edit;
    }

    QList<QWidget *> bands;
    for (int band = 1; band <= 4; ++band)
        bands << buildBand(band);
    m_status = FormKit::cardFrame(this, bands, buildCommandColumn());

    // This runs after buildCommandColumn, which passed m_position to cardCommandColumn by address.
    setUpArchive(m_position);
    // Every archive failure of this window is a warning.
    for (ArchiveForm::Command c :
        {ArchiveForm::Command::First, ArchiveForm::Command::Previous, ArchiveForm::Command::Next,
            ArchiveForm::Command::Last, ArchiveForm::Command::Duplicate, ArchiveForm::Command::Save})
        m_archive->setFailureKind(c, Platform::MessageKind::Warning);
    // connectCommands finds the band buttons by object name and sets the enabled state of the
    // export command. It therefore needs both the bands and the command column built first.
    connectCommands();
    setUpEntryOrder();
    m_status->watch(this);
    setMinimumSize(1200, 700);
}

TfrmMagazzino::~TfrmMagazzino() = default;

QString TfrmMagazzino::archiveName()
{
    return ProductLists::archiveName();
}

QLineEdit *TfrmMagazzino::box(Index field) const
{
    return m_boxes[size_t(field)];
}

QString TfrmMagazzino::text(Index field) const
{
    // A field with a box reads from that box; a field without one reads m_hidden.
    if (QLineEdit *e = box(field))
        return e->text();
    return m_hidden[size_t(field)];
}

void TfrmMagazzino::setText(Index field, const QString &value)
{
    if (QLineEdit *e = box(field)) {
        e->setText(value);
        // The cursor goes to the start, so a long value shows its beginning.
        e->home(false);
    } else {
        m_hidden[size_t(field)] = value;
    }
}

Values TfrmMagazzino::card() const
{
    // Collects all FieldCount fields, boxed or hidden, in index order.
    Values values;
    for (int i = 0; i < FieldCount; ++i)
        values[size_t(i)] = text(Index(i));
    return values;
}

bool TfrmMagazzino::showProduct(const Values &values, qint64 number)
{
    // The values are packed into record bytes first. The archive then shows that record under the
    // given number, and its result is returned.
    return m_archive->showFound(ProductRecord::write(values), number);
}

QWidget *TfrmMagazzino::buildBand(int band)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("bkgSezione%1").arg(band));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, QColor(228, 230, 234));
    frame->setPalette(pal);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(10, 6, 10, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Fields fill three columns, left to right. For example, the fifth field of a band (at = 4)
    // lands in row 4 / 3 = 1, column 4 % 3 = 1.
    constexpr int kColumns = 3;
    int at = 0;
    for (Index i : bandFields(band)) {
        const Field &f = fields()[size_t(i)];
        QLineEdit *edit = box(i);
        auto *cell = new QVBoxLayout;
        cell->setSpacing(0);
        auto *caption = new QLabel(QString::fromUtf8(f.label), frame);
        // Names are made by dropping the first three characters of the box name: a box named txtX
        // gets lblX here and effX for its focus frame.
        caption->setObjectName(QStringLiteral("lbl") + edit->objectName().mid(3));
        caption->setFont(Fonts::verdana(9));
        caption->setBuddy(edit);
        // The accessible name is the caption without a trailing colon or outer blanks.
        QString accessible = caption->text();
        if (accessible.endsWith(QLatin1Char(':')))
            accessible.chop(1);
        FormKit::describe(edit, accessible.trimmed());
        cell->addWidget(caption);
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(FormKit::withFocusFrame(edit, QStringLiteral("eff") + edit->objectName().mid(3)), 1);
        for (const Beside &b : kBeside) {
            if (b.field != i)
                continue;
            const QString name = QString::fromLatin1(b.name);
            // The lbl prefix alone decides between a plain label and a button with status text.
            if (name.startsWith(QLatin1String("lbl"))) {
                auto *label = new QLabel(QString::fromUtf8(b.caption), frame);
                label->setObjectName(name);
                label->setFont(Fonts::verdana(9));
                row->addWidget(label);
            } else {
                QPushButton *button = FormKit::button(frame, name, QString::fromUtf8(b.caption));
                FormKit::describe(button, button->text(), QString::fromUtf8(b.status));
                row->addWidget(button);
            }
        }
        cell->addLayout(row);
        grid->addLayout(cell, at / kColumns, at % kColumns);
        ++at;
    }
    return frame;
}

QWidget *TfrmMagazzino::buildCommandColumn()
{
    namespace Keys = FormKit::Keys;
    // Trova and Sottoscorta get this callback, so they can show a card chosen in their lists.
    const ProductLists::ShowCard show = [this](const Values &values, qint64 number) { showProduct(values, number); };
    m_commands.build(this,
        {
            {Cmd::Nuovo, "cmdNuovo", "Nuovo", "new", "Prepara la schermata per la registrazione di una nuova scheda.",
                Keys::newCard(), [this] { archive().newCard(); }},
            {Cmd::Duplica, "cmdDuplica", "Duplica", "duplicate",
                "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.",
                Keys::alt(Qt::Key_D), [this] { archive().duplicate(); }},
            {Cmd::File, "cmdFile", "Allega file", "attach", "Allega file alla scheda corrente.", Keys::alt(Qt::Key_L),
                [this] { openAttachments(); }},
            {Cmd::Salva, "cmdSalva", "Salva", "save", "Salva la scheda corrente in archivio.", Keys::save(),
                [this] { archive().save(); }},
            {Cmd::Trova, "cmdTrova", "Trova", "find", "Trova una scheda in archivio.", Keys::find(),
                [this, show] { TfrmTrovaMagazzino::openForCards(m_platform, this, show); }},
            {Cmd::Stampa, "cmdStampa", "Stampa", "print", "Stampa la scheda corrente.", Keys::print(),
                [this] { output(CardOutput::Kind::Print); }},
            {Cmd::Pdf, "cmdPDF", "Crea PDF", "pdf", "Esporta la scheda in formato PDF.", Keys::alt(Qt::Key_F),
                [this] { output(CardOutput::Kind::Pdf); }},
            {Cmd::Web, "cmdWeb", "Cerca sul Web", "find",
                "Cerca sul Web, tramite Google, informazioni relative all'articolo corrente.", Keys::alt(Qt::Key_W),
                [this] { webSearch(); }},
            {Cmd::Sottoscorta, "cmdSottoscorta", "Sottoscorta", "calendar",
                "Visualizza l'elenco dei materiali in esaurimento.", Keys::alt(Qt::Key_T),
                [this, show] { TfrmSottoscorta::openForCards(m_platform, this, show); }},
            {Cmd::Esporta, "cmdEsporta", "Esporta archivio", "export",
                "Esporta le schede in archivio in un file di Microsoft Excel.", Keys::alt(Qt::Key_E),
                [this] {
                    // This does nothing until setOpeners supplies an export function.
                    if (m_openers.exportArchive)
                        m_openers.exportArchive(*this);
                }},
            {Cmd::Guida, "cmdGuida", "Guida", "guide", "Visualizza la pagina della guida sensibile al contesto.",
                Keys::guide(), [this] { TfrmGuida::showTopic(m_platform, this, GuideTopics::Id::Products); }},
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
    // Twelve commands form the main column and the four navigation commands form a separate group.
    // m_position is passed along by address.
    return FormKit::cardCommandColumn(this,
        m_commands.actions({Cmd::Nuovo, Cmd::Duplica, Cmd::File, Cmd::Salva, Cmd::Trova, Cmd::Stampa, Cmd::Pdf,
            Cmd::Web, Cmd::Sottoscorta, Cmd::Esporta, Cmd::Guida, Cmd::Esci}),
        m_commands.actions({Cmd::Primo, Cmd::Indietro, Cmd::Avanti, Cmd::Ultimo}), &m_position);
}

void TfrmMagazzino::connectCommands()
{
    auto on = [this](const char *name, auto slot) {
        // Buttons are looked up by the names in kBeside. Q_ASSERT stops debug builds when one is
        // missing.
        QAbstractButton *b = findChild<QAbstractButton *>(QLatin1String(name));
        Q_ASSERT(b);
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    on("btnPneumatici", [this] { openFurtherData(); });
    on("btnAggiungi", [this] { changeStock(true); });
    on("btnSottrai", [this] { changeStock(false); });
    on("btnValore", [this] { computeValue(); });
    on("btnCalcola", [this] { addVat(); });
    on("btnScorpora", [this] { removeVat(); });
    // Empty openers leave the export command disabled until the owner sets real ones.
    setOpeners({});
}

void TfrmMagazzino::setOpeners(const Openers &openers)
{
    m_openers = openers;
    // Commands whose windows are not part of this build stay visibly disabled.
    m_commands[Cmd::Esporta]->setEnabled(bool(m_openers.exportArchive));
}

void TfrmMagazzino::setUpEntryOrder()
{
    std::vector<Index> order;
    for (int band = 1; band <= 4; ++band) {
        const std::vector<Index> inBand = bandFields(band);
        order.insert(order.end(), inBand.begin(), inBand.end());
    }
    // Sorting the whole list by entry number lets the Enter order cross bands freely; the band
    // loop only gathers the boxes.
    std::sort(order.begin(), order.end(), [](Index a, Index b) { return fields()[a].entry < fields()[b].entry; });
    QList<QWidget *> ring;
    for (Index i : order)
        ring << box(i);
    FormKit::enterChain(ring, true);
    // Tab follows the same sequence, pair by pair from the first box to the last.
    for (qsizetype i = 0; i + 1 < ring.size(); ++i)
        setTabOrder(ring[i], ring[i + 1]);
}

void TfrmMagazzino::showPrices(const ProductCalc::Prices &out, const QString &invalid)
{
    // All three values are written even when the result is invalid, so the boxes show what the
    // calculation returned before the warning appears.
    setText(Prezzo, out.net);
    setText(PercIva, out.rate);
    setText(Prezzo_con_Iva, out.gross);
    if (out.valid)
        return;
    m_platform.message(this, Platform::MessageKind::Warning, invalid);
    // The focus goes to the price-with-VAT box whichever button was pressed.
    box(Prezzo_con_Iva)->setFocus();
}

void TfrmMagazzino::addVat()
{
    // addVat and removeVat pass the same three texts. They differ only in the calculation and in
    // the warning text.
    showPrices(ProductCalc::addVat({text(Prezzo), text(PercIva), text(Prezzo_con_Iva)}),
        QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e l'aliquota IVA "
                       "prima di premere il pulsante Calcola."));
}

void TfrmMagazzino::removeVat()
{
    showPrices(ProductCalc::removeVat({text(Prezzo), text(PercIva), text(Prezzo_con_Iva)}),
        QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA inclusa e "
                       "l'aliquota IVA prima di premere il pulsante Scorpora."));
}

void TfrmMagazzino::computeValue()
{
    // All three boxes are rewritten from the result, and no warning is shown here.
    const ProductCalc::Stock out = ProductCalc::stockValue({text(Costo), text(Giacenza), text(Valore)});
    setText(Costo, out.cost);
    setText(Giacenza, out.stock);
    setText(Valore, out.value);
}

void TfrmMagazzino::changeStock(bool add)
{
    // An empty stock is set to 0 in the card before the dialog opens. It stays 0 if the dialog is
    // cancelled.
    if (FixedText::trimLow(text(Giacenza)).isEmpty())
        setText(Giacenza, QStringLiteral("0"));
    // Only the stock box changes when the dialog is applied; the card is not saved.
    TfrmGiacenza::open(m_platform, this, add, FixedText::trimLow(text(Giacenza)),
        [this](const QString &stock) { setText(Giacenza, stock); });
}

void TfrmMagazzino::openFurtherData()
{
    TfrmDatiPneumatici::Values values{};
    // The four fields from Altezza onwards, in index order, map to the dialog's height, width,
    // length and expiry.
    for (int k = 0; k < 4; ++k)
        values[size_t(k)] = FixedText::trimLow(text(Index(Altezza + k)));
    TfrmDatiPneumatici::open(m_platform, this, values, [this](const TfrmDatiPneumatici::Values &applied) {
        for (int k = 0; k < 4; ++k)
            setText(Index(Altezza + k), applied[size_t(k)]);
    });
}

void TfrmMagazzino::webSearch()
{
    // The brand is required; the model may be empty.
    if (FixedText::trimLow(text(Marca)).isEmpty()) {
        m_platform.message(this, Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: per poter effettuare una ricerca sul Web è necessario compilare il campo "
                           "relativo alla marca dell'articolo."));
        box(Marca)->setFocus();
        return;
    }
    // The search address is built from brand and model and quoted before shellOpen. A false result
    // gives the connection warning.
    if (!m_platform.shellOpen(Links::quoted(ProductLists::webSearchAddress(text(Marca), text(Modello)))))
        m_platform.message(this, Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: il sistema non permette di collegarsi al motore di ricerca di Google.\n\r\n\r"
                           "Accertarsi che la propria connessione a Internet funzioni correttamente."));
}

QString TfrmMagazzino::archivePath() const
{
    // The platform resolves the archive file from archiveName.
    return m_platform.programFile(archiveName());
}

int TfrmMagazzino::recordSize() const
{
    return Size;
}

void TfrmMagazzino::fillFromRecord(const QByteArray &record)
{
    const Values values = read(record);
    // Hidden fields are filled too, through setText.
    for (int i = 0; i < FieldCount; ++i)
        setText(Index(i), values[size_t(i)]);
}

void TfrmMagazzino::copyToRecord(QByteArray &record) const
{
    write(card(), record);
}

void TfrmMagazzino::clear()
{
    // Every field, hidden ones included, gets its initial text.
    for (int i = 0; i < FieldCount; ++i)
        setText(Index(i), initialText(Index(i)));
}

void TfrmMagazzino::clearHidden()
{
    // Only the attachment slots and the folder fields are cleared, and only in m_hidden.
    for (int slot = 1; slot <= AttachmentSlots; ++slot) {
        m_hidden[size_t(fileField(slot))].clear();
        m_hidden[size_t(descriptionField(slot))].clear();
    }
    m_hidden[size_t(Cartella)].clear();
    m_hidden[size_t(CartellaDesc)].clear();
}

void TfrmMagazzino::beforeSave()
{
    // m_refused is reset on every save attempt, and checkMandatory reads it afterwards.
    m_refused = false;
    // Without a code nothing else happens; checkMandatory says so.
    if (FixedText::trimLow(text(Codice)).isEmpty())
        return;
    // The box being typed in is left first, as clicking elsewhere would.
    for (int i = 0; i < FieldCount; ++i) {
        // Only the focused number box is left here. If it is refused, the save stops before any
        // other box is touched.
        if (box(Index(i)) && box(Index(i))->hasFocus() && fields()[size_t(i)].number != Number::None
            && !leaveNumberBox(Index(i))) {
            m_refused = true;
            return;
        }
    }
    for (int i = 0; i < FieldCount; ++i) {
        // Empty number boxes go back to their initial text before they are parsed.
        if (box(Index(i)) && fields()[size_t(i)].number != Number::None && FixedText::trimLow(text(Index(i))).isEmpty())
            setText(Index(i), initialText(Index(i)));
    }
    // A figure no number reads would be stored as 0: say which and stop.
    for (int i = 0; i < FieldCount; ++i) {
        // The first unreadable figure in index order is named. Any others wait for the next save.
        if (!box(Index(i)) || fields()[size_t(i)].number == Number::None || ParseNumber(text(Index(i))))
            continue;
        refuseNumber(Index(i), FormKit::DecimalCheck::Unreadable);
        m_refused = true;
        return;
    }
    // The stock is stored as shown (7,5 stays 7,5); the saved price with VAT
    // and stock value always follow from the other boxes.
    addVat();
    // addVat above and this call run only once every figure parses.
    computeValue();
}

bool TfrmMagazzino::checkMandatory()
{
    if (FixedText::trimLow(text(Codice)).isEmpty()) {
        m_platform.message(this, Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo."));
        box(Codice)->setFocus();
        return false;
    }
    // When a code is present, the answer is the refusal recorded by beforeSave, so beforeSave must
    // have run for this save. m_refused is reset nowhere else.
    return !m_refused;
}

bool TfrmMagazzino::leaveNumberBox(Index field)
{
    // A figure that checkLeaving rejects is refused and left unchanged.
    const FormKit::DecimalCheck check = FormKit::checkLeaving(box(field));
    if (check != FormKit::DecimalCheck::Fine) {
        refuseNumber(field, check);
        return false;
    }
    const QString now = text(field);
    // Each number kind is reformatted by its own function; free-text fields are left untouched.
    switch (fields()[size_t(field)].number) {
    case Number::Whole:
        setText(field, ProductCalc::wholeOnLeave(now));
        break;
    case Number::Stock:
        setText(field, ProductCalc::stockOnLeave(now));
        break;
    case Number::Amount:
        setText(field, ProductCalc::amountOnLeave(now));
        break;
    case Number::None:
        break;
    }
    return true;
}

void TfrmMagazzino::refuseNumber(Index field, FormKit::DecimalCheck check)
{
    // Moving the focus back leaves another box, which must not warn in turn.
    if (m_warning)
        return;
    // m_warning stays true until this call returns, which covers the focus change below, and is
    // then restored.
    const QScopedValueRollback<bool> warning(m_warning, true);
    // The message names the field by its label, without the trailing colon.
    QString name = QString::fromUtf8(fields()[size_t(field)].label);
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    m_platform.message(
        this, Platform::MessageKind::Warning, FormKit::decimalWarning(check, name.trimmed(), text(field)));
    box(field)->setFocus();
}

void TfrmMagazzino::focusFirst()
{
    box(Codice)->setFocus();
}

Attachments::Holder TfrmMagazzino::attachmentHolder()
{
    // The holder lists each slot's file field by its offset and capacity within a record of Size.
    Attachments::Holder holder{archiveName(), Size, {}};
    for (int slot = 1; slot <= AttachmentSlots; ++slot) {
        const ProductRecord::Field &f = ProductRecord::fields()[size_t(fileField(slot))];
        holder.fileFields.push_back({f.offset, f.capacity});
    }
    return holder;
}

void TfrmMagazzino::openAttachments()
{
    TfrmAllegaCartella::Slots attached;
    // Slot 1 goes to index 0. Texts are trimmed before the dialog sees them.
    for (int slot = 1; slot <= AttachmentSlots; ++slot)
        attached[size_t(slot - 1)]
            = {FixedText::trimLow(text(fileField(slot))), FixedText::trimLow(text(descriptionField(slot)))};
    TfrmAllegaCartella::open(m_platform, this, QStringLiteral("magazzino"),
        {{Attachments::customerHolder(), attachmentHolder()}, {archiveName(), currentNumber()}}, attached,
        [this](const TfrmAllegaCartella::Slots &values) {
            // Applied values go back into the card fields; nothing is saved here.
            for (int slot = 1; slot <= AttachmentSlots; ++slot) {
                setText(fileField(slot), values[size_t(slot - 1)].file);
                setText(descriptionField(slot), values[size_t(slot - 1)].description);
            }
        });
}

void TfrmMagazzino::output(CardOutput::Kind kind)
{
    Report report;
    // The page uses the card as shown, unsaved changes included, along with the current time and a
    // 340 by 260 product picture.
    ProductPage::prepare(
        report, card(), m_platform.currentDateTime(), FormKit::productPicture(QSize(340, 260)).toImage());
    CardOutput::run(m_platform, this, report, kind, ProductPage::pdfFileName(), ProductPage::pdfSettings());
}

bool TfrmMagazzino::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus loss matters here. Every event continues to the box, because false is returned.
    if (event->type() != QEvent::FocusOut)
        return false;
    // A message box or menu taking the focus is not the user leaving the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Losing focus to another window or to a popup, as when a warning appears, is not taken as
    // leaving the box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    for (int i = 0; i < FieldCount; ++i) {
        // The constructor installs this filter only on number boxes, so a match is always a number
        // field.
        if (watched == box(Index(i)))
            leaveNumberBox(Index(i));
    }
    return false;
}

std::vector<RecordMerge::Span> TfrmMagazzino::recordFields() const
{
    // The record spans come straight from ProductRecord's field table.
    return FieldTable::spans(ProductRecord::fields());
}
