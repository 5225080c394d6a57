/*
 * Opens one check window per call: the window of the chosen type is built on the stack, preset
 * with the value and run modally. A tax code made only of digits goes to the VAT number window.
 */
#include "validation/CheckWindows.h"

#include "storage/FixedText.h"
#include "validation/CodFisc.h"
#include "validation/TfrmCarta.h"
#include "validation/TfrmCodFisc.h"
#include "validation/TfrmIban.h"
#include "validation/TfrmPartitaIva.h"

namespace CheckWindows {

namespace {

// The preset comes before runModal so the window is shown already filled. The window is destroyed
// when run returns.
template <typename Window> void run(Platform &platform, QWidget *parent, const QString &value)
{
    Window window(platform, parent);
    window.preset(value);
    platform.runModal(window);
}

} // namespace

void openTaxCode(Platform &platform, QWidget *parent, const QString &value)
{
    const QString t = FixedText::trimLow(value);
    if (CodFisc::holdsVatNumber(t))
        run<TfrmPartitaIva>(platform, parent, t);
    else
        run<TfrmCodFisc>(platform, parent, t);
}

void openVatNumber(Platform &platform, QWidget *parent, const QString &value)
{
    run<TfrmPartitaIva>(platform, parent, FixedText::trimLow(value));
}

void openCard(Platform &platform, QWidget *parent, const QString &value)
{
    run<TfrmCarta>(platform, parent, value);
}

void openIban(Platform &platform, QWidget *parent, const QString &value)
{
    run<TfrmIban>(platform, parent, value);
}

} // namespace CheckWindows
