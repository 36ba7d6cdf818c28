#include "low/Low.h"
// Reaches up into the library that links this one.
#include "high/High.h"
