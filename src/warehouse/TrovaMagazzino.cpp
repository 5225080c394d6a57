/*
 * Sets up the generic search window for the product archive. criteria() builds ten criteria from
 * ProductRecord::fields(); each pairs the box named by the field's control, its label, and its
 * byte range in the record. look() bundles the criteria with the window's texts. openRecord passes
 * a double-clicked record on only in mode "magazzino" and only when a card target is set;
 * openForCards sets both.
 */
#include "warehouse/TrovaMagazzino.h"

namespace {

SearchWindow::Criterion criterion(ProductRecord::Index index)
{
    const ProductRecord::Field &f = ProductRecord::fields()[size_t(index)];
    // Labels are stored as UTF-8, so they are converted with fromUtf8. Only the hidden holders
    // have a null label, and none of them is used as a criterion.
    return {QLatin1String(f.control), QString::fromUtf8(f.label), {f.offset, f.capacity}};
}

SearchWindow::Look look()
{
    SearchWindow::Look l;
    l.objectName = QStringLiteral("frmTrovaMagazzino");
    l.caption = QStringLiteral(" Trova articoli in magazzino");
    l.criteria = TfrmTrovaMagazzino::criteria();
    l.countPrefix = QStringLiteral("Il presente elenco contiene ");
    l.list.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
    return l;
}

} // namespace

std::vector<SearchWindow::Criterion> TfrmTrovaMagazzino::criteria()
{
    using I = ProductRecord::Index;
    std::vector<SearchWindow::Criterion> out;
    // The list order is the Enter order of the boxes, so Descrizione comes before Accessori here
    // as well.
    for (I i : {I::Codice, I::Tipologia, I::Marca, I::Modello, I::Descrizione, I::Accessori, I::Fornitore, I::Documento,
             I::Collocazione, I::Note})
        out.push_back(criterion(i));
    return out;
}

TfrmTrovaMagazzino::TfrmTrovaMagazzino(Platform &platform, QWidget *parent)
    : SearchWindow(platform, look(), parent)
{
}

QString TfrmTrovaMagazzino::archivePath() const
{
    return platform().programFile(ProductLists::archiveName());
}

void TfrmTrovaMagazzino::openRecord(const QByteArray &record, qint64 number)
{
    // A window whose mode was never set has an empty mode and ignores double-clicks.
    if (m_mode == QLatin1String("magazzino") && m_showCard)
        m_showCard(ProductRecord::read(record), number);
}

void TfrmTrovaMagazzino::openForCards(Platform &platform, QWidget *parent, ProductLists::ShowCard show)
{
    TfrmTrovaMagazzino window(platform, parent);
    window.setMode(QStringLiteral("magazzino"));
    window.setCardTarget(std::move(show));
    platform.runModal(window);
}
