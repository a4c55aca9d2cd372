// Moving and rotating records through their field tables, the array walks,
// path reversal and the flag helpers.
#include "engine/geometry/records/record_transforms.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/support/engine_memory.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/records/record_fields.h"
#include "engine/records/layouts/record_layouts.h"

using record_fields::FieldsOfType;
using record_fields::KindFields;
using record_fields::PointField;
using record_fields::TypeFields;
using record_fields::Walk;

namespace {

// Types marked overlay pass this gate only while overlay editing is on; every other type passes.
// PrimMove and PrimRotate ask here, while SpaceRotate asks ActsInSpace instead.
bool Acts(const TypeFields& f) { return !f.overlay || engineSettings.m_bOverlayEdit; }

// The sum goes through a local because the normaliser takes a pointer: a stored 350 turned by 30
// gives 380 and is written back as 20.
void AddAngle(Cgyz* rec, int off, double angle)
{
    double a = CellF64(rec, off) + angle;
    SetCellF64(rec, off, NormalizeAngleDeg(&a));
}

void AddFloatAngle(Cgyz* rec, int off, double angle)
{
    // The sum is formed and rounded in single precision before it is widened, so the normaliser
    // sees a value the 4-byte slot can hold. The result is narrowed again on the way back, since a
    // double written here would spill into the next slot.
    double a = static_cast<double>(static_cast<float>(CellF32(rec, off) + static_cast<float>(angle)));
    SetCellF32(rec, off, static_cast<float>(NormalizeAngleDeg(&a)));
}

// ---- Move ----

void MovePoint(Cgyz* rec, const PointField& p, double dx, double dy)
{
    SetCellF64(rec, p.x, CellF64(rec, p.x) + dx);
    SetCellF64(rec, p.y, CellF64(rec, p.y) + dy);
}

// Moves a cell inside a compound record, in the plane only; there is no height argument, so dz
// reaches such records through their own z fields and their embedded texts.
void MoveKind(Cgyz* cell, const KindFields& k, double dx, double dy)
{
    for (int i = 0; i < k.npoints; ++i) {
        // Where the table makes the third point conditional, bit 0 of the cell's flag byte says
        // whether it is there. Without the bit its slots stay untouched, and the loop ends because
        // no later point may be taken either.
        if (i == 2 && k.third_if_flag && !(CellU8(cell, kCellFlag) & 1)) break;
        MovePoint(cell, k.points[i], dx, dy);
    }
}

// ---- Plane rotation ----

struct Turn {
    // The angle is in degrees and serves the angle fields, while c and s serve the points. They
    // must describe the same turn, or a record's angles drift away from its coordinates.
    double cx, cy, angle, c, s;
    void Point(Cgyz* rec, int xo, int yo) const
    {
        // Both offsets from the centre are read before either is written, because the new y still
        // needs the old x. A quarter turn (c = 0, s = 1) about the origin takes (10, 0) to (0,
        // 10).
        const double x = CellF64(rec, xo) - cx, y = CellF64(rec, yo) - cy;
        SetCellF64(rec, xo, cx + c * x - s * y);
        SetCellF64(rec, yo, cy + s * x + c * y);
    }
};

void TurnKind(Cgyz* cell, const KindFields& k, const Turn& t)
{
    for (int i = 0; i < k.npoints; ++i) {
        if (i == 2 && k.third_if_flag && !(CellU8(cell, kCellFlag) & 1)) break;
        t.Point(cell, k.points[i].x, k.points[i].y);
    }
    for (int i = 0; i < k.nangles; ++i) AddAngle(cell, k.angles[i], t.angle);
}

// Turns only the base point at 16 and 24 and the angle at 144. With 64-byte cells, byte 144 lies
// in the third cell, so the text must own at least three cells.
void TurnAsText(Cgyz* text, const Turn& t)
{
    t.Point(text, 16, 24);
    AddAngle(text, 144, t.angle);
}

// A dimension turns its measured lines and arcs; its texts are placed again
// on them by the dimension's own rules (or turned like texts when the
// dimension says so or the cell they need is missing).
void TurnDimension(Cgyz* dim, const Turn& t)
{
    const int kind = CellU8(dim, dimension_record::kKind);
    const int flags = CellU8(dim, dimension_record::kFlags);
    // Indexes of the latest line and arc cell met so far, -1 while there is none. A text can only
    // be placed on a cell that comes before it in the record, so cell order matters here.
    int lastA = -1, lastB = -1;
    for (auto& cell : WalkContinuation(dim)) {
        Cgyz* c = cell.rec;
        const int i = cell.at;
        const uint8_t type = PrimType(c);
        if (type == kPrimText || type == kPrimNumText) {
            // A text too short for its fields ends the walk: cells already turned stay turned, and
            // nothing behind it is touched.
            if (!record_fields::HoldsFields(c)) break;
            const bool linear = kind == 1 || kind == 2 || kind == 4 || kind == 5;
            const bool arced = kind == 3 || kind == 6;
            // Kinds 1, 2, 4 and 5 need a line cell and kinds 3 and 6 an arc cell; any other kind
            // is never placeable and its texts turn as texts.
            const bool placeable = (linear && lastA >= 0) || (arced && lastB >= 0);
            if ((flags & 0x20) || !placeable) {
                TurnAsText(c, t);
            } else {
                const int code = CellU8(dim, dimension_record::kTextCode);
                const double g = CellF64(dim, dimension_record::kTextOffset),
                             ref = CellF64(dim, dimension_record::kTextUpright);
                // A position code that names no place keeps the turned base
                // point and only adds the side offset.
                t.Point(c, 16, 24);
                double x = CellF64(c, text_record::kBaseX), y = CellF64(c, text_record::kBaseY), a = 0;
                if (arced) {
                    // The cell was already turned when the walk met it, so the placement works
                    // from the new geometry and needs no further rotation of its result.
                    const Cgyz* b = dim + lastB;
                    DimTextOnArc(code, flags, CellF64(b, dimension_arc_cell::kCenterX),
                                 CellF64(b, dimension_arc_cell::kCenterY), CellF64(b, dimension_arc_cell::kRadius),
                                 CellF64(b, dimension_arc_cell::kStartAngle), CellF64(b, dimension_arc_cell::kEndAngle),
                                 g, ref, &x, &y, &a);
                } else {
                    const Cgyz* l = dim + lastA;
                    DimTextOnLine(code, flags, CellF64(l, dimension_line_cell::kX1),
                                  CellF64(l, dimension_line_cell::kY1), CellF64(l, dimension_line_cell::kX2),
                                  CellF64(l, dimension_line_cell::kY2), g, ref, &x, &y, &a);
                }
                SetCellF64(c, text_record::kBaseX, x);
                SetCellF64(c, text_record::kBaseY, y);
                SetCellF64(c, text_record::kAngle, NormalizeAngleDeg(&a));
            }
            continue;
        }
        // The points turn before the index is kept, so a text further on finds the line in its
        // final position. With several lines the last one before the text counts.
        if (type == kKindDimLine) {
            t.Point(c, 16, 24);
            t.Point(c, 32, 40);
            lastA = i;
        } else if (type == kKindDimArc) {
            // The point turns about the centre of rotation and both end angles grow by the same
            // amount, which keeps the arc's sweep. The radius is left alone because a rotation
            // does not change it.
            t.Point(c, 16, 24);
            AddAngle(c, 40, t.angle);
            AddAngle(c, 48, t.angle);
            lastB = i;
        } else if (type == kKindDimExt) {
            t.Point(c, 16, 24);
        }
    }
}

// ---- Rotations about the axes ----

enum class Axis { X, Y, Z };

// The same turn as in the plane, but in the two coordinates across the axis; the third one is
// never written. As with Turn, angle, c and s must agree.
struct SpaceTurn {
    Axis axis;
    double cx, cy, cz, angle, c, s;
    void Point(Cgyz* rec, const PointField& p) const
    {
        if (axis == Axis::Z) {
            const double x = CellF64(rec, p.x) - cx, y = CellF64(rec, p.y) - cy;
            SetCellF64(rec, p.x, cx + c * x - s * y);
            SetCellF64(rec, p.y, cy + s * x + c * y);
        } else if (axis == Axis::X) {
            const double y = CellF64(rec, p.y) - cy, z = CellF64(rec, p.z) - cz;
            SetCellF64(rec, p.y, cy + c * y - s * z);
            SetCellF64(rec, p.z, cz + s * y + c * z);
        } else {
            // About y the signs are the other way round than about x and z, which keeps the turn
            // right-handed: a quarter turn takes (0, 0, 1) to (1, 0, 0) and (1, 0, 0) to (0, 0,
            // -1).
            const double x = CellF64(rec, p.x) - cx, z = CellF64(rec, p.z) - cz;
            SetCellF64(rec, p.x, cx + c * x + s * z);
            SetCellF64(rec, p.z, cz - s * x + c * z);
        }
    }
};

void SpaceRotate(Cgyz* rec, const SpaceTurn& t)
{
    const TypeFields& f = FieldsOfType(PrimType(rec));
    // Both tests come before the first write, so a refused record keeps all its bytes, and its
    // members are not visited.
    if (!record_fields::ActsInSpace(rec) || !record_fields::HoldsFields(rec)) return;
    for (int i = 0; i < f.npoints; ++i) t.Point(rec, f.points[i]);
    // The enum value indexes the table, so the order X, Y, Z is part of the contract. A negative
    // offset means the type has no angle to change about that axis.
    const int a = f.space_angles[static_cast<int>(t.axis)];
    if (a >= 0) AddAngle(rec, a, t.angle);
    // Each member passes through the same tests by its own type, so one that is refused does not
    // hold back the head already turned.
    if (f.space_members) record_fields::ForEachMember(rec, [&](Cgyz* m) { SpaceRotate(m, t); });
}

// The operation is called for heads only and reaches members itself. As the walk steps by the
// whole record, a polyline of five cells is handed over once and its lines are not moved twice.
template <class Op>
void ForEachHead(Cgyz* cells, int count, Op op)
{
    for (auto& r : WalkRecords(cells, count).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(r.rec)) op(r.rec);
}

}  // namespace

void PrimMove(Cgyz* rec, double dx, double dy, double dz)
{
    const TypeFields& f = FieldsOfType(PrimType(rec));
    // A record that does not hold its type's fields is left whole, before any offset from the
    // table is used on it.
    if (!Acts(f) || !record_fields::HoldsFields(rec)) return;
    for (int i = 0; i < f.npoints; ++i) MovePoint(rec, f.points[i], dx, dy);
    for (int i = 0; i < f.nz; ++i) {
        // Some types keep heights as 4-byte floats. The addition still runs in double and is
        // rounded once when stored.
        if (f.z_float) SetCellF32(rec, f.z[i], static_cast<float>(CellF32(rec, f.z[i]) + dz));
        else SetCellF64(rec, f.z[i], CellF64(rec, f.z[i]) + dz);
    }
    // A record carries either full member records, which recurse through their own type's table,
    // or plain cells, whose points depend on the cell kind. Texts among plain cells are full
    // records again and get dz as well.
    if (f.walk == Walk::Members) {
        record_fields::ForEachMember(rec, [&](Cgyz* m) { PrimMove(m, dx, dy, dz); });
    } else if (f.walk == Walk::Cells) {
        record_fields::ForEachCell(
            rec, [&](Cgyz* c, const KindFields& k) { MoveKind(c, k, dx, dy); },
            [&](Cgyz* text) { PrimMove(text, dx, dy, dz); });
    }
}

void PrimRotate(Cgyz* rec, double cx, double cy, double /*cz*/, double angle, double c, double s)
{
    const TypeFields& f = FieldsOfType(PrimType(rec));
    if (!Acts(f) || !record_fields::HoldsFields(rec)) return;
    const Turn t{cx, cy, angle, c, s};
    // Dimensions leave before the table-driven steps, since their texts may have to be placed anew
    // after the lines have turned.
    if (PrimType(rec) == kPrimDimension) {
        TurnDimension(rec, t);
        return;
    }
    for (int i = 0; i < f.npoints; ++i) t.Point(rec, f.points[i].x, f.points[i].y);
    for (int i = 0; i < f.nangles; ++i) AddAngle(rec, f.angles[i], angle);
    if (f.float_angle >= 0) AddFloatAngle(rec, f.float_angle, angle);
    if (f.walk == Walk::Members) {
        // A record of one cell has no room for members, so the walk is not started.
        if (PrimCellCount(rec) >= 2)
            record_fields::ForEachMember(rec, [&](Cgyz* m) { PrimRotate(m, cx, cy, 0, angle, c, s); });
    } else if (f.walk == Walk::Cells) {
        // Texts inside such records turn by base point and angle alone, without going back through
        // PrimRotate.
        record_fields::ForEachCell(
            rec, [&](Cgyz* cell, const KindFields& k) { TurnKind(cell, k, t); },
            [&](Cgyz* text) { TurnAsText(text, t); });
    }
}

void PrimRotate3DX(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s)
{
    SpaceRotate(rec, SpaceTurn{Axis::X, cx, cy, cz, angle, c, s});
}
void PrimRotate3DY(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s)
{
    SpaceRotate(rec, SpaceTurn{Axis::Y, cx, cy, cz, angle, c, s});
}
void PrimRotate3DZ(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s)
{
    SpaceRotate(rec, SpaceTurn{Axis::Z, cx, cy, cz, angle, c, s});
}

void PrimArrayMove(Cgyz* cells, int count, double dx, double dy, double dz)
{
    ForEachHead(cells, count, [&](Cgyz* r) { PrimMove(r, dx, dy, dz); });
}
void PrimArrayRotate(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s)
{
    ForEachHead(cells, count, [&](Cgyz* r) { PrimRotate(r, cx, cy, cz, angle, c, s); });
}
void PrimArrayRotateDeg(Cgyz* cells, int count, double cx, double cy, double cz, double angle)
{
    // Only the cosine and sine need radians; the degrees are passed on for the angle fields. At 90
    // the computed cosine is about 6e-17 rather than 0, so results can miss round numbers by that
    // much.
    const double rad = angle * 3.14159265358979323846 / 180.0;
    PrimArrayRotate(cells, count, cx, cy, cz, angle, std::cos(rad), std::sin(rad));
}
void PrimArrayRotateX(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s)
{
    ForEachHead(cells, count, [&](Cgyz* r) { PrimRotate3DX(r, cx, cy, cz, angle, c, s); });
}
void PrimArrayRotateY(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s)
{
    ForEachHead(cells, count, [&](Cgyz* r) { PrimRotate3DY(r, cx, cy, cz, angle, c, s); });
}
void PrimArrayRotateZ(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s)
{
    ForEachHead(cells, count, [&](Cgyz* r) { PrimRotate3DZ(r, cx, cy, cz, angle, c, s); });
}
void PrimArrayScale(Cgyz* cells, int count, double cx, double cy, double cz, double sx, double sy, double sz, int keep,
                    int exact)
{
    ForEachHead(cells, count, [&](Cgyz* r) { PrimScale(r, cx, cy, cz, sx, sy, sz, keep, exact); });
}

// ---- Reversal ----

namespace {

bool IsPath(uint8_t t) { return t == kPrimPolyline || t == kPrimPolyline3D || t == kPrimPolylineForm; }

// Works from a copy: the members are turned round in the copy and then written back over the
// record from last to first. The only allocation comes before the first write, so a failure leaves
// the record as it was. A head alone has nothing to reverse and counts as done.
int ReversePath(Cgyz* rec)
{
    const int count = PrimCellCount(rec);
    if (count < 2) return 1;
    void* block = engine::AllocZeroed(static_cast<std::size_t>(count + 10) * sizeof(Cgyz));
    if (!block) return 0;
    Cgyz* work = static_cast<Cgyz*>(block);
    std::memcpy(work, rec, static_cast<std::size_t>(count) * sizeof(Cgyz));
    // Members of the copy, each turned round, in their order.
    std::vector<std::pair<int, int>> members;  // (index in the copy, cells)
    for (auto& member : WalkMembers(work, count).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* m = member.rec;
        const int i = member.at;
        const uint8_t t = PrimType(m);
        int cells = 0;
        // Swaps the 16 bytes of the start point with those of the end point. The height behind
        // them belongs to the whole line and stays.
        if (t == kPrimLine || t == kPrimLineForm) {
            uint8_t tmp[16];
            std::memcpy(tmp, CellBytes(m) + 16, 16);
            std::memmove(CellBytes(m) + 16, CellBytes(m) + 32, 16);
            std::memcpy(CellBytes(m) + 32, tmp, 16);
            cells = 1;
        } else if (t == kPrimLine3D) {
            // Here each end has its own z, so 24 bytes change places.
            uint8_t tmp[24];
            std::memcpy(tmp, CellBytes(m) + 16, 24);
            std::memmove(CellBytes(m) + 16, CellBytes(m) + 40, 24);
            std::memcpy(CellBytes(m) + 40, tmp, 24);
            cells = 1;
        } else if ((t == kPrimArc || t == kPrimArcForm) && i + 1 < count) {
            SetCellU8(m, kCellFlag, CellU8(m, kCellFlag) ^ kFlagReversed);
            cells = 2;
        }
        // A kind not handled above leaves cells at 0 and is not listed, which is how it gets
        // dropped.
        if (cells) {
            members.emplace_back(i, cells);
            member.StepOver(cells);
        }
    }
    // The head keeps cell 0. For a line, an arc and a line at 1, 2 and 4, the last line goes to 1,
    // the arc to 2 and 3, and the first line to 4.
    int at = 1;
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        std::memcpy(rec + at, work + it->first, static_cast<std::size_t>(it->second) * sizeof(Cgyz));
        at += it->second;
    }
    // Dropped members leave cells at the end. They are zeroed and given a count of 1 so that a
    // walk over the array passes them one by one. When the path sits inside another record, that
    // record's own count still covers them.
    if (at < count) {
        PrimSetCellCount(rec, at);
        for (int i = at; i < count; ++i) {
            std::memset(rec + i, 0, sizeof(Cgyz));
            PrimSetCellCount(rec + i, 1);
        }
    }
    engine::FreeBlock(block);
    return 1;
}

}  // namespace

int PrimReverse(Cgyz* rec)
{
    if (!rec) return 0;
    const uint8_t t = PrimType(rec);
    if (IsPath(t)) return ReversePath(rec);
    if (t == kPrimExtPoly || t == kPrimHole3D || t == kPrimExtPolyForm) {
        // A path that fails clears the result, but the paths after it are still reversed.
        int ok = 1;
        record_fields::ForEachMember(rec, [&](Cgyz* m) {
            if (IsPath(PrimType(m)) && !ReversePath(m)) ok = 0;
        });
        return ok;
    }
    return 0;
}

int PrimArraySetFlags(Cgyz* cells, int count, int bits, int on)
{
    if (!cells) return 0;
    PrimWalk(cells, 0, count, PrimStep::Over, [&](int i) {
        Cgyz* r = cells + i;
        const uint8_t f = CellU8(r, kCellFlag);
        // The cast keeps the low eight bits, so only bits within the flag byte have an effect.
        // Clearing 0x04 in 0x05 leaves 0x01.
        SetCellU8(r, kCellFlag, static_cast<uint8_t>(on ? (f | bits) : (f & ~bits)));
        return true;
    });
    return 0;
}

// One matching bit is enough; with several bits asked for, the answer does not mean that all of
// them are set.
int PrimHasFlag(const Cgyz* rec, int bits) { return (CellU8(rec, kCellFlag) & bits) ? 1 : 0; }

int FindEnclosingPackage(const Cgyz* cells, int index)
{
    if (!cells || index < 0) return -1;
    // Searching backwards finds the innermost package first when packages are nested. A package at
    // 0 with three cells covers 0 to 2: for index 2 the test 0 + 3 > 2 holds, for index 3 it does
    // not.
    for (int j = index - 1; j >= 0; --j)
        if (PrimType(cells + j) == kPrimPackage && j + PrimCellCount(cells + j) > index) return j;
    return -1;
}
