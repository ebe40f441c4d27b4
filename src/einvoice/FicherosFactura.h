#pragma once
// The table helpers of the invoice processes live with the other data
// helpers; this name stays for the units that still include it.
#include "data/TablasFichero.h"
