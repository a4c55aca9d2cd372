// The registration table of a standard plug-in: one entry per command, in
// the order StartDLL registers them, with the picture of its button.  Every
// standard command registers with flag 0 and two keys; the pictures and
// their look-up are the shared ones (plugins/common/command_table.h).
#pragma once

#include "plugins/common/command_table.h"
#include "plugins/standard/common/standard_namespace.h"

namespace stdcmd {

struct StandardCommand {
    const char* name;   // export name
    const char* label;  // menu label (CP932)
    const char* key1;   // the code the host finds the command by (J-number)
    const char* key2;   // the English keyword; null: none
    bool built;         // the plug-in exports the command in this build
    const char* picture[kIconSide];
};

}  // namespace stdcmd
