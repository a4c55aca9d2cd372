// The five modes of GUSSET and what they write: the parameter texts found,
// read, written and rewritten; the figure at an axis end, kept together by
// the group of its parameter text; free bolt rows; the rubber band.
#include <cmath>
#include <string>
#include <vector>

#include "main/host/table/text_param_set.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/detail/gusset/gusset_command.h"
#include "plugins/detail/gusset/gusset_figure.h"

namespace gusset {

namespace {

using plugkit::host;

constexpr int kGussetLineKind = 2, kGussetTextKind = 5;
constexpr double kGussetReachMm = 10, kGussetTextInMm = 100, kGussetFirstSetbackMm = 200;
constexpr double kGussetDegrees = 180 / 3.141592653589793;

// Falls back to 1 when the factor is not positive, because lengths in millimetres are divided by
// this value throughout.
double gusset_unit() { return plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1; }

// Slot 0 packs the kind in bits 8 to 15 and the layer in the low byte: 0x0203 is kind 2 on layer
// 3.
int gusset_kind(const ZumenRecord* z, int i) { return (z->slot_array[0][i] >> 8) & 0xFF; }
int gusset_layer(const ZumenRecord* z, int i) { return z->slot_array[0][i] & 0xFF; }
// Only the low 16 bits count, and they are sign-extended, so 0xFFFF reads as group -1.
int gusset_group(const ZumenRecord* z, int i) { return static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF); }

// For a line this is its first end; for a text it is the point that decides which axis end the
// text belongs to.
GussetPoint gusset_head(const ZumenRecord* z, int i) { return {double(z->slot_array[3][i]), double(z->slot_array[4][i])}; }
GussetPoint gusset_tail(const ZumenRecord* z, int i) { return {double(z->slot_array[5][i]), double(z->slot_array[6][i])}; }

// The range test comes first because the later tests index the drawing's arrays; `mat` itself is
// still a valid index. Callers may therefore pass -1 or a stale index.
bool gusset_live(const ZumenRecord* z, int i, int kind, int layer)
{
    return i >= 0 && i <= z->mat && plugkit::type16(i) > 0 && gusset_kind(z, i) == kind && gusset_layer(z, i) == layer;
}

bool gusset_axis(const GussetRun& r, int i) { return gusset_live(plugkit::drawing(), i, kGussetLineKind, r.shin_layer); }

// The params of a parameter text of the data-text layer.
bool gusset_read_text(const GussetRun& r, int i, GussetParams& p)
{
    ZumenRecord* z = plugkit::drawing();
    if (!gusset_live(z, i, kGussetTextKind, r.dtext_layer)) return false;
    // The last byte is set to zero after the call, so parsing stops inside the buffer even when no
    // terminator was written.
    std::vector<char> buffer(4096, '\0');
    host<&Xproc::xtov_getchar>(z, i, buffer.data());
    buffer.back() = '\0';
    return parse_param_text(buffer.data(), p);
}

// The next text from `from` on that belongs to the axis end nearer Q.
int gusset_candidate(const GussetRun& r, int from, int axis, GussetPoint q)
{
    ZumenRecord* z = plugkit::drawing();
    // The end is read once per search, so a text added later is seen only by a new search.
    const int end = plugkit::end_index(0);
    const GussetPoint p1 = gusset_head(z, axis), p2 = gusset_tail(z, axis);
    for (int i = from < 0 ? 0 : from; i < end; ++i) {
        if (!gusset_live(z, i, kGussetTextKind, r.dtext_layer)) continue;
        // The reach is 10 mm turned into drawing units: at a factor of 5 it is 2 units. This tests
        // the position only; whether the text is a parameter text is left to the caller.
        if (text_belongs(gusset_head(z, i), p1, p2, q, kGussetReachMm / gusset_unit())) return i;
    }
    return -1;
}

int gusset_find_text(const GussetRun& r, GussetParams& p, int axis, GussetPoint q)
{
    // Other texts may lie near the axis too, so the search goes on from i + 1 until one parses.
    // `p` keeps its old values when none does, since a failed parse writes nothing.
    for (int i = gusset_candidate(r, 0, axis, q); i >= 0; i = gusset_candidate(r, i + 1, axis, q))
        if (gusset_read_text(r, i, p)) return i;
    return -1;
}

// Goes through host state: index, pen and suppression flag must be set before the draw call, which
// takes no arguments. Callers use pen 2 before a primitive is changed or deleted and pen 0 once it
// has its new form.
void gusset_draw_one(int i, int pen)
{
    plugkit::last_primitive() = i;
    plugkit::draw_mode() = pen;
    plugkit::draw_suppressed() = 0;
    host<&Xproc::host_draw_current_primitive>();
}

// A parameter text replaced by one built from the params; -1 when the
// primitive is no parameter text, else its index.
int gusset_rewrite_text(const GussetRun& r, const GussetParams& p, int i)
{
    GussetParams old;
    // Parsing the old text first keeps a note of another kind from being overwritten.
    if (!gusset_read_text(r, i, old)) return -1;
    // Must precede the change, while the primitive still has its old content.
    gusset_draw_one(i, 2);
    const std::string text = build_param_text(p, plugkit::table()->host_format_number);
    const int now = host<&Xproc::xtov_moji_change>(plugkit::drawing(), i, text.c_str(), 0);
    plugkit::modified() = 1;
    // The change may return another index. Callers that go on using the text must take the
    // returned one; a negative result keeps the old index.
    const int at = now >= 0 ? now : i;
    gusset_draw_one(at, 0);
    return at;
}

// Rewrites the axis end's parameter text, or writes a new one.
void gusset_write_text_for_line(const GussetRun& r, GussetParams p, int axis, GussetPoint q)
{
    for (int i = gusset_candidate(r, 0, axis, q); i >= 0; i = gusset_candidate(r, i + 1, axis, q))
        if (gusset_rewrite_text(r, p, i) >= 0) return;
    ZumenRecord* z = plugkit::drawing();
    const GussetLineEnd e = line_end_info(gusset_head(z, axis), gusset_tail(z, axis), q);
    if (!e.ok) return;
    // Only a new text gets its side from the axis direction. The rewrite path above writes the
    // side that came in with `p`.
    p.side = side_of_angle(e.angle);
    // The text goes 100 mm from the end toward the other end, right on the axis, so its distance
    // across is 0 when gusset_candidate looks for it.
    const double in = kGussetTextInMm / gusset_unit();
    const std::string text = build_param_text(p, plugkit::table()->host_format_number);
    const TextParamSet* t = r.text;
    // The group ties text and figure together: gusset_draw_figure gives its elements the text's
    // group, and gusset_delete_figure finds them by it. Group 1 is used when no positive one is
    // returned.
    const int group = plugkit::first_free_group(1);
    const int i = host<&Xproc::host_add_text>(
        z, static_cast<HostDC>(nullptr), 0, text.c_str(), -1, e.n.x + e.u.x * in, e.n.y + e.u.y * in,
        t != nullptr ? double(t->wzumen) : 2.0, t != nullptr ? double(t->hzumen) : 2.0,
        t != nullptr ? double(t->dzumen) : 0.0, e.angle, t != nullptr ? t->szumen : 0.0, t != nullptr ? t->ozumen : 0,
        r.dtext_layer, group > 0 ? group : 1, 15, 1);
    if (i >= 0) gusset_draw_one(i, 0);
    plugkit::modified() = 1;
}

// Writes elements from the start (an end marker first) and turns them into
// place: local (0, 0) onto `to`, the x axis to `degrees`.  False, with the
// elements dropped again, when they would leave the drawing's coordinates.
bool gusset_write_elements(const std::vector<GussetElement>& elements, int start, const int32_t (&layers)[3],
                           int group, GussetPoint to, double degrees)
{
    ZumenRecord* z = plugkit::drawing();
    // Cuts the list at `start`, so `start` must be the drawing's end or the work area; primitives
    // from there on are given up.
    plugkit::put_end_marker(start);
    if (elements.empty()) return true;
    const GussetBox b = box_of(elements);
    // Checked before the first element is written, so a NaN or huge value leaves nothing behind
    // but the end marker.
    for (double v : {b.x1, b.y1, b.x2, b.y2, to.x, to.y, degrees})
        if (!std::isfinite(v) || std::fabs(v) > 4e9) return false;
    int at = start;
    // Elements are written in local coordinates and moved together afterwards. Each call's result
    // is passed on, negated, to the next call.
    for (const GussetElement& e : elements) {
        // The element's layer kind is an index into `layers`, so the caller's array must follow
        // the order of GussetLayerKind.
        const int layer = layers[e.layer];
        const int written =
            e.circle ? host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -at, e.x1, e.y1, e.r, 0.0, 360.0,
                                                  layer, group, z->active_color, 1)
                     : host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -at, e.x1, e.y1, e.x2, e.y2,
                                                   layer, group, z->active_color, 1);
        if (written < 0) break;
        at = written;
    }
    if (host<&Xproc::host_transform_primitives_checked>(z, start, 0.0, 0.0, to.x, to.y, 1.0, 1.0, degrees, b.x1,
                                                        b.y1, b.x2, b.y2) == 0) {
        // A refused transform would leave the elements lying around the local origin; the marker
        // drops them.
        plugkit::put_end_marker(start);
        return false;
    }
    return true;
}

const int32_t (&gusset_layers(const GussetRun& r))[3]
{
    // One static array is refilled on each call, so the reference holds the layers of the latest
    // run passed in. Use it at once rather than keeping it.
    static int32_t layers[3];
    layers[kMemberLayer] = r.bo_layer;
    layers[kBoltLayer] = r.bolt_layer;
    layers[kGussetLayer] = r.gusset_layer;
    return layers;
}

// The figure of a connection for the click Q; false (nothing written) when
// it does not fit the drawing's coordinates.
bool gusset_draw_figure(const GussetRun& r, GussetParams& p, int axis, int text, GussetPoint q, int start)
{
    ZumenRecord* z = plugkit::drawing();
    const GussetPoint p1 = gusset_head(z, axis), p2 = gusset_tail(z, axis);
    const GussetLineEnd e = line_end_info(p1, p2, q);
    if (!e.ok) return false;
    // Projects the click onto the axis, so only its position along the axis matters. With an axis
    // from (0, 0) to (1000, 0) and a click at (30, 12), `along` is 30 and the foot `f` is (30, 0).
    const double along = (q.x - e.n.x) * e.u.x + (q.y - e.n.y) * e.u.y;
    const GussetPoint f{e.n.x + e.u.x * along, e.n.y + e.u.y * along};
    const GussetPoint m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    // The member is drawn from the foot to the middle of the axis: in the same example 500 - 30 =
    // 470 units.
    const double length = std::hypot(m.x - f.x, m.y - f.y);
    if (text >= 0 && text <= z->mat) z->slot_array[2][text] = (15 << 8) | 1;
    if (!gusset_write_elements(gusset_figure(p, length, gusset_unit()), start, gusset_layers(r), gusset_group(z, text),
                               f, e.angle))
        return false;
    // Set only after the figure was written, so a failure leaves the old setback. The value goes
    // out through `p`; a caller that wants it kept must write it into the text.
    p.setback = std::hypot(e.n.x - f.x, e.n.y - f.y);
    return true;
}

bool gusset_draw_bolt_row(const GussetRun& r, const GussetParams& p, GussetPoint a, GussetPoint b, int start,
                          int group)
{
    // y grows downward in the drawing, so it is negated to get the same sense of angle as
    // line_end_info. A point straight below `a` gives -90 degrees.
    const double degrees = std::atan2(-(b.y - a.y), b.x - a.x) * kGussetDegrees;
    // bolt_row puts edge lines and bolts on kBoltLayer alone; filling all three entries keeps any
    // layer kind valid.
    const int32_t layers[3] = {r.bolt_layer, r.bolt_layer, r.bolt_layer};
    return gusset_write_elements(bolt_row(p, r.bolt_edges != 0, gusset_unit()), start, layers, group, a, degrees);
}

// Removes the figure of a connection: the primitives of the text's group
// on the three figure layers (a user's primitive in the group elsewhere
// stays).
void gusset_delete_figure(const GussetRun& r, int axis, int text)
{
    ZumenRecord* z = plugkit::drawing();
    // Read from the text, so `text` must still be a valid parameter text here.
    const int group = gusset_group(z, text);
    const int end = plugkit::end_index(0);
    for (int i = 0; i < end; ++i) {
        // Axis and text are exempt by index, since either may share the group.
        if (i == axis || i == text || plugkit::type16(i) <= 0 || gusset_group(z, i) != group) continue;
        const int layer = gusset_layer(z, i);
        if (layer != r.bo_layer && layer != r.bolt_layer && layer != r.gusset_layer) continue;
        // Has to come before the deletion, while there is still a primitive to draw.
        gusset_draw_one(i, 2);
        host<&Xproc::xtov_delete_primitive>(z, i);
    }
    plugkit::modified() = 1;
}

void gusset_show(int first)
{
    ZumenRecord* z = plugkit::drawing();
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 15, plugkit::temp_draw_width(), 0.0,
                                      0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

// What a click means: the nearest parameter-layer text, else the nearest
// axis line; -1 for nothing.
int gusset_pick(const GussetRun& r, GussetPoint at)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    // The picker takes its position and layer filter from host state. by_layer is set back to -1
    // after each pick, so the filter does not reach later picks.
    x->snap_x = at.x;
    x->snap_y = at.y;
    plugkit::last_primitive() = 0;
    z->by_layer = r.dtext_layer;
    int found = host<&Xproc::pick_primitive_filtered>(0, 0, 1, 0, 0, 0, 1);
    z->by_layer = -1;
    // The result is checked again for kind and layer; if it fails, the click gets its second
    // chance as an axis.
    if (found >= 0 && gusset_live(z, found, kGussetTextKind, r.dtext_layer)) return found;
    z->by_layer = r.shin_layer;
    found = host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
    z->by_layer = -1;
    return found >= 0 && gusset_axis(r, found) ? found : -1;
}

// The axis of a parameter text: the nearest axis line at its point.
int gusset_axis_of_text(const GussetRun& r, int text)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    // Puts the text's own point in place of the click, so the axis does not depend on where the
    // text was hit.
    const GussetPoint t = gusset_head(z, text);
    x->snap_x = t.x;
    x->snap_y = t.y;
    z->by_layer = r.shin_layer;
    const int found = host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
    z->by_layer = -1;
    return found >= 0 && gusset_axis(r, found) ? found : -1;
}

bool gusset_pick_prompt(const char* prompt, GussetPoint& q)
{
    if (!plugkit::ask_pick(prompt)) return false;
    // `q` changes only when a point was given.
    q = {plugkit::input_point().x, plugkit::input_point().y};
    return true;
}

// The connection a click of modes 1 to 3 names: the axis and its text,
// written first from the panel when the axis end has none.
bool gusset_connection(GussetRun& r, GussetPoint q, double new_setback, int& axis, int& text)
{
    const int picked = gusset_pick(r, q);
    if (picked < 0) return false;
    if (gusset_axis(r, picked)) {
        axis = picked;
        // Fills r.work as well as `text`; later steps draw from r.work.
        text = gusset_find_text(r, r.work, axis, q);
        if (text < 0) {
            // The panel itself takes the new setback, not just a copy.
            r.panel.setback = new_setback;
            gusset_write_text_for_line(r, r.panel, axis, q);
            // The writer reports no index, so the new text is searched for again. This also loads
            // r.work with the values as the text holds them, including the side chosen there.
            text = gusset_find_text(r, r.work, axis, q);
            plugkit::modified() = 1;
        }
        return text >= 0;
    }
    if (!gusset_read_text(r, picked, r.work)) return false;
    text = picked;
    axis = gusset_axis_of_text(r, text);
    return axis >= 0;
}

// The panel's values with the text's side and setback into the text, and
// the text read back.
void gusset_take_panel(GussetRun& r, int& text)
{
    // Side and setback belong to the single connection, so they are read from the text before the
    // panel overwrites the rest.
    gusset_read_text(r, text, r.work);
    r.panel.side = r.work.side;
    r.panel.setback = r.work.setback;
    const int now = gusset_rewrite_text(r, r.panel, text);
    // The rewrite may have moved the text; the caller's index follows it through the reference.
    if (now >= 0) text = now;
    // Reading back makes the figure agree with the text after number formatting and the parser's
    // limits.
    gusset_read_text(r, text, r.work);
    plugkit::modified() = 1;
}

bool gusset_get_mode(GussetRun& r)
{
    for (;;) {
        GussetPoint q;
        if (!gusset_pick_prompt("\x83p\x83\x89\x83\x81\x81[\x83^\x82\xF0\x8E\xE6\x82\xE8\x8Fo\x82\xB7\x90\xFC" /* パラメータを取り出す線 */, q)) return false;
        const int picked = gusset_pick(r, q);
        // Parsed into a local, so a missed click leaves the panel as it was. The loop ends only
        // with a text read or a cancelled prompt.
        GussetParams p;
        bool got = false;
        if (picked >= 0 && gusset_axis(r, picked)) got = gusset_find_text(r, p, picked, q) >= 0;
        else if (picked >= 0) got = gusset_read_text(r, picked, p);
        if (got) {
            r.panel = p;
            return true;
        }
        plugkit::warning_sound();
    }
}

void gusset_transform_mode(GussetRun& r)
{
    for (;;) {
        // Set before the prompt in each round, ahead of anything the round changes.
        plugkit::undo_checkpoint();
        GussetPoint q;
        if (!gusset_pick_prompt("\x8C`\x8F\xF3\x95\xCF\x8DX" /* 形状変更 */, q)) return;
        int axis = -1, text = -1;
        if (!gusset_connection(r, q, kGussetFirstSetbackMm / gusset_unit(), axis, text)) {
            plugkit::warning_sound();
            continue;
        }
        // Comes before the deletion because it can change the text's index, which the deletion
        // needs for the group and for sparing the text.
        gusset_take_panel(r, text);
        gusset_delete_figure(r, axis, text);
        ZumenRecord* z = plugkit::drawing();
        const GussetLineEnd e = line_end_info(gusset_head(z, axis), gusset_tail(z, axis), q);
        // The click only chooses the connection and its end; the figure returns to the stored
        // setback. With the end at (0, 0), direction (1, 0) and setback 200, it goes to (200, 0).
        const GussetPoint at{e.n.x + r.work.setback * e.u.x, e.n.y + r.work.setback * e.u.y};
        // Taken after the text and the old figure were dealt with, so the new elements start at
        // the current end.
        const int start = plugkit::end_index(0);
        if (!gusset_draw_figure(r, r.work, axis, text, at, start)) {
            plugkit::warning_sound();
            continue;
        }
        gusset_show(start);
    }
}

void gusset_move_or_rewrite(GussetRun& r)
{
    for (;;) {
        plugkit::undo_checkpoint();
        GussetPoint q;
        if (!gusset_pick_prompt("\x8D|\x8D\xDE\x82\xC6\x83{\x83\x8B\x83g\x8C\x8A" /* 鋼材とボルト穴 */, q)) return;
        int axis = -1, text = -1;
        if (!gusset_connection(r, q, r.panel.setback, axis, text)) {
            plugkit::warning_sound();
            continue;
        }
        // The one difference between the two modes: moving keeps the values read from the text,
        // rewriting puts the panel's values in first.
        if (r.mode == kRewriteMode) gusset_take_panel(r, text);
        // gusset_rubber_band reads these three fields while the point is being asked for, so they
        // must be set before ask_point.
        r.rubber = 1;
        r.axis = axis;
        r.param_text = text;
        // The old figure goes before the prompt, so that it does not stand beside the moving
        // preview.
        gusset_delete_figure(r, axis, text);
        plugkit::cursor_codes()[0] = 1;
        plugkit::cursor_codes()[1] = 3;
        const bool placed = plugkit::ask_point("\x8D|\x8D\xDE\x88\xCA\x92u" /* 鋼材位置 */, 1, plugkit::kRubberOwn);
        // Switched off first, then the work area is emptied, so no preview elements remain when
        // the real figure is written.
        r.rubber = 0;
        plugkit::put_end_marker(plugkit::work_area_start());
        if (!placed) continue;
        const GussetPoint at{plugkit::input_point().x, plugkit::input_point().y};
        const int start = plugkit::end_index(0);
        if (!gusset_draw_figure(r, r.work, axis, text, at, start)) {
            plugkit::warning_sound();
            continue;
        }
        // gusset_draw_figure has just put the new setback into r.work; this stores it in the text.
        // In the reverse order the text would keep the old distance.
        gusset_rewrite_text(r, r.work, text);
        gusset_show(start);
        plugkit::modified() = 1;
    }
}

// The outer loop asks for positions, the inner one for the direction at that position. Cancelling
// the direction returns to the position prompt; cancelling the position ends the mode.
void gusset_bolt_mode(GussetRun& r)
{
    for (;;) {
        plugkit::undo_checkpoint();
        r.rubber = 0;
        plugkit::put_end_marker(plugkit::work_area_start());
        plugkit::cursor_codes()[0] = 1;
        plugkit::cursor_codes()[1] = 2;
        if (!plugkit::ask_point("\x83{\x83\x8B\x83g\x88\xCA\x92u" /* ボルト位置 */, 1, plugkit::kNoRubber)) return;
        const plugkit::Point a = plugkit::input_point();
        for (;;) {
            // The preview takes its fixed point from here, so it is set before `rubber` becomes 2.
            r.first_x = a.x;
            r.first_y = a.y;
            r.rubber = 2;
            plugkit::put_end_marker(plugkit::work_area_start());
            plugkit::cursor_codes()[0] = 1;
            plugkit::cursor_codes()[1] = 3;
            const bool placed = plugkit::ask_point("\x83{\x83\x8B\x83g\x8C\xFC\x82\xAB" /* ボルト向き */, 1, plugkit::kRubberOwn);
            r.rubber = 0;
            plugkit::put_end_marker(plugkit::work_area_start());
            if (!placed) break;
            const plugkit::Point b = plugkit::input_point();
            const int start = plugkit::end_index(0);
            // Each row asks for a group of its own, so that its elements hang together; 1 serves
            // when none is returned.
            const int group = plugkit::first_free_group(1);
            if (!gusset_draw_bolt_row(r, r.panel, {a.x, a.y}, {b.x, b.y}, start, group > 0 ? group : 1)) {
                plugkit::warning_sound();
                // Asks for the direction again and keeps the position.
                continue;
            }
            gusset_show(start);
            plugkit::modified() = 1;
            break;
        }
    }
}

}  // namespace

// Returns true only when the get mode has filled the panel. The other modes repeat until their
// prompt is cancelled and then return false.
bool run_gusset_mode(GussetRun& r)
{
    switch (r.mode) {
    case kGetMode: return gusset_get_mode(r);
    case kTransformMode: gusset_transform_mode(r); break;
    case kMoveMode:
    case kRewriteMode: gusset_move_or_rewrite(r); break;
    case kBoltMode: gusset_bolt_mode(r); break;
    default: break;
    }
    r.rubber = 0;
    return false;
}

void gusset_rubber_band()
{
    GussetRun& r = gusset_run();
    ZumenRecord* z = plugkit::drawing();
    // Idle unless a mode has set `rubber`: 1 previews a connection, 2 a bolt row.
    if (z == nullptr || r.rubber == 0) return;
    const int work = plugkit::work_area_start();
    // The preview is rebuilt only in this state; otherwise the work area is drawn as it stands.
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        const GussetPoint p{host<&Xproc::screen_to_world_x_raw>(c.x), host<&Xproc::screen_to_world_y_raw>(c.y)};
        bool ok = false;
        if (r.rubber == 1 && gusset_axis(r, r.axis)) {
            // A copy, because gusset_draw_figure writes the setback into its params and r.work
            // must not change while the pointer moves.
            GussetParams shown = r.work;
            ok = gusset_draw_figure(r, shown, r.axis, r.param_text, p, work);
        } else if (r.rubber == 2) {
            // Preview rows carry group 0; the real row gets its group when it is written.
            ok = gusset_draw_bolt_row(r, r.panel, {r.first_x, r.first_y}, p, work, 0);
        }
        // gusset_draw_figure can fail before it touches the work area, so the marker is set here
        // to keep an earlier preview from being drawn again.
        if (!ok) plugkit::put_end_marker(work);
    }
    z->draw_limit = plugkit::preview_limit();
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), work, 7, plugkit::temp_draw_width(), 0.0, 0.0,
                                      1.0, 1.0, 0.0, 0.0, 0.0);
}

}  // namespace gusset
