/*
 * Builds a search window as a stack of two pages: the criteria page, with one box per Look
 * criterion laid out in two columns, and the results page, a ListPanel with a count line. search()
 * pairs each box's text with its field and scans the archive in the background through ListScan,
 * judging each record with ByteSearch and taking its line from the window, which is its own
 * ListSource. It then fills the results model, sets the count and switches to the results page.
 * m_searching blocks a second search and any close while a scan runs; every close empties the
 * results.
 */
#include "shell/SearchWindow.h"

#include "shell/BackgroundScan.h"
#include "shell/ListWindow.h"

#include "storage/ArchiveForm.h"
#include "storage/ArchiveScan.h"
#include "storage/Figures.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Each label also gets its own text as its accessible description.
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    FormKit::describe(l, text);
    return l;
}

} // namespace

SearchWindow::SearchWindow(Platform &platform, const Look &look, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowSystemMenuHint)
    , m_platform(platform)
    , m_look(look)
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);

    m_criteriaPanel = new QWidget(this);
    m_criteriaPanel->setObjectName(QStringLiteral("panAvvio"));
    auto *banner = new QLabel(m_criteriaPanel);
    banner->setObjectName(QStringLiteral("imgAvvio"));
    banner->setPixmap(FormKit::productPicture(QSize(820, 80)));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(FormKit::bannerStyle());
    FormKit::describe(banner, QStringLiteral("Logo"));

    const QStringList instructions
        = {QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare "
                          "e premere il pulsante Cerca."),
            QStringLiteral("Lasciare in bianco tutti gli altri campi."),
            QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")};
    auto *criteria = new QVBoxLayout(m_criteriaPanel);
    criteria->setContentsMargins(0, 0, 0, 8);
    criteria->addWidget(banner);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    for (int i = 0; i < instructions.size(); ++i) {
        // The number is padded to two digits: lblIstruzioni01, lblIstruzioni02, lblIstruzioni03.
        QLabel *l = label(m_criteriaPanel, QStringLiteral("lblIstruzioni%1").arg(i + 1, 2, 10, QLatin1Char('0')),
            instructions.at(i), Fonts::verdana(9));
        l->setWordWrap(true);
        body->addWidget(l);
    }

    // Two columns of boxes, filled down the first column, then the second.
    auto *grid = new QGridLayout;
    // This rounds up, so the first column takes the odd box: 5 criteria give 3 per column, boxes
    // 0-2 on the left and 3-4 on the right. With no criteria the loop never runs, so the zero is
    // never divided by.
    const int perColumn = int(look.criteria.size() + 1) / 2;
    QList<QWidget *> order;
    for (size_t i = 0; i < look.criteria.size(); ++i) {
        const Criterion &c = look.criteria[i];
        auto *box = new QLineEdit(m_criteriaPanel);
        box->setObjectName(c.box);
        box->setFont(Fonts::verdana(12, true));
        box->setMaxLength(32767);
        FormKit::describe(box, c.label);
        // The caption's name replaces the first three characters of the box name with "tit":
        // "txtCognome" gives "titCognome".
        QLabel *caption = label(m_criteriaPanel, QStringLiteral("tit") + c.box.mid(3), c.label, Fonts::verdana(9));
        caption->setBuddy(box);
        // Each box takes two grid rows, caption above box: with 3 per column, box 4 sits at rows 2
        // and 3 of column 1.
        const int row = (int(i) % perColumn) * 2;
        const int column = int(i) / perColumn;
        grid->addWidget(caption, row, column);
        grid->addWidget(FormKit::withFocusFrame(box, QStringLiteral("eff") + c.box.mid(3)), row + 1, column);
        // m_boxes keeps the criteria order, so in search() index i pairs with look.criteria[i].
        m_boxes.push_back(box);
        order << box;
    }
    body->addLayout(grid);
    // Enter moves through the boxes in criteria order, which is down the first column and then the
    // second.
    FormKit::enterChain(order, true);

    m_waiting = label(m_criteriaPanel, QStringLiteral("lblAttendere"),
        QStringLiteral("Ricerca schede in corso. Attendere..."), Fonts::verdana(10, true));
    m_waiting->setStyleSheet(QStringLiteral("color: crimson;"));
    m_waiting->setVisible(false);
    // The label's room is kept while it is hidden, so showing it moves nothing.
    QSizePolicy keep = m_waiting->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_waiting->setSizePolicy(keep);
    QPushButton *closeButton = FormKit::button(m_criteriaPanel, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"));
    QPushButton *searchButton = FormKit::button(m_criteriaPanel, QStringLiteral("btnCerca"), QStringLiteral("Cerca"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_waiting);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    buttons->addWidget(searchButton);
    body->addStretch(1);
    body->addLayout(buttons);
    criteria->addLayout(body, 1);

    m_resultsPanel = new QWidget(this);
    m_resultsPanel->setObjectName(QStringLiteral("panContainer"));
    // The window passes itself as the results' ListSource.
    m_results = new ListPanel(platform, *this, look.list, m_resultsPanel);
    m_results->view()->setMinimumSize(820, 330);
    m_count = label(m_resultsPanel, QStringLiteral("lblTrovate"),
        QStringLiteral("Il presente elenco contiene 0 schede."), Fonts::verdana(10, true));
    m_count->setStyleSheet(QStringLiteral("color: darkcyan;"));
    FormKit::showsFigure(m_count);
    auto *results = new QVBoxLayout(m_resultsPanel);
    results->setContentsMargins(0, 0, 0, 0);
    results->addWidget(m_results, 1);
    // Kept so that addResultsRow can insert rows above the count row.
    m_resultsLayout = results;
    auto *countRow = new QHBoxLayout;
    countRow->setContentsMargins(12, 0, 12, 8);
    countRow->addWidget(m_count);
    results->addLayout(countRow);

    m_panels = new QStackedWidget(this);
    m_panels->addWidget(m_criteriaPanel);
    // The criteria page is added first, so it is the page shown at the start.
    m_panels->addWidget(m_resultsPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panels);
    setSizeGripEnabled(true);

    // The waiting text shows as soon as the button goes down, before the search.
    connect(searchButton, &QPushButton::pressed, this, &SearchWindow::showWaiting);
    // clicked follows pressed, so the waiting text is already up when search() starts.
    connect(searchButton, &QPushButton::clicked, this, &SearchWindow::search);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_results, &ListPanel::closeRequested, this, &QDialog::reject);
}

void SearchWindow::addResultsRow(QLayout *row)
{
    // Inserts before the last item, the count row: rows added later go after earlier ones, all
    // between the list and the count.
    m_resultsLayout->insertLayout(m_resultsLayout->count() - 1, row);
}

void SearchWindow::showWaiting()
{
    m_waiting->setVisible(true);
    // repaint paints at once instead of waiting for the event loop, so the text is on screen
    // before the search goes on.
    m_waiting->repaint();
}

void SearchWindow::search()
{
    // A search already running makes this call return at once; done() checks the same flag.
    if (m_searching)
        return;
    m_searching = true;
    // Shown here too for searches that were not started by pressing the button.
    showWaiting();
    ByteSearch::Criteria criteria;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        criteria.add(m_look.criteria[i].field, m_boxes[i]->text());

    const QString path = archivePath();
    const int size = recordSize();
    BackgroundScan::Options options;
    options.progressDelay = m_progressDelay;
    // The expected record count feeds the progress box.
    options.expected = BackgroundScan::expectedRecords(path, size);
    ListScan::Result result
        = BackgroundScan::run(this, options, [&](const std::atomic<bool> &cancel, std::atomic<qint64> &read) {
              return ListScan::build(
                  path, size, m_results->model().order(),
                  [&criteria](const char *record) {
                      return criteria.matches(record) ? ListScan::Verdict::List : ListScan::Verdict::Skip;
                  },
                  [this](const char *record) { return listLine(record); }, cancel, read);
          });
    m_searching = false;
    // An unreadable archive leaves the earlier results untouched and keeps the criteria page
    // showing.
    if (result.end == ListScan::End::Unreadable) {
        m_waiting->setVisible(false);
        m_platform.message(this, Platform::MessageKind::Plain, ArchiveForm::accessMessage());
        return;
    }
    m_results->model().setContent(std::move(result.content));
    // A cancelled or broken scan still shows the lines found so far, with the note that the list
    // is incomplete.
    m_results->setIncomplete(!ListScan::complete(result.end));
    if (result.end == ListScan::End::Broken)
        m_platform.message(this, Platform::MessageKind::Warning, ListWindow::brokenListWarning());
    // For example, the prefix "Il presente elenco contiene " with 12 lines gives "Il presente
    // elenco contiene 12 schede.".
    FormKit::setFigure(
        m_count, m_look.countPrefix + QString::number(m_results->model().rowCount()) + QStringLiteral(" schede."));
    // The accessible name follows the new text so that screen readers announce the count.
    m_count->setAccessibleName(m_count->text());
    // Nothing here makes the criteria page current again; the waiting text stays set on it until
    // done() hides it.
    m_panels->setCurrentWidget(m_resultsPanel);
    m_results->findBox()->clear();
    m_results->findBox()->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormKit::centreOnScreen(this);
    m_results->resetFind();
    // The first box gets the focus only while the criteria page is the current one.
    if (!m_boxes.empty() && m_panels->currentWidget() == m_criteriaPanel)
        m_boxes.front()->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::done(int result)
{
    // A close asked for during a search is ignored; the search must end first.
    if (m_searching)
        return;
    m_results->model().clear();
    m_results->setIncomplete(false);
    // The waiting text is hidden so that it does not show when the window opens again.
    m_waiting->setVisible(false);
    QDialog::done(result);
}
