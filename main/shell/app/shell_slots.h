// The slots of the host callback table that the shell's services fill: the
// snap bar, coordinates between screen and drawing, the input wait, the
// message line, rubber shapes and temporary drawing, sounds, the icon lists,
// link data, the title and painting as printed.
#pragma once

#include "main/host/table/xproc.h"

void shell_fill_callback_slots(Xproc* table);
