// Solid fills of circles, ellipses, polylines and extended polygons as
// "SOLID" hatches, the line hatches of extended polygons as hatches of a
// pattern of their own ("HATCH-%d") or as their generated lines, and their
// gradients as hatches of a linear gradient.
#include <cmath>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The records keep arc angles, ellipse rotations and hatch directions in degrees, while std::cos,
// std::sin and the kit's pattern angles here get radians, so those values are multiplied by this
// first.
constexpr double kDwgFillDeg = 3.14159265358979323846 / 180.0;

// One polyline loop from a polyline record's member cells.
std::vector<OdGePoint3d> dwgfill_loop(const Cgyz* poly)
{
    // A vertex holds x, y and, in the third place, the bulge of the segment that leaves it, not a
    // height. A member adds just the point where it begins; its far end comes from the member
    // after it, so the order of the members is the order of the outline. Members that are neither
    // lines nor arcs add nothing.
    std::vector<OdGePoint3d> out;
    const int count = PrimCellCount(poly);
    for (auto& m : WalkMembers(poly, count).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const int t = m.type();
        if (t == kPrimLine) {
            out.push_back({CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY), 0});
            m.StepIn();
        } else if (t == kPrimArc && m.at + 1 < count) {
            const double cx = CellF64(c, arc_record::kCenterX), cy = CellF64(c, arc_record::kCenterY),
                         r = CellF64(c, arc_record::kRadius);
            const double start = CellF64(c, arc_record::kStartAngle), end = CellF64(c, arc_record::kEndAngle);
            const bool reversed = (CellU8(c, kCellFlag) & kFlagReversed) != 0;
            // A reversed arc is run from its end angle back to its start angle, so its vertex sits
            // at the end angle and ArcBulge is told of the reversal. With centre (0,0), radius 1
            // and angles 0 to 90, the vertex is (1,0), or (0,1) when reversed.
            const double a = (reversed ? end : start) * kDwgFillDeg;
            out.push_back({cx + r * std::cos(a), cy + r * std::sin(a),
                           CDwgWrite::ArcBulge(start * kDwgFillDeg, end * kDwgFillDeg, reversed ? 1 : 0)});
            // An arc takes two cells, which is also why one in the last cell of the record is not
            // read.
            m.StepOver(2);
        }
    }
    return out;
}

// The loops of an extended polygon's member polylines: the first its
// outer loop, the others its holes.
void dwgfill_member_loops(OdDbHatch* hatch, const Cgyz* polygon)
{
    // Cleared by the first polyline, not by the first member, so a member of another type ahead of
    // it does not turn the outer loop into a hole.
    bool first = true;
    for (auto& m : WalkMembers(polygon)) {
        if (m.type() != kPrimPolyline) continue;
        hatch->appendPolylineLoop(first ? 3 : 18, dwgfill_loop(m.rec));
        first = false;
    }
}

}  // namespace

int CDwgWrite::ExportSolidFill(const Cgyz* rec, OdDbBlockTableRecord* owner)
{
    OdDbDatabase& db = Db();
    auto* hatch = kitCreate<OdDbHatch>(db);
    // This gives the hatch the outline's colour along with its layer and line type; the fill's own
    // colour is set below and so has to come after it.
    SetEntityAttributes(rec, hatch);
    int rgb = 0;
    const int code = PrimGetFill(rec, &rgb);
    if (code == 257 && Version() >= 4) {
        // 0x00BBGGRR to the kit's 0xRRGGBB.
        hatch->setTrueColor(static_cast<uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF)));
    } else {
        // Code 257 carries a colour of its own in rgb, 258 is taken as the palette colour nearest
        // to white, and other codes are engine colours already. The range test on the next line
        // keeps the index inside the colour map, with 7 as the fallback.
        const int engine = code == 257 ? NearestPaletteColor(rgb) : code == 258 ? NearestPaletteColor(0xFFFFFF) : code;
        const int index = engine >= 0 && engine <= 256 ? pColors[static_cast<size_t>(engine)].dwgIndex : 7;
        // A fill of its layer's colour follows the layer as its outline does.
        const int layer = CellU16(rec, kCellLayerWord) & 0x1FF;
        // A fill with a colour of its own (257) gives it up for the layer's just when by-layer
        // colour is asked for everything.
        if (bUseByLayerColorAll || (bUseByLayerColor && code != 257 && FollowsLayerColor(layer, engine, index)))
            hatch->setColorIndex(256);
        else
            hatch->setColorIndex(index >= 1 && index <= 255 ? index : 7);
    }
    hatch->setPattern(1, u"SOLID");
    hatch->setAssociative(false);
    const int type = CellU8(rec, kCellType);
    std::vector<std::pair<int, std::vector<OdGePoint3d>>> loops;
    if (type == kPrimCircle) {
        hatch->appendCircleLoop(0, {CellF64(rec, circle_record::kCenterX), CellF64(rec, circle_record::kCenterY), 0},
                                CellF64(rec, circle_record::kRadius));
    } else if (type == kPrimEllipse) {
        const double cx = CellF64(rec, ellipse_record::kCenterX), cy = CellF64(rec, ellipse_record::kCenterY),
                     z = CellF64(rec, ellipse_record::kZ);
        double rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY),
               rot = CellF64(rec, ellipse_record::kRotation);
        // The major axis handed to the kit has to be the longer one, so that the ratio stays at 1
        // or below. Radii 2 and 5 at 30 degrees become 5 and 2 at 120 degrees, ratio 0.4.
        if (rx < ry) {
            std::swap(rx, ry);
            rot += 90;
            NormalizeAngleDeg(&rot);
        }
        // After the swap rx is the larger radius, so this test also keeps ry / rx from dividing by
        // zero.
        if (rx > 0) {
            const OdGeVector3d major{rx * std::cos(rot * kDwgFillDeg), rx * std::sin(rot * kDwgFillDeg), 0};
            auto* boundary = kitCreate<OdDbEllipse>(db);
            SetEntityAttributes(rec, boundary);
            boundary->set({cx, cy, z}, {0, 0, 1}, major, ry / rx);
            // The boundary ellipse joins the owner before the loop is made, because the loop
            // refers to it by the id it gets here.
            const OdDbObjectId id = kitAppendEntity(owner, boundary);
            hatch->appendEllipseLoop(0, {cx, cy, 0}, major, ry / rx, id);
        }
    } else if (type == kPrimPolyline) {
        hatch->appendPolylineLoop(3, dwgfill_loop(rec));
    } else {
        // An extended polygon: one loop per member polyline.
        dwgfill_member_loops(hatch, rec);
    }
    kitAppendEntity(owner, hatch);
    return 1;
}

int CDwgWrite::ExportGradientHatch(const Cgyz* poly, const Cgyz* hatchRec, OdDbBlockTableRecord* owner)
{
    // Too short a record has no gradient cells to read. Leaving before the hatch is created means
    // that a return of 0 has put nothing in the owner.
    if (PrimCellCount(hatchRec) < hatch_gradient_fill::kCells) return 0;
    OdDbDatabase& db = Db();
    auto* hatch = kitCreate<OdDbHatch>(db);
    SetEntityAttributes(poly, hatch);
    hatch->setPattern(1, u"SOLID");
    hatch->setAssociative(false);
    dwgfill_member_loops(hatch, poly);
    // From the start colour at the start point to the end colour at the
    // end point: the direction is the gradient's angle.
    const double dx = CellF64(hatchRec, hatch_gradient_fill::kEndX) - CellF64(hatchRec, hatch_gradient_fill::kStartX);
    const double dy = CellF64(hatchRec, hatch_gradient_fill::kEndY) - CellF64(hatchRec, hatch_gradient_fill::kStartY);
    const auto rgb = [](int32_t bgr) {
        // Swaps the red and blue bytes and keeps green: 0x00FF8040 becomes 0x4080FF.
        return static_cast<uint32_t>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
    };
    // atan2 gives radians already, so kDwgFillDeg is not applied: dx 10 and dy 10 give about
    // 0.785. Start and end at the same point give the angle 0.
    hatch->setGradient(u"LINEAR", dx == 0 && dy == 0 ? 0.0 : std::atan2(dy, dx),
                       rgb(CellI32(hatchRec, hatch_gradient_fill::kStartColor)),
                       rgb(CellI32(hatchRec, hatch_gradient_fill::kEndColor)));
    kitAppendEntity(owner, hatch);
    return 1;
}

int CDwgWrite::ExportPolygonHatch(const Cgyz* poly, const Cgyz* hatchRec, OdDbBlockTableRecord* owner)
{
    const int kind = CellU8(hatchRec, hatch_record::kFillKind);
    // These two kinds add no entity here, and the return of 1 still reports success.
    if (kind == 2 || kind == 3) return 1;
    if (kind == 1) {
        RecordArea package = pDocument->BuildHatchPackage(poly, hatchRec);
        if (!package) return 1;
        // This points into package, which owns the cells, so package must outlive the walk below.
        Cgyz* a = package.data();
        const int n = PrimCellCount(a);
        // The walk begins at cell 1, past the package's leading cell, and hands the generated
        // figures to ExportRecord one by one, with the package as their record area.
        for (auto& r : WalkRecords(a, 1, n).AtPastEnd(PastEnd::MeetLast)) {
            const int t = r.type();
            if (t >= 1 && t <= 63) ExportRecord(a, n, r.at, owner);
        }
        return 1;
    }
    OdDbDatabase& db = Db();
    auto* hatch = kitCreate<OdDbHatch>(db);
    SetEntityAttributes(poly, hatch);
    char name[32];
    // ExportSteps sets the counter to 0, and it goes up with each hatch named here, so the names
    // within one export run HATCH-0, HATCH-1 and on without repeating.
    std::snprintf(name, sizeof name, "HATCH-%d", nHatchCounter++);
    std::vector<KitPatternLine> lines;
    if (kind == 0) {
        const int count = PrimCellCount(hatchRec);
        for (int i = 1; i < count; ++i) {
            const Cgyz* c = hatchRec + i;
            // Cells of type 75 each describe one family of parallel lines; a crossed hatch with
            // two such cells gives two pattern lines.
            if (CellU8(c, kCellType) != 75) continue;
            KitPatternLine l;
            l.angle = CellF64(c, hatch_family_cell::kDirection) * kDwgFillDeg;
            l.baseX = CellF64(c, hatch_family_cell::kX);
            l.baseY = CellF64(c, hatch_family_cell::kY);
            // The pitch goes in as the offset between neighbouring lines of the family: direction
            // 45 and pitch 3 give an angle of about 0.785 and an offsetY of 3.
            l.offsetY = CellF64(c, hatch_family_cell::kPitch);
            lines.push_back(l);
        }
    }
    hatch->setPattern(2, kitUtf16(name));
    if (!lines.empty()) hatch->setPatternLines(lines, 0, 1);
    hatch->setAssociative(false);
    dwgfill_member_loops(hatch, poly);
    kitAppendEntity(owner, hatch);
    return 1;
}
