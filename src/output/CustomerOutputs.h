#pragma once

#include "customers/Clienti.h"

class Platform;

// The windows of this floor that the customer card window opens.
TfrmClienti::Openers customerOutputOpeners(Platform &platform);
