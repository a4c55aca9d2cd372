// SEIKEI: hand-drawn plan figures tidied.  The command's frame: its
// settings, the panel with the ten modes, the line records and the work
// area shared by the modes, and the restore of the last operation.
#include "plugins/sheets/durira/seikei.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/durira_run.h"
#include "plugins/sheets/durira/durira_inputs.h"

namespace durira {

namespace {

// The one state of the command. The settings table and the panel's controls hold the addresses of
// its fields, so it has to exist for the whole run and not be replaced by a local copy.
SeikeiRun g_seikei;

// A key names a group of controls, not a single one: the four filter boxes share one key, and a
// caption shares the key of its options. Enabling or greying by key therefore acts on the whole
// group.
constexpr int kSeikeiModeKey = 100, kSeikeiAfterKey = 101, kSeikeiFilterKey = 102, kSeikeiCancelKey = 103;
constexpr int kSeikeiGapKey = 104, kSeikeiJoinKey = 105, kSeikeiAngleKey = 106, kSeikeiReferenceKey = 107;
constexpr int kSeikeiCloseKey = 108, kSeikeiLayerKey = 109, kSeikeiDistanceKey = 110;
constexpr int kSeikeiRows = 16, kSeikeiMinColumns = 32;

// Each entry has one pointer set, the first for a real value or the second for a whole number, and
// ends with the default. The names identify the stored values, so their spelling has to stay as it
// is, or values saved earlier are no longer found.
const plugkit::Setting kSeikeiSettings[] = {
    {"layer_ratio", nullptr, &g_seikei.layer_ratio, 0},
    {"group_ratio", nullptr, &g_seikei.group_ratio, 0},
    {"color_ratio", nullptr, &g_seikei.color_ratio, 0},
    {"style_ratio", nullptr, &g_seikei.style_ratio, 0},
    {"m_limit_deg", &g_seikei.limit_deg, nullptr, 15},
    {"m_limit_mm_dist", &g_seikei.limit_mm_dist, nullptr, 15},
    {"m_seikei_mm_offset", &g_seikei.seikei_mm_offset, nullptr, 500},
    {"m_offset_sw", nullptr, &g_seikei.offset_sw, 0},
    {"m_sansyou_mode", nullptr, &g_seikei.sansyou_mode, 1},
    {"m_tojiru_sw", nullptr, &g_seikei.tojiru_sw, 0},
    {"m_seieki_group_ka", nullptr, &g_seikei.group_ka, 0},
    {"m_seieki_layer_ka", nullptr, &g_seikei.layer_ka, 0},
    {"m_ka_layer", nullptr, &g_seikei.ka_layer, 1},
    {"m_seikei_mode", nullptr, &g_seikei.mode, 1},
    {"m_kyori_sitei", nullptr, &g_seikei.kyori_sitei, 0},
    {"m_kyori_dist", &g_seikei.kyori_dist, nullptr, 500},
};
constexpr int kSeikeiSettingCount = static_cast<int>(std::size(kSeikeiSettings));

// Gives the array of one word for all slots: 0 is the type with the layer, 1 the group, 2 colour
// and line type, 3 to 6 the two ends. It points into the drawing itself, so a write changes the
// element at once. A drawing must be open.
int32_t* seikei_word(int w) { return plugkit::drawing()->slot_array[w]; }

// The mode pictures: SEIKEI.GYW beside the plug-in, its mode k in the
// square from (20k, 0) to (20k + 20, 20).
ZumenHandle g_seikei_icon_handle = nullptr;
// Null unless the pictures were read completely; the panel then shows the modes as text buttons
// instead.
ZumenRecord* g_seikei_icons = nullptr;

// Indexed by the mode number, so the order has to match the pictures and the cases in
// seikei_run_mode.
const char* const kSeikeiDescriptions[10] = {
    "\x88\xEA\x89\xF4\x82\xE8\x82\xB5\x82\xC4\x8Ap\x82\xF0\x92\xBC\x8Ap\x82\xC9\x82\xB7\x82\xE9" /* 一廻りして角を直角にする */,
    "\x91O\x8C\xE3\x82\xCC\x90\xFC\x82\xC9\x8D\x87\x82\xED\x82\xB9\x82\xC4\x95\xD3\x82\xCC\x8C\xFC\x82\xAB\x82\xF0\x92\xB2\x90\xAE" /* 前後の線に合わせて辺の向きを調整 */,
    "\x8Ew\x92\xE8\x95\xD3\x82\xBE\x82\xAF\x8EQ\x8F\xC6\x90\xFC\x82\xC6\x95\xBD\x8Ds\x82\xC9\x82\xB7\x82\xE9" /* 指定辺だけ参照線と平行にする */,
    "\x8EQ\x8F\xC6\x90\xFC\x82\xC9\x96\xCA\x82\xF0\x8D\x87\x82\xED\x82\xB9\x82\xE9\x82\xE6\x82\xA4\x82\xC9\x90L\x82\xD1\x8Fk\x82\xDD" /* 参照線に面を合わせるように伸び縮み */,
    "\x88\xEA\x95\xD3\x82\xF0\x95\xBD\x8Ds\x88\xDA\x93\xAE\x82\xB5\x82\xC4\x8D\xB6\x89""E\x82\xF0\x90L\x82\xD1\x8Fk\x82\xB7\x82\xE9" /* 一辺を平行移動して左右を伸び縮する */,
    "\x90}\x8C\x60\x82\xF0\x8EQ\x8F\xC6\x96\xCA\x82\xC6\x93\xAF\x82\xB6\x8C\xFC\x82\xAB\x82\xC9\x82\xBB\x82\xCC\x8F\xEA\x82\xC5\x89\xF1\x93]" /* 図形を参照面と同じ向きにその場で回転 */,
    "\x90}\x8C\x60\x82\xF0\x8EQ\x8F\xC6\x96\xCA\x82\xC6\x93\xAF\x82\xB6\x8C\xFC\x82\xAB\x82\xC9\x89\xF1\x93]\x81\x41\x8EQ\x8F\xC6\x96\xCA\x82\xDC\x82\xC5\x88\xDA\x93\xAE" /* 図形を参照面と同じ向きに回転、参照面まで移動 */,
    "\x90}\x8C\x60\x82\xF0\x8F""c\x89\xA1\x95\xBD\x8Ds\x82\xC9\x88\xDA\x93\xAE" /* 図形を縦横平行に移動 */,
    "\x90}\x8C\x60\x82\xF0\x91S\x95\xFB\x8C\xFC\x82\xC9\x8E\xA9\x97R\x88\xDA\x93\xAE" /* 図形を全方向に自由移動 */,
    "\x83O\x83\x8B\x81[\x83s\x83\x93\x83O" /* グルーピング */,
};

void seikei_open_icons()
{
    g_seikei_icons = nullptr;
    g_seikei_icon_handle = plugkit::host<&Xproc::ymor_open>();
    // The handle is kept in its global even where a later step fails, so seikei_close_icons can
    // still close it.
    if (g_seikei_icon_handle == nullptr) return;
    ZumenRecord* pic = plugkit::host<&Xproc::ymor_lock>(g_seikei_icon_handle);
    if (pic == nullptr) return;
    // The font store belongs to the drawing and is only lent to the picture. It is set back to
    // null after a failed read and before the picture is closed.
    pic->font_store = plugkit::drawing()->font_store;
    std::string path = plugkit::xv()->dll_folder;
    // Adds a separator only where one is needed; an empty folder leaves the bare file name.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += "SEIKEI.GYW";
    if (plugkit::host<&Xproc::xtov_read>(pic, path.c_str(), 0) != 1) {
        pic->font_store = nullptr;
        return;
    }
    pic->disp_pen_width = -1;
    g_seikei_icons = pic;
}

void seikei_close_icons()
{
    // Tests the handle and not g_seikei_icons, because a picture that could not be read still has
    // an open handle.
    if (g_seikei_icon_handle == nullptr) return;
    ZumenRecord* pic = plugkit::host<&Xproc::ymor_lock>(g_seikei_icon_handle);
    if (pic != nullptr) pic->font_store = nullptr;
    plugkit::host<&Xproc::ymor_unlock>(g_seikei_icon_handle);
    plugkit::host<&Xproc::ymor_close>(g_seikei_icon_handle);
    // Both globals are cleared, so a second call returns at the top and no panel code uses the
    // closed picture.
    g_seikei_icon_handle = nullptr;
    g_seikei_icons = nullptr;
}

// The ten pictures in their squares on the panel's bitmap, the current
// mode's framed in the selected colour.
void seikei_draw_icons()
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    ZumenRecord* pic = g_seikei_icons;
    if (bar == nullptr || pic == nullptr) return;
    // Takes the bar's own device context when it has one, otherwise that of its bitmap.
    HostDC dc = bar->image_dc != nullptr ? bar->image_dc : offscreen_bitmap_dc(bar->image);
    if (dc == nullptr) return;
    // The squares are converted with the picture's scale, 1 when unset: at u = 2 mode 3 covers 30
    // to 40 instead of 60 to 80.
    const double u = pic->plot_scale > 0 ? pic->plot_scale : 1;
    const double side = 2.0 * plugkit::panel_row_height(), top = plugkit::panel_row_height();
    for (int k = 0; k < 10; ++k) {
        // With rows 16 high, side is 32 and mode 3 starts at 96. The picture is set in by one on
        // every side, which leaves room for the frame.
        const double left = k * side;
        plugkit::host<&Xproc::xtov_make_window_d>(pic, 5, 20.0 * k / u, 0.0, (20.0 * k + 20) / u, 20.0 / u, left + 1,
                                                  top + 1, left + side - 1, top + side - 1);
        plugkit::host<&Xproc::xtov_gdisp>(pic, dc, 0, 13, plugkit::temp_draw_width());
        // The other nine get a frame too, in the shadow colour, so the current one stands out by
        // colour alone.
        const int colour = k == g_seikei.mode ? bar->submenu_big_light : bar->submenu_big_shadow;
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, left, top, left + side - 1, top + side - 1, colour, "B", -1, 0);
    }
}

// The keys a mode enables (the others are greyed).
bool seikei_mode_uses(int mode, int key)
{
    // Modes 7, 8 and 9 use none of these keys. The layer field depends on a second condition
    // besides the mode: layer_ka must be 1.
    switch (mode) {
    case 0: return key == kSeikeiAfterKey || key == kSeikeiFilterKey || key == kSeikeiJoinKey ||
                   key == kSeikeiAngleKey || key == kSeikeiCloseKey ||
                   (key == kSeikeiLayerKey && g_seikei.layer_ka == 1);
    case 1: return key == kSeikeiFilterKey || key == kSeikeiJoinKey;
    case 2: return key == kSeikeiFilterKey || key == kSeikeiJoinKey || key == kSeikeiAngleKey ||
                   key == kSeikeiReferenceKey;
    case 3: return key == kSeikeiFilterKey || key == kSeikeiGapKey || key == kSeikeiJoinKey ||
                   key == kSeikeiAngleKey || key == kSeikeiReferenceKey;
    case 4: return key == kSeikeiFilterKey || key == kSeikeiJoinKey || key == kSeikeiDistanceKey;
    case 5: return key == kSeikeiReferenceKey;
    case 6: return key == kSeikeiGapKey || key == kSeikeiAngleKey || key == kSeikeiReferenceKey;
    default: return false;
    }
}

void seikei_enable_for_mode(int redraw)
{
    static constexpr int kKeys[] = {kSeikeiAfterKey,     kSeikeiFilterKey, kSeikeiGapKey,   kSeikeiJoinKey,
                                    kSeikeiAngleKey,     kSeikeiReferenceKey, kSeikeiCloseKey, kSeikeiLayerKey,
                                    kSeikeiDistanceKey};
    for (int key : kKeys) plugkit::set_controls_enabled(seikei_mode_uses(g_seikei.mode, key) ? 1 : 0, key, redraw);
    // Cancel does not depend on the mode but on whether there is an operation to take back.
    plugkit::set_controls_enabled(g_seikei.restore >= 0 ? 1 : 0, kSeikeiCancelKey, redraw);
    // The host's selection-type buttons serve the grouping only: both sets
    // are greyed in the other modes.  In mode 9 the current set is live; the
    // basic set has no option boxes, so the three options are cleared with it.
    Xval* x = plugkit::xv();
    const bool grouping = g_seikei.mode == 9;
    if (grouping && x->TAGEXT == 0 && (x->TAG_L != 0 || x->TAG_C != 0 || x->TAG_S != 0)) {
        x->TAG_L = x->TAG_C = x->TAG_S = 0;
        for (int32_t* option : {&x->TAG_L, &x->TAG_C, &x->TAG_S}) plugkit::refresh_bound(option);
    }
    plugkit::set_controls_enabled(grouping && x->TAGEXT == 0 ? 1 : 0, plugkit::kSelectionBasicKey, redraw);
    plugkit::set_controls_enabled(grouping && x->TAGEXT == 1 ? 1 : 0, plugkit::kSelectionExtendedKey, redraw);
}

void seikei_text_modes();
void seikei_settings_rows(int R, double cw, double rh);

// The panel's place: where the cursor was when the command started.
plugkit::Point g_seikei_panel_at{-1, -1};

void seikei_build_panel()
{
    using namespace plugkit;
    SeikeiRun& r = g_seikei;
    // The panel's measures may still be 0 before panel_begin, and column_width is a divisor below,
    // so fixed values stand in.
    const int row_height = plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : 16;
    const int column_width = plugkit::panel_cell_width() > 0 ? plugkit::panel_cell_width() : 8;
    // Wide enough for ten pictures of two row heights each: rows of 16 and columns of 8 give 320 /
    // 8 + 1 = 41 columns. The minimum of 32 holds where that comes out smaller.
    const int columns =
        std::max(kSeikeiMinColumns, static_cast<int>(std::lround(2.0 * row_height * 10 / column_width)) + 1);
    host<&Xproc::panel_begin>(kSeikeiRows, columns, static_cast<int>(g_seikei_panel_at.x),
                              static_cast<int>(g_seikei_panel_at.y));
    host<&Xproc::panel_add_selection_modes>(0);
    const double rh = plugkit::panel_row_height(), cw = plugkit::panel_cell_width();
    // The settings start below the modes: two rows of text buttons end at row 2, while the
    // pictures need row 3 for the description.
    int R = 3;
    if (g_seikei_icons != nullptr) {
        // Ten pictures side by side, the current mode's description below.
        const double side = 2 * rh;
        // The buttons use the same squares and the same inset as seikei_draw_icons, so a click on
        // a picture sets its mode. A change of size has to be made in both places.
        for (int k = 0; k < 10; ++k)
            add_control(1, 0, 0, kRadioButton, 99, nullptr, k, 0, 0, 0, &r.mode, nullptr, kSeikeiModeKey, k * side + 1,
                        rh + 1, side - 2, side - 2);
        // The range is checked because mode is used as an index here.
        add_control(3, 0, columns - 1, kPushButton, 98, kSeikeiDescriptions[r.mode >= 0 && r.mode <= 9 ? r.mode : 0], -1,
                    0, 1, 0, nullptr, nullptr, 0);
        R = 4;
    } else {
        seikei_text_modes();
    }
    seikei_settings_rows(R, cw, rh);
    // Comes last, since the controls must exist before they can be greyed; 0 asks for no redraw,
    // as the panel is not yet shown.
    seikei_enable_for_mode(0);
}

// The modes as text buttons in two rows.
void seikei_text_modes()
{
    using namespace plugkit;
    SeikeiRun& r = g_seikei;
    add_options(1, 0, 29, &r.mode, 0, kSeikeiModeKey,
                {"\x88\xEA\x89\xF4\x82\xE8" /* 一廻り */, "\x82P\x96{\x82\xBE\x82\xAF" /* １本だけ */,
                 "\x90\xFC\x95\xBD\x8Ds\x89\xBB" /* 線平行化 */, "\x96\xCA\x8D\x87\x82\xED\x82\xB9" /* 面合わせ */,
                 "\x90\xFC\x8F\xE3\x89\xBA" /* 線上下 */});
    // The second row is bound to the same variable but starts at 5, so the two rows act as one
    // choice from 0 to 9.
    add_options(2, 0, 31, &r.mode, 5, kSeikeiModeKey,
                {"\x93\xAF\x8C\xFC\x89\xF1\x93]" /* 同向回転 */, "\x96\xCA\x8D\x87\x88\xDA\x93\xAE" /* 面合移動 */,
                 "\x95\xBD\x8Ds\x88\xDA\x93\xAE" /* 平行移動 */, "\x8E\xA9\x97R\x88\xDA\x93\xAE" /* 自由移動 */,
                 "\xB8\xDE\xD9\xB0\xCB\xDF\xDD\xB8\xDE" /* ｸﾞﾙｰﾋﾟﾝｸﾞ */});
}

void seikei_settings_rows(int R, double cw, double rh)
{
    using namespace plugkit;
    SeikeiRun& r = g_seikei;
    add_control(R, 0, 9, kPushButton, 98, "\x8EQ\x8F\xC6\x8Ew\x92\xE8" /* 参照指定 */, -1, 0, 1, 0, nullptr, nullptr,
                kSeikeiReferenceKey);
    add_options(R, 10, 17, &r.sansyou_mode, 0, kSeikeiReferenceKey,
                {"\x82Q\x93_" /* ２点 */, "\x90\xFC" /* 線 */});
    // Placed on the same row and columns as the reference controls above. No mode enables both
    // keys: mode 0 uses this one, modes 2, 3, 5 and 6 the other.
    add_control(R, 0, 9, kPushButton, 98, "\x8B\xAD\x90\xA7\x95\xC2\x8D\xBD" /* 強制閉鎖 */, -1, 0, 1, 0, nullptr,
                nullptr, kSeikeiCloseKey);
    add_options(R, 10, 21, &r.tojiru_sw, 0, kSeikeiCloseKey,
                {"\x82\xB5\x82\xC8\x82\xA2" /* しない */, "\x82\xB7\x82\xE9" /* する */});
    add_real_row(R + 1, "\x8A\xDB\x82\xDF\x82\xE9\x8Ap\x93x" /* 丸める角度 */, 0, nullptr, 0, 0, &r.limit_deg, nullptr, 0,
                 90, 15, 0, kPlainNumber, 0, 21, kSeikeiAngleKey, true);
    set_decimals(kSeikeiAngleKey, &r.limit_deg, 3);
    // "ｷｬﾝｾﾙ" two rows high at column 24.
    add_control(R + 1, 24, 29, kPushButton, 1, "\xB7\xAC\xDD\xBE\xD9" /* ｷｬﾝｾﾙ */, 0, 0, 0, 0, nullptr, nullptr,
                kSeikeiCancelKey, 24 * cw, (R + 1) * rh, 6 * cw, 2 * rh);
    add_real_row(R + 2, "\x82\xC2\x82\xC8\x82\xAE\x8B\x97\x97\xA3" /* つなぐ距離 */, 0, nullptr, 0, 0, &r.limit_mm_dist,
                 nullptr, 0, kLargest, 10, 0, kPlainNumber, 0, 21, kSeikeiJoinKey, true);
    set_decimals(kSeikeiJoinKey, &r.limit_mm_dist, 2);
    add_real_row(R + 3, "\x8B\xF3\x82\xAF\x82\xE9\x8B\x97\x97\xA3" /* 空ける距離 */, 0, &r.offset_sw, 0, 2,
                 &r.seikei_mm_offset, nullptr, 0, kLargest, 10, 0, kPlainNumber, 0, 23, kSeikeiGapKey, true);
    set_decimals(kSeikeiGapKey, &r.seikei_mm_offset, 2);
    const char* const filters[4] = {"\x83\x8C\x83\x43\x83\x84" /* レイヤ */, "\x83O\x83\x8B\x81[\x83v" /* グループ */,
                                    "\x90\x46" /* 色 */, "\x90\xFC\x8E\xED" /* 線種 */};
    // In the order of the captions above; both arrays are read with the same index.
    int32_t* const bound[4] = {&r.layer_ratio, &r.group_ratio, &r.color_ratio, &r.style_ratio};
    for (int k = 0; k < 4; ++k)
        add_control(R + 4 + k, 0, 11, kCheckBox, 1, filters[k], 0, 0, 0, 1, bound[k], nullptr, kSeikeiFilterKey);
    add_control(R + 8, 0, 19, kCheckBox, 1, "\x90\xAE\x8C`\x8C\xE3\x83O\x83\x8B\x81[\x83v\x89\xBB" /* 整形後グループ化 */,
                0, 0, 0, 1, &r.group_ka, nullptr, kSeikeiAfterKey);
    // layer_ka has more than two values: seikei_write takes ka_layer for 1 and main_layer for 2.
    // The layer field beside it is live for 1 only.
    add_control(R + 9, 0, 15, kCheckBox, 1,
                "\x90\xAE\x8C`\x8C\xE3\x83\x8C\x83\x43\x83\x84\x95\xCF\x8D""X" /* 整形後レイヤ変更 */, 0, 0, 0, 2,
                &r.layer_ka, nullptr, kSeikeiAfterKey);
    host<&Xproc::panel_add_layer_field>(R + 9, &r.ka_layer, static_cast<int*>(nullptr), 0, 16, 3, kSeikeiLayerKey);
    add_real_row(R + 10, "\x93\xAE\x82\xA9\x82\xB7\x8B\x97\x97\xA3" /* 動かす距離 */, 0, &r.kyori_sitei, 0, 1,
                 &r.kyori_dist, nullptr, 0, kLargest, 10, 0, kPlainNumber, 0, 23, kSeikeiDistanceKey, true);
    set_decimals(kSeikeiDistanceKey, &r.kyori_dist, 2);
}

// The mode run after the panel closes with a left click in the drawing.
void seikei_run_mode()
{
    switch (g_seikei.mode) {
    case 0: seikei_mode_walk(); break;
    case 1:
    case 2:
    case 3: seikei_mode_sides(g_seikei.mode); break;
    case 4: seikei_mode_move(); break;
    // Modes 5 to 9 end up here; the number is passed on so that the callee can tell them apart.
    default: seikei_mode_figures(g_seikei.mode); break;
    }
}

}  // namespace

SeikeiRun& seikei() { return g_seikei; }

void seikei_load(SeikeiLine& l, int i, bool reversed)
{
    const Vec a{double(seikei_word(3)[i]), double(seikei_word(4)[i])};
    const Vec b{double(seikei_word(5)[i]), double(seikei_word(6)[i])};
    // s and e are the working ends, s0 and e0 keep them as loaded. With reversed set, the line
    // runs against its stored direction, so a walk can enter it from either end.
    l.s = l.s0 = reversed ? b : a;
    l.e = l.e0 = reversed ? a : b;
    // The angle is brought into 0 up to, but not including, 180, so that it does not depend on the
    // direction: from (0, 0) to (-10, -10) gives -135, then 225, then 45, the same as the line run
    // the other way.
    double angle = std::atan2(l.e.y - l.s.y, l.e.x - l.s.x) * 180 / plugkit::pi_value();
    while (angle < 0) angle += 360;
    while (angle >= 180) angle -= 180;
    l.angle = angle;
    // The whole word is kept because seikei_restore_general writes it back. The line has to be
    // loaded before its slot is taken out, or 0 would be kept here.
    l.type_word = seikei_word(0)[i];
    l.group_word = seikei_word(1)[i];
    l.style_word = seikei_word(2)[i];
    l.layer = l.type_word & 0xFF;
    // The low 16 bits are read as a signed number: 0xFFFF is group -1.
    l.group = static_cast<int16_t>(l.group_word & 0xFFFF);
    l.colour = (l.style_word >> 8) & 0xFF;
    l.style = l.style_word & 0xFF;
    l.slot = i;
    l.cls = kSeikeiParallel;
}

void seikei_take_out(int i)
{
    SeikeiRun& r = g_seikei;
    // The type word is copied before it is cleared, which is all seikei_restore_walk needs to
    // bring the line back. Take a slot out once only: a second call would store 0 over the copy.
    if (i >= 0 && static_cast<std::size_t>(i) < r.saved.size()) r.saved[static_cast<std::size_t>(i)] = seikei_word(0)[i];
    seikei_word(0)[i] = 0;
}

bool seikei_candidate(int i)
{
    const SeikeiRun& r = g_seikei;
    const int32_t word = seikei_word(0)[i];
    // The word 0x0205 passes, with layer 5 in its low byte. A slot that was taken out holds 0 and
    // fails, so it is not found again.
    if (static_cast<int16_t>(word & 0xFFFF) <= 0 || ((word >> 8) & 0xFF) != 2) return false;
    if (plugkit::drawing()->disp_layer[word & 0xFF] == 0) return false;
    // The four filters compare with r.main, which must be loaded before the search. The group is
    // cut to 16 signed bits as in seikei_load; otherwise a negative group would never match.
    if (r.layer_ratio && (word & 0xFF) != r.main.layer) return false;
    if (r.group_ratio && static_cast<int16_t>(seikei_word(1)[i] & 0xFFFF) != r.main.group) return false;
    if (r.color_ratio && ((seikei_word(2)[i] >> 8) & 0xFF) != r.main.colour) return false;
    if (r.style_ratio && (seikei_word(2)[i] & 0xFF) != r.main.style) return false;
    return true;
}

int seikei_write(Vec a, Vec b, const SeikeiLine& like, bool walk_layer)
{
    SeikeiRun& r = g_seikei;
    int layer = like.layer;
    // The layer settings apply to callers that ask for them; the rest keep the layer of the line
    // they replace.
    if (walk_layer && r.layer_ka == 1) layer = r.ka_layer;
    if (walk_layer && r.layer_ka == 2) layer = r.main_layer;
    const int group = r.group_ka == 1 ? r.new_group : like.group;
    // The slot is passed negated, as a place to search from: after a line in slot 57 the search
    // starts at -57 and not at the beginning again. The minimum of 1 matters because a 0 cannot
    // carry the sign.
    const int from = std::max(1, r.last_written);
    const int i = plugkit::host<&Xproc::host_add_line>(plugkit::drawing(), static_cast<HostDC>(nullptr), -from, a.x, a.y,
                                                        b.x, b.y, layer, group, like.colour, like.style);
    if (i < 0) return -1;
    // Drawn at once where the view shows it (its back buffer when it has one).
    seikei_draw_slot(i, 3);
    // Grows well past the slot, to avoid a resize for each line: slot 600 gives 1300 entries. The
    // new ones are 0, meaning nothing to restore.
    if (static_cast<std::size_t>(i) >= r.saved.size()) r.saved.resize(static_cast<std::size_t>(i) * 2 + 100, 0);
    // Marks a slot written by this operation. Being negative, it is passed over by the restore,
    // which puts back positive words only.
    r.saved[static_cast<std::size_t>(i)] = -2;
    r.last_written = i;
    ++r.written;
    return i;
}

void seikei_draw_slot(int i, int pen)
{
    // The draw call takes no arguments and works on the host's current primitive, so the slot, the
    // pen and the cleared suppress flag have to be set before it. They keep these values
    // afterwards.
    plugkit::last_primitive() = i;
    plugkit::draw_mode() = pen;
    plugkit::draw_suppressed() = 0;
    plugkit::host<&Xproc::host_draw_current_primitive>();
}

bool seikei_restore_walk()
{
    SeikeiRun& r = g_seikei;
    if (r.restore < 0) return false;
    ZumenRecord* z = plugkit::drawing();
    // The elements from restore on are drawn before the end marker cuts them off; after that they
    // would no longer be part of the drawing.
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), r.restore, 1, plugkit::xv()->PAINTMODE,
                                               0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    plugkit::put_end_marker(r.restore);
    for (int i = 0; i < r.restore && static_cast<std::size_t>(i) < r.saved.size(); ++i) {
        int32_t& w = r.saved[static_cast<std::size_t>(i)];
        // Skips untouched slots (0) and those written by the operation (-2).
        if (w <= 0) continue;
        seikei_word(0)[i] = w;
        // The copy is used up, so a later restore cannot bring back an outdated word.
        w = 0;
        seikei_draw_slot(i, 3);
    }
    // One operation can be taken back once; the next request returns false and the caller sounds
    // the warning.
    r.restore = -1;
    return true;
}

bool seikei_restore_general()
{
    SeikeiRun& r = g_seikei;
    if (r.restore < 0) return false;
    ZumenRecord* z = plugkit::drawing();
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), r.restore + 1, 1,
                                               plugkit::xv()->PAINTMODE, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    plugkit::put_end_marker(r.restore);
    // These modes keep what they changed in up to three line records instead of in saved. A record
    // with a negative slot was not used.
    for (const SeikeiLine* l : {&r.cur, &r.prev, &r.next}) {
        if (l->slot < 0) continue;
        seikei_word(0)[l->slot] = l->type_word;
        seikei_draw_slot(l->slot, 3);
    }
    r.restore = -1;
    return true;
}

// The panel built and shown, with its pictures when there are any.
void seikei_show_panel()
{
    seikei_build_panel();
    // The pictures are put on the panel's bitmap before it is shown, and the rows are refreshed
    // after that.
    if (g_seikei_icons != nullptr) {
        seikei_draw_icons();
        plugkit::panel_refresh_all_rows();
    }
    plugkit::panel_show();
}

void run_seikei()
{
    SeikeiRun& r = g_seikei;
    // Starts with 512 empty entries; seikei_write enlarges the list when a slot lies beyond it.
    r.saved.assign(512, 0);
    r.restore = -1;
    seikei_open_icons();
    plugkit::undo_checkpoint();
    plugkit::load_settings(kSeikeiSettings, kSeikeiSettingCount, -1);
    // A stored mode out of range would otherwise reach the arrays indexed by it.
    if (r.mode < 0 || r.mode > 9) r.mode = 0;
    g_seikei_panel_at = {std::round(plugkit::cursor_point().x), std::round(plugkit::cursor_point().y)};
    for (;;) {
        // Remembers which mode ran last. The user may choose another one in the panel before
        // pressing Cancel, and the restore has to fit the mode that made the change.
        const int last_mode = r.mode;
        plugkit::undo_checkpoint();
        seikei_show_panel();
        bool again = false;
        while (plugkit::panel_input("")) {
            const int key = plugkit::panel_key();
            if (key == kSeikeiModeKey) {
                if (g_seikei_icons != nullptr) {
                    // The new mode's description and frames: the panel anew in its
                    // place (hidden first, so that what lies under it comes back).
                    g_seikei_panel_at = plugkit::panel_position();
                    plugkit::panel_close();
                    seikei_show_panel();
                } else {
                    // Text buttons show the new mode themselves, so it is enough to grey and
                    // enable the settings in the open panel.
                    seikei_enable_for_mode(2);
                }
            } else if (key == kSeikeiAfterKey) {
                plugkit::set_controls_enabled(r.layer_ka == 1 && seikei_mode_uses(r.mode, kSeikeiLayerKey) ? 1 : 0,
                                              kSeikeiLayerKey, 2);
            } else if (key == kSeikeiCancelKey) {
                plugkit::panel_close();
                const bool restored = last_mode == 0 ? seikei_restore_walk() : seikei_restore_general();
                if (!restored) plugkit::warning_sound();
                // The panel is already closed here, so this round skips the second close and the
                // mode run, and shows the panel anew.
                again = true;
                break;
            }
        }
        if (again) continue;
        plugkit::panel_close();
        // Any result other than a left click ends the command. This is the one way out, so the
        // settings are saved and the pictures closed here.
        if (plugkit::input_result() != 1) {
            plugkit::save_settings(kSeikeiSettings, kSeikeiSettingCount, -1);
            r.saved.clear();
            seikei_close_icons();
            plugkit::undo_checkpoint();
            return;
        }
        // Both lengths are entered in millimetres and used in drawing units: 15 mm with a unit of
        // 0.5 gives 30. They are worked out in each round because the panel may have changed them.
        r.t = r.limit_mm_dist / drawing_unit();
        r.g = r.seikei_mm_offset / drawing_unit();
        // Forgets the operation before, so Cancel stays greyed unless the mode about to run
        // records something to take back.
        r.restore = -1;
        seikei_run_mode();
    }
}

}  // namespace durira
