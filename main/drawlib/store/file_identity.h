// The file a drawing was opened from or saved to: full path, drive, folder,
// name, extension and the folder label shown in the window title.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Records the file identity.  A path, when given, is split into its parts;
// each other part that is given replaces its part; the path is rebuilt from
// the parts and the folder label derived from the folder.  Texts longer than
// their fields are cut at a character boundary.  Returns 1.
int xtov_set_open_file(ZumenRecord* z, const char* path, const char* drive, const char* folder,
                       const char* name, const char* extension);
