// NOBASHI's gathering and moving.  The elements the segment touches are
// gathered behind the list (the former end marker becomes the separator
// -2 that list walks pass over); the followers among them are copied out
// behind those into the block from block_first + 1 to block_last - 1, the
// band's copies behind the block.  The reference copy of the segment lies
// at the work index.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/nobashi.h"
#include "plugins/sheets/durira/durira_inputs.h"

namespace durira {

namespace {

constexpr double kNobashiTouch = 2.0;
constexpr int kNobashiLine = 2, kNobashiArc = 3, kNobashiText = 5;
// Kinds the touching search looks at: lines, circles and arcs, texts.
constexpr int32_t kNobashiKinds = (1 << (kNobashiLine - 1)) | (1 << (kNobashiArc - 1)) | (1 << (kNobashiText - 1));
constexpr int32_t kNobashiSeparator = -2;

int32_t* nobashi_word(int w) { return plugkit::drawing()->slot_array[w]; }
int nobashi_kind(int i) { return (nobashi_word(0)[i] >> 8) & 0xFF; }
int nobashi_type(int i) { return static_cast<int16_t>(nobashi_word(0)[i] & 0xFFFF); }
int nobashi_link_key(int i) { return static_cast<int>((static_cast<uint32_t>(nobashi_word(2)[i]) >> 16) & 0xFFFF); }
Vec nobashi_point(int i, int w) { return {double(nobashi_word(w)[i]), double(nobashi_word(w + 1)[i])}; }

double nobashi_off_line(Vec p, Vec a, Vec b)
{
    const Vec f = foot_point(p, a, b);
    return std::hypot(p.x - f.x, p.y - f.y);
}

void nobashi_shift(int i, int w, Vec d)
{
    nobashi_word(w)[i] = stored_round(nobashi_word(w)[i] + d.x);
    nobashi_word(w + 1)[i] = stored_round(nobashi_word(w + 1)[i] + d.y);
}

// The kind rules of a move: a line's second end (the one at the segment),
// the first point of a circle, arc or text.
void nobashi_shift_element(int i, Vec d)
{
    const int kind = nobashi_kind(i);
    if (kind == kNobashiLine)
        nobashi_shift(i, 5, d);
    else if (kind == kNobashiArc || kind == kNobashiText)
        nobashi_shift(i, 3, d);
}

// The reference copy appended at slot `at`, moved by d, the end marker
// behind it; the slot after it.
int nobashi_append_segment(int at, Vec d)
{
    ZumenRecord* z = plugkit::drawing();
    plugkit::put_end_marker(at);
    const int c = plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::work_area_start(), at);
    if (c < 0) return at;
    nobashi_shift(c, 3, d);
    nobashi_shift(c, 5, d);
    const int next = c + std::max(1, plugkit::host<&Xproc::host_primitive_span>(z, c));
    plugkit::put_end_marker(next);
    return next;
}

// The picked segment itself, left in the list when it stays: it lies on
// its own line and would otherwise be stretched as a follower.
bool nobashi_is_reference(int i)
{
    const int ref = plugkit::work_area_start();
    for (int w = 0; w < 7; ++w)
        if (nobashi_word(w)[i] != nobashi_word(w)[ref]) return false;
    return true;
}

}  // namespace

bool nobashi_filter(int i)
{
    const NobashiRun& r = nobashi();
    const int ref = plugkit::work_area_start();
    if (r.by_layer != 0 && (nobashi_word(0)[i] & 0xFF) != (nobashi_word(0)[ref] & 0xFF)) return false;
    if (r.by_group != 0 && (nobashi_word(1)[i] & 0xFFFF) != (nobashi_word(1)[ref] & 0xFFFF)) return false;
    if (r.by_colour != 0 && ((nobashi_word(2)[i] >> 8) & 0xFF) != ((nobashi_word(2)[ref] >> 8) & 0xFF)) return false;
    if (r.by_style != 0 && (nobashi_word(2)[i] & 0xFF) != (nobashi_word(2)[ref] & 0xFF)) return false;
    return true;
}

int nobashi_copy_out(int i, int dest, bool remove)
{
    ZumenRecord* z = plugkit::drawing();
    plugkit::put_end_marker(dest);
    const int n = plugkit::host<&Xproc::host_primitive_span>(z, i);
    const int at = plugkit::host<&Xproc::host_copy_primitive>(z, i, dest);
    if (at < 0 || n <= 0) return -1;
    if (remove) plugkit::host<&Xproc::delete_primitive_current>(i);
    return at + n;
}

int nobashi_gather(Vec a, Vec b, int key)
{
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    z->by_lock_layer = 1;
    z->by_command = kNobashiKinds;
    x->gather_first = plugkit::host<&Xproc::xtov_gcltrn>(z, 0, a.x, a.y, b.x, b.y, kNobashiTouch, kNobashiTouch);
    z->by_command = -1;
    z->by_ura_layer = 0;
    z->by_lock_layer = 0;

    const int e = plugkit::end_index(0);
    if (e < 0) return 0;
    x->block_first = e;
    nobashi_word(0)[e] = kNobashiSeparator;
    plugkit::put_end_marker(z->mat);
    plugkit::pack_from() = e + 1;
    plugkit::pack_to() = plugkit::end_index(e + 1);
    x->block_last = plugkit::host<&Xproc::pack_command_range>();
    if (x->block_last - x->block_first <= 1) {
        // Nothing touched: the end marker as it was.
        plugkit::put_end_marker(e);
        x->block_last = e;
        return 0;
    }
    int c = x->block_last + 1;
    for (int i = x->block_first + 1; i < x->block_last && c >= 0; ++i) {
        if (nobashi_type(i) <= 0 || !nobashi_filter(i)) continue;
        const int kind = nobashi_kind(i);
        if (kind == kNobashiLine && !nobashi().follow && nobashi_is_reference(i)) continue;
        if (kind == kNobashiLine) {
            const Vec p1 = nobashi_point(i, 3), p2 = nobashi_point(i, 5);
            const double d1 = nobashi_off_line(p1, a, b), d2 = nobashi_off_line(p2, a, b);
            if (!(d1 <= kNobashiTouch || d2 <= kNobashiTouch)) continue;
            if (d2 > d1) {
                // The end at the segment is always the second one.
                for (int w : {3, 4}) std::swap(nobashi_word(w)[i], nobashi_word(w + 2)[i]);
            }
        } else if (kind == kNobashiArc) {
            if (nobashi_off_line(nobashi_point(i, 3), a, b) > kNobashiTouch) continue;
        }
        c = nobashi_copy_out(i, c, true);
    }
    if (c < 0) c = plugkit::end_index(x->block_last + 1);
    plugkit::put_end_marker(c);
    x->block_first = x->block_last;
    x->block_last = c;
    if (key != 0) {
        // The texts linked to the segment itself move with it.
        for (int i = 0; i < x->block_first && c >= 0; ++i) {
            if (nobashi_type(i) <= 0 || nobashi_kind(i) != kNobashiText || !nobashi_filter(i)) continue;
            if (nobashi_link_key(i) != key) continue;
            c = nobashi_copy_out(i, c, true);
        }
        if (c < 0) c = plugkit::end_index(x->block_last);
        plugkit::put_end_marker(c);
        x->block_last = c;
    }
    const int n = x->block_last - x->block_first - 1;
    return n >= 1 ? n : 0;
}

Vec nobashi_vector(Vec target)
{
    const int ref = plugkit::work_area_start();
    const Vec f = foot_point(target, nobashi_point(ref, 3), nobashi_point(ref, 5));
    const NobashiRun& r = nobashi();
    return {target.x - f.x + r.offset.x, target.y - f.y + r.offset.y};
}

void nobashi_move(Vec d)
{
    Xval* x = plugkit::xv();
    const int first = x->block_first, last = x->block_last;
    for (int e = first + 1; e < last; ++e) {
        if (nobashi_type(e) <= 0) continue;
        const int key = nobashi_link_key(e);
        if (nobashi_kind(e) == kNobashiLine && key != 0) {
            // A dimension text of a stretched line keeps to its middle.
            for (int s = 0; s < first; ++s) {
                const int t = nobashi_type(s);
                if (t == -1) break;
                if (t <= 0 || nobashi_kind(s) != kNobashiText || nobashi_link_key(s) != key) continue;
                plugkit::last_primitive() = s;
                plugkit::draw_mode() = 2;
                plugkit::host<&Xproc::host_draw_current_primitive>();
                nobashi_shift(s, 3, {d.x / 2, d.y / 2});
            }
        }
        nobashi_shift_element(e, d);
    }
    nobashi_append_segment(last, d);
}

void nobashi_band(double x, double y, int first, int last)
{
    ZumenRecord* z = plugkit::drawing();
    const Vec d = nobashi_vector({x, y});
    int c = last + 1;
    for (int k = first + 1; k < last; ++k) {
        if (nobashi_type(k) <= 0) continue;
        plugkit::put_end_marker(c);
        const int at = plugkit::host<&Xproc::host_copy_primitive>(z, k, c);
        if (at < 0) break;
        nobashi_shift_element(at, d);
        c = at + std::max(1, plugkit::host<&Xproc::host_primitive_span>(z, at));
    }
    nobashi_append_segment(c, d);
}

}  // namespace durira
