// The 3D form of 2D records, made on demand for the 3D views, picking and
// the 3D writers: lines as vertical faces, outlines as prisms with top and
// bottom faces, regions as faces with holes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/cell_array.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kExtrudeCellLimit = 65534;

// Plan coordinates only; the height is given when a face is written, so one list serves both the
// top and the bottom.
struct ExtrudeSegment {
    double x1, y1, x2, y2;
};

Cgyz ExtrudeLine3D(const Cgyz* source, double ax, double ay, double az, double bx, double by, double bz)
{
    Cgyz c{};
    PrimCopyAttributes(&c, source);
    // Type and flag are set after the attributes are copied, so they hold whatever the copy wrote.
    SetCellU8(&c, kCellType, kPrimLine3D);
    SetCellU8(&c, kCellFlag, kFlagChild);
    PrimSetCellCount(&c, 1);
    SetCellF64(&c, line3d_record::kStartX, ax), SetCellF64(&c, line3d_record::kStartY, ay),
        SetCellF64(&c, line3d_record::kStartZ, az);
    SetCellF64(&c, line3d_record::kEndX, bx), SetCellF64(&c, line3d_record::kEndY, by),
        SetCellF64(&c, line3d_record::kEndZ, bz);
    return c;
}

// A 3D polyline of the segments at height z.
void ExtrudeFace(std::vector<Cgyz>& out, const Cgyz* source, const std::vector<ExtrudeSegment>& segs, double z,
                 bool closed)
{
    Cgyz head{};
    PrimCopyAttributes(&head, source);
    SetCellU8(&head, kCellType, kPrimPolyline3D);
    SetCellU8(&head, 16, 0);
    SetCellU8(&head, polyline3d_record::kClosed, closed ? 1 : 0);
    // The head counts itself: four segments give 5 cells.
    PrimSetCellCount(&head, 1 + static_cast<int>(segs.size()));
    out.push_back(head);
    for (const auto& s : segs) out.push_back(ExtrudeLine3D(source, s.x1, s.y1, z, s.x2, s.y2, z));
}

RecordArea ExtrudeToArea(const std::vector<Cgyz>& cells)
{
    RecordArea area;
    const int n = static_cast<int>(cells.size());
    // Too many cells means an empty area, never a shortened shape. Callers cannot tell this from a
    // record that has no 3D form.
    if (n < 1 || n > kExtrudeCellLimit || !area.Allocate(n + 1)) return {};
    std::memcpy(area.data(), cells.data(), static_cast<std::size_t>(n) * sizeof(Cgyz));
    area.set_count(n);
    return area;
}

}  // namespace

// Collects the line members as segments, turns a closed outline so that its normal points up, then
// writes the faces. Without thickness the result is a single 3D polyline; with thickness it is a
// package of two caps (closed outlines only) and one side face per segment. A closed rectangle
// with thickness gives 1 + 5 + 5 + 4 * 5 = 31 cells.
RecordArea CTovwinDoc::ExtrudePolyline(const Cgyz* poly)
{
    if (!poly || PrimType(poly) != kPrimPolyline) return {};
    const uint8_t kind = CellU8(poly, polyline_record::kKind);
    // Refuses the whole range of kinds between the two constants, so the test depends on their
    // numeric order.
    if (kind >= kPolyQuadSpline && kind <= kPolyBezier) return {};
    const int count = PrimCellCount(poly);
    std::vector<ExtrudeSegment> segs;
    // Members other than lines are passed over, arcs included. That is why ExtrudeRecord and
    // ExtrudeExtPoly turn arc segments into lines before they call this.
    for (int i = 1; i < count; ++i)
        if (PrimType(poly + i) == kPrimLine)
            segs.push_back({CellF64(poly + i, line_record::kStartX), CellF64(poly + i, line_record::kStartY),
                            CellF64(poly + i, line_record::kEndX), CellF64(poly + i, line_record::kEndY)});
    const bool closed = (CellU8(poly, polyline_record::kFlags) & kPolyClosed) != 0;
    if (closed) {
        double nx, ny, nz;
        PolygonNormal(poly, &nx, &ny, &nz);
        // Reversing the order alone would leave the segments unconnected, so the ends of each are
        // swapped as well. The path (0,0), (0,10), (20,10), (20,0) ends with (20,0) to (0,0);
        // turned, it starts with (0,0) to (20,0).
        if (nz < 0) {
            std::reverse(segs.begin(), segs.end());
            for (auto& s : segs) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
        }
    }
    const double z = CellF64(poly, polyline_record::kZ), t = CellF64(poly, polyline_record::kThickness);
    std::vector<Cgyz> out;
    // The package head must be the first cell, but its cell count is only known, and set, once all
    // faces are in.
    if (t != 0) {
        Cgyz head{};
        PrimCopyAttributes(&head, poly);
        SetCellU8(&head, kCellType, kPrimPackage);
        SetCellU8(&head, package_record::kKind, kPackagePlain);
        SetCellU8(&head, package_record::kFlag, closed ? 3 : 1);
        out.push_back(head);
    }
    if (closed) {
        // With zero thickness z + t is just z, so this call also writes the flat closed outline,
        // which is then the whole result.
        ExtrudeFace(out, poly, segs, z + t, true);
        if (t != 0) {
            // The bottom runs the other way round, so its normal points down, away from the top.
            std::vector<ExtrudeSegment> back(segs.rbegin(), segs.rend());
            for (auto& s : back) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
            ExtrudeFace(out, poly, back, z, true);
        }
    } else if (t == 0) {
        ExtrudeFace(out, poly, segs, z, false);
        return ExtrudeToArea(out);
    }
    if (t != 0) {
        for (const auto& s : segs) {
            Cgyz line{};
            PrimCopyAttributes(&line, poly);
            PrimInitLineCell(&line, s.x1, s.y1, s.x2, s.y2, z, t);
            Cgyz face[10] = {};
            ExtrudeLineToFaces(&line, face, 0);
            // The line carries a thickness other than zero, so its face is a head and four edges:
            // the first five cells of the buffer.
            out.insert(out.end(), face, face + 5);
        }
        // Checked before the count is written into the head, so an oversized package never gets
        // one.
        if (out.size() > static_cast<std::size_t>(kExtrudeCellLimit)) return {};
        PrimSetCellCount(out.data(), static_cast<int>(out.size()));
    }
    return ExtrudeToArea(out);
}

// Picks one of three forms: the first outline alone when the flag is 0, a slab when the region has
// thickness, otherwise a flat face with holes. In the last form the first outline is the outer
// boundary and the later ones are holes.
RecordArea CTovwinDoc::ExtrudeExtPoly(const Cgyz* poly)
{
    if (!poly || PrimType(poly) != kPrimExtPoly) return {};
    std::vector<const Cgyz*> outlines;
    for (auto& m : WalkMembers(poly).ToMarker().AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimPolyline) outlines.push_back(m.rec);
    // Here kHoles is read only as zero or not zero; the field of the same name in hole3d_record
    // receives a real count below. In this branch the thickness that matters is the outline's own,
    // not the region's.
    if (CellU16(poly, extpoly_record::kHoles) == 0)
        return outlines.empty() ? RecordArea{} : ExtrudeRecord(outlines.front());
    // A region with thickness: a slab of side faces and two caps.
    if (const double thickness = CellF64(poly, extpoly_record::kThickness); thickness != 0) {
        RecordArea slab;
        // The slab comes from an installed hook. While none is installed, a region with thickness
        // has no 3D form.
        auto extrude = engine_neighbours().extrude_region;
        if (!extrude || !extrude(poly, thickness, slab)) return {};
        return slab;
    }
    // The first cell is kept for the head; its cell count and hole count follow after the loop.
    std::vector<Cgyz> out(1);
    std::memset(out.data(), 0, sizeof(Cgyz));
    PrimCopyAttributes(out.data(), poly);
    SetCellU8(out.data(), kCellType, kPrimHole3D);
    int holes = 0;
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const Cgyz* c = outlines[k];
        // A flat closed copy: the stored outline is left as it is.
        RecordArea flat;
        if (PrimHasArcSegment(c)) {
            flat = LinearizePolyline(c, engineSettings.m_nDivision);
        } else if (flat.Allocate(PrimCellCount(c) + 1)) {
            std::memcpy(flat.data(), c, static_cast<std::size_t>(PrimCellCount(c)) * sizeof(Cgyz));
            flat.set_count(PrimCellCount(c));
        }
        // Covers both ways above: a failed linearisation and a failed allocation each leave the
        // area empty. One bad outline gives up the whole region.
        if (!flat) return {};
        // These three settings steer ExtrudePolyline: zero thickness avoids the package, the plain
        // kind passes its curve test, and the closed flag gives a closed ring with its normal
        // turned up.
        SetCellF64(flat.data(), polyline_record::kThickness, 0);
        SetCellU8(flat.data(), polyline_record::kKind, kPolyPlain);
        SetCellU8(flat.data(), polyline_record::kFlags,
                  static_cast<uint8_t>(CellU8(flat.data(), polyline_record::kFlags) | kPolyClosed));
        RecordArea ring = ExtrudePolyline(flat.data());
        if (!ring) return {};
        // ExtrudePolyline has turned every ring the same way, whatever its stored direction, so
        // the holes are reversed here to run against the outer ring.
        if (k > 0) {
            double nx, ny, nz;
            PolygonNormal(ring.data(), &nx, &ny, &nz);
            if (nz > 0) ReverseLinePolyline(ring.data());
            ++holes;
        }
        out.insert(out.end(), ring.data(), ring.data() + ring.count());
    }
    if (out.size() > static_cast<std::size_t>(kExtrudeCellLimit)) return {};
    PrimSetCellCount(out.data(), static_cast<int>(out.size()));
    SetCellU16(out.data(), hole3d_record::kHoles, static_cast<uint16_t>(holes));
    return ExtrudeToArea(out);
}

// Brings curves and arc segments to line polylines first, so ExtrudePolyline sees only lines. The
// result is a new area belonging to the caller; it is empty for null, for types without a case and
// on failure.
RecordArea CTovwinDoc::ExtrudeRecord(const Cgyz* rec)
{
    if (!rec) return {};
    const int n = engineSettings.m_nDivision > 0 ? engineSettings.m_nDivision : 36;
    switch (PrimType(rec)) {
    case kPrimLine: {
        RecordArea area;
        if (!area.Allocate(11)) return {};
        ExtrudeLineToFaces(rec, area.data(), 0);
        // The count comes from the head just written: 1 for a line without thickness, 5 for one
        // with it.
        area.set_count(PrimCellCount(area.data()));
        return area;
    }
    case kPrimCircle: {
        RecordArea poly = CircleToPolylineAlloc(rec, n);
        return poly ? ExtrudePolyline(poly.data()) : RecordArea{};
    }
    case kPrimArc: {
        RecordArea poly;
        if (!poly.Allocate(n + 10)) return {};
        ::ArcToPolyline(rec, poly.data(), n);
        // No count is set on this area, as ExtrudePolyline reads the number of cells from the head
        // cell.
        return ExtrudePolyline(poly.data());
    }
    case kPrimEllipse: {
        RecordArea poly = EllipseToPolylineAlloc(rec, n);
        return poly ? ExtrudePolyline(poly.data()) : RecordArea{};
    }
    case kPrimEArc: {
        RecordArea poly = EllipticArcToPolylineAlloc(rec, n);
        return poly ? ExtrudePolyline(poly.data()) : RecordArea{};
    }
    case kPrimPolyline: {
        if (PrimHasArcSegment(rec)) {
            RecordArea lines = LinearizePolyline(rec, n);
            return lines ? ExtrudePolyline(lines.data()) : RecordArea{};
        }
        return ExtrudePolyline(rec);
    }
    case kPrimExtPoly:
        return ExtrudeExtPoly(rec);
    // Records already in 3D form are copied, so the caller can change or free the result without
    // touching the source.
    case kPrimPolyline3D:
    case kPrimLine3D:
    case kPrimHole3D: {
        const int cells = PrimCellCount(rec);
        RecordArea area;
        if (!area.Allocate(cells + 1)) return {};
        std::memcpy(area.data(), rec, static_cast<std::size_t>(cells) * sizeof(Cgyz));
        area.set_count(cells);
        return area;
    }
    default:
        return {};
    }
}
