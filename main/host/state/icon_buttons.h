// IconButton records: one button of the icon menu, or one registration of a
// plug-in command.  Texts are host strings; the picture is an
// OffscreenBitmap of the shell (freed through the callback table).
#pragma once

#include "main/host/table/xval.h"

// Allocates a zero-filled record when given none; sets name, DLL file, DLL
// folder, label and the five keys to empty host strings and releases the
// picture; kind and flag stay as they are.  Returns the record.
IconButton* icon_button_reset(IconButton* button);
// Frees the texts, the picture and the record; returns 0.  Null is ignored.
int icon_button_free(IconButton* button);
// Copies kind, flag, the texts (fresh host strings) and the picture into the
// target (allocated when null); a null source resets the target.  Returns
// the target.
IconButton* icon_button_copy(IconButton* target, const IconButton* source);
