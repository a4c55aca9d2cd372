// NOBASHI: one segment of a ruled table or a dimension drawing moved in
// parallel, the lines whose ends touch it stretched with it.  The move is
// given by a target point, a base point and a target point, or a distance;
// the picked segment may stay (a copy moves) and the followers may be
// limited to the segment's layer, group, colour or line type.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/durira_run.h"
#include "plugins/sheets/durira/nobashi.h"
#include "plugins/sheets/durira/durira_inputs.h"

namespace durira {

namespace {

NobashiRun g_nobashi;

constexpr int kNobashiBaseKey = 210, kNobashiDistanceKey = 211;
constexpr int kNobashiColumns = 26;

constexpr const char* kNobashiPickPrompt = "\x95\xBD\x8Ds\x88\xDA\x93\xAE\x82\xB7\x82\xE9\x90\xFC\x95\xAA";  // 平行移動する線分
constexpr const char* kNobashiDistancePrompt =
    "\x90L\x82\xCE\x82\xB5\x95\xFB\x8C\xFC (\x8B\x97\x97\xA3 %f[mm])";  // 伸ばし方向 (距離 %f[mm])
constexpr const char* kNobashiBasePrompt = "\x88\xDA\x93\xAE\x82\xCC\x8A\xEE\x93_";  // 移動の基点
constexpr const char* kNobashiTargetPrompt = "\x88\xDA\x93\xAE\x88\xCA\x92u";        // 移動位置

void nobashi_build_panel()
{
    using namespace plugkit;
    NobashiRun& r = g_nobashi;
    host<&Xproc::panel_begin>(9, kNobashiColumns, -1, -1);
    panel_columns() = kNobashiColumns;
    add_control(0, 1, 24, kPushButton, 98,
                "\x8C\x72\x90\xFC\x81\x45\x90\xA1\x96\x40\x90\xFC\x95\xD2\x8F\x57\x83\x52\x83\x7D\x83\x93\x83\x68" /* 罫線・寸法線編集コマンド */,
                -1, 0, 1, 0, nullptr, nullptr, 0);
    const char* const boxes[5] = {"\x83\x8C\x83\x43\x83\x84" /* レイヤ */, "\x83O\x83\x8B\x81[\x83v" /* グループ */,
                                  "\x90\x46" /* 色 */, "\x90\xFC\x8E\xED" /* 線種 */,
                                  "\x89\xA1\x90\xFC\x82\xF0\x8E""c\x82\xB7" /* 横線を残す */};
    int32_t* const bound[5] = {&r.by_layer, &r.by_group, &r.by_colour, &r.by_style, &r.keep};
    for (int k = 0; k < 5; ++k) add_control(1 + k, 1, 12, kCheckBox, 1, boxes[k], 0, 0, 0, 1, bound[k], nullptr, 0);
    add_control(6, 1, 4, kPushButton, 98, "\x8Ew\x92\xE8" /* 指定 */, -1, 0, 1, 0, nullptr, nullptr, 0);
    add_options(6, 5, 16, &r.base_sw, 0, kNobashiBaseKey,
                {"\x96\xB3" /* 無 */, "\x8A\xEE\x93_" /* 基点 */, "\x8B\x97\x97\xA3" /* 距離 */});
    add_real_row(7, "mm ", 3, nullptr, 0, 0, &r.kyori, nullptr, 0, kLargest, 2, 100, kPlainNumber, 8, 23,
                 kNobashiDistanceKey, true);
    set_controls_enabled(r.base_sw == 2 ? 1 : 0, kNobashiDistanceKey, 0);
}

// The panel until an input falls outside it: false when that was not a
// left click.
bool nobashi_panel()
{
    using namespace plugkit;
    nobashi_build_panel();
    panel_show();
    while (panel_input("")) {
        if (panel_key() == kNobashiBaseKey) set_controls_enabled(g_nobashi.base_sw == 2 ? 1 : 0, kNobashiDistanceKey, 1);
    }
    panel_close();
    return input_result() == 1;
}

// The pick of the segment: its slot, or -1 for the right button.
int nobashi_pick()
{
    for (;;) {
        if (!plugkit::ask_pick(kNobashiPickPrompt)) return -1;
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::last_primitive() = -1;
        const int i = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
        if (i >= 0 && plugkit::last_primitive() >= 0) return i;
        plugkit::warning_sound();
    }
}

enum class NobashiBase { Picked, Back };

// The base of the move by base_sw; the target of the distance mode is
// left in the input point.
NobashiBase nobashi_base(Vec pick)
{
    NobashiRun& r = g_nobashi;
    r.offset = {};
    if (r.base_sw == 2) {
        const Vec f = foot_point(pick, r.a, r.b);
        plugkit::set_input_point({f.x, f.y});
        plugkit::base_point_from_click();
        for (;;) {
            char prompt[plugkit::kPromptSize];
            std::snprintf(prompt, sizeof prompt, kNobashiDistancePrompt, r.kyori);
            plugkit::set_prompt(prompt);
            plugkit::input_kind() = 4;
            plugkit::cursor_pen() = 1;
            plugkit::rubber_mode() = plugkit::kRubberFromBase;
            plugkit::input_result() = 0;
            plugkit::host<&Xproc::host_get_point>();
            if (plugkit::input_result() != 1) return NobashiBase::Back;
            const Vec p = clicked_point(), q = foot_point(p, r.a, r.b);
            const double d = std::hypot(p.x - q.x, p.y - q.y);
            // A point on the segment's line gives no side.
            if (!(d >= 1 / drawing_unit()) || !(d > 0)) {
                plugkit::warning_sound();
                continue;
            }
            const double s = r.kyori / drawing_unit() / d;
            plugkit::set_input_point({q.x + s * (p.x - q.x), q.y + s * (p.y - q.y)});
            return NobashiBase::Picked;
        }
    }
    // A base point is given only while some snap is in force: a snap mode
    // other than the grid's (0), or the grid's with the grid shown.  With
    // the grid's the pick itself, snapped to the grid, is the base point.
    const bool gridSnap = plugkit::snap_mode() == 0 && plugkit::xv()->grid_on == 1;
    if (r.base_sw == 1 && (plugkit::snap_mode() != 0 || gridSnap)) {
        if (gridSnap) {
            plugkit::set_input_point({pick.x, pick.y});
            plugkit::host<&Xproc::snap_clicked_point>();
        } else if (!plugkit::ask_point(kNobashiBasePrompt, 3, plugkit::kNoRubber)) {
            return NobashiBase::Back;
        }
        const Vec b0 = clicked_point(), fb = foot_point(b0, r.a, r.b);
        const double e = std::hypot(fb.x - b0.x, fb.y - b0.y);
        if (e > 0.00001) r.last_direction = {(fb.x - b0.x) / e, (fb.y - b0.y) / e};
        if (e >= 0.1) r.offset = {e * r.last_direction.x, e * r.last_direction.y};
    } else {
        plugkit::set_input_point({(r.a.x + r.b.x) / 2, (r.a.y + r.b.y) / 2});
    }
    plugkit::base_point_from_click();
    return NobashiBase::Picked;
}

void nobashi_draw_block(int from, int pen)
{
    plugkit::host<&Xproc::draw_primitive_temp>(plugkit::drawing(), static_cast<HostDC>(nullptr), from, pen,
                                               plugkit::xv()->PAINTMODE, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

// One move of the picked segment g: false when its base was refused by
// the right button (back to the pick).
void nobashi_one_move(int g, Vec pick)
{
    NobashiRun& r = g_nobashi;
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    r.a = {double(z->slot_array[3][g]), double(z->slot_array[4][g])};
    r.b = {double(z->slot_array[5][g]), double(z->slot_array[6][g])};
    if (nobashi_base(pick) == NobashiBase::Back) return;
    Vec target = clicked_point();
    if (r.follow) {
        plugkit::last_primitive() = g;
        plugkit::draw_mode() = 1;
        plugkit::host<&Xproc::host_draw_current_primitive>();
    }
    // The reference copy at the work index; the segment itself leaves the
    // list when it moves.
    const int work = plugkit::work_area_start();
    plugkit::put_end_marker(work);
    if (plugkit::host<&Xproc::host_copy_primitive>(z, g, work) != work) {
        plugkit::warning_sound();
        return;
    }
    plugkit::put_end_marker(work + std::max(1, plugkit::host<&Xproc::host_primitive_span>(z, work)));
    if (r.follow) plugkit::host<&Xproc::delete_primitive_current>(g);
    const int key = static_cast<int>((static_cast<uint32_t>(z->slot_array[2][work]) >> 16) & 0xFFFF);
    nobashi_gather(r.a, r.b, key);
    if (x->block_last == x->block_first) {
        // Nothing at all touched: the segment alone, behind the list.
        plugkit::put_end_marker(x->block_first + 1);
        x->block_last = x->block_first + 1;
        z->slot_array[0][x->block_first] = -2;
    }
    nobashi_draw_block(x->block_first + 1, 1);
    bool confirmed = true;
    if (r.base_sw != 2) {
        r.band = true;
        confirmed = plugkit::ask_point(kNobashiTargetPrompt, 1, plugkit::kRubberOwn);
        r.band = false;
        target = clicked_point();
    }
    z->slot_array[0][x->block_first] = 0;
    if (!confirmed) {
        if (r.follow) nobashi_copy_out(work, x->block_last, false);
        nobashi_draw_block(x->block_first + 1, 15);
        return;
    }
    nobashi_move(nobashi_vector(target));
    plugkit::host<&Xproc::dim_update_linked_texts>(z, x->block_first + 1, x->block_last - 1, 1, 0);
    nobashi_draw_block(x->block_first + 1, 15);
    plugkit::modified() = 1;
}

}  // namespace

NobashiRun& nobashi() { return g_nobashi; }

void nobashi_rubber_band()
{
    NobashiRun& r = g_nobashi;
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    if (z == nullptr || !r.band) return;
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        nobashi_band(plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y),
                     x->block_first, x->block_last);
    }
    nobashi_draw_block(x->block_last + 1, 7);
}

void run_nobashi()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    NobashiRun& r = g_nobashi;
    r = NobashiRun{};
    plugkit::undo_checkpoint();
    const plugkit::Setting keys[] = {{"layer_ratio", nullptr, &r.by_layer, 0}, {"group_ratio", nullptr, &r.by_group, 0},
                                     {"color_ratio", nullptr, &r.by_colour, 0}, {"style_ratio", nullptr, &r.by_style, 0},
                                     {"nokosu_sw", nullptr, &r.keep, 0},        {"base_sw", nullptr, &r.base_sw, 0},
                                     {"kyori", &r.kyori, nullptr, 100}};
    plugkit::load_settings(keys, 7, -1);
    for (;;) {
        for (int32_t* v : {&r.by_layer, &r.by_group, &r.by_colour, &r.by_style, &r.keep})
            if (*v != 0) *v = 1;
        if (r.base_sw < 0 || r.base_sw > 2) r.base_sw = 0;
        if (!std::isfinite(r.kyori) || r.kyori < 0) r.kyori = 100;
        if (!nobashi_panel()) break;
        r.follow = r.keep == 0;
        for (;;) {
            const int g = nobashi_pick();
            if (g < 0) break;
            nobashi_one_move(g, clicked_point());
        }
    }
    plugkit::save_settings(keys, 7, -1);
}

}  // namespace durira
