// The page "画面ﾃﾞｻﾞｲﾝ" of the settings menu: the look of the program's own
// screen in a working record (filled from the host state when the page
// opens, stored back when it is left, so an interrupted page leaves the
// screen as it was), with a preview in the lower left of the panel and the
// ".GMN" files.
#include <algorithm>
#include <string>

#include "main/base/host_strings.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/view/view_services.h"
#include "main/settings/screen_design_file.h"
#include "main/settings/screen_design_preview.h"
#include "main/settings/settings_file_choice.h"
#include "main/settings/settings_page_kit.h"
#include "main/settings/settings_pages.h"
#include "main/settings/settings_text_file.h"

namespace qv_settings {

using builtin_cmd::sj;
using builtin_cmd::t;
using builtin_cmd::xv;

namespace {

// These keys come back from page_key and select the branch in cmd_screen_design. kDesignOptions
// has no branch there, because a changed option needs no further action.
constexpr int kDesignLoad = 348, kDesignSave = 349, kDesignDefaults = 3256, kDesignScale = 3321,
              kDesignOptions = 999;

ScreenDesign design_from_host(Xval* x, const ZumenRecord* z)
{
    ScreenDesign d;
    for (int k = 0; k < 3; ++k) {
        d.text_height[k] = x->txm_hdist[k];
        d.text_bold[k] = x->txm_bold[k];
        d.text_colour[k] = x->txm_color[k];
        // The record gets its own copy of the face, so editing it leaves the host's string alone
        // and screen_design_free can release it. A null font becomes an empty string.
        d.text_face[k] = host_string_assign(nullptr, x->txm_font[k] != nullptr ? x->txm_font[k] : "", nullptr, 0);
        d.text_back_mode[k] = x->txm_back_mode[k];
        d.text_back_colour[k] = x->txm_back_color[k];
    }
    d.pop_bairitu = x->panel_zoom;
    d.screen_back_color = static_cast<int>(z->back_color);
    d.lock_layer_color = static_cast<int>(z->lock_layer_color);
    // Without a panel the four button colours stay 0; design_to_host skips them under the same
    // condition, so those zeros are not written back.
    if (const FloatBar* panel = x->panel_bar) {
        d.big_light = panel->submenu_big_light;
        d.big_color = panel->submenu_big;
        d.big_shadow = panel->submenu_big_shadow;
        d.small_color = panel->submenu_small;
    }
    d.sel_text_color = x->SEL_TEXT_COLOR;
    d.yubi_bairitu = x->YUBI_BAIRITU;
    // Reduced to 0 or 1 for the check box, whatever nonzero value the host holds.
    d.win_cursor_show = x->setbl[11] != 0 ? 1 : 0;
    d.btn_width = x->BTN_WIDTH;
    return d;
}

// Stores everything in the record except pop_bairitu. The caller compares that with panel_zoom and
// rebuilds the pop-up when they differ.
void design_to_host(const ScreenDesign& d, Xval* x, ZumenRecord* z)
{
    x->setbl[11] = d.win_cursor_show;
    x->YUBI_BAIRITU = d.yubi_bairitu;
    x->BTN_WIDTH = d.btn_width;
    x->SEL_TEXT_COLOR = d.sel_text_color;
    z->back_color = static_cast<uint32_t>(d.screen_back_color);
    z->lock_layer_color = static_cast<uint32_t>(d.lock_layer_color);
    if (FloatBar* panel = x->panel_bar) {
        panel->submenu_big_light = d.big_light;
        panel->submenu_big = d.big_color;
        panel->submenu_big_shadow = d.big_shadow;
        panel->submenu_small = d.small_color;
        // Picks the panel background: 0 the button colour, 1 the screen background, 2 the
        // separately chosen colour. Case 1 reads back_color, so the new screen colour has to be
        // stored before this. Other values leave the background as it is.
        switch (x->submenu_base_type) {
        case 0: panel->back_colour = d.big_color; break;
        case 1: panel->back_colour = static_cast<int32_t>(z->back_color); break;
        case 2: panel->back_colour = x->submenu_base_col; break;
        default: break;
        }
    }
    for (int k = 0; k < 3; ++k) {
        // The limit also keeps the font height below positive, as the smallest h of 8 gives 4. A
        // height of 20 gives a character width of 10 and a font height of 16.
        const int h = std::clamp(d.text_height[k], 8, 64);
        x->txm_hdist[k] = h;
        x->txm_bold[k] = d.text_bold[k];
        x->txm_color[k] = d.text_colour[k];
        x->txm_font[k] = host_string_assign(x->txm_font[k], d.text_face[k] != nullptr ? d.text_face[k] : "", nullptr, 0);
        x->txm_back_mode[k] = d.text_back_mode[k];
        x->txm_back_color[k] = d.text_back_colour[k];
        x->txm_char_width[k] = h / 2;
        x->txm_font_height[k] = h - 4;
        x->txm_reserved[k] = 0;
        x->txm_angle[k] = 0;
    }
}

// The controls receive the addresses of fields in d and x, so both must outlive the panel
// contents. Rows bound to d wait in the record until the page is left, while rows bound to x
// change the host state directly.
void design_rows(ScreenDesign& d, Xval* x)
{
    const char* const kinds[3] = {"ﾒｯｾｰｼﾞ", "ｺﾏﾝﾄﾞ", "ｻﾌﾞﾒﾆｭｰ"};
    for (int k = 0; k < 3; ++k) {
        const int row = 1 + k;
        const std::string label = sj(kinds[k]);
        hw_panel_add_control(row, 0, 7, 1, 1, label.c_str(), 1, 0, 8, 64, &d.text_height[k], nullptr, nullptr,
                             nullptr, nullptr, 0, -1, -1, -1, -1);
        page_number(row, 8, 11, &d.text_height[k], 8, 64);
        page_check(row, 12, "Ｂ", &d.text_bold[k]);
        page_colour(row, 16, 18, &d.text_colour[k]);
        // The submenu kind has no background controls; its two background values pass through the
        // record unchanged unless a file or the defaults replace them.
        if (k < 2) {
            page_check(row, 19, "塗", &d.text_back_mode[k]);
            page_colour(row, 23, 25, &d.text_back_colour[k]);
        }
        page_font(row, 26, 43, &d.text_face[k]);
    }
    page_colour(4, 0, 2, &d.big_light);
    page_colour(4, 3, 5, &d.big_color);
    page_colour(4, 6, 8, &d.big_shadow);
    page_label(4, 9, 14, "選択色");
    page_colour(4, 15, 17, &d.small_color);
    page_label(4, 18, 21, "字色");
    page_colour(4, 22, 24, &d.sel_text_color);
    page_label(4, 25, 31, "ﾍﾞｰｽｶﾗｰ");
    // The order of the three choices gives the values 0, 1 and 2 that design_to_host switches on.
    // This value and the colour beside it are host fields, so they are not held back with the
    // record.
    page_options(4, 32, 46, &x->submenu_base_type, kDesignOptions, {"ｻﾌﾞ", "ｶﾞﾒﾝ", "ﾆﾝｲ"});
    page_colour(4, 47, 49, &x->submenu_base_col);
    page_label(5, 0, 3, "画面");
    page_colour(5, 4, 6, &d.screen_back_color);
    page_label(5, 8, 14, "ﾛｯｸﾚｲﾔ");
    page_colour(5, 15, 17, &d.lock_layer_color);
    {
        const std::string label = sj("ﾎﾟｯﾌﾟｱｯﾌﾟ");
        hw_panel_add_control(6, 0, 8, 1, 1, label.c_str(), 0.1, 0, 0.1, 10, nullptr, nullptr, &d.pop_bairitu, nullptr,
                             nullptr, 0, -1, -1, -1, -1);
        page_number(6, 9, 13, &d.pop_bairitu, 0.1, 10);
        // Each preset carries a fixed magnification and its first and last column: 1.5倍 stands for
        // 1.5 and takes columns 18 to 22. The ranges must not overlap, as they share one row.
        const struct {
            const char* label;
            double value;
            int first, last;
        } presets[5] = {{"1倍", 1.0, 14, 17}, {"1.5倍", 1.5, 18, 22}, {"2倍", 2.0, 23, 26}, {"2.5倍", 2.5, 27, 31},
                        {"3倍", 3.0, 32, 35}};
        for (const auto& p : presets)
            hw_panel_add_control(6, p.first, p.last, 15, 1, sj(p.label).c_str(), -1, p.value, 1, 0, nullptr, nullptr,
                                 &d.pop_bairitu, nullptr, nullptr, 0, -1, -1, -1, -1);
    }
    hw_panel_add_real_row_keyed(7, sj("指倍率").c_str(), 0.1, nullptr, 0, 1, &d.yubi_bairitu, nullptr, 0.01, 50, 1, 1,
                                1, 0, 20, 0);
    page_check(8, 0, "Winカーソル表示", &d.win_cursor_show);
    {
        const std::string label = sj("ミニボタン幅");
        hw_panel_add_control(9, 0, 11, 1, 1, label.c_str(), 1, 1, 0, 1, &d.btn_width, nullptr, nullptr, nullptr,
                             nullptr, 0, -1, -1, -1, -1);
        page_options(9, 12, 19, &d.btn_width, kDesignOptions, {"小", "大"});
    }
    // From here to the scale row the controls work on host fields that the ".GMN" text does not
    // contain, so saving or loading a design leaves them alone. The returned column lets the next
    // check box follow this one.
    const int after_fill = page_check(10, 0, "Ｖ３塗潰表示", &x->PAINTMODE);
    page_check(10, after_fill + 1, "縁取", &x->paint_flame_sw);
    page_check(11, 0, "イメージ表示", &x->BMP_MODE);
    page_label(12, 0, 9, "呼出時表示");
    page_options(12, 10, 27, &x->read_view_mode, kDesignOptions, {"最大", "現在", "図面"});
    page_check(12, 29, "GYW", &x->read_ext_change_sw);
    {
        const std::string label = sj("縮尺表示");
        hw_panel_add_control(13, 0, 7, 1, 1, label.c_str(), 1, 1, 0, 5, &x->disp_scale_sw, nullptr, nullptr, nullptr,
                             nullptr, kDesignScale, -1, -1, -1, -1);
        // Both scale controls carry the same key, so a change through either one refreshes the
        // document title.
        page_options(13, 8, 25, &x->disp_scale_sw, kDesignScale, {"0", "1", "2", "3", "4", "5"});
    }
    page_button(14, 0, 5, "呼出", kDesignLoad);
    page_button(14, 6, 11, "記録", kDesignSave);
    page_button(14, 13, 32, "システム既定値に戻す", kDesignDefaults);
}

}  // namespace

// Returns 1 when the menu goes on and 0 when it ends, which is also the answer when the host
// state, the drawing or the page pointer is absent.
int cmd_screen_design(int* page)
{
    Xval* x = xv();
    ZumenRecord* z = builtin_cmd::drawing();
    if (x == nullptr || z == nullptr || page == nullptr) return 0;
    const int start_page = *page;
    // Read once before the page is shown; holding Shift leaves out the preview for this visit.
    const bool shift_held = t()->get_modifier_keys != nullptr && (t()->get_modifier_keys() & 1) != 0;

    // 1. and 2. The record and the rows.
    ScreenDesign d = design_from_host(x, z);
    design_rows(d, x);

    // 3. The panel and the preview.
    page_show();
    // The preview is painted into the panel's image, so the panel must be up first and the refresh
    // has to come after the painting.
    if (!shift_held && x->c96_gamen_disp_sw == 1) {
        draw_screen_design_preview(d, x, z);
        t()->panel_refresh_row(-1);
    }

    // 4. The inputs.
    int result = 0;
    // A click outside ends the loop with 0. A page change, a confirmed reset or a loaded file ends
    // it with 1. The other inputs stay on the page.
    for (;;) {
        const PageInput in = page_input(page, start_page);
        // Outside the panel the menu ends, whatever was done before.
        if (in == PageInput::Outside) {
            result = 0;
            break;
        }
        // Set before the key is examined, so the breaks further down leave with 1.
        result = 1;
        if (in == PageInput::PageChanged) break;
        const int key = page_key();
        if (key == kDesignDefaults) {
            t()->prompt_wait_input(sj("画面設計をシステム既定値に戻します。").c_str());
            if (x->input_result == 1) {
                // The null path fills the record with the defaults. Leaving the loop then takes
                // them to the host state through the common ending below.
                read_screen_design(d, x, nullptr);
                break;
            }
        } else if (key == kDesignLoad) {
            const std::string path = choose_settings_file(kGmnFiles, false);
            if (!path.empty()) {
                // A loaded design leaves the page at once to be applied. An unreadable file only
                // brings a message, and the record being edited stays as it was.
                if (load_screen_design(d, x, path.c_str())) break;
                show_settings_unreadable(path.c_str());
            }
        } else if (key == kDesignSave) {
            const std::string path = choose_settings_file(kGmnFiles, true);
            // Writes the working record, so edits not yet in the host state are included in the
            // file.
            if (!path.empty()) write_screen_design(d, x, path.c_str());
            page_show();
        } else if (key == kDesignScale) {
            if (t()->host_update_document_title != nullptr) t()->host_update_document_title(0);
        }
    }

    // 5. The record into the host state; the panel again at its place when
    // the menu goes on, since its cells follow the submenu text.
    design_to_host(d, x, z);
    FloatBar* panel = x->panel_bar;
    // Position and size are noted before panel_reset and the possible pop-up rebuild, because the
    // panel is begun again from these numbers afterwards. -1 stands in when there is no panel.
    const int left = panel != nullptr ? panel->x - 2 : -1, top = panel != nullptr ? panel->y - 2 : -1;
    const int rows = x->panel_rows, columns = x->panel_columns;
    t()->panel_reset();
    // The rebuild is done only for a changed magnification, and after the reset has ended the use
    // of the old controls.
    if (d.pop_bairitu != x->panel_zoom) page_rebuild_popup(d.pop_bairitu);
    if (result == 1) hw_panel_begin(rows, columns, left, top);
    // Comes last for the record: design_to_host has copied the faces, and the controls pointing
    // into d are gone.
    screen_design_free(d);
    if (t()->host_update_document_title != nullptr) t()->host_update_document_title(0);
    return result;
}

}  // namespace qv_settings
