/*
 * Reads the facts a file list shows of a drawing without loading it, and draws a small preview by
 * loading it whole. The extension alone fixes the layout, and the slot count follows from the
 * layout and the file size. The summary finds size and time through the folder entry, then hands
 * path and count to the note reader, which opens the file itself. The preview works in a temporary
 * drawing record, so it shares nothing with the summary but the layout table.
 */
#include "main/fileops/browser/drawing_summary.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "main/base/basic_utils.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/codec/drawing_file_note.h"
#include "main/files/format/drawing_settings_copy.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

bool ends_with_nocase(const std::string& path, const char* tail)
{
    const size_t n = std::strlen(tail);
    return path.size() >= n && host_compare_nocase(path.c_str() + path.size() - n, tail) == 0;
}

// Reads `n` bytes at `offset` of the file; false when fewer came.
bool summary_read_at(void* file, uint64_t offset, void* out, size_t n)
{
    auto* f = static_cast<std::FILE*>(file);
    // fseek takes a long, so a larger offset is refused before the cast could change its value.
    return offset <= static_cast<uint64_t>(LONG_MAX) && std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(out, 1, n, f) == n;
}

}  // namespace

DrawingFileLayout drawing_file_layout(const std::string& path)
{
    // The order is header, word, slot and comment offset. A slot is seven words in both kinds: 7 x
    // 2 = 14 and 7 x 4 = 28.
    if (ends_with_nocase(path, ".GYP")) return {1024, 2, 14, 388};
    if (ends_with_nocase(path, ".GYW")) return {4096, 4, 28, 776};
    return {};
}

long drawing_file_count(const std::string& path, int64_t size)
{
    const DrawingFileLayout l = drawing_file_layout(path);
    // The 1 taken off is the end slot: a Gyw file of 4096 + 28 x 402 bytes gives 401. A file
    // shorter than its header gives a negative count, such as -67 for a Gyp file of 100 bytes.
    return static_cast<long>((size - l.header_bytes) / l.slot_bytes - 1);
}

long drawing_file_local_date(int64_t unix_seconds)
{
    const std::time_t when = static_cast<std::time_t>(unix_seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return 0;
    return (local.tm_year + 1900L) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int drawing_file_summary(const char* folder, const char* name, char* comment, long* date, long* count,
                         int* mark)
{
    if (folder == nullptr || name == nullptr) return 0;
    const std::string path = std::string(folder) + name;
    platform::DirEntry info;
    if (!platform::file_info(platform::resolve_stored_path(path), info) || info.is_dir) return 0;
    const long n = drawing_file_count(path, static_cast<int64_t>(info.size));
    if (count != nullptr) *count = n;
    // The write time counts 100 ns steps from 1601; 11644473600 is the number of seconds from
    // there to 1970.
    if (date != nullptr) *date = drawing_file_local_date(static_cast<int64_t>(info.write_time / 10000000u) - 11644473600LL);
    if (comment != nullptr || mark != nullptr) drawing_file_read_comment_and_mark(comment, path.c_str(), n, mark);
    return 1;
}

int drawing_file_read_comment_and_mark(char* comment, const char* path, long count, int* mark)
{
    // The outputs are set before the early returns, so a caller finds an empty comment and mark 0
    // whenever the file cannot be read.
    if (comment != nullptr) comment[0] = '\0';
    if (mark != nullptr) *mark = 0;
    if (path == nullptr) return 1;
    const DrawingNoteKind kind = drawing_note_kind(path);
    if (kind == DrawingNoteKind::Other) return 1;
    std::FILE* f = std::fopen(platform::resolve_stored_path(path).c_str(), "rb");
    if (f == nullptr) return 1;
    DrawingFileNote note;
    read_drawing_file_note(kind, mark != nullptr ? count : -1, &summary_read_at, f, note);
    std::fclose(f);
    // The whole field is copied, not just the text up to its end, so the caller's buffer must have
    // the full size even for a short comment.
    if (comment != nullptr) std::memcpy(comment, note.comment, sizeof note.comment);
    if (mark != nullptr) *mark = note.marked ? 1 : 0;
    return 1;
}

int drawing_file_preview(OffscreenBitmap* bitmap, const char* path)
{
    if (bitmap == nullptr || path == nullptr) return 0;
    ZumenRecord* current = host_current_drawing();
    const int background = current != nullptr ? static_cast<int>(current->back_color & 0xFFFFFF) : 0;
    if (drawing_file_layout(path).comment_offset < 0) {
        offscreen_clear(bitmap, background);
        return 0;
    }
    const Xval* x = host_xval();
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    if (current != nullptr) xtov_equ(z, current);
    if (x != nullptr) {
        z->del_equ_arc = x->del_equ_arc;
        z->control_text_read = x->control_text_read;
    }
    if (xtov_read(z, path, 0) == 1) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        xtov_gmxmn(z, 0, &x1, &y1, &x2, &y2);
        xtov_make_window_d(z, 5, x1, y1, x2, y2, 0, 0, bitmap->width, bitmap->height);
        offscreen_clear(bitmap, background);
        // Two switches packed into one number: PAINTMODE 1 with BMP_MODE 1 gives 3.
        const int paint = x != nullptr ? x->PAINTMODE + 2 * x->BMP_MODE : 1;
        xtov_gdisp(z, bitmap->dc, 0, 15, paint);
    } else {
        offscreen_clear(bitmap, background);
    }
    ymor_unlock(h);
    ymor_close(h);
    return 1;
}
