#pragma once

#include "FakePlatform.h"

#include <QPrinter>

// A platform whose print dialog, when accepted, sends the pages to a PDF file,
// so a test can read back with PdfProbe what a window printed.
class PrintToFile : public FakePlatform
{
public:
    explicit PrintToFile(const QString &pdfPath)
        : m_path(pdfPath)
    {
        printAccepted = true;
    }

    bool printDialog(QWidget *parent, QPrinter &printer) override
    {
        if (printAccepted) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_path);
        }
        return FakePlatform::printDialog(parent, printer);
    }

private:
    QString m_path;
};
