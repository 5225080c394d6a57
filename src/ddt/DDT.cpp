/*
 * Edits one transport document (DDT) at a time from a per-year fixed-size record archive. The
 * window makes one widget per record field, lays them out in panels, and leaves navigation and
 * storage to the ArchiveWindow base and its ArchiveForm. Record bytes become a DdtDocument and
 * then widget values, and back, through fillFromRecord/copyToRecord and document/setDocument. A
 * save runs beforeSave, checkMandatory and checkAppend in that order, and checkAppend hands a
 * duplicate number to appendRefused. Stock taken by article imports is held in m_taken until a
 * save succeeds or settleLeave puts it back. Issuer data is loaded from settings in startShowing
 * and written back in closing.
 */
#include "DDT.h"

#include "customers/CustomerLists.h"
#include "customers/TrovaClienti.h"
#include "ddt/ArticleLines.h"
#include "ddt/Calendario.h"
#include "ddt/DatiTrasporto.h"
#include "ddt/DdtControls.h"
#include "ddt/DdtSave.h"
#include "ddt/DdtSettings.h"
#include "ddt/DdtTotals.h"
#include "ddt/DdtTransport.h"
#include "ddt/ImportaMagazzinoDoc.h"
#include "ddt/Logo.h"
#include "ddt/Numerazione.h"
#include "platform/Platform.h"
#include "shell/Guida.h"
#include "storage/ArchiveForm.h"
#include "storage/Commands.h"
#include "storage/Cp1252.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/NumberText.h"
#include "storage/RecordFile.h"
#include "validation/CheckWindows.h"
#include "warehouse/ProductLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Issuer fields. maskKeptElsewhere zeroes them in new records, ClearDocument keeps them,
// clearIssuer blanks them, and they open the Enter ring.
const DdtField kIssuerFields[] = {DdtField::Ditta, DdtField::ViaDitta, DdtField::CapDitta, DdtField::CittaDitta,
    DdtField::ProvDitta, DdtField::IvaDitta, DdtField::CodFiscDitta, DdtField::Libero01, DdtField::Libero02};
// Customer fields, used here only to order the Enter ring after the issuer fields.
const DdtField kCustomerFields[]
    = {DdtField::Cliente, DdtField::ViaCliente, DdtField::CapCliente, DdtField::CittaCliente, DdtField::ProvCliente,
        DdtField::IvaCliente, DdtField::CodFiscCliente, DdtField::Riferimenti};
// Computed totals; blankTotals empties them whenever an amount or the VAT rate is being typed, so
// no stale total stays on screen.
const DdtField kTotals[]
    = {DdtField::TotImponibile, DdtField::TotImposta, DdtField::TotIva, DdtField::TotEsente, DdtField::TotFattura};
// Kept when the window shows a new document.
const DdtField kKeptFields[] = {DdtField::Pagamento, DdtField::Banca, DdtField::Iban, DdtField::PercIva};
// Caption label in Verdana 9; when a buddy is given, the label's mnemonic moves the focus to that
// box.
QLabel *caption(const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    l->setFont(Fonts::verdana(9));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Tinted frame whose layout is a QVBoxLayout with a bold blue heading; the panel builders
// static_cast frame->layout() to QVBoxLayout and depend on that layout type.
QFrame *panel(const QString &name, const QString &title)
{
    QFrame *frame = FormKit::tintedPanel(nullptr, name, QColor(246, 248, 252));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(0);
    auto *heading = new QLabel(title);
    heading->setFont(Fonts::verdana(10, true));
    heading->setStyleSheet(QStringLiteral("color: rgb(0, 51, 153);"));
    layout->addWidget(heading);
    return frame;
}

} // namespace

// Both vectors are sized to the number of record fields, so every field's index() is a valid slot.
// Slots for article-line fields stay null until buildArticlePages fills them.
TfrmDDT::TfrmDDT(Platform &platform, QWidget *parent)
    : ArchiveWindow(platform, parent)
    , m_controls(DdtRecord::fields().size())
    , m_hosts(DdtRecord::fields().size())
{
    setObjectName(QStringLiteral("frmDDT"));
    setWindowTitle(QStringLiteral(" Bollavia - Archivio Documenti di Trasporto"));

    // One control per field outside the article lines, which make their own.
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        // Fields with a stem belong to the article lines, whose controls ArticleLines creates
        // itself.
        if (f.stem)
            continue;
        QWidget *w = DdtControls::create(f, this);
        m_controls[size_t(f.id.index())] = w;
        // The focus host may be null; host() then falls back to the control itself.
        m_hosts[size_t(f.id.index())] = DdtControls::focusHost(f, w);
    }

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 4, 6, 0);
    root->setSpacing(4);
    // buildToolBar must run first: it fills m_commands, which the customer and totals panels bind
    // their buttons to, and it creates m_position, which setUpArchive takes below.
    buildToolBar(root);
    auto *panels = new QHBoxLayout;
    panels->setSpacing(6);
    // The two address panels get the room their tax codes need.
    panels->addWidget(buildIssuerPanel(), 6);
    panels->addWidget(buildCustomerPanel(), 6);
    panels->addWidget(buildDocumentPanel(), 4);
    root->addLayout(panels);
    root->addWidget(buildArticlePages());
    root->addWidget(buildTotalsRow());
    root->addWidget(buildNotesRow());
    // What spare height remains after the lines spread gathers above the status line.
    root->addStretch(1);
    m_status = new FormKit::StatusLine(this);
    m_status->setStartText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    root->addWidget(m_status);

    // The m_archive calls that follow are made only after this call, which receives the position
    // label built in the toolbar.
    setUpArchive(m_position);
    m_archive->setFailureKind(ArchiveForm::Command::First, Platform::MessageKind::Warning);
    m_archive->setFailureKind(ArchiveForm::Command::Save, Platform::MessageKind::Warning);
    m_archive->setSaveMessages(DdtSave::updatedMessage(), DdtSave::insertedMessage());
    // Shows the note returned by m_invoiceNote for the current document number. An empty note
    // clears the status line only if the line still shows the previous note. For example, moving
    // from a document with note "X" to one with none clears "X", but a status message set since
    // then is left alone.
    connect(m_archive, &ArchiveForm::currentNumberChanged, this, [this] {
        if (!m_invoiceNote)
            return;
        const std::optional<qint64> number = currentNumber();
        const QString note = number ? m_invoiceNote(m_yearFile, *number) : QString();
        // The previous document's note must not stay on the next one.
        if (!note.isEmpty() || (!m_shownNote.isEmpty() && m_status->text() == m_shownNote))
            m_status->setText(note);
        m_shownNote = note;
    });

    // setupKeys must follow setupEntryOrder, because its rate key filter has to come after the
    // Enter chain to see Enter too.
    setupEntryOrder();
    setupKeys();
    m_status->watch(this);
    setMinimumSize(1200, 700);
}

TfrmDDT::~TfrmDDT() = default;

// The archive is the per-year file chosen by setYear.
QString TfrmDDT::archivePath() const
{
    return m_yearFile;
}

// Every archive entry has the fixed DdtRecord size; the base reads and writes records of this
// length.
int TfrmDDT::recordSize() const
{
    return DdtRecord::Size;
}

void TfrmDDT::fillFromRecord(const QByteArray &record)
{
    // Another document shown: the stock taken belongs to the one left behind.
    m_taken.clear();
    setDocument(DdtRecord::fromRecord(record));
}

// The whole record is rebuilt from the widgets, so no bytes from an earlier read survive.
void TfrmDDT::copyToRecord(QByteArray &record) const
{
    record = DdtRecord::toRecord(document());
}

void TfrmDDT::maskKeptElsewhere(QByteArray &record, bool isNew) const
{
    // Issuer data typed on a new document are written to the settings file at
    // closing: leaving the card loses none of them.
    if (!isNew)
        return;
    // For each issuer field, capacity + 1 bytes from its offset are zeroed. With offset 10 and
    // capacity 40, that is bytes 10 through 50 inclusive.
    for (const DdtField f : kIssuerFields) {
        const DdtRecord::Field &field = DdtRecord::field(f);
        std::fill(record.begin() + field.offset, record.begin() + field.offset + field.capacity + 1, '\0');
    }
}

// The base's clear keeps the issuer and kept fields through ClearDocument.
void TfrmDDT::clear()
{
    ClearDocument();
}

// Because of short-circuiting, totals are calculated only when the focused edit was accepted.
// m_refused is read by checkMandatory in the same save.
void TfrmDDT::beforeSave()
{
    // Nothing is written while a figure cannot be read: stored, it would read 0,00.
    m_refused = !finishFocusedEdit() || !calculate();
}

// A refusal set in beforeSave stops here silently, because refuseNumber or calculate has already
// warned. Otherwise DdtSave checks the document against the current year and the offending box
// gets the focus.
bool TfrmDDT::checkMandatory()
{
    if (m_refused)
        return false;
    const std::optional<DdtSave::Refusal> refusal = DdtSave::refusal(document(), m_platform.today().year());
    if (!refusal)
        return true;
    m_platform.message(this, Platform::MessageKind::Warning, refusal->message);
    control(refusal->field)->setFocus();
    return false;
}

// The first pass (gather false) stops at the first stored record whose trimmed number matches and
// returns Append if none does. On a clash, the second pass rereads every record from the start to
// collect all stored numbers. Each pass redoes count() and seek(0), and any failure returns
// ReadFailed.
RecordFile::Verdict TfrmDDT::checkAppend(const QByteArray &record, RecordFile &archive)
{
    // Two workstations preparing a new document are proposed the same number;
    // the second to save must not store it again.
    const DdtRecord::Field &field = DdtRecord::field(DdtField::NumFatt);
    // Numbers are compared as trimmed raw bytes, so no stored record needs decoding in the common
    // pass.
    const auto mine = FixedText::trimmedBytes(record.constData() + field.offset, field.capacity);
    const QByteArray number(mine.first, mine.second);
    // The numbers stored are gathered only when this one is among them: the
    // usual save costs one pass of byte comparisons.
    QSet<QByteArray> taken;
    bool clash = false;
    // In the second pass clash is already true, so the Append test after the loop no longer
    // returns and control falls through to the proposal.
    for (const bool gather : {false, true}) {
        const std::optional<qint64> count = archive.count();
        if (!count || !archive.seek(0))
            return RecordFile::Verdict::ReadFailed;
        for (qint64 i = 0; i < *count; ++i) {
            const char *stored = archive.readInPlace();
            if (!stored)
                return RecordFile::Verdict::ReadFailed;
            const auto other = FixedText::trimmedBytes(stored + field.offset, field.capacity);
            if (gather) {
                taken.insert(QByteArray(other.first, other.second));
            } else if (QByteArrayView(other.first, other.second) == QByteArrayView(number)) {
                clash = true;
                break;
            }
        }
        if (!clash)
            return RecordFile::Verdict::Append;
    }
    // The untrimmed typed text is kept for the message. The proposal is searched from the trimmed
    // text, and a candidate is free when its Cp1252 bytes are not among the collected numbers.
    const QString typed = FixedText::load(record.constData() + field.offset, field.capacity);
    m_refusedNumber = typed;
    m_proposedNumber = DdtSave::nextFreeNumber(FixedText::trimLow(typed),
        [&taken](const QString &candidate) { return taken.contains(Cp1252::encode(candidate)); });
    return RecordFile::Verdict::Refuse;
}

// Runs after checkAppend returns Refuse: the free number replaces the typed one in the box. The
// user is told both numbers, and nothing is stored until saving again.
void TfrmDDT::appendRefused()
{
    edit(DdtField::NumFatt)->setText(m_proposedNumber);
    m_platform.message(this, Platform::MessageKind::Warning,
        DdtSave::duplicateNumberMessage(FixedText::trimLow(m_refusedNumber), m_proposedNumber));
    edit(DdtField::NumFatt)->setFocus();
}

// New and cleared documents also put the focus on the customer name.
void TfrmDDT::focusFirst()
{
    control(DdtField::Cliente)->setFocus();
}

// qobject_cast gives null for any field whose control is not a QLineEdit, so callers use this only
// for line-edit fields.
QLineEdit *TfrmDDT::edit(FieldId field) const
{
    return qobject_cast<QLineEdit *>(control(field));
}

// at() throws on an index outside the field count. A stem field reads null before
// buildArticlePages has run.
QWidget *TfrmDDT::control(FieldId field) const
{
    return m_controls.at(size_t(field.index()));
}

// The host is the widget placed in layouts and may wrap the control; text and focus still go to
// the control.
QWidget *TfrmDDT::host(FieldId field) const
{
    QWidget *h = m_hosts.at(size_t(field.index()));
    return h ? h : control(field);
}

QString TfrmDDT::fieldText(FieldId field) const
{
    return DdtControls::text(control(field));
}

void TfrmDDT::setFieldText(FieldId field, const QString &text)
{
    DdtControls::setText(control(field), text);
}

// Builds a caption-plus-box row. The label is named "lbl" plus the field name, and the accessible
// name drops colons, so "Via e numero civico:" becomes "Via e numero civico".
QWidget *TfrmDDT::captioned(const QString &text, FieldId field, int stretch)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QWidget *box = control(field);
    QLabel *label = caption(text, box);
    label->setObjectName(QStringLiteral("lbl") + DdtRecord::field(field).name);
    layout->addWidget(label);
    layout->addWidget(host(field), stretch);
    QString name = text;
    name.remove(QLatin1Char(':'));
    FormKit::describe(box, name.trimmed());
    return row;
}

// Registers every command with its key and action, then adds buttons group by group, with
// separators between groups. The position label sits between Indietro and Avanti.
void TfrmDDT::buildToolBar(QVBoxLayout *root)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto separator = [bar] {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        bar->addSpacing(6);
        bar->addWidget(line);
        bar->addSpacing(6);
    };
    namespace Keys = FormKit::Keys;
    // Commands built here are later looked up by Cmd in m_commands by the panels and setOpeners.
    m_commands.build(this,
        {
            {Cmd::Nuovo, "cmdNuovo", "Nuovo", "new",
                "Predispone la schermata per l'emissione di un nuovo Documento di Trasporto.", Keys::newCard(),
                [this] { newDocument(); }},
            {Cmd::Salva, "cmdSalva", "Salva", "save", "Salva o aggiorna il Documento di Trasporto corrente.",
                Keys::save(), [this] { save(); }},
            {Cmd::Trova, "cmdTrova", "Trova", "find", "Trova un Documento di Trasporto in archivio.", Keys::find(),
                [this] { runOpener(m_openers.find); }},
            {Cmd::Sospese, "cmdSospese", "Sospesi", "truck",
                "Visualizza il riepilogo dei DDT relativi ai carichi non ancora consegnati.", Keys::alt(Qt::Key_O),
                [this] { runOpener(m_openers.undelivered); }},
            {Cmd::Anteprima, "cmdAnteprima", "Anteprima", "preview",
                "Visualizza l'anteprima di stampa del Documento di Trasporto corrente.", Keys::alt(Qt::Key_A),
                [this] { runOpener(m_openers.preview); }},
            {Cmd::Stampa, "cmdStampa", "Stampa", "print", "Stampa il Documento di Trasporto corrente.", Keys::print(),
                [this] { runOpener(m_openers.print); }},
            {Cmd::Pdf, "cmdPDF", "PDF", "pdf", "Esporta il Documento di Trasporto corrente in formato PDF.",
                Keys::alt(Qt::Key_F), [this] { runOpener(m_openers.pdf); }},
            {Cmd::Primo, "cmdPrimo", "Primo", "first", "Visualizza il primo Documento di Trasporto in archivio.",
                Keys::first(), [this] { archive().first(); }},
            {Cmd::Indietro, "cmdIndietro", "Indietro", "previous",
                "Visualizza il Documento di Trasporto precedente in archivio.", Keys::previous(),
                [this] { archive().previous(); }},
            {Cmd::Avanti, "cmdAvanti", "Avanti", "next", "Visualizza il Documento di Trasporto successivo in archivio.",
                Keys::next(), [this] { archive().next(); }},
            {Cmd::Ultimo, "cmdUltimo", "Ultimo", "last", "Visualizza l'ultimo Documento di Trasporto in archivio.",
                Keys::last(), [this] { archive().last(); }},
            {Cmd::Numerazione, "cmdNumerazione", "Numerazione", "number",
                "Imposta il numero iniziale per la numerazione dei Documenti di Trasporto.", Keys::alt(Qt::Key_N),
                [this] { TfrmNumerazione::openForDdt(m_platform, this); }},
            {Cmd::Esporta, "cmdEsporta", "Esporta", "export",
                "Esporta i Documenti di Trasporto in archivio in un file di Microsoft Excel.", Keys::alt(Qt::Key_E),
                [this] { runOpener(m_openers.exportArchive); }},
            {Cmd::Guida, "cmdGuida", "Guida", "guide", "Visualizza la pagina della guida sensibile al contesto.",
                Keys::guide(), [this] { TfrmGuida::showTopic(m_platform, this, GuideTopics::Id::Documents); }},
            {Cmd::Esci, "cmdEsci", "Esci", "exit", "Esci da questa schermata di lavoro.", Keys::exit(),
                [this] { close(); }},
            {Cmd::Calcola, "cmdCalcola", "Calcola", "calc", "Effettua il calcolo dei totali.", Keys::alt(Qt::Key_C),
                [this] { calculate(); }},
            {Cmd::DatiTrasporto, "cmdDatiTrasporto", "Dati trasporto", "truck",
                "Apri la finestra per l'inserimento dei dati del trasporto.", Keys::alt(Qt::Key_T),
                [this] { openTransportData(); }},
            {Cmd::ImportaCliente, "impCliente", "Importa cliente", "customer",
                "Importa i dati del cliente dall'archivio anagrafico.", Keys::of(QKeyCombination(Qt::Key_F3)),
                [this] { importCustomer(); }},
            {Cmd::ImportaArticolo, "cmdImportaArticolo", "Importa articolo", "article",
                "Importa i dati dell'articolo dal magazzino nella riga che contiene il cursore.",
                Keys::of(QKeyCombination(Qt::Key_F4)),
                [this] {
                    // A zero from focusedLine means no article line has the cursor, and F4 then
                    // does nothing.
                    if (const int line = m_lines->focusedLine())
                        emit m_lines->importRequested(line);
                }},
        });
    // Calcola, DatiTrasporto, ImportaCliente and ImportaArticolo get no toolbar button; they run
    // from their keys or from buttons in the panels.
    const QList<QList<Cmd>> groups = {
        {Cmd::Nuovo, Cmd::Salva, Cmd::Trova, Cmd::Sospese},
        {Cmd::Anteprima, Cmd::Stampa, Cmd::Pdf},
        {Cmd::Primo, Cmd::Indietro, Cmd::Avanti, Cmd::Ultimo},
        {Cmd::Numerazione, Cmd::Esporta},
        {Cmd::Guida, Cmd::Esci},
    };
    bool first = true;
    for (const QList<Cmd> &group : groups) {
        if (!first)
            separator();
        first = false;
        for (const Cmd c : group) {
            bar->addWidget(FormKit::commandButton(this, m_commands[c]));
            if (c == Cmd::Indietro) {
                m_position = new QLabel(this);
                m_position->setObjectName(QStringLiteral("lblPosizione"));
                m_position->setFont(Fonts::verdana(12, true));
                m_position->setAlignment(Qt::AlignCenter);
                m_position->setMinimumWidth(64);
                m_position->setFrameShape(QFrame::StyledPanel);
                FormKit::describe(m_position, QStringLiteral("Numero scheda"));
                bar->addWidget(m_position);
            }
        }
    }
    bar->addStretch();
    root->addLayout(bar);
    // With no openers yet, the commands that need them start disabled until setOpeners is called
    // with real ones.
    setOpeners({});
}

// Icon-only button whose width is the icon side plus 6 pixels.
QToolButton *TfrmDDT::smallPicture(
    const QString &name, const QString &picture, const QString &accessibleName, const QString &status, int side)
{
    QToolButton *b = FormKit::pictureButton(this, name, QString(), FormKit::icon(picture), status);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(side, side));
    b->setMinimumWidth(side + 6);
    b->setAccessibleName(accessibleName);
    return b;
}

// Shared by issuer and customer panels: Party names the six address and tax fields. Each check
// button captures its field id by value, so it always checks its own panel's box.
void TfrmDDT::addAddressRows(QVBoxLayout *panelLayout, const Party &party)
{
    panelLayout->addWidget(captioned(QStringLiteral("Via e numero civico:"), party.street));
    auto *place = new QHBoxLayout;
    place->addWidget(captioned(QStringLiteral("CAP:"), party.postcode), 2);
    place->addWidget(captioned(QStringLiteral("Città:"), party.town), 5);
    place->addWidget(captioned(QStringLiteral("Prov."), party.province), 0);
    panelLayout->addLayout(place);

    // VAT number and tax code, each with its check picture.
    const DdtField iva = party.vatNumber;
    const DdtField codFisc = party.taxCode;
    auto *tax = new QHBoxLayout;
    tax->addWidget(captioned(QStringLiteral("Partita IVA:"), iva), 1);
    QToolButton *ivaCheck = smallPicture(QStringLiteral("btn") + DdtRecord::field(iva).name, QStringLiteral("check"),
        QStringLiteral("Controlla partita IVA"), QStringLiteral("Controlla il numero di partita IVA."), 20);
    tax->addWidget(ivaCheck);
    tax->addWidget(captioned(QStringLiteral("Codice fiscale:"), codFisc), 1);
    QToolButton *cfCheck = smallPicture(QStringLiteral("btn") + DdtRecord::field(codFisc).name, QStringLiteral("check"),
        QStringLiteral("Controlla codice fiscale"), QStringLiteral("Controlla il codice fiscale."), 20);
    tax->addWidget(cfCheck);
    panelLayout->addLayout(tax);
    connect(ivaCheck, &QToolButton::clicked, this, [this, iva] { openVatCheck(iva); });
    connect(cfCheck, &QToolButton::clicked, this, [this, codFisc] { openTaxCodeCheck(codFisc); });
}

// The erase button blanks only the issuer fields, the free fields included, through clearIssuer.
QWidget *TfrmDDT::buildIssuerPanel()
{
    QFrame *frame = panel(QStringLiteral("panDitta"), QStringLiteral("Ditta emittente"));
    auto *v = static_cast<QVBoxLayout *>(frame->layout());
    auto *top = new QHBoxLayout;
    top->addWidget(captioned(QStringLiteral("Ditta emittente:"), DdtField::Ditta), 1);
    QToolButton *logo = smallPicture(QStringLiteral("btnLogo"), QStringLiteral("logo"), QStringLiteral("Logo"),
        QStringLiteral("Carica il logo della Ditta emittente."), 22);
    QToolButton *erase = smallPicture(QStringLiteral("btnCancDitta"), QStringLiteral("erase"),
        QStringLiteral("Cancella ditta"), QStringLiteral("Cancella i dati della Ditta emittente."), 22);
    top->addWidget(logo);
    top->addWidget(erase);
    v->addLayout(top);
    addAddressRows(v,
        {DdtField::ViaDitta, DdtField::CapDitta, DdtField::CittaDitta, DdtField::ProvDitta, DdtField::IvaDitta,
            DdtField::CodFiscDitta});
    v->addWidget(captioned(QStringLiteral("Campo libero 1:"), DdtField::Libero01));
    v->addWidget(captioned(QStringLiteral("Campo libero 2:"), DdtField::Libero02));
    connect(logo, &QToolButton::clicked, this, [this] { TfrmLogo::open(m_platform, this); });
    connect(erase, &QToolButton::clicked, this, &TfrmDDT::clearIssuer);
    return frame;
}

// The import button is bound to the ImportaCliente command, the same one F3 triggers.
QWidget *TfrmDDT::buildCustomerPanel()
{
    QFrame *frame = panel(QStringLiteral("panCliente"), QStringLiteral("Cliente"));
    auto *v = static_cast<QVBoxLayout *>(frame->layout());
    auto *top = new QHBoxLayout;
    // The long caption stands above its box, which keeps the panel's width.
    QWidget *name = captioned(QStringLiteral("Cognome e nome o ragione sociale cliente:"), DdtField::Cliente);
    // The cast holds because captioned always lays its row out with a QHBoxLayout.
    static_cast<QBoxLayout *>(name->layout())->setDirection(QBoxLayout::TopToBottom);
    top->addWidget(name, 1);
    QToolButton *imp = smallPicture(QStringLiteral("impCliente"), QStringLiteral("customer"),
        QStringLiteral("Importa cliente"), QStringLiteral("Importa i dati del cliente dall'archivio anagrafico."), 22);
    top->addWidget(imp);
    FormKit::bindButton(imp, m_commands[Cmd::ImportaCliente]);
    v->addLayout(top);
    addAddressRows(v,
        {DdtField::ViaCliente, DdtField::CapCliente, DdtField::CittaCliente, DdtField::ProvCliente,
            DdtField::IvaCliente, DdtField::CodFiscCliente});
    v->addWidget(captioned(QStringLiteral("Riferimenti:"), DdtField::Riferimenti));
    auto *transport = new QPushButton(QStringLiteral("Dati trasporto"), this);
    transport->setObjectName(QStringLiteral("cmdDatiTrasporto"));
    transport->setIcon(FormKit::icon(QStringLiteral("truck")));
    transport->setFocusPolicy(Qt::NoFocus);
    FormKit::describe(transport, transport->text(), m_commands[Cmd::DatiTrasporto]->statusTip());
    FormKit::bindButton(transport, m_commands[Cmd::DatiTrasporto]);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(transport);
    v->addLayout(row);
    return frame;
}

// Number, date, payment and bank boxes; the today button writes the platform's current date in
// DdtTransport's text format.
QWidget *TfrmDDT::buildDocumentPanel()
{
    QFrame *frame = panel(QStringLiteral("panNumFattura"), QStringLiteral("Documento di trasporto"));
    auto *v = static_cast<QVBoxLayout *>(frame->layout());
    v->addWidget(captioned(QStringLiteral("DDT n."), DdtField::NumFatt));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(captioned(QStringLiteral("Data emissione:"), DdtField::Data), 1);
    QToolButton *today = smallPicture(QStringLiteral("impOggi"), QStringLiteral("calendar"), QStringLiteral("Oggi"),
        QStringLiteral("Inserisci la data corrente."), 22);
    dateRow->addWidget(today);
    QToolButton *pick = smallPicture(QStringLiteral("impCalendario"), QStringLiteral("calendar"),
        QStringLiteral("Calendario"), QStringLiteral("Scegli la data dal calendario (Alt+Freccia giù)."), 22);
    dateRow->addWidget(pick);
    v->addLayout(dateRow);
    connect(pick, &QToolButton::clicked, this, &TfrmDDT::openDatePicker);
    v->addWidget(captioned(QStringLiteral("Pagamento:"), DdtField::Pagamento));
    v->addWidget(captioned(QStringLiteral("Banca d'appoggio:"), DdtField::Banca));
    v->addWidget(captioned(QStringLiteral("IBAN:"), DdtField::Iban));
    v->addStretch();
    connect(today, &QToolButton::clicked, this,
        [this] { setFieldText(DdtField::Data, DdtTransport::dateText(m_platform.today())); });
    return frame;
}

// After this loop every slot of m_controls holds a widget, so control() works for article-line
// fields too.
QWidget *TfrmDDT::buildArticlePages()
{
    m_lines = new ArticleLines(this);
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        if (f.stem)
            m_controls[size_t(f.id.index())] = m_lines->control(*f.stem, f.line);
    }
    // Typing in a line amount empties the totals and that line's amount, which stay blank until
    // recalculated.
    connect(m_lines, &ArticleLines::amountKeyPressed, this, [this](int line) {
        blankTotals();
        m_lines->blankAmount(line);
    });
    // A rejected number in a line first brings its page into view. The warning names the box as
    // caption plus line, e.g. "<caption>, riga 3".
    connect(m_lines, &ArticleLines::numberRefused, this,
        [this](int line, LineStem stem, FormKit::DecimalCheck check, const QString &text) {
            m_lines->showPageOf(line);
            refuseNumber(m_lines->control(stem, line),
                QStringLiteral("%1, riga %2").arg(DdtTotals::boxCaption(stem)).arg(line), check, text);
        });
    // The import window gets the line's current quantity; its callback fills code, description and
    // price of that same line.
    connect(m_lines, &ArticleLines::importRequested, this, [this](int line) {
        TfrmImportaMagazzinoDoc::open(m_platform, this, line, m_lines->text(LineStem::Quant, line),
            [this, line](const TfrmImportaMagazzinoDoc::Article &a) {
                m_lines->setText(LineStem::Codice, line, a.code);
                m_lines->setText(LineStem::Desc, line, a.description);
                m_lines->setText(LineStem::Prezzo, line, a.price);
                // The quantity taken from stock is the line's: the two cannot disagree.
                if (!a.quantity.isEmpty()) {
                    m_lines->setText(LineStem::Quant, line, a.quantity);
                    m_taken.push_back(a);
                }
            });
    });
    return m_lines;
}

// Totals row: the rate box is fixed at 70 pixels with a "%" label. The grand total is sized to
// twelve zeros of its font plus 16 pixels.
QWidget *TfrmDDT::buildTotalsRow()
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("panTotali"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(4, 0, 4, 0);
    auto addTotal = [this, h](const QString &text, DdtField field) {
        QWidget *box = control(field);
        h->addWidget(caption(text, box));
        h->addWidget(host(field));
        QString name = text;
        FormKit::describe(box, name.remove(QLatin1Char(':')).trimmed());
    };
    addTotal(QStringLiteral("Tot. imponibile:"), DdtField::TotImponibile);
    addTotal(QStringLiteral("IVA:"), DdtField::PercIva);
    host(DdtField::PercIva)->setFixedWidth(70);
    h->addWidget(caption(QStringLiteral("%")));
    addTotal(QStringLiteral("Tot. imposta:"), DdtField::TotImposta);
    addTotal(QStringLiteral("Tot. IVA inclusa:"), DdtField::TotIva);
    addTotal(QStringLiteral("Tot. esente:"), DdtField::TotEsente);
    auto *calc = new QPushButton(QStringLiteral("Calcola"), this);
    calc->setObjectName(QStringLiteral("cmdCalcola"));
    calc->setIcon(FormKit::icon(QStringLiteral("calc")));
    calc->setFocusPolicy(Qt::NoFocus);
    FormKit::describe(calc, calc->text(), m_commands[Cmd::Calcola]->statusTip());
    FormKit::bindButton(calc, m_commands[Cmd::Calcola]);
    h->addWidget(calc);
    h->addStretch();
    auto *grand = caption(QStringLiteral("TOTALE DDT:"), control(DdtField::TotFattura));
    grand->setFont(Fonts::verdana(10, true));
    h->addWidget(grand);
    QWidget *total = control(DdtField::TotFattura);
    FormKit::describe(total, QStringLiteral("TOTALE DDT"));
    total->setFixedWidth(QFontMetrics(total->font()).horizontalAdvance(QString(12, QLatin1Char('0'))) + 16);
    h->addWidget(total);
    return row;
}

// The Saldata control is taken to be a QCheckBox, labelled "Consegnato".
QWidget *TfrmDDT::buildNotesRow()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(4, 0, 4, 0);
    h->addWidget(captioned(QStringLiteral("NOTE:"), DdtField::Note), 1);
    auto *delivered = qobject_cast<QCheckBox *>(control(DdtField::Saldata));
    delivered->setText(QStringLiteral("Consegnato"));
    delivered->setFont(Fonts::verdana(10, true));
    FormKit::describe(
        delivered, delivered->text(), QStringLiteral("Contrassegna come Documento di Trasporto in sospeso."));
    h->addWidget(delivered);
    return row;
}

// Enter walks issuer, customer, then document boxes ending at Note. From the VAT rate, Enter jumps
// to Note.
void TfrmDDT::setupEntryOrder()
{
    QList<QWidget *> ring;
    for (const DdtField f : kIssuerFields)
        ring << control(f);
    for (const DdtField f : kCustomerFields)
        ring << control(f);
    for (const DdtField f :
        {DdtField::NumFatt, DdtField::Data, DdtField::Pagamento, DdtField::Banca, DdtField::Iban, DdtField::Note})
        ring << control(f);
    FormKit::enterChain(ring, true);
    FormKit::enterMovesTo(control(DdtField::PercIva), control(DdtField::Note));
}

void TfrmDDT::setupKeys()
{
    for (const DdtField province : {DdtField::ProvDitta, DdtField::ProvCliente}) {
        auto *combo = qobject_cast<QComboBox *>(control(province));
        // Returning false lets the focus event go on to the combo box.
        DdtControls::onEvent(combo, QEvent::FocusIn, [combo](QEvent *) {
            // The province list forgets its selection; the text stays.
            const QString text = combo->currentText();
            // Index -1 drops the selection, and setEditText restores the text it had just before.
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
            return false;
        });
    }

    // The date is typed into its box; the calendar opens from its picture or
    // with Alt+Down, as a date box's list does.
    DdtControls::onEvent(edit(DdtField::Data), QEvent::KeyPress, [this](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Down || !(key->modifiers() & Qt::AltModifier))
            return false;
        openDatePicker();
        return true;
    });

    // After the Enter chain, so that Enter blanks the totals too.
    QLineEdit *rate = edit(DdtField::PercIva);
    // Any key in the rate box empties the totals and lets the key through.
    DdtControls::onEvent(rate, QEvent::KeyPress, [this](QEvent *) {
        blankTotals();
        return false;
    });
    // The rate is validated when the focus moves within this window, not when another window or a
    // popup takes it.
    DdtControls::onEvent(rate, QEvent::FocusOut, [this](QEvent *event) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveRate();
        return false;
    });
}

// The pointers below refer to the member copy, not to the parameter, so they stay valid through
// the loop. A command is enabled exactly when its opener is non-empty.
void TfrmDDT::setOpeners(const Openers &openers)
{
    m_openers = openers;
    // Commands whose windows are not part of this build stay visibly disabled.
    const std::pair<Cmd, const std::function<void(TfrmDDT &)> *> wiring[] = {
        {Cmd::Anteprima, &m_openers.preview},
        {Cmd::Stampa, &m_openers.print},
        {Cmd::Pdf, &m_openers.pdf},
        {Cmd::Trova, &m_openers.find},
        {Cmd::Sospese, &m_openers.undelivered},
        {Cmd::Esporta, &m_openers.exportArchive},
    };
    for (const auto &[command, opener] : wiring)
        m_commands[command]->setEnabled(bool(*opener));
}

void TfrmDDT::openDatePicker()
{
    TfrmCalendario::openForDdt(m_platform, this, [this](const QString &date) { setFieldText(DdtField::Data, date); });
}

// Values travel keyed by each box's dialog key. Only keys present in the returned set are written
// back, so boxes the dialog leaves out keep their text.
void TfrmDDT::openTransportData()
{
    FieldValues holders;
    for (const DdtTransport::Box &box : DdtTransport::boxes())
        holders.insert(box.field, fieldText(box.id));
    TfrmDatiTrasporto::openForDdt(m_platform, this, holders, [this](const FieldValues &values) {
        for (const DdtTransport::Box &box : DdtTransport::boxes()) {
            if (values.contains(box.field))
                setFieldText(box.id, values.value(box.field));
        }
    });
}

// An empty opener does nothing; its command is disabled anyway by setOpeners.
void TfrmDDT::runOpener(const std::function<void(TfrmDDT &)> &opener)
{
    if (opener)
        opener(*this);
}

QString TfrmDDT::yearFile() const
{
    return m_yearFile;
}

// The year is trimmed, and both the archive file name "<year>.ddt" and the title use it.
void TfrmDDT::setYear(const QString &year)
{
    const QString y = FixedText::trimLow(year);
    m_yearFile = m_platform.programFile(y + QStringLiteral(".ddt"));
    setWindowTitle(QStringLiteral(" Bollavia - Emissione DDT anno ") + y);
}

// Flag fields are read from their check boxes and every other field as text, so each field appears
// in the document.
DdtDocument TfrmDDT::document() const
{
    DdtDocument doc;
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        if (f.isFlag())
            doc.setFlag(f.id, qobject_cast<QCheckBox *>(control(f.id))->isChecked());
        else
            doc.setText(f.id, fieldText(f.id));
    }
    return doc;
}

// A flag the document has no value for leaves its check box as it is, while every text field is
// overwritten, even with an empty string.
void TfrmDDT::setDocument(const DdtDocument &doc)
{
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        if (f.isFlag()) {
            if (const std::optional<bool> flag = doc.flag(f.id))
                qobject_cast<QCheckBox *>(control(f.id))->setChecked(*flag);
        } else {
            setFieldText(f.id, doc.text(f.id));
        }
    }
}

// Unchecks every flag and empties every text field except issuer and kept fields, then shows page
// 0. It resets the province selection, clears the current number, marks the form unchanged and
// focuses the customer. The taken-stock list is emptied without putting anything back.
void TfrmDDT::ClearDocument()
{
    m_taken.clear();
    auto kept = [](FieldId id) {
        return std::find(std::begin(kIssuerFields), std::end(kIssuerFields), id) != std::end(kIssuerFields)
            || std::find(std::begin(kKeptFields), std::end(kKeptFields), id) != std::end(kKeptFields);
    };
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        if (f.isFlag())
            qobject_cast<QCheckBox *>(control(f.id))->setChecked(false);
        else if (!kept(f.id))
            setFieldText(f.id, QString());
    }
    showPage(0);
    for (const DdtField province : {DdtField::ProvDitta, DdtField::ProvCliente}) {
        auto *box = qobject_cast<QComboBox *>(control(province));
        const QString text = box->currentText();
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
    m_archive->setCurrentNumber(std::nullopt);
    m_archive->markUnchanged();
    control(DdtField::Cliente)->setFocus();
}

// Each taken article adds a line "- code: quantity", e.g. "\r\n- A12: 3", inserted into the
// question.
QString TfrmDDT::takenStockQuestion(const std::vector<TfrmImportaMagazzinoDoc::Article> &taken)
{
    QString list;
    for (const TfrmImportaMagazzinoDoc::Article &a : taken)
        list += QStringLiteral("\r\n- %1: %2").arg(a.code, a.quantity);
    return QStringLiteral("Attenzione: il documento corrente contiene modifiche non salvate e per i suoi articoli "
                          "sono già state scaricate dal magazzino queste quantità:%1\r\n\r\n"
                          "Salvare il documento prima di procedere?\r\n"
                          "Rispondendo No, le quantità scaricate saranno rimesse in magazzino.")
        .arg(list);
}

QString TfrmDDT::putBackFailedMessage()
{
    return QStringLiteral(
        "Attenzione: non è stato possibile rimettere in magazzino tutte le quantità scaricate.\r\n\r\n"
        "Verificare la giacenza degli articoli nell'archivio di magazzino.");
}

// nullopt means no stock is pending, and the caller decides by itself. Yes returns whether the
// save succeeded; Cancel or any other answer returns false.
std::optional<bool> TfrmDDT::settleLeave()
{
    if (m_taken.empty())
        return std::nullopt;
    switch (m_platform.message(this, Platform::MessageKind::QuestionCancel, takenStockQuestion(m_taken))) {
    case Platform::Button::Yes:
        return save();
    case Platform::Button::No:
        break;
    default:
        return false;
    }
    std::vector<TfrmImportaMagazzinoDoc::Article> left;
    // Articles that cannot be put back stay in m_taken, so a later attempt retries only those.
    for (const TfrmImportaMagazzinoDoc::Article &a : m_taken) {
        if (!TfrmImportaMagazzinoDoc::putBack(m_platform.programFile(ProductLists::archiveName()), a))
            left.push_back(a);
    }
    m_taken = left;
    if (!m_taken.empty()) {
        m_platform.message(this, Platform::MessageKind::Error, putBackFailedMessage());
        return false;
    }
    // The edits are given up with the stock: the next question would ask again.
    m_archive->markUnchanged();
    return true;
}

// After confirmLeave, a new number is proposed. On ArchiveFailed the form is left as it was; on
// BadStart it has already been cleared and stays without number or date.
void TfrmDDT::newDocument()
{
    if (!m_archive->confirmLeave())
        return;
    const DdtSettings::Proposal proposal
        = DdtSettings::proposeNumber(m_platform.programFile(DdtSettings::fileName()), m_yearFile);
    if (proposal.status == DdtSettings::Proposal::Status::ArchiveFailed) {
        m_platform.message(this, Platform::MessageKind::Error, ArchiveForm::accessMessage());
        return;
    }
    ClearDocument();
    if (proposal.status == DdtSettings::Proposal::Status::BadStart) {
        m_platform.message(this, Platform::MessageKind::Error, ArchiveForm::accessMessage());
        return;
    }
    setFieldText(DdtField::NumFatt, proposal.number);
    setFieldText(DdtField::Data, DdtTransport::dateText(m_platform.today()));
    // The proposals are not the user's edits.
    m_archive->markUnchanged();
    control(DdtField::Cliente)->setFocus();
}

// Totals are computed on a copy and written back even when a problem is found. The focus goes to
// the problem's line box, or to the rate box when the problem names no line box.
bool TfrmDDT::calculate()
{
    DdtDocument doc = document();
    const std::optional<DdtTotals::Problem> problem = DdtTotals::compute(doc);
    setDocument(doc);
    if (!problem)
        return true;
    QWidget *box = control(DdtField::PercIva);
    if (problem->box) {
        m_lines->showPageOf(problem->line);
        box = m_lines->control(*problem->box, problem->line);
    }
    // While the warning is up, m_warning keeps refuseNumber from warning again as the focus moves.
    const QScopedValueRollback<bool> warning(m_warning, true);
    m_platform.message(this, Platform::MessageKind::Warning, DdtTotals::problemMessage(*problem));
    box->setFocus();
    return false;
}

void TfrmDDT::refuseNumber(QWidget *box, const QString &boxName, FormKit::DecimalCheck check, const QString &text)
{
    // Moving the focus back leaves another box, which must not warn in turn.
    if (m_warning)
        return;
    // The guard is lifted only after the focus is back on the rejected box.
    const QScopedValueRollback<bool> warning(m_warning, true);
    m_platform.message(this, Platform::MessageKind::Warning, FormKit::decimalWarning(check, boxName, text));
    box->setFocus();
}

bool TfrmDDT::save()
{
    // A failed save keeps m_taken, so leaving still asks about the stock.
    if (!m_archive->save())
        return false;
    // Saved, the document stands behind the stock it took.
    m_taken.clear();
    return true;
}

int TfrmDDT::currentPage() const
{
    return m_lines->currentPage();
}

void TfrmDDT::showPage(int page)
{
    m_lines->showPage(page);
}

// The imported values go only to the seven customer boxes below; Riferimenti and all other fields
// keep their text.
void TfrmDDT::importCustomer()
{
    TfrmTrovaClienti::openForDocument(m_platform, this, [this](const CustomerRecord::Values &values) {
        // The seven customer boxes and nothing else of the document.
        const CustomerLists::DocumentCustomer customer = CustomerLists::documentCustomer(values);
        const std::pair<DdtField, QString> boxes[] = {
            {DdtField::Cliente, customer.cliente},
            {DdtField::ViaCliente, customer.via},
            {DdtField::CapCliente, customer.cap},
            {DdtField::CittaCliente, customer.citta},
            {DdtField::ProvCliente, customer.prov},
            {DdtField::IvaCliente, customer.partitaIva},
            {DdtField::CodFiscCliente, customer.codFisc},
        };
        for (const auto &[field, text] : boxes)
            setFieldText(field, text);
    });
}

// Blanks every issuer field, including the two free fields, then focuses the issuer name.
void TfrmDDT::clearIssuer()
{
    for (const DdtField f : kIssuerFields)
        setFieldText(f, QString());
    control(DdtField::Ditta)->setFocus();
}

// Only the fields returned by the settings file are written; any others keep their text.
void TfrmDDT::loadIssuerSettings()
{
    const FieldTexts values = DdtSettings::loadIssuer(m_platform.programFile(DdtSettings::fileName()));
    for (const auto &[field, text] : values)
        setFieldText(field, text);
}

// The usual access message is reused from its first "\n\r\n\r" on, behind an issuer-specific first
// sentence.
QString TfrmDDT::issuerNotSavedMessage()
{
    const QString access = ArchiveForm::accessMessage();
    return QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente.")
        + access.mid(access.indexOf(QLatin1String("\n\r\n\r")));
}

// Each issuer key's field is trimmed before it is written to the settings file.
void TfrmDDT::saveIssuerSettings()
{
    FieldTexts values;
    for (const DdtSettings::IssuerKey &key : DdtSettings::issuerKeys())
        values[key.field] = FixedText::trimLow(fieldText(key.field));
    // A settings file that cannot be written keeps its earlier values and says
    // so; closing goes on.
    if (!DdtSettings::saveIssuer(m_platform.programFile(DdtSettings::fileName()), values))
        m_platform.message(this, Platform::MessageKind::Warning, issuerNotSavedMessage());
}

// The rate box is validated when it has the focus; otherwise the article lines finish their own
// edit and report whether it was accepted.
bool TfrmDDT::finishFocusedEdit()
{
    QLineEdit *rate = edit(DdtField::PercIva);
    if (rate->hasFocus())
        return leaveRate();
    return m_lines->finishEditing();
}

// A rejected rate warns and refuses; an accepted one is rewritten in DecimalText's form.
bool TfrmDDT::leaveRate()
{
    QLineEdit *rate = edit(DdtField::PercIva);
    const FormKit::DecimalCheck check = FormKit::checkLeaving(rate);
    if (check != FormKit::DecimalCheck::Fine) {
        refuseNumber(rate, QStringLiteral("IVA"), check, rate->text());
        return false;
    }
    rate->setText(DecimalText(rate->text()));
    return true;
}

void TfrmDDT::blankTotals()
{
    for (const DdtField t : kTotals)
        setFieldText(t, QString());
}

void TfrmDDT::openTaxCodeCheck(FieldId field)
{
    CheckWindows::openTaxCode(m_platform, this, fieldText(field));
}

// The VAT number is trimmed before checking; the tax code is passed as shown.
void TfrmDDT::openVatCheck(FieldId field)
{
    CheckWindows::openVatNumber(m_platform, this, FixedText::trimLow(fieldText(field)));
}

// The scale is reapplied only when its factor changes.
void TfrmDDT::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A large screen gets larger boxes and texts, not empty space.
    const double factor = FormKit::scaleFor(event->size());
    if (factor != m_scale) {
        m_scale = factor;
        FormKit::scaleWindow(this, factor);
    }
    // The height left over spreads the article rows (seven gaps on a page),
    // so a tall screen shows a larger article area rather than a blank band.
    // What is left over is measured with the rows packed: an estimate that
    // is too low squashes every box below its text instead.
    constexpr int kGaps = ArticleLines::LinesPerPage + 2;
    constexpr int kPacked = 2;
    // Rows are packed first, so the minimum size is measured without the previous spread.
    m_lines->setRowSpacing(kPacked);
    const int spare = event->size().height() - layout()->totalMinimumSize().height();
    // The spare height divided over kGaps is added to the packed spacing and clamped to 2..60.
    // With kGaps of 7, 140 spare pixels give 22, and a negative spare gives 2.
    m_lines->setRowSpacing(std::clamp(kPacked + spare / kGaps, kPacked, 60));
}

// Issuer data loads before ClearDocument, which keeps issuer fields, so the loaded values stay on
// the blank form.
void TfrmDDT::startShowing()
{
    loadIssuerSettings();
    ClearDocument();
}

// Issuer fields typed on screen reach the settings file here, which is what lets maskKeptElsewhere
// blank them in new records.
void TfrmDDT::closing()
{
    saveIssuerSettings();
}
