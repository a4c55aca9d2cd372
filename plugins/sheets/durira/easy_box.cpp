// EASYBOX: one to three connected lines, a box on an oblique base and two
// trapezoids from up to four points, each point with its own snap mode
// (kept per figure).  The third and fourth points drag the figure along.
#include <cmath>
#include <cstdio>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/box_figures.h"
#include "plugins/sheets/durira/durira_run.h"
#include "plugins/sheets/durira/durira_inputs.h"

namespace durira {

namespace {

struct BoxRun {
    int32_t figure = 0;           // m_ope_mode
    int32_t snaps[4] = {};        // the snap modes of points 1..4
    int loaded = 0;               // the figure whose snap modes these are
    int group = 0;                // the round's group (figures 0 and 1)
    BoxPoints points;
    bool band = false;
};
BoxRun g_box;

constexpr int kBoxFigureKey = 100;
constexpr int kBoxPanelColumns = 44;
constexpr int kBoxPanelLabel = 98;

const char* const kBoxPromptNames[6] = {
    "\x82P\x90\xFC\x95\xAA" /* １線分 */, "\x82Q\x90\xFC\x95\xAA" /* ２線分 */, "\x82R\x90\xFC\x95\xAA" /* ３線分 */,
    "\x83{\x83""b\x83N\x83X" /* ボックス */, "\x82R\x93_\x91\xE4\x8C`" /* ３点台形 */,
    "\x82S\x93_\x91\xE4\x8C`" /* ４点台形 */};
const char* const kBoxPointPrompts[4] = {
    "%s \x91\xE6\x82P\x83|\x83""C\x83\x93\x83g" /* %s 第１ポイント */,
    "%s \x91\xE6\x82Q\x83|\x83""C\x83\x93\x83g" /* %s 第２ポイント */,
    "%s \x91\xE6\x82R\x83|\x83""C\x83\x93\x83g" /* %s 第３ポイント */,
    "%s \x91\xE6\x82S\x83|\x83""C\x83\x93\x83g" /* %s 第４ポイント */};
const char* const kBoxSnapLabels[4] = {
    "\x91\xE6\x82P\xBD\xC5\xAF\xCC\xDF" /* 第１ｽﾅｯﾌﾟ */, "\x91\xE6\x82Q\xBD\xC5\xAF\xCC\xDF" /* 第２ｽﾅｯﾌﾟ */,
    "\x91\xE6\x82R\xBD\xC5\xAF\xCC\xDF" /* 第３ｽﾅｯﾌﾟ */, "\x91\xE6\x82S\xBD\xC5\xAF\xCC\xDF" /* 第４ｽﾅｯﾌﾟ */};
const char* const kBoxSnapKeys[4] = {"fst_snap_mode", "snd_snap_mode", "trd_snap_mode", "fth_snap_mode"};

int box_usable_figure(double v) { return v >= 0 && v <= 5 ? static_cast<int>(v) : 0; }
int box_usable_snap(double v) { return v >= 0 && v <= 12 ? static_cast<int>(v) : 0; }

std::string box_section(int figure)
{
    char name[32];
    std::snprintf(name, sizeof name, "EASYBOX-%d", figure);
    return name;
}

void box_load_snaps(int figure)
{
    const std::string section = box_section(figure);
    for (int k = 0; k < 4; ++k) {
        double v = 0;
        if (plugkit::served<&Xproc::host_ini_read_double>())
            v = plugkit::table()->host_ini_read_double(kBoxSnapKeys[k], nullptr, section.c_str(), 0.0);
        g_box.snaps[k] = box_usable_snap(v);
    }
    g_box.loaded = figure;
}

void box_save_snaps(int figure)
{
    const std::string section = box_section(figure);
    for (int k = 0; k < 4; ++k)
        plugkit::host<&Xproc::host_ini_write_double>(kBoxSnapKeys[k], static_cast<double>(g_box.snaps[k]),
                                                     static_cast<const char*>(nullptr), section.c_str());
}

// The picture of point k's snap mode into its cell (column 11 of row
// 3 + k), copied from the host's snap-mode strip.
void box_draw_snap_icon(int k)
{
    Xval* x = plugkit::xv();
    const FloatBar* strip = x->snap_bar;
    const FloatBar* bar = x->panel_bar;
    const int row = 3 + k;
    // A bar's picture is reached through its own context or its bitmap's.
    auto picture = [](const FloatBar* b) -> HostDC {
        if (b == nullptr) return nullptr;
        return b->image_dc != nullptr ? b->image_dc : offscreen_bitmap_dc(b->image);
    };
    HostDC from = picture(strip), to = picture(bar);
    if (from != nullptr && to != nullptr) {
        const int h = plugkit::panel_row_height();
        plugkit::host<&Xproc::stretch_blit>(to, 11 * plugkit::panel_cell_width(), row * h, h, h, from,
                                            strip->page_width * g_box.snaps[k] + 2, 2, 16, 16, 0x00CC0020);
    }
    plugkit::host<&Xproc::panel_refresh_row>(row);
}

void box_build_panel()
{
    using namespace plugkit;
    host<&Xproc::panel_begin>(8, kBoxPanelColumns, -1, -1);
    panel_columns() = kBoxPanelColumns;
    add_control(0, 0, kBoxPanelColumns - 1, kPushButton, kBoxPanelLabel,
                "\x8A\xC8\x92P\x8E\xCE\x82\xDF\x83{\x83""b\x83N\x83X" /* 簡単斜めボックス */, -1, 0, 1, 0, nullptr,
                nullptr, 0);
    // Each option on the columns its label needs, within columns 1 to 42.
    const char* const labels[6] = {"\x82P\x96{" /* １本 */, "\x82Q\x96{" /* ２本 */, "\x82R\x96{" /* ３本 */,
                                   "\x83{\x83""b\x83N\x83X" /* ボックス */, "\x82R\x93_\x91\xE4\x8C`" /* ３点台形 */,
                                   "\x82S\x93_\x91\xE4\x8C`" /* ４点台形 */};
    const int first[6] = {1, 7, 13, 19, 27, 35}, last[6] = {6, 12, 18, 26, 34, 42};
    for (int i = 0; i < 6; ++i) add_options(1, first[i], last[i], &g_box.figure, i, kBoxFigureKey, {labels[i]});
    for (int k = 0; k < 4; ++k) {
        add_control(3 + k, 1, 10, kStepper, 1, kBoxSnapLabels[k], 1, 1, 0, 12, &g_box.snaps[k], nullptr,
                    512 + 10 * k);
        add_control(3 + k, 11, 12, kPushButton, 1, nullptr, 0, 0, 0, 0, nullptr, nullptr, 511 + 10 * k);
    }
}

// The panel until an input falls outside it: false when that was not a
// left click.
bool box_panel()
{
    using namespace plugkit;
    box_build_panel();
    panel_show();
    for (int k = 0; k < 4; ++k) box_draw_snap_icon(k);
    while (panel_input("")) {
        const int key = panel_key();
        if (key == kBoxFigureKey) {
            g_box.figure = box_usable_figure(g_box.figure);
            box_save_snaps(g_box.loaded);
            box_load_snaps(g_box.figure);
            panel_refresh_all_rows();
            for (int k = 0; k < 4; ++k) box_draw_snap_icon(k);
        } else if (key >= 511 && key <= 542 && key % 10 == 1) {
            const int k = (key - 511) / 10;
            const Point c = cursor_point();
            const int picked = host<&Xproc::snap_mode_pick>(static_cast<int>(c.x) + 1, static_cast<int>(c.y) + 1,
                                                            static_cast<int>(g_box.snaps[k]));
            g_box.snaps[k] = box_usable_snap(picked);
            box_draw_snap_icon(k);
        } else if (key >= 512 && key <= 542 && key % 10 == 2) {
            const int k = (key - 512) / 10;
            g_box.snaps[k] = box_usable_snap(g_box.snaps[k]);
            box_draw_snap_icon(k);
        }
    }
    panel_close();
    return input_result() == 1;
}

// Point k (0..3) of the figure with its own snap mode: false for the
// right button.
bool box_point(int k, int pen, int rubber)
{
    BoxRun& b = g_box;
    b.points.stage = k + 1;
    plugkit::snap_mode() = b.snaps[k];
    plugkit::host<&Xproc::infosheet_show>();
    plugkit::set_prompt_with(kBoxPointPrompts[k], kBoxPromptNames[box_usable_figure(b.figure)]);
    plugkit::cursor_pen() = pen;
    plugkit::input_kind() = 2;
    plugkit::rubber_mode() = rubber;
    if (rubber == plugkit::kRubberFromBase) plugkit::rubber_style() = 1;
    plugkit::input_result() = 0;
    b.band = rubber == plugkit::kRubberOwn;
    plugkit::host<&Xproc::host_get_point>();
    b.band = false;
    return plugkit::input_result() == 1;
}

void box_base_at(Vec p)
{
    plugkit::set_input_point({p.x, p.y});
    plugkit::base_point_from_click();
}

// A line at the first free slot at or after `from` (a positive start, so
// that slot 1 is not read as "from the first slot"); the slot, or -1.
int box_add_line(int from, Vec a, Vec c, int group)
{
    ZumenRecord* z = plugkit::drawing();
    const int at = plugkit::host<&Xproc::xtov_yoyaku>(z, from, 1);
    if (at < from) return -1;
    return plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), at, a.x, a.y, c.x, c.y,
                                                z->active_layer, group, z->active_color, z->active_style);
}

// Figures 0 and 1: the line P1-P2 (and P2-P3) written and shown at once.
void box_quick_lines(int from, int count)
{
    const BoxPoints& p = g_box.points;
    const Vec ends[3] = {p.p1, p.p2, p.m};
    for (int n = 0; n < count; ++n) {
        const int i = box_add_line(from, ends[n], ends[n + 1], g_box.group);
        if (i < 0) return;
        plugkit::last_primitive() = i;
        plugkit::draw_mode() = 3;
        plugkit::draw_suppressed() = 0;
        plugkit::host<&Xproc::host_draw_current_primitive>();
        from = i + 1;
    }
}

// The figure for the current points from the slot on, in a new group;
// false when the four-point trapezoid has no left corner.
bool box_build(int first)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || first < 0 || first > z->mat) return false;
    plugkit::put_end_marker(first);
    BoxLine lines[4];
    const int n = box_lines(g_box.points, plugkit::pi_value(), lines);
    if (n < 0) return false;
    const int group = plugkit::host<&Xproc::find_free_group>(0);
    int next = first;
    for (int i = 0; i < n && next >= 0; ++i) {
        const int at = box_add_line(next, lines[i].a, lines[i].b, group);
        next = at >= 0 ? at + 1 : -1;
    }
    return true;
}

double box_one_mm()
{
    const double f = plugkit::unit_factor();
    return f > 0 && std::isfinite(f) ? 1 / f : 1;
}

enum class BoxStep { Again, Back, Done };

// Points 3 and 4 and the confirmation (figures 1 to 5).
BoxStep box_third_and_fourth()
{
    BoxRun& b = g_box;
    BoxPoints& p = b.points;
    for (;;) {
        box_base_at(p.p2);
        if (!box_point(2, 1, plugkit::kRubberOwn)) return BoxStep::Back;
        const Vec q = clicked_point();
        const Vec f = foot_point(q, p.p1, p.p2);
        if (std::hypot(q.x - f.x, q.y - f.y) < box_one_mm()) {
            plugkit::warning_sound();
            continue;
        }
        p.m = q;
        p.p3 = q;
        if (b.figure == kBoxTwoLines) {
            box_quick_lines(plugkit::end_index(), 2);
            return BoxStep::Done;
        }
        if (b.figure == kBoxTrapezoid4) p.t = q;
        if (b.figure == kBoxThreeLines || b.figure == kBoxTrapezoid4) {
            bool placed = false;
            while (!placed) {
                box_base_at(q);
                if (!box_point(3, 1, plugkit::kRubberOwn)) break;
                p.m = clicked_point();
                p.stage = 4;
                BoxLine probe[4];
                if (box_lines(p, plugkit::pi_value(), probe) < 0) {
                    // A left side along the top meets it nowhere.
                    plugkit::warning_sound();
                    continue;
                }
                placed = true;
            }
            if (!placed) continue;
        }
        // Confirmed: the figure at the drawing's present end.
        const int end = plugkit::end_index();
        if (end >= 0 && box_build(end)) {
            plugkit::host<&Xproc::draw_primitive_temp>(plugkit::drawing(), static_cast<HostDC>(nullptr), end, 15, 1,
                                                       0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
            plugkit::modified() = 1;
        }
        return BoxStep::Done;
    }
}

// The points of one figure after another until the right button at the
// first point.
void box_figures()
{
    BoxRun& b = g_box;
    BoxPoints& p = b.points;
    for (;;) {
        p = BoxPoints{};
        p.figure = b.figure;
        if (!box_point(0, 3, plugkit::kNoRubber)) return;
        p.p1 = clicked_point();
        bool done = false;
        while (!done) {
            box_base_at(p.p1);
            if (!box_point(1, 1, plugkit::kRubberFromBase)) break;
            const Vec q = clicked_point();
            if (std::hypot(q.x - p.p1.x, q.y - p.p1.y) < box_one_mm()) {
                plugkit::warning_sound();
                continue;
            }
            p.p2 = q;
            p.m = q;
            if (b.figure == kBoxOneLine) {
                box_quick_lines(plugkit::end_index(), 1);
                plugkit::modified() = 1;
                break;
            }
            plugkit::base_point_from_click();
            if (box_third_and_fourth() == BoxStep::Done) {
                plugkit::modified() = 1;
                done = true;
            }
        }
    }
}

}  // namespace

void run_easybox()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    BoxRun& b = g_box;
    b = BoxRun{};
    plugkit::undo_checkpoint();
    b.figure = box_usable_figure(plugkit::read_number("m_ope_mode", 0));
    box_load_snaps(b.figure);
    for (;;) {
        plugkit::undo_checkpoint();
        b.group = plugkit::host<&Xproc::find_free_group>(0);
        if (!box_panel()) break;
        box_figures();
    }
    plugkit::write_number("m_ope_mode", static_cast<double>(b.figure));
    box_save_snaps(b.figure);
}

void box_rubber_band()
{
    BoxRun& b = g_box;
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || !b.band) return;
    const int work = plugkit::work_area_start();
    if (plugkit::cursor_drawn() == 1) {
        // The host's tracked point (snapped as the point's mode says); the
        // four-point trapezoid's third point follows the cursor itself.
        b.points.m = clicked_point();
        if (b.figure == kBoxTrapezoid4 && b.points.stage == 3) {
            const plugkit::Point c = plugkit::cursor_point();
            b.points.t = {plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y)};
        }
        // The work area is not part of the drawing: its end stays.
        const int32_t end_kept = z->last_end;
        if (!box_build(work)) plugkit::put_end_marker(work);
        z->last_end = end_kept;
    }
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), work, 7, 1, 0.0, 0.0, 1.0, 1.0, 0.0,
                                               0.0, 0.0);
}

}  // namespace durira
