#pragma once

#include "validation/CheckWindow.h"

// Checks a credit card number (box txtNumero) and names the card type.
class TfrmCarta : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCarta(Platform &platform, QWidget *parent = nullptr);

protected:
    void check() override;
};
