// The page "その他設定" of the settings menu: panning, zooming, snapping,
// cursor, pop-up menu, text display limits, input behaviour, screen drawing
// switches, the JW-CAD conversion options and the additional drawing
// functions.  Number rows stand in the left half, switches in the right.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "main/base/host_strings.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/message_boxes.h"
#include "main/host/state/name_list.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/view/view_services.h"
#include "main/settings/jwc_options.h"
#include "main/settings/settings_page_kit.h"
#include "main/settings/settings_pages.h"
#include "platform/system/message_box.h"

namespace qv_settings {

using builtin_cmd::sj;
using builtin_cmd::t;
using builtin_cmd::xv;

namespace {

// The SETBL entries of the page.
enum OtherSetbl : int {
    // Indices into the page's local copy of x->setbl. The table holds doubles, so entries bound to
    // int controls pass through other_int_of first.
    kOtherPanRatio = 5,
    kOtherZoomRatio = 6,
    kOtherPanMode = 7,
    kOtherPanX = 8,
    kOtherPanY = 9,
    kOtherZoomMax = 12,
    kOtherPopupPage = 13,
    kOtherShiftSnap = 15,
    kOtherStepAngle = 90,
    kOtherStepDisp = 93,
    kOtherStepSw = 94,
    kOtherEscOut = 96,
    kOtherLayerOrder = 97,
};

// Keys by which the input loop and the panel tell controls apart. Both controls of the paper row
// carry kOtherKeyPaper. The loop acts on kOtherKeyClearList and kOtherKeyDirection; the other keys
// need no action there.
constexpr int kOtherKeyPaper = 102, kOtherKeyClearList = 700, kOtherKeyLayerOrder = 710,
              kOtherKeyDirection = 711, kOtherKeyDirectionButtons = 999;
// The left part of a row holds its number row, the right part a switch;
// where they meet depends on the row, so that every field shows its value
// and every switch its whole label.
int other_split(int row)
{
    // The result is the first column of the switch, so the number row may use columns up to one
    // less: row 16 has its numbers in 0 to 22 and its switch from 23.
    switch (row) {
    case 10: return 20;  // "線の端を角張らせる(NT系のみ)"
    case 16: return 23;  // "最大字ﾄﾞﾗｯｸﾞｻｲｽﾞ"
    case 18: return 24;  // "画面ＤＰＩ(=100)"
    default: return 21;
    }
}

// A negative last means the column just before the row's switch, 20 for row 1. Pass first above 0
// when another control occupies the left edge, as in the three panning rows.
void other_real_row(int row, const char* label, double label_step, int* check, double* value, double* copy,
                    double low, double high, double step, double reset, int last = -1, int first = 0)
{
    if (last < 0) last = other_split(row) - 1;
    hw_panel_add_real_row_keyed(row, sj(label).c_str(), label_step, check, 0, 1, value, copy, low, high, step,
                                reset, 1, first, last, 0);
}

// The trailing parameters run first, last here but last, first in other_real_row, so positional
// arguments can't be carried over from one to the other.
void other_int_row(int row, const char* label, int* check, int* value, double low, double high, double step,
                   double reset, int first = 0, int last = -1)
{
    if (last < 0) last = other_split(row) - 1;
    hw_panel_add_int_row_keyed(row, sj(label).c_str(), 0, check, 0, 1, value, nullptr, low, high, step, reset, 1,
                               first, last, 0);
}

// The int copy of a SETBL double, and back.
int other_int_of(double v) { return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(std::lround(v)) : 0; }

}  // namespace

// Copies the settings into locals, binds the rows to them or straight to x and z, loops over the
// inputs, then stores the locals. Both ways out of the loop reach the storing part, so there is no
// cancel: values bound to x or z change during input and the rest on leaving. Returns 1 when
// another page was chosen, and 0 after a click outside or when x, z or page is null.
int cmd_other_settings(int* page)
{
    Xval* x = xv();
    ZumenRecord* z = builtin_cmd::drawing();
    if (x == nullptr || z == nullptr || page == nullptr) return 0;
    const int start_page = *page;

    // 1. The values the page edits.
    JwcOptions jwc = read_jwc_options();
    // The drawing's own values replace those in x before the rows are shown, so the page starts
    // from the current drawing; leaving copies them back to z.
    x->disp_moji_max_size = z->disp_moji_max_size;
    x->lf_height_type = z->lf_height_type;
    FloatBar* popup = x->popup_bar;
    int extend_on = popup != nullptr ? popup->extend_on : 0;
    int extend_size = popup != nullptr ? popup->extend_size : 2;
    // Pages count from 0 in the record and from 1 on the page: a stored 2 is shown as 3. Without a
    // pop-up bar the 10 that results here is cut to 1 below.
    int shown_page = (popup != nullptr ? popup->extend_show_page : 9) + 1;
    // At least 1, so that the range 1 to popup_pages of the row is never empty.
    const int popup_pages = popup != nullptr && popup->page_count > 0 ? popup->page_count : 1;
    if (shown_page < 1) shown_page = 1;
    if (shown_page > popup_pages) shown_page = popup_pages;
    // Kept to tell on leaving whether the pop-up menu must be rebuilt.
    const int old_extend_on = extend_on, old_extend_size = extend_size;
    // The controls edit this copy, and x->setbl gets the whole block back on leaving. A change
    // made directly to x->setbl while the page is open would therefore be overwritten.
    double block[sizeof x->setbl / sizeof x->setbl[0]];
    std::memcpy(block, x->setbl, sizeof block);
    // The distance is stored negated: -16 in SEARCH_DIST is shown as 16 and negated again on
    // leaving.
    double snap = -x->SEARCH_DIST;
    int drag = x->DRAG_MAX;
    // These four controls need an int to point at while the block holds doubles. The ints are the
    // edited values from here on and must go back into the block before it is stored.
    int pan_mode = other_int_of(block[kOtherPanMode]);
    int step_sw = other_int_of(block[kOtherStepSw]);
    int step_disp = other_int_of(block[kOtherStepDisp]);
    int layer_order = other_int_of(block[kOtherLayerOrder]);
    // Compared on leaving, because the switch is bound straight to x->back_screen_sw and the old
    // value is gone by then.
    const int old_double_buffer = x->back_screen_sw;
    // These strings belong to this function: they must stay valid while the paper list can be
    // shown and are released just before the return.
    char* paper_names[kJwcPaperCodes] = {};
    for (int c = 0; c < kJwcPaperCodes; ++c) paper_names[c] = host_string_assign(nullptr, jwc_paper_name(c), nullptr, 0);

    // 2. The rows.
    int r = 1;
    // Starts at column 2 because columns 0 and 1 hold the pan_mode control added next to it; rows
    // 2 and 3 start there too.
    other_real_row(r++, "パン比率", 0.1, nullptr, &block[kOtherPanRatio], nullptr, 0, 1, 0, 0, -1, 2);
    hw_panel_add_control(1, 0, 1, 7, 1, nullptr, 0, 0, 0, 0, &pan_mode, nullptr, nullptr, nullptr, nullptr, 0, -1,
                         -1, -1, -1);
    other_real_row(r++, "ﾊﾟﾝX,J279", 0, nullptr, &block[kOtherPanX], &block[kOtherPanY], 0, DBL_MAX, 10, 0, -1, 2);
    // Bound to the same pan_mode as the control in row 1, but passing 1 where that one passes 0,
    // so the two stand for the two ways of panning.
    hw_panel_add_control(2, 0, 1, 7, 1, nullptr, 1, 0, 0, 0, &pan_mode, nullptr, nullptr, nullptr, nullptr, 0, -1,
                         -1, -1, -1);
    other_real_row(r++, "ﾊﾟﾝY,J280", 0, nullptr, &block[kOtherPanY], &block[kOtherPanX], 0, DBL_MAX, 10, 0, -1, 2);
    other_real_row(r++, "ズーム比率", 0.1, nullptr, &block[kOtherZoomRatio], nullptr, 1, 100, 0, 1);
    other_real_row(r++, "スナップ距離", 0, nullptr, &snap, nullptr, 1, 5000, 10, 16);
    other_int_row(r++, "ドラッグ本数", nullptr, &drag, 0, 2147483647.0, 10, 0);
    other_real_row(r++, "最大表示比率", 0.1, nullptr, &block[kOtherZoomMax], nullptr, 1, 2, 0, 1);
    other_int_row(r++, "ｸﾛｽｶｰｿﾙ長さ", nullptr, &x->short_cross_length, 0, 3200, 10, 0);
    other_int_row(r++, "ｸﾛｽｶｰｿﾙ太さ", nullptr, &x->short_cross_width, 1, 9, 0, -1);
    other_real_row(r++, "文字原点,J278", 0, &x->text_orgin_disp_sw, &x->text_orgin_disp_size, nullptr, 0, DBL_MAX,
                   0, 0);
    other_real_row(r++, "CPUｸﾛｯｸ[MHz]", 0, nullptr, &x->cpu_megahz, nullptr, 0, DBL_MAX, 10, 0);
    other_real_row(r++, "パン遅延[秒]", 0.01, nullptr, &x->pann_interval_sec, nullptr, 0, DBL_MAX, 0.1, 0);
    // The upper limit is the bar's own page count, which shown_page was already clamped to.
    other_int_row(r++, "拡張ﾎﾟｯﾌﾟ頁", &extend_on, &shown_page, 1, popup_pages, 0, -1);
    other_int_row(r++, "列", nullptr, &extend_size, 1, 4, 0, -1);
    other_int_row(r++, "最大字表示ｻｲｽﾞ", nullptr, &x->disp_moji_max_size, 0, 8000, 0, 0);
    other_int_row(r++, "最大字ﾄﾞﾗｯｸﾞｻｲｽﾞ", nullptr, &x->work_hDC_limit_size, 0, 2147483647.0, 0, 0);
    {
        // The label gets one column for each byte of its converted text, and the list field starts
        // in the next column, so changing the text moves the field with it.
        const std::string label = sj("JWC用紙サイズ");
        const int last = static_cast<int>(label.size()) - 1;
        hw_panel_add_control(r, 0, last, 1, 1, label.c_str(), 1, 1, 0, kJwcPaperCodes - 1, &jwc.paper_code, nullptr,
                             nullptr, nullptr, nullptr, kOtherKeyPaper, -1, -1, -1, -1);
        // Works on the same paper_code as the label control before it, with the same key and
        // range, and gets paper_names to show a name instead of the code.
        hw_panel_add_control(r, last + 1, other_split(r) - 1, 14, -1, nullptr, 0, 10, 0, kJwcPaperCodes - 1,
                             &jwc.paper_code, nullptr, nullptr, nullptr, paper_names, kOtherKeyPaper, -1, -1, -1, -1);
        ++r;
    }
    other_real_row(r++, "画面ＤＰＩ(=100)", 0, nullptr, &x->crt_dpi, nullptr, 100, DBL_MAX, 10, 100);
    other_real_row(r++, "円端ｽﾅｯﾌﾟ角", 0, &x->arc_snap_angle_sw, &x->arc_snap_angle_deg, &block[kOtherStepAngle],
                   -DBL_MAX, DBL_MAX, 15, 0);
    // Ends five columns before the split to leave room for the toggle below: in row 20 the split
    // is 21, so the number row ends at 16 and the toggle takes 17 to 20.
    other_real_row(r, "SHIFT角", 0, &step_sw, &block[kOtherStepAngle], &x->arc_snap_angle_deg, -DBL_MAX, DBL_MAX,
                   15, 0, other_split(r) - 5);
    page_toggle(r, other_split(r) - 4, other_split(r) - 1, "表示", &step_disp);
    ++r;
    other_int_row(r++, "最後のﾌｧｲﾙ表示数", nullptr, &x->mru_size, 4, 32, 0, -1);

    // The switches.
    int q = 1;
    // Some switches are bound to doubles of the block, like this one, and others to ints of x, z
    // or jwc. The former reach x->setbl on leaving; those in x or z change in place.
    page_check(q, other_split(q), "ﾎﾟｯﾌﾟﾍﾟｰｼﾞ番号表示", &block[kOtherPopupPage]);
    ++q;
    page_check(q, other_split(q), "+[SHIFT]でもｽﾅｯﾌﾟする", &block[kOtherShiftSnap]);
    ++q;
    page_check(q, other_split(q), "電卓を左ｸﾘｯｸで出す", &x->in_device_mode);
    ++q;
    page_check(q, other_split(q), "拡張ＤＸＦ[呼・書]", &x->dxf_extention_sw);
    ++q;
    page_check(q, other_split(q), "大きめ文字表示", &x->lf_height_type);
    ++q;
    page_check(q, other_split(q), "15番ペンをJWC補助線に変換", &jwc.auxiliary_pen15);
    ++q;
    page_check(q, other_split(q), "入力時に再描画を許可する", &x->inputsub_draw_sw);
    ++q;
    page_check(q, other_split(q), "入力後入力欄が黒くなる", &x->inputsub_black_sw);
    ++q;
    page_check(q, other_split(q), "ﾎﾟｯﾌﾟｱｯﾌﾟﾌﾙｶﾗｰ登録", &x->popup_full_color_sw);
    ++q;
    page_check(q, other_split(q), "線の端を角張らせる(NT系のみ)", &x->ext_pen_sw);
    ++q;
    page_check(q, other_split(q), "[画面ﾃﾞｻﾞｲﾝ]でｲﾒｰｼﾞ表示", &x->c96_gamen_disp_sw);
    ++q;
    page_check(q, other_split(q), "リンクライン表示,J287", &x->link_line_disp_sw);
    ++q;
    page_check(q, other_split(q), "長さ０の円弧削除", &x->del_equ_arc);
    ++q;
    page_check(q, other_split(q), "文字を先に書く", &z->text_first_sw);
    ++q;
    page_check(q, other_split(q), "ESCでｺﾏﾝﾄﾞｱｳﾄ", &block[kOtherEscOut]);
    ++q;
    page_check(q, other_split(q), "描画 VISTA Win7 対応,J290", &x->back_screen_sw);
    ++q;
    {
        const std::string label = sj("　順");
        // The label's byte length gives the column where the two direction choices begin. The
        // label itself has a key, so that clicking it can flip the direction in the input loop.
        const int after = other_split(q) + static_cast<int>(label.size());
        hw_panel_add_control(q, other_split(q), after - 1, 1, 0, label.c_str(), 0, 0, 0, 0, nullptr, nullptr, nullptr,
                             nullptr, nullptr, kOtherKeyDirection, -1, -1, -1, -1);
        page_options(q++, after, after + 19, &x->layer_junn_disp_direction, kOtherKeyDirectionButtons,
                     {"正..3,2,1", "逆1,2,3.."});
    }
    page_check(q, other_split(q), "レイヤ順に表示,J291", &layer_order, kOtherKeyLayerOrder);
    ++q;
    {
        // page_check returns the column its label reaches, and the button is placed from there, so
        // a longer label pushes the button to the right.
        const int after = page_check(q, other_split(q), "外部描画,J292", &x->udisp_proc_on);
        page_button(q++, after + 1, after + 8, "記録削除", kOtherKeyClearList);
    }
    page_check(q, other_split(q), "閉じてない図形は不塗,J299", &x->not_paint_close_sw);
    ++q;
    page_check(q, other_split(q), "スナップ失敗でも無音,J302", &x->snap_error_not_musi);
    ++q;
    page_show();

    // 3. The inputs.
    bool other_page = false;
    // Ordinary inputs need no case here, since the controls write through their pointers. Just the
    // delete button and the direction label have work to do; everything else goes round again.
    for (;;) {
        const PageInput in = page_input(page, start_page);
        if (in == PageInput::Outside) break;
        if (in == PageInput::PageChanged) {
            other_page = true;
            break;
        }
        if (page_key() == kOtherKeyClearList) {
            // The records are dropped at once on OK, not on leaving the page; any other answer
            // keeps them.
            const int answer = host_message_box(sj("追加描画の指定の記録を全て消します").c_str(),
                                                sj("追加描画機能").c_str(), platform::MB_OK_CANCEL);
            if (answer == platform::ID_OK) host_free_name_list();
        } else if (page_key() == kOtherKeyDirection) {
            // Turns 0 into 1 and any other value into 0.
            x->layer_junn_disp_direction = x->layer_junn_disp_direction == 0 ? 1 : 0;
            // The value was changed by code and not by its own control, so the controls bound to
            // this address must be told to show it.
            hw_panel_refresh_bound_controls(&x->layer_junn_disp_direction, nullptr, nullptr);
        }
    }

    // 4. Leaving: the block, the drawing, the pop-up menu, the converter's
    // options and the double buffer.
    block[kOtherPanMode] = pan_mode;
    // The edited ints have to be back in the block before the memcpy, or x->setbl would keep the
    // values from the opening of the page.
    block[kOtherStepSw] = step_sw;
    block[kOtherStepDisp] = step_disp;
    block[kOtherLayerOrder] = layer_order;
    std::memcpy(x->setbl, block, sizeof block);
    x->SEARCH_DIST = -snap;
    x->DRAG_MAX = drag;
    z->text_orgin_disp_sw = x->text_orgin_disp_sw;
    z->text_orgin_disp_size = x->text_orgin_disp_size;
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->text_work_bitmap_limit = x->work_hDC_limit_size;
    z->lf_height_type = x->lf_height_type;
    z->link_line_disp_sw = x->link_line_disp_sw;
    // With the switch off the drawing gets 90 degrees while x keeps its angle: 30 in x gives the
    // drawing 90, and 30 again once the switch is back on.
    z->arc_snap_angle_deg = x->arc_snap_angle_sw == 1 ? x->arc_snap_angle_deg : 90.0;
    z->layer_order_paint = layer_order;
    z->layer_order_up = x->layer_junn_disp_direction;
    z->not_paint_close_sw = x->not_paint_close_sw;
    // The shown page is stored without a rebuild; only a changed column count or a changed switch
    // rebuilds the menu. Both new values must be in the record before page_rebuild_popup runs.
    if (popup != nullptr) {
        popup->extend_show_page = shown_page - 1;
        if (extend_size != old_extend_size || extend_on != old_extend_on) {
            popup->extend_size = extend_size;
            popup->extend_on = extend_on;
            page_rebuild_popup(x->panel_zoom);
        }
    }
    // Written on every exit, changed or not, so the file holds a complete set of options after the
    // page has been open.
    write_jwc_options(jwc);
    if (x->back_screen_sw != old_double_buffer) {
        // The neighbour function is optional; the redraw after it happens in either case, as long
        // as the switch has changed.
        if (host_neighbours().view_set_double_buffer != nullptr)
            host_neighbours().view_set_double_buffer(x->back_screen_sw);
        host_redraw_view();
    }
    for (char*& name : paper_names) name = static_cast<char*>(host_string_free(name));
    return other_page ? 1 : 0;
}

}  // namespace qv_settings
