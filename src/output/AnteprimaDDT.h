#pragma once

#include "output/DdtOutputWindow.h"

class TfrmDDT;

// Shows the transport document in the engine's modal preview; the window
// closes with it.
class TfrmAnteprimaDDT : public DdtOutputWindow
{
    Q_OBJECT
public:
    TfrmAnteprimaDDT(Platform &platform, const DdtDocument &document, QWidget *parent = nullptr);

    static void open(Platform &platform, TfrmDDT &ddt);

protected:
    Outcome produce(const Report &report) override;
};
