#include "main/shell/app/main_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "main/drawlib/store/file_identity.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_paths.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_startup.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/input_source.h"
#include "main/base/result_ring.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_surface.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/app/menu_commands.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/view/view_redraw.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/gfx/font_families.h"
#include "platform/system/message_box.h"

namespace {

bool g_start_posted = false;
bool g_start_held = false;
bool g_start_wanted = false;
bool g_skip_next_paint = false;
bool g_debug = false;
std::vector<std::string> g_font_names;
TovFontHandle g_fonts = nullptr;
OffscreenBitmap* g_popup_bar_bitmap = nullptr;
void (*g_start_call)() = command_loop_run;

void debug_box(const char* utf8)
{
    if (g_debug) platform::message_box(host_text(utf8), "OnCreate", platform::MB_OK_ONLY);
}

void open_stroke_fonts(Xval* x)
{
    g_fonts = tovfont_open();
    if (g_fonts == nullptr) return;
    tovfont_load_ank(g_fonts, x->system_folder);
    tovfont_load_kanji(g_fonts, x->system_folder);
    ZumenRecord* z = host_current_drawing();
    StrokeFontStore* store = tovfont_lock(g_fonts);
    if (z != nullptr) z->font_store = store;
}

void close_stroke_fonts()
{
    if (g_fonts == nullptr) return;
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr) z->font_store = nullptr;
    tovfont_unlock(g_fonts);
    tovfont_close(g_fonts);
    g_fonts = nullptr;
}

// The paint itself: a drawing without a file becomes the untitled drawing
// of the user's documents folder, the title follows the drawing, and the
// whole view is drawn again.
void paint_view()
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return;
    if (z->file_path[0] == '\0') {
        const std::string untitled = shell_untitled_path();
        xtov_set_open_file(z, untitled.c_str(), nullptr, nullptr, nullptr, nullptr);
    }
    view_set_window_title(z->file_path, 0);
    view_redraw_all();
}

}  // namespace

std::vector<std::string> build_font_name_table(std::vector<std::string> names)
{
    constexpr size_t kMax = 4096;
    if (names.size() > kMax) names.resize(kMax);
    for (std::string& n : names)
        if (n.size() > 31) n.resize(31);
    for (const char* face : {"ＭＳ Ｐ明朝", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ ゴシック"}) {
        const std::string cp932 = host_text(face);
        if (names.size() >= kMax) break;
        if (std::find(names.begin(), names.end(), cp932) == names.end()) names.push_back(cp932);
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return host_compare_nocase(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

const std::vector<std::string>& main_view_font_names() { return g_font_names; }

void main_view_play_sound(const char* file_name)
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    host_play_sound_file(file_name, x->system_folder);
}

int main_view_create()
{
    host_set_startup_failed(false);
    g_start_posted = false;
    g_start_held = false;
    g_start_wanted = false;
    g_skip_next_paint = false;
    host_set_view_client_size(640, 480);
    g_debug = platform::file_exists(host_program_folder() + "DBG.TXT");
    host_set_startup_trace(g_debug);
    if (host_create_state() != 1) {
        host_set_startup_failed(true);
        return 0;
    }
    Xval* x = host_xval();
    main_view_play_sound("START.WAV");
    const std::string stem = std::string(x->system_folder) + "PopUpA";
    if (popup_pages_load(stem.c_str()) != 1) {
        char text[1200];
        std::snprintf(text, sizeof text, host_text(host_texts::kMissingFile).c_str(), stem.c_str());
        platform::message_box(text, host_text(host_texts::kFatalCaption), platform::MB_OK_ONLY);
        host_set_startup_failed(true);
        return 0;
    }
    x->modifier_refresh = 0;
    host_clear_exit_request();
    command_loop_set_waiting(false);
    host_clear_typeahead();
    host_reset_input_state();
    debug_box("フォント名称取得 開始");
    g_font_names = build_font_name_table(platform::font_family_names());
    debug_box("ＴＯＶフォント取得 開始");
    open_stroke_fonts(x);
    debug_box("NewDraw.ZMN呼び出し 開始");
    // The standing settings of new drawings (the built-in defaults when
    // NewDraw.ZMN is missing) for the first drawing.
    if (host_neighbours().new_drawing_settings != nullptr) host_neighbours().new_drawing_settings(host_current_drawing());
    debug_box("情報シート用アイコン作成 開始");
    popup_page_pictures_build();
    if (x->popup_bar != nullptr)
        g_popup_bar_bitmap = offscreen_create(g_popup_bar_bitmap, std::max(x->popup_bar->width, 1),
                                              std::max(x->popup_bar->height, 1), 0, OFFSCREEN_SAME_SIZE);
    x->tablet_open = 0;
    if (x->popup_bar != nullptr) x->popup_bar->pages_changed = 0;
    return 0;
}

void main_view_skip_next_paint() { g_skip_next_paint = true; }
bool main_view_start_posted() { return g_start_posted; }
void main_view_set_start_call(void (*call)()) { g_start_call = call != nullptr ? call : command_loop_run; }

namespace {

void post_start_command()
{
    g_start_posted = true;
    ShellWindow& w = shell_window();
    if (w.post) w.post([] { g_start_call(); });
}

}  // namespace

void main_view_hold_start(bool held)
{
    g_start_held = held;
    if (!held && g_start_wanted && !g_start_posted) post_start_command();
    g_start_wanted = false;
}

void main_view_draw()
{
    Xval* x = host_xval();
    if (!g_start_posted) {
        if (g_start_held) {
            g_start_wanted = true;
            return;
        }
        post_start_command();
        return;
    }
    if (x == nullptr || host_startup_failed()) return;
    if (g_skip_next_paint) {
        g_skip_next_paint = false;
        return;
    }
    paint_view();
}

void main_view_repaint()
{
    // A repaint asked for (a drawing opened, say) is never the window's own
    // paint after File > New that the new drawing's command makes needless.
    g_skip_next_paint = false;
    ShellWindow& w = shell_window();
    if (w.repaint) {
        w.repaint();
        return;
    }
    if (host_xval() != nullptr && !host_startup_failed()) paint_view();
}

void main_view_destroy()
{
    popup_page_pictures_free();
    g_popup_bar_bitmap = offscreen_free(g_popup_bar_bitmap);
    main_view_play_sound("END.WAV");
    if (host_xval() == nullptr) return;
    close_stroke_fonts();
    host_shutdown();
    host_ring_free_all();
    host_free_all_tracked();
    host_release_state();
}
