#pragma once

#include "customers/Clienti.h"
#include "warehouse/Magazzino.h"

class Platform;

// The windows of this floor that the customer card window opens.
TfrmClienti::Openers customerOutputOpeners(Platform &platform);

// The windows of this floor that the product card window opens.
TfrmMagazzino::Openers productOutputOpeners(Platform &platform);
