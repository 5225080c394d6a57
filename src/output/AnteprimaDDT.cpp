/*
 * The print-preview variant of the transport-document output window. It supplies the window's
 * look: a printer with a magnifier over it, the texts and the failure warning. When run, it hands
 * the prepared report to the modal preview. A finished preview and a cancelled one both close the
 * window, and any other status counts as a failure.
 */
#include "output/AnteprimaDDT.h"

#include "ddt/DDT.h"
#include "platform/Platform.h"
#include "report/ReportPreview.h"
#include "storage/FormKit.h"

#include <QPainter>

namespace {

// A magnifier over a printer.
QPixmap magnifierOverPrinter()
{
    // Draws two icons into one transparent 64×64 pixmap: the printer scaled to 52 px at the top
    // left, and the magnifier scaled to 38 px over its lower right corner.
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, 4, 52, 52), FormKit::icon(QStringLiteral("printer")).pixmap(64, 64));
    p.drawPixmap(QRect(26, 26, 38, 38), FormKit::icon(QStringLiteral("magnifier")).pixmap(64, 64));
    return pm;
}

DdtOutputWindow::Look look()
{
    return {QStringLiteral("frmAnteprimaDDT"), QStringLiteral(" Anteprima di stampa"),
        QStringLiteral("Mostra anteprima"),
        QStringLiteral("I dati inseriti saranno visualizzati sullo schermo così come verranno stampati. "
                       "Fare clic su Mostra anteprima."),
        magnifierOverPrinter(),
        QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa della scheda non è andata a "
                       "buon fine.\n\r\n\rSi consiglia di controllare le impostazioni della stampante.")};
}

} // namespace

TfrmAnteprimaDDT::TfrmAnteprimaDDT(Platform &platform, const DdtDocument &document, QWidget *parent)
    : DdtOutputWindow(platform, document, look(), parent)
{
}

void TfrmAnteprimaDDT::open(Platform &platform, TfrmDDT &ddt)
{
    // The window is built on the stack from the document's current data, with the document window
    // as its parent, and lasts only for the modal run.
    TfrmAnteprimaDDT window(platform, ddt.document(), &ddt);
    platform.runModal(window);
}

DdtOutputWindow::Outcome TfrmAnteprimaDDT::produce(const Report &report)
{
    switch (previewReport(platform(), this, report)) {
    case ReportStatus::Done:
    // Cancelling the preview is not a failure, so no warning is shown.
    case ReportStatus::Cancelled:
        return Outcome::Close;
    default:
        return Outcome::Failed;
    }
}
