#pragma once

#include "ddt/DDT.h"

class Platform;

// The print, preview and PDF windows as the document window opens them.
TfrmDDT::Openers ddtOutputOpeners(Platform &platform);
