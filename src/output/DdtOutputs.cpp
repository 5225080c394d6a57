#include "output/DdtOutputs.h"

#include "output/AnteprimaDDT.h"
#include "output/Crea_PDF_DDT.h"
#include "output/StampaDDT.h"

TfrmDDT::Openers ddtOutputOpeners(Platform &platform)
{
    TfrmDDT::Openers openers;
    openers.preview = [&platform](TfrmDDT &ddt) { TfrmAnteprimaDDT::open(platform, ddt); };
    openers.print = [&platform](TfrmDDT &ddt) { TfrmStampaDDT::open(platform, ddt); };
    openers.pdf = [&platform](TfrmDDT &ddt) { TfrmCrea_PDF_DDT::open(platform, ddt); };
    return openers;
}
