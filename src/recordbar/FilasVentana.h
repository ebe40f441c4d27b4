#pragma once
// The rows builder of the windows stands with the other window helpers.
#include "platform/ui/FilasVentana.h"
