// A file service on the top floor: it includes the shell and the drawing
// files below it and a room beside it on its own floor: allowed.
#include "main/shell/app/shell_application.h"
#include "main/files/format/gyw_file.h"
#include "main/classroom/link/lan_link.h"
