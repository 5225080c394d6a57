/*
 * The PDF variant of the transport-document output window. It supplies the window's look, and when
 * run it writes the prepared report to a fixed PDF file in the program folder, then asks whether
 * to open it.
 */
#include "output/Crea_PDF_DDT.h"

#include "ddt/DDT.h"
#include "output/DdtPage.h"
#include "platform/Platform.h"
#include "shell/Links.h"
#include "storage/FormKit.h"

namespace {

DdtOutputWindow::Look look()
{
    return {QStringLiteral("frmCrea_PDF_DDT"), QStringLiteral(" Esporta in PDF"), QStringLiteral("Crea PDF"),
        QStringLiteral("Il Documento di Trasporto verrà esportato in un file in formato PDF. "
                       "Premere Crea PDF per creare il file oppure Annulla per annullare."),
        FormKit::icon(QStringLiteral("pdf")).pixmap(64, 64),
        QStringLiteral("Attenzione: l'esportazione della scheda in formato PDF non è andata a buon fine.\n\r\n\r"
                       "Si consiglia di controllare le impostazioni della stampante.")};
}

} // namespace

TfrmCrea_PDF_DDT::TfrmCrea_PDF_DDT(Platform &platform, const DdtDocument &document, QWidget *parent)
    : DdtOutputWindow(platform, document, look(), parent)
{
}

void TfrmCrea_PDF_DDT::open(Platform &platform, TfrmDDT &ddt)
{
    TfrmCrea_PDF_DDT window(platform, ddt.document(), &ddt);
    platform.runModal(window);
}

QString TfrmCrea_PDF_DDT::pdfPath() const
{
    return platform().programFile(DdtPage::pdfFileName());
}

DdtOutputWindow::Outcome TfrmCrea_PDF_DDT::produce(const Report &report)
{
    const QString path = pdfPath();
    // A write whose status is anything but Done leads to the shared failure warning, which closes
    // the window.
    if (report.writePdf(path, DdtPage::pdfSettings(), platform().currentDateTime()) != ReportStatus::Done)
        return Outcome::Failed;
    const Platform::Button answer = platform().message(this, Platform::MessageKind::Question,
        QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                       "Si vuole aprire il file?"));
    // Any answer but Yes keeps the window open, so the user can create the PDF again.
    if (answer != Platform::Button::Yes)
        return Outcome::StayOpen;
    // The path is passed through Links::quoted before shellOpen gets it.
    platform().shellOpen(Links::quoted(path));
    return Outcome::Close;
}
