/*
 * Asks for the corners of one rectangle after another and has a layout function of the caller fill
 * each with elements. The clicks, the current slot and the angle are shared through one record,
 * which place_rooms writes during the input and room_rubber_band reads and updates while the last
 * corner follows the cursor. The same layout function serves both: past the end marker for the
 * moving band, at the drawing's end for the finished room. It has to run before the angle is used,
 * since the turn is applied to what it built.
 */
#include "plugins/sheets/durira/room_input.h"
#include "plugins/sheets/durira/durira_inputs.h"

#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"

namespace durira {

namespace {

RoomInput g_room_input;

// The literals are split before the B because a hex escape takes in every hex digit after it:
// \x81B would be read as one value.
constexpr const char* kRoomFirstCorner = "\x8D\xC5\x8F\x89\x82\xCC\x8Ap\x81""B";       // 最初の角。
constexpr const char* kRoomSecondPoint = "\x82Q\x93_\x96\xDA\x81""B";                  // ２点目。
constexpr const char* kRoomLastCorner = "\x8D\xC5\x8C\xE3\x82\xCC\x88\xCA\x92u\x81""B";  // 最後の位置。

// A from B: level with B in the two-point form, the foot of B on P1-P2 in
// the three-point form.
void room_follow(Vec b)
{
    RoomInput& r = g_room_input;
    r.b = b;
    // With P1 at (0, 0) and B at (40, 30), A becomes (40, 0).
    if (r.form == 0) {
        r.a = {b.x, r.p1.y};
        return;
    }
    // Starts from P1, so that fx and fy hold a defined point whatever the call writes.
    double fx = r.p1.x, fy = r.p1.y;
    if (plugkit::served<&Xproc::project_point_on_line>()) {
        plugkit::table()->project_point_on_line(b.x, b.y, r.p1.x, r.p1.y, r.p2.x, r.p2.y, &fx, &fy);
        r.a = {fx, fy};
    } else {
        r.a = foot_point(b, r.p1, r.p2);
    }
}

// The last corner: false for the right button.
bool room_last_corner()
{
    RoomInput& r = g_room_input;
    // The flag is up just while the point is asked for, which is when room_rubber_band may draw.
    r.band = true;
    const bool left = plugkit::ask_point(kRoomLastCorner, 1, plugkit::kRubberOwn);
    r.band = false;
    // The click replaces the last cursor position the band followed, so A and B match the point
    // really given.
    if (left) room_follow(clicked_point());
    return left;
}

void room_base_at(Vec p)
{
    plugkit::set_input_point({p.x, p.y});
    plugkit::base_point_from_click();
}

}  // namespace

RoomInput& room() { return g_room_input; }

void add_room_form_options(int* form)
{
    plugkit::add_options(1, 0, 8, form, 0, 0, {"\x82Q\x93_\x8Ew\x92\xE8" /* ２点指定 */});
    plugkit::add_options(1, 9, 28, form, 1, 0,
                         {"\x82R\x93_\x8Ew\x92\xE8\x81i\x8E\xCE\x82\xDF\x91\xCE\x89\x9E\x81j" /* ３点指定（斜め対応） */});
}

void RoomLines::line(double x1, double y1, double x2, double y2)
{
    ZumenRecord* z = plugkit::drawing();
    // Once a line could not be written, next stays -1 and the remaining lines of the room are
    // dropped.
    if (z == nullptr || next < 0) return;
    // The slot is reserved from `next` on (a positive start: the writers'
    // own search would read -1 as "from the first slot").
    const int at = plugkit::host<&Xproc::xtov_yoyaku>(z, next, 1);
    if (at < next) {
        next = -1;
        return;
    }
    const int i = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), at, origin.x + x1,
                                                       origin.y + flip * y1, origin.x + x2, origin.y + flip * y2,
                                                       z->active_layer, group, z->active_color, z->active_style);
    next = i >= 0 ? i + 1 : -1;
}

double room_unit_factor()
{
    const double f = plugkit::drawing() != nullptr ? plugkit::unit_factor() : 0;
    // A NaN fails f > 0 and so also gives 1, as do zero, a negative and an infinite factor.
    return f > 0 && std::isfinite(f) ? f : 1;
}

RoomSides room_sides()
{
    const RoomInput& r = g_room_input;
    RoomSides s;
    // Any result but 1 counts as the other side, so side is never 0.
    s.side = plugkit::host<&Xproc::right_left>(r.b.x, r.b.y, r.p1.x, r.p1.y, r.a.x, r.a.y, 0.0) == 1 ? 1 : -1;
    // The y difference is taken from A to P1, which reverses the sign: P1 (0, 0) and A (0, 10)
    // give -90.
    s.angle = std::atan2(r.p1.y - r.a.y, r.a.x - r.p1.x) * 180 / plugkit::pi_value();
    s.foot = foot_point(r.b, r.p1, r.a);
    const double f = room_unit_factor();
    s.along_mm = std::hypot(r.a.x - r.p1.x, r.a.y - r.p1.y) * f;
    s.across_mm = std::hypot(r.b.x - s.foot.x, r.b.y - s.foot.y) * f;
    return s;
}

void place_rooms(RoomLayout layout)
{
    RoomInput& r = g_room_input;
    for (;;) {
        // Provisional elements live past the drawing's end marker.
        const int end = plugkit::end_index();
        if (end < 0) return;
        r.first = end + 1;
        plugkit::put_end_marker(r.first);
        if (!plugkit::ask_point(kRoomFirstCorner, 1, plugkit::kNoRubber)) return;
        r.p1 = clicked_point();
        plugkit::base_point_from_click();
        bool placed = false;
        if (r.form == 0) {
            r.a = {r.p1.x, r.p1.y};
            placed = room_last_corner();
        } else {
            // The right button at the last corner asks for the second point again; at the second
            // point it leads back to the first corner.
            while (!placed) {
                // The round before may have left the base at P2, so it is put back to P1 for the
                // rubber line.
                room_base_at(r.p1);
                plugkit::rubber_style() = 1;
                if (!plugkit::ask_point(kRoomSecondPoint, 1, plugkit::kRubberFromBase)) break;
                r.p2 = clicked_point();
                plugkit::base_point_from_click();
                placed = room_last_corner();
            }
        }
        if (!placed) continue;
        plugkit::base_point_from_click();
        // The room at the drawing's end, turned about P1 and drawn.
        r.first = end;
        // The layout writes unturned elements; xtov_grota then turns the stored ones, so the draw
        // below passes an angle of 0.
        layout(end);
        ZumenRecord* z = plugkit::drawing();
        plugkit::host<&Xproc::xtov_grota>(z, end, r.p1.x, r.p1.y, r.angle);
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), end, 15, 1, r.p1.x, r.p1.y, 1.0,
                                                   1.0, 0.0, 0.0, 0.0);
        plugkit::modified() = 1;
    }
}

void room_rubber_band(RoomLayout layout)
{
    RoomInput& r = g_room_input;
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || !r.band || r.first < 0) return;
    // Otherwise the former layout is drawn once more as it was, and in exclusive-or a second
    // drawing takes the first off.
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        room_follow({plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y)});
        // Past the end marker the band is not part of the drawing: the
        // drawing's own end stays where it was.
        const int32_t end_kept = z->last_end;
        layout(r.first);
        z->last_end = end_kept;
    }
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), r.first, 7, 1, r.p1.x, r.p1.y, 1.0,
                                               1.0, r.angle, 0.0, 0.0);
}

}  // namespace durira
