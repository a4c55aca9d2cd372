// The file a drawing belongs to, and the view's window title that shows it.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// The view's window installs the function that sets its title from a
// drawing's file path (CP932), marked modified when the flag is not 0;
// null removes it (no view: titles are not set).
using ViewTitleSink = void (*)(const char* path, int modified);
void set_view_title_sink(ViewTitleSink sink);

// Slot 553: records the file of the drawing (the drawing library's
// xtov_set_open_file with the five texts, each may be null) and, when the
// view exists, sets its title from the drawing's path.  0 for a null
// drawing, else 1.
int set_open_file_and_title(ZumenRecord* z, const char* path, const char* drive,
                            const char* folder, const char* name, const char* extension, int flag);
