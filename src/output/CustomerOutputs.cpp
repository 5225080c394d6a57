/*
 * Gives the customer card window an exportArchive opener that shows the customer export window
 * over the card.
 */
#include "output/CustomerOutputs.h"

#include "output/ExportWindows.h"

TfrmClienti::Openers customerOutputOpeners(Platform &platform)
{
    TfrmClienti::Openers openers;
    openers.exportArchive = [&platform](TfrmClienti &card) { TfrmExpClienti::open(platform, &card); };
    return openers;
}
