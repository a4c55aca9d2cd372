// The converter's helpers of the encoders: arrowheads, bulges, the arc
// points of angular dimensions, the OCS of the entity in hand, extended
// polygon heads, the paper table, nested block references and the layout of
// a block record.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/common/dimension_points.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/dimension_text.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kDwgPi = 3.14159265358979323846;

// Width and length are multiples that LookupArrowhead hands back unchanged, so a row sets the
// proportions of an arrowhead and not its size.
struct DwgArrowRow {
    const char* name;
    int kind;
    double width, length;
};

// Searched from the top without regard to case, so the mixed capitals of the last rows do no harm.
// Several names share a kind (_ArchTick and _Oblique are both 11), so a kind does not lead back to
// one name. The open angles follow from width = 2 * length * tan(angle / 2): 30 degrees at length
// 1 gives 0.5359, 90 degrees at length 0.5 gives 1.
const DwgArrowRow kDwgArrowheads[] = {
    {"_ClosedFill", 7, 1.0 / 3, 1},
    {"_ClosedBlank", 6, 1.0 / 3, 1},
    {"_Closed", 5, 1.0 / 3, 1},
    {"_Dot", 3, 1, 1},
    {"_ArchTick", 11, 1, 1},
    {"_Oblique", 11, 1, 1},
    {"_Open", 4, 1.0 / 3, 1},
    {"_Origin", 1, 1, 1},
    {"_Origin2", 1, 1, 1},
    {"_Open90", 4, 1, 0.5},
    {"_Open30", 4, 0.5358983848622454, 1},
    {"_DotSmall", 3, 0.3125, 0.3125},
    {"_DotBlank", 2, 1, 1},
    {"_Small", 1, 0.5, 0.5},
    {"_BoxBlank", 9, 1, 1},
    {"_BoxFilled", 10, 1, 1},
    {"_DatumBlank", 6, 1, 1},
    {"_DatumFilled", 7, 1, 1},
    {"_Integral", 12, 1, 1},
    {"_None", 0, 1, 1},
    {"_HALF_ARROW", 13, 1.0 / 3, 1},
    {"_HALF_ARROW_UNFIlLED", 14, 1.0 / 3, 1},
    {"_HALF_ARROW_FIlLED", 15, 1.0 / 3, 1},
};

// The row number is the paper index MatchPaperSize reports, so rows must keep their places. Row 0
// stands for no match and is never compared. The longer side comes first in each row, which is
// what orientation 0 means.
const double kDwgPaperTable[17][2] = {
    {0, 0},       {1189, 841}, {841, 594},  {594, 420}, {420, 297}, {297, 210}, {210, 149},
    {149, 105},   {1456, 1028}, {1028, 728}, {728, 515}, {515, 364}, {364, 257}, {257, 182},
    {182, 128},   {270, 208},  {343, 208},
};

// The tolerance is one percent of the target, which is the caller's size and not the table's: a
// side of 299 takes the 297 entry (2 <= 2.99), a side of 294 does not (3 > 2.94).
bool dwghelp_near(double value, double target) { return std::fabs(value - target) <= std::fabs(target) * 0.01; }

// Directions along an axis are answered exactly, without going through the general angle. A zero
// vector counts as 90. The result may be negative, so callers normalise it.
double dwghelp_direction(double dx, double dy)
{
    if (dx == 0) return dy >= 0 ? 90.0 : -90.0;
    if (dy == 0) return dx > 0 ? 0.0 : 180.0;
    return VectorAngleDeg(dx, dy);
}

}  // namespace

// The result is 1 with or without a match; an index of 0 tells that no row fitted, and the size
// then comes back as given. On a match the exact table size replaces the measured one: 211 x 296
// fits row 5 turned, giving index 5, orientation 1 and 210 x 297.
int MatchPaperSize(double w, double h, int* index, int* orientation, double* ow, double* oh)
{
    for (int i = 1; i <= 16; ++i) {
        const double tw = kDwgPaperTable[i][0], th = kDwgPaperTable[i][1];
        if (dwghelp_near(tw, w) && dwghelp_near(th, h)) {
            *index = i;
            *orientation = 0;
            *ow = tw;
            *oh = th;
            return 1;
        }
        if (dwghelp_near(th, w) && dwghelp_near(tw, h)) {
            *index = i;
            *orientation = 1;
            *ow = th;
            *oh = tw;
            return 1;
        }
    }
    *index = 0;
    *orientation = 0;
    *ow = w;
    *oh = h;
    return 1;
}

int CDwgRead::LookupArrowhead(const std::string& name, double* widthFactor, double* lengthFactor) const
{
    for (const DwgArrowRow& row : kDwgArrowheads)
        if (platform::equal_ascii_nocase(name, row.name)) {
            *widthFactor = row.width;
            *lengthFactor = row.length;
            return row.kind;
        }
    // A name the table lacks, an empty one included, takes the user arrow kind. Its factors come
    // from the kind alone: a third of the length in width for 4 to 7 and 13 to 15, otherwise as
    // wide as long.
    const int k = nDimArrowUser;
    *lengthFactor = 1;
    *widthFactor = ((k >= 4 && k <= 7) || (k >= 13 && k <= 15)) ? 1.0 / 3 : 1.0;
    return k;
}

// Start and end always describe the arc counterclockwise, whichever way the segment runs. For a
// bulge of 0 the result is 0 and the outputs are left unwritten, so the caller must test it before
// using them.
int CDwgRead::BulgeToArc(double x1, double y1, double x2, double y2, double bulge, double* cx, double* cy,
                         double* radius, double* start, double* end)
{
    // A straight segment has no arc.
    if (bulge == 0) return 0;
    // A bulge is the tangent of a quarter of the included angle, its sign giving the direction: 1
    // is a half circle, 0.4142 a quarter circle.
    const double theta = 4 * std::atan(std::fabs(bulge));
    const double dx = x2 - x1, dy = y2 - y1;
    const double chord = std::hypot(dx, dy);
    *radius = chord / (2 * std::sin(theta / 2));
    // The distance from the chord's middle to the centre, as a fraction of the chord. It turns
    // negative beyond a half circle, which moves the centre across the chord without a case of its
    // own. From (0,0) to (2,0) with bulge 0.4142, k is 0.5, the centre (1,1) and the radius 1.414.
    const double k = (std::cos(theta) + 1) / (2 * std::sin(theta));
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    if (bulge < 0) {
        *cx = mx + k * dy;
        *cy = my - k * dx;
    } else {
        *cx = mx - k * dy;
        *cy = my + k * dx;
    }
    const double thetaDeg = theta * 180.0 / kDwgPi;
    double s = dwghelp_direction(x1 - *cx, y1 - *cy);
    double e = bulge > 0 ? s + thetaDeg : s - thetaDeg;
    NormalizeAngleDeg(&s);
    NormalizeAngleDeg(&e);
    // A negative bulge runs clockwise from the first point, so the ends change places to keep the
    // counterclockwise order.
    if (bulge < 0) std::swap(s, e);
    *start = s;
    *end = e;
    return 1;
}

// The matrix stays in force until the next call, so it has to be set for the entity in hand before
// OcsToWcs or LineCellsOcsToWcs is used.
int CDwgRead::SetOcsMatrix(const double m[9])
{
    std::memcpy(ocs, m, sizeof ocs);
    return 1;
}

// Each group of three values in the matrix is the world direction of one entity axis: (1,0,0)
// becomes ocs[0], ocs[1], ocs[2]. There is no translation, so points and directions convert alike.
int CDwgRead::OcsToWcs(double x, double y, double z, double* ox, double* oy, double* oz) const
{
    *ox = x * ocs[0] + y * ocs[3] + z * ocs[6];
    *oy = x * ocs[1] + y * ocs[4] + z * ocs[7];
    *oz = x * ocs[2] + y * ocs[5] + z * ocs[8];
    return 1;
}

// Goes cell by cell and not record by record, so that lines held inside a package are reached too.
// The points are overwritten in place: a second call on the same cells would turn them again.
int CDwgRead::LineCellsOcsToWcs(Cgyz* rec) const
{
    const int n = PrimCellCount(rec);
    for (int i = 0; i < n; ++i) {
        Cgyz* c = rec + i;
        if (CellU8(c, kCellType) != kPrimLine3D) continue;
        // A point is three doubles, hence the step of 24 bytes from the start point to the end
        // point.
        for (int p = 0; p < 2; ++p) {
            double x, y, z;
            OcsToWcs(CellF64(c, line3d_record::kStartX + 24 * p), CellF64(c, line3d_record::kStartY + 24 * p),
                     CellF64(c, line3d_record::kStartZ + 24 * p), &x, &y, &z);
            SetCellF64(c, line3d_record::kStartX + 24 * p, x);
            SetCellF64(c, line3d_record::kStartY + 24 * p, y);
            SetCellF64(c, line3d_record::kStartZ + 24 * p, z);
        }
    }
    return 1;
}

// Called once the outlines stand behind the head, with used as the end of the cells written. The
// outlines decide whether the head is kept, and the result is their number or -1.
int CDwgRead::FinishExtPolyHeader(Cgyz* cells, int used, int head)
{
    int loops = 0;
    for (int i = head + 1; i < used; ++i) {
        const int t = CellU8(cells + i, kCellType);
        if (t == kPrimCircle || t == kPrimEllipse || t == kPrimPolyline) ++loops;
    }
    // The first outline is the outer one and the rest are holes, so three loops give a hole count
    // of 2. The cell count covers the head and all that follows it, held to what 16 bits can
    // store.
    if (loops >= 2) {
        SetCellU16(cells + head, kCellCount, static_cast<uint16_t>(std::min(used - head, 0xFFFF)));
        SetCellU16(cells + head, extpoly_record::kHoles, static_cast<uint16_t>(loops - 1));
        return loops;
    }
    // With fewer than two outlines there is nothing to group. The head shrinks to one deleted
    // cell, so that a walk steps over it alone and a single outline behind it stands as its own
    // record.
    SetCellU8(cells + head, kCellType, kPrimDeleted);
    SetCellU16(cells + head, kCellCount, 1);
    return -1;
}

int CDwgRead::FindLayoutByBlock(OdDbObjectId id) const
{
    if (!pDwgDoc) return -1;
    for (size_t i = 0; i < pDwgDoc->pLayouts.size(); ++i)
        if (pDwgDoc->pLayouts[i].blockId == id) return static_cast<int>(i);
    return -1;
}

// An expanded reference has its type changed to deleted and no longer counts here, which is how
// the passes of ExplodeNestedBlocks see their progress.
int CDwgRead::BlockHasReferences(const BlockDefinition& def)
{
    for (auto& r : WalkRecords(def.Records(), def.Used()).AtPastEnd(PastEnd::MeetLast))
        if (CellU8(r.rec, kCellType) == kPrimBlock) return 1;
    return 0;
}

// Expands only references whose own definition holds none, so the copied cells bring no new
// references in. A result of 0 means that one was put off to a later pass or that the definition
// names itself.
int CDwgRead::ExpandNestedReferences(BlockDefinition& def)
{
    CTovwinDoc& doc = *pDocument;
    int result = 1;
    // A live walk: an expansion appends to the definition's array (which
    // may move) behind the records walked.
    const int used = def.Used();
    for (auto& r : WalkLive(def.cells, 0, used).AtPastEnd(PastEnd::MeetLast)) {
        const int i = r.at;
        Cgyz* ref = def.Records() + i;
        if (CellU8(ref, kCellType) != kPrimBlock || PrimCellCount(ref) < 2) continue;
        char name[kLongNameBufferBytes] = {};
        doc.GetRecordLongName(ref, name);
        const BlockDefinition* inner = doc.GetBlockDefinition(name);
        if (!inner || inner == &def) {
            if (inner == &def) result = 0;
            continue;
        }
        if (BlockHasReferences(*inner)) {
            result = 0;
            continue;
        }
        // The placement is read out before anything is appended, since ref may point into a freed
        // array afterwards.
        const double x = CellF64(ref, block_record::kBaseX), y = CellF64(ref, block_record::kBaseY),
                     z = CellF64(ref, block_record::kBaseZ);
        const double sx = CellF64(ref, block_record::kScaleX), sy = CellF64(ref, block_record::kScaleY),
                     rot = CellF64(ref, block_record::kRotation);
        Matrix3 m;
        Matrix3Identity(&m);
        doc.MakeInsertMatrix(&m, x, y, z, sx, sy, rot);
        const int n = inner->Used();
        if (n <= 0) {
            SetCellU8(def.Records() + i, kCellType, kPrimDeleted);
            continue;
        }
        // The placing is applied to the appended copies only; the inner definition keeps its own
        // coordinates for other references to it.
        std::vector<Cgyz> copy(inner->Records(), inner->Records() + n);
        const int first = doc.AppendToBlock(def, n, copy.data());
        if (first < 0) continue;
        Cgyz* a = def.Records();
        const int copied = first + n;
        for (auto& c : WalkLive(a, first, copied).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
            if (PrimIsDrawable(c.rec)) doc.TransformRecord(c.rec, m, sx, sy, rot);
        // The definition's box widened by the inner one's, placed.
        const uint8_t* ih = inner->header;
        double bx[2] = {LoadF64LE(ih + block_def::kMin), LoadF64LE(ih + block_def::kMax)};
        double by[2] = {LoadF64LE(ih + block_def::kMin + 8), LoadF64LE(ih + block_def::kMax + 8)};
        // A box that was never widened still has its minimum above its maximum and is passed over,
        // as it would spoil the outer box. All four corners are placed because a rotation changes
        // which of them is outermost: a 2 x 1 box turned by a quarter becomes 1 x 2.
        if (bx[0] <= bx[1] && by[0] <= by[1]) {
            uint8_t* h = def.header;
            for (double cxv : bx)
                for (double cyv : by) {
                    double px = cxv, py = cyv;
                    Matrix3TransformPoint(&m, &px, &py);
                    StoreF64LE(h + block_def::kMin, std::min(LoadF64LE(h + block_def::kMin), px));
                    StoreF64LE(h + block_def::kMin + 8, std::min(LoadF64LE(h + block_def::kMin + 8), py));
                    StoreF64LE(h + block_def::kMax, std::max(LoadF64LE(h + block_def::kMax), px));
                    StoreF64LE(h + block_def::kMax + 8, std::max(LoadF64LE(h + block_def::kMax + 8), py));
                }
        }
        // Marked only now, through the refetched array: a reference whose append failed stays a
        // reference and is tried again in the next pass.
        SetCellU8(a + i, kCellType, kPrimDeleted);
    }
    return result;
}

// Works from the innermost blocks outward, then closes the gaps left by the deleted records. The
// result is 0 when some reference could not be resolved.
int CDwgRead::ExplodeNestedBlocks()
{
    CTovwinDoc& doc = *pDocument;
    std::vector<int> flags(static_cast<size_t>(std::max(doc.m_nBlocks, 0)));
    for (int b = 0; b < doc.m_nBlocks; ++b) flags[static_cast<size_t>(b)] = BlockHasReferences(doc.m_Blocks[b]);
    // If A names B and B names C, a pass that meets A first can only expand B, and A follows in
    // the next. Blocks naming each other in a ring never resolve, so the number of passes is
    // limited.
    for (int pass = 0; pass < 20; ++pass) {
        bool any = false;
        for (int b = 0; b < doc.m_nBlocks; ++b) {
            if (!flags[static_cast<size_t>(b)]) continue;
            any = true;
            ExpandNestedReferences(doc.m_Blocks[b]);
            flags[static_cast<size_t>(b)] = BlockHasReferences(doc.m_Blocks[b]);
        }
        if (!any) break;
    }
    int left = 0;
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        BlockDefinition& def = doc.m_Blocks[b];
        left |= BlockHasReferences(def);
        Cgyz* a = def.Records();
        if (!a) continue;
        const int used = def.Used();
        int out = 0;
        // Each record moves down before the walk reads the next one.
        for (auto& r : WalkRecords(a, 0, used).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const int t = CellU8(r.rec, kCellType);
            // A record whose count runs past the used cells is cut there, so the move stays within
            // the definition.
            const int n = std::min(r.cells, used - r.at);
            if (t != kPrimDeleted && t != kKindContinue) {
                // Source and target may overlap when a record moves down by less than its own
                // length, hence memmove.
                if (out != r.at) std::memmove(a + out, r.rec, static_cast<size_t>(n) * sizeof(Cgyz));
                out += n;
            }
        }
        def.SetUsed(out);
        std::memset(a + out, 0, sizeof(Cgyz));
        a[out].bytes[kCellType] = kPrimEnd;
    }
    return left ? 0 : 1;
}

int CDwgRead::OrderArcPoints(double cx, double cy, double ax, double ay, double* p1x, double* p1y, double* p2x,
                             double* p2y, double* q1x, double* q1y, double* q2x, double* q2y)
{
    return DwgOrderArcPoints(cx, cy, ax, ay, p1x, p1y, p2x, p2y, q1x, q1y, q2x, q2y);
}

int CDwgRead::OrderAngularRays(double cx, double cy, double ax, double ay, double line1[4], double line2[4],
                               double* sx, double* sy, double* ex, double* ey)
{
    return DwgOrderAngularRays(cx, cy, ax, ay, line1, line2, sx, sy, ex, ey);
}

// Clearing a head to a single deleted cell and stepping in makes its members records of their own,
// and lets plain packages nested inside be cleared as well. Packages of another kind stay whole.
void DwgDeletePlainPackages(Cgyz* head, int n)
{
    for (auto& m : WalkMembers(head, n).AtPastEnd(PastEnd::MeetLast))
        if (CellU8(m.rec, kCellType) == kPrimPackage && CellU8(m.rec, package_record::kKind) == 0) {
            SetCellU8(m.rec, kCellType, kPrimDeleted);
            SetCellU16(m.rec, kCellCount, 1);
            m.StepIn();
        }
}

// Count, array and capacity are all updated for the caller, whose earlier pointers into the array
// may be stale afterwards. A reference that yields no expansion stays as it is and is not counted.
int CDwgRead::ExpandReferences(int* count, Cgyz** cells, int* capacity, bool flat)
{
    CTovwinDoc& doc = *pDocument;
    int expanded = 0;
    // The references among the entity's records as they stand: an expansion
    // grows the array (which may move) behind them and marks only its own
    // reference deleted, which keeps its count.
    std::vector<int> references;
    for (auto& c : WalkRecords(*cells, 0, *count).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
        if (CellU8(c.rec, kCellType) == kPrimBlock) references.push_back(c.at);
    for (const int j : references) {
        RecordArea x = doc.ExpandBlockReference(*cells + j);
        if (!x) continue;
        // The head's own count is taken when it covers more than the head, but never more cells
        // than the area holds: a count of 5 in an area of 8 takes 5.
        const int a = PrimCellCount(x.data()) > 1 ? std::min(PrimCellCount(x.data()), x.count()) : x.count();
        // When the array cannot grow, this and the remaining references stay unexpanded, and the
        // ones already done are kept.
        if (a + *count >= *capacity && !DwgGrowWorkArray(cells, capacity, *count + a + 10)) break;
        if (a > 1) {
            Cgyz* head = x.data();
            // The expansion gave what its definition draws by block the
            // reference's colour and line type.
            SetCellU8(head, package_record::kKind, 0);
            // Flat leaves the package head out, so 5 cells add 4 to the work array. The group
            // number moves on, so that records stamped later do not share the group used up to
            // here.
            if (flat) {
                DwgDeletePlainPackages(head, a);
                std::memcpy(*cells + *count, head + 1, static_cast<size_t>(a - 1) * sizeof(Cgyz));
                *count += a - 1;
                ++nCurrentGroup;
            } else {
                std::memcpy(*cells + *count, head, static_cast<size_t>(a) * sizeof(Cgyz));
                *count += a;
            }
            ++expanded;
        }
        // Also reached when the expansion was a bare head: the reference goes although nothing
        // replaced it. The cell is addressed anew because growing the array frees the old one.
        SetCellU8(*cells + j, kCellType, kPrimDeleted);
    }
    return expanded;
}

int CDwgRead::ExpandReferencesAsPackage(int* count, Cgyz** cells, int* capacity)
{
    return ExpandReferences(count, cells, capacity, false);
}

int CDwgRead::ExpandReferencesFlat(int* count, Cgyz** cells, int* capacity)
{
    return ExpandReferences(count, cells, capacity, true);
}
