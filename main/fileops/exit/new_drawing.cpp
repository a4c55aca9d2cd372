/*
 * Replaces the current drawing with an empty untitled one, asking first only if a change flag is
 * set. The command leaves before touching anything when confirm returns 0, so a cancelled call
 * keeps the drawing, its path and its flags. Otherwise it empties the record, names it, applies
 * the settings hook, and only then clears the flags and refreshes title and view.
 */
#include "main/fileops/exit/new_drawing.h"

#include <string>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/file_identity.h"
#include "main/fileops/exit/exit_panels.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"

namespace {

constexpr int kOk = 997, kNewDrawingCancel = 998;

// The confirmation: 1 go on, 0 cancelled.
int confirm()
{
    Xval* x = host_xval();
    const int rows = 3, columns = 20;
    // Centres the panel: in a 640 by 480 view with cells of 12 by 24, its corner is at 200, 204.
    panel_begin(rows, columns, (host_view_client_width() - columns * panel_cell_width()) / 2,
                (host_view_client_height() - rows * panel_row_height()) / 2);
    exit_panel_button(1, 1, 8, host_text("ＯＫ").c_str(), kOk);
    exit_panel_button(1, 11, 18, host_text("ｷｬﾝｾﾙ").c_str(), kNewDrawingCancel);
    exit_panel_caption(2, 0, columns - 1, host_text("図面新規作成").c_str());
    panel_redraw_all();
    // The message line says what the two buttons do.
    const std::string prompt = host_text("図面を新しくします。ＯＫ:新規作成  ｷｬﾝｾﾙ・右ｸﾘｯｸ:やめる");
    for (;;) {
        prompt_wait_confirm(prompt.c_str());
        // A result other than 1 means the input missed the panel: a right click cancels, anything
        // else gets the warning sound and another wait.
        if (panel_poll() != 1) {
            if (x->input_result == 2) {
                exit_panel_close();
                return 0;
            }
            exit_panel_sound(false);
            continue;
        }
        if (x->panel_result == kOk) break;
        if (x->panel_result == kNewDrawingCancel) {
            exit_panel_close();
            return 0;
        }
        exit_panel_sound(true);
    }
    exit_panel_close();
    return 1;
}

}  // namespace

int cmd_new_drawing()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 0;
    if ((z->edit_flag != 0 || x->changed_flag != 0) && confirm() != 1) return 0;
    xtov_new(z);
    // The new drawing is the untitled drawing of the documents folder, as at
    // the start, so that saving it never writes into whatever folder is
    // current.
    xtov_set_open_file(z, shell_untitled_path().c_str(), nullptr, nullptr, nullptr, nullptr);
    if (host_neighbours().new_drawing_settings != nullptr) host_neighbours().new_drawing_settings(z);
    // Cleared after the steps above, so that no change mark they leave makes the new drawing count
    // as unsaved.
    x->changed_flag = 0;
    z->edit_flag = 0;
    host_update_document_title(1);
    host_view_whole_drawing();
    if (Xproc* t = host_xproc(); t != nullptr && t->undo_save_generation != nullptr) t->undo_save_generation(0);
    return 1;
}
