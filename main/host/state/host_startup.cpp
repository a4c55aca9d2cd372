#include "main/drawlib/display/display.h"
#include "main/host/state/host_startup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "main/drawlib/store/drawing_store.h"
#include "main/base/basic_utils.h"
#include "main/host/services/bitmap_check.h"
#include "main/host/settings/converter_colors.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/settings/engine_choice.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/state/host_texts.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/settings/key_tables.h"
#include "main/host/settings/layer_memories.h"
#include "main/host/state/name_list.h"
#include "main/host/table/plugin_abi.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/settings/settings_services.h"
#include "main/host/settings/undo_settings.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/file_system.h"
#include "platform/system/key_state.h"
#include "platform/system/message_box.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

bool g_failed = false;
std::string g_folder_settings_file;  // per-user TOV_V3SS.INI (stored)
std::string g_settings_folder;       // per-user mirror of the system folder (stored)
OffscreenBitmap* g_work_bitmap32 = nullptr;
OffscreenBitmap* g_work_bitmap16 = nullptr;
int32_t g_bar_fallback[BAR_SETTING_COUNT];  // bar settings while no bar records exist
int32_t g_jump_fallback[8];                 // jump-list options while no list exists

constexpr const char* kDefaultFolder = "STD_SYS\\";

// ---- settings reads through the open cache ----

// A number as an int: truncated toward zero, kept within the int range.
int32_t host_startup_to_int(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return static_cast<int32_t>(-2147483647 - 1);
    return static_cast<int32_t>(v);
}

int32_t host_startup_read_int(const char* section, const char* key, double def)
{
    return host_startup_to_int(host_ini_cache_read_double(key, nullptr, section, def));
}

double read_real(const char* section, const char* key, double def)
{
    return host_ini_cache_read_double(key, nullptr, section, def);
}

char* host_startup_read_text(char* old, const char* section, const char* key, const char* def)
{
    return host_ini_cache_read_string(old, key, nullptr, section, def);
}

// ---- settings writes into the open cache ----
void write_int(const char* section, const char* key, int32_t v)
{
    host_ini_cache_write_double(key, v, nullptr, section);
}
void write_real(const char* section, const char* key, double v)
{
    host_ini_cache_write_double(key, v, nullptr, section);
}
void host_startup_write_text(const char* section, const char* key, const char* v)
{
    host_ini_cache_write_string(key, v != nullptr ? v : "", nullptr, section);
}

// The last drawing that the next start opens in the start-up mode
// "最後のﾌｧｲﾙ": the drawing open at the end when it is a file on disk;
// a new drawing that was never saved (its untitled name names no file)
// leaves the last drawing opened or saved before it.
std::string last_drawing_path(const Xval* x, const ZumenRecord* z)
{
    if (z != nullptr && z->file_path[0] != '\0' &&
        platform::file_exists(platform::resolve_stored_path(z->file_path)))
        return z->file_path;
    if (x->start_file_name1 != nullptr) return x->start_file_name1;
    return z != nullptr ? z->file_path : "";
}

void trace(int stage)
{
    static const char* const kStages[] = {
        "",
        "メインメモリー確保 Xval & Xproc 開始",
        "図面メモリー確保 開始 XTVPTR",
        "変数イニシャライズ開始",
        "ターゲットモード初期化開始",
        "Xval->dll_ppcon イニシャライズ開始",
        "FILE_LIST() イニシャライズ開始",
        "init_gyf() 開始",
        "キー割付 開始",
        "g_ips[ii] 初期化\u3000開始",
        "ボタンイメージ読み込み 開始",
        "文字サイズ読み込み 開始(INI)",
        "画面制御読み込み 開始(INI)",
        "スクリーン初期化 開始(INI)",
        "Xval->m_Code[]初期化 開始(INI)",
        "JUMP_CON 初期化 開始",
        "各種設定(INI) 初期化 開始",
        "Xval->sel_file_list[1024]=NULL 初期化 開始",
        "コマンド起動許可\n(Xval->command_enable[ii]) 初期化 開始",
    };
    if (!host_startup_trace() || stage <= 0 || stage > 18) return;
    platform::message_box(host_text(kStages[stage]), host_text(host_texts::kStartTrace),
                          platform::MB_OK_ONLY);
}

int32_t* bar_setting(FloatBar* bar, HostFloatBarSetting which)
{
    const HostNeighbours& hooks = host_neighbours();
    if (bar != nullptr && hooks.float_bar_setting != nullptr) {
        if (int32_t* p = hooks.float_bar_setting(bar, which)) return p;
    }
    return &g_bar_fallback[which];
}

int32_t* jump_options(Xval* x)
{
    const HostNeighbours& hooks = host_neighbours();
    if (x->jump_list != nullptr && hooks.jump_list_options != nullptr) {
        if (int32_t* p = hooks.jump_list_options(x->jump_list)) return p;
    }
    return g_jump_fallback;
}

// The default loader of the panel pictures: the file must be a readable
// bitmap; the record holds no pictures until the shell supplies its loader.
MaskedImage* load_picture(const std::string& stored_path, int32_t* ok)
{
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.masked_image_load != nullptr) return hooks.masked_image_load(nullptr, stored_path.c_str(), ok);
    *ok = host_bitmap_file_ok(platform::resolve_stored_path(stored_path)) ? 1 : 0;
    return static_cast<MaskedImage*>(std::calloc(1, sizeof(MaskedImage)));
}

void free_picture(MaskedImage*& image)
{
    if (image == nullptr) return;
    if (host_neighbours().masked_image_free != nullptr)
        host_neighbours().masked_image_free(image);
    else
        std::free(image);
    image = nullptr;
}

// Folders: a folder setting made absolute against its base.
std::string absolute_folder(const char* base, const char* text)
{
    std::string resolved = host_resolve_path(base, text);
    if (resolved.empty()) resolved = base;
    if (!host_is_backslash_at(resolved.c_str(), static_cast<int>(resolved.size()) - 1))
        resolved += '\\';
    return resolved;
}

// The per-user mirror of the system folder.
std::string settings_folder_for(const std::string& system_folder)
{
    std::string posix = platform::to_posix_path(system_folder);
    if (!posix.empty() && posix.back() != '/') posix += '/';
    return host_stored_folder(host_user_copy_path(posix));
}

// ---- start-up steps ----

void read_folders(Xval* x)
{
    const std::string install_ss = host_program_folder() + "TOV_V3SS.INI";
    g_folder_settings_file = platform::to_stored_path(host_prepare_user_copy(install_ss));
    const std::string user_root = host_stored_folder(host_user_settings_folder());
    char text[512];
    host_ini_read_string("SYS_STRING", text, sizeof text, g_folder_settings_file.c_str(), "SYSTEM",
                         kDefaultFolder);
    xval_set_text(x->system_folder, absolute_folder(x->exe_folder, text));
    host_ini_read_string("USER_STRING", text, sizeof text, g_folder_settings_file.c_str(), "SYSTEM",
                         kDefaultFolder);
    xval_set_text(x->user_folder, absolute_folder(user_root.c_str(), text));
    host_ini_read_string("UNDO_PATH", text, sizeof text, g_folder_settings_file.c_str(), "SYSTEM",
                         kDefaultFolder);
    xval_set_text(x->undo_folder, absolute_folder(user_root.c_str(), text));

    g_settings_folder = settings_folder_for(x->system_folder);
    std::string install_ini = platform::to_posix_path(std::string(x->system_folder) + "TOV_V3.INI");
    std::string user_ini = host_prepare_user_copy(install_ini);
    xval_set_text(x->ini_path, platform::to_stored_path(user_ini));
    xval_set_text(x->command_name, "CONFIG");
    xval_set_text(x->host_ini_path, x->ini_path);
    xval_set_text(x->host_section, x->command_name);
}

void set_start_values(Xval* x, ZumenRecord* z)
{
    const int32_t panel_colors[4] = {0xC0C0C0, 0, 0xFFFFFF, 0x7F7F7F};
    std::memcpy(x->panel_colors, panel_colors, sizeof panel_colors);
    x->draw_mode_index = 3;
    const int32_t draw_modes[4] = {13, 7, 1, 15};
    std::memcpy(x->draw_modes, draw_modes, sizeof draw_modes);
    const int32_t pen_styles[8] = {0, 0, 1, 2, 3, 4, 0, 0};
    std::memcpy(x->pen_styles, pen_styles, sizeof pen_styles);
    if (z != nullptr)
        for (int i = 0; i < 16; ++i) z->pen_color[i] = static_cast<int32_t>(z->default_color[i]);
    x->last_written = 0;
    x->temp_draw_off = 0;
    x->reserved_6656 = 0;
    x->rubber_color = 7;
    x->click_phase = 1;
    x->changed_flag = 0;
    x->command_scratch = 0;
    x->cursor_x = x->cursor_y = -2.0;
    x->event_x = x->event_y = -2.0;
    x->tablet_work = 0;
    x->typed_key_pending = 0;
    x->command_pending = 0;
    x->nonblocking_wait = 0;
    x->input_result = 0;
    x->event_result = 0;
    x->command_depth = 0;
    x->panel_active = 0;
    x->grid_on = 0;
    xval_set_text(x->error_text, "ERROR");
    xval_set_text(x->plugin_title, "Who am I ?");
    xval_set_text(x->plugin_description, "Help Me !");
    x->prompt_text[0] = x->prompt_text2[0] = x->command_title[0] = x->message_input_text[0] = '\0';
    x->default_cursor_kind = 3;
    x->max_snap_mode = 12;
    x->text_col = x->text_row = 0;
    x->rop_index = 0;
    x->pen_style_index = 1;
    x->panel_text_cursor[0] = x->panel_text_cursor[1] = 0;
    x->host_version = QV_HOST_VERSION;
}

void read_config_first(Xval* x)
{
    const char* s = "CONFIG";
    int32_t poly = host_startup_read_int(s, "POLY_LINE", 1);
    x->line_mode = poly < 1 ? 2 : poly > 2 ? 1 : poly;
    x->TAG_SELECT_AREA = host_startup_read_int(s, "TAG_SELECT_AREA", 0);
    x->TAG_KIRITORI_METHOD = host_startup_read_int(s, "TAG_KIRITORI_METHOD", 0);
    x->TAG_KIRITORI_SEL_OBJECT = host_startup_read_int(s, "TAG_KIRITORI_SEL_OBJECT", 0);
    x->TAG_KIRITORI_BASE_1 = host_startup_read_int(s, "TAG_KIRITORI_BASE_1", 0);
    x->TAG_KIRITORI_BASE_2 = host_startup_read_int(s, "TAG_KIRITORI_BASE_2", 0);
    x->TAGMD = host_startup_read_int(s, "TAGMD", 0);
    x->TAGCH = host_startup_read_int(s, "TAGCH", 0);
    x->TAGSEG = host_startup_read_int(s, "TAGSEG", 1);
    x->TAGLAY = host_startup_read_int(s, "TAGLAY", 1);
    x->TAG_L = host_startup_read_int(s, "TAG_L", 0);
    x->TAG_C = host_startup_read_int(s, "TAG_C", 0);
    x->TAG_S = host_startup_read_int(s, "TAG_S", 0);
    x->TAG_O = host_startup_read_int(s, "TAG_O", 0);
    x->TAGEXT = host_startup_read_int(s, "TAGEXT", 0);
    // Every run starts with these target switches off.
    x->TAG_L = x->TAG_C = x->TAG_S = x->TAG_O = x->TAGEXT = 0;
    x->typed_text[0] = '\0';
    x->key_assign_on = 1;
}

void make_registrations(Xval* x)
{
    for (IconButton*& r : x->dll_ppcon) r = icon_button_reset(nullptr);
    x->dll_ppcon_count = 0;
    host_plugin_hooks() = PluginHooks{};
    if (host_neighbours().widgets_reset != nullptr) host_neighbours().widgets_reset();
    x->widget_count = 0;
    x->path_part_text = host_string_assign(x->path_part_text, "", nullptr, 0);
}

void read_grid(Xval* x, ZumenRecord* z)
{
    const char* s = "CONFIG";
    x->DRAG_MAX = host_startup_read_int(s, "DRAG_MAX", 500);
    x->short_cross_length = host_startup_read_int(s, "short_cross_length", 32);
    x->short_cross_width = host_startup_read_int(s, "short_cross_width", 1);
    double mesh_x = read_real(s, "MESHX", 100);
    double mesh_y = read_real(s, "MESHY", 100);
    x->MESH_COLOR = host_startup_read_int(s, "MESH_COLOR", -1);
    if (z != nullptr) {
        z->header_values[2] = 0.0;
        z->header_values[3] = 0.0;
        z->header_values[4] = mesh_x <= 0.0 ? 1000.0 : mesh_x;
        z->header_values[5] = mesh_y <= 0.0 ? 1000.0 : mesh_y;
    }
    if (x->MESH_COLOR == -1) x->MESH_COLOR = 0xFFFF00;
}

void make_file_handles(Xval* x)
{
    x->file_count = XVAL_FILE_HANDLES;
    for (TextFile*& f : x->FILE_LIST) f = static_cast<TextFile*>(std::calloc(1, sizeof(TextFile)));
}

void init_value_labels(Xval* x)
{
    for (auto& label : x->value_labels) xval_set_text(label, "xxxx");
    if (host_neighbours().value_labels_init != nullptr) {
        host_neighbours().value_labels_init();
    } else {
        xval_set_text(x->value_labels[0], host_text("えだ"));
        xval_set_text(x->value_labels[1], host_text(" × "));
        xval_set_text(x->value_labels[2], host_text(" ○ "));
        xval_set_text(x->value_labels[3], host_text("個別"));
    }
    x->view_history_stepping = 0;
    x->view_history_index = 0;
    for (int i = 0; i < 10; ++i)
        x->view_history_x1[i] = x->view_history_y1[i] = x->view_history_x2[i] =
            x->view_history_y2[i] = 0;
}

bool load_pictures(Xval* x)
{
    struct Picture {
        const char* file;
        MaskedImage* Xval::*field;
    };
    const Picture pictures[] = {{"CHKBOX4.BMP", &Xval::check_box_image},
                                {"RBUTTON.BMP", &Xval::right_button_image},
                                {"IPS16.BMP", &Xval::ips16_image}};
    bool all = true;
    for (const Picture& p : pictures) {
        std::string path = std::string(x->system_folder) + p.file;
        int32_t ok = 0;
        x->*p.field = load_picture(path, &ok);
        if (ok != 1) {
            // The user knows the file by its path on this system.
            const std::string shown = platform::utf8_to_cp932(platform::to_posix_path(path));
            char text[1200];
            std::snprintf(text, sizeof text, host_text(host_texts::kMissingFile).c_str(), shown.c_str());
            platform::message_box(text, host_text(host_texts::kFatalCaption), platform::MB_OK_ONLY);
            all = false;
        }
    }
    return all;
}

void make_bars(Xval* x)
{
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.new_float_bar == nullptr) return;
    x->spare_float_bar = hooks.new_float_bar();
    for (FloatBar*& bar : x->float_bars) bar = hooks.new_float_bar();
    x->snap_bar = x->float_bars[2];
    x->infosheet_bar = x->float_bars[5];
    x->panel_bar = x->float_bars[3];
    x->popup_bar = x->float_bars[4];
    if (hooks.set_float_bar_kind != nullptr) {
        hooks.set_float_bar_kind(x->snap_bar, 2);
        hooks.set_float_bar_kind(x->infosheet_bar, 5);
        hooks.set_float_bar_kind(x->panel_bar, 3);
        hooks.set_float_bar_kind(x->popup_bar, 4);
    }
}

void read_text_styles(Xval* x)
{
    static const char* const kFonts[3] = {"ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", "ＭＳ ゴシック"};
    x->panel_columns = 24;
    for (int i = 0; i < 3; ++i) {
        char key[32];
        auto k = [&](const char* name) {
            std::snprintf(key, sizeof key, "%s%d", name, i);
            return key;
        };
        x->txm_hdist[i] = host_startup_read_int("GAMEN", k("txm_hdist"), 24);
        x->txm_bold[i] = host_startup_read_int("GAMEN", k("txm_bold"), 0);
        x->txm_color[i] = host_startup_read_int("GAMEN", k("txm_color"), 16777215);
        x->txm_font[i] = host_startup_read_text(x->txm_font[i], "GAMEN", k("txm_font"), host_text(kFonts[i]).c_str());
        x->txm_back_mode[i] = host_startup_read_int("GAMEN", k("txm_back_mode"), i == 0 ? 1 : 0);
        x->txm_back_color[i] = host_startup_read_int("GAMEN", k("txm_back_color"), 0);
        x->txm_char_width[i] = x->txm_hdist[i] / 2;
        x->txm_font_height[i] = x->txm_hdist[i] - 4;
        x->txm_reserved[i] = 0;
        x->txm_angle[i] = 0.0;
    }
}

void read_screen_keys(Xval* x, ZumenRecord* z)
{
    const char* s = "GAMEN";
    x->panel_zoom = read_real(s, "POPUP_BAIRITU", 2);
    *bar_setting(x->popup_bar, BAR_CURRENT_PAGE) = host_startup_read_int(s, "POPUP_APPEAR_PAGE", 0);
    *bar_setting(x->popup_bar, BAR_EXTEND_ON) = host_startup_read_int(s, "extend_on", 0);
    *bar_setting(x->popup_bar, BAR_EXTEND_SIZE) = host_startup_read_int(s, "extend_size", 2);
    *bar_setting(x->popup_bar, BAR_EXTEND_SHOW_PAGE) = host_startup_read_int(s, "extend_show_page", 9);
    int32_t back = host_startup_read_int(s, "SCREEN_BACK_COLOR", 0);
    if (z != nullptr) z->back_color = static_cast<uint32_t>(back);
    *bar_setting(x->panel_bar, BAR_SUBMENU_BIG) = host_startup_read_int(s, "SUBMENU_BIG_COLOR", 16711680);
    *bar_setting(x->panel_bar, BAR_SUBMENU_SMALL) = host_startup_read_int(s, "SUBMENU_SMALL_COLOR", 16776960);
    *bar_setting(x->panel_bar, BAR_SUBMENU_BIG_LIGHT) = host_startup_read_int(s, "SUBMENU_BIG_LIGHT", 16776960);
    *bar_setting(x->panel_bar, BAR_SUBMENU_BIG_SHADOW) = host_startup_read_int(s, "SUBMENU_BIG_SHADOW", 10485760);
    x->SEL_TEXT_COLOR = host_startup_read_int(s, "SEL_TEXT_COLOR", 0);
}

void init_screen_lists(Xval* x)
{
    x->bar_order_count = 7;
    const int32_t order[8] = {0, 3, 5, 4, 2, 1, 0, 0};
    const int32_t position[8] = {0, 5, 4, 1, 3, 2, 0, 0};
    std::memcpy(x->bar_order, order, sizeof order);
    std::memcpy(x->bar_position, position, sizeof position);
    x->snap_bar_count = 13;
    const int32_t snap[13] = {10, 6, 7, 8, 9, 5, 83, 93, 122, 123, 121, 178, 179};
    std::memcpy(x->snap_bar_commands, snap, sizeof snap);
    if (host_neighbours().panel_labels_reset != nullptr) host_neighbours().panel_labels_reset();
    Xproc* t = host_xproc();
    if (t != nullptr && t->textparam_new != nullptr) {
        x->text_params = t->textparam_new(nullptr);
        x->text_params2 = t->textparam_new(nullptr);
    }
}

void read_jump(Xval* x)
{
    if (host_neighbours().jump_list_new != nullptr) x->jump_list = host_neighbours().jump_list_new();
    int32_t* o = jump_options(x);
    const char* s = "JUMP";
    o[0] = host_startup_read_int(s, "touroku_suru", 1);
    o[1] = host_startup_read_int(s, "touroku_jouken", 1);
    o[2] = host_startup_read_int(s, "touroku_kakunin", 1);
    o[3] = host_startup_read_int(s, "jump_kakunin", 0);
    o[4] = host_startup_read_int(s, "sinki_tobu", 0);
    o[5] = host_startup_read_int(s, "sinki_kakunin", 0);
    o[6] = host_startup_read_int(s, "max_draw", 0);
    o[7] = host_startup_read_int(s, "same_layer_sw", 0);
    // The standing list of the per-user folder; a missing file leaves it empty.
    if (x->jump_list != nullptr && host_neighbours().jump_list_read != nullptr)
        host_neighbours().jump_list_read(x->jump_list, (g_settings_folder + "start.tvj").c_str());
}

void read_setbl_first_and_settei(Xval* x, ZumenRecord* z)
{
    const char* b = "SETBL";
    x->setbl[11] = read_real(b, "WINC_SHOW", 0);
    x->setbl[5] = read_real(b, "PANN_RATIO", 0.25);
    x->setbl[7] = read_real(b, "PANN_MODE", 0);
    x->setbl[8] = read_real(b, "PANN_DIST_X", 1000);
    x->setbl[9] = read_real(b, "PANN_DIST_Y", 1000);
    x->setbl[6] = read_real(b, "ZOOM_RATIO", 1.5);
    x->setbl[12] = read_real(b, "c_SETBL_ZOOM_MAX_RATIO", 1.1);
    x->setbl[13] = read_real(b, "c_SETBL_POPUP_PAGE", 1);
    x->setbl[14] = read_real(b, "c_SETBL_ROTATE_ANGLE", 15);
    x->setbl[15] = read_real(b, "c_SETBL_SHIFT_SNAP", 0);
    x->setbl[21] = read_real(b, "c_SETBL_TEN_DAYS", 0);

    const char* s = "SETTEI";
    UndoSettings& undo = host_undo_settings();
    x->SEARCH_DIST = read_real(s, "SEARCH_DIST", -32);
    x->YUBI_BAIRITU = read_real(s, "YUBI_BAIRITU", 1.5);
    x->BTN_WIDTH = host_startup_read_int(s, "BTN_WIDTH", 0);
    undo.undo_switch = host_startup_read_int(s, "g_undo_sw", 1);
    undo.undo_depth = host_startup_read_int(s, "g_undo_max", 10);
    undo.generations[0] = undo.generations[1] = undo.generations[2] = 0;
    x->GCON = host_startup_read_int(s, "GCON", 0);
    x->input_modes[0] = 0;
    x->input_modes[1] = 1;
    x->input_modes[2] = 1;
    x->BMP_MODE = host_startup_read_int(s, "BMP_MODE", 1);
    x->PAINTMODE = host_startup_read_int(s, "PAINTMODE", 1);
    int32_t real_draw = host_startup_read_int(s, "REAL_DRAW", 1);
    if (z != nullptr) z->real_draw = real_draw;
    x->DISP_LINE_COLOR_MODE = host_startup_read_int(s, "DISP_LINE_COLOR_MODE", 0);
    x->XVAL_DISP_LINE_COLOR = host_startup_read_int(s, "XVAL_DISP_LINE_COLOR", 16777215);
    int32_t lock_color = host_startup_read_int(s, "LOCK_LAYER_COLOR", 8421504);
    if (z != nullptr) z->lock_layer_color = static_cast<uint32_t>(lock_color);
    x->help_mode = host_startup_read_int(s, "HELP_SW", 0);
    x->print_real_sw = host_startup_read_int(s, "print_real_sw", 1);
    x->print_name_use_0pen_sw = host_startup_read_int(s, "print_name_use_0pen_sw", 0);
    x->print_date_offset_sw = host_startup_read_int(s, "print_date_offset_sw", 0);
    x->print_date_offset_x = read_real(s, "print_date_offset_x", 0);
    x->print_date_offset_y = read_real(s, "print_date_offset_y", 0);
    if (z != nullptr) {
        int32_t c = x->DISP_LINE_COLOR_MODE != 0 ? x->XVAL_DISP_LINE_COLOR : -1;
        z->disp_line_color = c;
        z->disp_text_color = c;
    }
    x->drag_dx = x->drag_dy = 0.0;
    x->drag_sx = x->drag_sy = 1.0;
    x->drag_angle = 0.0;
    x->drag_anchor_x = x->drag_anchor_y = 0.0;
    x->placement_origin[0] = x->placement_origin[1] = 0.0;
    Xproc* t = host_xproc();
    if (t != nullptr && t->offscreen_create != nullptr)
        g_work_bitmap32 = t->offscreen_create(nullptr, 32, 32, 0, 0);
    x->view_option = 1;
    x->print_text = nullptr;
}

void read_config_second(Xval* x, ZumenRecord* z)
{
    x->sel_file_count = 0;
    for (char*& s : x->sel_file_list) s = nullptr;
    x->clipboard_lines = nullptr;
    x->clipboard_line_count = x->clipboard_line_capacity = 0;
    x->folder_file_names = nullptr;
    x->folder_file_sizes = nullptr;
    x->folder_file_dates = nullptr;
    x->folder_file_count = x->folder_file_capacity = 0;

    const char* s = "CONFIG";
    x->control_text_write = host_startup_read_int(s, "control_text_write", 1);
    x->control_text_read = host_startup_read_int(s, "control_text_read", 1);
    x->v2_genten = host_startup_read_int(s, "v2_genten", 0);
    x->print_bairitu = read_real(s, "print_bairitu", 1);
    x->print_bairitu_sw = host_startup_read_int(s, "print_bairitu_sw", 0);
    x->print_date_height = read_real(s, "print_date_height", 2.5);
    x->print_date_sw = host_startup_read_int(s, "print_date_sw", 0);
    x->print_date_pos = host_startup_read_int(s, "print_date_pos", 0);
    x->print_file_name_height = read_real(s, "print_file_name_height", 2.5);
    x->print_file_name_sw = host_startup_read_int(s, "print_file_name_sw", 0);
    x->print_file_name_pos = host_startup_read_int(s, "print_file_name_pos", 0);
    x->print_gakusei_sw = host_startup_read_int(s, "print_gakusei_sw", 0);
    x->print_gakusei_pos = host_startup_read_int(s, "print_gakusei_pos", 1);
    x->print_gakusei_height = read_real(s, "print_gakusei_height", 2.5);
    x->print_nurikomi_sw = host_startup_read_int(s, "print_nurikomi_sw", 1);
    x->print_bmp_sw = host_startup_read_int(s, "print_bmp_sw", 1);
    x->print_rotate_sw = host_startup_read_int(s, "print_rotate_sw", 0);
    x->back_up_sw = host_startup_read_int(s, "back_up_sw", 0);
    x->bmp_diza_sw = host_startup_read_int(s, "bmp_diza_sw", 0);
    x->bmp_diza_dpi = host_startup_read_int(s, "bmp_diza_dpi", 0);
    if (x->bmp_diza_dpi > 100) x->bmp_diza_dpi = 1;
    x->bmp_diza_akaruku = host_startup_read_int(s, "bmp_diza_akaruku", 0);
    x->print_bmp_color_level = host_startup_read_int(s, "print_bmp_color_level", 1);
    x->print_bmp_color_level = 1;
    x->disp_bmp_color_level = host_startup_read_int(s, "disp_bmp_color_level", 1);
    x->disp_bmp_color_level = 1;
    x->print_y = 0.0;
    x->cpu_megahz = 166.0;
    x->cpu_megahz = read_real(s, "cpu_megahz", 166);
    x->pann_interval_sec = 0.2;
    x->pann_interval_sec = read_real(s, "pann_interval_sec", 0);
    x->pi_value = 3.141592653589793;
    x->view_strings[0] = nullptr;
    x->arc_by_line = host_startup_read_int(s, "arc_by_line", 0);
    x->paper_flame_layer_sw = host_startup_read_int(s, "paper_flame_layer_sw", 0);
    x->paper_flame_layer_number = host_startup_read_int(s, "paper_flame_layer_number", 200);
    x->last_win_dot_sw = host_startup_read_int(s, "last_win_dot_sw", 0);
    x->paint_flame_sw = host_startup_read_int(s, "paint_flame_sw", 1);

    const char* u = "START_UP";
    std::string start = std::string(x->system_folder) + "start.gyw";
    x->start_file_name1 = host_startup_read_text(x->start_file_name1, u, "start_file_name1", start.c_str());
    x->start_file_name2 = host_startup_read_text(x->start_file_name2, u, "start_file_name2", start.c_str());
    x->LOAD_ON_EXEC = host_startup_read_int(u, "LOAD_ON_EXEC", 1);

    x->file_browse_path = nullptr;
    x->no_nest_next = 0;
    x->text_orgin_disp_sw = host_startup_read_int(s, "text_orgin_disp_sw", 1);
    x->text_orgin_disp_size = read_real(s, "text_orgin_disp_size", 1);
    x->link_line_disp_sw = host_startup_read_int(s, "link_line_disp_sw", 0);
    if (z != nullptr) {
        z->text_orgin_disp_sw = x->text_orgin_disp_sw;
        z->text_orgin_disp_size = x->text_orgin_disp_size;
        z->link_line_disp_sw = x->link_line_disp_sw;
    }
    x->temp_copy_index = -1;
    for (int32_t& w : x->temp_copy_words) w = 0;
}

void apply_panel_background(Xval* x, ZumenRecord* z)
{
    int32_t* back = bar_setting(x->panel_bar, BAR_BACK_COLOUR);
    switch (x->submenu_base_type) {
    case 0: *back = *bar_setting(x->panel_bar, BAR_SUBMENU_BIG); break;
    case 1:
        if (z != nullptr) *back = static_cast<int32_t>(z->back_color);
        break;
    case 2: *back = x->submenu_base_col; break;
    default: break;
    }
}

void read_config_rest(Xval* x, ZumenRecord* z)
{
    x->command_enable_count = 500;
    x->command_enable = static_cast<int32_t*>(std::malloc(500 * sizeof(int32_t)));
    if (x->command_enable != nullptr)
        for (int i = 0; i < 500; ++i) x->command_enable[i] = 1;
    x->queued_command = host_string_assign(x->queued_command, "", nullptr, 0);

    const char* s = "CONFIG";
    x->read_view_mode = host_startup_read_int(s, "read_view_mode", 0);
    x->disp_scale_sw = host_startup_read_int(s, "disp_scale_sw", 1);
    x->undo_file_nokosu_kazu = host_startup_read_int(s, "undo_file_nokosu_kazu", 0);
    x->undo_file_nokosu_nissuu = host_startup_read_int(s, "undo_file_nokosu_nissuu", 1);
    x->dxf_extention_sw = host_startup_read_int(s, "dxf_extention_sw", 0);
    x->read_ext_change_sw = host_startup_read_int(s, "read_ext_change_sw", 0);
    x->start_dll_path = host_string_assign(x->start_dll_path, "", nullptr, 0);
    x->disp_moji_max_size = host_startup_read_int(s, "disp_moji_max_size", 8000);
    if (z != nullptr) z->disp_moji_max_size = x->disp_moji_max_size;
    x->image_back_color = 0xFFFFFF;
    x->submenu_base_type = host_startup_read_int(s, "submenu_base_type", 0);
    x->submenu_base_col = host_startup_read_int(s, "submenu_base_col", 0);
    apply_panel_background(x, z);
    x->current_command = host_string_assign(x->current_command, "XtovCreate_now", nullptr, 0);
    x->previous_command = host_string_assign(x->previous_command, "XtovCreate_old", nullptr, 0);
    x->work_hDC_limit_size = host_startup_read_int(s, "work_hDC_limit_size", 3600);
    Xproc* t = host_xproc();
    if (t != nullptr && t->offscreen_create != nullptr) {
        g_work_bitmap16 = t->offscreen_create(nullptr, 16, 16, 0, 0);
        if (host_neighbours().offscreen_dc != nullptr)
            x->work_dc = host_neighbours().offscreen_dc(g_work_bitmap16);
    }
    if (z != nullptr) z->text_work_bitmap_limit = x->work_hDC_limit_size;
    x->line_end_text = host_string_assign(x->line_end_text, "\r\n", nullptr, 0);
    x->lf_height_type = host_startup_read_int(s, "lf_height_type", 0);
    if (z != nullptr) z->lf_height_type = x->lf_height_type;
    x->in_device_mode = host_startup_read_int(s, "in_device_mode", 0);
    x->print_lock_sw = host_startup_read_int(s, "print_lock_sw", 1);
    x->dual_save_sw_00 = host_startup_read_int(s, "dual_save_sw_00", 0);
    x->dual_save_path_00 = host_startup_read_text(x->dual_save_path_00, s, "dual_save_path_00", "");
    x->crt_dpi = std::trunc(read_real(s, "crt_dpi", 100));
    if (z != nullptr) z->crt_dpi = x->crt_dpi;
    x->inputsub_draw_sw = host_startup_read_int(s, "inputsub_draw_sw", 0);
    x->inputsub_black_sw = host_startup_read_int(s, "inputsub_black_sw", 0);
    x->disp_pen_width = host_startup_read_int(s, "disp_pen_width", 0);
    if (z != nullptr) z->disp_pen_width = x->disp_pen_width != 0 ? -1 : 1;
    x->mru_size = host_startup_read_int(s, "mru_size", 16);
    x->popup_full_color_sw = host_startup_read_int(s, "popup_full_color_sw", 0);
    x->print_strings[0] = host_string_assign(x->print_strings[0], "", nullptr, 0);
    x->print_strings[1] = host_string_assign(x->print_strings[1], "", nullptr, 0);
    x->ext_pen_sw = host_startup_read_int(s, "ext_pen_sw", 0);
    x->able_paper_size_sw = host_startup_read_int(s, "able_paper_size_sw", 0);
    x->c96_gamen_disp_sw = host_startup_read_int(s, "c96_gamen_disp_sw", 1);
    x->arc_snap_angle_sw = host_startup_read_int(s, "arc_snap_angle_sw", 0);
    x->arc_snap_angle_deg = read_real(s, "arc_snap_angle_deg", 45);
    if (z != nullptr) z->arc_snap_angle_deg = x->arc_snap_angle_sw == 1 ? x->arc_snap_angle_deg : 90.0;
    x->drag_zoom_sw = host_startup_read_int(s, "drag_zoom_sw", 2);
    x->mesh_size = host_startup_read_int(s, "mesh_size", 1);
    if (x->mesh_size < 1) x->mesh_size = 1;
    x->mesh_size_in_use = x->mesh_size;
    x->del_equ_arc = host_startup_read_int(s, "del_equ_arc", 1);
    x->winsock_use = host_startup_read_int(s, "winsock_use", 0);
    x->back_screen_sw = host_startup_read_int(s, "back_screen_sw", 1);
    x->udisp_proc_on = host_startup_read_int(s, "udisp_proc_on", 0);

    // The display procedures: comma-separated names.
    char* names = host_startup_read_text(nullptr, s, "udisp_proc_name", "");
    std::string text = names != nullptr ? names : "";
    host_string_free(names);
    if (text.size() > 2047) text.resize(2047);
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        std::string name = text.substr(pos, comma - pos);
        if (!name.empty()) host_name_list_index(name.c_str(), -1);
        pos = comma + 1;
    }
    x->layer_junn_disp_direction = host_startup_read_int(s, "layer_junn_disp_direction", 0);
    x->not_paint_close_sw = host_startup_read_int(s, "not_paint_close_sw", 0);
    if (z != nullptr) z->not_paint_close_sw = x->not_paint_close_sw;
    x->snap_error_not_musi = host_startup_read_int(s, "snap_error_not_musi", 0);

    // The rest of SETBL, in the write order of its keys.
    const char* b = "SETBL";
    x->setbl[90] = read_real(b, "c_SETBL_STEP_ANGLE", 15);
    x->setbl[91] = read_real(b, "c_SETBL_STEP_KOUBAI", 0.1);
    x->setbl[92] = read_real(b, "c_SETBL_STEP_UNIT", 0);
    x->setbl[93] = read_real(b, "c_SETBL_STEP_DISP", 0);
    x->setbl[94] = read_real(b, "c_SETBL_STEP_SW", 0);
    x->setbl[96] = read_real(b, "c_SETBL_USE_ESCOUT", 0);
    x->setbl[95] = read_real(b, "c_SETBL_USE_LEADS", 0);
    x->setbl[97] = read_real(b, "c_SETBL_LAYERJUNNDISP", 0);
}

void read_print_paper(Xval* x)
{
    const char* c = "C38";
    const char* file = x->host_ini_path;
    x->papaer_size_code2 = host_startup_to_int(host_ini_read_double("papaer_size_code2", file, c, 5));
    x->paper_width2 = host_ini_read_double("paper_width2", file, c, 297);
    x->prev_paper_tate = host_startup_to_int(host_ini_read_double("prev_paper_tate", file, c, 0));
    x->pdf_dpi = host_startup_to_int(host_ini_read_double("pdf_dpi", file, c, 400));
    x->pdf_soeji = host_startup_read_text(x->pdf_soeji, c, "pdf_soeji", "");
}

// ---- shut-down ----

void write_host_settings(Xval* x, ZumenRecord* z)
{
    const int32_t* o = jump_options(x);
    const char* j = "JUMP";
    write_int(j, "touroku_suru", o[0]);
    write_int(j, "touroku_jouken", o[1]);
    write_int(j, "touroku_kakunin", o[2]);
    write_int(j, "jump_kakunin", o[3]);
    write_int(j, "sinki_tobu", o[4]);
    write_int(j, "sinki_kakunin", o[5]);
    write_int(j, "max_draw", o[6]);
    write_int(j, "same_layer_sw", o[7]);

    const char* g = "GAMEN";
    for (int i = 0; i < 3; ++i) {
        char key[32];
        auto k = [&](const char* name) {
            std::snprintf(key, sizeof key, "%s%d", name, i);
            return key;
        };
        write_int(g, k("txm_hdist"), x->txm_hdist[i]);
        write_int(g, k("txm_bold"), x->txm_bold[i]);
        write_int(g, k("txm_color"), x->txm_color[i]);
        host_startup_write_text(g, k("txm_font"), x->txm_font[i]);
        write_int(g, k("txm_back_mode"), x->txm_back_mode[i]);
        write_int(g, k("txm_back_color"), x->txm_back_color[i]);
    }
    write_real(g, "POPUP_BAIRITU", x->panel_zoom);
    write_int(g, "POPUP_APPEAR_PAGE", *bar_setting(x->popup_bar, BAR_CURRENT_PAGE));
    write_int(g, "extend_on", *bar_setting(x->popup_bar, BAR_EXTEND_ON));
    write_int(g, "extend_size", *bar_setting(x->popup_bar, BAR_EXTEND_SIZE));
    write_int(g, "extend_show_page", *bar_setting(x->popup_bar, BAR_EXTEND_SHOW_PAGE));
    // The screen colour that a paper view replaced is the one saved.
    if (x->paper_view == 1 && z != nullptr) z->back_color = static_cast<uint32_t>(x->paper_saved_back_color);
    write_int(g, "SCREEN_BACK_COLOR", z != nullptr ? static_cast<int32_t>(z->back_color) : 0);
    write_int(g, "SUBMENU_BIG_COLOR", *bar_setting(x->panel_bar, BAR_SUBMENU_BIG));
    write_int(g, "SUBMENU_SMALL_COLOR", *bar_setting(x->panel_bar, BAR_SUBMENU_SMALL));
    write_int(g, "SUBMENU_BIG_LIGHT", *bar_setting(x->panel_bar, BAR_SUBMENU_BIG_LIGHT));
    write_int(g, "SUBMENU_BIG_SHADOW", *bar_setting(x->panel_bar, BAR_SUBMENU_BIG_SHADOW));
    write_int(g, "SEL_TEXT_COLOR", x->SEL_TEXT_COLOR);

    const char* b = "SETBL";
    write_real(b, "WINC_SHOW", x->setbl[11]);
    write_real(b, "PANN_RATIO", x->setbl[5]);
    write_real(b, "PANN_MODE", x->setbl[7]);
    write_real(b, "PANN_DIST_X", x->setbl[8]);
    write_real(b, "PANN_DIST_Y", x->setbl[9]);
    write_real(b, "ZOOM_RATIO", x->setbl[6]);
    write_real(b, "c_SETBL_ZOOM_MAX_RATIO", x->setbl[12]);
    write_real(b, "c_SETBL_POPUP_PAGE", x->setbl[13]);
    write_real(b, "c_SETBL_ROTATE_ANGLE", x->setbl[14]);
    write_real(b, "c_SETBL_SHIFT_SNAP", x->setbl[15]);
    write_real(b, "c_SETBL_TEN_DAYS", x->setbl[21]);

    const char* e = "SETTEI";
    const UndoSettings& undo = host_undo_settings();
    write_real(e, "SEARCH_DIST", x->SEARCH_DIST);
    write_real(e, "YUBI_BAIRITU", x->YUBI_BAIRITU);
    write_int(e, "BTN_WIDTH", x->BTN_WIDTH);
    write_int(e, "g_undo_sw", undo.undo_switch);
    write_int(e, "g_undo_max", undo.undo_depth);
    write_int(e, "GCON", x->GCON);
    write_int(e, "BMP_MODE", x->BMP_MODE);
    write_int(e, "PAINTMODE", x->PAINTMODE);
    write_int(e, "REAL_DRAW", z != nullptr ? z->real_draw : 1);
    write_int(e, "DISP_LINE_COLOR_MODE", x->DISP_LINE_COLOR_MODE);
    write_int(e, "XVAL_DISP_LINE_COLOR", x->XVAL_DISP_LINE_COLOR);
    write_int(e, "LOCK_LAYER_COLOR", z != nullptr ? static_cast<int32_t>(z->lock_layer_color) : 8421504);
    write_int(e, "HELP_SW", x->help_mode);
    write_int(e, "print_real_sw", x->print_real_sw);
    write_int(e, "print_name_use_0pen_sw", x->print_name_use_0pen_sw);
    write_int(e, "print_date_offset_sw", x->print_date_offset_sw);
    write_real(e, "print_date_offset_x", x->print_date_offset_x);
    write_real(e, "print_date_offset_y", x->print_date_offset_y);

    const char* c = "CONFIG";
    write_int(c, "TAG_SELECT_AREA", x->TAG_SELECT_AREA);
    write_int(c, "TAG_KIRITORI_METHOD", x->TAG_KIRITORI_METHOD);
    write_int(c, "TAG_KIRITORI_SEL_OBJECT", x->TAG_KIRITORI_SEL_OBJECT);
    write_int(c, "TAG_KIRITORI_BASE_1", x->TAG_KIRITORI_BASE_1);
    write_int(c, "TAG_KIRITORI_BASE_2", x->TAG_KIRITORI_BASE_2);
    write_int(c, "TAGMD", x->TAGMD);
    write_int(c, "TAGCH", x->TAGCH);
    write_int(c, "TAGSEG", x->TAGSEG);
    write_int(c, "TAGLAY", x->TAGLAY);
    write_int(c, "TAG_L", x->TAG_L);
    write_int(c, "TAG_C", x->TAG_C);
    write_int(c, "TAG_S", x->TAG_S);
    write_int(c, "TAG_O", x->TAG_O);
    write_int(c, "TAGEXT", x->TAGEXT);
    write_int(c, "POLY_LINE", x->line_mode);
    write_int(c, "DRAG_MAX", x->DRAG_MAX);
    write_int(c, "short_cross_length", x->short_cross_length);
    write_int(c, "short_cross_width", x->short_cross_width);
    write_real(c, "MESHX", z != nullptr ? z->header_values[4] : 100.0);
    write_real(c, "MESHY", z != nullptr ? z->header_values[5] : 100.0);
    write_int(c, "MESH_COLOR", x->MESH_COLOR);
    write_int(c, "control_text_write", x->control_text_write);
    write_int(c, "control_text_read", x->control_text_read);
    write_int(c, "v2_genten", x->v2_genten);
    write_real(c, "print_bairitu", x->print_bairitu);
    write_int(c, "print_bairitu_sw", x->print_bairitu_sw);
    write_int(c, "print_date_sw", x->print_date_sw);
    write_int(c, "print_date_pos", x->print_date_pos);
    write_real(c, "print_date_height", x->print_date_height);
    write_int(c, "print_file_name_sw", x->print_file_name_sw);
    write_int(c, "print_file_name_pos", x->print_file_name_pos);
    write_real(c, "print_file_name_height", x->print_file_name_height);
    write_int(c, "print_gakusei_sw", x->print_gakusei_sw);
    write_int(c, "print_gakusei_pos", x->print_gakusei_pos);
    write_real(c, "print_gakusei_height", x->print_gakusei_height);
    write_int(c, "print_nurikomi_sw", x->print_nurikomi_sw);
    write_int(c, "print_bmp_sw", x->print_bmp_sw);
    write_int(c, "print_rotate_sw", x->print_rotate_sw);
    write_int(c, "back_up_sw", x->back_up_sw);
    write_int(c, "bmp_diza_sw", x->bmp_diza_sw);
    write_int(c, "bmp_diza_dpi", x->bmp_diza_dpi);
    write_int(c, "bmp_diza_akaruku", x->bmp_diza_akaruku);
    write_int(c, "print_bmp_color_level", x->print_bmp_color_level);
    write_int(c, "disp_bmp_color_level", x->disp_bmp_color_level);
    write_real(c, "cpu_megahz", x->cpu_megahz);
    write_real(c, "pann_interval_sec", x->pann_interval_sec);
    write_int(c, "arc_by_line", x->arc_by_line);
    write_int(c, "command_mem_sw", 1);
    write_int(c, "paper_flame_layer_sw", x->paper_flame_layer_sw);
    write_int(c, "paper_flame_layer_number", x->paper_flame_layer_number);
    write_int(c, "last_win_dot_sw", x->last_win_dot_sw);
    write_int(c, "paint_flame_sw", x->paint_flame_sw);

    const char* u = "START_UP";
    host_startup_write_text(u, "start_file_name1", last_drawing_path(x, z).c_str());
    host_startup_write_text(u, "start_file_name2", x->start_file_name2);
    write_int(u, "LOAD_ON_EXEC", x->LOAD_ON_EXEC);

    write_int(c, "text_orgin_disp_sw", x->text_orgin_disp_sw);
    write_real(c, "text_orgin_disp_size", x->text_orgin_disp_size);
    write_int(c, "link_line_disp_sw", x->link_line_disp_sw);
    write_int(c, "read_view_mode", x->read_view_mode);
    write_int(c, "disp_scale_sw", x->disp_scale_sw);
    write_int(c, "undo_file_nokosu_kazu", x->undo_file_nokosu_kazu);
    write_int(c, "undo_file_nokosu_nissuu", x->undo_file_nokosu_nissuu);
    write_int(c, "dxf_extention_sw", x->dxf_extention_sw);
    write_int(c, "read_ext_change_sw", x->read_ext_change_sw);
    write_int(c, "disp_moji_max_size", x->disp_moji_max_size);
    write_int(c, "submenu_base_type", x->submenu_base_type);
    write_int(c, "submenu_base_col", x->submenu_base_col);
    write_int(c, "work_hDC_limit_size", x->work_hDC_limit_size);
    write_int(c, "lf_height_type", x->lf_height_type);
    write_int(c, "in_device_mode", x->in_device_mode);
    write_int(c, "print_lock_sw", x->print_lock_sw);
    write_int(c, "dual_save_sw_00", x->dual_save_sw_00);
    host_startup_write_text(c, "dual_save_path_00", x->dual_save_path_00);
    write_real(c, "crt_dpi", x->crt_dpi);
    write_int(c, "inputsub_draw_sw", x->inputsub_draw_sw);
    write_int(c, "inputsub_black_sw", x->inputsub_black_sw);

    write_real(b, "c_SETBL_STEP_ANGLE", x->setbl[90]);
    write_real(b, "c_SETBL_STEP_KOUBAI", x->setbl[91]);
    write_real(b, "c_SETBL_STEP_UNIT", x->setbl[92]);
    write_real(b, "c_SETBL_STEP_DISP", x->setbl[93]);
    write_real(b, "c_SETBL_STEP_SW", x->setbl[94]);
    write_real(b, "c_SETBL_USE_ESCOUT", x->setbl[96]);

    write_int(c, "ext_pen_sw", x->ext_pen_sw);
    host_write_key_tables();
    write_int(c, "disp_pen_width", x->disp_pen_width);
    write_int(c, "mru_size", x->mru_size);
    write_int(c, "popup_full_color_sw", x->popup_full_color_sw);
    x->print_strings[0] = static_cast<char*>(host_string_free(x->print_strings[0]));
    x->print_strings[1] = static_cast<char*>(host_string_free(x->print_strings[1]));
    write_int(c, "able_paper_size_sw", x->able_paper_size_sw);
    write_int(c, "c96_gamen_disp_sw", x->c96_gamen_disp_sw);
    write_real(b, "c_SETBL_USE_LEADS", x->setbl[95]);
    write_int(c, "arc_snap_angle_sw", x->arc_snap_angle_sw);
    write_real(c, "arc_snap_angle_deg", x->arc_snap_angle_deg);
    write_int(c, "drag_zoom_sw", x->drag_zoom_sw);
    write_int(c, "mesh_size", x->mesh_size);
    write_int(c, "del_equ_arc", x->del_equ_arc);
    write_int(c, "winsock_use", x->winsock_use);
    write_int(c, "back_screen_sw", x->back_screen_sw);
    write_real(b, "c_SETBL_LAYERJUNNDISP", x->setbl[97]);
    write_int(c, "udisp_proc_on", x->udisp_proc_on);
    // Each name followed by ","; names that would pass 2,047 characters are
    // left out (start-up reads no more than that).
    std::string names;
    for (int32_t i = 0; i < x->name_list_count; ++i) {
        std::string next = std::string(x->name_list[i] != nullptr ? x->name_list[i] : "") + ",";
        if (names.size() + next.size() > 2047) break;
        names += next;
    }
    host_startup_write_text(c, "udisp_proc_name", names.c_str());

    // These go through the plug-in settings services (a blank before numbers
    // that are not negative), which the open cache serves.
    const char* p = "C38";
    const char* file = x->host_ini_path;
    host_ini_write_double("papaer_size_code2", x->papaer_size_code2, file, p);
    host_ini_write_double("paper_width2", x->paper_width2, file, p);
    host_ini_write_double("prev_paper_tate", x->prev_paper_tate, file, p);
    host_ini_write_double("pdf_dpi", x->pdf_dpi, file, p);
    host_ini_write_string("pdf_soeji", x->pdf_soeji != nullptr ? x->pdf_soeji : "", file, p);
    x->pdf_soeji = static_cast<char*>(host_string_free(x->pdf_soeji));
    host_ini_write_double("layer_junn_disp_direction", x->layer_junn_disp_direction, file, c);
    host_ini_write_double("not_paint_close_sw", x->not_paint_close_sw, file, c);
    host_ini_write_double("snap_error_not_musi", x->snap_error_not_musi, file, c);
}

void report_not_saved(const std::string& stored_path)
{
    char text[1200];
    std::snprintf(text, sizeof text, host_text(host_texts::kSettingsNotSaved).c_str(),
                  stored_path.c_str());
    host_show_message(text, host_text(host_texts::kErrorCaption));
}

void save_settings(Xval* x, ZumenRecord* z)
{
    // The jump list, in the per-user folder.
    if (x->jump_list != nullptr && host_neighbours().jump_list_write != nullptr) {
        std::string path = g_settings_folder + "start.tvj";
        if (host_neighbours().jump_list_write(x->jump_list, path.c_str()) != 1) report_not_saved(path);
    }
    // The folders, relative to the folders they were read against.
    const std::string user_root = host_stored_folder(host_user_settings_folder());
    const char* file = g_folder_settings_file.c_str();
    int ok = host_ini_write_string("SYS_STRING", host_make_relative_path(x->exe_folder, x->system_folder),
                                   file, "SYSTEM");
    ok &= host_ini_write_string("USER_STRING",
                                host_make_relative_path(user_root.c_str(), x->user_folder), file,
                                "SYSTEM");
    ok &= host_ini_write_string("UNDO_PATH",
                                host_make_relative_path(user_root.c_str(), x->undo_folder), file,
                                "SYSTEM");
    if (ok != 1) report_not_saved(g_folder_settings_file);
    // Every host setting.
    host_ini_cache_open(x->host_ini_path);
    write_host_settings(x, z);
    if (host_ini_cache_close(x->host_ini_path) != 1) report_not_saved(x->host_ini_path);
}

void delete_undo_files(Xval* x)
{
    const UndoSettings& undo = host_undo_settings();
    Xproc* t = host_xproc();
    if (undo.undo_switch == 0 || x->undo_file_nokosu_kazu != 0) return;
    if (t == nullptr || t->undo_make_file_name == nullptr) return;
    for (int g = 0; g <= undo.undo_depth; ++g) {
        const char* name = t->undo_make_file_name(g, ".GYW");
        if (name != nullptr) std::remove(platform::resolve_stored_path(name).c_str());
    }
}

template <size_t N>
void free_strings(char* (&strings)[N])
{
    for (char*& s : strings) s = static_cast<char*>(host_string_free(s));
}

void free_host_records(Xval* x)
{
    Xproc* t = host_xproc();
    const HostNeighbours& hooks = host_neighbours();
    // 4-6
    free_strings(x->txm_font);
    if (t != nullptr && t->offscreen_free != nullptr) {
        g_work_bitmap32 = t->offscreen_free(g_work_bitmap32);
        g_work_bitmap16 = t->offscreen_free(g_work_bitmap16);
    }
    if (t != nullptr && t->textparam_free != nullptr) {
        x->text_params = t->textparam_free(x->text_params);
        x->text_params2 = t->textparam_free(x->text_params2);
    }
    // 7-12
    if (x->jump_list != nullptr && hooks.jump_list_free != nullptr) hooks.jump_list_free(x->jump_list);
    x->jump_list = nullptr;
    if (hooks.panel_labels_free != nullptr) hooks.panel_labels_free();
    if (hooks.free_float_bar != nullptr) {
        if (x->spare_float_bar != nullptr) hooks.free_float_bar(x->spare_float_bar);
        for (FloatBar* bar : x->float_bars)
            if (bar != nullptr) hooks.free_float_bar(bar);
    }
    x->spare_float_bar = nullptr;
    for (FloatBar*& bar : x->float_bars) bar = nullptr;
    x->snap_bar = x->panel_bar = x->popup_bar = x->infosheet_bar = nullptr;
    for (IconButton*& b : x->icon_buttons) b = (icon_button_free(b), nullptr);
    free_picture(x->check_box_image);
    free_picture(x->right_button_image);
    free_picture(x->ips16_image);
    if (hooks.panel_controls_free != nullptr) hooks.panel_controls_free();
    // 13
    host_free_key_tables();
    // 14
    ZumenHandle h = host_current_drawing_handle();
    if (h != nullptr) {
        ymor_unlock(h);
        ymor_close(h);
    }
    host_set_current_drawing(nullptr, nullptr);
    // 15
    for (int i = 0; i < x->file_count && i < XVAL_FILE_HANDLES; ++i) {
        TextFile*& f = x->FILE_LIST[i];
        if (f == nullptr) continue;
        if (f->stream != nullptr) std::fclose(f->stream);
        std::free(f);
        f = nullptr;
    }
    x->path_part_text = static_cast<char*>(host_string_free(x->path_part_text));
    // 16-17
    for (IconButton*& r : x->dll_ppcon) r = (icon_button_free(r), nullptr);
    if (hooks.widgets_free != nullptr) hooks.widgets_free();
    x->widget_count = 0;
    // 18
    free_strings(x->sel_file_list);
    if (x->clipboard_lines != nullptr) {
        for (int32_t i = 0; i < x->clipboard_line_count; ++i) host_string_free(x->clipboard_lines[i]);
        std::free(x->clipboard_lines);
        x->clipboard_lines = nullptr;
    }
    if (x->folder_file_names != nullptr) {
        for (int32_t i = 0; i < x->folder_file_count; ++i) host_string_free(x->folder_file_names[i]);
        std::free(x->folder_file_names);
        std::free(x->folder_file_sizes);
        std::free(x->folder_file_dates);
        x->folder_file_names = nullptr;
        x->folder_file_sizes = nullptr;
        x->folder_file_dates = nullptr;
    }
    free_strings(x->ank_font_faces);
    free_strings(x->kanji_font_faces);
    // 19
    free_strings(x->view_strings);
    x->start_file_name1 = static_cast<char*>(host_string_free(x->start_file_name1));
    x->start_file_name2 = static_cast<char*>(host_string_free(x->start_file_name2));
    x->file_browse_path = static_cast<char*>(host_string_free(x->file_browse_path));
    x->print_text = static_cast<char*>(host_string_free(x->print_text));
    std::free(x->command_enable);
    x->command_enable = nullptr;
    x->queued_command = static_cast<char*>(host_string_free(x->queued_command));
    x->start_dll_path = static_cast<char*>(host_string_free(x->start_dll_path));
    x->current_command = static_cast<char*>(host_string_free(x->current_command));
    x->previous_command = static_cast<char*>(host_string_free(x->previous_command));
    x->line_end_text = static_cast<char*>(host_string_free(x->line_end_text));
    x->dual_save_path_00 = static_cast<char*>(host_string_free(x->dual_save_path_00));
    free_strings(x->print_strings);
    x->pdf_soeji = static_cast<char*>(host_string_free(x->pdf_soeji));
    // 20
    host_free_name_list();
    std::free(x->buffer_marks);
    x->buffer_marks = nullptr;
    if (t != nullptr && t->offscreen_free != nullptr) {
        x->view_bitmap = t->offscreen_free(x->view_bitmap);
        x->back_buffer = t->offscreen_free(x->back_buffer);
    }
}

}  // namespace

void host_set_startup_failed(bool failed) { g_failed = failed; }
bool host_startup_failed() { return g_failed; }
const std::string& host_folder_settings_file() { return g_folder_settings_file; }
const std::string& host_settings_folder() { return g_settings_folder; }

int host_create_state()
{
    // 1.
    host_fill_converter_colors();
    host_reset_layer_memories();
    int result = 1;
    g_failed = false;
    g_work_bitmap32 = g_work_bitmap16 = nullptr;
    for (int32_t& v : g_bar_fallback) v = 0;
    for (int32_t& v : g_jump_fallback) v = 0;

    // 2. The record and the table.
    trace(1);
    host_allocate_state();
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr) return 0;
    x->alloc_tracking_on = 1;
    x->alloc_table_count = 0;
    x->alloc_table_capacity = 0;
    x->alloc_table = nullptr;
    x->undo_flag = 0;
    host_fill_callback_table(t);

    // 3. The current drawing (the display registers its hooks first, so
    // that every drawing writes, binds fonts and releases pens through it).
    trace(2);
    drawlib_install_display_hooks();
    ZumenHandle h = ymor_open();
    host_set_current_drawing(h, ymor_lock(h));
    ZumenRecord* z = host_current_drawing();
    xval_set_text(x->exe_folder, host_stored_folder(host_program_folder()));

    // 4. Folders and settings paths.
    trace(3);
    read_folders(x);
    if (z != nullptr) xval_set_text(z->exec_path, x->system_folder);

    // 5. Start values.
    set_start_values(x, z);

    // 6-8.
    trace(4);
    host_ini_cache_open(x->host_ini_path);
    read_config_first(x);
    trace(5);
    make_registrations(x);
    read_grid(x, z);
    trace(6);
    make_file_handles(x);

    // 9-11.
    trace(7);
    init_value_labels(x);
    trace(8);
    host_read_key_tables();
    trace(9);
    if (host_neighbours().panel_controls_create != nullptr) host_neighbours().panel_controls_create();

    // 12-17.
    trace(10);
    if (!load_pictures(x)) result = 0;
    make_bars(x);
    trace(11);
    read_text_styles(x);
    trace(12);
    read_screen_keys(x, z);
    trace(13);
    if (host_neighbours().new_empty_offscreen != nullptr)
        x->view_bitmap = host_neighbours().new_empty_offscreen();
    trace(14);
    init_screen_lists(x);

    // 18-21.
    trace(15);
    read_jump(x);
    trace(16);
    read_setbl_first_and_settei(x, z);
    trace(17);
    read_config_second(x, z);
    trace(18);
    read_config_rest(x, z);

    // 22-26.
    host_choose_engine(x->system_folder);
    x->buffer_marks = static_cast<int32_t*>(std::calloc(256, sizeof(int32_t)));
    x->buffer_mark_capacity = 256;
    x->buffer_mark_index = 0;
    if (x->buffer_marks != nullptr) x->buffer_marks[0] = 1;
    read_print_paper(x);
    if (host_neighbours().update_print_band_count != nullptr)
        host_neighbours().update_print_band_count();
    host_ini_cache_close("");
    if (host_neighbours().user_info_load != nullptr) host_neighbours().user_info_load();

    if (result == 0) g_failed = true;
    return result;
}

void host_shutdown()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const HostNeighbours& hooks = host_neighbours();
    // 1.
    if (x->winsock_use == 1) {
        if (hooks.lan_link_stop != nullptr) hooks.lan_link_stop();
        if (hooks.lan_cleanup != nullptr) hooks.lan_cleanup();
    }
    // 2.
    ZumenRecord* z = host_current_drawing();
    if (!g_failed && !platform::key_is_down(platform::VKEY_SHIFT)) save_settings(x, z);
    // 3.
    if (hooks.close_tablet != nullptr) hooks.close_tablet();
    // 5 (before the drawing and the folders go).
    delete_undo_files(x);
    // 4, 6-20.
    free_host_records(x);
}
