// A drawing-files file that reaches up into the file services above the
// shell: the check refuses it.
#include "main/fileops/open_save/open_save.h"
