/*
 * Stores a drawing's file and passes the resulting path to one replaceable title function.
 */
#include "main/shell/view/view_title.h"

#include "main/drawlib/store/file_identity.h"

namespace {

ViewTitleSink g_sink = nullptr;

}  // namespace

void set_view_title_sink(ViewTitleSink sink) { g_sink = sink; }

int set_open_file_and_title(ZumenRecord* z, const char* path, const char* drive,
                            const char* folder, const char* name, const char* extension, int flag)
{
    if (z == nullptr) return 0;
    xtov_set_open_file(z, path, drive, folder, name, extension);
    // Takes the path from the record because the argument may be null; a flag of 5 goes out as 1.
    if (g_sink != nullptr) g_sink(z->file_path, flag != 0 ? 1 : 0);
    return 1;
}
