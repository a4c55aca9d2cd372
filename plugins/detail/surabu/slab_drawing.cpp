// SURABU's input stages: the full drawing against a floor or wall face
// (running bar, row of section bars, leader, anchorage hooks and slab
// name), leaders alone and anchorage hooks alone, and the writers of the
// leader and the hook into the drawing or its preview area.
#include <cmath>

#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/surabu/slab_stages.h"

namespace surabu {

namespace {

const char* const kFacePrompt = "\x8F\xB0\x81\x45\x95\xC7\x82\xCC\x96\xCA" /* 床・壁の面 */;
const char* const kSidePrompt = "\x94\x7A\x8B\xD8\x82\xB7\x82\xE9\x91\xA4" /* 配筋する側 */;
const char* const kStartPrompt = "\x94\x7A\x92\x75\x82\xCC\x8A\x4A\x8E\x6E\x93\x5F" /* 配置の開始点 */;
const char* const kEndPrompt = "\x94\x7A\x92\x75\x82\xCC\x8F\x49\x97\xB9\x93\x5F" /* 配置の終了点 */;
const char* const kAnchorPrompt =
    "\x8D\xB6\x5B\x81\x9C\x81\x9B\x5D\x82\xC5\x82\xBB\x82\xCC\x88\xCA\x92\x75\x81\x41\x89\x45\x5B\x81\x9B\x81\x9C\x5D"
    "\x82\xC5\x8B\x4C\x93\xFC\x82\xC8\x82\xB5" /* 左[●○]でその位置、右[○●]で記入なし */;
const char* const kHeightPrompt =
    "\x8D\xB6\x5B\x81\x9C\x81\x9B\x5D\x82\xC5\x82\xBB\x82\xCC\x88\xCA\x92\x75\x81\x41\x89\x45\x5B\x81\x9B\x81\x9C\x5D"
    "\x82\xC5\x83\x54\x83\x75\x83\x81\x83\x6A\x83\x85\x81\x5B\x92\x6C" /* 左[●○]でその位置、右[○●]でサブメニュー値 */;
const char* const kSlopeBasePrompt = "\x8C\x58\x8E\xCE\x8A\xEE\x8F\x80\x83\x7C\x83\x43\x83\x93\x83\x67" /* 傾斜基準ポイント */;
const char* const kSlopeAnglePrompt =
    "\x8C\x58\x8E\xCE\x8A\x70\x93\x78\x8E\x77\x92\xE8\x83\x7C\x83\x43\x83\x93\x83\x67" /* 傾斜角度指定ポイント */;
const char* const kRunningPrompt = "\x92\xE8\x92\x85\x82\xB3\x82\xB9\x82\xE9\x91\x96\x82\xE8\x8B\xD8" /* 定着させる走り筋 */;
const char* const kAnchorFacePrompt =
    "\x92\xE8\x92\x85\x96\xCA\x81\x69\x8D\xB6\x5B\x81\x9C\x81\x9B\x5D\x82\xC5\x82\xBB\x82\xCC\x96\xCA\x81\x41\x89\x45"
    "\x5B\x81\x9B\x81\x9C\x5D\x82\xC5\x8B\x4C\x93\xFC\x82\xC8\x82\xB5\x81\x6A" /* 定着面（左[●○]でその面、右[○●]で記入なし） */;
const char* const kAnchorPlacePrompt = "\x92\xE8\x92\x85\x88\xCA\x92\x75" /* 定着位置 */;
const char* const kNamePrompt =
    "\x96\xBC\x8F\xCC\x8B\x4C\x93\xFC\x81\x40\x8D\xB6\x5B\x81\x9C\x81\x9B\x5D\x82\xC5\x82\xBB\x82\xCC\x88\xCA\x92\x75"
    "\x81\x41\x89\x45\x5B\x81\x9B\x81\x9C\x5D\x82\xC5\x8B\x4C\x93\xFC\x82\xC8\x82\xB5" /* 名称記入　左[●○]でその位置、右[○●]で記入なし */;

// The view's device context drawings go to (the back buffer while the view
// is double-buffered).
HostDC slab_view_dc()
{
    Xval* x = plugkit::xv();
    if (x->view_bitmap != nullptr) {
        // Without a context for the bitmap the view's own one is used.
        if (HostDC dc = offscreen_bitmap_dc(x->view_bitmap)) return dc;
    }
    return x->view_dc;
}

// One input wait with the prompt and the tracker's codes; true for a left
// click.
bool slab_wait(const char* prompt, int kind, int cursor, int rubber, bool pick, int pen = -1)
{
    // All the tracker's codes are set before the wait starts. The result is cleared too, so that a
    // click left over from the previous stage cannot count as this one. A negative pen leaves the
    // rubber style as the last wait set it.
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = kind;
    plugkit::cursor_pen() = cursor;
    plugkit::rubber_mode() = rubber;
    if (pen >= 0) plugkit::rubber_style() = pen;
    plugkit::input_result() = 0;
    if (pick) plugkit::host<&Xproc::host_pick_primitive>();
    else plugkit::host<&Xproc::host_get_point>();
    return plugkit::input_result() == 1;
}

// Sets the host's base point. Stages call it before slab_wait, so that the rubber line of that
// wait starts at the right place.
void slab_base(SlabPoint p)
{
    plugkit::xv()->base_x = p.x;
    plugkit::xv()->base_y = p.y;
}

SlabPoint slab_click()
{
    const plugkit::Point p = plugkit::input_point();
    return {p.x, p.y};
}

// The nearest line at the click: its index, or -1.
int slab_pick_line(SlabPoint& a, SlabPoint& b)
{
    const plugkit::Point p = plugkit::input_point();
    // The pick takes no coordinates, so the click is handed over as the snapped point first. On -1
    // the caller's a and b stay as they were.
    plugkit::set_snapped_point(p);
    const int i = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 0);
    ZumenRecord* z = plugkit::drawing();
    if (i < 0 || z == nullptr || plugkit::last_primitive() < 0) return -1;
    // Rows 3 to 6 of the slot array hold x1, y1, x2 and y2 of the line.
    a = {double(z->slot_array[3][i]), double(z->slot_array[4][i])};
    b = {double(z->slot_array[5][i]), double(z->slot_array[6][i])};
    return i;
}

// Projects p at a right angle onto the line through a and b. t is not limited to 0..1, so the foot
// may lie beyond either end. For a = (20,290), b = (620,290) and p = (100,260), t is 80 * 600 /
// 360000 = 0.133 and the foot is (100,290). A line without length gives a.
SlabPoint slab_foot(SlabPoint p, SlabPoint a, SlabPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy};
}

int slab_colour_of(const SlabSettings& s, ShapeRole role)
{
    switch (role) {
    case kCircleRole: return s.circle_colour;
    case kTextRole: return s.text_colour;
    case kRunningRole: return s.running_colour;
    default: return s.leader_colour;
    }
}

// Writes the shapes one after another from the index (its end marker
// first); the index.
int slab_write_shapes(const SlabSettings& s, const std::vector<SlabShape>& shapes, int index, int layer)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || index < 0) return -1;
    plugkit::put_end_marker(index);
    // One free group is looked up for the whole list, so a leader or a hook stays together as a
    // single group.
    const int found = plugkit::host<&Xproc::find_free_group>(1);
    const int group = found > 0 ? found : 1;
    const int style = z->active_style;
    int at = index;
    // Each writer gets the negated slot of the previous shape and returns the slot it used, which
    // becomes the start for the next one. A failed write ends the loop: the shapes already written
    // stay, the rest are dropped, and the start index is still returned.
    for (const SlabShape& sh : shapes) {
        const int colour = slab_colour_of(s, sh.role);
        int written = -1;
        switch (sh.kind) {
        case SlabShape::kLine:
            written = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -at, sh.x1, sh.y1, sh.x2,
                                                           sh.y2, layer, group, colour, style);
            break;
        case SlabShape::kArc:
            written = plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -at, sh.cx, sh.cy, sh.r,
                                                          sh.from, sh.to, layer, group, colour, style);
            break;
        case SlabShape::kText:
            written = plugkit::host<&Xproc::host_add_text>(z, static_cast<HostDC>(nullptr), -at, sh.text.c_str(), 0,
                                                           sh.x1, sh.y1, sh.height, sh.height, 0.0, 0.0, 0.0,
                                                           sh.origin, layer, group, colour, style);
            break;
        }
        if (written < 0) break;
        at = written;
    }
    return index;
}

// Draws from the slot `first` on. Callers therefore take the index before they write and show
// afterwards. A negative index, as slab_write_shapes returns without a drawing, is ignored.
void slab_show(int first)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || first < 0) return;
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 15, plugkit::temp_draw_width(),
                                               0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

// Empties the work area by putting the end marker in its first slot, the same slot
// slab_rubber_band draws from. Stages call it before a new wait and after the last one, so that no
// old preview is left to draw.
void slab_clear_preview() { plugkit::put_end_marker(plugkit::work_area_start()); }

// Ctrl with a click turns the leader: the left button one quadrant on,
// the right one back.
bool slab_turned(SlabRun& r)
{
    // Callers ask this before they look at which button was used, because with Ctrl even the right
    // button is a turn and not a step back. On true they repeat the same wait.
    if (plugkit::input_ctrl() != 1) return false;
    const double way = plugkit::input_result() == 1 ? 1 : -1;
    if (plugkit::served<&Xproc::wrap_step_int>())
        r.s.quadrant = plugkit::table()->wrap_step_int(r.s.quadrant, way, 0, 3);
    else
        r.s.quadrant = (r.s.quadrant + (way > 0 ? 1 : 3)) & 3;
    r.s.quadrant &= 3;
    return true;
}

// The leader height the cursor gives, in paper mm.
double slab_height_from(const SlabRun& r, SlabPoint c)
{
    const double sig = slab_sigma();
    // Just the vertical distance counts, above or below the anchor alike. With the anchor at y
    // 285, a click at y 150 and 10 units to the paper mm, the height is 13.5.
    return sig > 0 ? std::fabs(c.y - r.s.leader_anchor.y) / sig : 0;
}

// The height and the leader itself once the anchor is set; false for the
// right button at the height (only in the leaders-only mode it matters).
void slab_height_and_leader(SlabRun& r)
{
    for (;;) {
        r.s.preview_mode = kLeaderHeight;
        // The preview mode tells slab_rubber_band to take the height from the cursor, so the
        // anchor has to be set before this stage starts.
        slab_clear_preview();
        slab_base(r.s.leader_anchor);
        const bool left = slab_wait(kHeightPrompt, 1, 1, 13, false);
        if (slab_turned(r)) continue;
        // The right button does not cancel here: the leader is still written, with the height from
        // the panel.
        r.s.leader_height = left ? slab_height_from(r, slab_click()) : r.s.leader_height_setting;
        break;
    }
    slab_clear_preview();
    // The leader is written anew at the drawing's end with the same write_leader that makes the
    // preview, so both have the same shape. The slot is kept for slab_show.
    const int first = write_leader(r, plugkit::end_index(0));
    plugkit::modified() = 1;
    slab_show(first);
}

// The leader of a full drawing, its anchor snapped to a placed bar.
void slab_leader_stage(SlabRun& r)
{
    for (;;) {
        r.s.preview_mode = kSnapLeader;
        slab_clear_preview();
        const bool left = slab_wait(kAnchorPrompt, 4, 3, 13, true);
        if (slab_turned(r)) continue;
        if (!left) {
            slab_clear_preview();
            return;
        }
        break;
    }
    // The click itself is not the anchor; it only chooses one of the bars recorded by
    // slab_place_bars.
    const int bar = snapped_bar(r.bars, slab_click());
    if (bar < 0) {
        // No bar was placed: nothing to lead from.
        plugkit::warning_sound();
        slab_clear_preview();
        return;
    }
    r.s.leader_anchor = r.bars[static_cast<size_t>(bar)];
    slab_height_and_leader(r);
}

// The anchorage of one end of the placement line.
void slab_anchor_end(SlabRun& r, int end)
{
    // The scratch is filled before any wait, as slab_rubber_band reads it through write_hook.
    // `here` is the end that gets the hook and `other` the far one, so the second end is handled
    // as the first with the bar reversed.
    AnchorScratch& a = r.anchor;
    a.end = end;
    a.here = end == 0 ? r.s.place_start : r.s.place_end;
    a.other = end == 0 ? r.s.place_end : r.s.place_start;
    for (;;) {
        slab_base(a.here);
        if (!slab_wait(kAnchorFacePrompt, 4, 1, 1, true)) return;
        SlabPoint f1, f2;
        if (slab_pick_line(f1, f2) < 0) {
            plugkit::warning_sound();
            continue;
        }
        const double l = std::hypot(f2.x - f1.x, f2.y - f1.y);
        SlabPoint d{(f2.x - f1.x) / l, (f2.y - f1.y) / l};
        // Tests on which side of the bar the face's direction points. A direction along the bar
        // gives 0, and a face without length is forced to 0 as its direction d cannot be used.
        const int side = l > 0 ? side_of({a.here.x + d.x, a.here.y + d.y}, a.here, a.other) : 0;
        SlabPoint crossing;
        if (side == 0 || !cross_point(a.here, a.other, f1, f2, crossing)) {
            // A face along the bar has no place for a hook.
            plugkit::warning_sound();
            continue;
        }
        // The direction is flipped to the positive side of the line from here to other, so the
        // order in which the face's two ends were drawn makes no difference to the hook.
        if (side < 0) d = {-d.x, -d.y};
        a.face = d;
        for (;;) {
            r.s.preview_mode = kHookPreview;
            slab_clear_preview();
            slab_base(crossing);
            // The right button here goes back to choosing a face; at the face prompt it leaves
            // this end without a hook.
            if (!slab_wait(kAnchorPlacePrompt, 4, 1, 13, false)) break;
            const int first = plugkit::end_index(0);
            // A position that build_hook refuses, such as one on the bar's own line, writes
            // nothing, so the same wait can simply be repeated.
            if (write_hook(r, first, slab_click())) {
                slab_clear_preview();
                plugkit::modified() = 1;
                slab_show(first);
                return;
            }
            plugkit::warning_sound();
        }
        slab_clear_preview();
    }
}

// The row of section bars from the end marker on; the bar positions are
// recorded.
void slab_place_bars(SlabRun& r, SlabPoint u, double length)
{
    SlabSettings& s = r.s;
    ZumenRecord* z = plugkit::drawing();
    const double uf = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
    const double clearance = s.end_clearance * slab_sigma();
    BarRow row;
    // Cleared before the layout is tried, so that after a failure the leader stage finds no bars
    // from the previous detail to snap to.
    r.bars.clear();
    if (!bar_row_layout(length, clearance, s.section_pitch, uf, row)) {
        // A pitch of 0 places no bars.
        plugkit::warning_sound();
        return;
    }
    // The positions are recorded before the symbols are looked at: without a symbol drawing
    // nothing is drawn here, but a leader can still snap to the places.
    r.bars = bar_positions(s.place_start, u, clearance, s.section_pitch, uf, row, s.section_offset);
    ZumenRecord* sz = r.symbol_drawing;
    if (r.bars.empty() || sz == nullptr || r.symbols.empty() || z == nullptr) return;
    // The panel's choice is used directly as an index; run_slab_command calls symbols_in_range
    // before each making mode.
    const SlabSymbol& sym = r.symbols[static_cast<size_t>(s.section_symbol)];
    const int separator = plugkit::host<&Xproc::xtov_gsegm>(sz, 0, sym.group);
    if (separator < 0) return;
    sz->slot_array[0][separator] = 0;
    const double su = sz->plot_scale > 0 ? sz->plot_scale : 1;
    // Turns symbol units into units of the current drawing, enlarged by the symbol ratio. With a
    // symbol scale of 1, a unit factor of 1, a drawing scale of 10 and a ratio of 1, f is 10, so a
    // radius of 0.45 becomes 4.5.
    const double f = su / uf * plugkit::drawing_scale() * s.symbol_ratio;
    const int found = plugkit::host<&Xproc::find_free_group>(1);
    const int group = found > 0 ? found : 1;
    const int first = plugkit::end_index(0);
    for (const SlabPoint& p : r.bars) {
        const int at = plugkit::host<&Xproc::xtov_bridge>(sz, separator + 1, -1, z, -1);
        if (at < 0) break;
        // Walks only over the slots just copied, up to the end marker. The masks replace the layer
        // in the low byte and the group in the low 16 bits and leave the other bits alone, and all
        // bars of the row get the same group.
        for (int i = at; i < z->mat && plugkit::type16(i) != -1; ++i) {
            if (plugkit::type16(i) <= 0) continue;
            z->slot_array[0][i] = (z->slot_array[0][i] & ~0xFF) | (s.section_layer & 0xFF);
            z->slot_array[1][i] = (z->slot_array[1][i] & ~0xFFFF) | (group & 0xFFFF);
        }
        // Scaling comes first, about the symbol's reference point, which therefore stays where it
        // is. The shift by p - sym then brings exactly that point onto the bar position; after a
        // shift the centre of scaling would no longer be the symbol's own point.
        plugkit::host<&Xproc::xtov_gbig>(z, at, sym.x, sym.y, f, f);
        plugkit::host<&Xproc::xtov_gdxdy>(z, at, p.x - sym.x, p.y - sym.y);
    }
    plugkit::modified() = 1;
    slab_show(first);
}

void slab_write_name(SlabRun& r)
{
    SlabSettings& s = r.s;
    ZumenRecord* z = plugkit::drawing();
    const char* name = r.slab_names[r.bar_memory] != nullptr ? r.slab_names[r.bar_memory] : "";
    const double h = s.name_height * slab_sigma();
    const int work = plugkit::work_area_start();
    const int found = plugkit::host<&Xproc::find_free_group>(1);
    const int group = found > 0 ? found : 1;
    s.preview_mode = kNameDrag;
    plugkit::put_end_marker(work);
    // The drag copy is written at the origin and the drag base is (0,0), so the cursor position is
    // directly the text's position. The final text is then written at the click with the same
    // height and origin code.
    plugkit::host<&Xproc::host_add_text>(z, static_cast<HostDC>(nullptr), -work, name, 0, 0.0, 0.0, h, h, 0.0, 0.0, 0.0,
                                         5, s.name_layer, group, s.name_colour, z->active_style);
    slab_base(s.leader_anchor);
    plugkit::drag_first_primitive() = work;
    plugkit::set_drag_base_point({0, 0});
    plugkit::set_drag_transform(0, 0, 1, 1, 0);
    const bool left = slab_wait(kNamePrompt, 1, 1, 12, false);
    slab_clear_preview();
    if (!left) return;
    const SlabPoint p = slab_click();
    plugkit::host<&Xproc::host_add_text>(z, slab_view_dc(), -plugkit::end_index(0), name, 0, p.x, p.y, h, h,
                                         0.0, 0.0, 0.0, 5, s.name_layer, group, s.name_colour, z->active_style);
    plugkit::modified() = 1;
}

// One pass of the full drawing after the face was picked: false when the
// user stepped back to the face.
bool slab_detail_on(SlabRun& r, SlabPoint f1, SlabPoint f2, SlabPoint foot)
{
    SlabSettings& s = r.s;
    for (;;) {
        slab_base(foot);
        if (!slab_wait(kSidePrompt, 4, 3, 1, true, 1)) return false;
        const int side = side_of(slab_click(), f1, f2);
        if (side == 0) {
            plugkit::warning_sound();
            continue;
        }
        const double l = std::hypot(f2.x - f1.x, f2.y - f1.y);
        // Unit normal of the face toward the clicked side. For a face from (20,300) to (620,300)
        // and side -1 it is (0,-1), up the sheet. The division needs a face with some length,
        // which full_drawing checks before it calls.
        const SlabPoint n{-(f2.y - f1.y) * side / l, (f2.x - f1.x) * side / l};
        double cover = 0, sign = 1;
        if (s.use_cover) {
            cover = s.cover_side == 0 ? s.cover_outer : s.cover_inner;
            sign = s.cover_side == 0 ? 1 : -1;
            // A real-size cover is converted by the unit factor alone and does not follow the
            // drawing scale; otherwise it is in paper mm. A cover of 1 at 10 units to the paper mm
            // moves the bar from y 300 to 290.
            cover = s.cover_real_size ? cover / plugkit::unit_factor() : cover * slab_sigma();
        }
        const SlabPoint a1{f1.x + cover * n.x, f1.y + cover * n.y}, a2{f2.x + cover * n.x, f2.y + cover * n.y};
        s.place_start = a1;
        s.place_end = a2;
        if (s.use_range) {
            bool again = false;
            for (;;) {
                // The right button steps back one question: from the start point to the side, from
                // the end point to the start point.
                if (!slab_wait(kStartPrompt, 1, 1, 0, false)) {
                    again = true;
                    break;
                }
                // Range points are projected onto the bar's line, so a click beside it only sets
                // how far along the bar begins or ends.
                s.place_start = slab_foot(slab_click(), a1, a2);
                slab_base(s.place_start);
                if (!slab_wait(kEndPrompt, 1, 1, 1, false, 1)) continue;
                s.place_end = slab_foot(slab_click(), a1, a2);
                break;
            }
            if (again) continue;
        }
        const double dx = s.place_end.x - s.place_start.x, dy = s.place_end.y - s.place_start.y;
        const double length = std::hypot(dx, dy);
        // y grows down the sheet, so dy is negated to get the angle as seen by the user.
        s.bar_angle = plugkit::vector_angle(dx, -dy);
        // The section bars lie half a paper mm plus the set gap from the running bar: away from
        // the face for an outer cover or none, toward it for an inner one. At 10 units to the
        // paper mm and no gap, a running bar at y 290 with outer cover puts them at 285, and one
        // at 280 with inner cover also at 285.
        const double gap = (s.bar_gap + 0.5) * slab_sigma() * sign;
        s.section_offset = {gap * n.x, gap * n.y};
        ZumenRecord* z = plugkit::drawing();
        if (s.draw_running_bar) {
            const int found = plugkit::host<&Xproc::find_free_group>(1);
            plugkit::host<&Xproc::host_add_line>(z, slab_view_dc(), -plugkit::end_index(0), s.place_start.x,
                                                 s.place_start.y, s.place_end.x, s.place_end.y, s.running_layer,
                                                 found > 0 ? found : 1, s.running_colour, z->active_style);
            plugkit::modified() = 1;
        }
        const SlabPoint u = length > 0 ? SlabPoint{dx / length, dy / length} : SlabPoint{};
        slab_place_bars(r, u, length);
        // A starting value, which the leader stage replaces with the snapped bar. If no leader is
        // placed it stays, and slab_write_name uses it as the base point.
        s.leader_anchor = r.bars.empty() ? s.place_start : r.bars.front();
        slab_leader_stage(r);
        if (s.use_anchorage) {
            slab_anchor_end(r, 0);
            slab_anchor_end(r, 1);
        }
        if (s.write_name) slab_write_name(r);
        return true;
    }
}

}  // namespace

// Drawing units to one paper mm; paper sizes are multiplied by it. A scale of 10 with a unit
// factor of 1 gives 10. A unit factor that is not positive counts as 1.
double slab_sigma()
{
    const double uf = plugkit::unit_factor();
    return uf > 0 ? plugkit::drawing_scale() / uf : plugkit::drawing_scale();
}

// Serves both the preview and the final leader: the index decides whether the shapes go to the
// work area or to the drawing's end. Angle, quadrant, anchor and height must be in the settings by
// then.
int write_leader(SlabRun& r, int index)
{
    const SlabSettings& s = r.s;
    LeaderInput in;
    in.anchor = s.leader_anchor;
    in.bar_angle = s.bar_angle;
    in.quadrant = s.quadrant;
    in.leader_height = s.leader_height;
    in.text_height = s.text_height;
    in.symbol_ratio = s.symbol_ratio;
    in.sigma = slab_sigma();
    in.unit_factor = plugkit::unit_factor();
    in.section_pitch = s.section_pitch;
    in.running_pitch = s.running_pitch;
    in.section_name = symbol_name(r, s.section_symbol);
    in.running_name = symbol_name(r, s.running_symbol);
    in.double_leader = s.double_leader != 0;
    in.section_offset = s.section_offset;
    return slab_write_shapes(s, leader_shapes(in), index, s.leader_layer);
}

// Works from the scratch that slab_anchor_end fills, for preview and final hook alike. On false
// nothing was written at the index, not even an end marker, so a caller reusing the work area has
// to clear it.
bool write_hook(SlabRun& r, int index, SlabPoint position)
{
    const SlabSettings& s = r.s;
    HookInput in;
    in.end = r.anchor.here;
    in.other = r.anchor.other;
    in.face = r.anchor.face;
    in.position = position;
    in.anchor_offset = s.anchor_offset;
    in.anchor_length = s.anchor_length;
    in.bend_radius = s.bend_radius;
    in.running_name = symbol_name(r, s.running_symbol);
    in.sigma = slab_sigma();
    in.unit_factor = plugkit::unit_factor();
    Hook hook;
    if (!build_hook(in, hook)) return false;
    slab_write_shapes(s, hook.shapes, index, s.running_layer);
    return true;
}

void full_drawing(SlabRun& r)
{
    for (;;) {
        slab_clear_preview();
        if (!slab_wait(kFacePrompt, 4, 1, 0, true)) return;
        SlabPoint f1, f2;
        // A line without length is refused here, as slab_detail_on divides by the face's length.
        if (slab_pick_line(f1, f2) < 0 || (f1.x == f2.x && f1.y == f2.y)) {
            plugkit::warning_sound();
            continue;
        }
        const SlabPoint foot = slab_foot(slab_click(), f1, f2);
        // A finished detail and the right button at the side prompt both come back here for the
        // next face.
        slab_detail_on(r, f1, f2, foot);
    }
}

void leaders_only(SlabRun& r)
{
    SlabSettings& s = r.s;
    for (;;) {
        slab_clear_preview();
        if (!slab_wait(kSlopeBasePrompt, 1, 1, 0, false)) return;
        const SlabPoint p1 = slab_click();
        slab_base(p1);
        if (!slab_wait(kSlopeAnglePrompt, 1, 2, 1, false)) continue;
        const SlabPoint p2 = slab_click();
        // Only the direction from the first point to the second matters; it stands in for the
        // running bar's angle, which no bar gives in this mode.
        s.bar_angle = plugkit::vector_angle(p2.x - p1.x, -(p2.y - p1.y));
        for (;;) {
            s.preview_mode = kFreeLeader;
            slab_clear_preview();
            const bool left = slab_wait(kAnchorPrompt, 4, 3, 13, false);
            if (slab_turned(r)) continue;
            // The right button returns to the slope question, and there once more to the panel.
            // Until then any number of leaders share the same angle, and a turn made with Ctrl
            // stays for the next one.
            if (!left) break;
            s.leader_anchor = slab_click();
            slab_height_and_leader(r);
        }
    }
}

void anchorage_only(SlabRun& r)
{
    for (;;) {
        slab_clear_preview();
        if (!slab_wait(kRunningPrompt, 4, 1, 0, true)) return;
        SlabPoint a, b;
        if (slab_pick_line(a, b) < 0) {
            plugkit::warning_sound();
            continue;
        }
        // The picked line takes the place of a placement line, since slab_anchor_end reads its
        // ends from these two fields. Both ends are asked in turn, and refusing one does not skip
        // the other.
        r.s.place_start = a;
        r.s.place_end = b;
        slab_anchor_end(r, 0);
        slab_anchor_end(r, 1);
    }
}

}  // namespace surabu
