/*
 * Builds three modal export windows, one each for the customer archive, the product archive and a
 * year's transport-document archive. Each is a thin ExportWindow subclass. It pairs a fixed column
 * layout from SheetExport with the path of the archive to read and a Look of four texts. The
 * customer and product windows find their archive in the program folder through
 * platform.programFile. The document window exports whatever year file its caller passes. Each
 * static open builds the window on the stack and hands it to platform.runModal, so the window
 * lasts only as long as that modal run.
 */
#include "output/ExportWindows.h"

#include "customers/CustomerLists.h"
#include "warehouse/ProductLists.h"

namespace {

// The four texts fill ExportWindow::Look in its member order, and the second keeps its leading
// blank as written, in all three looks.
ExportWindow::Look customerLook()
{
    return {QStringLiteral("frmExpClienti"), QStringLiteral(" Esporta archivio clienti in Microsoft Excel"),
        QStringLiteral("Esportazione archivio clienti in Microsoft Excel."),
        QStringLiteral("Il pulsante Esporta archivio consente di esportare i dati anagrafici di tutti i clienti in un "
                       "foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado "
                       "di gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft "
                       "Office).")};
}

ExportWindow::Look productLook()
{
    return {QStringLiteral("frmExpMagazzino"), QStringLiteral(" Esporta archivio prodotti in Microsoft Excel"),
        QStringLiteral("Esportazione magazzino prodotti in Microsoft Excel"),
        QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le schede dei beni in magazzino in un "
                       "foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado "
                       "di gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft "
                       "Office).")};
}

ExportWindow::Look documentLook()
{
    return {QStringLiteral("frmExpDDT"), QStringLiteral(" Esporta archivio Documenti di Trasporto in Microsoft Excel"),
        QStringLiteral("Esportazione archivio DDT in Microsoft Excel"),
        QStringLiteral("Il pulsante Esporta archivio consente di esportare tutti i Documenti di Trasporto emessi in un "
                       "anno solare in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi "
                       "software in grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre Office "
                       "o Microsoft Office).")};
}

} // namespace

TfrmExpClienti::TfrmExpClienti(Platform &platform, QWidget *parent)
    : ExportWindow(platform, SheetExport::customerSheet(), platform.programFile(CustomerLists::archiveName()),
        customerLook(), parent)
{
}

void TfrmExpClienti::open(Platform &platform, QWidget *parent)
{
    // The window is owned by this stack frame and destroyed as soon as runModal returns.
    TfrmExpClienti window(platform, parent);
    platform.runModal(window);
}

TfrmExpMagazzino::TfrmExpMagazzino(Platform &platform, QWidget *parent)
    : ExportWindow(
        platform, SheetExport::productSheet(), platform.programFile(ProductLists::archiveName()), productLook(), parent)
{
}

void TfrmExpMagazzino::open(Platform &platform, QWidget *parent)
{
    TfrmExpMagazzino window(platform, parent);
    platform.runModal(window);
}

// The archive path is taken as given, with no platform.programFile lookup, so the caller chooses
// which year is exported.
TfrmExpDDT::TfrmExpDDT(Platform &platform, const QString &yearFile, QWidget *parent)
    : ExportWindow(platform, SheetExport::documentSheet(), yearFile, documentLook(), parent)
{
}

void TfrmExpDDT::open(Platform &platform, QWidget *parent, const QString &yearFile)
{
    TfrmExpDDT window(platform, yearFile, parent);
    platform.runModal(window);
}
