/*
 * Runs the print menu's first tab as a loop: fit the scale, render the preview, build the
 * controls, wait for one input, apply it and start again until a key or click ends the tab. The
 * controls write straight into the host's fields, the drawing and a TabState that lives for one
 * call, so a change is found by comparing with copies taken before the wait. The paper and scale
 * helpers keep magnification and print scale in step, and the share of the drawing on the paper
 * decides whether a hint is shown.
 */
#include "main/print/menu/print_tab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "main/commands/command_support.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/services/small_services.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/print/menu/print_preview.h"
#include "main/print/output/print_geometry.h"
#include "main/shell/panels/panel_controls.h"

using namespace builtin_cmd;

namespace {

constexpr int kPaperCount = 21;
// Long sides in millimetres, indexed by the paper code: 0 is the free size, 1 to 10 are A0 to A9
// and 11 to 20 are B0 to B9. The order is also that of the choice list and of the code kept in the
// settings.
const double kPaperLong[kPaperCount] = {0,   1188, 840, 594, 420, 297, 210, 148, 105, 74, 52,
                                        1455, 1028, 727, 514, 364, 257, 182, 128, 91, 64};

// Control keys of the tab.
enum : int {
    // Some controls use a base key plus 100 or 200, as the dpi buttons do with 3803, 3903 and
    // 4003. The bases from 3800 on must therefore stay less than 100 apart, or two controls would
    // share a key.
    kKeyTabs = 3800,
    kKeyPrint = 557,
    kKeySeries = 558,
    kKeyOrigin = 555,
    kKeyPdf = 3802,
    kKeyDpiButtons = 3803,
    kKeyPdfControls = 3804,
    kKeyRotate = 3805,
    kKeyScaleMode = 3806,
    kKeyPrintScale = 3807,
    kKeyMagnification = 3808,
    kKeyDrawingPaper = 3809,
    kKeyDrawingWidth = 3810,
    kKeyOutputPaper = 3811,
    kKeyOutputWidth = 3812,
    kKeyFrameLayer = 3813,
    kKeyOrientation = 3814,
    kKeyPreview = 3815,
    kKeyImage = 3816,
    kKeyFill = 3817,
    kKeyHeaderDate = 3818,
    kKeyHeaderFile = 3819,
    kKeyHeaderName = 3820,
    kKeyDither = 3821,
    kKeyOutputCaption = 3822,
    kKeyOther = 3830,
};

const char* tab_text(const char* utf8)
{
    // The tab's captions as CP932, kept for the panel's lifetime.
    static std::vector<std::pair<const char*, std::string>> cache;
    // Captions are matched by the address of the literal and not by its text, so a buffer that is
    // filled anew must not be passed here.
    for (const auto& e : cache)
        if (e.first == utf8) return e.second.c_str();
    cache.emplace_back(utf8, sj(utf8));
    return cache.back().second.c_str();
}

int label(int row, int first, int last, const char* utf8, int key = 0)
{
    return add_control(row, first, last, kLabel, 0, tab_text(utf8), 0, 0, 0, 0, nullptr, key);
}
int check(int row, int first, int last, const char* utf8, int* value, int key)
{
    return add_control(row, first, last, kCheckBox, 1, tab_text(utf8), 0, 0, 0, 1, value, key);
}
int option(int row, int first, int last, const char* utf8, int* value, int v, int key)
{
    return add_control(row, first, last, kOptionButton, 1, tab_text(utf8), v, 0, 0, 0, value, key);
}
int button(int row, int first, int last, const char* utf8, int key)
{
    return add_control(row, first, last, kButton, 1, tab_text(utf8), 0, 0, 0, 0, nullptr, key);
}
// The number is edited in place through the double pointer, between low and high. int_field makes
// the same call but hands its variable over in the int position.
int real_field(int row, int first, int last, double* value, double low, double high, int key,
               const char* format = "")
{
    return hw_panel_add_control(row, first, last, 11, -1, format, 2, 0, low, high, nullptr, nullptr, value, nullptr,
                                nullptr, key, -1, -1, -1, -1);
}
int int_field(int row, int first, int last, int* value, double low, double high, int key)
{
    return hw_panel_add_control(row, first, last, 11, -1, "", 1, 0, low, high, value, nullptr, nullptr, nullptr,
                                nullptr, key, -1, -1, -1, -1);
}

}  // namespace

char** print_paper_name_table()
{
    static std::vector<std::string> names;
    static char* table[kPaperCount];
    // The names are made once and not changed afterwards, so the pointers in the table stay valid
    // for the panel that holds them.
    if (names.empty())
        for (int i = 0; i < kPaperCount; ++i) names.push_back(print_paper_name(i));
    for (int i = 0; i < kPaperCount; ++i) table[i] = names[i].data();
    return table;
}
namespace {

int paper_choice(int row, int first, int last, int* code, int key)
{
    // The range 0 to 20 makes the chosen position the paper code itself.
    return hw_panel_add_control(row, first, last, 14, -1, nullptr, 0, 1, 0, kPaperCount - 1, code, nullptr,
                                nullptr, nullptr, print_paper_name_table(), key, -1, -1, -1, -1);
}

// The second argument tells whether the controls stay usable: true enables them, false greys them.
void grey(int key, bool enabled)
{
    if (enabled)
        panel_enable_keyed(key);
    else
        panel_disable_keyed(key);
}

// What the tab works on besides the host fields.
struct TabState {
    // The defaults belong together: code 3 is A2, whose long side is 594 mm.
    int drawing_paper = 3;
    double drawing_width = 594;
    int preview_on = 0;
    PrintTabScales scales;
    OffscreenBitmap* preview = nullptr;
    int preview_width = 0, preview_height = 0;
    bool hint_shown = false;  // the message line says most of the drawing is off the paper
};

void tab_read_keys(TabState& s)
{
    Xval* x = xv();
    t()->host_ini_cache_open(x->host_ini_path);
    // The key's spelling is part of the settings file. Reading and writing must use the same one,
    // or the stored paper is lost.
    s.drawing_paper = static_cast<int>(t()->host_ini_cache_read_double("papaer_size_code1", nullptr, nullptr, 3));
    // A stored code outside the table falls back to A2, since the code selects an entry of the
    // choice list.
    if (s.drawing_paper < 0 || s.drawing_paper >= kPaperCount) s.drawing_paper = 3;
    s.drawing_width = t()->host_ini_cache_read_double("paper_width1", nullptr, nullptr, 594);
    s.preview_on = static_cast<int>(t()->host_ini_cache_read_double("prev_sw", nullptr, nullptr, 0));
    t()->host_ini_cache_close("");
}

void tab_write_keys(const TabState& s)
{
    Xval* x = xv();
    t()->host_ini_cache_open(x->host_ini_path);
    t()->host_ini_cache_write_double("papaer_size_code1", s.drawing_paper, nullptr, nullptr);
    t()->host_ini_cache_write_double("paper_width1", s.drawing_width, nullptr, nullptr);
    t()->host_ini_cache_write_double("prev_sw", s.preview_on, nullptr, nullptr);
    t()->host_ini_cache_close(x->host_ini_path);
}

// Greying works on controls that already exist, so this runs at the end of each build. A switch
// that governs a group carries a different key from the group; otherwise turning it off would grey
// the switch too and it could not be turned on again.
void tab_grey(const TabState&)
{
    Xval* x = xv();
    const int mode = x->print_bairitu_sw;
    grey(kKeyPrintScale, mode != 0);
    grey(kKeyMagnification, mode != 0);
    grey(kKeyDrawingPaper, mode == 1);
    grey(kKeyDrawingWidth, mode == 1);
    grey(kKeyFrameLayer, mode == 2);
    grey(kKeyOutputCaption, mode != 1);
    grey(kKeyHeaderDate, x->print_date_sw != 0);
    grey(kKeyHeaderFile, x->print_file_name_sw != 0);
    grey(kKeyHeaderName, x->print_gakusei_sw != 0);
    grey(kKeyImage, x->print_bmp_sw != 0);
    // The dot settings need image printing and one of the dithering kinds; 3 is the standard
    // choice, which has none.
    grey(kKeyDither, x->print_bmp_sw != 0 && x->bmp_diza_sw != 3);
    grey(kKeyFill, x->print_nurikomi_sw != 0);
    grey(kKeyPdfControls, x->pdf_output_sw == 1);
    grey(kKeyDpiButtons, x->pdf_output_sw == 1);
    grey(kKeyDpiButtons + 100, x->pdf_output_sw == 1);
    grey(kKeyDpiButtons + 200, x->pdf_output_sw == 1);
}

// Everything is cleared and added again on each turn of the loop, so texts, greying and preview
// follow the current values. The controls keep pointers into s and the host's fields, so s must
// live until they are cleared.
void tab_build(TabState& s, int* tab)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    t()->panel_clear_controls();
    option(0, 1, 16, "印刷関連", tab, 0, kKeyTabs);
    option(0, 17, 32, "線の設定", tab, 1, kKeyTabs);
    option(0, 33, 48, "文字設定", tab, 2, kKeyTabs);
    button(1, 1, 11, "印刷実行", kKeyPrint);
    button(1, 14, 24, "連続印刷", kKeySeries);
    check(2, 26, 33, "予想図", &s.preview_on, kKeyPreview);
    // The same variable and key serve a second pair of buttons on row 10, so either pair turns the
    // paper.
    option(2, 35, 36, "横", &x->prev_paper_tate, 0, kKeyOrientation);
    option(2, 37, 38, "縦", &x->prev_paper_tate, 1, kKeyOrientation);
    check(3, 1, 11, "ＰＤＦ出力", &x->pdf_output_sw, kKeyPdf);
    label(3, 14, 35, "JUMPリストのFIX(･)ﾌｧｲﾙ");
    label(4, 3, 5, "dpi", kKeyDpiButtons);
    button(4, 6, 8, "300", kKeyDpiButtons);
    button(4, 9, 11, "400", kKeyDpiButtons + 100);
    button(4, 12, 14, "600", kKeyDpiButtons + 200);
    int_field(4, 15, 20, &x->pdf_dpi, 10, 12000, kKeyPdfControls);
    check(5, 3, 12, "バラで出力", &x->pdf_separate_sw, kKeyPdfControls);
    hw_panel_add_control(5, 13, 22, 11, -1, "", 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, &x->pdf_soeji,
                         kKeyPdfControls, -1, -1, -1, -1);
    check(6, 1, 11, "90度回転", &x->print_rotate_sw, kKeyRotate);
    check(6, 13, 24, "円を線で", &x->arc_by_line, kKeyOther);
    option(7, 1, 8, "縮尺通り", &x->print_bairitu_sw, 0, kKeyScaleMode);
    option(7, 9, 16, "倍率指定", &x->print_bairitu_sw, 1, kKeyScaleMode);
    option(7, 17, 24, "自動ﾌｨｯﾄ", &x->print_bairitu_sw, 2, kKeyScaleMode);
    label(8, 1, 5, "縮尺1/");
    real_field(8, 6, 13, &z->print_scale, 0, 1e9, kKeyOther);
    label(8, 14, 15, "->");
    // Worked-out values in six digits, so that they fit their fields.
    real_field(8, 16, 24, &s.scales.print_scale, 0.000001, 1e9, kKeyPrintScale, "%.6g");
    paper_choice(9, 1, 4, &s.drawing_paper, kKeyDrawingPaper);
    real_field(9, 5, 11, &s.drawing_width, 1, 99000, kKeyDrawingWidth);
    label(9, 12, 13, "->", kKeyOutputCaption);
    paper_choice(9, 14, 17, &x->papaer_size_code2, kKeyOutputPaper);
    real_field(9, 18, 24, &x->paper_width2, 1, 99000, kKeyOutputWidth);
    label(10, 1, 8, "印刷倍率", kKeyMagnification);
    real_field(10, 9, 16, &x->print_bairitu, 0.1, 1e9, kKeyMagnification, "%.6g");
    option(10, 18, 20, "横", &x->prev_paper_tate, 0, kKeyOrientation);
    option(10, 21, 23, "縦", &x->prev_paper_tate, 1, kKeyOrientation);
    check(11, 1, 12, "用紙枠ﾚｲﾔ", &x->paper_flame_layer_sw, kKeyFrameLayer);
    int_field(11, 13, 20, &x->paper_flame_layer_number, 1, 255, kKeyFrameLayer);
    check(12, 26, 43, "印刷範囲を広げる", &x->able_paper_size_sw, kKeyOther);
    button(13, 1, 9, "原点変更", kKeyOrigin);
    label(13, 10, 16, "原点位置");
    option(13, 17, 24, "用紙左上", &x->v2_genten, 0, kKeyOther);
    option(13, 25, 32, "左上内側", &x->v2_genten, 1, kKeyOther);
    option(13, 33, 41, "用紙中心", &x->v2_genten, 2, kKeyOther);
    // Each header text: its check and the top corners on the first row,
    // the size and the bottom corners on the second.
    struct Header {
        int row, first;
        const char* caption;
        int32_t *on, *pos;
        double* height;
        int key;
    } headers[] = {
        {15, 1, "日付印刷", &x->print_date_sw, &x->print_date_pos, &x->print_date_height, kKeyHeaderDate},
        {15, 24, "ﾌｧｲﾙ名称印刷", &x->print_file_name_sw, &x->print_file_name_pos, &x->print_file_name_height,
         kKeyHeaderFile},
        {17, 0, "名前印刷位置", &x->print_gakusei_sw, &x->print_gakusei_pos, &x->print_gakusei_height, kKeyHeaderName},
    };
    // The date block, for instance, puts its check at columns 1 to 14 of row 15, the top corners
    // after it, and the size with the bottom corners on row 16. The corner values are 0 and 1 for
    // the top, 2 and 3 for the bottom.
    for (const Header& h : headers) {
        // The check's own key, 100 above the block's, keeps it usable while the rest of the block
        // is greyed.
        check(h.row, h.first, h.first + 13, h.caption, h.on, h.key + 100);
        option(h.row, h.first + 14, h.first + 17, "左上", h.pos, 0, h.key);
        option(h.row, h.first + 18, h.first + 21, "右上", h.pos, 1, h.key);
        label(h.row + 1, h.first, h.first + 3, "ｻｲｽﾞ", h.key);
        real_field(h.row + 1, h.first + 4, h.first + 13, h.height, 0.1, 1000, h.key);
        option(h.row + 1, h.first + 14, h.first + 17, "左下", h.pos, 2, h.key);
        option(h.row + 1, h.first + 18, h.first + 21, "右下", h.pos, 3, h.key);
    }
    label(17, 22, 25, "ﾌｫﾝﾄ");
    option(17, 26, 35, "既定値ｺﾞｼｯｸ", &x->print_name_use_0pen_sw, 0, kKeyOther);
    option(17, 36, 45, "ﾍﾟﾝ[0]ﾌｫﾝﾄ", &x->print_name_use_0pen_sw, 1, kKeyOther);
    check(18, 22, 27, "内寄", &x->print_date_offset_sw, kKeyOther);
    label(18, 28, 29, "Ｘ");
    real_field(18, 30, 35, &x->print_date_offset_x, -1000, 1000, kKeyOther);
    label(18, 36, 37, "Ｙ");
    real_field(18, 38, 43, &x->print_date_offset_y, -1000, 1000, kKeyOther);
    check(20, 1, 12, "V3塗潰印刷", &x->print_nurikomi_sw, kKeyFill + 100);
    check(20, 14, 27, "縁取りをする", &x->paint_flame_sw, kKeyFill);
    check(21, 1, 10, "ｲﾒｰｼﾞ印刷", &x->print_bmp_sw, kKeyImage + 100);
    label(21, 11, 19, "ﾓﾉｸﾛﾌﾟﾘﾝﾀ", kKeyImage);
    option(21, 20, 25, "標準", &x->bmp_diza_sw, 3, kKeyImage + 200);
    option(21, 26, 31, "ﾊﾟﾀｰﾝ", &x->bmp_diza_sw, 0, kKeyImage + 200);
    option(21, 32, 36, "拡散", &x->bmp_diza_sw, 1, kKeyImage + 200);
    option(21, 37, 42, "網点", &x->bmp_diza_sw, 2, kKeyImage + 200);
    label(22, 26, 32, "最小ﾄﾞｯﾄ", kKeyDither);
    int_field(22, 33, 37, &x->bmp_diza_dpi, 1, 100, kKeyDither);
    option(22, 38, 41, "普通", &x->bmp_diza_akaruku, 0, kKeyDither);
    option(22, 42, 45, "明く", &x->bmp_diza_akaruku, 1, kKeyDither);
    option(22, 46, 49, "超明", &x->bmp_diza_akaruku, 2, kKeyDither);
    option(22, 50, 53, "最明", &x->bmp_diza_akaruku, 3, kKeyDither);
    label(23, 1, 11, "ﾛｯｸﾚｲﾔｰ印刷");
    option(23, 12, 16, "なし", &x->print_lock_sw, 0, kKeyOther);
    option(23, 17, 21, "灰色", &x->print_lock_sw, 1, kKeyOther);
    option(23, 22, 26, "普通", &x->print_lock_sw, 2, kKeyOther);
    if (s.preview_on == 1 && s.preview != nullptr) {
        const int cw = panel_cell_width();
        // The control is given the address of s.preview and not the bitmap, so the pointer must
        // outlive the control.
        hw_panel_add_control(4, 26, 48, 20, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                             reinterpret_cast<char**>(&s.preview), kKeyPreview, 26 * cw + 2,
                             4 * panel_row_height() + 2, s.preview_width, s.preview_height);
    }
    tab_grey(s);
}

void tab_preview(TabState& s)
{
    Xval* x = xv();
    if (s.preview_on != 1 || s.preview == nullptr) return;
    // The orientation field doubles as the preview's mode: 0 is landscape and 1 portrait in both.
    render_print_preview(s.preview, x->paper_width2, x->prev_paper_tate);
}

// Under the message line while the tab waits: whether most of the drawing
// falls off the paper as the settings place it.
void tab_page_hint(TabState& s)
{
    Xval* x = xv();
    // A fitted print does not use the origin for its place, and for a turned one the test below
    // does not apply, so neither gets the hint.
    const bool placed_by_origin = x->print_bairitu_sw != 2 && x->print_rotate_sw != 1;
    const bool off = placed_by_origin && print_tab_share_on_paper(s.scales.print_scale) < 0.5;
    // The message line is written only when the answer changes, so a text that something else put
    // there is not wiped on every turn. A share of exactly 0.5 gives no hint.
    if (off == s.hint_shown) return;
    s.hint_shown = off;
    xval_set_text(x->prompt_text,
                  off ? sj("図面の大部分が用紙の外です：「原点変更」で図面の左上をクリックするか「自動ﾌｨｯﾄ」を選んでください。")
                      : std::string());
    t()->message_line_show_prompt();
}

// Automatic fit: the print scale that fits the output paper (in "pixels"
// of millimetres), inside the margins a fitted print keeps.
void tab_fit(TabState& s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x->print_bairitu_sw != 2) return;
    double w = 100, h = 100;
    // The height follows from the long side by the square root of 2, also for a free size.
    const double L = x->paper_width2, r2 = std::sqrt(2.0);
    if (x->prev_paper_tate == 0) w = L, h = L / r2;
    if (x->prev_paper_tate == 1) w = L / r2, h = L;
    // The current scale goes in as the starting value, so it stays if the computation sets none.
    double scale = s.scales.print_scale;
    // At 25.4 dots an inch one pixel is one millimetre, so the paper's millimetres can be passed
    // as pixels.
    print_compute_scale(z->plot_scale, 2, w, h, 25.4, print_fit_margin_px(25.4, 0), x->print_bairitu,
                        x->paper_flame_layer_sw,
                        x->paper_flame_layer_number, &scale, nullptr, nullptr, nullptr, nullptr, nullptr);
    s.scales.print_scale = scale;
    // The magnification is kept in step: a 1/100 drawing that fits at 1/200 shows 0.5. A scale of
    // 0 leaves the old value and avoids the division.
    if (scale != 0.0) x->print_bairitu = z->print_scale / scale;
}

}  // namespace

double print_paper_long_side(int code, double free_size)
{
    // Code 0 and codes outside the table keep the given length, so switching to the free size does
    // not alter the width.
    if (code <= 0 || code >= kPaperCount) return free_size;
    return kPaperLong[code];
}

std::string print_paper_name(int code)
{
    if (code <= 0 || code >= kPaperCount) return "Free";
    char name[8];
    // Code 5 gives A4 (5 - 1), code 11 gives B0 (11 - 11).
    std::snprintf(name, sizeof name, "%c%d", code <= 10 ? 'A' : 'B', code <= 10 ? code - 1 : code - 11);
    return name;
}

void print_tab_papers_changed(PrintTabScales& s, double drawing_paper_mm, double output_paper_mm)
{
    // Without a usable drawing width the old magnification stays, but the print scale is still
    // worked out again, because the drawing scale may have changed.
    if (drawing_paper_mm > 0) s.magnification = output_paper_mm / drawing_paper_mm;
    print_tab_magnification_typed(s);
}

void print_tab_magnification_typed(PrintTabScales& s)
{
    // A 1/100 drawing at magnification 0.5 prints at 1/200. A magnification of 0 or less leaves
    // the print scale alone.
    if (s.magnification > 0) s.print_scale = s.drawing_scale / s.magnification;
}

void print_tab_print_scale_typed(PrintTabScales& s)
{
    // The reverse of the function above; both read drawing_scale, so the caller must set it first.
    if (s.print_scale > 0) s.magnification = s.drawing_scale / s.print_scale;
}

int print_settings_tab(int* tab)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr || tab == nullptr) return kPrintTabLeave;
    // A scale that is 0, negative or not a number becomes 1/100 here, because the values below are
    // divided from it. The title is refreshed to match.
    if (!(z->print_scale > 0)) {
        z->print_scale = 100;
        t()->host_update_document_title(0);
    }
    TabState s;
    tab_read_keys(s);
    // Turning and image printing exclude each other. If both come in switched on, the turn wins.
    if (x->print_rotate_sw == 1) x->print_bmp_sw = 0;
    x->print_bmp_color_level = 1;
    s.scales.drawing_scale = z->print_scale;
    s.scales.magnification = x->print_bairitu;
    // Without a usable magnification the drawing is taken to print at its own scale.
    s.scales.print_scale = x->print_bairitu > 0 ? z->print_scale / x->print_bairitu : z->print_scale;
    const int cw = panel_cell_width();
    s.preview_width = 23 * cw - 4;
    s.preview_height = 16 * cw - 4;
    s.preview = offscreen_create(nullptr, s.preview_width, s.preview_height, 0x808080, OFFSCREEN_SAME_SIZE);
    // The tab buttons write into *tab themselves, so the number it had at the start is needed to
    // see whether another tab was chosen.
    const int start_tab = *tab;
    int result = kPrintTabLeave;
    for (;;) {
        // The fit comes before the build so that the fields show the fitted scale, and the hint
        // comes last because it uses that scale too.
        tab_fit(s);
        tab_preview(s);
        tab_build(s, tab);
        t()->panel_redraw_all();
        tab_page_hint(s);
        // The copies are taken after the fit. Taken earlier, the fit's own change of the
        // magnification would look like something the user typed.
        const double old_drawing_scale = z->print_scale;
        const int old_drawing_paper = s.drawing_paper, old_output_paper = x->papaer_size_code2;
        const double old_drawing_width = s.drawing_width, old_output_width = x->paper_width2;
        const double old_print_scale = s.scales.print_scale, old_magnification = x->print_bairitu;
        const int old_rotate = x->print_rotate_sw, old_image = x->print_bmp_sw;
        if (!panel_input()) {
            // An input outside the panel ends the tab either way; input_result 1 marks the click
            // that the caller handles itself.
            result = x->input_result == 1 ? kPrintTabClickOutside : kPrintTabLeave;
        } else {
            const int key = x->panel_result;
            // Drawing scale and magnification are edited in the drawing and the host's fields, so
            // they are copied over before anything is derived. The print scale is edited in
            // s.scales directly.
            s.scales.drawing_scale = z->print_scale;
            s.scales.magnification = x->print_bairitu;
            if (key == kKeyPrint || key == kKeySeries || key == kKeyOrigin) {
                result = key;
            } else if (key == kKeyTabs) {
                if (*tab != start_tab) result = kPrintTabRebuild;
                else continue;
            } else if (key == kKeyDpiButtons || key == kKeyDpiButtons + 100 || key == kKeyDpiButtons + 200) {
                x->pdf_dpi = key == kKeyDpiButtons ? 300 : key == kKeyDpiButtons + 100 ? 400 : 600;
                continue;
            } else if (key == kKeyRotate) {
                // Only the step from off to on clears the other switch, so turning a setting off
                // never changes its partner.
                if (x->print_rotate_sw == 1 && old_rotate == 0) x->print_bmp_sw = 0;
                continue;
            } else if (key == kKeyImage + 100) {
                if (x->print_bmp_sw == 1 && old_image == 0 && x->print_rotate_sw == 1) x->print_rotate_sw = 0;
                continue;
            } else {
                // A newly chosen paper sets its width: picking code 4 writes 420. The free size
                // keeps the width it finds.
                if (s.drawing_paper != old_drawing_paper)
                    s.drawing_width = print_paper_long_side(s.drawing_paper, s.drawing_width);
                if (x->papaer_size_code2 != old_output_paper)
                    x->paper_width2 = print_paper_long_side(x->papaer_size_code2, x->paper_width2);
                // A width typed by hand turns the paper into the free size. The code must be
                // unchanged for this, or the width that a new paper has just set would throw that
                // paper out again.
                if (s.drawing_width != old_drawing_width && s.drawing_paper == old_drawing_paper) s.drawing_paper = 0;
                if (x->paper_width2 != old_output_width && x->papaer_size_code2 == old_output_paper)
                    x->papaer_size_code2 = 0;
                // One input leads to one derivation, and papers go first: a 594 mm drawing on 297
                // mm paper gives 0.5, and at 1/100 the print scale becomes 200. A new drawing
                // scale counts here too, so it replaces a typed magnification by the ratio of the
                // papers.
                if (s.drawing_paper != old_drawing_paper || x->papaer_size_code2 != old_output_paper ||
                    s.drawing_width != old_drawing_width || x->paper_width2 != old_output_width ||
                    z->print_scale != old_drawing_scale) {
                    print_tab_papers_changed(s.scales, s.drawing_width, x->paper_width2);
                } else if (x->print_bairitu != old_magnification) {
                    print_tab_magnification_typed(s.scales);
                } else if (s.scales.print_scale != old_print_scale) {
                    print_tab_print_scale_typed(s.scales);
                }
                // The host's field is what the printing and the next build read, so the result
                // goes back there.
                x->print_bairitu = s.scales.magnification;
                continue;
            }
        }
        // A drawing scale of 0 cannot be printed: the tab stays.
        if (!(z->print_scale > 0) && !host_exit_requested()) {
            t()->play_error_sound();
            continue;
        }
        break;
    }
    // The line is emptied only if the hint is what stands on it.
    if (s.hint_shown) {
        x->prompt_text[0] = '\0';
        t()->message_line_show_prompt();
    }
    tab_write_keys(s);
    // The preview control points at s.preview, so the controls go before the bitmap is freed.
    t()->panel_clear_controls();
    s.preview = offscreen_free(s.preview);
    // The drawing scale may have been edited in the tab, so the title is brought up to date on
    // leaving.
    t()->host_update_document_title(0);
    host_update_print_band_count();
    return result;
}

double print_tab_share_on_paper(double print_scale)
{
    const Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    // Where nothing can be judged, as without a drawing or with a zero scale, the answer is 1,
    // which keeps the hint away. A drawing without extents is treated the same way below.
    if (x == nullptr || z == nullptr || !(print_scale > 0) || !(z->plot_scale > 0)) return 1;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (xtov_extents(z, 0, &x0, &y0, &x1, &y1, 0) != 1) return 1;
    // The paper in stored units (y grows downward), placed by the origin
    // mode on the print origin.
    const double L = x->paper_width2, r2 = std::sqrt(2.0);
    const double w_mm = x->prev_paper_tate == 1 ? L / r2 : L, h_mm = x->prev_paper_tate == 1 ? L : L / r2;
    // Stored units in one millimetre of paper: 100 / 0.001 gives 100,000.
    const double u = print_scale / z->plot_scale;
    const double ox = zumen_plotter_origin(z)[0], oy = zumen_plotter_origin(z)[1];
    double px = ox, py = oy;
    // The origin lies inside the corner by the fit margin, so the paper's edge is that much
    // further left and up.
    if (x->v2_genten == 1) px -= PRINT_FIT_MARGIN_MM * u, py -= PRINT_FIT_MARGIN_MM * u;
    if (x->v2_genten == 2) px -= w_mm * u / 2, py -= h_mm * u / 2;
    const double qx = px + w_mm * u, qy = py + h_mm * u;
    // Ranges that do not meet give a negative length, which is cut to 0.
    auto overlap = [](double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); };
    const double w = x1 - x0, h = y1 - y0;
    const double ow = overlap(x0, x1, px, qx), oh = overlap(y0, y1, py, qy);
    // A drawing of no width or height (one line) counts by its length.
    const bool inside_x = x0 >= px && x1 <= qx, inside_y = y0 >= py && y1 <= qy;
    // A single point has neither area nor length, so it is either on the paper or off it.
    if (!(w > 0) && !(h > 0)) return inside_x && inside_y ? 1 : 0;
    // An upright line of 100 mm with 40 mm on the paper gives 0.4, provided its x lies on the
    // paper at all. The next line does the same for a level one.
    if (!(w > 0)) return (x0 >= px && x0 <= qx) ? oh / h : 0;
    if (!(h > 0)) return (y0 >= py && y0 <= qy) ? ow / w : 0;
    // The share is that of the enclosing rectangle and not of the lines in it: 400 by 200 mm
    // starting at the corner of a 297 by 210 paper gives 297 / 400, about 0.74.
    return ow * oh / (w * h);
}
