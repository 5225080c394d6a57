#include "shell/ListPanel.h"

#include "report/ReportPrinting.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/ListLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Every line the same width, wider than the view, so long lines scroll
// sideways; with uniform sizes the view asks once, not once per line.
class FixedWidthDelegate : public QStyledItemDelegate
{
public:
    FixedWidthDelegate(int width, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_width(width)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(m_width, QStyledItemDelegate::sizeHint(option, index).height());
    }

private:
    int m_width;
};

constexpr int kItemWidth = 1600; // pixels

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(Fonts::verdana(9));
    l->setWordWrap(true);
    FormKit::describe(l, text);
    return l;
}

} // namespace

ListPanel::ListPanel(Platform &platform, ListSource &source, const ListOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
    , m_source(source)
    , m_options(options)
    , m_model(new ListModel(options.order, this))
{
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(FormKit::productPicture(QSize(820, 80)));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(FormKit::bannerStyle());
    FormKit::describe(logo, QStringLiteral("Logo"));

    QLabel *rigo01 = label(this, "lblRigo01",
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere "
                       "il pulsante Trova."));
    QLabel *rigo02 = label(this, "lblRigo02",
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo "
                       "clic su Trova."));

    auto *lens = new QLabel(this);
    lens->setObjectName(QStringLiteral("imgLente"));
    lens->setPixmap(FormKit::icon(QStringLiteral("magnifier")).pixmap(28, 28));
    FormKit::describe(lens, QStringLiteral("Lente"));
    m_findBox = new QLineEdit(this);
    m_findBox->setObjectName(QStringLiteral("txtTrova"));
    m_findBox->setFont(Fonts::verdana(12, true));
    FormKit::describe(m_findBox, QStringLiteral("Testo da trovare nell'elenco"));
    QPushButton *findButton = FormKit::button(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"));

    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("lstRecords"));
    m_view->setModel(m_model);
    m_view->setUniformItemSizes(true);
    m_view->setFont(Fonts::courierNew(12));
    m_view->setItemDelegate(new FixedWidthDelegate(kItemWidth, m_view));
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setWordWrap(false);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Text, Qt::black);
    m_view->setPalette(pal);
    FormKit::describe(m_view, QStringLiteral("Elenco delle schede"));

    const bool click = options.opening == ListOptions::Opening::ClickStaysOpen;
    QLabel *rigo03 = label(this, "lblRigo03",
        click ? QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic.")
              : QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."));
    rigo03->setStyleSheet(QStringLiteral("color: crimson;"));

    QPushButton *printButton = FormKit::button(this, QStringLiteral("btnStampa"), m_options.printCaption);
    QPushButton *closeButton = FormKit::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));

    auto *findRow = new QHBoxLayout;
    findRow->addWidget(lens);
    findRow->addWidget(m_findBox, 1);
    findRow->addWidget(findButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(logo);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 8);
    body->addWidget(rigo01);
    body->addWidget(rigo02);
    body->addLayout(findRow);
    body->addWidget(m_view, 1);
    body->addWidget(rigo03);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    FormKit::enterMovesTo(m_findBox, findButton);
    connect(findButton, &QPushButton::clicked, this, &ListPanel::find);
    connect(printButton, &QPushButton::clicked, this, &ListPanel::print);
    connect(closeButton, &QPushButton::clicked, this, &ListPanel::closeRequested);
    if (click) {
        // Keys and "Trova" move the selection too: what is shown always belongs to the selected line.
        connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
            if (!index.isValid())
                return;
            // The view moves the current line before it selects it.
            selectRow(index.row());
            openSelected();
        });
    } else {
        connect(m_view, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
            selectRow(index.row());
            openSelected();
        });
    }
}

void ListPanel::resetFind()
{
    m_lastFind.clear();
    m_findBox->clear();
}

int ListPanel::selectedRow() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListPanel::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

void ListPanel::find()
{
    if (m_model->rowCount() == 0) {
        m_platform.message(window(), m_options.emptyFindKind,
            QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    const ListLines::Found found = ListLines::find([this](qsizetype row) { return m_model->line(row); },
        m_model->count(), selectedRow(), m_findBox->text(), m_lastFind);
    m_lastFind = found.lastFind;
    if (found.selected != selectedRow())
        selectRow(int(found.selected));
}

ArchiveScan::Opened ListPanel::findSelectedRecord() const
{
    const int row = selectedRow();
    if (row < 0)
        return {};
    return ArchiveScan::findListed(
        m_source.archivePath(), m_source.recordSize(), [this](const char *record) { return m_source.listLine(record); },
        m_model->lines().at(row));
}

void ListPanel::openSelected()
{
    // Any failure (no line selected, the archive unreadable) ends quietly.
    const ArchiveScan::Opened opened = findSelectedRecord();
    if (opened.found)
        m_source.openRecord(opened.found->record, opened.found->number);
    if (m_options.opening == ListOptions::Opening::DoubleClickCloses)
        emit closeRequested();
}

void ListPanel::print()
{
    const QStringList lines = m_options.printedLines ? m_options.printedLines(m_model->lines()) : m_model->lines();
    const ReportStatus status = printList(m_platform, window(), m_options.printTitle, lines);
    if (status == ReportStatus::Done || status == ReportStatus::Cancelled)
        return;
    m_platform.message(window(), Platform::MessageKind::Warning,
        QStringLiteral("Attenzione: la stampa dell'elenco non è andata a buon fine.\n\r\n\r"
                       "Si consiglia di controllare le impostazioni della stampante."));
}
