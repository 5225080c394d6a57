/*
 * Builds the body of a list window: a find row, a list view over a ListModel, and print and close
 * buttons. ListSource supplies the archive path, record size and the line a record produces, and
 * it receives opened or missing records. ListOptions::opening picks the behaviour. ClickStaysOpen
 * opens whenever the current line changes, DoubleClickCloses opens on a double click and then
 * emits closeRequested, and Nothing opens nothing. fitLines shrinks the monospaced font so the
 * widest line fits, and it runs on every viewport resize and model change. find carries m_lastFind
 * between calls, so pressing Trova again moves on to the next match.
 */
#include "shell/ListPanel.h"

#include "report/ReportPrinting.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Every line as wide as the longest (the font is monospaced), so long lines
// scroll sideways only when the window is too narrow for them; with uniform
// sizes the view asks once, not once per line.
class WidestLineDelegate : public QStyledItemDelegate
{
public:
    WidestLineDelegate(const ListModel &model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width is the advance of 'M' times the widest line's character count plus both
        // margins. With a 10-pixel advance and a 60-character line that is 600 + 16 = 616 pixels.
        const int advance = option.fontMetrics.horizontalAdvance(QLatin1Char('M'));
        const int width = int(m_model.content().widest()) * advance + 2 * kTextMargin;
        // The height comes from the base delegate, so only the width is widened.
        return QSize(width, QStyledItemDelegate::sizeHint(option, index).height());
    }

    static constexpr int kTextMargin = 8; // pixels, room for the style's own text margins
    // Lines are drawn this large when the view is wide enough, and no smaller
    // than kSmallestPoints to fit a narrower view (points).
    static constexpr int kPoints = 12;
    static constexpr int kSmallestPoints = 9;

private:
    const ListModel &m_model;
};

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(Fonts::verdana(9));
    // Word wrap lets the long instructions wrap on narrow windows.
    l->setWordWrap(true);
    FormKit::describe(l, text);
    return l;
}

} // namespace

bool ListSource::stillListed(const char *record, const QString &line) const
{
    // The record still belongs to the line when the line it produces now equals the shown line
    // after the same FixedText::trimLow on both.
    return FixedText::trimLow(listLine(record)) == FixedText::trimLow(line);
}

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
    m_view->setFont(Fonts::courierNew(WidestLineDelegate::kPoints));
    // The delegate reads the widest line from the model each time it is asked, so it follows every
    // change of content.
    m_view->setItemDelegate(new WidestLineDelegate(*m_model, m_view));
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setWordWrap(false);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // With both scroll bars always present, the viewport width fitLines measures does not change
    // as they would come and go.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Text, Qt::black);
    m_view->setPalette(pal);
    FormKit::describe(m_view, QStringLiteral("Elenco delle schede"));

    // In click mode a line opens as it becomes current, and the instruction text says so.
    const bool click = options.opening == ListOptions::Opening::ClickStaysOpen;
    QLabel *rigo03 = label(this, "lblRigo03",
        click ? QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic.")
              : QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."));
    rigo03->setStyleSheet(QStringLiteral("color: crimson;"));
    // A list whose lines open nothing invites no click.
    rigo03->setVisible(options.opening != ListOptions::Opening::Nothing);
    m_incomplete = label(this, "lblIncompleto",
        QStringLiteral("Attenzione: l'elenco è incompleto, non tutte le schede dell'archivio sono state lette."));
    m_incomplete->setStyleSheet(QStringLiteral("color: crimson; font-weight: bold;"));
    m_incomplete->setVisible(false);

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
    body->addWidget(m_incomplete);
    body->addWidget(rigo03);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    // A maximised window on a small screen shows its longest lines whole.
    m_view->viewport()->installEventFilter(this);
    // A reset or an insert can change the widest line, so the font size is chosen again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListPanel::fitLines);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ListPanel::fitLines);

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
    } else if (m_options.opening == ListOptions::Opening::DoubleClickCloses) {
        // Double-clicking a line selects it first, because openSelected works from the selected
        // row.
        connect(m_view, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
            selectRow(index.row());
            openSelected();
        });
    }
}

bool ListPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the view's viewport refit the lines, and the event goes on to the base
    // filter either way.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitLines();
    return QWidget::eventFilter(watched, event);
}

void ListPanel::fitLines()
{
    const qsizetype widest = m_model->content().widest();
    // For example, a 700-pixel viewport leaves 684 pixels. A 70-character line with a 10-pixel 'M'
    // at 12 points needs 700 and does not fit, but at 11 points with a 9-pixel 'M' it needs 630,
    // so 11 is chosen.
    const int room = m_view->viewport()->width() - 2 * WidestLineDelegate::kTextMargin;
    int points = WidestLineDelegate::kPoints;
    // The loop tries sizes from the largest down and stops at the first that fits. If none fits,
    // points stays at kPoints.
    for (int p = WidestLineDelegate::kPoints; p >= WidestLineDelegate::kSmallestPoints; --p) {
        const QFont font = Fonts::courierNew(p);
        if (QFontMetrics(font).horizontalAdvance(QLatin1Char('M')) * widest <= room) {
            points = p;
            break;
        }
    }
    // Too narrow even at the smallest size: the lines keep their size and scroll sideways.
    if (m_view->font().pointSize() != points)
        m_view->setFont(Fonts::courierNew(points));
}

void ListPanel::resetFind()
{
    // Clearing both the remembered search and the box makes the next Trova start afresh.
    m_lastFind.clear();
    m_findBox->clear();
}

int ListPanel::selectedRow() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedIndexes();
    // With single selection there is at most one index; -1 means nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListPanel::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // ClearAndSelect makes the row both current and selected; in click mode, a change of current
    // line opens it.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

void ListPanel::find()
{
    // The kind of message for an empty list comes from the options.
    if (m_model->rowCount() == 0) {
        m_platform.message(window(), m_options.emptyFindKind,
            QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // The search starts from the selected row and the previous search state; it returns the row to
    // select and the state for the next call.
    const ListContent::Found found = m_model->content().find(selectedRow(), m_findBox->text(), m_lastFind);
    m_lastFind = found.lastFind;
    // The selection is moved only when the row changes, so in click mode the same line is not
    // opened again.
    if (found.selected != selectedRow())
        selectRow(int(found.selected));
}

ArchiveScan::Opened ListPanel::findSelectedRecord() const
{
    const int row = selectedRow();
    // With no line selected, a default Opened is returned.
    if (row < 0)
        return {};
    // A number below 1 marks a line with no record, such as those from setLines.
    const qint64 number = m_model->content().openedRecord(row);
    // Complete with nothing found, so that in closing mode openSelected goes on to search the
    // archive for the line.
    if (number < 1)
        return {true, std::nullopt}; // a line with no record behind it is looked for
    const std::optional<QByteArray> record
        = ArchiveScan::readOne(m_source.archivePath(), m_source.recordSize(), number);
    ArchiveScan::Opened opened;
    // A failed read leaves the result incomplete, and a record whose line no longer matches leaves
    // it found-empty.
    opened.complete = record.has_value();
    if (record && m_source.stillListed(record->constData(), m_model->line(row)))
        opened.found = ArchiveScan::Listed{*record, number};
    return opened;
}

void ListPanel::openSelected()
{
    // Any failure (no line selected, the archive unreadable) ends quietly.
    ArchiveScan::Opened opened = findSelectedRecord();
    const bool closes = m_options.opening == ListOptions::Opening::DoubleClickCloses;
    const int row = selectedRow();
    // The archive is searched only in closing mode, for a selected line whose direct read
    // succeeded without a match. In click mode a mismatch goes straight to recordMissing.
    if (closes && row >= 0 && opened.complete && !opened.found) {
        // The card changed since the list was made: the line may now be another card's.
        opened = ArchiveScan::findListed(
            m_source.archivePath(), m_source.recordSize(),
            [this](const char *record) { return m_source.listLine(record); }, m_model->line(row));
    }
    if (opened.found)
        m_source.openRecord(opened.found->record, opened.found->number);
    else if (row >= 0)
        m_source.recordMissing();
    // In closing mode the window is asked to close whether or not a record opened.
    if (closes)
        emit closeRequested();
}

void ListPanel::setIncomplete(bool incomplete)
{
    m_incomplete->setVisible(incomplete);
}

bool ListPanel::isIncomplete() const
{
    // isHidden reports the flag set here even while the panel itself is not on screen, which
    // isVisible would not.
    return !m_incomplete->isHidden();
}

void ListPanel::print()
{
    // When the options give a printedLines function, it reshapes the list's lines before printing.
    const QStringList lines = m_options.printedLines ? m_options.printedLines(m_model->lines()) : m_model->lines();
    const ReportStatus status = printList(m_platform, window(), m_options.printTitle, lines);
    // A finished or cancelled print is silent; any other status brings the warning.
    if (status == ReportStatus::Done || status == ReportStatus::Cancelled)
        return;
    m_platform.message(window(), Platform::MessageKind::Warning,
        QStringLiteral("Attenzione: la stampa dell'elenco non è andata a buon fine.\n\r\n\r"
                       "Si consiglia di controllare le impostazioni della stampante."));
}
