/*
 * Lists one month's DDT records that are not yet invoiced, grouped by customer in a tree, and
 * turns the ticked ones into deferred invoices through InvoiceBatch::create. listMonth fills the
 * tree from InvoiceBatch::pending and stores the year and month it listed. createInvoices uses
 * that stored pair, not the year and month fields, so editing the fields after listing does not
 * change which month is invoiced. Customer rows carry the customer key, and document rows carry
 * the record number and date, in custom item roles that choices() and createInvoices read back.
 * The itemChanged handler keeps customer and document ticks consistent, and after any invoice is
 * created the month is listed again so invoiced documents drop out.
 */
#include "invoices/FattureDifferite.h"

#include "invoices/ElencoFatture.h"
#include "invoices/ImpostazioniFatture.h"
#include "platform/Platform.h"
#include "shell/Guida.h"
#include "storage/ArchiveForm.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Index 0 is the first month, so the combo index plus one is the month number (listMonth) and
// setMonth subtracts one to pick the item.
const char *const kMonths[] = {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
    "Settembre", "Ottobre", "Novembre", "Dicembre"};

// The roles sit above Qt::UserRole so they never collide with the display text, and all three are
// stored only on column 0.
constexpr int NumberRole = Qt::UserRole + 1; // record number of a document row
constexpr int KeyRole = Qt::UserRole + 2;    // customer key of a customer row
constexpr int DateRole = Qt::UserRole + 3;   // the document's date

// Same pattern that createInvoices uses to parse the invoice date and the documents' dates, so
// text written here parses back there.
QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmFattureDifferite::TfrmFattureDifferite(Platform &platform, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmFattureDifferite"));
    setWindowTitle(QStringLiteral(" Bollavia - Fatture differite"));

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("imgLogo"));
    banner->setPixmap(FormKit::productPicture(QSize(420, 56)));

    auto *intro = new QLabel(QStringLiteral("Indicare anno e mese dei DDT da fatturare e premere il pulsante Elenca "
                                            "DDT; spuntare i clienti o i singoli DDT e premere Crea fatture."),
        this);
    intro->setObjectName(QStringLiteral("lblApri"));
    intro->setWordWrap(true);

    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("txtAnno"));
    m_year->setFont(Fonts::verdana(12, true));
    m_year->setMaxLength(4);
    FormKit::applyRule(m_year, FormKit::InputRule::DigitsOnly, 4);
    FormKit::describe(m_year, QStringLiteral("Anno"));
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("cboMese"));
    for (const char *name : kMonths)
        m_month->addItem(QString::fromLatin1(name));
    FormKit::describe(m_month, QStringLiteral("Mese"));
    QPushButton *list = FormKit::button(this, QStringLiteral("btnElenca"), QStringLiteral("Elenca DDT"));

    m_documents = new QTreeWidget(this);
    m_documents->setObjectName(QStringLiteral("trvDocumenti"));
    m_documents->setHeaderLabels(
        {QStringLiteral("Cliente / DDT"), QStringLiteral("Data"), QStringLiteral("Totale"), QStringLiteral("Chiave")});
    m_documents->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FormKit::describe(m_documents, QStringLiteral("DDT da fatturare"));

    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("txtDataFattura"));
    m_date->setMaxLength(10);
    FormKit::describe(m_date, QStringLiteral("Data fattura"));
    m_summarised = new QCheckBox(QStringLiteral("Una riga per DDT e aliquota (fattura riepilogativa)"), this);
    m_summarised->setObjectName(QStringLiteral("chkRiepilogo"));
    FormKit::describe(m_summarised, m_summarised->text());
    QPushButton *create = FormKit::button(this, QStringLiteral("btnCrea"), QStringLiteral("Crea fatture"));
    QPushButton *settings = FormKit::button(this, QStringLiteral("btnImpostazioni"), QStringLiteral("Impostazioni"));
    QPushButton *invoices = FormKit::button(this, QStringLiteral("btnElencoFatture"), QStringLiteral("Elenco fatture"));

    QToolButton *guide = FormKit::pictureButton(this, QStringLiteral("imgGuida"), QStringLiteral("Guida"),
        FormKit::icon(QStringLiteral("guide")),
        QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    QToolButton *exit = FormKit::pictureButton(this, QStringLiteral("imgEsci"), QStringLiteral("Esci"),
        FormKit::icon(QStringLiteral("exit")), QStringLiteral("Esci da questa schermata di lavoro."));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStato"));

    auto *choose = new QHBoxLayout;
    choose->addWidget(new QLabel(QStringLiteral("Anno:"), this));
    choose->addWidget(FormKit::withFocusFrame(m_year, QStringLiteral("effAnno")));
    choose->addWidget(new QLabel(QStringLiteral("Mese:"), this));
    choose->addWidget(m_month);
    choose->addWidget(list);
    choose->addStretch(1);
    auto *make = new QHBoxLayout;
    make->addWidget(new QLabel(QStringLiteral("Data fattura:"), this));
    make->addWidget(FormKit::withFocusFrame(m_date, QStringLiteral("effDataFattura")));
    make->addWidget(m_summarised);
    make->addStretch(1);
    make->addWidget(create);
    auto *commands = new QHBoxLayout;
    commands->addWidget(settings);
    commands->addWidget(invoices);
    commands->addStretch(1);
    commands->addWidget(guide);
    commands->addWidget(exit);
    auto *root = new QVBoxLayout(this);
    root->addWidget(banner);
    root->addWidget(intro);
    root->addLayout(choose);
    root->addWidget(m_documents, 1);
    root->addLayout(make);
    root->addLayout(commands);
    root->addWidget(m_status);

    FormKit::enterChain({m_year, m_month, list}, false);
    // The bool from listMonth is discarded because every failure has already been reported to the
    // user by a message.
    connect(list, &QPushButton::clicked, this, [this] { static_cast<void>(listMonth()); });
    connect(create, &QPushButton::clicked, this, &TfrmFattureDifferite::createInvoices);
    connect(settings, &QPushButton::clicked, this, [this] { TfrmImpostazioniFatture::open(m_platform, this); });
    connect(invoices, &QPushButton::clicked, this, [this] {
        const int year = m_year->text().toInt();
        // toInt gives 0 for an empty or non-numeric year field, so the invoice list then opens on
        // the current year instead.
        TfrmElencoFatture::open(m_platform, this, year > 0 ? year : m_platform.today().year());
    });
    connect(guide, &QToolButton::clicked, this,
        [this] { TfrmGuida::showTopic(m_platform, this, GuideTopics::Id::Invoices); });
    connect(exit, &QToolButton::clicked, this, &QWidget::close);
    // A customer's tick carries to its documents; a document's to its customer's tri-state box.
    connect(m_documents, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // Only column 0 carries check boxes, so edits reported for other columns are ignored.
        if (column != 0)
            return;
        // Without the blocker, each child's setCheckState would emit itemChanged again and re-run
        // this handler for every child, recomputing the parent after each one.
        const QSignalBlocker block(m_documents);
        if (item->childCount() > 0) {
            // A partial state is never pushed down, so the documents keep their individual ticks.
            if (item->checkState(0) != Qt::PartiallyChecked) {
                for (int i = 0; i < item->childCount(); ++i)
                    item->child(i)->setCheckState(0, item->checkState(0));
            }
        } else if (QTreeWidgetItem *customer = item->parent()) {
            // Example: a customer with 3 documents, 2 of them ticked, becomes PartiallyChecked; 0
            // ticked gives Unchecked and 3 gives Checked.
            int ticked = 0;
            for (int i = 0; i < customer->childCount(); ++i)
                ticked += customer->child(i)->checkState(0) == Qt::Checked ? 1 : 0;
            customer->setCheckState(0,
                ticked == 0                            ? Qt::Unchecked
                    : ticked == customer->childCount() ? Qt::Checked
                                                       : Qt::PartiallyChecked);
        }
    });
    setMinimumSize(900, 600);
}

void TfrmFattureDifferite::setStatus(const QString &text)
{
    m_status->setText(text);
}

void TfrmFattureDifferite::setMonth(int year, int month)
{
    m_year->setText(QString::number(year));
    m_month->setCurrentIndex(month - 1);
}

void TfrmFattureDifferite::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only shows started by the program reset the form, so a restore keeps the current
    // list and ticks.
    if (event->spontaneous())
        return;
    // The month just ended is the one usually invoiced.
    const QDate previous = m_platform.today().addMonths(-1);
    setMonth(previous.year(), previous.month());
    m_documents->clear();
    // Zeroing the listed month makes createInvoices refuse until the user lists a month again.
    m_listedYear = m_listedMonth = 0;
    m_date->clear();
    setStatus(QString());
    m_year->setFocus();
}

void TfrmFattureDifferite::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

bool TfrmFattureDifferite::listMonth()
{
    const int year = m_year->text().toInt();
    const int month = m_month->currentIndex() + 1;
    // A non-numeric year reads as 0 and fails this range check as well.
    if (year < 1900 || year > 9999) {
        m_platform.message(
            this, Platform::MessageKind::Warning, QStringLiteral("Attenzione: indicare un anno di quattro cifre."));
        m_year->setFocus();
        return false;
    }
    const InvoiceBatch::Listing listing = InvoiceBatch::pending(m_platform.programFolder(), year, month);
    // The tree and the listed month are replaced before the completeness check below, so a partial
    // listing is still shown and can be invoiced.
    m_documents->clear();
    m_listedYear = year;
    m_listedMonth = month;
    // Blocks itemChanged while rows are ticked one by one, so the tick-propagation handler does
    // not run for each new row.
    const QSignalBlocker block(m_documents);
    int count = 0;
    for (const InvoiceBatch::CustomerGroup &g : listing.customers) {
        // The fourth column shows the key. The copy in KeyRole is the one that choices() sends on.
        auto *customer = new QTreeWidgetItem(m_documents, {g.name, QString(), QString(), g.key});
        customer->setData(0, KeyRole, g.key);
        customer->setFlags(customer->flags() | Qt::ItemIsUserCheckable);
        // Every customer and document starts ticked, so a plain Crea fatture invoices the whole
        // listed month.
        customer->setCheckState(0, Qt::Checked);
        for (const InvoiceBatch::Pending &p : g.documents) {
            // The label uses the document's own number, while NumberRole keeps the archive record
            // number that create and readDocuments look up.
            auto *doc = new QTreeWidgetItem(customer, {QStringLiteral("DDT n. ") + p.documentNumber, p.date, p.total});
            doc->setData(0, NumberRole, p.number);
            // The date is kept as text in the dd/MM/yyyy form, which createInvoices parses to find
            // the latest ticked document.
            doc->setData(0, DateRole, p.date);
            doc->setFlags(doc->flags() | Qt::ItemIsUserCheckable);
            doc->setCheckState(0, Qt::Checked);
            ++count;
        }
        customer->setExpanded(true);
    }
    // Offers the last day of the listed month as the invoice date.
    m_date->setText(dateText(InvoiceBatch::defaultDate(year, month)));
    // count totals the documents of all customers, while the second number counts the customer
    // groups.
    QString status = QStringLiteral("%1 DDT da fatturare per %2 clienti.").arg(count).arg(listing.customers.size());
    if (listing.withoutKey > 0)
        status += QStringLiteral(" DDT con cliente senza partita IVA né codice fiscale: %1.").arg(listing.withoutKey);
    setStatus(status);
    // An incomplete read shows the error only after the rows are filled, so the user sees what
    // could be read.
    if (!listing.complete) {
        m_platform.message(this, Platform::MessageKind::Error, ArchiveForm::accessMessage());
        return false;
    }
    return true;
}

// Only the check states of the document rows count. A customer's own state is never read, and a
// customer with no ticked document is left out. The order follows the tree, which is the sorted
// order of the listing.
std::vector<InvoiceBatch::Choice> TfrmFattureDifferite::choices() const
{
    std::vector<InvoiceBatch::Choice> out;
    for (int i = 0; i < m_documents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *customer = m_documents->topLevelItem(i);
        InvoiceBatch::Choice choice{customer->data(0, KeyRole).toString(), {}};
        for (int k = 0; k < customer->childCount(); ++k) {
            if (customer->child(k)->checkState(0) == Qt::Checked)
                choice.documents.push_back(customer->child(k)->data(0, NumberRole).toLongLong());
        }
        if (!choice.documents.empty())
            out.push_back(std::move(choice));
    }
    return out;
}

void TfrmFattureDifferite::createInvoices()
{
    using Kind = Platform::MessageKind;
    const std::vector<InvoiceBatch::Choice> chosen = choices();
    // m_listedYear is 0 until a month has been listed, so nothing can be invoiced before Elenca
    // DDT.
    if (m_listedYear == 0 || chosen.empty()) {
        m_platform.message(this, Kind::Warning, QStringLiteral("Attenzione: nessun DDT spuntato da fatturare."));
        return;
    }
    // The dd/MM/yyyy pattern needs two-digit day and month after trimming; any other form is
    // rejected as invalid.
    const QDate date = QDate::fromString(m_date->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        m_platform.message(
            this, Kind::Warning, QStringLiteral("Attenzione: la data della fattura non è valida (gg/mm/aaaa)."));
        m_date->setFocus();
        return;
    }
    // Only ticked documents raise the bound, so an unticked later document does not block an
    // earlier invoice date.
    QDate latestDocument;
    for (int i = 0; i < m_documents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *customer = m_documents->topLevelItem(i);
        for (int k = 0; k < customer->childCount(); ++k) {
            const QDate d
                = QDate::fromString(customer->child(k)->data(0, DateRole).toString(), QStringLiteral("dd/MM/yyyy"));
            if (customer->child(k)->checkState(0) == Qt::Checked && d > latestDocument)
                latestDocument = d;
        }
    }
    if (date < latestDocument) {
        m_platform.message(this, Kind::Warning,
            QStringLiteral("Attenzione: la data della fattura precede quella del DDT del %1.")
                .arg(dateText(latestDocument)));
        m_date->setFocus();
        return;
    }
    // latestDate is the 15th of the month after the listed one. A later invoice date only asks for
    // confirmation, and any answer other than Yes stops without creating anything.
    const QDate latest = InvoiceBatch::latestDate(m_listedYear, m_listedMonth);
    if (date > latest
        && m_platform.message(this, Kind::Question,
               QStringLiteral("La fattura differita va emessa entro il %1: con la data %2 risulta "
                              "tardiva.\r\n\r\nCreare comunque le fatture?")
                   .arg(dateText(latest), dateText(date)))
            != Platform::Button::Yes)
        return;

    // The DDT year passed here is the listed year, while create files the invoices under the
    // invoice date's year.
    const InvoiceBatch::Outcome outcome
        = InvoiceBatch::create(m_platform.programFolder(), m_listedYear, chosen, date, m_summarised->isChecked());
    using Status = InvoiceBatch::Outcome::Status;
    switch (outcome.status) {
    case Status::Ok:
        m_platform.message(this, Kind::Information,
            QStringLiteral("Fatture create: %1, nella cartella \"%2\".")
                .arg(outcome.created.size())
                .arg(InvoiceRecord::xmlFolder(date.year())));
        break;
    case Status::Refused:
    case Status::TooManyDocuments:
        m_platform.message(this, Kind::Warning, outcome.message);
        break;
    case Status::ArchiveFailed:
        m_platform.message(this, Kind::Error, ArchiveForm::accessMessage());
        break;
    case Status::SettingsFailed:
        m_platform.message(this, Kind::Error,
            QStringLiteral("Attenzione: impossibile salvare le impostazioni delle fatture in %1; nessuna "
                           "fattura è stata creata.")
                .arg(InvoiceSettings::fileName()));
        break;
    case Status::FileFailed:
        m_platform.message(this, Kind::Error,
            QStringLiteral("Attenzione: impossibile scrivere il file %1. Fatture create prima "
                           "dell'errore: %2.")
                .arg(outcome.message)
                .arg(outcome.created.size()));
        break;
    }
    // The month is listed again whenever anything was written, including after a partial failure,
    // so invoiced documents disappear; on a refusal with nothing created, the list and its ticks
    // stay as they were.
    if (outcome.status == Status::Ok || !outcome.created.empty())
        static_cast<void>(listMonth());
}
