/*
 * A modal dialog over one year's invoices. reload reads them with InvoiceBatch::invoices into
 * m_invoices and the tree. Each row keeps its index into m_invoices under IndexRole, so hiding
 * rows never changes which record selected returns. The search box hides rows whose first four
 * columns lack the lowered text. The preview, print and PDF buttons make a courtesy copy of the
 * selected invoice through courtesyCopy, which loads its content, builds a report with the logo
 * and prepares it with today's date. Esporta writes the year's archive to a sheet file.
 */
#include "invoices/ElencoFatture.h"

#include "ddt/DdtLogo.h"
#include "invoices/InvoiceBatch.h"
#include "invoices/InvoicePage.h"
#include "invoices/InvoiceSheet.h"
#include "platform/Platform.h"
#include "report/ReportPreview.h"
#include "report/ReportPrinting.h"
#include "shell/Links.h"
#include "storage/ArchiveForm.h"
#include "storage/FixedText.h"
#include "storage/FormKit.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The role, on column 0, under which each row stores its index into m_invoices.
constexpr int IndexRole = Qt::UserRole + 1;

// The courtesy-copy failure warning, with the failed step put into the sentence.
QString failure(const QString &what)
{
    return QStringLiteral("Attenzione: %1 della copia di cortesia non è andata a buon fine.\n\r\n\rSi consiglia di "
                          "controllare le impostazioni della stampante.")
        .arg(what);
}

} // namespace

TfrmElencoFatture::TfrmElencoFatture(Platform &platform, int year, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
    , m_year(year)
{
    setObjectName(QStringLiteral("frmElencoFatture"));
    setWindowTitle(QStringLiteral(" Bollavia - Elenco fatture %1").arg(year));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtCerca"));
    FormKit::describe(m_search, QStringLiteral("Cerca"), QStringLiteral("Numero, data, cliente o importo da cercare."));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstFatture"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Cliente"),
        QStringLiteral("Totale"), QStringLiteral("DDT"), QStringLiteral("File")});
    // Column 2, Cliente, takes the spare width.
    m_list->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    FormKit::describe(m_list, QStringLiteral("Fatture dell'anno"));
    QPushButton *preview = FormKit::button(this, QStringLiteral("btnAnteprima"), QStringLiteral("Anteprima"));
    QPushButton *print = FormKit::button(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    QPushButton *pdf = FormKit::button(this, QStringLiteral("btnPdf"), QStringLiteral("PDF"));
    QPushButton *exportList = FormKit::button(this, QStringLiteral("btnEsporta"), QStringLiteral("Esporta"));
    QPushButton *close = FormKit::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    auto *root = new QVBoxLayout(this);
    auto *find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("Cerca:"), this));
    find->addWidget(m_search, 1);
    root->addLayout(find);
    root->addWidget(m_list, 1);
    root->addLayout(FormKit::buttonRow({preview, print, pdf, exportList, close}));
    connect(m_search, &QLineEdit::textChanged, this, &TfrmElencoFatture::applySearch);
    connect(preview, &QPushButton::clicked, this, [this] { courtesyCopy(Output::Preview); });
    connect(print, &QPushButton::clicked, this, [this] { courtesyCopy(Output::Print); });
    connect(pdf, &QPushButton::clicked, this, [this] { courtesyCopy(Output::Pdf); });
    // A double click acts like "Anteprima".
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { courtesyCopy(Output::Preview); });
    connect(exportList, &QPushButton::clicked, this, &TfrmElencoFatture::exportList);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 560);
    // The result is ignored: on failure reload has already shown the error and left the list
    // empty.
    static_cast<void>(reload());
}

void TfrmElencoFatture::open(Platform &platform, QWidget *parent, int year)
{
    // On the stack, destroyed when runModal returns.
    TfrmElencoFatture window(platform, year, parent);
    platform.runModal(window);
}

bool TfrmElencoFatture::reload()
{
    // The tree is cleared first, and m_invoices too on failure, so the rows and the vector never
    // disagree.
    m_list->clear();
    const auto invoices = InvoiceBatch::invoices(m_platform.programFolder(), m_year);
    if (!invoices) {
        m_invoices.clear();
        m_platform.message(this, Platform::MessageKind::Error, ArchiveForm::accessMessage());
        return false;
    }
    m_invoices = *invoices;
    for (size_t i = 0; i < m_invoices.size(); ++i) {
        const InvoiceRecord::Values &v = m_invoices[i];
        auto *item = new QTreeWidgetItem(
            m_list, {v.number, v.date, v.customer, v.total, QString::number(v.documents.size()), v.fileName});
        item->setData(0, IndexRole, int(i));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Reapplies the current search text to the refreshed rows.
    applySearch();
    return true;
}

void TfrmElencoFatture::applySearch()
{
    // An empty needle shows every row. Otherwise only Numero, Data, Cliente and Totale are
    // searched, all lowered: "rossi" finds "ROSSI SRL", but the DDT and File columns are never
    // matched.
    const QString needle = FixedText::lowerAscii(FixedText::trimLow(m_search->text()));
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        bool found = needle.isEmpty();
        for (int col = 0; col < 4 && !found; ++col)
            found = FixedText::lowerAscii(item->text(col)).contains(needle);
        item->setHidden(!found);
    }
}

std::optional<InvoiceRecord::Values> TfrmElencoFatture::selected() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // A current row hidden by the search counts as no selection, so a filtered-out invoice is
    // never acted on.
    if (!item || item->isHidden())
        return std::nullopt;
    return m_invoices[size_t(item->data(0, IndexRole).toInt())];
}

void TfrmElencoFatture::courtesyCopy(Output output)
{
    using Kind = Platform::MessageKind;
    const auto record = selected();
    if (!record) {
        m_platform.message(this, Kind::Warning, QStringLiteral("Attenzione: scegliere una fattura dall'elenco."));
        return;
    }
    QString message;
    // On failure, content fills message, which is shown as it is.
    const auto content = InvoiceBatch::content(m_platform.programFolder(), *record, &message);
    if (!content) {
        m_platform.message(this, Kind::Warning, message);
        return;
    }
    Report report(InvoicePage::definition(
        *content, DdtLogo::loadOrDefault(m_platform.programFile(DdtLogo::fileName())), record->fileName));
    // The report is prepared before any of the three outputs.
    report.prepare(m_platform.today());
    switch (output) {
    case Output::Print: {
        const ReportStatus status = printReport(m_platform, this, report);
        // Done and Cancelled pass silently; any other status warns.
        if (status != ReportStatus::Done && status != ReportStatus::Cancelled)
            m_platform.message(this, Kind::Warning, failure(QStringLiteral("la stampa")));
        break;
    }
    case Output::Preview: {
        const ReportStatus status = previewReport(m_platform, this, report);
        if (status != ReportStatus::Done && status != ReportStatus::Cancelled)
            m_platform.message(this, Kind::Warning, failure(QStringLiteral("l'anteprima")));
        break;
    }
    case Output::Pdf: {
        // The PDF goes into the program folder under a name built from the invoice content.
        const QString path = m_platform.programFile(InvoicePage::pdfFileName(*content));
        if (report.writePdf(path, InvoicePage::pdfSettings(*content), m_platform.currentDateTime())
            != ReportStatus::Done) {
            m_platform.message(this, Kind::Warning, failure(QStringLiteral("l'esportazione in PDF")));
            break;
        }
        // Any answer other than No opens the file; the path is quoted for the shell.
        if (m_platform.message(this, Kind::Question,
                QStringLiteral("L'esportazione della copia di cortesia in PDF è terminata con "
                               "successo.\r\n\r\nSi vuole aprire il file?"))
            != Platform::Button::No)
            m_platform.shellOpen(Links::quoted(path));
        break;
    }
    }
}

void TfrmElencoFatture::exportList()
{
    using Kind = Platform::MessageKind;
    const QString archive = m_platform.programFile(InvoiceRecord::archiveName(m_year));
    SheetExport::Grid grid(InvoiceSheet::sheet());
    // Only an archive that exists is read: looking creates no file.
    if (QFile::exists(archive))
        grid.fill(archive);
    const QString path = m_platform.programFile(InvoiceSheet::sheet().fileName);
    // The sheet is written only when the grid reports itself complete; either failure gives the
    // same warning.
    if (!grid.complete() || !SheetExport::write(path, grid)) {
        m_platform.message(
            this, Kind::Warning, QStringLiteral("Attenzione: l'esportazione delle fatture non è andata a buon fine."));
        return;
    }
    // As with the PDF, any answer except No opens the written file.
    if (m_platform.message(this, Kind::Question,
            QStringLiteral("L'esportazione delle fatture in %1 è terminata con successo.\r\n\r\nSi "
                           "vuole aprire il file?")
                .arg(InvoiceSheet::sheet().fileName))
        != Platform::Button::No)
        m_platform.shellOpen(Links::quoted(path));
}
