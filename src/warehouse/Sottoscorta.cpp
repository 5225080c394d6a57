/*
 * Builds the low-stock list window over the product archive. load() scans the records and keeps
 * those that ProductLists::isBelowMinimum reports as below. openRecord decodes a double-clicked
 * record and passes it, with its record number, to the callback set by setCardTarget. openForCards
 * sets that callback before running the window modally.
 */
#include "warehouse/Sottoscorta.h"

namespace {

ListOptions options()
{
    ListOptions o;
    o.printTitle = QStringLiteral("Materiali in esaurimento");
    return o;
}

} // namespace

TfrmSottoscorta::TfrmSottoscorta(Platform &platform, QWidget *parent)
    : ListWindow(
        platform, QStringLiteral("frmSottoscorta"), QStringLiteral(" Materiali in esaurimento"), options(), parent)
{
}

QString TfrmSottoscorta::archivePath() const
{
    return platform().programFile(ProductLists::archiveName());
}

void TfrmSottoscorta::load()
{
    // When a record cannot be judged (nullopt), the scan stops there. stopped.number is then above
    // zero, and the warning names that record while the products listed before it stay in the
    // list.
    const Stopped stopped = listRecordsUntil([](const char *record) {
        const std::optional<bool> below = ProductLists::isBelowMinimum(record);
        if (!below)
            return Verdict::Stop;
        return *below ? Verdict::List : Verdict::Skip;
    });
    if (stopped.number > 0)
        platform().message(this, Platform::MessageKind::Warning,
            ProductLists::incompleteListWarning(stopped.record.constData(), stopped.number));
}

void TfrmSottoscorta::openRecord(const QByteArray &record, qint64 number)
{
    // If no card target has been set, a double-click does nothing.
    if (m_showCard)
        m_showCard(ProductRecord::read(record), number);
}

void TfrmSottoscorta::openForCards(Platform &platform, QWidget *parent, ProductLists::ShowCard show)
{
    TfrmSottoscorta window(platform, parent);
    window.setCardTarget(std::move(show));
    platform.runModal(window);
}
