/*
 * Wires the transport-document window to its output windows: preview, print, PDF, find,
 * undelivered and archive export each get an opener. The find and undelivered windows are given
 * the document window's year file, and through showIn they load a chosen record into the document
 * window's archive. Every lambda holds platform by reference.
 */
#include "output/DdtOutputs.h"

#include "output/AnteprimaDDT.h"
#include "output/Crea_PDF_DDT.h"
#include "output/ExportWindows.h"
#include "output/SospesiDDT.h"
#include "output/StampaDDT.h"
#include "output/TrovaDDT.h"

namespace {

// A listed document replaces the one shown, after the usual question on unsaved edits.
OpenDocument showIn(TfrmDDT &ddt)
{
    // The lambda holds ddt by reference, so it is only usable while the document window exists.
    return [&ddt](const QByteArray &record, qint64 number) { ddt.archive().showFound(record, number); };
}

} // namespace

TfrmDDT::Openers ddtOutputOpeners(Platform &platform)
{
    TfrmDDT::Openers openers;
    openers.preview = [&platform](TfrmDDT &ddt) { TfrmAnteprimaDDT::open(platform, ddt); };
    openers.print = [&platform](TfrmDDT &ddt) { TfrmStampaDDT::open(platform, ddt); };
    openers.pdf = [&platform](TfrmDDT &ddt) { TfrmCrea_PDF_DDT::open(platform, ddt); };
    openers.find
        = [&platform](TfrmDDT &ddt) { TfrmTrovaDDT::openForDocuments(platform, &ddt, ddt.yearFile(), showIn(ddt)); };
    openers.undelivered
        = [&platform](TfrmDDT &ddt) { TfrmSospesiDDT::openForDocuments(platform, &ddt, ddt.yearFile(), showIn(ddt)); };
    openers.exportArchive = [&platform](TfrmDDT &ddt) { TfrmExpDDT::open(platform, &ddt, ddt.yearFile()); };
    return openers;
}
