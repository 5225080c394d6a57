/*
 * A ListWindow that lists the product records of one category, together with the sum of their
 * stored values. options configures the base class: print title, caption, no opening on double
 * click, and a callback that sends printing back to this window's printedLines. The constructor
 * adds a title row above the base layout and the total and count labels below it. load scans the
 * archive through listRecordsUntil, adding each listed value to an atomic sum that progress ticks
 * display. The first value that does not parse stops the scan, and the labels and the printout
 * then report an incomplete inventory.
 */
#include "inventory/Riepilogo.h"

#include "inventory/Inventory.h"
#include "storage/Figures.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"
#include "storage/NumberText.h"
#include "warehouse/ProductLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Runs inside the constructor's initializer list, before this window is built: the lambda only
// stores the pointer and uses it later, when printing.
ListOptions options(const QString &category, const TfrmRiepilogo *window)
{
    ListOptions o;
    o.printTitle = Inventory::printTitle(category);
    o.printCaption = QStringLiteral("Stampa inventario");
    o.emptyFindKind = Platform::MessageKind::Information;
    o.opening = ListOptions::Opening::Nothing;
    o.printedLines = [window](const QStringList &lines) { return window->printedLines(lines); };
    return o;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(Fonts::verdana(10, bold));
    return l;
}

} // namespace

TfrmRiepilogo::TfrmRiepilogo(Platform &platform, const QString &category, QWidget *parent)
    : ListWindow(platform, QStringLiteral("frmRiepilogo"), QStringLiteral(" Bollavia - Inventario Merce"),
        options(category, this), parent)
    , m_category(category)
{
    // Relies on ListWindow's own layout being a QVBoxLayout.
    auto *root = static_cast<QVBoxLayout *>(layout());
    auto *title = new QHBoxLayout;
    title->setContentsMargins(12, 6, 12, 0);
    title->addWidget(label(this, "lblTipologia", QStringLiteral("Tipologia selezionata:"), false));
    title->addWidget(label(this, "titTipologia", Inventory::categoryTitle(category), true), 1);
    // Index 0 puts the title row above everything the base class placed.
    root->insertLayout(0, title);
    auto *total = new QHBoxLayout;
    total->setContentsMargins(12, 0, 12, 0);
    total->addWidget(label(this, "infValore", QStringLiteral("Valore totale:"), false));
    // Shows "0,00" until load sets the real figure.
    m_total = label(this, "lblTotale", QStringLiteral("0,00"), true);
    total->addWidget(m_total, 1);
    m_total->setAccessibleName(QStringLiteral("Valore totale"));
    FormKit::showsFigure(m_total);
    root->addLayout(total);
    m_count = label(this, "panInfo", QString(), false);
    m_count->setContentsMargins(12, 0, 12, 6);
    root->addWidget(m_count);
    FormKit::showsFigure(m_count);
}

QString TfrmRiepilogo::totalText() const
{
    return m_total->text();
}

QString TfrmRiepilogo::countText() const
{
    return m_count->text();
}

QString TfrmRiepilogo::archivePath() const
{
    return platform().programFile(ProductLists::archiveName());
}

QString TfrmRiepilogo::listLine(const char *record) const
{
    return Inventory::line(record);
}

QStringList TfrmRiepilogo::printedLines(const QStringList &lines) const
{
    // When complete, the label already holds the totalText, so it is printed as is; otherwise the
    // label holds a plain number and the sum is reformatted.
    return m_complete ? Inventory::printedLines(lines, m_total->text())
                      : Inventory::incompletePrintedLines(lines, m_runningTotal);
}

void TfrmRiepilogo::load()
{
    FormKit::setFigure(m_total, QStringLiteral("0,00"));
    const Inventory::Filter filter(m_category);
    // Summed on the scan's thread, shown as it grows.
    std::atomic<double> total{0};
    BackgroundScan::Options progress;
    // The tick's count argument is ignored; each tick shows the sum so far as a plain number,
    // without the "€ " prefix.
    progress.tick = [&](qint64) { FormKit::setFigure(m_total, NumberText(total.load())); };
    const Stopped stopped = listRecordsUntil(
        [&](const char *record) {
            // Records outside the category are neither listed nor summed.
            if (!filter.lists(record))
                return Verdict::Skip;
            const std::optional<double> value = Inventory::value(record);
            // Stop ends the whole scan: later records, even valid ones, are neither listed nor
            // counted.
            if (!value)
                return Verdict::Stop;
            // A load followed by a store is enough with one summing thread; the atomic keeps the
            // tick's reads whole.
            total.store(total.load() + *value);
            return Verdict::List;
        },
        progress);
    // Kept for printedLines, which reformats it when the scan stopped early.
    m_runningTotal = total.load();
    m_complete = stopped.complete;
    if (!stopped.complete) {
        // The running total of the cards before the stop, as the list stopped there.
        FormKit::setFigure(m_total, NumberText(m_runningTotal));
        // The count is the number of rows actually listed, which are the records before the stop.
        FormKit::setFigure(m_count, Inventory::incompleteCountText(panel().model().rowCount()));
        if (stopped.number > 0)
            platform().message(this, Platform::MessageKind::Warning,
                Inventory::incompleteWarning(Inventory::code(stopped.record.constData()), stopped.number));
        return;
    }
    // Only a complete scan gets the finished "€ " text rounded to four decimals; for example, a
    // sum of 1234.5 shows through totalText.
    FormKit::setFigure(m_total, Inventory::totalText(m_runningTotal));
    FormKit::setFigure(m_count, Inventory::countText(panel().model().rowCount()));
}
