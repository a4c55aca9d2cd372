// Cutting by a rectangle or a circle into result lists.
#include "main/drawlib/geometry/cutting.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/search_filter.h"
#include "main/drawlib/text/text_box_source.h"
#include "main/base/basic_utils.h"

namespace {

// Largest number of slots in one scratch list; 0 means no such limit.
int g_scratch_limit = 0;

// The values from 0 up are indexes into Cutter::lists_.
enum Collection { NONE = -1, SOURCES = 0, INSIDE = 1, OUTSIDE = 2 };

// Maps one mode digit to the list to write: mode 123 asks for sources, inside parts and outside
// parts, in this order. 3 and 5 share a list; how they differ is decided in Cutter.
int collection_of(int digit)
{
    switch (digit) {
    case 1:
        return SOURCES;
    case 2:
        return INSIDE;
    case 3:
    case 5:
        return OUTSIDE;
    default:
        return NONE;
    }
}

struct Attributes {
    int layer, group, color, style;
};

struct LinePiece {
    double x1, y1, x2, y2;
    bool inside;
    bool whole;  // the whole source line, nothing cut away
};

// Angles are in degrees; a1 is larger than a2 for a piece joined across 360.
struct ArcPiece {
    double a1, a2;
    bool inside;
};

// One scratch drawing collecting a result list from position 0.
class Scratch {
public:
    Scratch() = default;
    // A copy would give the same scratch drawing back twice.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { close(); }

    bool open()
    {
        handle_ = scratch_drawing_take();
        if (!handle_) return false;
        // If the lock fails the handle stays set, so close() still gives the drawing back, without
        // unlocking it.
        z_ = ymor_lock(handle_);
        return z_ != nullptr;
    }
    void close()
    {
        // Makes a second close harmless: cut() closes the lists early and the destructor calls
        // this again.
        if (!handle_) return;
        if (z_) ymor_unlock(handle_);
        scratch_drawing_give(handle_);
        handle_ = nullptr;
        z_ = nullptr;
    }
    ZumenRecord* get() const { return z_; }
    int size() const { return pos_; }

    bool line(const Attributes& a, const LinePiece& p, const ZumenRecord* source, int index)
    {
        if (!room(1)) return false;
        const int at = xtov_line_set_d(z_, nullptr, pos_, a.layer, a.group, a.color, a.style,
                                       p.x1, p.y1, p.x2, p.y2, 0);
        // Any other position than the expected one means the line was not added to this list.
        if (at != pos_) return false;
        // Only an uncut line takes over the link attributes of its source; pieces go without them.
        if (p.whole) xtov_copy_link_attrs(source, index, z_, at);
        return advance(1);
    }
    bool arc(const Attributes& a, double cx, double cy, double r, double a1, double a2)
    {
        // An arc takes two slots, a line one.
        if (!room(2)) return false;
        if (!xtov_arc_write(z_, pos_, a.layer, a.group, a.color, a.style, cx, cy, r, a1, a2))
            return false;
        return advance(2);
    }
    bool copy(ZumenRecord* source, int index, int count)
    {
        if (!room(count)) return false;
        if (xtov_bridge(source, index, index + count - 1, z_, pos_) < 0) return false;
        return advance(count);
    }

private:
    bool room(int count)
    {
        if (g_scratch_limit > 0 && pos_ + count > g_scratch_limit) return false;
        return extend_max(z_, pos_) == 1;
    }
    bool advance(int count)
    {
        pos_ += count;
        // The slot behind the last primitive has to exist as well, because the end marker goes
        // there. It is rewritten after each addition, so the next primitive overwrites the old
        // marker.
        if (pos_ > z_->mat) return false;
        z_->slot_array[0][pos_] = SLOT_END;
        return true;
    }

    ZumenHandle handle_ = nullptr;
    ZumenRecord* z_ = nullptr;
    int pos_ = 0;
};

// What the cutting shape decides; the rectangle and the circle implement it.
class Shape {
public:
    virtual ~Shape() = default;
    // False when the line counts as outside (not cut); else its pieces.
    virtual bool line_pieces(double x1, double y1, double x2, double y2,
                             std::vector<LinePiece>& out) const = 0;
    // False when no piece of the arc lies inside; else its pieces.
    virtual bool arc_pieces(double cx, double cy, double r, double a1, double a2,
                            std::vector<ArcPiece>& out) const = 0;
    virtual bool holds(double x, double y) const = 0;  // edges included
    virtual int frame_slots() const = 0;
    virtual void write_frame(ZumenRecord* z, int at, int group) const = 0;
};

class RectShape : public Shape {
public:
    RectShape(double xmin, double ymin, double xmax, double ymax)
        : xmin_(xmin), ymin_(ymin), xmax_(xmax), ymax_(ymax)
    {
    }
    bool line_pieces(double x1, double y1, double x2, double y2,
                     std::vector<LinePiece>& out) const override
    {
        double cx1, cy1, cx2, cy2;
        int r = xtov_line_cut_by_rect(xmin_, ymin_, xmax_, ymax_, x1, y1, x2, y2, &cx1, &cy1,
                                      &cx2, &cy2);
        // A line lying on an edge is not cut.
        if (x1 == x2 && (x1 == xmin_ || x1 == xmax_)) r = 0;
        if (y1 == y2 && (y1 == ymin_ || y1 == ymax_)) r = 0;
        if (r == 0) return false;
        // For a rectangle from 0 to 10, the line (-5,5)-(15,5) gives the inside piece (0,5)-(10,5)
        // first, then the outside pieces (-5,5)-(0,5) and (10,5)-(15,5).
        out.push_back({cx1, cy1, cx2, cy2, true, r == 1});
        // An exact comparison is right here, since the clipper hands back an end it did not move
        // unchanged.
        if (x1 != cx1 || y1 != cy1) out.push_back({x1, y1, cx1, cy1, false, false});
        if (cx2 != x2 || cy2 != y2) out.push_back({cx2, cy2, x2, y2, false, false});
        return true;
    }
    bool arc_pieces(double cx, double cy, double r, double a1, double a2,
                    std::vector<ArcPiece>& out) const override
    {
        int count = 0, flags[9];
        double angles[10];
        if (!xfc_arc_clip_by_rect(xmin_, ymin_, xmax_, ymax_, cx, cy, r, a1, a2, &count, flags,
                                  angles))
            return false;
        for (int p = 0; p + 1 < count; ++p) out.push_back({angles[p], angles[p + 1], flags[p] == 1});
        return true;
    }
    bool holds(double x, double y) const override
    {
        return xtov_point_outcode(x, y, xmin_, ymin_, xmax_, ymax_) == 0;
    }
    int frame_slots() const override { return 4; }
    void write_frame(ZumenRecord* z, int at, int group) const override
    {
        // The fifth corner repeats the first so that the fourth side closes the frame.
        const double xs[5] = {xmin_, xmax_, xmax_, xmin_, xmin_};
        const double ys[5] = {ymin_, ymin_, ymax_, ymax_, ymin_};
        for (int k = 0; k < 4; ++k)
            xtov_set_line(z, nullptr, 0, at + k, xs[k], ys[k], xs[k + 1], ys[k + 1],
                          z->active_layer, group, z->active_color, z->active_style);
    }

private:
    double xmin_, ymin_, xmax_, ymax_;
};

class CircleShape : public Shape {
public:
    CircleShape(double cx, double cy, double r) : cx_(cx), cy_(cy), r_(r) {}
    bool line_pieces(double x1, double y1, double x2, double y2,
                     std::vector<LinePiece>& out) const override
    {
        int count = 0, flags[3];
        double xs[4], ys[4];
        const int r = xtov_line_cut_by_circle(cx_, cy_, r_, x1, y1, x2, y2, &count, flags, xs, ys,
                                              0.0);
        if (r == 0) return false;
        for (int p = 0; p + 1 < count; ++p) {
            // A crossing at a line's end leaves a piece of no length: no
            // line is made of it.
            if (r == 2 && host_round_nearest(xs[p]) == host_round_nearest(xs[p + 1]) &&
                host_round_nearest(ys[p]) == host_round_nearest(ys[p + 1]))
                continue;
            out.push_back({xs[p], ys[p], xs[p + 1], ys[p + 1], flags[p] == 1, r == 1});
        }
        return true;
    }
    bool arc_pieces(double cx, double cy, double r, double a1, double a2,
                    std::vector<ArcPiece>& out) const override
    {
        // An arc on the cutting circle itself is not cut.
        if (cx == cx_ && cy == cy_ && r == r_) return false;
        int count = 0, flags[3];
        double angles[4];
        // The cutting circle goes first, as a full arc, so the angles that come back are those of
        // the drawing's arc.
        if (!xfc_arc_clip_by_arc(cx_, cy_, r_, 0.0, 360.0, cx, cy, r, a1, a2, &count, flags,
                                 angles))
            return false;
        for (int p = 0; p + 1 < count; ++p) out.push_back({angles[p], angles[p + 1], flags[p] == 1});
        return true;
    }
    bool holds(double x, double y) const override
    {
        return std::sqrt((x - cx_) * (x - cx_) + (y - cy_) * (y - cy_)) <= r_;
    }
    int frame_slots() const override { return 2; }
    void write_frame(ZumenRecord* z, int at, int group) const override
    {
        xtov_set_arc(z, nullptr, 0, at, cx_, cy_, r_, 0.0, 360.0, z->active_layer, group,
                     z->active_color, z->active_style);
    }

private:
    double cx_, cy_, r_;
};

struct Digits {
    int d[3];
    explicit Digits(int value)
    {
        // Negative values count as 0, and digits above the hundreds are dropped: 1235 gives 2, 3,
        // 5.
        if (value < 0) value = 0;
        d[0] = value / 100 % 10;
        d[1] = value / 10 % 10;
        d[2] = value % 10;
    }
    bool has(int digit) const { return d[0] == digit || d[1] == digit || d[2] == digit; }
};

class Cutter {
public:
    // Digit 3 collects only what is cut off from crossing lines and arcs; digit 5 also collects
    // primitives that are outside as a whole. The shape is held by reference and must outlive the
    // Cutter.
    Cutter(ZumenRecord* z, int end, const Shape& shape, const Digits& mode)
        : z_(z), end_(end), shape_(shape), sources_(mode.has(1)), inside_(mode.has(2)),
          outside_(mode.has(3) || mode.has(5)), outside_whole_(mode.has(5))
    {
    }
    bool open() { return lists_[0].open() && lists_[1].open() && lists_[2].open(); }
    Scratch& list(int collection) { return lists_[collection]; }
    const std::vector<int>& taken() const { return taken_; }

    // Handles the primitive at i; false when a result did not fit.
    bool cut(int i)
    {
        const Attributes a{pw::layer_of(z_, i), z_->slot_array[1][i] & 0xFFFF,
                           (z_->slot_array[2][i] >> 8) & 0xFF, z_->slot_array[2][i] & 0xFF};
        const int k = xtov_slot_count(z_, i);
        // A primitive whose slots would run over the end marker is damaged:
        // it stays where it is.
        if (k > end_ - i) return true;
        switch (zumen_kind(z_, i)) {
        case KIND_LINE:
            return cut_line(i, a);
        case KIND_ARC:
            return cut_arc(i, a);
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            double xs[4], ys[4];
            // The rough corners come first, and the exact box is computed only when one of them or
            // the point in words 3 and 4 is inside. A nonzero result means the corners are exact
            // already.
            const int exact = drawlib_text_box_rough(z_, i, xs, ys, 1);
            bool near = shape_.holds(pw::word(z_, 3, i), pw::word(z_, 4, i));
            for (int c = 0; c < 4 && !near; ++c) near = shape_.holds(xs[c], ys[c]);
            bool inside = false;
            if (near) {
                if (!exact) drawlib_text_box_exact(z_, i, xs, ys);
                inside = all_held(xs, ys);
            }
            return whole(i, k, inside);
        }
        case KIND_MULTI: {
            double xs[6], ys[6];
            // The arrays have six entries, but only the first four corners are tested.
            xtov_frame_corners(z_, i, xs, ys);
            return whole(i, k, all_held(xs, ys));
        }
        default:
            // Other kinds enter no list and stay in the drawing.
            return true;
        }
    }

private:
    bool all_held(const double* xs, const double* ys) const
    {
        // Four corners are enough because both shapes are convex: what lies between held corners
        // is held too.
        for (int c = 0; c < 4; ++c)
            if (!shape_.holds(xs[c], ys[c])) return false;
        return true;
    }

    bool take(int i, int k)
    {
        // Without digit 1 the sources stay in the drawing. With it they are copied first and only
        // noted here; cut() deletes them later.
        if (!sources_) return true;
        if (!lists_[SOURCES].copy(z_, i, k)) return false;
        taken_.push_back(i);
        return true;
    }

    bool whole(int i, int k, bool inside)
    {
        if (k <= 0) return true;
        // Texts and frames are not split. One that is partly inside goes to the outside list, if
        // digit 5 asks for it, and is not taken from the drawing.
        if (inside) return (!inside_ || lists_[INSIDE].copy(z_, i, k)) && take(i, k);
        return !outside_whole_ || lists_[OUTSIDE].copy(z_, i, k);
    }

    bool cut_line(int i, const Attributes& a)
    {
        const double x1 = pw::word(z_, 3, i), y1 = pw::word(z_, 4, i);
        const double x2 = pw::word(z_, 5, i), y2 = pw::word(z_, 6, i);
        pieces_.clear();
        if (!shape_.line_pieces(x1, y1, x2, y2, pieces_)) {
            // An uncut line outside is stored as whole, so it keeps its link attributes.
            if (!outside_whole_) return true;
            return lists_[OUTSIDE].line(a, {x1, y1, x2, y2, false, true}, z_, i);
        }
        for (const LinePiece& p : pieces_) {
            if (p.inside ? !inside_ : !outside_) continue;
            if (!lists_[p.inside ? INSIDE : OUTSIDE].line(a, p, z_, i)) return false;
        }
        // The source is taken after its pieces are stored, even when the mode asks for no piece
        // list.
        return take(i, 1);
    }

    bool cut_arc(int i, const Attributes& a)
    {
        const double cx = pw::arc_cx(z_, i), cy = pw::arc_cy(z_, i), r = pw::arc_r(z_, i);
        const double s = pw::arc_start(z_, i), e = pw::arc_end(z_, i);
        double a1 = s, a2 = e;
        // Equal angles stand for a full circle.
        if (a1 == a2) {
            a1 = 0.0;
            a2 = 360.0;
        }
        // Keeps the angles rising across 360: 350 to 10 becomes 350 to 370.
        if (a1 > a2) a2 += 360.0;
        arcs_.clear();
        if (!shape_.arc_pieces(cx, cy, r, a1, a2, arcs_)) {
            if (!outside_whole_) return true;
            // An uncut arc is written with its own angles, not with the adjusted ones.
            return lists_[OUTSIDE].arc(a, cx, cy, r, s, e);
        }
        for (const ArcPiece& p : arcs_) {
            if (p.inside ? !inside_ : !outside_) continue;
            if (!lists_[p.inside ? INSIDE : OUTSIDE].arc(a, cx, cy, r, p.a1, p.a2)) return false;
        }
        return take(i, 2);
    }

    ZumenRecord* z_;
    int end_;
    const Shape& shape_;
    bool sources_, inside_, outside_, outside_whole_;
    Scratch lists_[3];
    std::vector<int> taken_;
    std::vector<LinePiece> pieces_;
    std::vector<ArcPiece> arcs_;
};

void add_frames(ZumenRecord* z, int start, const Shape& shape, int frame_mode)
{
    const Digits f(frame_mode);
    // The tens and units digits each name a result list, 1 to 3, that gets a frame. The hundreds
    // digit names a list that gets none if it is empty: 112 frames list 1 unless empty, and list 2
    // in any case.
    if (!(f.d[1] >= 1 && f.d[1] <= 3) && !(f.d[2] >= 1 && f.d[2] <= 3)) return;
    // Fetched once, so both frames share a group, and not at all when no frame is wanted.
    const int group = xtov_get_aki(z, "SEGMENT", 1);
    for (const int digit : {f.d[1], f.d[2]}) {
        if (digit < 1 || digit > 3) continue;
        // The result lists of this cut follow the end marker of its list.
        const int a = xtov_find_end(z, start);
        // The ends are searched again for each digit, because the first frame moves whatever lies
        // behind it.
        const int b = xtov_find_end(z, a + 1);
        const int c = xtov_find_end(z, b + 1);
        if (a < 0 || b < 0 || c < 0) return;
        const int at = (digit == 1 ? a : digit == 2 ? b : c) + 1;
        if (digit == f.d[0] && zumen_type16(z, at) == -1) continue;
        // The gap must move everything up to this marker, or the lists behind the frame would be
        // overwritten.
        const int last = xtov_find_end(z, c + 1);  // the end marker of list 3
        if (last < 0 || !xtov_open_gap(z, at, last, shape.frame_slots())) return;
        shape.write_frame(z, at, group);
    }
}

int cut(ZumenRecord* z, int start, int mode_value, const Shape& shape, int frame_mode)
{
    const int s = start < 0 ? 0 : start;
    xtov_set_guards(z);
    const int e = xtov_find_end(z, s);
    if (e < 0) {
        if (s + 2 <= z->mat)
            for (int k = 0; k < 3; ++k) z->slot_array[0][s + k] = SLOT_END;
        return s;
    }
    if (e + 2 >= z->mat) return 0;
    // The two slots behind the end marker are put back on failure.
    const int32_t kept[2] = {z->slot_array[0][e + 1], z->slot_array[0][e + 2]};
    z->slot_array[0][e + 1] = SLOT_END;
    z->slot_array[0][e + 2] = SLOT_END;

    const Digits mode(mode_value);
    Cutter cutter(z, e, shape, mode);
    if (!cutter.open()) return 0;
    auto fail = [&]() {
        z->slot_array[0][e + 1] = kept[0];
        z->slot_array[0][e + 2] = kept[1];
        return 0;
    };

    host_poll_escape(200);
    // Results go only to the scratch drawings in this loop, so stopping on Escape or on a full
    // list leaves the primitives as they were.
    for (int i = s; i < e; ++i) {
        if (host_poll_escape(0)) return fail();
        // Slots without a positive type start no primitive; the search filter can leave out
        // others.
        if (zumen_type16(z, i) <= 0 || !xtov_filter_pass(z, i)) continue;
        if (!cutter.cut(i)) return fail();
    }

    // Room for the result lists behind the list, before anything changes.
    long long total = 3 + 2LL * shape.frame_slots() + 10;
    // A digit that occurs twice is counted twice, because its list is also written twice.
    for (const int digit : mode.d)
        if (collection_of(digit) != NONE) total += cutter.list(collection_of(digit)).size() + 1;
    // A list starting below max may make the drawing grow; one starting at or beyond it has to fit
    // under the fixed bound mat.
    if (s < z->max) {
        const long long needed = e + total + 600;
        // Keeps the conversion of needed to int below in range.
        if (needed > 2000000000LL) return fail();
        if (!zumen_ensure_capacity(z, static_cast<int>(needed),
                                   static_cast<int>(needed) + ZUMEN_GROWTH_STEP))
            return fail();
    } else if (e + total > z->mat) {
        return fail();
    }

    // The noted positions hold only until the list is packed, so all deletions come before the
    // packing.
    for (const int i : cutter.taken()) xtov_delete_primitive(z, i);
    if (s < z->max) xtov_gpack(z, s, s - 1, -1);

    int marks[3];
    for (int d = 0; d < 3; ++d) {
        // Each turn frees the end it finds, so the next search runs on to the end of the list just
        // added. With the source list ending at 20 and five slots copied to 21 to 25, the next end
        // is 26 and the second list starts at 27.
        const int p = xtov_find_end(z, s);
        z->slot_array[0][p] = SLOT_FREE;
        marks[d] = p;
        const int collection = collection_of(mode.d[d]);
        if (collection != NONE)
            xtov_bridge(cutter.list(collection).get(), 0, -1, z, p + 1);
        else
            z->slot_array[0][p + 1] = SLOT_END;
    }
    // Turning the three freed slots back into end markers separates the source list and the three
    // result lists again.
    for (const int p : marks) z->slot_array[0][p] = SLOT_END;
    for (int c = 0; c < 3; ++c) cutter.list(c).close();

    // The frames need the restored markers to find their lists. A frame that does not fit is left
    // out, and the result is still 1.
    add_frames(z, s, shape, frame_mode);
    return 1;
}

}  // namespace

void drawlib_set_cut_scratch_limit(int slots) { g_scratch_limit = slots > 0 ? slots : 0; }

int xtov_copy_link_attrs(const ZumenRecord* source, int index, ZumenRecord* target,
                         int target_index)
{
    auto upper = [](int32_t v) { return static_cast<uint32_t>(v) & 0xFFFF0000u; };
    int32_t& w2 = target->slot_array[2][target_index];
    // The low half, with colour and style, stays the target's own; only the upper half comes from
    // the source.
    w2 = static_cast<int32_t>((static_cast<uint32_t>(w2) & 0xFFFFu) | upper(source->slot_array[2][index]));
    const int kind = zumen_kind(source, index);
    // Texts carry more of this in the upper half of word 6 of their second slot, so the target
    // must already hold both slots of a text.
    if (kind == KIND_TEXT_SB || kind == KIND_TEXT_DB) {
        int32_t& w6 = target->slot_array[6][target_index + 1];
        w6 = static_cast<int32_t>((static_cast<uint32_t>(w6) & 0xFFFFu) |
                                  upper(source->slot_array[6][index + 1]));
    }
    return 1;
}

int xtov_open_gap(ZumenRecord* z, int index, int last, int count)
{
    if (last < 0) last = xtov_find_end(z, 1 - last);
    // A failed search for the end, which leaves last negative, is refused here too.
    if (index < 0 || last < index || count < 0) return 0;
    if (count == 0) return 1;
    // Below mau the drawing may grow, and 500 slots are kept spare; from mau on the bound is fixed
    // and 10 are kept.
    if (index < z->mau) {
        if (last + count + 500 > z->max &&
            !zumen_ensure_capacity(z, last + count + 500, z->max + ZUMEN_GROWTH_STEP))
            return 0;
    } else if (last + count + 10 > z->mat) {
        return 0;
    }
    // The slot at last moves as well, and with it the end marker. With index 10, last 14 and count
    // 4, slots 10 to 14 move to 14 to 18, and 10 to 13 become free.
    const size_t n = static_cast<size_t>(last - index + 1);
    for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
        std::memmove(z->slot_array[w] + index + count, z->slot_array[w] + index, n * sizeof(int32_t));
    // Only word 0 is reset; the other words keep their old contents until the caller writes the
    // new primitives.
    for (int k = 0; k < count; ++k) z->slot_array[0][index + k] = SLOT_FREE;
    return 1;
}

// The bounds must be in order, xmin <= xmax and ymin <= ymax, since the clipping uses them as
// given.
int xtov_kiritori_by_rect(ZumenRecord* z, int start, int mode, double xmin, double ymin,
                          double xmax, double ymax, int frame_mode)
{
    // The temporary shape lives until cut() returns, which is as long as the Cutter refers to it.
    return cut(z, start, mode, RectShape(xmin, ymin, xmax, ymax), frame_mode);
}

// With a radius of 0 or less, arcs count as outside.
int xtov_kiritori_by_circle(ZumenRecord* z, int start, int mode, double cx, double cy,
                            double radius, int frame_mode)
{
    return cut(z, start, mode, CircleShape(cx, cy, radius), frame_mode);
}
