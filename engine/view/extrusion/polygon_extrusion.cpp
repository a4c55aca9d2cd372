// Extruding extended polygons into packages of 3D faces
// (polygon_extrusion.h).  Every step appends to one growing area and
// checks the cell limit; a failure anywhere frees what was built.
#include "engine/view/extrusion/polygon_extrusion.h"

#include <algorithm>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/engine_neighbours.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/space/plane_normals.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Room for n more cells in the area (grown by doubling); false when it
// would pass the limit or memory is short.
bool ExtrusionReserve(RecordArea& area, int n)
{
    const int need = area.count() + n;
    if (need > kExtrusionCellLimit) return false;
    if (need <= area.capacity()) return true;
    // Doubles the room, but takes at least need + 1 and at most the limit + 1: with 98 of 100
    // cells used, 5 more need 103 and the area grows to 200.
    const int grown = std::min(kExtrusionCellLimit + 1, std::max(need + 1, area.capacity() * 2));
    return area.Grow(grown);
}

// Appends n zeroed cells and returns the first, or null with the count unchanged. The pointer
// holds only until the next append, which may move the area.
Cgyz* ExtrusionPut(RecordArea& area, int n)
{
    if (!ExtrusionReserve(area, n)) return nullptr;
    Cgyz* out = area.data() + area.count();
    std::memset(out, 0, static_cast<std::size_t>(n) * sizeof(Cgyz));
    area.set_count(area.count() + n);
    return out;
}

void ExtrusionSetLine3D(Cgyz* cell, double x1, double y1, double z1, double x2, double y2, double z2)
{
    SetCellF64(cell, line3d_record::kStartX, x1);
    SetCellF64(cell, line3d_record::kStartY, y1);
    SetCellF64(cell, line3d_record::kStartZ, z1);
    SetCellF64(cell, line3d_record::kEndX, x2);
    SetCellF64(cell, line3d_record::kEndY, y2);
    SetCellF64(cell, line3d_record::kEndZ, z2);
}

// The working copy: the polygon's head, then each polyline member with its
// arcs as lines, turned so that the outer loop runs counter-clockwise and
// the holes clockwise seen from +Z.
bool ExtrusionWorkingCopy(const Cgyz* poly, CGyzBuf& work)
{
    // Cell 0 of the copy is the polygon's head; its count is set at the end, once the arcs have
    // become lines.
    const int total = PrimCellCount(poly);
    if (work.Append(1, poly) < 0) return false;
    bool first = true;
    // Members cut at the polygon's end; an end marker ends them.
    for (auto& m : WalkMembers(poly, total).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* member = m.rec;
        if (PrimType(member) == kPrimPolyline && !m.past()) {
            int at = -1;
            if (PrimHasArcSegment(member)) {
                RecordArea lines = PolylineArcsToLines(member, engineSettings.m_nDivision);
                if (!lines || lines.count() < 1) return false;
                at = work.Append(lines.count(), lines.data());
            } else {
                at = work.Append(PrimCellCount(member), member);
            }
            if (at < 0) return false;
            double nx = 0, ny = 0, nz = 0;
            // A positive nz is taken as counter-clockwise. The first polyline is the outer loop
            // and is reversed when nz is negative; later ones are holes and are reversed when it
            // is positive. With nz 0 the loop stays as it is.
            PolylineNormal(member, &nx, &ny, &nz);
            if ((first && nz < 0) || (!first && nz > 0)) {
                if (PrimReverse(work.m_pRec + at) != 1) return false;
            }
            first = false;
        }
    }
    // A record's cell count is kept to 65535 here, so a polygon that grows past it fails.
    if (work.m_nCount > 65535) return false;
    PrimSetCellCount(work.m_pRec, work.m_nCount);
    return true;
}

}  // namespace

// Appends the wall swept by one line: a closed 3D polyline of a head and four edges. The line
// (0,0)-(2,0) at z 0 with v (0,0,3) runs (0,0,0), (2,0,0), (2,0,3), (0,0,3) and back. The
// direction of the line decides which way the face looks, which is why the loops are turned
// beforehand.
int ExtrudeLineFace(const Cgyz* line, RecordArea& area, const double v[3])
{
    Cgyz* f = ExtrusionPut(area, 5);
    if (f == nullptr) return 0;
    // All five cells start from the line's data and so keep its attributes; type, flags, count and
    // coordinates are then overwritten.
    for (int k = 0; k < 5; ++k) std::memcpy(CellBytes(f + k), CellBytes(line), kCellData);
    SetCellU8(f, kCellType, kPrimPolyline3D);
    PrimSetCellCount(f, 5);
    SetCellU8(f, kCellFlag, 0);
    SetCellU8(f, polyline3d_record::kClosed, 1);
    const double ax = CellF64(line, line_record::kStartX), ay = CellF64(line, line_record::kStartY);
    const double bx = CellF64(line, line_record::kEndX), by = CellF64(line, line_record::kEndY);
    const double z = CellF64(line, line_record::kZ);
    const double ex = ax + v[0], ey = ay + v[1], ez = z + v[2];
    const double fx = bx + v[0], fy = by + v[1], fz = z + v[2];
    for (int k = 1; k < 5; ++k) {
        SetCellU8(f + k, kCellType, kPrimLine3D);
        SetCellU8(f + k, kCellFlag, kFlagChild);
        PrimSetCellCount(f + k, 1);
    }
    ExtrusionSetLine3D(f + 1, ax, ay, z, bx, by, z);
    ExtrusionSetLine3D(f + 2, bx, by, z, fx, fy, fz);
    ExtrusionSetLine3D(f + 3, fx, fy, fz, ex, ey, ez);
    ExtrusionSetLine3D(f + 4, ex, ey, ez, ax, ay, z);
    return 1;
}

// Builds the two end faces as hole groups from the turned loops in the working copy: the bottom in
// the polygon's plane, the top moved by v. They are made in vectors and appended together, so a
// failure before that adds no part of a cap.
int BuildExtrusionCaps(const CGyzBuf& work, const Cgyz* poly, RecordArea& area, const double v[3])
{
    // Both caps side by side: the top first, then the bottom.
    std::vector<Cgyz> top(1), bottom;
    std::memset(top.data(), 0, sizeof(Cgyz));
    PrimCopyAttributes(top.data(), poly);
    SetCellU8(top.data(), kCellType, kPrimHole3D);
    int loops = 0;
    // An index and not a pointer, because push_back may move the cells of the vector.
    int loopHead = -1;
    for (int i = 1; i < work.m_nCount; ++i) {
        const Cgyz* c = work.m_pRec + i;
        const uint8_t t = PrimType(c);
        if (t == kPrimPolyline) {
            Cgyz head{};
            std::memcpy(CellBytes(&head), CellBytes(c), kCellData);
            SetCellU8(&head, kCellType, kPrimPolyline3D);
            // The low bit marks the loop closed; the source's other flag bits are kept.
            SetCellU8(&head, polyline3d_record::kClosed, static_cast<uint8_t>(CellU8(c, polyline_record::kFlags) | 1));
            PrimSetCellCount(&head, 1);
            loopHead = static_cast<int>(top.size());
            top.push_back(head);
            // Lines ahead of the first loop head have no loop to join and are passed over.
            ++loops;
        } else if (t == kPrimLine && loopHead >= 0) {
            Cgyz seg{};
            std::memcpy(CellBytes(&seg), CellBytes(c), kCellData);
            SetCellU8(&seg, kCellType, kPrimLine3D);
            PrimSetCellCount(&seg, 1);
            // A plan line has one z for both ends, so the cap edge is flat until v is added.
            const double z = CellF64(c, line_record::kZ);
            ExtrusionSetLine3D(&seg, CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY), z,
                               CellF64(c, line_record::kEndX), CellF64(c, line_record::kEndY), z);
            top.push_back(seg);
            // The loop's count includes its own head: a square ends at 5.
            PrimSetCellCount(&top[loopHead], PrimCellCount(&top[loopHead]) + 1);
        }
    }
    if (top.size() > 65535) return 0;
    PrimSetCellCount(top.data(), static_cast<int>(top.size()));
    // The outer loop is not a hole: three loops give 2 holes.
    SetCellU16(top.data(), hole3d_record::kHoles, static_cast<uint16_t>(loops > 0 ? loops - 1 : 0));
    // Copied before the shift below, so the bottom keeps the original coordinates.
    bottom = top;
    for (std::size_t k = 1; k < top.size(); ++k) {
        Cgyz* c = &top[k];
        if (PrimType(c) != kPrimLine3D) continue;
        SetCellF64(c, line3d_record::kStartX, CellF64(c, line3d_record::kStartX) + v[0]);
        SetCellF64(c, line3d_record::kStartY, CellF64(c, line3d_record::kStartY) + v[1]);
        SetCellF64(c, line3d_record::kStartZ, CellF64(c, line3d_record::kStartZ) + v[2]);
        SetCellF64(c, line3d_record::kEndX, CellF64(c, line3d_record::kEndX) + v[0]);
        SetCellF64(c, line3d_record::kEndY, CellF64(c, line3d_record::kEndY) + v[1]);
        SetCellF64(c, line3d_record::kEndZ, CellF64(c, line3d_record::kEndZ) + v[2]);
    }
    // The walk starts at cell 1, past the group's head. Each bottom loop is reversed so that the
    // bottom face looks the opposite way to the top.
    auto rings = WalkRecords(bottom.data(), 1, static_cast<int>(bottom.size())).ThroughMarkers();
    for (auto& r : rings.AtPastEnd(PastEnd::MeetLast))
        if (r.type() == kPrimPolyline3D && PrimReverse(r.rec) != 1) return 0;
    const int n = static_cast<int>(top.size());
    Cgyz* out = ExtrusionPut(area, 2 * n);
    if (out == nullptr) return 0;
    std::memcpy(out, top.data(), static_cast<std::size_t>(n) * sizeof(Cgyz));
    std::memcpy(out + n, bottom.data(), static_cast<std::size_t>(n) * sizeof(Cgyz));
    return 1;
}

// Appends one package: its head, a wall for each line of each loop, then the caps if wanted. A
// square of four lines gives 1 + 4 x 5 = 21 cells, and two caps of 6 cells make it 33.
int ExtrudeExtPolygon(const Cgyz* poly, RecordArea& area, const double v[3], int caps)
{
    // The package is found again by this index at the end, since the appends may have moved the
    // area and left head stale.
    const int first = area.count();
    Cgyz* head = ExtrusionPut(area, 1);
    if (head == nullptr) return 0;
    std::memcpy(CellBytes(head), CellBytes(poly), kCellData);
    SetCellU8(head, kCellType, kPrimPackage);
    SetCellU8(head, kCellFlag, CellU8(poly, kCellFlag));
    SetCellU8(head, package_record::kFlag, static_cast<uint8_t>(caps ? 3 : 1));

    CGyzBuf work(std::max(2, 2 * PrimCellCount(poly)));
    work.Clear();
    if (!ExtrusionWorkingCopy(poly, work)) return 0;
    // Lines of the holes get walls too; as their loops run the other way, those walls face into
    // the hole.
    for (int i = 0; i < work.m_nCount; ++i) {
        const Cgyz* c = work.m_pRec + i;
        if (PrimType(c) == kPrimLine && !ExtrudeLineFace(c, area, v)) return 0;
    }
    if (caps && !BuildExtrusionCaps(work, poly, area, v)) return 0;
    const int total = area.count() - first;
    if (total > 65535) return 0;
    // The head's count can be set only now, when the walls and caps are in place.
    PrimSetCellCount(area.data() + first, total);
    return 1;
}

// Extended polygons and single lines can be extruded; other types give 0, which ExtrudeRecords
// turns into an empty area.
int ExtrudeRecordDispatch(const Cgyz* source, RecordArea& area, const double v[3], int caps)
{
    switch (PrimType(source)) {
    case kPrimExtPoly:
        return ExtrudeExtPolygon(source, area, v, caps);
    case kPrimLine:
        return ExtrudeLineFace(source, area, v);
    default:
        return 0;
    }
}

// Returns the new records, or an empty area with *count 0 on failure; count may be null.
RecordArea ExtrudeRecords(const Cgyz* source, int* count, double height, const double direction[3], int caps)
{
    if (count) *count = 0;
    if (source == nullptr || direction == nullptr) return {};
    // The direction is not normalised, so its length scales the height: height 2 along (0,0,3)
    // moves by 6.
    const double v[3] = {height * direction[0], height * direction[1], height * direction[2]};
    RecordArea area;
    if (!area.Allocate(1)) return {};
    // The area has room for a cell but holds none, so the first append lands at index 0.
    area.set_count(0);
    if (ExtrudeRecordDispatch(source, area, v, caps) != 1) return {};
    if (count) *count = area.count();
    return area;
}

namespace {

// Extrudes straight up with both caps; false means that out came back empty.
bool ExtrusionOfRegion(const Cgyz* poly, double height, RecordArea& out)
{
    const double up[3] = {0.0, 0.0, 1.0};
    out = ExtrudeRecords(poly, nullptr, height, up, 1);
    return static_cast<bool>(out);
}

}  // namespace

void InstallViewExtrusionHooks()
{
    engine_neighbours().extrude_region = ExtrusionOfRegion;
}
