/*
 * A modal preview dialog with a command bar and a scroll area holding PageStrip. PageStrip paints
 * each prepared page through Report::paintPage, scaled by the zoom. The zoom is kept as a
 * percentage in m_zoom. The buttons and shortcuts step through zoomSteps, while showWholePage may
 * set any value from 10 to 400. applyZoom passes each change to the strip, the label and the
 * buttons. A print started from the preview records its status for previewReport.
 */
#include "report/ReportPreview.h"

#include "platform/Platform.h"
#include "report/ReportPrinting.h"
#include "storage/FormKit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int pageGap = 16; // px between pages and around them
const QColor kPageGrey(0x80, 0x80, 0x80);

// The prepared pages one below the other, on grey.
class PageStrip : public QWidget
{
public:
    PageStrip(const Report &report, QWidget *parent)
        : QWidget(parent)
        , m_report(report)
    {
        setObjectName(QStringLiteral("panPagine"));
        setAccessibleName(QStringLiteral("Pagine"));
        setAutoFillBackground(false);
    }

    // The fixed size is what lets the scroll area scroll when the zoom grows.
    void setZoom(double zoom)
    {
        m_zoom = zoom;
        setFixedSize(stripSize());
        update();
    }

    QSizeF pageSize() const { return pageSizeAt(m_zoom); }

    // A page's size on screen at zoom (1.0 = the paper's real size).
    QSizeF pageSizeAt(double zoom) const
    {
        // Example: 96 dpi at zoom 1 gives about 3.78 px per mm, so 210 mm of paper is about 794 px
        // wide.
        const double perMm = logicalDpiX() / 25.4 * zoom;
        return QSizeF(m_report.paperSize().width() * perMm, m_report.paperSize().height() * perMm);
    }

protected:
    // Pages are centred horizontally and stacked with pageGap between them. Only pages meeting the
    // exposed rectangle are painted. paintPage scales by this widget's dpi and the painter adds
    // the zoom, which matches pageSizeAt.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), kPageGrey);
        const QSizeF page = pageSize();
        const double left = (width() - page.width()) / 2;
        for (int i = 0; i < m_report.pageCount(); ++i) {
            const QRectF area(left, pageGap + i * (page.height() + pageGap), page.width(), page.height());
            if (!area.intersects(event->rect()))
                continue;
            painter.fillRect(area, Qt::white);
            painter.save();
            painter.setClipRect(area);
            painter.translate(area.topLeft());
            painter.scale(m_zoom, m_zoom);
            m_report.paintPage(painter, i);
            painter.restore();
        }
    }

private:
    QSize stripSize() const
    {
        const QSizeF page = pageSize();
        // Keeps one page's room even for a report with no pages. Example: A4 at 100 % and 96 dpi
        // gives 794 + 32 by ceil(1122.5 + 16) + 16 = 1155.
        const int pages = std::max(1, m_report.pageCount());
        return QSize(
            int(std::ceil(page.width())) + 2 * pageGap, int(std::ceil(pages * (page.height() + pageGap))) + pageGap);
    }

    const Report &m_report;
    double m_zoom = 1.0;
};

QToolButton *commandButton(QWidget *parent, const QString &objectName, const QString &caption, const QString &picture,
    const QString &description)
{
    return FormKit::pictureButton(parent, objectName, caption, FormKit::icon(picture), description);
}

} // namespace

// The steps must stay ascending: zoomIn, zoomOut and applyZoom rely on first() being the smallest
// and last() the largest.
const QList<int> &ReportPreview::zoomSteps()
{
    static const QList<int> steps{25, 50, 75, 100, 125, 150, 200, 300, 400};
    return steps;
}

ReportPreview::ReportPreview(Platform &platform, const Report &report, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
    , m_report(report)
    , m_zoom(100)
{
    setObjectName(QStringLiteral("frmAnteprima"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panComandi"));
    auto *print = commandButton(bar, QStringLiteral("cmdStampa"), QStringLiteral("Stampa"), QStringLiteral("print"),
        QStringLiteral("Stampa le pagine visualizzate."));
    m_zoomOut = commandButton(bar, QStringLiteral("cmdRiduci"), QStringLiteral("Riduci"), QStringLiteral("magnifier"),
        QStringLiteral("Riduce lo zoom."));
    m_zoomIn = commandButton(bar, QStringLiteral("cmdIngrandisci"), QStringLiteral("Ingrandisci"),
        QStringLiteral("magnifier"), QStringLiteral("Aumenta lo zoom."));
    auto *wholePage = commandButton(bar, QStringLiteral("cmdPaginaIntera"), QStringLiteral("Pagina intera"),
        QStringLiteral("preview"), QStringLiteral("Mostra una pagina intera nella finestra."));
    auto *fullScreen = commandButton(bar, QStringLiteral("cmdSchermoIntero"), QStringLiteral("Schermo intero"),
        QStringLiteral("preview"), QStringLiteral("Mostra l'anteprima a tutto schermo."));
    fullScreen->setCheckable(true);
    auto *close = commandButton(bar, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"), QStringLiteral("exit"),
        QStringLiteral("Chiude l'anteprima."));
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    FormKit::describe(m_zoomLabel, QStringLiteral("Zoom"));
    // Wide enough for the longest text the label shows, so the bar does not shift as the zoom
    // changes.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("400 %")) + 8);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    auto *pageCount = new QLabel(bar);
    pageCount->setObjectName(QStringLiteral("lblPagine"));
    pageCount->setText(
        report.pageCount() == 1 ? QStringLiteral("1 pagina") : QStringLiteral("%1 pagine").arg(report.pageCount()));
    FormKit::describe(pageCount, pageCount->text());

    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    for (QWidget *w : {static_cast<QWidget *>(print), static_cast<QWidget *>(m_zoomOut),
             static_cast<QWidget *>(m_zoomLabel), static_cast<QWidget *>(m_zoomIn), static_cast<QWidget *>(wholePage),
             static_cast<QWidget *>(fullScreen), static_cast<QWidget *>(pageCount)})
        barLayout->addWidget(w);
    barLayout->addStretch();
    barLayout->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagine"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The same grey as between the pages, so a zoomed-out strip leaves no patch of another shade.
    QPalette grey = m_scroll->palette();
    grey.setColor(QPalette::Dark, kPageGrey);
    grey.setColor(QPalette::Window, kPageGrey);
    m_scroll->setPalette(grey);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->viewport()->setAutoFillBackground(true);
    m_pages = new PageStrip(report, m_scroll);
    m_scroll->setWidget(m_pages);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    connect(print, &QToolButton::clicked, this, &ReportPreview::print);
    connect(m_zoomOut, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    connect(m_zoomIn, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    connect(wholePage, &QToolButton::clicked, this, &ReportPreview::showWholePage);
    connect(fullScreen, &QToolButton::clicked, this, &ReportPreview::toggleFullScreen);
    connect(close, &QToolButton::clicked, this, &ReportPreview::reject);
    auto *in = new QShortcut(QKeySequence::ZoomIn, this);
    connect(in, &QShortcut::activated, this, &ReportPreview::zoomIn);
    auto *out = new QShortcut(QKeySequence::ZoomOut, this);
    connect(out, &QShortcut::activated, this, &ReportPreview::zoomOut);

    // Must come before sizing, because the wanted size reads the strip's size, which applyZoom
    // sets.
    applyZoom();

    // As wide as the page at 100 % where the screen allows it.
    const QSize wanted(m_pages->width() + 40, m_pages->height() + bar->sizeHint().height() + 40);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The dialog takes at most nine tenths of the screen. Without a screen, the wanted size is
    // used as it is.
    const QSize room = screen ? screen->availableSize() * 9 / 10 : wanted;
    resize(wanted.boundedTo(room));
}

int ReportPreview::zoomPercent() const
{
    // m_zoom may lie between steps after showWholePage, so it is rounded for display and
    // comparisons.
    return int(std::lround(m_zoom));
}

// Snaps to the nearest step. A tie keeps the smaller one because the comparison is strict: 175
// gives 150, not 200.
void ReportPreview::setZoomPercent(int percent)
{
    const QList<int> &steps = zoomSteps();
    int best = steps.first();
    for (int step : steps) {
        if (std::abs(step - percent) < std::abs(best - percent))
            best = step;
    }
    m_zoom = best;
    applyZoom();
}

// Moves to the first step above the current zoom. Example: 63 % from showWholePage becomes 75. At
// 400 it does nothing.
void ReportPreview::zoomIn()
{
    for (int step : zoomSteps()) {
        if (step > zoomPercent()) {
            m_zoom = step;
            applyZoom();
            return;
        }
    }
}

void ReportPreview::zoomOut()
{
    const QList<int> &steps = zoomSteps();
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        if (*it < zoomPercent()) {
            m_zoom = *it;
            applyZoom();
            return;
        }
    }
}

// Fits one page at 100 % into the viewport minus the gaps, clamped to 10–400 %, then scrolls to
// the first page.
void ReportPreview::showWholePage()
{
    const QSizeF page = static_cast<PageStrip *>(m_pages)->pageSizeAt(1.0);
    const QSize room = m_scroll->viewport()->size() - QSize(2 * pageGap, 2 * pageGap);
    if (page.isEmpty() || room.isEmpty())
        return;
    const double fit = std::min(room.width() / page.width(), room.height() / page.height());
    m_zoom = std::clamp(fit * 100, 10.0, double(zoomSteps().last()));
    applyZoom();
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void ReportPreview::print()
{
    // A cancelled dialog leaves any earlier result in place.
    const ReportStatus status = printReport(m_platform, this, m_report);
    if (status != ReportStatus::Cancelled)
        m_printStatus = status;
}

void ReportPreview::applyZoom()
{
    static_cast<PageStrip *>(m_pages)->setZoom(m_zoom / 100.0);
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(zoomPercent()));
    // Below 25 %, reachable only through showWholePage, zoom out is disabled as well.
    m_zoomOut->setEnabled(zoomPercent() > zoomSteps().first());
    m_zoomIn->setEnabled(zoomPercent() < zoomSteps().last());
}

ReportStatus previewReport(Platform &platform, QWidget *parent, const Report &report)
{
    if (!report.isPrepared())
        return ReportStatus::NotPrepared;
    ReportPreview preview(platform, report, parent);
    platform.runModal(preview);
    return preview.printStatus();
}
