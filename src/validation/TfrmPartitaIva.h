#pragma once

#include "validation/CheckWindow.h"

// Checks an 11-digit VAT number (box txtPartitaIva) and names the office that issued it.
class TfrmPartitaIva : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(Platform &platform, QWidget *parent = nullptr);

protected:
    void check() override;
};
