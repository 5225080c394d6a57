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

namespace {

using FormKit::InputRule;

const QStringList kIssuerFields = {QStringLiteral("Ditta"), QStringLiteral("ViaDitta"), QStringLiteral("CapDitta"),
    QStringLiteral("CittaDitta"), QStringLiteral("ProvDitta"), QStringLiteral("IvaDitta"),
    QStringLiteral("CodFiscDitta"), QStringLiteral("Libero01"), QStringLiteral("Libero02")};
const QStringList kCustomerFields = {QStringLiteral("Cliente"), QStringLiteral("ViaCliente"),
    QStringLiteral("CapCliente"), QStringLiteral("CittaCliente"), QStringLiteral("ProvCliente"),
    QStringLiteral("IvaCliente"), QStringLiteral("CodFiscCliente"), QStringLiteral("Riferimenti")};
const QStringList kTotals = {QStringLiteral("TotImponibile"), QStringLiteral("TotImposta"), QStringLiteral("TotIva"),
    QStringLiteral("TotEsente"), QStringLiteral("TotFattura")};
const QStringList kLineNumberStems = {QStringLiteral("Quant"), QStringLiteral("Prezzo"), QStringLiteral("PercSconto")};

// Column captions of the article lines, by field stem.
struct LineColumn {
    const char *stem;
    const char *caption;
    const char *accessible;
};
const LineColumn kColumns[] = {
    {"Quant", "Quant.", "Quant."},
    {"Codice", "Codice articolo:", "Codice articolo"},
    {"Desc", "Descrizione:", "Descrizione"},
    {"Prezzo", "Prezzo:", "Prezzo"},
    {"PercSconto", "% Sc.", "% Sc."},
    {"Importo", "Importo tot.", "Importo tot."},
    {"Es", "Es.", "Es."},
};

InputRule ruleFor(const DdtRecord::Field &f)
{
    const QString &n = f.name;
    if (n == QLatin1String("IvaDitta") || n == QLatin1String("IvaCliente"))
        return InputRule::DigitsOnly;
    if (n == QLatin1String("NumFatt"))
        return InputRule::UpperLettersDigits;
    if (n == QLatin1String("CodFiscDitta") || n == QLatin1String("CodFiscCliente") || n == QLatin1String("Iban")
        || n == QLatin1String("ProvDitta"))
        return InputRule::Upper;
    if (n == QLatin1String("ProvCliente"))
        return InputRule::Province;
    if (kLineNumberStems.contains(f.stem) || n == QLatin1String("PercIva"))
        return InputRule::DigitsComma;
    if (f.stem == QLatin1String("Desc"))
        return InputRule::Description;
    return InputRule::Free;
}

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
            FormKit::applyRule(e, ruleFor(f), f.maxLength);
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
            FormKit::applyRule(c, ruleFor(f), f.maxLength);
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
            l->setFont(Fonts::verdana(9, f.name == QLatin1String("TotFattura")));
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
        m_controls.insert(f.name, w);
        if (f.control == DdtRecord::Control::Edit || f.control == DdtRecord::Control::Combo)
            m_hosts.insert(f.name, FormKit::withFocusFrame(w, QStringLiteral("eff") + f.controlName().mid(3)));
    }

    auto *date = edit(QStringLiteral("Data"));
    date->setReadOnly(true);
    date->installEventFilter(this);
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        for (const QString &stem : kLineNumberStems)
            edit(DdtRecord::lineName(stem, line))->installEventFilter(this);
    }
    edit(QStringLiteral("PercIva"))->installEventFilter(this);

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
    m_status->setStartText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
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
    if (QWidget *w = findChild<QWidget *>(refusal->control))
        w->setFocus();
    return false;
}

void TfrmDDT::focusFirst()
{
    control(QStringLiteral("Cliente"))->setFocus();
}

QLineEdit *TfrmDDT::edit(const QString &field) const
{
    return qobject_cast<QLineEdit *>(m_controls.value(field));
}

QWidget *TfrmDDT::control(const QString &field) const
{
    return m_controls.value(field);
}

QString TfrmDDT::fieldText(const QString &field) const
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

void TfrmDDT::setFieldText(const QString &field, const QString &text)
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

QWidget *TfrmDDT::captioned(const QString &text, const QString &field, int stretch)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QWidget *box = control(field);
    QLabel *label = caption(text, box);
    label->setObjectName(QStringLiteral("lbl") + field);
    layout->addWidget(label);
    layout->addWidget(m_hosts.value(field, box), stretch);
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

void TfrmDDT::addAddressRows(QVBoxLayout *panelLayout, const QString &party)
{
    panelLayout->addWidget(captioned(QStringLiteral("Via e numero civico:"), QStringLiteral("Via") + party));
    auto *place = new QHBoxLayout;
    place->addWidget(captioned(QStringLiteral("CAP:"), QStringLiteral("Cap") + party), 2);
    place->addWidget(captioned(QStringLiteral("Città:"), QStringLiteral("Citta") + party), 5);
    place->addWidget(captioned(QStringLiteral("Prov."), QStringLiteral("Prov") + party), 0);
    panelLayout->addLayout(place);

    // VAT number and tax code, each with its check picture.
    const QString iva = QStringLiteral("Iva") + party;
    const QString codFisc = QStringLiteral("CodFisc") + party;
    auto *tax = new QHBoxLayout;
    tax->addWidget(captioned(QStringLiteral("Partita IVA:"), iva), 1);
    QToolButton *ivaCheck = smallPicture(QStringLiteral("btn") + iva, QStringLiteral("check"),
        QStringLiteral("Controlla partita IVA"), QStringLiteral("Controlla il numero di partita IVA."), 20);
    tax->addWidget(ivaCheck);
    tax->addWidget(captioned(QStringLiteral("Codice fiscale:"), codFisc), 1);
    QToolButton *cfCheck = smallPicture(QStringLiteral("btn") + codFisc, QStringLiteral("check"),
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
    top->addWidget(captioned(QStringLiteral("Ditta emittente:"), QStringLiteral("Ditta")), 1);
    QToolButton *logo = smallPicture(QStringLiteral("btnLogo"), QStringLiteral("logo"), QStringLiteral("Logo"),
        QStringLiteral("Carica il logo della Ditta emittente."), 22);
    QToolButton *erase = smallPicture(QStringLiteral("btnCancDitta"), QStringLiteral("erase"),
        QStringLiteral("Cancella ditta"), QStringLiteral("Cancella i dati della Ditta emittente."), 22);
    top->addWidget(logo);
    top->addWidget(erase);
    v->addLayout(top);
    addAddressRows(v, QStringLiteral("Ditta"));
    v->addWidget(captioned(QStringLiteral("Campo libero 1:"), QStringLiteral("Libero01")));
    v->addWidget(captioned(QStringLiteral("Campo libero 2:"), QStringLiteral("Libero02")));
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
    QWidget *name = captioned(QStringLiteral("Cognome e nome o ragione sociale cliente:"), QStringLiteral("Cliente"));
    static_cast<QBoxLayout *>(name->layout())->setDirection(QBoxLayout::TopToBottom);
    top->addWidget(name, 1);
    QToolButton *imp = smallPicture(QStringLiteral("impCliente"), QStringLiteral("customer"),
        QStringLiteral("Importa cliente"), QStringLiteral("Importa i dati del cliente dall'archivio anagrafico."), 22);
    // The customer archive arrives with the customer app.
    imp->setEnabled(false);
    top->addWidget(imp);
    v->addLayout(top);
    addAddressRows(v, QStringLiteral("Cliente"));
    v->addWidget(captioned(QStringLiteral("Riferimenti:"), QStringLiteral("Riferimenti")));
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
    v->addWidget(captioned(QStringLiteral("DDT n."), QStringLiteral("NumFatt")));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(captioned(QStringLiteral("Data emissione:"), QStringLiteral("Data")), 1);
    QToolButton *today = smallPicture(QStringLiteral("impOggi"), QStringLiteral("calendar"), QStringLiteral("Oggi"),
        QStringLiteral("Inserisci la data corrente."), 22);
    dateRow->addWidget(today);
    v->addLayout(dateRow);
    v->addWidget(captioned(QStringLiteral("Pagamento:"), QStringLiteral("Pagamento")));
    v->addWidget(captioned(QStringLiteral("Banca d'appoggio:"), QStringLiteral("Banca")));
    v->addWidget(captioned(QStringLiteral("IBAN:"), QStringLiteral("Iban")));
    v->addStretch();
    connect(today, &QToolButton::clicked, this,
        [this] { setFieldText(QStringLiteral("Data"), DdtTransport::dateText(m_platform.today())); });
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
                const QString field = DdtRecord::lineName(QString::fromLatin1(c.stem), line);
                QWidget *box = control(field);
                FormKit::describe(box, QStringLiteral("%1 %2").arg(QString::fromUtf8(c.accessible)).arg(line));
                grid->addWidget(m_hosts.value(field, box), row, col++);
            }
            auto *chk = qobject_cast<QCheckBox *>(control(DdtRecord::lineName(QStringLiteral("Es"), line)));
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
                    m_hosts
                        .value(DdtRecord::lineName(QString::fromLatin1(kColumns[k - 1].stem), line),
                            control(DdtRecord::lineName(QString::fromLatin1(kColumns[k - 1].stem), line)))
                        ->setFixedWidth(widths[k] + (k == 6 ? 0 : 8));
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
    auto addTotal = [this, h](const QString &text, const QString &field) {
        QWidget *box = control(field);
        h->addWidget(caption(text, box));
        h->addWidget(m_hosts.value(field, box));
        QString name = text;
        FormKit::describe(box, name.remove(QLatin1Char(':')).trimmed());
    };
    addTotal(QStringLiteral("Tot. imponibile:"), QStringLiteral("TotImponibile"));
    addTotal(QStringLiteral("IVA:"), QStringLiteral("PercIva"));
    m_hosts.value(QStringLiteral("PercIva"))->setFixedWidth(70);
    h->addWidget(caption(QStringLiteral("%")));
    addTotal(QStringLiteral("Tot. imposta:"), QStringLiteral("TotImposta"));
    addTotal(QStringLiteral("Tot. IVA inclusa:"), QStringLiteral("TotIva"));
    addTotal(QStringLiteral("Tot. esente:"), QStringLiteral("TotEsente"));
    auto *calc = new QPushButton(QStringLiteral("Calcola"), this);
    calc->setObjectName(QStringLiteral("cmdCalcola"));
    calc->setIcon(FormKit::icon(QStringLiteral("calc")));
    calc->setFocusPolicy(Qt::NoFocus);
    FormKit::describe(calc, calc->text(), QStringLiteral("Effettua il calcolo dei totali."));
    connect(calc, &QPushButton::clicked, this, [this] { calculate(); });
    h->addWidget(calc);
    h->addStretch();
    auto *grand = caption(QStringLiteral("TOTALE DDT:"), control(QStringLiteral("TotFattura")));
    grand->setFont(Fonts::verdana(10, true));
    h->addWidget(grand);
    QWidget *total = control(QStringLiteral("TotFattura"));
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
    h->addWidget(captioned(QStringLiteral("NOTE:"), QStringLiteral("Note")), 1);
    auto *delivered = qobject_cast<QCheckBox *>(control(QStringLiteral("Saldata")));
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
    for (const QString &f : kIssuerFields + kCustomerFields)
        ring << control(f);
    for (const char *f : {"NumFatt", "Data", "Pagamento", "Banca", "Iban", "Note"})
        ring << control(QLatin1String(f));
    FormKit::enterChain(ring, true);
    FormKit::enterMovesTo(control(QStringLiteral("PercIva")), control(QStringLiteral("Note")));
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        QList<QWidget *> chain;
        for (const char *stem : {"Quant", "Codice", "Desc", "Prezzo", "PercSconto", "Es"})
            chain << control(DdtRecord::lineName(QLatin1String(stem), line));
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
    TfrmCalendario::openForDdt(
        m_platform, this, [this](const QString &date) { setFieldText(QStringLiteral("Data"), date); });
}

void TfrmDDT::openTransportData()
{
    FieldValues holders;
    for (const DdtTransport::Box &box : DdtTransport::boxes())
        holders.insert(box.field, fieldText(box.field));
    TfrmDatiTrasporto::openForDdt(m_platform, this, holders, [this](const FieldValues &values) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            setFieldText(it.key(), it.value());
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
            doc.setFlag(f.name, qobject_cast<QCheckBox *>(control(f.name))->isChecked());
        else
            doc.setText(f.name, fieldText(f.name));
    }
    return doc;
}

void TfrmDDT::setDocument(const DdtDocument &doc)
{
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        if (f.isFlag()) {
            if (const std::optional<bool> flag = doc.flag(f.name))
                qobject_cast<QCheckBox *>(control(f.name))->setChecked(*flag);
        } else {
            setFieldText(f.name, doc.text(f.name));
        }
    }
}

void TfrmDDT::ClearDocument()
{
    static const QStringList kept = kIssuerFields
        + QStringList{
            QStringLiteral("Pagamento"), QStringLiteral("Banca"), QStringLiteral("Iban"), QStringLiteral("PercIva")};
    for (const DdtRecord::Field &f : DdtRecord::fields()) {
        if (f.isFlag())
            qobject_cast<QCheckBox *>(control(f.name))->setChecked(false);
        else if (!kept.contains(f.name))
            setFieldText(f.name, QString());
    }
    showPage(0);
    for (const char *province : {"ProvDitta", "ProvCliente"}) {
        auto *box = qobject_cast<QComboBox *>(control(QLatin1String(province)));
        const QString text = box->currentText();
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
    m_archive->setCurrentNumber(std::nullopt);
    m_archive->markUnchanged();
    control(QStringLiteral("Cliente"))->setFocus();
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
    setFieldText(QStringLiteral("NumFatt"), proposal.number);
    setFieldText(QStringLiteral("Data"), DdtTransport::dateText(m_platform.today()));
    // The proposals are not the user's edits.
    m_archive->markUnchanged();
    control(QStringLiteral("Cliente"))->setFocus();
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
    control(DdtRecord::lineName(QStringLiteral("Quant"), page * 5 + 1))->setFocus();
}

void TfrmDDT::clearIssuer()
{
    for (const QString &f : kIssuerFields)
        setFieldText(f, QString());
    control(QStringLiteral("Ditta"))->setFocus();
}

void TfrmDDT::loadIssuerSettings()
{
    const FieldValues values = DdtSettings::loadIssuer(m_platform.programFile(DdtSettings::fileName()));
    for (const DdtSettings::IssuerKey &key : DdtSettings::issuerKeys())
        setFieldText(key.field, values.value(key.field));
}

void TfrmDDT::saveIssuerSettings()
{
    FieldValues values;
    for (const DdtSettings::IssuerKey &key : DdtSettings::issuerKeys())
        values.insert(key.field, FixedText::trimLow(fieldText(key.field)));
    // A settings file that cannot be written keeps its earlier values; closing goes on.
    DdtSettings::saveIssuer(m_platform.programFile(DdtSettings::fileName()), values);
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
    setFieldText(DdtRecord::lineName(QStringLiteral("Importo"), line), QString());
}

void TfrmDDT::blankTotals()
{
    for (const QString &t : kTotals)
        setFieldText(t, QString());
}

void TfrmDDT::openTaxCodeCheck(const QString &field)
{
    CheckWindows::openTaxCode(m_platform, this, fieldText(field));
}

void TfrmDDT::openVatCheck(const QString &field)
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
