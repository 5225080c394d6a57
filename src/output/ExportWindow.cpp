/*
 * Shows an archive in a read-only grid and exports it to a spreadsheet file in the program folder,
 * either as an HTML table or as an .xlsx workbook. SheetModel reads its cells straight from the
 * window's Grid through a reference, so replacing the grid through the model rewrites m_grid and
 * resets the view in one step. On the window's own first show, load() reads the archive through
 * BackgroundScan into a separate grid and swaps it in afterwards; meanwhile the buttons and grid
 * are disabled and done() refuses to close. exportArchive() refuses an incomplete grid, asks
 * first, writes behind a delayed progress dialog, then offers to open the file.
 */
#include "output/ExportWindow.h"

#include "output/SheetWorkbook.h"
#include "shell/BackgroundScan.h"
#include "shell/Guida.h"
#include "shell/Links.h"
#include "storage/Commands.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The progress dialog comes up only for exports that take longer than this (ms).
constexpr int kProgressAfter = 500;

} // namespace

// Holds a reference, not a copy: replace() moves into the owner's grid itself, so the window and
// the model always see the same rows.
SheetModel::SheetModel(SheetExport::Grid &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
{
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_grid.rowCount());
}

int SheetModel::columnCount(const QModelIndex &parent) const
{
    // One extra leading column for the row number, e.g. a sheet of 5 columns gives 6 model
    // columns.
    return parent.isValid() ? 0 : m_grid.columnCount() + 1;
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Model column 0 is the row number, so sheet column = model column − 1, and −1 marks the
    // number column.
    const int column = index.column() - 1;
    if (role == Qt::DisplayRole)
        return column < 0 ? QVariant(index.row() + 1) : QVariant(m_grid.text(index.row(), column));
    if (role == Qt::TextAlignmentRole) {
        // Only sheet columns marked Right are right-aligned; the number column stays left.
        const bool right = column >= 0 && m_grid.sheet().columns[size_t(column)].align == SheetExport::Align::Right;
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class; the view hides the vertical header
    // anyway.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Section 0 is "N.", section k takes the grid title of sheet column k − 1.
    return section == 0 ? QStringLiteral("N.") : m_grid.sheet().columns[size_t(section - 1)].gridTitle;
}

void SheetModel::replace(SheetExport::Grid grid)
{
    // The reset brackets the move so the view never reads the new grid's rows with the old row
    // count.
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
}

QString ExportWindow::askMessage()
{
    return QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
                          "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString ExportWindow::doneMessage()
{
    return QStringLiteral(
        "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
}

QString ExportWindow::failureMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di "
                          "Excel non sia già aperto.");
}

QString ExportWindow::incompleteMessage()
{
    return QStringLiteral("Attenzione: non è stato possibile leggere l'archivio fino alla fine, quindi la griglia "
                          "non contiene tutte le schede.\r\n\r\nL'esportazione non è disponibile.");
}

QString ExportWindow::cancelledMessage()
{
    return QStringLiteral("Attenzione: la lettura dell'archivio è stata annullata, quindi la griglia non contiene "
                          "tutte le schede.\r\n\r\nL'esportazione non è disponibile.");
}

QString ExportWindow::openFailureMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di aprire il file esportato.\n\r\n\rAccertarsi che "
                          "sia installato un programma in grado di aprire i fogli di calcolo.");
}

QString ExportWindow::guideText(const QString &firstParagraph)
{
    return firstParagraph
        + QStringLiteral("\r\n\r\nDopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                         "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato XLS "
                         "contenente le schede in archivio, che potrà essere aperto immediatamente rispondendo "
                         "affermativamente al messaggio di domanda che appare.\r\n\r\nA questo punto è sufficiente "
                         "salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.");
}

// Only builds the widgets; the archive is read on the first show, in load().
ExportWindow::ExportWindow(
    Platform &platform, const SheetExport::Sheet &sheet, const QString &archivePath, const Look &look, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_platform(platform)
    , m_grid(sheet)
    , m_archivePath(archivePath)
    , m_look(look)
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("imgLogo"));
    banner->setPixmap(FormKit::productPicture(QSize(420, 56)));
    banner->setStyleSheet(FormKit::bannerStyle());
    FormKit::describe(banner, QStringLiteral("ESPORTAZIONE IN EXCEL"));

    QToolButton *exportButton = FormKit::pictureButton(this, QStringLiteral("cmdEsporta"), QStringLiteral("Esporta"),
        FormKit::icon(QStringLiteral("export")), QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    QToolButton *workbookButton = FormKit::pictureButton(this, QStringLiteral("cmdEsportaXlsx"),
        QStringLiteral("Esporta .xlsx"), FormKit::icon(QStringLiteral("export")),
        QStringLiteral("Esporta l'archivio in una cartella di lavoro di Microsoft Excel (.xlsx)."));
    auto *hand = new QLabel(QStringLiteral("\u261B"), this);
    hand->setObjectName(QStringLiteral("icoHand"));
    hand->setFont(Fonts::verdana(20, true));
    QToolButton *guide = FormKit::pictureButton(this, QStringLiteral("cmdGuida"), QStringLiteral("Guida"),
        FormKit::icon(QStringLiteral("guide")),
        QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    QToolButton *exit = FormKit::pictureButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"),
        FormKit::icon(QStringLiteral("exit")), QStringLiteral("Esci da questo ambiente di lavoro."));
    FormKit::addShortcuts(exportButton, FormKit::Keys::alt(Qt::Key_E));
    FormKit::addShortcuts(workbookButton, FormKit::Keys::alt(Qt::Key_X));
    FormKit::addShortcuts(guide, FormKit::Keys::guide());

    m_model = new SheetModel(m_grid, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("grdRecords"));
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->hide();
    // Fixed sizes: the view never measures 100,000 rows.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(21);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The number column has a fixed 60 px; the sheet columns follow from model column 1.
    m_view->setColumnWidth(0, 60);
    // Each column at least as wide as its title, so no heading is cut.
    const QFontMetrics heading = m_view->horizontalHeader()->fontMetrics();
    const int headingMargin = 2 * m_view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_view) + 8;
    for (int c = 0; c < m_grid.columnCount(); ++c) {
        const SheetExport::Column &column = sheet.columns[size_t(c)];
        // The larger of three quarters of the sheet width and the title plus margins; e.g. width
        // 200, a 90 px title and a 20 px margin give max(150, 110) = 150.
        m_view->setColumnWidth(
            c + 1, std::max(column.width * 3 / 4, heading.horizontalAdvance(column.gridTitle) + headingMargin));
    }
    FormKit::describe(m_view, QStringLiteral("Archivio"));

    m_status = new FormKit::StatusLine(this);
    m_status->setObjectName(QStringLiteral("panInfo"));
    m_status->setStartText(QStringLiteral("Esportazione archivio in Microsoft Excel."));

    m_incomplete = new QLabel(
        QStringLiteral("Attenzione: la griglia è incompleta, non tutte le schede dell'archivio sono state lette."),
        this);
    m_incomplete->setObjectName(QStringLiteral("lblIncompleto"));
    m_incomplete->setStyleSheet(QStringLiteral("color: crimson; font-weight: bold;"));
    m_incomplete->setVisible(false);
    // Disabled by load() for the whole reading and enabled again once the grid is swapped in.
    m_idleOnly = {exportButton, workbookButton, m_view};

    auto *top = new QHBoxLayout;
    top->addWidget(banner);
    top->addStretch();
    top->addWidget(hand);
    top->addWidget(exportButton);
    top->addWidget(workbookButton);
    top->addSpacing(24);
    top->addWidget(guide);
    top->addWidget(exit);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_view, 1);
    root->addWidget(m_incomplete);
    root->addWidget(m_status);
    setFixedSize(1100, 680);
    m_status->watch(this);

    // Both buttons take the same path and differ only in the format.
    connect(exportButton, &QToolButton::clicked, this, [this] { exportArchive(Format::Table); });
    connect(workbookButton, &QToolButton::clicked, this, [this] { exportArchive(Format::Workbook); });
    connect(guide, &QToolButton::clicked, this,
        [this] { TfrmGuida::showTopic(m_platform, this, m_look.guideTitle, guideText(m_look.guideFirstParagraph)); });
    // Exit rejects, which passes through done() and is therefore ignored while the archive is
    // read.
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
}

QString ExportWindow::targetPath(Format format) const
{
    const SheetExport::Sheet &sheet = m_grid.sheet();
    // Table writes the sheet's own file name, Workbook the name SheetExport derives from the
    // sheet; both are placed in the program folder.
    return m_platform.programFile(format == Format::Table ? sheet.fileName : SheetExport::workbookName(sheet));
}

void ExportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows coming from the window system, such as restoring from minimised, neither recentre nor
    // reread the archive.
    if (event->spontaneous())
        return;
    FormKit::centreOnScreen(this);
    load();
    // A cancel was the user's own: the label below the grid is enough.
    if (!m_grid.complete() && !m_grid.cancelled())
        m_platform.message(this, Platform::MessageKind::Warning, incompleteMessage());
}

void ExportWindow::load()
{
    // Clears the shown grid first, so a repeated load never shows the old rows while reading.
    m_model->replace(SheetExport::Grid(m_grid.sheet()));
    m_incomplete->setVisible(false);
    for (QWidget *w : std::as_const(m_idleOnly))
        w->setEnabled(false);
    // While set, done() drops every close request, so the dialog stays until the reading ends.
    m_loading = true;
    BackgroundScan::Options options;
    options.progressDelay = m_progressDelay;
    // The expected record count comes from the archive file and the sheet's record size, for the
    // progress box.
    options.expected = BackgroundScan::expectedRecords(m_archivePath, m_grid.sheet().recordSize);
    // Read into a grid of its own: the view keeps painting the empty one meanwhile.
    SheetExport::Grid grid(m_grid.sheet());
    BackgroundScan::runTask(this, options, [&](const std::atomic<bool> &cancel, std::atomic<qint64> &read) {
        // Runs on the reading thread once per record: publishes the count for the progress box,
        // calls the recordRead hook, and returning false stops fill as soon as cancel is set;
        // relaxed order suffices because each atomic is a lone counter or flag.
        grid.fill(m_archivePath, [&](qint64 number) {
            read.store(number, std::memory_order_relaxed);
            recordRead(number);
            return !cancel.load(std::memory_order_relaxed);
        });
    });
    m_loading = false;
    // The move goes through the model's reference into m_grid, so complete() and cancelled() from
    // here on describe the rows just read.
    m_model->replace(std::move(grid));
    // Shown both after a failed read and after a cancel.
    m_incomplete->setVisible(!m_grid.complete());
    for (QWidget *w : std::as_const(m_idleOnly))
        w->setEnabled(true);
}

void ExportWindow::done(int result)
{
    // Esci, Escape and the title bar's close all end in done(), so this one check covers every way
    // of closing.
    if (!m_loading)
        QDialog::done(result);
}

bool ExportWindow::saysIncomplete() const
{
    // isHidden rather than isVisible, so the answer holds even while the window itself is not on
    // screen.
    return !m_incomplete->isHidden();
}

void ExportWindow::exportArchive(Format format)
{
    // Part of an archive would pass for all of it.
    if (!m_grid.complete()) {
        // A cancelled read and a read that stopped short get different wording.
        m_platform.message(
            this, Platform::MessageKind::Warning, m_grid.cancelled() ? cancelledMessage() : incompleteMessage());
        return;
    }
    if (m_platform.message(this, Platform::MessageKind::Question, askMessage()) != Platform::Button::Yes)
        return;
    // A false return from either writer gets the one failure text, which points at the file being
    // open elsewhere.
    if (!writeWithProgress(format)) {
        m_platform.message(this, Platform::MessageKind::Plain, failureMessage());
        return;
    }
    // The file is opened only on Yes, with its path passed through Links::quoted; a failed open
    // gets its own warning.
    if (m_platform.message(this, Platform::MessageKind::Question, doneMessage()) == Platform::Button::Yes
        && !m_platform.shellOpen(Links::quoted(targetPath(format))))
        m_platform.message(this, Platform::MessageKind::Warning, openFailureMessage());
}

bool ExportWindow::writeWithProgress(Format format)
{
    // The previous export's dialog, kept hidden since, is deleted and a fresh one built each time.
    delete m_progress;
    m_progress = new QProgressDialog(this);
    QProgressDialog &progress = *m_progress;
    progress.setObjectName(QStringLiteral("dlgProgresso"));
    progress.setWindowTitle(windowTitle());
    // No cancel button: a write cannot be stopped once started.
    progress.setCancelButton(nullptr);
    progress.setWindowModality(Qt::WindowModal);
    // With autoReset off, reaching the maximum does not hide and reset the dialog; only the
    // reset() below does.
    progress.setAutoReset(false);
    // One step per grid row, e.g. 1,200 rows run from 0 to 1200.
    progress.setRange(0, int(m_grid.rowCount()));
    // The dialog comes up only when the write is estimated to take longer than kProgressAfter.
    progress.setMinimumDuration(kProgressAfter);
    progress.setLabelText(QStringLiteral("Schede esportate: 0"));
    progress.setValue(0);
    // setValue() of a window-modal dialog also lets the window repaint.
    const auto report = [&progress](qsizetype rows) {
        progress.setLabelText(QStringLiteral("Schede esportate: %1").arg(rows));
        progress.setValue(int(rows));
    };
    // Both writers call report with the running count of rows written.
    const bool written = format == Format::Table ? SheetExport::write(targetPath(format), m_grid, report)
                                                 : SheetExport::writeWorkbook(targetPath(format), m_grid, report);
    // Stops the timer that would still bring the dialog up, and hides it.
    progress.reset();
    return written;
}
