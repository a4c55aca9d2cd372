// Block references expanded into plain records: the placement of each
// record type (one rule set, used for every record the expansion copies),
// nested references as plain packages, hatches carried with their
// polygons under fresh keys, and definitions that refer to themselves cut
// where they are met again.
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/blocks/block_document_expansion.h"
#include "engine/document/blocks/block_reference_graph.h"
#include "engine/records/cell_array.h"
#include "engine/document/record_links.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/geometry/records/record_transforms.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kBlockHeadCountLimit = 65535;
// Nesting deeper than this is cut (a chain of distinct definitions read
// from a file could otherwise exhaust the stack).
constexpr int kBlockNestingLimit = 200;

// The placement of one reference.
struct BlockPlacement {
    bool space = false;  // a 3D reference (three cells)
    Matrix3 m3;
    Matrix4 m4;
    double bx = 0, by = 0, bz = 0;
    double sx = 1, sy = 1, sz = 1;
    double rot = 0, rx = 0, ry = 0;
    double ax = 1, ay = 1;  // abs(sx), abs(sy)
    // The hatch cells of a package built into the document follow the
    // placed family lines (spacings recomputed under unequal scales).
    bool documentHatchRules = false;

    void Map(double& x, double& y, double& z) const
    {
        if (space) {
            Matrix4TransformPoint(&m4, &x, &y, &z);
        } else {
            Matrix3TransformPoint(&m3, &x, &y);
            z += bz;
        }
    }
    // A point of doubles at (ox, oy) with its z at oz (-1: no z of its own,
    // taken as 0 in space and left alone in the plane).
    void MapAt(Cgyz* rec, int ox, int oy, int oz) const
    {
        double x = CellF64(rec, ox), y = CellF64(rec, oy), z = oz >= 0 ? CellF64(rec, oz) : 0.0;
        Map(x, y, z);
        SetCellF64(rec, ox, x);
        SetCellF64(rec, oy, y);
        if (oz >= 0) SetCellF64(rec, oz, z);
    }
    void Turn(Cgyz* rec, int off) const
    {
        double a = CellF64(rec, off) + rot;
        NormalizeAngleDeg(&a);
        SetCellF64(rec, off, a);
    }
    static void Times(Cgyz* rec, int off, double f) { SetCellF64(rec, off, CellF64(rec, off) * f); }
};

BlockPlacement PlacementOf(CTovwinDoc& doc, const Cgyz* ref)
{
    BlockPlacement p;
    p.space = PrimCellCount(ref) >= 3;
    p.bx = CellF64(ref, block_record::kBaseX);
    p.by = CellF64(ref, block_record::kBaseY);
    p.bz = CellF64(ref, block_record::kBaseZ);
    p.sx = CellF64(ref, block_record::kScaleX);
    p.sy = CellF64(ref, block_record::kScaleY);
    p.rot = CellF64(ref, block_record::kRotation);
    if (p.space) {
        p.rx = CellF64(ref, block_record::kRotationX);
        p.ry = CellF64(ref, block_record::kRotationY);
        p.sz = CellF64(ref, block_record::kScaleZ);
    }
    p.ax = std::fabs(p.sx);
    p.ay = std::fabs(p.sy);
    Matrix3Identity(&p.m3);
    Matrix4Identity(&p.m4);
    if (p.space) doc.MakeInsertMatrix3D(&p.m4, p.bx, p.by, p.bz, p.sx, p.sy, p.rot, p.rx, p.ry, p.sz);
    else doc.MakeInsertMatrix(&p.m3, p.bx, p.by, p.bz, p.sx, p.sy, p.rot);
    return p;
}

void PlaceTextRecord(Cgyz* rec, const BlockPlacement& p)
{
    if (engineSettings.m_bOCFTextScaleFitBlock) {
        ScaleTextRecord(rec, CellF64(rec, text_record::kBaseX), CellF64(rec, text_record::kBaseY), p.sx, p.sy, 1);
    } else {
        if (CellU8(rec, text_record::kScaleFlag) == 0) {
            BlockPlacement::Times(rec, 40, p.ax);
            BlockPlacement::Times(rec, 56, p.ax);
            BlockPlacement::Times(rec, 48, p.ay);
            BlockPlacement::Times(rec, 88, p.ay);
        }
        BlockPlacement::Times(rec, 96, p.ax);
        BlockPlacement::Times(rec, 104, p.ay);
    }
    p.MapAt(rec, 16, 24, 32);
    p.Turn(rec, 144);
}

// A line cell (a line record or a segment): both ends at its elevation,
// the elevation then the mapped one.
void PlaceLineCell(Cgyz* rec, const BlockPlacement& p)
{
    double x1 = CellF64(rec, line_record::kStartX), y1 = CellF64(rec, line_record::kStartY),
           z1 = CellF64(rec, line_record::kZ);
    double x2 = CellF64(rec, line_record::kEndX), y2 = CellF64(rec, line_record::kEndY), z2 = z1;
    p.Map(x1, y1, z1);
    p.Map(x2, y2, z2);
    SetCellF64(rec, line_record::kStartX, x1);
    SetCellF64(rec, line_record::kStartY, y1);
    SetCellF64(rec, line_record::kEndX, x2);
    SetCellF64(rec, line_record::kEndY, y2);
    SetCellF64(rec, line_record::kZ, z1);
    if (p.space) BlockPlacement::Times(rec, 56, p.sz);
}

// An arc segment of a polyline or polygon (two cells).
void PlaceArcSegment(Cgyz* rec, const BlockPlacement& p)
{
    const double cx = CellF64(rec, arc_record::kCenterX), cy = CellF64(rec, arc_record::kCenterY),
                 cz = CellF64(rec, arc_record::kZ);
    const double r = CellF64(rec, arc_record::kRadius) * p.ax;
    SetCellF64(rec, arc_record::kRadius, r);
    double nx = cx, ny = cy, nz = cz;
    p.Map(nx, ny, nz);
    SetCellF64(rec, arc_record::kCenterX, nx);
    SetCellF64(rec, arc_record::kCenterY, ny);
    SetCellF64(rec, arc_record::kZ, nz);
    if (p.space) BlockPlacement::Times(rec, 56, p.sz);
    double start = CellF64(rec, arc_record::kStartAngle), end = CellF64(rec, arc_record::kEndAngle);
    if (p.sx < 0 || p.sy < 0) {
        auto direction = [&](double deg) {
            const double a = deg * 3.141592653589793 / 180.0;
            double x = cx + r * std::cos(a), y = cy + r * std::sin(a), z = cz;
            p.Map(x, y, z);
            return VectorAngleDeg(x - nx, y - ny);
        };
        start = direction(start);
        end = direction(end);
        if (p.sx * p.sy < 0) {
            std::swap(start, end);
            SetCellU8(rec, kCellFlag, static_cast<uint8_t>(CellU8(rec, kCellFlag) | kFlagReversed));
        }
    } else {
        start += p.rot;
        end += p.rot;
    }
    NormalizeAngleDeg(&start);
    NormalizeAngleDeg(&end);
    SetCellF64(rec, arc_record::kStartAngle, start);
    SetCellF64(rec, arc_record::kEndAngle, end);
}

// The cells of a polyline or polygon from `from` on: segments placed,
// path heads (polygon and holes) lifted by the base z.
void PlacePathCells(Cgyz* rec, int count, int from, const BlockPlacement& p)
{
    for (int j = from; j < count;) {
        Cgyz* cell = rec + j;
        const uint8_t t = PrimType(cell);
        if (t == kPrimLine) {
            PlaceLineCell(cell, p);
            j += 1;
        } else if (t == kPrimArc) {
            if (j + 2 > count) break;
            PlaceArcSegment(cell, p);
            j += 2;
        } else if (t == kPrimExtPoly || t == kPrimPolyline) {
            SetCellF64(cell, polyline_record::kZ, CellF64(cell, polyline_record::kZ) + p.bz);
            if (p.space) BlockPlacement::Times(cell, 56, p.sz);
            j += 1;
        } else {
            j += 1;
        }
    }
}

// A family direction (degrees, at dirOff) and its spacing (at pitchOff,
// -1: none) under the scales alone: the direction of the scaled direction
// vector, and the distance of the scaled neighbour line; the rotation is
// added by the caller.
void PlaceFamilyUnequal(Cgyz* c, int dirOff, int pitchOff, const BlockPlacement& p)
{
    const double a = CellF64(c, dirOff) * 3.141592653589793 / 180.0;
    const double dx = p.sx * std::cos(a), dy = p.sy * std::sin(a);
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return;
    SetCellF64(c, dirOff, VectorAngleDeg(dx, dy));
    if (pitchOff >= 0) SetCellF64(c, pitchOff, CellF64(c, pitchOff) * std::fabs(p.sx * p.sy) / length);
}

// The fields of the hatch's cells, each from its own cell: a line family
// (kind 75), the pattern fill's rows (76) and tiles (77), the gradient's
// two points (79) and the image fill's tiles (84).
namespace place_hatch {
namespace family = hatch_family_cell;
inline constexpr auto kRowsX = hatch_pattern_fill::kOriginX.InCell();
inline constexpr auto kRowsY = hatch_pattern_fill::kOriginY.InCell();
inline constexpr auto kPitch1 = hatch_pattern_fill::kPitch1.InCell();
inline constexpr auto kDirection1 = hatch_pattern_fill::kDirection1.InCell();
inline constexpr auto kPitch2 = hatch_pattern_fill::kPitch2.InCell();
inline constexpr auto kDirection2 = hatch_pattern_fill::kDirection2.InCell();
inline constexpr auto kScaleX = hatch_pattern_fill::kScaleX.InCell();
inline constexpr auto kScaleY = hatch_pattern_fill::kScaleY.InCell();
inline constexpr auto kTileRotation = hatch_pattern_fill::kRotation.InCell();
inline constexpr auto kStartX = hatch_gradient_fill::kStartX.InCell();
inline constexpr auto kStartY = hatch_gradient_fill::kStartY.InCell();
inline constexpr auto kEndX = hatch_gradient_fill::kEndX.InCell();
inline constexpr auto kEndY = hatch_gradient_fill::kEndY.InCell();
inline constexpr auto kImageX = hatch_image_fill::kOriginX.InCell();
inline constexpr auto kImageY = hatch_image_fill::kOriginY.InCell();
inline constexpr auto kTileWidth = hatch_image_fill::kTileWidth.InCell();
inline constexpr auto kTileHeight = hatch_image_fill::kTileHeight.InCell();
inline constexpr auto kImageRotation = hatch_image_fill::kRotation.InCell();
constexpr uint8_t kFamily = family::kKind;
constexpr uint8_t kRows = hatch_pattern_fill::kSecondCellKind;
constexpr uint8_t kTiles = hatch_pattern_fill::kThirdCellKind;
constexpr uint8_t kGradient = hatch_gradient_fill::kSecondCellKind;
constexpr uint8_t kImage = hatch_image_fill::kSecondCellKind;
}  // namespace place_hatch

// The continuation cells of a copied hatch.
void PlaceHatchCells(Cgyz* rec, int count, const BlockPlacement& p)
{
    using namespace place_hatch;
    const bool equal = p.ax == p.ay;
    for (int j = 1; j < count; ++j) {
        Cgyz* c = rec + j;
        const uint8_t t = PrimType(c);
        if (p.documentHatchRules && (t == kFamily || t == kRows || t == kTiles)) {
            if (t == kFamily) {
                p.MapAt(c, family::kX, family::kY, -1);
                if (equal) BlockPlacement::Times(c, family::kPitch, p.ax);
                else PlaceFamilyUnequal(c, family::kDirection, family::kPitch, p);
                p.Turn(c, family::kDirection);
            } else if (t == kRows) {
                p.MapAt(c, kRowsX, kRowsY, -1);
                if (equal) {
                    BlockPlacement::Times(c, kPitch1, p.ax);
                    BlockPlacement::Times(c, kPitch2, p.ax);
                } else {
                    PlaceFamilyUnequal(c, kDirection1, kPitch1, p);
                    PlaceFamilyUnequal(c, kDirection2, kPitch2, p);
                }
                p.Turn(c, kDirection1);
                p.Turn(c, kDirection2);
            } else {
                BlockPlacement::Times(c, kScaleX, p.ax);
                BlockPlacement::Times(c, kScaleY, equal ? p.ax : p.ay);
                if (!equal) PlaceFamilyUnequal(c, kTileRotation, -1, p);
                p.Turn(c, kTileRotation);
            }
            continue;
        }
        switch (t) {
        case kFamily:
            p.MapAt(c, family::kX, family::kY, -1);
            BlockPlacement::Times(c, family::kPitch, p.ax);
            p.Turn(c, family::kDirection);
            break;
        case kRows:
            p.MapAt(c, kRowsX, kRowsY, -1);
            BlockPlacement::Times(c, kPitch1, p.ax);
            p.Turn(c, kDirection1);
            BlockPlacement::Times(c, kPitch2, p.ay);
            p.Turn(c, kDirection2);
            break;
        case kTiles:
            BlockPlacement::Times(c, kScaleX, p.ax);
            BlockPlacement::Times(c, kScaleY, p.ay);
            p.Turn(c, kTileRotation);
            break;
        case kGradient:
            p.MapAt(c, kStartX, kStartY, -1);
            p.MapAt(c, kEndX, kEndY, -1);
            break;
        case kImage:
            p.MapAt(c, kImageX, kImageY, -1);
            BlockPlacement::Times(c, kTileWidth, p.ax);
            BlockPlacement::Times(c, kTileHeight, p.documentHatchRules ? p.ax : p.ay);
            p.Turn(c, kImageRotation);
            break;
        default: break;
        }
    }
}

void PlaceDimensionCells(Cgyz* rec, int count, const BlockPlacement& p)
{
    const bool paperSizes = (CellU8(rec, dimension_record::kFlags) & 0x80) != 0;
    BlockPlacement::Times(rec, 40, p.ax);
    for (auto& cell : WalkContinuation(rec, count)) {
        Cgyz* c = cell.rec;
        const uint8_t t = PrimType(c);
        if (t == kPrimText || t == kPrimNumText) {
            PlaceTextRecord(c, p);
            continue;
        }
        switch (t) {
        case 65:
            p.MapAt(c, 16, 24, -1);
            p.MapAt(c, 32, 40, -1);
            BlockPlacement::Times(c, 48, p.ax);
            BlockPlacement::Times(c, 56, p.ax);
            break;
        case 66: p.MapAt(c, 16, 24, -1); break;
        case 67: p.MapAt(c, 16, 24, -1); BlockPlacement::Times(c, 32, p.ax); BlockPlacement::Times(c, 40, p.ax); break;
        case 68:
            if (!paperSizes)
                for (int off = 16; off <= 40; off += 8) BlockPlacement::Times(c, off, p.ax);
            break;
        default: break;
        }
    }
}

void PlaceLeaderCells(Cgyz* rec, int count, const BlockPlacement& p)
{
    if (!(CellU8(rec, leader_record::kFlags) & 0x80)) {
        BlockPlacement::Times(rec, 48, p.ax);
        BlockPlacement::Times(rec, 56, p.ax);
    }
    for (auto& cell : WalkContinuation(rec, count)) {
        Cgyz* c = cell.rec;
        const uint8_t t = PrimType(c);
        if (t == kPrimText || t == kPrimNumText) {
            PlaceTextRecord(c, p);
            continue;
        }
        if (t == 70) {
            p.MapAt(c, 16, 24, -1);
            p.MapAt(c, 32, 40, -1);
        } else if (t == 71 || t == 72) {
            p.MapAt(c, 16, 24, -1);
            BlockPlacement::Times(c, 32, p.ax);
            BlockPlacement::Times(c, 40, p.ax);
            p.Turn(c, 48);
            SetCellF32(c, 56, static_cast<float>(CellF32(c, 56) * p.ax));
            SetCellF32(c, 60, static_cast<float>(CellF32(c, 60) * p.ax));
        }
    }
}

// The rule of every record type the expansion copies, applied to the copy
// in place (count: the copy's cells).
void PlaceExpandedRecord(Cgyz* rec, int count, const BlockPlacement& p)
{
    switch (PrimType(rec)) {
    case kPrimPoint:
        p.MapAt(rec, 16, 24, 48);
        p.Turn(rec, 40);
        break;
    case kPrimLine: PlaceLineCell(rec, p); break;
    case kPrimCircle: {
        ScaleCircleRecord(rec, CellF64(rec, circle_record::kCenterX), CellF64(rec, circle_record::kCenterY), p.sx,
                          p.sy);
        p.MapAt(rec, 16, 24, 48);
        if (p.space) BlockPlacement::Times(rec, 56, p.sz);
        if (PrimType(rec) == kPrimEllipse) {
            double a = p.rot;
            NormalizeAngleDeg(&a);
            SetCellF64(rec, ellipse_record::kRotation, a);
        }
        break;
    }
    case kPrimArc: {
        ScaleArcRecord(rec, CellF64(rec, arc_record::kCenterX), CellF64(rec, arc_record::kCenterY), p.sx, p.sy);
        p.MapAt(rec, 16, 24, 48);
        if (p.space) BlockPlacement::Times(rec, 56, p.sz);
        if (PrimType(rec) == kPrimEArc) {
            double a = p.rot;
            NormalizeAngleDeg(&a);
            SetCellF64(rec, ellipse_record::kRotation, a);
        } else {
            p.Turn(rec, 88);
            p.Turn(rec, 96);
        }
        break;
    }
    case kPrimText:
    case kPrimNumText: PlaceTextRecord(rec, p); break;
    case kPrimEllipse:
    case kPrimEArc:
        if (PrimType(rec) == kPrimEllipse)
            ScaleEllipseRecord(rec, CellF64(rec, ellipse_record::kCenterX), CellF64(rec, ellipse_record::kCenterY),
                               p.sx, p.sy);
        else
            ScaleEllipticArcRecord(rec, CellF64(rec, ellipse_record::kCenterX), CellF64(rec, ellipse_record::kCenterY),
                                   p.sx, p.sy);
        p.MapAt(rec, 16, 24, 48);
        if (p.space) BlockPlacement::Times(rec, 56, p.sz);
        p.Turn(rec, 80);
        break;
    case kPrimPolyline:
        PlacePathCells(rec, count, 1, p);
        SetCellU16(rec, kCellKey, 0);
        break;
    case kPrimExtPoly:
        PlacePathCells(rec, count, 0, p);
        SetCellU16(rec, kCellKey, 0);
        SetCellU16(rec, extpoly_record::kHatchNo, 0);
        break;
    case kPrimHatch: PlaceHatchCells(rec, count, p); break;
    case kPrimPolyline3D:
    case kPrimHole3D:
        for (int j = 0; j < count; ++j)
            if (PrimType(rec + j) == kPrimLine3D) {
                p.MapAt(rec + j, 16, 24, 32);
                p.MapAt(rec + j, 40, 48, 56);
            }
        break;
    case kPrimLine3D:
        p.MapAt(rec, 16, 24, 32);
        p.MapAt(rec, 40, 48, 56);
        break;
    case kPrimDimension: PlaceDimensionCells(rec, count, p); break;
    case kPrimLeader: PlaceLeaderCells(rec, count, p); break;
    case kPrimCamera:
    case kPrimLight:
        p.MapAt(rec, 80, 88, 96);
        p.MapAt(rec, 104, 112, 120);
        break;
    case kPrimArrowhead:
        p.MapAt(rec, 16, 24, -1);
        p.Turn(rec, 48);
        if (!(CellU8(rec, arrowhead_record::kFlags) & 0x80)) {
            BlockPlacement::Times(rec, 32, p.ax);
            BlockPlacement::Times(rec, 40, p.ax);
        }
        break;
    default: break;
    }
}

// The cells a copied record of the type must have for its rule to read
// within it; a shorter record is left out.
int BlockRuleCellsNeeded(uint8_t type)
{
    switch (type) {
    case kPrimCircle: case kPrimArc: case kPrimEllipse: case kPrimEArc: case kPrimBlock: return 2;
    case kPrimCamera: case kPrimLight: return 2;
    case kPrimText: case kPrimNumText: return 4;
    default: return 1;
    }
}

}  // namespace

// The hatch keys of a package built into the document: the document's keys
// in use (collected on first need) and those handed out since.
struct BlockHatchKeys {
    const CTovwinDoc* doc = nullptr;
    bool loaded = false;
    std::vector<uint8_t> bitmap;
    int highest = 0;

    void Load()
    {
        if (loaded) return;
        loaded = true;
        bitmap.assign(8192, 0);
        doc->CollectHatchKeys(bitmap.data());
        for (int k = 65535; k >= 1; --k)
            if (bitmap[k >> 3] & (1 << (k & 7))) {
                highest = k;
                break;
            }
    }
    void Mark(int k)
    {
        Load();
        bitmap[k >> 3] = static_cast<uint8_t>(bitmap[k >> 3] | (1 << (k & 7)));
        if (k > highest) highest = k;
    }
    // The lowest free key, 0 when none is.
    int Fresh()
    {
        Load();
        for (int k = 1; k < 65536; ++k)
            if (!(bitmap[k >> 3] & (1 << (k & 7)))) {
                Mark(k);
                return k;
            }
        return 0;
    }
};

// The state of one expansion shared by its nested expansions.
struct BlockExpansionRun {
    int blockCount = 0;
    const BlockDefinition* table = nullptr;
    const CTovwinDoc* doc = nullptr;
    // Keys counted up from one above the highest hatch key of the document
    // (found on first need; -1 until then), or, for packages built into
    // the document, the lowest free keys.
    int nextHatchKey = -1;
    BlockHatchKeys* documentKeys = nullptr;
    bool counting = true;
    std::vector<int> active;  // definitions being expanded, outermost first
    bool stopped = false;     // a package copy could not grow
    // What the expansion may cost (records looked at, cells written), and
    // whether it passed that: the whole expansion is then not made.
    BlockExpansionBudget* budget = nullptr;
    bool cut = false;

    // Takes the cost of one record and the cells written for it; false
    // (the run cut) when the budget is spent.
    bool Spend(long long cells)
    {
        if (!budget || budget->Take(1, cells)) return true;
        cut = true;
        stopped = true;
        return false;
    }

    // The key of the next copied hatch, 0 when none is left.
    int TakeHatchKey()
    {
        if (!counting) return documentKeys->Fresh();
        if (nextHatchKey < 0) {
            int top = 0;
            if (documentKeys) {
                documentKeys->Load();
                top = documentKeys->highest;
            } else if (const Cgyz* a = doc->Records()) {
                PrimWalk(a, 0, doc->m_nUsedCells, PrimStep::IntoAll, [&](int i) {
                    if (PrimType(a + i) == kPrimHatch && CellU16(a + i, hatch_record::kKey) > top)
                        top = CellU16(a + i, hatch_record::kKey);
                    return true;
                });
            }
            nextHatchKey = top + 1;
        }
        if (nextHatchKey > 0xFFFF) return 0;
        const int k = nextHatchKey++;
        if (documentKeys) documentKeys->Mark(k);
        return k;
    }
};

static int FindBlockIn(CTovwinDoc& doc, const BlockExpansionRun& run, const char* name)
{
    // The document's own table through its index; another table one by one.
    if (run.table == doc.m_Blocks.data() && run.blockCount == doc.m_nBlocks) return doc.FindBlockDefinition(name);
    char longName[kLongNameBufferBytes];
    for (int b = 0; b < run.blockCount; ++b) {
        std::string shortName(run.table[b].Name());
        if (doc.GetLongName(kLongNameBlock, shortName.c_str(), longName) &&
            platform::equal_cp932_nocase(longName, name))
            return b;
    }
    return -1;
}


// Appends n cells to the area, growing it by at least `step` cells when
// fewer than n + 10 are free; null when it cannot grow.
static Cgyz* AppendToExpansion(RecordArea& out, const Cgyz* cells, int n, int step)
{
    if (out.count() + n + 10 >= out.capacity()) {
        const long long want = static_cast<long long>(out.capacity()) + (step > n + 10 ? step : n + 10);
        if (want > CellArray::kMaxCells || !out.Grow(static_cast<int>(want))) return nullptr;
    }
    Cgyz* at = out.data() + out.count();
    std::memcpy(at, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    out.set_count(out.count() + n);
    return at;
}

// Appends the placed copy of the record at src[i] (of the types every
// placement copies; the polygon's hatch right behind its polygon, under the
// run's next hatch key): 1 when written, 0 when left out, -1 when the
// output cannot grow.
static int AppendPlacedRecord(CTovwinDoc& doc, BlockExpansionRun& run, const Cgyz* src, int n, int i,
                              const BlockPlacement& p, RecordArea& out)
{
    const Cgyz* rec = src + i;
    const uint8_t t = PrimType(rec);
    const int cells = PrimCellCount(rec);
    switch (t) {
    case kPrimPoint: case kPrimLine: case kPrimCircle: case kPrimArc: case kPrimText: case kPrimNumText:
    case kPrimEllipse: case kPrimEArc: case kPrimPolyline3D: case kPrimHole3D: case kPrimLine3D:
    case kPrimDimension: case kPrimLeader: case kPrimCamera: case kPrimLight: case kPrimArrowhead: {
        Cgyz* copy = AppendToExpansion(out, rec, cells, cells > 3 ? cells : n);
        if (!copy) return -1;
        PlaceExpandedRecord(copy, cells, p);
        return 1;
    }
    case kPrimPolyline:
    case kPrimExtPoly: {
        if (t == kPrimPolyline) {
            const int kind = CellU8(rec, polyline_record::kKind);
            if (kind == kPolyGenerated || kind >= 5) return 0;
        }
        RecordArea straight;
        const Cgyz* from = rec;
        int fromCells = cells;
        const bool straighten = p.sx != p.sy && doc.HasArcSegment(rec);
        if (straighten) {
            straight = t == kPrimPolyline ? doc.LinearizePolyline(rec, engineSettings.m_nDivision)
                                          : doc.LinearizeExtPoly(rec, engineSettings.m_nDivision);
            if (!straight || straight.count() < 1) return 0;
            from = straight.data();
            fromCells = straight.count();
        }
        const int at = out.count();
        Cgyz* copy = AppendToExpansion(out, from, fromCells, fromCells > 3 ? fromCells : n);
        if (!copy) return -1;
        if (t == kPrimPolyline && !straighten)
            SetCellF64(copy, polyline_record::kZ, CellF64(copy, polyline_record::kZ) + p.bz);
        const int hatchKey = t == kPrimExtPoly ? CellU16(rec, extpoly_record::kHatchNo) : 0;
        PlaceExpandedRecord(copy, fromCells, p);
        if (hatchKey == 0) return 1;
        const int h = PrimArrayFindHatch(hatchKey, n, src);
        if (h < 0 || h + PrimCellCount(src + h) > n) return 1;
        const int key = run.TakeHatchKey();
        if (key == 0) return 1;  // no key left: the polygon goes without its hatch
        const int hatchCells = PrimCellCount(src + h);
        Cgyz* hatch = AppendToExpansion(out, src + h, hatchCells, hatchCells > 3 ? hatchCells : n);
        if (!hatch) return -1;
        PlaceExpandedRecord(hatch, hatchCells, p);
        SetCellU16(hatch, hatch_record::kKey, static_cast<uint16_t>(key));
        SetCellU16(out.data() + at, extpoly_record::kHatchNo, static_cast<uint16_t>(key));
        return 1;
    }
    default: return 0;
    }
}

// A nested reference kept as a reference: placed by the outer one.
static void PlaceKeptReference(Cgyz* c, int cells, const BlockPlacement& p)
{
    p.MapAt(c, 80, 88, 96);
    BlockPlacement::Times(c, 104, p.sx);
    BlockPlacement::Times(c, 112, p.sy);
    p.Turn(c, 120);
    if (p.space && cells >= 3) {
        double ax = CellF64(c, block_record::kRotationX) + p.rx, ay = CellF64(c, block_record::kRotationY) + p.ry;
        NormalizeAngleDeg(&ax);
        NormalizeAngleDeg(&ay);
        SetCellF64(c, block_record::kRotationX, ax);
        SetCellF64(c, block_record::kRotationY, ay);
        BlockPlacement::Times(c, 160, p.sz);
    }
    SetCellU16(c, kCellKey, 0);
}

static int CopyPackageInRun(CTovwinDoc& doc, BlockExpansionRun& run, const Cgyz* src, int n, int index,
                            const BlockPlacement& p, RecordArea& out, int depth);

// The nested expansion placed by the outer reference and appended as a
// plain package; false when the output cannot grow.
static bool AppendNestedExpansion(RecordArea& nested, const BlockPlacement& p, RecordArea& out, int n)
{
    Cgyz* cellsOf = nested.data();
    const int m = nested.count();
    if (p.space) {
        if (p.sx != 1 || p.sy != 1 || p.sz != 1) PrimArrayScale(cellsOf, m, 0, 0, 0, p.sx, p.sy, p.sz, 1, 1);
        if (p.rx != 0) {
            const double a = p.rx * 3.141592653589793 / 180.0;
            PrimArrayRotateX(cellsOf, m, 0, 0, 0, p.rx, std::cos(a), std::sin(a));
        }
        if (p.ry != 0) {
            const double a = p.ry * 3.141592653589793 / 180.0;
            PrimArrayRotateY(cellsOf, m, 0, 0, 0, p.ry, std::cos(a), std::sin(a));
        }
    } else if (p.sx != 1 || p.sy != 1) {
        PrimArrayScale(cellsOf, m, 0, 0, 0, p.sx, p.sy, 1, 1, 1);
    }
    if (p.rot != 0) PrimArrayRotateDeg(cellsOf, m, 0, 0, 0, p.rot);
    PrimArrayMove(cellsOf, m, p.bx, p.by, p.bz);
    SetCellU8(cellsOf, package_record::kKind, 0);
    return AppendToExpansion(out, cellsOf, m, m > n ? m : n) != nullptr;
}

// What an expansion makes: the package of a reference (drawn, written or
// exploded), the package built into the document (its hatch cells follow
// the placed family lines, its hatches take the lowest free keys), or the
// records with nested references kept (no head).
enum class BlockExpansionForm { Package, Document, KeepNested };

static RecordArea ExpandBlockInRun(CTovwinDoc& doc, BlockExpansionRun& run, const Cgyz* ref,
                                   BlockExpansionForm form)
{
    RecordArea none;
    if (!ref || PrimType(ref) != kPrimBlock || PrimCellCount(ref) < 2) return none;
    if (static_cast<int>(run.active.size()) >= kBlockNestingLimit) return none;
    if (!run.Spend(0)) return none;
    char name[kLongNameBufferBytes];
    if (!doc.GetRecordLongName(ref, name)) return none;
    const int b = FindBlockIn(doc, run, name);
    if (b < 0) return none;
    for (int a : run.active)
        if (a == b) return none;  // met again inside itself: cut here
    const BlockDefinition& def = run.table[b];
    const Cgyz* src = def.Records();
    int n = def.Used();
    if (n > def.cells.capacity()) n = def.cells.capacity();
    if (!src || n < 1) return none;

    const bool keep = form == BlockExpansionForm::KeepNested;
    RecordArea out;
    if (!out.Allocate(2 * n + 11)) return none;
    BlockPlacement p = PlacementOf(doc, ref);
    p.documentHatchRules = form == BlockExpansionForm::Document;
    if (!keep) {
        Cgyz* head = out.data();
        SetCellU8(head, kCellType, kPrimPackage);
        PrimCopyAttributes(head, ref);
        SetCellU8(head, package_record::kKind, 1);
        SetCellU8(head, package_record::kFlag, p.space ? 1 : 0);
        out.set_count(1);
    }

    run.active.push_back(b);
    bool failed = false;
    int before = out.count();
    // A record running past the definition's cells is left out, its cells
    // looked at one by one.
    auto walk = WalkRecords(src, n).AtPastEnd(PastEnd::CellByCell);
    for (auto& r : walk) {
        if (failed || run.stopped) break;
        // Each record looked at and every cell written draw on the budget
        // (a nested expansion's cells once more at every level they pass).
        if (!run.Spend(out.count() - before)) break;
        before = out.count();
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && !keep) {  // its children follow as records of their own
            r.StepIn();
            continue;
        }
        const int cells = r.cells;
        if (t >= kCellFirstKind || r.past() || cells < BlockRuleCellsNeeded(t)) continue;
        if (keep && t == kPrimPackage) {  // plain ones copied placed, the others left out
            if (CellU8(rec, package_record::kKind) == kPackagePlain) CopyPackageInRun(doc, run, src, n, i, p, out, 0);
            continue;
        }
        if (keep && t == kPrimBlock) {
            Cgyz* c = AppendToExpansion(out, rec, cells, n);
            if (!c) failed = true;
            else PlaceKeptReference(c, cells, p);
            continue;
        }
        if (t == kPrimBlock) {
            // A nested expansion follows the rules of the drawn expansion;
            // inside a document package its hatch keys count on from the
            // highest key handed out so far.
            const bool counting = run.counting;
            const int next = run.nextHatchKey;
            if (form == BlockExpansionForm::Document) {
                run.counting = true;
                run.nextHatchKey = -1;
            }
            RecordArea nested = ExpandBlockInRun(doc, run, rec, BlockExpansionForm::Package);
            if (form == BlockExpansionForm::Document) {
                run.counting = counting;
                run.nextHatchKey = next;
            }
            if (run.cut) break;
            if (nested && nested.count() >= 2 && !AppendNestedExpansion(nested, p, out, n)) failed = true;
        } else if (AppendPlacedRecord(doc, run, src, n, i, p, out) < 0) {
            // hatches come with their polygons; symbols, images and the rest stay out
            failed = true;
        }
    }
    // An end marker among the cells is looked at as a record is.
    if (walk.endedAtMarker() && !failed && !run.stopped && run.Spend(out.count() - before)) before = out.count();
    run.active.pop_back();
    if (failed || run.cut || !run.Spend(out.count() - before) || (keep && run.stopped)) return none;
    // What the definition draws by block (colour or line type 255, as a
    // DWG or DXF file's BYBLOCK comes in) takes the reference's; a nested
    // reference by block passes it on to the one it lies in.
    if (!keep && out.count() > 1)
        PrimArrayResolveByBlock(out.data() + 1, out.count() - 1, CellU8(ref, kCellColor), CellU8(ref, kCellLineType), 0);
    else if (keep)
        PrimArrayResolveByBlock(out.data(), out.count(), CellU8(ref, kCellColor), CellU8(ref, kCellLineType), 0);
    const int count = out.count();
    if (!keep) PrimSetCellCount(out.data(), count < kBlockHeadCountLimit ? count : 1);
    if (count + 1 > out.capacity() && !out.Grow(count + 1)) return none;
    SetCellU8(out.data() + count, kCellType, kPrimEnd);
    return out;
}

// One expansion of a reference on the document's budget: nothing when it
// passes the budget, the document then told.
static RecordArea ExpandOnBudget(CTovwinDoc& doc, BlockExpansionRun& run, const Cgyz* ref, BlockExpansionForm form)
{
    BlockExpansionBudget own;
    run.budget = &BlockExpansionBudgetFor(doc, own);
    const long long before = run.budget->BytesUsed();
    RecordArea out = ExpandBlockInRun(doc, run, ref, form);
    doc.m_bLastExpansionCut = run.cut ? 1 : 0;
    if (run.cut) {
        run.budget->GiveBack(run.budget->BytesUsed() - before);
        NoteBlockExpansionCut(doc);
        return RecordArea();
    }
    return out;
}

RecordArea CTovwinDoc::ExpandBlockReference(int blockCount, const BlockDefinition* table, const Cgyz* ref)
{
    BlockExpansionRun run;
    run.blockCount = table ? blockCount : 0;
    run.table = table;
    run.doc = this;
    return ExpandOnBudget(*this, run, ref, BlockExpansionForm::Package);
}

RecordArea CTovwinDoc::ExpandBlockReferenceKeepNested(int blockCount, const BlockDefinition* table, const Cgyz* ref)
{
    BlockExpansionRun run;
    run.blockCount = table ? blockCount : 0;
    run.table = table;
    run.doc = this;
    return ExpandOnBudget(*this, run, ref, BlockExpansionForm::KeepNested);
}

RecordArea ExpandBlockForDocument(CTovwinDoc& doc, const Cgyz* ref)
{
    BlockHatchKeys keys;
    keys.doc = &doc;
    BlockExpansionRun run;
    run.blockCount = doc.m_nBlocks;
    run.table = doc.m_Blocks.data();
    run.doc = &doc;
    run.documentKeys = &keys;
    run.counting = false;
    return ExpandOnBudget(doc, run, ref, BlockExpansionForm::Document);
}

void CTovwinDoc::GetBlockReferenceExtents(const Cgyz* ref, double* x0, double* y0, double* z0, double* x1,
                                          double* y1, double* z1, int includeBase)
{
    ResetBounds3D(x0, y0, z0, x1, y1, z1);
    if (!ref || PrimType(ref) != kPrimBlock || PrimCellCount(ref) < 2) return;
    auto widen = [&](double x, double y, double z) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
        if (x < *x0) *x0 = x;
        if (y < *y0) *y0 = y;
        if (z < *z0) *z0 = z;
        if (x > *x1) *x1 = x;
        if (y > *y1) *y1 = y;
        if (z > *z1) *z1 = z;
    };
    if (includeBase == 1)
        widen(CellF64(ref, block_record::kBaseX), CellF64(ref, block_record::kBaseY),
              CellF64(ref, block_record::kBaseZ));
    char name[kLongNameBufferBytes];
    if (!GetRecordLongName(ref, name)) return;
    const BlockDefinition* def = GetBlockDefinition(name);
    if (!def) return;
    const uint8_t* h = def->header;
    const double hi[3] = {LoadF64LE(h + 112), LoadF64LE(h + 120), LoadF64LE(h + 128)};
    const double lo[3] = {LoadF64LE(h + 136), LoadF64LE(h + 144), LoadF64LE(h + 152)};
    if (!(lo[0] <= hi[0] && lo[1] <= hi[1] && lo[2] <= hi[2])) return;  // no stored box
    const BlockPlacement p = PlacementOf(*this, ref);
    // Eight 3D lines whose ends are the box's corners, placed as records.
    for (int k = 0; k < 8; ++k) {
        Cgyz line = {};
        SetCellU8(&line, kCellType, kPrimLine3D);
        PrimSetCellCount(&line, 1);
        const int a = k, c = k ^ 7;  // opposite corners
        SetCellF64(&line, line3d_record::kStartX, (a & 1) ? hi[0] : lo[0]);
        SetCellF64(&line, line3d_record::kStartY, (a & 2) ? hi[1] : lo[1]);
        SetCellF64(&line, line3d_record::kStartZ, (a & 4) ? hi[2] : lo[2]);
        SetCellF64(&line, line3d_record::kEndX, (c & 1) ? hi[0] : lo[0]);
        SetCellF64(&line, line3d_record::kEndY, (c & 2) ? hi[1] : lo[1]);
        SetCellF64(&line, line3d_record::kEndZ, (c & 4) ? hi[2] : lo[2]);
        if (p.space) TransformRecord3D(&line, p.m4, p.sx, p.sy, p.rot, p.rx, p.ry, p.sz);
        else TransformRecord(&line, p.m3, p.sx, p.sy, p.rot);
        widen(CellF64(&line, line3d_record::kStartX), CellF64(&line, line3d_record::kStartY),
              CellF64(&line, line3d_record::kStartZ));
        widen(CellF64(&line, line3d_record::kEndX), CellF64(&line, line3d_record::kEndY),
              CellF64(&line, line3d_record::kEndZ));
    }
}

// The names met so far, without regard to case (double-byte characters as
// they are).
static bool BlockNameListed(const std::vector<platform::CString>& names, const char* name)
{
    for (const auto& n : names)
        if (n.CompareNoCase(name) == 0) return true;
    return false;
}

int CTovwinDoc::CollectReferencedBlockNames(std::vector<platform::CString>& names, const char* name,
                                            const char* forbidden)
{
    if (!name) return 0;
    const int root = FindBlockDefinition(name);
    if (root < 0 || !m_Blocks[root].Records()) return 0;
    // Depth first, in the order of the records, as far as the names go: a
    // name is listed once and its definition walked when it is listed, so
    // every definition is walked at most once (the first one again only
    // when something leads back to it); the walk keeps its own stack.
    std::unordered_set<std::string> listed;
    for (const platform::CString& n : names) listed.insert(BlockListKey(n.GetString()));
    struct Frame {
        int def;
        int at;
    };
    std::vector<Frame> walk{{root, 0}};
    int added = 0;
    char refName[kLongNameBufferBytes];
    while (!walk.empty()) {
        Frame& f = walk.back();
        const BlockDefinition& def = m_Blocks[f.def];
        bool listedOne = false;
        int next = -1;
        int after = 0;
        for (int i = f.at; (i = NextBlockReference(*this, def, i, refName, &after)) >= 0; i = after) {
            if (listed.count(BlockListKey(refName))) continue;
            f.at = after;
            if (forbidden && platform::CString(refName).CompareNoCase(forbidden) == 0) return -1;
            names.emplace_back(refName);
            listed.insert(BlockListKey(refName));
            ++added;
            listedOne = true;
            next = FindBlockDefinition(refName);
            break;
        }
        if (!listedOne) {
            walk.pop_back();  // this definition is done
            continue;
        }
        // The listed name's definition is walked next; this one goes on
        // behind the reference afterwards.
        if (next >= 0 && m_Blocks[next].Records()) walk.push_back({next, 0});
    }
    return added;
}

int CTovwinDoc::IsBlockReferenced(const char* name)
{
    if (!name || !name[0]) return 0;
    bool found = false;
    ForEachLiveBlockReference(*this, [&](const char* refName) {
        found = platform::equal_cp932_nocase(refName, name);
        return !found;
    });
    if (found) return 1;
    for (int b = 0; b < m_nBlocks; ++b)
        if (BlockNameListed(m_Blocks[b].names, name)) return 1;
    return 0;
}

// The package at src[index] copied as a plain package with its children
// placed; nested references stay references placed by the outer one.
static int CopyPackageInRun(CTovwinDoc& doc, BlockExpansionRun& run, const Cgyz* src, int n, int index,
                            const BlockPlacement& p, RecordArea& out, int depth)
{
    if (!src || index < 0 || index >= n || PrimType(src + index) != kPrimPackage || depth > kBlockNestingLimit)
        return 0;
    const int headAt = out.count();
    Cgyz* head = AppendToExpansion(out, src + index, 1, n);
    if (!head) {
        run.stopped = true;
        return 0;
    }
    PrimSetCellCount(head, 1);
    SetCellU8(head, package_record::kKind, 0);
    int end = index + PrimCellCount(src + index);
    if (end > n) end = n;
    int before = out.count();
    auto walk = WalkRecords(src, index + 1, end).AtPastEnd(PastEnd::CellByCell);
    for (auto& r : walk) {
        if (run.stopped) break;
        if (!run.Spend(out.count() - before)) break;
        before = out.count();
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        const int cells = r.cells;
        if (t >= kCellFirstKind || r.past() || cells < BlockRuleCellsNeeded(t)) continue;
        if (t == kPrimPackage) {
            if (CellU8(rec, package_record::kKind) == 0) CopyPackageInRun(doc, run, src, n, i, p, out, depth + 1);
            continue;  // packages of other kinds are left out whole
        }
        if (t == kPrimOverlay) {
            r.StepIn();
            continue;
        }
        if (t == kPrimBlock) {
            Cgyz* c = AppendToExpansion(out, rec, cells, n);
            if (!c) {
                run.stopped = true;
                break;
            }
            PlaceKeptReference(c, cells, p);
            continue;
        }
        const int at = out.count();
        const int placed = AppendPlacedRecord(doc, run, src, n, i, p, out);
        if (placed < 0) {
            run.stopped = true;
            break;
        }
        if (placed > 0 && (t == kPrimDimension || t == kPrimLeader)) SetCellU16(out.data() + at, kCellDimKey, 0);
    }
    // An end marker among the cells is looked at as a record is.
    if (walk.endedAtMarker() && !run.stopped && run.Spend(out.count() - before)) before = out.count();
    if (!run.cut) run.Spend(out.count() - before);
    const int written = out.count() - headAt;
    if (written > 1) {
        PrimSetCellCount(out.data() + headAt, written < kBlockHeadCountLimit ? written : 1);
        return written;
    }
    std::memset(out.data() + headAt, 0, sizeof(Cgyz));
    out.set_count(headAt);
    return 0;
}

int CTovwinDoc::CopyPackageTransformed(const BlockDefinition& def, int index, RecordArea& out, const Matrix3& m3,
                                       const Matrix4& m4, double bx, double by, double bz, double sx, double sy,
                                       double angle, double rx, double ry, double sz, int space)
{
    if (!out) return 0;
    BlockPlacement p;
    p.space = space != 0;
    p.m3 = m3;
    p.m4 = m4;
    p.bx = bx, p.by = by, p.bz = bz;
    p.sx = sx, p.sy = sy, p.sz = p.space ? sz : 1;
    p.rot = angle, p.rx = p.space ? rx : 0, p.ry = p.space ? ry : 0;
    p.ax = std::fabs(sx);
    p.ay = std::fabs(sy);
    int n = def.Used();
    if (n > def.cells.capacity()) n = def.cells.capacity();
    BlockExpansionRun run;
    run.doc = this;
    BlockExpansionBudget own;
    run.budget = &BlockExpansionBudgetFor(*this, own);
    const int written = CopyPackageInRun(*this, run, def.Records(), n, index, p, out, 0);
    if (run.cut) NoteBlockExpansionCut(*this);
    return written;
}
