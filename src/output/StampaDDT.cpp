/*
 * Prints a transport document. look() gives DdtOutputWindow the window's object name, caption,
 * button text, explanation, icon and the warning texts. produce() turns the print status into
 * closing the window or failing. open() builds the window over the document window with that
 * window's document and runs it modally.
 */
#include "output/StampaDDT.h"

#include "ddt/DDT.h"
#include "platform/Platform.h"
#include "report/ReportPrinting.h"
#include "storage/FormKit.h"

namespace {

DdtOutputWindow::Look look()
{
    return {QStringLiteral("frmStampaDDT"), QStringLiteral(" Stampa scheda"), QStringLiteral("Stampa"),
        QStringLiteral("Il Documento di Trasporto verrà stampato su carta con i dati inseriti. "
                       "Premere Stampa per avviare la stampa oppure Annulla per annullare."),
        FormKit::icon(QStringLiteral("printer")).pixmap(64, 64),
        QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\r"
                       "Si consiglia di controllare le impostazioni della stampante.")};
}

} // namespace

TfrmStampaDDT::TfrmStampaDDT(Platform &platform, const DdtDocument &document, QWidget *parent)
    : DdtOutputWindow(platform, document, look(), parent)
{
}

void TfrmStampaDDT::open(Platform &platform, TfrmDDT &ddt)
{
    TfrmStampaDDT window(platform, ddt.document(), &ddt);
    platform.runModal(window);
}

DdtOutputWindow::Outcome TfrmStampaDDT::produce(const Report &report)
{
    // Done and Cancelled both close the window, so a cancelled print dialog raises no message.
    // Every other status returns Failed.
    switch (printReport(platform(), this, report)) {
    case ReportStatus::Done:
    case ReportStatus::Cancelled:
        return Outcome::Close;
    default:
        return Outcome::Failed;
    }
}
