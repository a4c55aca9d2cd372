#include "main/commands/exchange/clipboard_copy.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"

using namespace builtin_cmd;

namespace {

constexpr int kClipboardCopyEndMarker = 0xFFFF;
constexpr int kClipboardCopyBlockMarker = 0xFFFE;
constexpr int kCutCopy = 8;  // the host's cut selection that works on copies

int clipboard_copy_type16(const ZumenRecord* z, int i) { return static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF); }

struct Settings {
    int paste_tab = 1, real_draw = 0, print_scale_flag = 1, meta_type = 0, arc_by_line = 0, print_mode = 1,
        bmp_mode = 1, target_mode = 0;
    double print_scale = 100;

    void read()
    {
        auto num = [](const char* key, double fallback) { return hw_host_ini_read_double(key, nullptr, nullptr, fallback); };
        paste_tab = static_cast<int>(num("paste_tab", 1));
        real_draw = static_cast<int>(num("real_draw", 0));
        print_scale = num("print_scale", 100);
        if (!(print_scale > 0)) print_scale = 100;
        print_scale_flag = static_cast<int>(num("print_scale_flag", 1));
        meta_type = static_cast<int>(num("meta_type", 0));
        arc_by_line = static_cast<int>(num("arc_by_line", 0));
        print_mode = static_cast<int>(num("print_mode", 1));
        bmp_mode = static_cast<int>(num("bmp_mode", 1));
        target_mode = static_cast<int>(num("edit_copy_target_mode", 0));
        if (target_mode == 9) target_mode = kCutCopy;
    }
    void write() const
    {
        hw_host_ini_write_double("paste_tab", paste_tab, nullptr, nullptr);
        hw_host_ini_write_double("real_draw", real_draw, nullptr, nullptr);
        hw_host_ini_write_double("print_scale", print_scale, nullptr, nullptr);
        hw_host_ini_write_double("print_scale_flag", print_scale_flag, nullptr, nullptr);
        hw_host_ini_write_double("meta_type", meta_type, nullptr, nullptr);
        hw_host_ini_write_double("arc_by_line", arc_by_line, nullptr, nullptr);
        hw_host_ini_write_double("print_mode", print_mode, nullptr, nullptr);
        hw_host_ini_write_double("bmp_mode", bmp_mode, nullptr, nullptr);
    }
    double effective_scale(const ZumenRecord* z) const { return print_scale_flag == 1 ? z->print_scale : print_scale; }
};

// Every drawing value the copy changes, kept when it is made and put back
// when it goes, whichever way the copy ends.
class DrawingValuesGuard {
public:
    explicit DrawingValuesGuard(ZumenRecord* z)
        : z_(z),
          print_scale_(z->print_scale),
          real_draw_(z->real_draw),
          arc_lines_(z->arc_polyline_sw),
          paste_tab_(z->paste_tab),
          paint_mode_(z->paint_mode),
          pen0_width_(z->pen_width_mili[0]),
          pen_width_sw_(z->pen_width_sw),
          last_win_dot_(z->last_win_dot_sw),
          paint_flame_(z->paint_flame_sw),
          text_origins_(z->text_orgin_disp_sw),
          link_lines_(z->link_line_disp_sw),
          meta_type_(z->meta_type),
          ext_pen_{z->ext_pen_sw, z->ext_pen_endcap, z->ext_pen_join}
    {
        std::memcpy(shown_, z->disp_layer, sizeof shown_);
        std::memcpy(locked_, z->lock_layer, sizeof locked_);
    }
    DrawingValuesGuard(const DrawingValuesGuard&) = delete;
    DrawingValuesGuard& operator=(const DrawingValuesGuard&) = delete;
    ~DrawingValuesGuard()
    {
        ZumenRecord* z = z_;
        std::memcpy(z->disp_layer, shown_, sizeof shown_);
        std::memcpy(z->lock_layer, locked_, sizeof locked_);
        z->print_scale = print_scale_;
        z->real_draw = real_draw_;
        z->arc_polyline_sw = arc_lines_;
        z->paste_tab = paste_tab_;
        z->paint_mode = paint_mode_;
        z->pen_width_mili[0] = pen0_width_;
        z->pen_width_sw = pen_width_sw_;
        z->last_win_dot_sw = last_win_dot_;
        z->paint_flame_sw = paint_flame_;
        z->text_orgin_disp_sw = text_origins_;
        z->link_line_disp_sw = link_lines_;
        z->meta_type = meta_type_;
        z->ext_pen_sw = ext_pen_[0];
        z->ext_pen_endcap = ext_pen_[1];
        z->ext_pen_join = ext_pen_[2];
    }

private:
    ZumenRecord* z_;
    double print_scale_;
    int32_t real_draw_, arc_lines_, paste_tab_, paint_mode_;
    double pen0_width_;
    int32_t pen_width_sw_, last_win_dot_, paint_flame_, text_origins_, link_lines_, meta_type_;
    int32_t ext_pen_[3];
    int32_t shown_[ZUMEN_LAYERS], locked_[ZUMEN_LAYERS];
};

// Puts the selection from `first` on the clipboard with the drawing set up
// for it; every value set here is put back by the guard.
void copy_block(const Settings& s, int first)
{
    ZumenRecord* z = drawing();
    const DrawingValuesGuard guard(z);
    z->print_scale = s.effective_scale(z);
    z->real_draw = s.real_draw;
    z->arc_polyline_sw = s.arc_by_line;
    z->paste_tab = s.paste_tab;
    z->paint_mode = s.print_mode + 2 * s.bmp_mode;
    z->pen_width_sw = 1;
    z->pen_width_mili[0] = 0.1;
    const int lock_sw = static_cast<int>(hw_host_ini_read_double("print_lock_sw", nullptr, "CONFIG", 1));
    for (int n = 0; n < ZUMEN_LAYERS; ++n) {
        if (lock_sw == 0 && z->lock_layer[n] != 0) z->disp_layer[n] = 0;
        if (lock_sw == 2) z->lock_layer[n] = 0;
    }
    for (int n = 1; n < ZUMEN_LAYERS; ++n) z->disp_layer[n] = 1;
    z->last_win_dot_sw = static_cast<int>(hw_host_ini_read_double("last_win_dot_sw", nullptr, "CONFIG", 0));
    z->paint_flame_sw = static_cast<int>(hw_host_ini_read_double("paint_flame_sw", nullptr, "CONFIG", 1));
    z->text_orgin_disp_sw = 0;
    z->link_line_disp_sw = 0;
    z->meta_type = s.meta_type;
    z->ext_pen_sw = static_cast<int>(hw_host_ini_read_double("ext_pen_sw", nullptr, "CONFIG", 0));
    if (z->ext_pen_sw != 0) {
        z->ext_pen_endcap = 256;
        z->ext_pen_join = 8192;
    }
    t()->xtov_cboard_copy(z, first);
}

void clipboard_copy_build_panel(Settings& s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    constexpr int kColumns = 34;
    hw_panel_begin(8, kColumns, -1, -1);
    t()->panel_add_selection_modes(0);
    const std::string copy = sj("ｺﾋﾟｰ"), box = sj("□"), circle = sj("○"), figure = sj("▲"), inside = sj("中"),
                      outside = sj("外"), keep = sj("残□"), clip = sj("ｸﾘｯﾌﾟ□"),
                      picture_title = sj("メタファイル（図）定義"), scale_label = sj("縮尺1/"),
                      detail = sj("線種詳細"), fill = sj("塗潰"), image = sj("ｲﾒｰｼﾞ"), arcs = sj("円を線で"),
                      note = sj("注）図（画像）で貼付ける"), text_title = sj("文書（TXT）定義"),
                      tab = sj("文字列をＴＡＢで区切る");
    hw_panel_add_control(1, 0, 7, kOptionButton, 1, copy.c_str(), kCutCopy, 0, 0, 0, &x->TAGMD, nullptr, nullptr,
                         nullptr, nullptr, 701, -1, -1, -1, -1);
    hw_panel_add_option_buttons(1, 9, 16, &x->TAG_KIRITORI_METHOD, 0, 702, box.c_str(), circle.c_str(),
                                figure.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    hw_panel_add_option_buttons(1, 18, 21, &x->TAG_SELECT_AREA, 0, 702, inside.c_str(), outside.c_str(), nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    add_control(1, 23, 26, kCheckBox, 1, keep.c_str(), 0, 0, 0, 1, &x->TAG_KIRITORI_BASE_1, 702);
    add_control(1, 27, 33, kCheckBox, 1, clip.c_str(), 0, 0, 0, 1, &x->TAG_KIRITORI_BASE_2, 702);
    add_control(2, 0, kColumns - 1, kLabel, 1, picture_title.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(3, 2, 3, kOptionButton, 1, "", 0, 0, 0, 0, &s.print_scale_flag, 0);
    hw_panel_add_real_row(3, scale_label.c_str(), 0, nullptr, 0, 0, &s.print_scale, nullptr, 0, DBL_MAX, 0,
                          z->print_scale, 1, 4, 21);
    char own[64];
    std::snprintf(own, sizeof own, "%g", z->print_scale);
    add_control(3, 23, 29, kOptionButton, 1, own, 1, 0, 0, 0, &s.print_scale_flag, 0);
    // Each check box is as wide as its label and box.
    add_control(4, 2, 11, kCheckBox, 1, detail.c_str(), 0, 0, 0, 1, &s.real_draw, 0);
    add_control(4, 12, 17, kCheckBox, 1, fill.c_str(), 0, 0, 0, 1, &s.print_mode, 0);
    add_control(4, 18, 24, kCheckBox, 1, image.c_str(), 0, 0, 0, 1, &s.bmp_mode, 0);
    add_control(4, 25, 33, kCheckBox, 1, arcs.c_str(), 0, 0, 0, 1, &s.arc_by_line, 0);
    // The picture is a raster image: the metafile forms have nothing to
    // choose here (the setting is kept as it is stored).
    add_control(5, 2, kColumns - 1, kLabel, 1, note.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(6, 0, kColumns - 1, kLabel, 1, text_title.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(7, 2, kColumns - 1, kCheckBox, 1, tab.c_str(), 0, 0, 0, 1, &s.paste_tab, 0);
    t()->panel_set_controls_enabled(x->TAGMD >= kCutCopy ? 1 : 0, 702, 0);
    t()->panel_redraw_all();
}

// The panel until an input outside it; false for a right click.
bool clipboard_copy_run_panel(Settings& s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    clipboard_copy_build_panel(s);
    for (;;) {
        while (panel_input()) {
            const int key = x->panel_result;
            if (key == 701 || key == 110000 || key == 110001 || key == 110002)
                t()->panel_set_controls_enabled(x->TAGMD >= kCutCopy ? 1 : 0, 702, 2);
        }
        if (x->input_result == 1 && !host_exit_requested() && s.effective_scale(z) == 0) {
            t()->play_notice_sound();
            set_prompt(sj("縮尺ゼロは無効です。"));
            t()->prompt_wait_current();
            continue;
        }
        break;
    }
    t()->panel_reset();
    if (x->input_result != 1 || host_exit_requested()) return false;
    s.write();
    return true;
}

// The block a selection gave, as the index of its first primitive; -1 when
// it is empty.
int selected_block()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x->TAGMD != kCutCopy) return x->block_last - x->block_first > 1 ? x->block_first + 1 : -1;
    const int checked = x->TAG_SELECT_AREA == 0 ? x->block_last : x->block_end;
    if (checked + 1 > z->mat || clipboard_copy_type16(z, checked + 1) == -1) return -1;
    if (x->block_last + 1 > z->mat || clipboard_copy_type16(z, x->block_last + 1) == -1) return -1;
    return x->block_last + 1;
}

// The selection and base-point loop; true when something was copied.
bool select_and_copy(const Settings& s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    const std::string select_prompt = sj("クリップボードへ複写"), base_prompt = sj("ベースポイント");
    for (;;) {
        xval_set_text(x->command_title, select_prompt);
        t()->select_by_mode();
        if (x->input_result != 1 || host_exit_requested()) return false;
        const int first = selected_block();
        if (first < 0) return false;
        if (x->TAGMD == kCutCopy) draw_block_from(first, 3);  // the pieces, shown while the base point is asked
        // The selected primitives stay where they are; only while the base
        // point is asked do they sit behind a block marker.
        z->slot_array[0][x->block_first] = kClipboardCopyBlockMarker;
        set_prompt(base_prompt);
        set_input(2, 1, 0);
        t()->host_get_point();
        const bool got = x->input_result == 1 && !host_exit_requested();
        if (!got) {
            z->slot_array[0][x->block_first] = x->TAGMD == kCutCopy ? kClipboardCopyEndMarker : 0;
            t()->host_redraw_view();
            if (host_exit_requested()) return false;
            continue;  // back to the selection
        }
        double* origin = zumen_paste_origin(z);
        origin[0] = x->click_x;
        origin[1] = x->click_y;
        copy_block(s, first);
        // The pieces of a cut were copies: the drawing ends where it ended.
        z->slot_array[0][x->block_first] = x->TAGMD == kCutCopy ? kClipboardCopyEndMarker : 0;
        t()->host_redraw_view();  // without the selection's highlight
        return true;
    }
}

}  // namespace

void cmd_clipboard_copy()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    hw_undo_save_generation(1);
    Settings s;
    s.read();
    if (s.print_scale_flag == 1 && !(z->print_scale > 0)) {
        z->print_scale = 100;
        if (t()->host_update_document_title != nullptr) t()->host_update_document_title(0);
    }
    const int saved_type = x->TAGMD;
    x->TAGMD = s.target_mode;
    bool copied = false;
    if (clipboard_copy_run_panel(s)) copied = select_and_copy(s);
    // A selection left behind its marker (a right click or the program
    // closing during the selection) rejoins the drawing.
    if (x->block_first >= 0 && x->block_first <= z->mat && clipboard_copy_type16(z, x->block_first) == -2)
        z->slot_array[0][x->block_first] = 0;
    s.target_mode = x->TAGMD;
    hw_host_ini_write_double("edit_copy_target_mode", s.target_mode, nullptr, nullptr);
    x->TAGMD = saved_type;
    if (copied) hw_undo_save_generation(1);
}
