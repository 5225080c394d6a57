#pragma once

#include "output/DdtOutputWindow.h"

class TfrmDDT;

// Prints the transport document through the engine's print dialog; a
// cancelled dialog closes the window without a word.
class TfrmStampaDDT : public DdtOutputWindow
{
    Q_OBJECT
public:
    TfrmStampaDDT(Platform &platform, const DdtDocument &document, QWidget *parent = nullptr);

    // Created over the document window with the document it shows, run
    // modally and discarded.
    static void open(Platform &platform, TfrmDDT &ddt);

protected:
    Outcome produce(const Report &report) override;
};
