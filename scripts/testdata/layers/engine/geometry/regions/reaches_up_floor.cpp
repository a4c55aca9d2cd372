// A geometry file that reaches up into the engine's C interface: the check
// refuses it.
#include "engine/api/exports/gyzcad.h"
