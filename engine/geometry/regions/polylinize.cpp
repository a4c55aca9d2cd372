/*
 * Joins loose lines, arcs and polylines end to end and writes every chain behind a new polyline
 * head. PolyLinizeRecords copies the caller's cells, turns them into validated elements, and
 * indexes their end points in a ChainIndex. Chain then keeps taking the nearest untaken element,
 * turns it round if its end is closer than its start, and appends it, after which ChainClosureKind
 * judges the result. The taken mark lives both in the cell's flag byte and in the index, and
 * successful validation clears the cell's bit. The caller's array is written only once nothing can
 * fail any more.
 */
#include "engine/geometry/regions/polylinize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr uint8_t kTakenBit = kFlagTaken;

// The reversed flag leaves the stored angles alone and only changes which of them counts as the
// start. Centre (0, 0), radius 10 and angles 0 to 90 give (10, 0) to (0, 10), or (0, 10) to (10,
// 0) when reversed.
void ArcEnds(const Cgyz* arc, double* sx, double* sy, double* ex, double* ey)
{
    const double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY),
                 r = CellF64(arc, arc_record::kRadius);
    double a = CellF64(arc, arc_record::kStartAngle), b = CellF64(arc, arc_record::kEndAngle);
    if (CellU8(arc, kCellFlag) & kFlagReversed) std::swap(a, b);
    PolarPoint2D(cx, cy, r, a, sx, sy);
    PolarPoint2D(cx, cy, r, b, ex, ey);
}

}  // namespace

// Swaps the two 16-byte blocks that hold the start and end point. Moving raw bytes keeps the
// coordinates bit for bit, so ends that matched exactly still do.
int SwapLineEnds(Cgyz* rec)
{
    uint8_t tmp[16];
    std::memcpy(tmp, CellBytes(rec) + 16, 16);
    std::memcpy(CellBytes(rec) + 16, CellBytes(rec) + 32, 16);
    std::memcpy(CellBytes(rec) + 32, tmp, 16);
    return 1;
}

// Flips only the flag that ArcEnds reads, so a second call restores the record.
int ToggleArcDirection(Cgyz* rec)
{
    SetCellU8(rec, kCellFlag, CellU8(rec, kCellFlag) ^ kFlagReversed);
    return 1;
}

int ValidateLineRecord(Cgyz* rec, int member)
{
    // The comparison is exact: a line of length zero is refused before its flags change, while one
    // shorter than the chaining tolerance still passes.
    if (CellF64(rec, line_record::kStartX) == CellF64(rec, line_record::kEndX) &&
        CellF64(rec, line_record::kStartY) == CellF64(rec, line_record::kEndY))
        return 0;
    // A line shows its direction by the order of its ends, so the reversed bit is cleared along
    // with the child and taken bits.
    uint8_t f = CellU8(rec, kCellFlag) & static_cast<uint8_t>(~(kFlagChild | kFlagReversed | kTakenBit));
    if (member) f |= kFlagChild;
    SetCellU8(rec, kCellFlag, f);
    if (CellU16(rec, kCellCount) == 0) PrimSetCellCount(rec, 1);
    return 1;
}

int ValidateArcRecord(Cgyz* rec, int member)
{
    // This is written before any check, so the cell after rec must belong to the caller even if
    // the arc proves unusable. PolylinizeElementFits and the bounds test in ValidatePolylineRecord
    // make sure of that.
    SetCellU8(rec + 1, kCellType, kKindContinue);
    // Equal angles are refused, but 0 to 360 compares unequal and passes.
    if (CellF64(rec, arc_record::kRadius) <= 0 ||
        CellF64(rec, arc_record::kStartAngle) == CellF64(rec, arc_record::kEndAngle))
        return 0;
    // The reversed bit stays, unlike in a line, because it holds the arc's direction.
    uint8_t f = CellU8(rec, kCellFlag) & static_cast<uint8_t>(~(kFlagChild | kTakenBit));
    if (member) f |= kFlagChild;
    SetCellU8(rec, kCellFlag, f);
    if (CellU16(rec, kCellCount) < 2) PrimSetCellCount(rec, 2);
    return 1;
}

// The walk includes the head at index 0, whose taken bit the polyline case clears. A bad member
// sets ok to 0 without stopping the walk, so usable members after it still get their flags.
int ValidatePolylineRecord(Cgyz* rec)
{
    const int n = PrimCellCount(rec);
    int ok = 1;
    for (int i = 0; i < n; ++i) {
        Cgyz* c = rec + i;
        switch (PrimType(c)) {
        case kPrimEnd:
            // An end cell is accepted only as the last cell of the record; an earlier one
            // contradicts the count.
            if (i < n - 1) return 0;
            return ok;
        case kPrimLine:
            if (!ValidateLineRecord(c, 1)) ok = 0;
            break;
        case kPrimArc:
            // The bounds test comes first so that validation cannot write a second cell outside
            // the record.
            if (i + 1 >= n || !ValidateArcRecord(c, 1)) ok = 0;
            ++i;
            break;
        case kPrimPolyline:
            SetCellU8(c, kCellFlag, CellU8(c, kCellFlag) & static_cast<uint8_t>(~kTakenBit));
            break;
        default:
            break;
        }
    }
    return ok;
}

// Reading the ends also validates, so flags change and a cell count may be raised. A loose line or
// arc loses its child bit, while the members of a polyline get theirs set. When 0 is returned the
// outputs may be partly written, since a polyline can yield its start before its last member is
// refused.
int RecordEndPoints(Cgyz* rec, double* sx, double* sy, double* ex, double* ey)
{
    switch (PrimType(rec)) {
    case kPrimLine:
        if (!ValidateLineRecord(rec, 0)) return 0;
        *sx = CellF64(rec, line_record::kStartX), *sy = CellF64(rec, line_record::kStartY),
        *ex = CellF64(rec, line_record::kEndX), *ey = CellF64(rec, line_record::kEndY);
        return 1;
    case kPrimArc:
        if (!ValidateArcRecord(rec, 0)) return 0;
        ArcEnds(rec, sx, sy, ex, ey);
        return 1;
    case kPrimPolyline: {
        const int n = PrimCellCount(rec);
        if (n < 2 || !ValidatePolylineRecord(rec)) return 0;
        double x, y;
        const Cgyz* first = rec + 1;
        if (PrimType(first) == kPrimLine) {
            *sx = CellF64(first, line_record::kStartX), *sy = CellF64(first, line_record::kStartY);
        } else if (PrimType(first) == kPrimArc && n > 2) {
            ArcEnds(first, sx, sy, &x, &y);
        } else {
            return 0;
        }
        const Cgyz* last = rec + n - 1;
        // The last cell of an arc is its continuation, so step back to the cell with the geometry.
        // With a head, a line and an arc in cells 0 to 3, last moves from 3 to 2.
        if (n >= 3 && PrimType(last) == kKindContinue && PrimType(last - 1) == kPrimArc) last = last - 1;
        if (PrimType(last) == kPrimLine) {
            *ex = CellF64(last, line_record::kEndX), *ey = CellF64(last, line_record::kEndY);
        } else if (PrimType(last) == kPrimArc) {
            ArcEnds(last, &x, &y, ex, ey);
        } else {
            return 0;
        }
        return 1;
    }
    default:
        return 0;
    }
}

// Rebuilds the members back to front in scratch cells and copies them over the old ones, leaving
// the head in place. Head, line A, arc B and B's second cell become head, B toggled, B's second
// cell and A with its ends swapped. If scratch memory is short the record is unchanged.
int ReversePolylineRecord(Cgyz* rec)
{
    const int n = PrimCellCount(rec);
    CellArray scratch;
    if (!scratch.Allocate(n)) return 0;
    Cgyz* out = scratch.data();
    out[0] = rec[0];
    int o = 1;
    for (int i = n - 1; i >= 1; --i) {
        // Going backwards, the second cell of an arc comes up before the arc; it matches neither
        // branch and is copied together with its arc.
        const Cgyz* c = rec + i;
        if (PrimType(c) == kPrimLine) {
            out[o] = *c;
            SwapLineEnds(out + o);
            ++o;
        } else if (PrimType(c) == kPrimArc && i + 1 < n) {
            out[o] = *c;
            ToggleArcDirection(out + o);
            out[o + 1] = rec[i + 1];
            o += 2;
        }
    }
    std::memcpy(rec + 1, out + 1, sizeof(Cgyz) * (o - 1));
    return 1;
}

int ReverseRecord(Cgyz* rec)
{
    switch (PrimType(rec)) {
    case kPrimLine:
        return SwapLineEnds(rec);
    case kPrimArc:
        return ToggleArcDirection(rec);
    case kPrimPolyline:
        return ReversePolylineRecord(rec);
    default:
        return 0;
    }
}

// Both indexes are inclusive. The answer rests on the outer ends of the run and, for short runs,
// on how many elements it has.
int ChainClosureKind(const Cgyz* cells, int first, int last, double tol)
{
    if (PrimType(cells + first) == kPrimPolyline) ++first;
    auto kind_of = [](const Cgyz* c) {
        switch (PrimType(c)) {
        case kPrimCircle: return 0;
        case kPrimLine: return 1;
        case kPrimArc: return 2;
        default: return -1;
        }
    };
    if (first > last) return -1;
    const Cgyz* f = cells + first;
    const int kf = kind_of(f);
    if (kf < 0) return -1;
    // The run may stop on the second cell of an arc or circle; the element itself starts one cell
    // earlier.
    if (last > first && PrimType(cells + last) == kKindContinue &&
        (PrimType(cells + last - 1) == kPrimArc || PrimType(cells + last - 1) == kPrimCircle))
        --last;
    if (first == last) return 0;
    const Cgyz* l = cells + last;
    const int kl = kind_of(l);
    if (kl < 0) return -1;
    auto ends = [](const Cgyz* c, double* sx, double* sy, double* ex, double* ey) {
        if (PrimType(c) == kPrimLine) {
            *sx = CellF64(c, line_record::kStartX), *sy = CellF64(c, line_record::kStartY),
            *ex = CellF64(c, line_record::kEndX), *ey = CellF64(c, line_record::kEndY);
        } else if (PrimType(c) == kPrimArc) {
            ArcEnds(c, sx, sy, ex, ey);
        } else {
            double cx = CellF64(c, arc_record::kCenterX) + CellF64(c, arc_record::kRadius),
                   cy = CellF64(c, arc_record::kCenterY);
            *sx = *ex = cx, *sy = *ey = cy;
        }
    };
    double fsx, fsy, fex, fey, lsx, lsy, lex, ley;
    ends(f, &fsx, &fsy, &fex, &fey);
    ends(l, &lsx, &lsy, &lex, &ley);
    if (std::hypot(fsx - lex, fsy - ley) > tol) return 0;
    // A line with an arc sums to 3 and two arcs to 4. Such a pair can enclose an area, as a half
    // circle and its diameter do. Two lines sum to 2 and need at least three cells, because two
    // lines sharing both ends lie on top of each other.
    if (kf + kl > 2) {
        int elements = 0;
        for (int i = first; i <= last; ++i) {
            const uint8_t t = PrimType(cells + i);
            if (t == kPrimEnd) break;
            if (t == kPrimLine || t == kPrimCircle || t == kPrimArc) ++elements;
        }
        // With two elements both joints must meet. In longer chains the inner joints are not
        // measured here.
        if (elements == 2 && std::hypot(fex - lsx, fey - lsy) > tol) return 0;
    } else if (last - first < 2) {
        return 0;
    }
    return kf;
}

namespace {

// The elements of an array with their current end points, and a bucket
// grid over those points.  The searches answer exactly as walking every
// element in array order would: the nearest end within the tolerance, the
// first in array order on equal distances.
class ChainIndex {
public:
    // The cell member is the index of the record's first cell, and the points follow its current
    // direction, so each reversal of the record needs a matching Swap.
    struct Element {
        int cell;
        double sx, sy, ex, ey;
        bool taken;
    };

    ChainIndex(std::vector<Element> elements, double tol) : e_(std::move(elements)), tol_(tol)
    {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const Element& e : e_) {
            x0 = std::min({x0, e.sx, e.ex}), y0 = std::min({y0, e.sy, e.ey});
            x1 = std::max({x1, e.sx, e.ex}), y1 = std::max({y1, e.sy, e.ey});
        }
        if (e_.empty()) x0 = y0 = x1 = y1 = 0;
        // Aims at about one bucket per element: 100 elements over an extent of 100 by 50 give g =
        // 10, a bucket size of 10 and a grid of 10 by 6.
        const int g = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(e_.size()))));
        // A bucket is at least as wide as the tolerance, so a search touches few of them, and
        // wider than zero, so the divisions hold when all ends coincide.
        size_ = std::max({(x1 - x0) / g, (y1 - y0) / g, tol > 0 ? tol : 0.0, 1e-9});
        x0_ = x0, y0_ = y0;
        nx_ = Bucket((x1 - x0) / size_, g) + 1;
        ny_ = Bucket((y1 - y0) / size_, g) + 1;
        buckets_.assign(static_cast<std::size_t>(nx_) * ny_, {});
        // Insert uses the origin, bucket size and grid dimensions, so filing the ends has to come
        // after them.
        for (int k = 0; k < static_cast<int>(e_.size()); ++k) {
            Insert(k, e_[k].sx, e_[k].sy);
            Insert(k, e_[k].ex, e_[k].ey);
        }
    }

    std::vector<Element>& elements() { return e_; }

    // The untaken element nearest to P by its nearer end, with the
    // distance and whether that end is its end point; -1 when none lies
    // within the tolerance.  skip is left out.
    int Nearest(double px, double py, int skip, double* dist, bool* reversed)
    {
        int best = -1;
        double best_d = 0;
        bool best_rev = false;
        if (tol_ < 0) return -1;
        Visit(px, py, [&](int k) {
            const Element& e = e_[k];
            if (e.taken || k == skip) return;
            const double ds = std::hypot(e.sx - px, e.sy - py), de = std::hypot(e.ex - px, e.ey - py);
            // On a tie the start wins, so the element is not turned without need.
            const bool rev = de < ds;
            const double d = rev ? de : ds;
            if (d > tol_) return;
            // Buckets come up in grid order, so array order on ties has to be enforced by index.
            // An element met twice, once for each end, changes nothing the second time.
            if (best < 0 || d < best_d || (d == best_d && k < best)) best = k, best_d = d, best_rev = rev;
        });
        if (best >= 0) *dist = best_d, *reversed = best_rev;
        return best;
    }

    // Only untaken elements other than k count, so an end can become free once its neighbours are
    // used up, and a closed polyline does not block itself.
    bool FreeEnd(int k, double px, double py)
    {
        double d;
        bool rev;
        return Nearest(px, py, k, &d, &rev) < 0;
    }

    // After a reversal the element's ends change places; the grid keeps
    // both ends, so it stays valid.
    void Swap(int k)
    {
        std::swap(e_[k].sx, e_[k].ex);
        std::swap(e_[k].sy, e_[k].ey);
    }

private:
    // The bucket of a coordinate, taken in double first: ends far apart
    // make cells of any size, and a coordinate far outside the grid (or a
    // search box around one) lands in the border bucket.
    static int Bucket(double v, int buckets)
    {
        const double b = std::floor(v);
        // The negated test also catches NaN, which comes from infinity divided by infinity when
        // the extent overflows; such coordinates share bucket 0.
        if (!(b > 0)) return 0;
        return b >= buckets - 1 ? buckets - 1 : static_cast<int>(b);
    }
    int Col(double x) const { return Bucket((x - x0_) / size_, nx_); }
    int Row(double y) const { return Bucket((y - y0_) / size_, ny_); }
    void Insert(int k, double x, double y)
    {
        auto& b = buckets_[static_cast<std::size_t>(Row(y)) * nx_ + Col(x)];
        // Both ends of an element are inserted one after the other, so checking the last entry is
        // enough to store it once when they share a bucket.
        if (b.empty() || b.back() != k) b.push_back(k);
    }
    template <class F>
    void Visit(double px, double py, F f)
    {
        // The box is slightly wider than the tolerance so that rounding cannot miss a bucket;
        // Nearest applies the exact limit.
        const double r = tol_ * (1 + 1e-9) + 1e-12;
        const int c0 = Col(px - r), c1 = Col(px + r), r0 = Row(py - r), r1 = Row(py + r);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col)
                for (int k : buckets_[static_cast<std::size_t>(row) * nx_ + col]) f(k);
    }

    std::vector<Element> e_;
    double tol_;
    double size_ = 1, x0_ = 0, y0_ = 0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<int>> buckets_;
};

// Chains from P into out; the cells written, -1 for a chain whose ends
// are not lines, circles or arcs.
int Chain(Cgyz* cells, ChainIndex& index, double px, double py, double tol, uint8_t* closed, Cgyz* out)
{
    // The caller must give out room for the cells of all untaken elements and clear closed
    // beforehand, because it is only ever set to 1 here.
    int o = 0;
    for (;;) {
        double d;
        bool rev;
        // Reaching the start point again does not stop the chain; it ends when no untaken element
        // has an end within the tolerance.
        const int k = index.Nearest(px, py, -1, &d, &rev);
        if (k < 0) break;
        auto& e = index.elements()[k];
        Cgyz* rec = cells + e.cell;
        if (rev) {
            if (!ReverseRecord(rec)) return -2;
            // This must precede the reading of e.ex and e.ey below, so that the chain goes on from
            // the far end of the turned element.
            index.Swap(k);
        }
        // The bit is set before the copy, so the cells in out carry it too. Searches look at
        // e.taken instead.
        SetCellU8(rec, kCellFlag, CellU8(rec, kCellFlag) | kTakenBit);
        e.taken = true;
        const int n = PrimCellCount(rec);
        std::memcpy(out + o, rec, sizeof(Cgyz) * n);
        px = e.ex, py = e.ey;
        o += n;
    }
    if (o == 0) return 0;
    const int kind = ChainClosureKind(out, 0, o - 1, tol);
    if (kind == -1) return -1;
    if (kind != 0) *closed = 1;
    return o;
}

// Whether the record at i lies inside the run before it is validated (an
// arc is taken as two cells whatever its count says, and validating one
// marks its second cell).
bool PolylinizeElementFits(const Cgyz* cells, int i, int count)
{
    const Cgyz* rec = cells + i;
    const int n = PrimType(rec) == kPrimArc ? std::max(2, PrimCellCount(rec)) : PrimCellCount(rec);
    return n <= count - i;
}

// Ends that are not numbers, or infinite, join nothing.
bool PolylinizeFiniteEnds(const ChainIndex::Element& e)
{
    // NaN is unequal to everything, so a line from (10, 0) to (NaN, 5) gets through the equality
    // test in ValidateLineRecord and is stopped here.
    return std::isfinite(e.sx) && std::isfinite(e.sy) && std::isfinite(e.ex) && std::isfinite(e.ey);
}

// The elements of the run, validated; false when one is not usable.
bool CollectElements(Cgyz* cells, int count, std::vector<ChainIndex::Element>* out, bool skip_taken)
{
    for (auto& r : WalkRecords(cells, count).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        if (skip_taken && (CellU8(rec, kCellFlag) & kTakenBit)) continue;
        ChainIndex::Element e{i, 0, 0, 0, 0, false};
        if (!PolylinizeElementFits(cells, i, count)) return false;
        if (!RecordEndPoints(rec, &e.sx, &e.sy, &e.ex, &e.ey) || !PolylinizeFiniteEnds(e)) return false;
        // Validation can raise a cell count, so the fit is tested again with the count as it now
        // stands.
        if (i + PrimCellCount(rec) > count) return false;
        out->push_back(e);
    }
    return true;
}

}  // namespace

int ChainRecordsFrom(Cgyz* cells, int count, double x, double y, double tol, uint8_t* closed, Cgyz* out)
{
    std::vector<ChainIndex::Element> elements;
    // Records that are not usable elements are never chained.
    for (auto& r : WalkRecords(cells, count).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        // The mark has to be read before RecordEndPoints, which would clear it and let a later
        // call chain the same record again.
        if (CellU8(rec, kCellFlag) & kTakenBit) continue;
        ChainIndex::Element e{i, 0, 0, 0, 0, false};
        if (PolylinizeElementFits(cells, i, count) && RecordEndPoints(rec, &e.sx, &e.sy, &e.ex, &e.ey) &&
            PolylinizeFiniteEnds(e) && i + PrimCellCount(rec) <= count)
            elements.push_back(e);
    }
    ChainIndex index(std::move(elements), tol);
    const int r = Chain(cells, index, x, y, tol, closed, out);
    // A failed reversal, -2, is reported in the same way as unsuitable ends.
    return r < -1 ? -1 : r;
}

int PolyLinizeRecords(CellArray* array, int* count, double tol, int fill_code, int fill_rgb, int store_closed)
{
    // The negated comparison refuses NaN as well as negative values. With a negative tolerance
    // Nearest finds nothing, and the loop of the second pass would never end.
    if (!array || !count || *count < 0 || *count > array->capacity() || !(tol >= 0)) return 0;
    const int n = *count;
    // Validating and reversing write into the records, so they work on a copy.
    CellArray work;
    if (!work.Allocate(std::max(n, 1))) return 0;
    if (n > 0) std::memcpy(work.data(), array->data(), sizeof(Cgyz) * n);
    CellArray scratch;
    // The largest result comes from n one-cell lines that do not touch, each with its own head,
    // which makes 2 * n cells.
    if (!scratch.Allocate(2 * n + 2)) return 0;
    Cgyz* cells = work.data();
    Cgyz* out = scratch.data();

    std::vector<ChainIndex::Element> elements;
    if (!CollectElements(cells, n, &elements, false)) return 0;
    for (auto& e : elements) SetCellU8(cells + e.cell, kCellFlag, CellU8(cells + e.cell, kCellFlag) & ~kTakenBit);
    ChainIndex index(std::move(elements), tol);
    const int total = static_cast<int>(index.elements().size());

    int o = 0;
    // Writes one chain at out[o]: the members go in from o + 1, and the head is stored once its
    // count is known. The offset o moves on only if something was chained.
    auto chain_from = [&](int k, double px, double py) {
        const Cgyz* start = cells + index.elements()[k].cell;
        Cgyz head{};
        SetCellU8(&head, kCellType, kPrimPolyline);
        // The attributes come from element k, even when a different element is the nearest one at
        // the start point.
        PrimCopyAttributes(&head, start);
        uint8_t closed = 0;
        const int got = Chain(cells, index, px, py, tol, &closed, out + o + 1);
        if (got < 0) return -1;
        if (got == 0) return 0;
        // The head's cell count is a 16-bit field and includes the head, which leaves at most
        // 65534 member cells.
        if (got + 1 > 65535) return -1;
        PrimSetCellCount(&head, got + 1);
        SetCellU8(&head, polyline_record::kKind, kPolyPlain);
        SetCellU8(&head, polyline_record::kFlags, store_closed ? closed : 0);
        if (fill_code != 0) PrimSetFillColor(&head, fill_code, fill_rgb);
        out[o] = head;
        for (auto& member : WalkMembers(out + o, got + 1).AtPastEnd(PastEnd::MeetLast)) {
            Cgyz* m = member.rec;
            SetCellU8(m, kCellFlag, static_cast<uint8_t>((CellU8(m, kCellFlag) | kFlagChild) & ~kTakenBit));
        }
        o += got + 1;
        return got;
    };

    // Chains start at free ends (an end no other element meets), so an open
    // run comes out as one polyline whatever order its elements are in;
    // what is left forms rings and starts anywhere.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < total; ++k) {
            const auto& e = index.elements()[k];
            if (e.taken) continue;
            double px = e.sx, py = e.sy;
            if (pass == 0) {
                // Take (10, 0)-(20, 0) listed before (0, 0)-(10, 0). The first line's start meets
                // the second, but its end is free, so the chain starts at (20, 0), turns both
                // lines and runs to (0, 0) as one polyline.
                if (index.FreeEnd(k, e.sx, e.sy)) {
                } else if (index.FreeEnd(k, e.ex, e.ey)) {
                    px = e.ex, py = e.ey;
                } else {
                    continue;
                }
            }
            // Each chain takes at least the nearest element at distance 0,
            // so this ends; the element itself may join a later chain.
            do {
                if (chain_from(k, px, py) < 0) return 0;
            } while (pass == 1 && !index.elements()[k].taken);
        }
    }

    if (o > array->capacity()) {
        // A capacity of 5 that must hold 10 cells grows to 1029. Nothing has been written to the
        // caller's array before this last step that can fail.
        int cap = array->capacity();
        while (cap <= o) cap += 1024;
        if (!array->Resize(cap)) return 0;
    }
    std::memcpy(array->data(), out, sizeof(Cgyz) * o);
    *count = o;
    return 1;
}
