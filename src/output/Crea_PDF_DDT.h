#pragma once

#include "output/DdtOutputWindow.h"

class TfrmDDT;

// Writes the transport document to DDT.pdf in the program folder, replacing
// any earlier one without asking, then offers to open it: Yes opens it and
// closes the window, No leaves the window open.
class TfrmCrea_PDF_DDT : public DdtOutputWindow
{
    Q_OBJECT
public:
    TfrmCrea_PDF_DDT(Platform &platform, const DdtDocument &document, QWidget *parent = nullptr);

    static void open(Platform &platform, TfrmDDT &ddt);

    QString pdfPath() const;

protected:
    Outcome produce(const Report &report) override;
};
