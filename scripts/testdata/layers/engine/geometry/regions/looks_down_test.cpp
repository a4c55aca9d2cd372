// A geometry test drives the engine from above: it may include any floor.
#include "engine/api/exports/gyzcad.h"
