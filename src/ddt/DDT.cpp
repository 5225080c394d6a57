#include "DDT.h"

#include "ddt/Calendario.h"
#include "ddt/DatiTrasporto.h"
#include "ddt/DdtSave.h"
#include "ddt/DdtSettings.h"
#include "ddt/DdtTotals.h"
#include "ddt/DdtTransport.h"
#include "ddt/Logo.h"
#include "ddt/Numerazione.h"
#include "platform/Platform.h"
#include "shell/Guida.h"
#include "storage/ArchiveForm.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/NumberText.h"
#include "storage/RecordFile.h"
#include "validation/CheckWindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const DdtField kIssuerFields[] = {DdtField::Ditta, DdtField::ViaDitta, DdtField::CapDitta, DdtField::CittaDitta,
    DdtField::ProvDitta, DdtField::IvaDitta, DdtField::CodFiscDitta, DdtField::Libero01, DdtField::Libero02};
const DdtField kCustomerFields[]
    = {DdtField::Cliente, DdtField::ViaCliente, DdtField::CapCliente, DdtField::CittaCliente, DdtField::ProvCliente,
        DdtField::IvaCliente, DdtField::CodFiscCliente, DdtField::Riferimenti};
const DdtField kTotals[]
    = {DdtField::TotImponibile, DdtField::TotImposta, DdtField::TotIva, DdtField::TotEsente, DdtField::TotFattura};
// Kept when the window shows a new document.
const DdtField kKeptFields[] = {DdtField::Pagamento, DdtField::Banca, DdtField::Iban, DdtField::PercIva};
const LineStem kLineNumberStems[] = {LineStem::Quant, LineStem::Prezzo, LineStem::PercSconto};

// Column captions of the article lines, by field stem.
struct LineColumn {
    LineStem stem;
    const char *caption;
    const char *accessible;
};
const LineColumn kColumns[] = {
    {LineStem::Quant, "Quant.", "Quant."},
    {LineStem::Codice, "Codice articolo:", "Codice articolo"},
    {LineStem::Desc, "Descrizione:", "Descrizione"},
    {LineStem::Prezzo, "Prezzo:", "Prezzo"},
    {LineStem::PercSconto, "% Sc.", "% Sc."},
    {LineStem::Importo, "Importo tot.", "Importo tot."},
    {LineStem::Es, "Es.", "Es."},
};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QLabel *caption(const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    l->setFont(Fonts::verdana(9));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QFrame *panel(const QString &name, const QString &title)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, QColor(246, 248, 252));
    frame->setPalette(pal);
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

TfrmDDT::TfrmDDT(Platform &platform, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
    , m_controls(DdtRecord::fields().size())
    , m_hosts(DdtRecord::fields().size())
{
    setObjectName(QStringLiteral("frmDDT"));
    setWindowTitle(QStringLiteral(" Bollavia - Archivio Documenti di Trasporto"));

    // One control per record field, named and limited as the record table says.
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        QWidget *w = nullptr;
        switch (f.control) {
        case DdtRecord::Control::Edit: {
            auto *e = new QLineEdit(this);
            e->setFont(Fonts::verdana(9));
            FormKit::applyRule(e, f.rule, f.maxLength);
            w = e;
            break;
        }
        case DdtRecord::Control::Combo: {
            auto *c = new QComboBox(this);
            c->setEditable(true);
            c->addItems(FormKit::provinceCodes());
            c->setMaxVisibleItems(16);
            c->setCurrentIndex(-1);
            c->setFont(Fonts::verdana(9));
            FormKit::applyRule(c, f.rule, f.maxLength);
            c->setMinimumWidth(58);
            c->installEventFilter(this);
            w = c;
            break;
        }
        case DdtRecord::Control::Label: {
            auto *l = new QLabel(this);
            l->setFixedHeight(QLineEdit().sizeHint().height());
            l->setFrameShape(QFrame::StyledPanel);
            l->setFrameShadow(QFrame::Sunken);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(86);
            l->setFont(Fonts::verdana(9, f.id == DdtField::TotFattura));
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, Qt::white);
            l->setPalette(pal);
            w = l;
            break;
        }
        case DdtRecord::Control::Check: {
            auto *c = new QCheckBox(this);
            w = c;
            break;
        }
        case DdtRecord::Control::Holder: {
            auto *l = new QLabel(this);
            l->hide();
            w = l;
            break;
        }
        }
        w->setObjectName(f.controlName());
        m_controls[size_t(f.id.index())] = w;
        if (f.control == DdtRecord::Control::Edit || f.control == DdtRecord::Control::Combo)
            m_hosts[size_t(f.id.index())] = FormKit::withFocusFrame(w, QStringLiteral("eff") + f.controlName().mid(3));
    }

    auto *date = edit(DdtField::Data);
    date->setReadOnly(true);
    date->installEventFilter(this);
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        for (const LineStem stem : kLineNumberStems)
            edit(DdtRecord::line(stem, line))->installEventFilter(this);
    }
    edit(DdtField::PercIva)->installEventFilter(this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 4, 6, 0);
    root->setSpacing(4);
    buildToolBar(root);
    auto *panels = new QHBoxLayout;
    panels->setSpacing(6);
    panels->addWidget(buildIssuerPanel(), 5);
    panels->addWidget(buildCustomerPanel(), 5);
    panels->addWidget(buildDocumentPanel(), 4);
    root->addLayout(panels);
    root->addWidget(buildArticlePages());
    root->addWidget(buildTotalsRow());
    root->addWidget(buildNotesRow());
    // Spare height on large screens gathers above the status line.
    root->addStretch(1);
    m_status = new FormKit::StatusLine(this);
    m_status->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    root->addWidget(m_status);

    m_archive = new ArchiveForm(platform, this, m_position, *this);
    m_archive->setFailureKind(ArchiveForm::Command::First, Platform::MessageKind::Warning);
    m_archive->setFailureKind(ArchiveForm::Command::Save, Platform::MessageKind::Warning);
    m_archive->setSaveMessages(DdtSave::updatedMessage(), DdtSave::insertedMessage());

    setupEntryOrder();
    m_status->watch(this);
    setMinimumSize(1200, 700);
}

TfrmDDT::~TfrmDDT() = default;

QString TfrmDDT::archivePath() const
{
    return m_yearFile;
}

int TfrmDDT::recordSize() const
{
    return DdtRecord::Size;
}

void TfrmDDT::fillFromRecord(const QByteArray &record)
{
    setDocument(DdtRecord::fromRecord(record));
}

void TfrmDDT::copyToRecord(QByteArray &record) const
{
    record = DdtRecord::toRecord(document());
}

void TfrmDDT::clear()
{
    ClearDocument();
}

void TfrmDDT::beforeSave()
{
    finishFocusedEdit();
    calculate();
}

bool TfrmDDT::checkMandatory()
{
    const std::optional<DdtSave::Refusal> refusal = DdtSave::refusal(document(), m_platform.today().year());
    if (!refusal)
        return true;
    m_platform.message(this, Platform::MessageKind::Warning, refusal->message);
    control(refusal->field)->setFocus();
    return false;
}

void TfrmDDT::focusFirst()
{
    control(DdtField::Cliente)->setFocus();
}

QLineEdit *TfrmDDT::edit(FieldId field) const
{
    return qobject_cast<QLineEdit *>(control(field));
}

QWidget *TfrmDDT::control(FieldId field) const
{
    return m_controls.at(size_t(field.index()));
}

QWidget *TfrmDDT::host(FieldId field) const
{
    QWidget *h = m_hosts.at(size_t(field.index()));
    return h ? h : control(field);
}

QString TfrmDDT::fieldText(FieldId field) const
{
    QWidget *w = control(field);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QString();
}

void TfrmDDT::setFieldText(FieldId field, const QString &text)
{
    QWidget *w = control(field);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
}

QToolButton *TfrmDDT::command(
    const QString &name, const QString &caption, const QString &picture, const QString &status)
{
    return FormKit::pictureButton(this, name, caption, FormKit::icon(picture), status);
}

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
    struct Cmd {
        const char *name, *caption, *picture, *status;
    };
    const Cmd groups[][5] = {
        {{"cmdNuovo", "Nuovo", "new", "Predispone la schermata per l'emissione di un nuovo Documento di Trasporto."},
            {"cmdSalva", "Salva", "save", "Salva o aggiorna il Documento di Trasporto corrente."},
            {"cmdTrova", "Trova", "find", "Trova un Documento di Trasporto in archivio."},
            {"cmdSospese", "Sospesi", "truck",
                "Visualizza il riepilogo dei DDT relativi ai carichi non ancora consegnati."},
            {nullptr, nullptr, nullptr, nullptr}},
        {{"cmdAnteprima", "Anteprima", "preview",
             "Visualizza l'anteprima di stampa del Documento di Trasporto corrente."},
            {"cmdStampa", "Stampa", "print", "Stampa il Documento di Trasporto corrente."},
            {"cmdPDF", "PDF", "pdf", "Esporta il Documento di Trasporto corrente in formato PDF."},
            {nullptr, nullptr, nullptr, nullptr}},
        {{"cmdPrimo", "Primo", "first", "Visualizza il primo Documento di Trasporto in archivio."},
            {"cmdIndietro", "Indietro", "previous", "Visualizza il Documento di Trasporto precedente in archivio."},
            {"cmdAvanti", "Avanti", "next", "Visualizza il Documento di Trasporto successivo in archivio."},
            {"cmdUltimo", "Ultimo", "last", "Visualizza l'ultimo Documento di Trasporto in archivio."},
            {nullptr, nullptr, nullptr, nullptr}},
        {{"cmdNumerazione", "Numerazione", "number",
             "Imposta il numero iniziale per la numerazione dei Documenti di Trasporto."},
            {"cmdEsporta", "Esporta", "export",
                "Esporta i Documenti di Trasporto in archivio in un file di Microsoft Excel."},
            {nullptr, nullptr, nullptr, nullptr}},
        {{"cmdGuida", "Guida", "guide", "Visualizza la pagina della guida sensibile al contesto."},
            {"cmdEsci", "Esci", "exit", "Esci da questa schermata di lavoro."}, {nullptr, nullptr, nullptr, nullptr}},
    };
    bool first = true;
    for (const auto &group : groups) {
        if (!first)
            separator();
        first = false;
        for (const Cmd &c : group) {
            if (!c.name)
                break;
            QToolButton *b = command(QString::fromLatin1(c.name), QString::fromUtf8(c.caption),
                QString::fromLatin1(c.picture), QString::fromUtf8(c.status));
            bar->addWidget(b);
            if (QLatin1String(c.name) == QLatin1String("cmdIndietro")) {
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

    auto on = [this](const char *name, auto slot) {
        connect(findChild<QToolButton *>(QLatin1String(name)), &QToolButton::clicked, this, slot);
    };
    on("cmdNuovo", [this] { newDocument(); });
    on("cmdSalva", [this] { save(); });
    on("cmdPrimo", [this] { m_archive->first(); });
    on("cmdIndietro", [this] { m_archive->previous(); });
    on("cmdAvanti", [this] { m_archive->next(); });
    on("cmdUltimo", [this] { m_archive->last(); });
    on("cmdEsci", [this] { close(); });
    on("cmdGuida", [this] { TfrmGuida::showTopic(m_platform, this, GuideTopics::Id::Documents); });
    on("cmdNumerazione", [this] { TfrmNumerazione::openForDdt(m_platform, this); });
    on("cmdAnteprima", [this] { runOpener(m_openers.preview); });
    on("cmdStampa", [this] { runOpener(m_openers.print); });
    on("cmdPDF", [this] { runOpener(m_openers.pdf); });
    setOpeners({});
}

QToolButton *TfrmDDT::smallPicture(
    const QString &name, const QString &picture, const QString &accessibleName, const QString &status, int side)
{
    QToolButton *b = command(name, QString(), picture, status);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(side, side));
    b->setMinimumWidth(side + 6);
    b->setAccessibleName(accessibleName);
    return b;
}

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

QWidget *TfrmDDT::buildCustomerPanel()
{
    QFrame *frame = panel(QStringLiteral("panCliente"), QStringLiteral("Cliente"));
    auto *v = static_cast<QVBoxLayout *>(frame->layout());
    auto *top = new QHBoxLayout;
    // The long caption stands above its box, which keeps the panel's width.
    QWidget *name = captioned(QStringLiteral("Cognome e nome o ragione sociale cliente:"), DdtField::Cliente);
    static_cast<QBoxLayout *>(name->layout())->setDirection(QBoxLayout::TopToBottom);
    top->addWidget(name, 1);
    QToolButton *imp = smallPicture(QStringLiteral("impCliente"), QStringLiteral("customer"),
        QStringLiteral("Importa cliente"), QStringLiteral("Importa i dati del cliente dall'archivio anagrafico."), 22);
    // The customer archive arrives with the customer app.
    imp->setEnabled(false);
    top->addWidget(imp);
    v->addLayout(top);
    addAddressRows(v,
        {DdtField::ViaCliente, DdtField::CapCliente, DdtField::CittaCliente, DdtField::ProvCliente,
            DdtField::IvaCliente, DdtField::CodFiscCliente});
    v->addWidget(captioned(QStringLiteral("Riferimenti:"), DdtField::Riferimenti));
    auto *transport = new QPushButton(QStringLiteral("Dati trasporto"), this);
    transport->setObjectName(QStringLiteral("cmdDatiTrasporto"));
    transport->setIcon(FormKit::icon(QStringLiteral("truck")));
    transport->setFocusPolicy(Qt::NoFocus);
    FormKit::describe(
        transport, transport->text(), QStringLiteral("Apri la finestra per l'inserimento dei dati del trasporto."));
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(transport);
    v->addLayout(row);
    connect(transport, &QPushButton::clicked, this, &TfrmDDT::openTransportData);
    return frame;
}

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
    v->addLayout(dateRow);
    v->addWidget(captioned(QStringLiteral("Pagamento:"), DdtField::Pagamento));
    v->addWidget(captioned(QStringLiteral("Banca d'appoggio:"), DdtField::Banca));
    v->addWidget(captioned(QStringLiteral("IBAN:"), DdtField::Iban));
    v->addStretch();
    connect(today, &QToolButton::clicked, this,
        [this] { setFieldText(DdtField::Data, DdtTransport::dateText(m_platform.today())); });
    return frame;
}

QWidget *TfrmDDT::buildArticlePages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    const QString letters = QStringLiteral("ABCDEF");
    for (int page = 0; page < 6; ++page) {
        auto *grp = new QFrame;
        grp->setObjectName(QStringLiteral("grpPage") + twoDigits(page + 1));
        grp->setFrameShape(QFrame::StyledPanel);
        auto *grid = new QGridLayout(grp);
        grid->setContentsMargins(6, 2, 6, 2);
        grid->setHorizontalSpacing(2);
        grid->setVerticalSpacing(2);
        auto *pageTitle = new QLabel(QStringLiteral("Articoli (pagina %1 di 6)").arg(letters[page]));
        pageTitle->setFont(Fonts::verdana(9, true));
        grid->addWidget(pageTitle, 0, 0, 1, 2);
        int col = 1;
        for (const LineColumn &c : kColumns) {
            auto *h = caption(QString::fromUtf8(c.caption));
            h->setFont(Fonts::verdana(8, true));
            grid->addWidget(h, 1, col++);
        }
        for (int i = 0; i < 5; ++i) {
            const int line = page * 5 + i + 1;
            const int row = i + 2;
            auto *num = new QLabel(QStringLiteral("%1.").arg(line));
            num->setObjectName(QStringLiteral("lblNum") + twoDigits(line));
            num->setFont(Fonts::verdana(9, true));
            grid->addWidget(num, row, 0);
            col = 1;
            for (const LineColumn &c : kColumns) {
                const FieldId field = DdtRecord::line(c.stem, line);
                QWidget *box = control(field);
                FormKit::describe(box, QStringLiteral("%1 %2").arg(QString::fromUtf8(c.accessible)).arg(line));
                grid->addWidget(host(field), row, col++);
            }
            auto *chk = qobject_cast<QCheckBox *>(control(DdtRecord::line(LineStem::Es, line)));
            FormKit::describe(
                chk, QStringLiteral("Es. %1").arg(line), QStringLiteral("Contrassegna come articolo esente da IVA."));
            QToolButton *imp = smallPicture(QStringLiteral("impMag") + twoDigits(line), QStringLiteral("article"),
                QStringLiteral("Importa articolo %1").arg(line),
                QStringLiteral("Importa i dati dell'articolo dal magazzino."), 18);
            // The warehouse import arrives with the product app.
            imp->setEnabled(false);
            grid->addWidget(imp, row, col);
            const int widths[] = {0, 60, 150, 0, 90, 60, 96};
            for (int k = 1; k < 7; ++k) {
                if (widths[k])
                    host(DdtRecord::line(kColumns[k - 1].stem, line))->setFixedWidth(widths[k] + (k == 6 ? 0 : 8));
            }
        }
        grid->setColumnStretch(3, 1);
        auto *arrows = new QHBoxLayout;
        if (page > 0) {
            QToolButton *back = command(QStringLiteral("imgIndietro_") + letters[page], QStringLiteral("Indietro"),
                QStringLiteral("previous"), QStringLiteral("Visualizza i cinque articoli precedenti."));
            back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            back->setIconSize(QSize(18, 18));
            back->setAccessibleName(QStringLiteral("Articoli precedenti"));
            connect(back, &QToolButton::clicked, this, [this, page] { showPage(page - 1); });
            arrows->addWidget(back);
        }
        arrows->addStretch();
        if (page < 5) {
            QToolButton *fwd = command(QStringLiteral("imgAvanti_") + letters[page], QStringLiteral("Avanti"),
                QStringLiteral("next"), QStringLiteral("Visualizza i prossimi cinque articoli."));
            fwd->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            fwd->setLayoutDirection(Qt::RightToLeft);
            fwd->setIconSize(QSize(18, 18));
            fwd->setAccessibleName(QStringLiteral("Articoli successivi"));
            connect(fwd, &QToolButton::clicked, this, [this, page] { showPage(page + 1); });
            arrows->addWidget(fwd);
        }
        grid->addLayout(arrows, 7, 0, 1, 9);
        m_pages->addWidget(grp);
    }
    return m_pages;
}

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
    FormKit::describe(calc, calc->text(), QStringLiteral("Effettua il calcolo dei totali."));
    connect(calc, &QPushButton::clicked, this, [this] { calculate(); });
    h->addWidget(calc);
    h->addStretch();
    auto *grand = caption(QStringLiteral("TOTALE DDT:"), control(DdtField::TotFattura));
    grand->setFont(Fonts::verdana(10, true));
    h->addWidget(grand);
    QWidget *total = control(DdtField::TotFattura);
    FormKit::describe(total, QStringLiteral("TOTALE DDT"));
    total->setMinimumWidth(110);
    h->addWidget(total);
    return row;
}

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
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        QList<QWidget *> chain;
        for (const LineStem stem :
            {LineStem::Quant, LineStem::Codice, LineStem::Desc, LineStem::Prezzo, LineStem::PercSconto, LineStem::Es})
            chain << control(DdtRecord::line(stem, line));
        FormKit::enterChain(chain, false);
    }
}

void TfrmDDT::setOpeners(const Openers &openers)
{
    m_openers = openers;
    // Commands whose windows are not part of this build stay visibly disabled.
    const std::pair<const char *, const std::function<void(TfrmDDT &)> *> wiring[] = {
        {"cmdAnteprima", &m_openers.preview},
        {"cmdStampa", &m_openers.print},
        {"cmdPDF", &m_openers.pdf},
    };
    for (const auto &[name, opener] : wiring) {
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(bool(*opener));
    }
    for (const char *name : {"cmdTrova", "cmdSospese", "cmdEsporta"}) {
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(false);
    }
}

void TfrmDDT::openDatePicker()
{
    TfrmCalendario::openForDdt(m_platform, this, [this](const QString &date) { setFieldText(DdtField::Data, date); });
}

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

void TfrmDDT::runOpener(const std::function<void(TfrmDDT &)> &opener)
{
    if (opener)
        opener(*this);
}

QString TfrmDDT::yearFile() const
{
    return m_yearFile;
}

void TfrmDDT::setYear(const QString &year)
{
    const QString y = FixedText::trimLow(year);
    m_yearFile = QDir(m_platform.programFolder()).filePath(y + QStringLiteral(".ddt"));
    setWindowTitle(QStringLiteral(" Bollavia - Emissione DDT anno ") + y);
}

std::optional<qint64> TfrmDDT::currentNumber() const
{
    return m_archive->currentNumber();
}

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

void TfrmDDT::ClearDocument()
{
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

bool TfrmDDT::calculate()
{
    DdtDocument doc = document();
    const bool complete = DdtTotals::compute(doc);
    setDocument(doc);
    return complete;
}

bool TfrmDDT::save()
{
    return m_archive->save();
}

int TfrmDDT::currentPage() const
{
    return m_pages->currentIndex();
}

void TfrmDDT::showPage(int page)
{
    if (page < 0 || page > 5)
        return;
    m_pages->setCurrentIndex(page);
    control(DdtRecord::line(LineStem::Quant, page * 5 + 1))->setFocus();
}

void TfrmDDT::clearIssuer()
{
    for (const DdtField f : kIssuerFields)
        setFieldText(f, QString());
    control(DdtField::Ditta)->setFocus();
}

void TfrmDDT::loadIssuerSettings()
{
    const FieldTexts values = DdtSettings::loadIssuer(m_platform.programFile(DdtSettings::fileName()));
    for (const auto &[field, text] : values)
        setFieldText(field, text);
}

void TfrmDDT::saveIssuerSettings()
{
    FieldTexts values;
    for (const DdtSettings::IssuerKey &key : DdtSettings::issuerKeys())
        values[key.field] = FixedText::trimLow(fieldText(key.field));
    // A settings file that cannot be written keeps its earlier values; closing goes on.
    static_cast<void>(DdtSettings::saveIssuer(m_platform.programFile(DdtSettings::fileName()), values));
}

void TfrmDDT::normalizeOnLeaving(QLineEdit *box)
{
    const QString name = box->objectName();
    if (name.startsWith(QLatin1String("txtPrezzo")))
        box->setText(PriceText(box->text()));
    else
        box->setText(DecimalText(box->text()));
}

void TfrmDDT::finishFocusedEdit()
{
    auto *box = qobject_cast<QLineEdit *>(focusWidget());
    if (!box)
        return;
    const QString name = box->objectName();
    if (name.startsWith(QLatin1String("txtQuant")) || name.startsWith(QLatin1String("txtPrezzo"))
        || name.startsWith(QLatin1String("txtPercSconto")) || name == QLatin1String("txtPercIva"))
        normalizeOnLeaving(box);
}

void TfrmDDT::blankLine(int line)
{
    setFieldText(DdtRecord::line(LineStem::Importo, line), QString());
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

void TfrmDDT::openVatCheck(FieldId field)
{
    CheckWindows::openVatNumber(m_platform, this, FixedText::trimLow(fieldText(field)));
}

bool TfrmDDT::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusIn) {
        // The province list forgets its selection; the text stays.
        if (auto *combo = qobject_cast<QComboBox *>(watched)) {
            const QString text = combo->currentText();
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        }
        return false;
    }
    if (!box)
        return false;
    if (name == QLatin1String("txtData")) {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return false;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            box->clear();
            return true;
        default:
            openDatePicker();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        normalizeOnLeaving(box);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        // Any key press, even one the box refuses, blanks the results it affects.
        blankTotals();
        if (name != QLatin1String("txtPercIva"))
            blankLine(name.right(2).toInt());
    }
    return false;
}

void TfrmDDT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    loadIssuerSettings();
    ClearDocument();
}

void TfrmDDT::closeEvent(QCloseEvent *event)
{
    if (!m_archive->confirmLeave()) {
        event->ignore();
        return;
    }
    saveIssuerSettings();
    event->accept();
    emit closed();
}
