// Saving a drawing to a file (slot 276).
#include <cstdio>
#include <string>

#include "main/base/basic_utils.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/gyp_file.h"
#include "main/fileops/open_save/open_save.h"
#include "main/fileops/open_save/open_save_steps.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/values/value_input.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

using namespace open_save;

namespace {

constexpr size_t kSaveDrawingPathBytes = 512;

// The unit a Gyp file is written with: the drawing's own while it fits,
// else the one the user accepts (never a smaller one than the file needs).
// 1 with *unit set, or 200.
int ask_gyp_unit(ZumenRecord* z, int start, double* unit)
{
    Xval* x = host_xval();
    const double asked = z->gyp_unit_request;
    z->gyp_unit_request = -1.0;
    double factor = 1.0;
    const double fit = gyp_fit_unit(z, start, &factor, nullptr, nullptr);
    z->gyp_unit_request = asked;
    if (factor >= 1.0) return 1;
    char text[512];
    std::snprintf(text, sizeof text,
                  host_text("現在(%lf)がＧＹＰでは(%lf)になります。このスケールで記録してよろしいですか？").c_str(),
                  z->plot_scale, fit);
    if (ask(text) == 1) {
        *unit = fit;
        return 1;
    }
    x->prompt_text2[0] = '\0';
    std::snprintf(text, sizeof text, "%lf", fit);
    xval_set_text(x->prompt_text, text);
    x->message_input_kind = 1;
    Xproc* t = host_xproc();
    if (t != nullptr && t->input_value_in_message_line != nullptr)
        t->input_value_in_message_line(-1, 0, 0, 0);
    else
        input_value_in_message_line(-1, 0, 0, 0);
    if (x->input_result == 2 || fit > x->snap_value) return FILE_CANCELLED;
    *unit = x->snap_value;
    return 1;
}

// The previous file stays under "<path>.BAK".  It is a link or a copy made
// before the new file replaces the old one, so a save that fails keeps
// both.
void keep_backup(const std::string& path)
{
    const std::string target = platform::resolve_stored_path(path);
    platform::DirEntry info;
    if (!platform::file_info(target, info) || info.is_dir) return;
    platform::keep_file_copy(target, platform::resolve_stored_path(path + ".BAK"));
}

}  // namespace

int file_save_drawing(ZumenRecord* z, const char* path_in, int start, double gyp_unit, int jump_mode)
{
    Xval* x = host_xval();
    if (z == nullptr || path_in == nullptr || x == nullptr) return 0;
    drawing_file_set_last_error(DrawingFileError{});
    if (start < 0) start = 0;
    const std::string remembered = xval_text(z->file_path);
    std::string path = path_in;
    if (path.size() >= kSaveDrawingPathBytes) return 0;
    drop_backup_suffix(path);
    int own = 1;
    const int chosen = choose_format(path, &own);
    if (chosen != 1) return chosen;
    const PathParts parts = split_path(path);
    if (host_compare_nocase(parts.extension.c_str(), ".gyp") == 0) {
        const int answer = ask_gyp_unit(z, start, &gyp_unit);
        if (answer != 1) return answer;
    }
    if (start == 0 && jump_mode != -1 && x->back_up_sw == 1) keep_backup(path);
    const int written =
        own == 1 ? xtov_write(z, path.c_str(), start, gyp_unit) : convert(z, path.c_str(), start, 1);
    if (written != 1) return 0;
    if (interactive(z, start, jump_mode)) {
        register_in_jump_list(z->file_path, jump_mode, 1);
        remember_as_last_drawing(z->file_path);
        x->changed_flag = 0;
        z->edit_flag = 0;
        show_as_document();
        return 1;
    }
    xtov_function(z, "SetFileName", 0, remembered.c_str());
    return 1;
}
