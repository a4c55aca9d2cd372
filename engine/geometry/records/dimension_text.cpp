/*
 * Searches cell arrays for records by the 16-bit numbers they carry, resolves inherited
 * attributes, and computes where a dimension text goes. The searches walk the records in array
 * order and give the index of the first match, or -1; the two index builders collect the same
 * first matches for all ids in one walk. The line and arc placements share their steps: take the
 * text direction, decide from it whether the text would read upside down, work out the side
 * offset, and then turn the text by 180 degrees if needed. Nothing is kept between calls.
 */
#include "engine/geometry/records/dimension_text.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kDimensionTextDegree = 3.14159265358979323846 / 180.0;

bool IsText(const Cgyz* r) { return PrimType(r) == kPrimText || PrimType(r) == kPrimNumText; }

// The visitor gets indices relative to cells, not to start, and ends the walk by returning false.
// A null array visits nothing, so the searches built on this return -1.
template <class Visit>
void WalkInto(const Cgyz* cells, int count, int start, Visit visit)
{
    if (!cells) return;
    PrimWalk(cells, start, count, PrimStep::IntoAll, visit);
}

// d is the text direction relative to the reference, already normalized. The small tolerance keeps
// a text at exactly 90 upright despite rounding, while 270 flips and so also ends at 90. With flag
// 0x40 the range moves by 45 degrees: 300 flips there and stays as it is without the flag.
bool Flips(double d, int flags)
{
    if (flags & 0x40) return d > 135.000001 && d <= 315.000001;
    return d > 90.000001 && d <= 270.000001;
}

// The side offset of a placement whose text runs at angle a.
void SideOffset(int high, double g, double a, bool flip, double* ox, double* oy)
{
    *ox = *oy = 0;
    // A high digit of 2 keeps the text on the line itself.
    if (g == 0 || high == 2) return;
    // 1 is the right side of the direction a, 3 the left side; other digits push along the
    // positive x axis whatever the angle.
    double dir = high == 1 ? a - 90 : high == 3 ? a + 90 : 0.0;
    *ox = g * std::cos(dir * kDimensionTextDegree);
    *oy = g * std::sin(dir * kDimensionTextDegree);
    // a is the angle before the turn, so the offset is reversed to keep its side as the reader
    // sees it. A line running from x = 10 to 0 has a = 180; digit 3 gives 270, which is down, and
    // the reversal puts the text above.
    if (flip) *ox = -*ox, *oy = -*oy;
}

}  // namespace

int FindDimText(int key, const Cgyz* cells, int count, int start)
{
    // Records without an id hold 0, so a search for 0 would hit the first of them.
    if (key == 0) return -1;
    int found = -1;
    WalkInto(cells, count, start, [&](int i) {
        if (IsText(cells + i) && CellU16(cells + i, kCellDimId) == key) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

int FindDimElement(int key, const Cgyz* cells, int count, int start)
{
    if (key == 0 || !cells) return -1;
    // A package head steps one cell so that its contents are visited too.
    for (auto& p : WalkRecords(cells, start, count).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = p.rec;
        if (PrimIsDrawable(r) && !IsText(r) && CellU16(r, kCellDimId) == key) return p.at;
        // Members carry ids of their own. The head is tested first and wins over its members, and
        // the member walk is cut to the cells left in the array. m.at counts from the polyline's
        // head: member 1 of a polyline at 2 is index 3.
        if (PrimType(r) == kPrimPolyline)
            for (auto& m : WalkMembers(r, std::min(p.cells, count - p.at)).AtPastEnd(PastEnd::MeetLast))
                if (CellU16(m.rec, kCellDimId) == key) return p.at + m.at;
    }
    return -1;
}

void IndexDimTexts(const Cgyz* cells, int count, std::unordered_map<int, int>& first)
{
    first.clear();
    WalkInto(cells, count, 0, [&](int i) {
        // emplace leaves an existing entry alone, so the lowest index stays, as in FindDimText.
        if (IsText(cells + i) && CellU16(cells + i, kCellDimId) != 0) first.emplace(CellU16(cells + i, kCellDimId), i);
        return true;
    });
}

void IndexDimElements(const Cgyz* cells, int count, std::unordered_map<int, int>& first)
{
    first.clear();
    for (auto& p : WalkRecords(cells, count).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = p.rec;
        const int i = p.at;
        // The head goes in before its members, the order in which FindDimElement tests them;
        // otherwise the two could disagree on an id held by both.
        if (PrimIsDrawable(r) && !IsText(r) && CellU16(r, kCellDimId) != 0) first.emplace(CellU16(r, kCellDimId), i);
        if (PrimType(r) == kPrimPolyline)
            for (auto& m : WalkMembers(r, std::min(p.cells, count - i)).AtPastEnd(PastEnd::MeetLast))
                if (CellU16(m.rec, kCellDimId) != 0) first.emplace(CellU16(m.rec, kCellDimId), i + m.at);
    }
}

int FindExtPolyByProperty(const Cgyz* cells, int count, int key)
{
    if (key == 0) return -1;
    int found = -1;
    WalkInto(cells, count, 0, [&](int i) {
        if (PrimType(cells + i) == kPrimExtPoly && CellU16(cells + i, 32) == key) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

int PrimArrayResolveByBlock(Cgyz* cells, int count, int color, int ltype, int flag)
{
    if (!cells) return 0;
    PrimWalk(cells, 0, count, PrimStep::IntoPlain, [&](int i) {
        Cgyz* r = cells + i;
        if (!PrimIsDrawable(r)) return true;
        const int inherit = flag ? 0 : 255;
        // Colour and line type are tested separately, since a record may inherit just one of them.
        if (CellU8(r, kCellColor) == inherit) PrimSetColor(color, r);
        if (CellU8(r, kCellLineType) == inherit) PrimSetLineType(ltype, r);
        return true;
    });
    return 0;
}

int CountInheritAttributes(const Cgyz* cells, int count, int flag)
{
    int n = 0;
    if (!cells) return 0;
    const int inherit = flag ? 0 : 255;
    PrimWalk(cells, 0, count, PrimStep::IntoPlain, [&](int i) {
        const Cgyz* r = cells + i;
        if (!PrimIsDrawable(r)) return true;
        // Counts attributes, not records: a line inheriting both adds 2.
        n += CellU8(r, kCellColor) == inherit;
        n += CellU8(r, kCellLineType) == inherit;
        return true;
    });
    return n;
}

void PrimGetHeightAndThickness(const Cgyz* rec, double* height, double* thickness)
{
    *height = *thickness = 0;
    switch (PrimType(rec)) {
    case kPrimPoint: *height = CellF64(rec, point_record::kZ); break;
    // These types keep height and thickness at the same offsets, so the line layout serves them
    // all.
    case kPrimLine:
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc:
    case kPrimPolyline:
    case kPrimExtPoly:
        *height = CellF64(rec, line_record::kZ);
        *thickness = CellF64(rec, line_record::kThickness);
        break;
    case kPrimText:
    case kPrimNumText: *height = CellF64(rec, text_record::kBaseZ); break;
    default: break;
    }
}

int DimTextAlignCode(int code)
{
    // The low digit picks the base and the high digit adds to it: 0x13 gives 1 + 8 = 9, 0x21 gives
    // 2 + 4 = 6, and 0x33 stays 1.
    const int low = code & 0x0F;
    int align = (low == 1 || low == 4) ? 2 : low == 3 ? 1 : 0;
    if (code >= 0x10 && code <= 0x1F) align += 8;
    if (code >= 0x20 && code <= 0x2F) align += 4;
    return align;
}

int DimTextOnLine(int code, int flags, double x1, double y1, double x2, double y2, double offset, double reference,
                  double* out_x, double* out_y, double* out_angle)
{
    const int low = code & 0x0F, high = (code >> 4) & 0x0F;
    double a = VectorAngleDeg(x2 - x1, y2 - y1);
    double d = a - reference;
    NormalizeAngleDeg(&d);
    const bool flip = Flips(d, flags);
    double ox, oy;
    // Must come before a is turned, because SideOffset does its own reversal; with the turned
    // angle the two would cancel and the text would land on the wrong side.
    SideOffset(high, offset, a, flip, &ox, &oy);
    if (flip) a += 180;
    *out_angle = NormalizeAngleDeg(&a);
    // 1 and 2 mean the end at the reader's left, 4 and 5 the one at the right, so a flip swaps the
    // points. For other digits the base point is what the caller left in the outputs, and just the
    // offset is added.
    if (low == 1 || low == 2) {
        *out_x = flip ? x2 : x1;
        *out_y = flip ? y2 : y1;
    } else if (low == 3) {
        *out_x = (x1 + x2) / 2;
        *out_y = (y1 + y2) / 2;
    } else if (low == 4 || low == 5) {
        *out_x = flip ? x1 : x2;
        *out_y = flip ? y1 : y2;
    }
    *out_x += ox;
    *out_y += oy;
    return 1;
}

int DimTextOnArc(int code, int flags, double cx, double cy, double r, double start, double end, double offset,
                 double reference, double* out_x, double* out_y, double* out_angle)
{
    const int low = code & 0x0F, high = (code >> 4) & 0x0F;
    // An end not above the start lies in the next turn: 350 to 10 gives (350 + 370) / 2 = 360.
    // Equal angles count as a full circle.
    double m = (start + (start < end ? end : end + 360)) / 2;
    NormalizeAngleDeg(&m);
    // The text runs clockwise along the tangent, so at the top of a circle (m = 90) it reads at 0.
    // The flip is decided here, at the middle, even if the text then goes to an end.
    double a = m - 90;
    double d = a - reference;
    NormalizeAngleDeg(&d);
    const bool flip = Flips(d, flags);
    NormalizeAngleDeg(&start);
    NormalizeAngleDeg(&end);
    // Reading clockwise, the left end of the text side is the arc's end angle; after a flip it is
    // the start. On the arc from 180 to 360, m - 90 = 180 flips, so code 1 takes 180 - 90 = 90 and
    // is turned to 270.
    if (low == 1 || low == 2) a = flip ? start - 90 : end - 90;
    else if (low == 4 || low == 5) a = flip ? end - 90 : start - 90;
    double ox, oy;
    SideOffset(high, offset, a, flip, &ox, &oy);
    if (flip) a += 180;
    *out_angle = NormalizeAngleDeg(&a);
    if (low >= 1 && low <= 5) {
        // Has to choose the same end as the tangent angle above, or the text would be rotated for
        // one end and placed at the other.
        double at = end;
        if (low == 3) at = m;
        else if (((low == 1 || low == 2) && flip) || ((low == 4 || low == 5) && !flip)) at = start;
        PolarPoint2D(cx, cy, r, at, out_x, out_y);
    }
    *out_x += ox;
    *out_y += oy;
    return 1;
}

int ViewportPaperToModel(double paper_x, double paper_y, double model_x, double model_y, double sx, double sy,
                         double rotation, double x, double y, double* out_x, double* out_y)
{
    double px = x - paper_x, py = y - paper_y;
    // The rotation is undone before the division, since sx and sy belong to the unrotated axes. A
    // scale within 1e-6 of zero is not divided by, and that coordinate passes unscaled. With scale
    // 0.01, one unit on paper becomes 100 in the model.
    RotatePoint2D(&px, &py, 0, 0, -rotation);
    if (std::fabs(sx) > 1e-6) px /= sx;
    if (std::fabs(sy) > 1e-6) py /= sy;
    *out_x = px + model_x;
    *out_y = py + model_y;
    return 0;
}
