// The slots of the host callback table that the shell's services fill: the
// snap bar, coordinates between screen and drawing, the input wait, snaps,
// picks and range operations, the pointer tracker, prompts and sounds, line
// geometry, zoom and pan, the message line, rubber shapes and temporary
// drawing, the icon lists, link data, the title and painting as printed.
#pragma once

#include "main/host/table/xproc.h"

void shell_fill_callback_slots(Xproc* table);
