// The formats floor defines its own overload of a name the document also
// declares: allowed.
#include "engine/formats/planted/planted_side.h"

int PlantedOverload(int value) { return value; }
