/*
 * Wires the export windows into the customer and product card windows. Each function returns
 * openers with exportArchive set to open the matching export window over the card. The lambdas
 * hold platform by reference.
 */
#include "output/CardOutputs.h"

#include "output/ExportWindows.h"

TfrmClienti::Openers customerOutputOpeners(Platform &platform)
{
    TfrmClienti::Openers openers;
    openers.exportArchive = [&platform](TfrmClienti &card) { TfrmExpClienti::open(platform, &card); };
    return openers;
}

TfrmMagazzino::Openers productOutputOpeners(Platform &platform)
{
    TfrmMagazzino::Openers openers;
    openers.exportArchive = [&platform](TfrmMagazzino &card) { TfrmExpMagazzino::open(platform, &card); };
    return openers;
}
