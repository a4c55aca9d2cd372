// A geometry header that names the engine's C interface in angle brackets:
// the check refuses it as it refuses the quoted form.
#include <engine/api/exports/gyzcad.h>
