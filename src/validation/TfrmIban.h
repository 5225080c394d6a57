#pragma once

#include "validation/CheckWindow.h"

// Checks a 27-character (Italian) IBAN (box txtIban) by its MOD 97-10 remainder.
class TfrmIban : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmIban(Platform &platform, QWidget *parent = nullptr);

protected:
    void check() override;
};
