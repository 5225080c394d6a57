#pragma once

#include "validation/CheckWindow.h"

// Checks the check character of a 16-character tax code (box txtCodFisc).
class TfrmCodFisc : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(Platform &platform, QWidget *parent = nullptr);

protected:
    void check() override;
};
