/*
 * Builds block definitions and references in fresh documents, expands the references and checks
 * the resulting cells against values worked out by hand or recomputed in the test. The small
 * helpers make records as cell vectors, which go into a definition first; a reference is then
 * added to the document, copied out and handed to ExpandBlockReference. The result is one area
 * whose cell 0 is a package head, with the placed records behind it. Fields are read at raw byte
 * offsets, so the numbers in the checks are part of the record layout. The last tests cover
 * reference extents and the test for whether a block is referenced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

// Defines a block holding the cells (an end marker added).
void DefineBlockOf(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    // A failed ASSERT returns from this helper only; the calling test records the failure and runs
    // on.
    ASSERT_TRUE(engine_test::DefineBlock(doc, name, cells));
}

// A line fills one cell, while a circle or an arc fills two; the expected cell totals in the tests
// are sums of these sizes plus one for each package head.
std::vector<Cgyz> Line(CTovwinDoc& doc, double x1, double y1, double x2, double y2, double z = 0)
{
    std::vector<Cgyz> c(1);
    doc.MakeLine(c.data(), x1, y1, x2, y2, z, 0);
    return c;
}
std::vector<Cgyz> Circle(CTovwinDoc& doc, double cx, double cy, double r)
{
    std::vector<Cgyz> c(2);
    doc.MakeCircle(c.data(), cx, cy, r, 0, 0);
    return c;
}
std::vector<Cgyz> Arc(CTovwinDoc& doc, double cx, double cy, double r, double s, double e)
{
    std::vector<Cgyz> c(2);
    doc.MakeArc(c.data(), cx, cy, r, s, e, 0, 0);
    return c;
}
// A polyline of a line from (0,0) to (10,0) and an arc about (10,5) of
// radius 5 from 270 to 90 degrees.
std::vector<Cgyz> CurvedPolyline(CTovwinDoc& doc)
{
    // The count of 4 is the head, one cell of line and two of arc; it must match what is appended
    // below, because walks step over the whole polyline by it.
    std::vector<Cgyz> c = {Cell(kPrimPolyline, 4)};
    auto l = Line(doc, 0, 0, 10, 0);
    auto a = Arc(doc, 10, 5, 5, 270, 90);
    c.insert(c.end(), l.begin(), l.end());
    c.insert(c.end(), a.begin(), a.end());
    return c;
}
// A reference added to the document and copied out of it.
std::vector<Cgyz> Reference(CTovwinDoc& doc, const char* name, double x, double y, double z, double sx, double sy,
                            double angle)
{
    // The reference stays in the document as well. The copy takes exactly two cells, the size of a
    // flat reference; one in space has three and is copied by its own test.
    const int at = doc.AddBlockReference(name, x, y, z, sx, sy, angle);
    EXPECT_GE(at, 0);
    return std::vector<Cgyz>(doc.Records() + at, doc.Records() + at + 2);
}
void Add(std::vector<Cgyz>& to, const std::vector<Cgyz>& cells) { to.insert(to.end(), cells.begin(), cells.end()); }

// The heads of an expansion (package heads entered), in order.
std::vector<const Cgyz*> Heads(const RecordArea& area)
{
    // Starts at 1 to pass the outer package head. A nested package advances by one cell so that
    // its contents are listed too, while other records advance by their full count, so the
    // segments of a polyline or polygon are not listed. The pointers look into the area and last
    // only as long as it does.
    std::vector<const Cgyz*> heads;
    for (int i = 1; i < area.count();) {
        const Cgyz* rec = area.data() + i;
        heads.push_back(rec);
        i += PrimType(rec) == kPrimPackage ? 1 : PrimCellCount(rec);
    }
    return heads;
}

// Checks which fields come from the reference and which from the definition: the package head
// takes the reference's layer 7 and color 9, while the line keeps its own layer 12 and color 0.
TEST(BlockExpansion, UnitPlacementMovesRecordsUnderAKindOnePackageHead)
{
    auto doc = NewDoc();
    std::vector<Cgyz> def;
    auto line = Line(*doc, 0, 0, 10, 0, 1);
    PrimSetLayer(12, line.data());
    PrimSetColor(0, line.data());
    Add(def, line);
    Add(def, Circle(*doc, 5, 5, 2));
    // These three kinds have no place in an expansion; the count of 4 checked below leaves no room
    // for them.
    def.push_back(Cell(kPrimSymbol, 1));
    def.push_back(Cell(kPrimImage, 1));
    def.push_back(Cell(kPrimOleObject, 1));
    DefineBlockOf(*doc, "Door", def);
    // Hiding layer 12 must not drop the line: the expansion holds it all the same, still on that
    // layer.
    doc->SetLayerVisible(12, 0);
    auto ref = Reference(*doc, "DOOR", 100, 200, 3, 1, 1, 0);  // name in another case
    PrimSetLayer(7, ref.data());
    PrimSetColor(9, ref.data());

    RecordArea out = doc->ExpandBlockReference(ref.data());
    ASSERT_TRUE(out);
    // One head, one cell of line and two of circle. The count leaves out the end marker, which
    // sits in the cell after it and is checked at index 4.
    ASSERT_EQ(out.count(), 4);
    const Cgyz* head = out.data();
    EXPECT_EQ(PrimType(head), kPrimPackage);
    EXPECT_EQ(CellU8(head, 16), 1);
    EXPECT_EQ(CellU8(head, 17), 0);
    EXPECT_EQ(PrimCellCount(head), 4);
    EXPECT_EQ(PrimGetLayer(head), 7);
    EXPECT_EQ(PrimGetColor(head), 9);
    EXPECT_EQ(PrimType(out.data() + 4), kPrimEnd);
    const Cgyz* l = out.data() + 1;
    EXPECT_EQ(PrimType(l), kPrimLine);
    EXPECT_EQ(PrimGetLayer(l), 12);
    EXPECT_EQ(CellU8(l, kCellColor), 0);
    EXPECT_DOUBLE_EQ(CellF64(l, 16), 100);
    EXPECT_DOUBLE_EQ(CellF64(l, 24), 200);
    EXPECT_DOUBLE_EQ(CellF64(l, 32), 110);
    // The line's own height 1 is added to the reference's 3.
    EXPECT_DOUBLE_EQ(CellF64(l, 48), 4);
    const Cgyz* c = out.data() + 2;
    EXPECT_EQ(PrimType(c), kPrimCircle);
    EXPECT_DOUBLE_EQ(CellF64(c, 16), 105);
    EXPECT_DOUBLE_EQ(CellF64(c, 24), 205);
    EXPECT_DOUBLE_EQ(CellF64(c, 80), 2);
}

// Equal scales, sign included, keep circles, arcs and curved segments as they are. Scales that
// differ only in sign keep a circle and an arc but straighten the arc in a polyline, and scales of
// different size turn the curves into ellipses and elliptic arcs.
TEST(BlockExpansion, ScalesDecideCurveTypesArcAnglesAndStraightening)
{
    struct Case {
        double sx, sy;
        uint8_t circleType, arcType;
        bool straightened;
        double arcStart, arcEnd;  // of the arc record when it stays an arc
    } cases[] = {
        {-1, 1, kPrimCircle, kPrimArc, true, 90, 180},
        {2, 1, kPrimEllipse, kPrimEArc, true, 0, 0},
        {-1, -1, kPrimCircle, kPrimArc, false, 180, 270},
        {3, 3, kPrimCircle, kPrimArc, false, 0, 90},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sx << "," << k.sy);
        auto doc = NewDoc();
        std::vector<Cgyz> def;
        Add(def, Circle(*doc, 0, 0, 1));
        Add(def, Arc(*doc, 0, 0, 1, 0, 90));
        Add(def, CurvedPolyline(*doc));
        DefineBlockOf(*doc, "B", def);
        auto ref = Reference(*doc, "B", 0, 0, 0, k.sx, k.sy, 0);
        RecordArea out = doc->ExpandBlockReference(ref.data());
        ASSERT_TRUE(out);
        auto heads = Heads(out);
        ASSERT_EQ(heads.size(), 3u);
        EXPECT_EQ(PrimType(heads[0]), k.circleType);
        EXPECT_EQ(PrimType(heads[1]), k.arcType);
        if (k.arcType == kPrimArc) {
            EXPECT_NEAR(CellF64(heads[1], 88), k.arcStart, 1e-9);
            EXPECT_NEAR(CellF64(heads[1], 96), k.arcEnd, 1e-9);
        }
        const Cgyz* poly = heads[2];
        ASSERT_EQ(PrimType(poly), kPrimPolyline);
        bool hasArc = false;
        // Looks at every cell behind the polyline's head, so an arc segment is found wherever it
        // lies.
        for (int j = 1; j < PrimCellCount(poly); ++j) hasArc |= PrimType(poly + j) == kPrimArc;
        EXPECT_EQ(hasArc, !k.straightened);
        if (!k.straightened && k.sx < 0) {
            // (-1, -1): a turn by 180 degrees; the angles come from the
            // mapped ends and the segment keeps its direction bit clear.
            const Cgyz* seg = poly + 2;
            // The cell at poly + 2 follows the head and the one-cell line. The center (10,5) goes
            // to (-10,-5); the start 270 + 180 wraps to 90 and the end 90 + 180 gives 270.
            EXPECT_NEAR(CellF64(seg, 16), -10, 1e-9);
            EXPECT_NEAR(CellF64(seg, 24), -5, 1e-9);
            EXPECT_NEAR(CellF64(seg, 88), 90, 1e-9);
            EXPECT_NEAR(CellF64(seg, 96), 270, 1e-9);
            EXPECT_EQ(CellU8(seg, kCellFlag) & kFlagReversed, 0);
        }
    }
}

// A reference inside a definition becomes a package in place, and one that yields nothing leaves
// no trace, not even an empty head.
TEST(BlockExpansion, NestedReferencesBecomePlainPackagesAndMissingOnesVanish)
{
    auto doc = NewDoc();
    DefineBlockOf(*doc, "Inner", Line(*doc, 0, 0, 1, 0));
    std::vector<Cgyz> outer = Line(*doc, 0, 0, 0, 1);
    DefineBlockOf(*doc, "Ghost", {});  // empty: the reference to it is dropped
    Add(outer, Reference(*doc, "Inner", 5, 0, 0, 2, 2, 0));
    Add(outer, Reference(*doc, "Ghost", 5, 0, 0, 1, 1, 0));
    // Made for a block that is defined and renamed afterwards, so its cells are well formed and
    // only the name leads nowhere.
    auto missing = Reference(*doc, "Inner", 0, 0, 0, 1, 1, 0);
    doc->SetRecordLongName(missing.data(), "Nowhere");
    Add(outer, missing);
    DefineBlockOf(*doc, "Outer", outer);
    auto ref = Reference(*doc, "Outer", 100, 0, 0, 1, 1, 90);
    RecordArea out = doc->ExpandBlockReference(ref.data());
    ASSERT_TRUE(out);
    ASSERT_EQ(out.count(), 4);  // head, line, plain package of one line
    const Cgyz* package = out.data() + 2;
    EXPECT_EQ(PrimType(package), kPrimPackage);
    // Byte 16 is 0 on a nested package and 1 on the outermost head, as the first test checks.
    EXPECT_EQ(CellU8(package, 16), 0);
    EXPECT_EQ(PrimCellCount(package), 2);
    // Inner line (0,0)-(1,0) scaled 2 at (5,0), turned 90 about the origin,
    // moved by (100,0): (100,5)-(100,7).
    const Cgyz* l = out.data() + 3;
    EXPECT_NEAR(CellF64(l, 16), 100, 1e-9);
    EXPECT_NEAR(CellF64(l, 24), 5, 1e-9);
    EXPECT_NEAR(CellF64(l, 32), 100, 1e-9);
    EXPECT_NEAR(CellF64(l, 40), 7, 1e-9);
}

// Expansion must end although the definitions name each other, and each block on the way is to
// contribute its records once.
TEST(BlockExpansion, CyclicDefinitionsFromAFileAreExpandedOnceEach)
{
    auto doc = NewDoc();
    // Written as a file would hold them: A -> B -> A.
    DefineBlockOf(*doc, "A", {});
    // Empty definitions come first so that a reference to either name can be made before the real
    // cells exist. Setting the block count to 0 then drops them, and both names are defined again
    // with the references inside.
    DefineBlockOf(*doc, "B", {});
    std::vector<Cgyz> a = Line(*doc, 0, 0, 1, 0);
    Add(a, Reference(*doc, "B", 0, 0, 0, 1, 1, 0));
    std::vector<Cgyz> b = Line(*doc, 0, 0, 2, 0);
    Add(b, Reference(*doc, "A", 0, 0, 0, 1, 1, 0));
    doc->m_nBlocks = 0;
    DefineBlockOf(*doc, "A", a);
    DefineBlockOf(*doc, "B", b);
    auto ref = Reference(*doc, "A", 0, 0, 0, 1, 1, 0);
    RecordArea out = doc->ExpandBlockReference(ref.data());
    ASSERT_TRUE(out);
    int lines = 0;
    for (const Cgyz* h : Heads(out)) lines += PrimType(h) == kPrimLine;
    // One line from A and one from B; the reference back to A inside B adds nothing.
    EXPECT_EQ(lines, 2);

    std::vector<platform::CString> names;
    // Asks whether A leads to the third name, which matches without regard to case, and gets -1.
    // With "Z", which is never met, the result is the number of names collected: B, then A again
    // by way of B.
    EXPECT_EQ(doc->CollectReferencedBlockNames(names, "A", "a"), -1);
    names.clear();
    EXPECT_EQ(doc->CollectReferencedBlockNames(names, "A", "Z"), 2);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].GetString(), "B");
    EXPECT_STREQ(names[1].GetString(), "A");
}

// A hatch and its polygon are tied by a key, at byte 28 of the polygon and byte 18 of the hatch.
// Both definitions use key 1, so the expansion must give each pair a key of its own or the two
// hatches would share polygons.
TEST(BlockExpansion, HatchesComeWithTheirPolygonsUnderDistinctKeys)
{
    auto doc = NewDoc();
    auto polygon = [&](int hatchKey) {
        std::vector<Cgyz> p = {Cell(kPrimExtPoly, 4)};
        SetCellU16(p.data(), 28, static_cast<uint16_t>(hatchKey));
        Add(p, Line(*doc, 0, 0, 1, 0));
        Add(p, Line(*doc, 1, 0, 1, 1));
        Add(p, Line(*doc, 1, 1, 0, 0));
        return p;
    };
    auto hatch = [&](int key) {
        std::vector<Cgyz> h = {Cell(kPrimHatch, 2), Cell(79)};
        SetCellU16(h.data(), 18, static_cast<uint16_t>(key));
        SetCellF64(&h[1], 16, 1);
        SetCellF64(&h[1], 32, 2);
        return h;
    };
    std::vector<Cgyz> inner = polygon(1);
    Add(inner, hatch(1));
    // Key 9 matches no polygon in the block, so this hatch must not reach the result; that is why
    // only two hatch keys are expected.
    Add(inner, hatch(9));  // no polygon names it: left out
    DefineBlockOf(*doc, "In", inner);
    std::vector<Cgyz> outer = polygon(1);
    Add(outer, hatch(1));
    Add(outer, Reference(*doc, "In", 0, 0, 0, 1, 1, 0));
    DefineBlockOf(*doc, "Out", outer);
    // The document already holds hatch key 40.
    auto own = hatch(40);
    // Has to be in the document before the expansion, because the new keys start past the keys in
    // use: with 40 taken, the outer pair gets 41 and the nested pair 42.
    doc->AppendRecords(2, own.data());
    auto ref = Reference(*doc, "Out", 10, 0, 0, 1, 1, 0);
    RecordArea out = doc->ExpandBlockReference(ref.data());
    ASSERT_TRUE(out);
    std::vector<int> polygonKeys, hatchKeys;
    std::vector<const Cgyz*> heads = Heads(out);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (PrimType(heads[i]) == kPrimExtPoly) {
            polygonKeys.push_back(CellU16(heads[i], 28));
            // Heads steps over the polygon's three lines, so the next entry is the next whole
            // record.
            ASSERT_LT(i + 1, heads.size());
            EXPECT_EQ(PrimType(heads[i + 1]), kPrimHatch);  // right behind its polygon
        }
        if (PrimType(heads[i]) == kPrimHatch) {
            hatchKeys.push_back(CellU16(heads[i], 18));
            // The x value 1 stored in the hatch's second cell moves with the reference placed at x
            // = 10.
            EXPECT_DOUBLE_EQ(CellF64(heads[i] + 1, 16), 11);
        }
    }
    EXPECT_EQ(polygonKeys, (std::vector<int>{41, 42}));
    EXPECT_EQ(hatchKeys, (std::vector<int>{41, 42}));
}

TEST(BlockExpansion, ThreeDimensionalReferenceUsesTheSpaceMatrixAndZScale)
{
    auto doc = NewDoc();
    std::vector<Cgyz> def(1);
    doc->MakeLine(def.data(), 0, 0, 1, 0, 0, 2);
    DefineBlockOf(*doc, "S", def);
    const int at = doc->AddBlockReference3D("S", 0, 0, 5, 1, 1, 0, 0, 0, 3);
    ASSERT_GE(at, 0);
    // A reference in space takes three cells, so the two-cell helper would cut it short.
    std::vector<Cgyz> ref(doc->Records() + at, doc->Records() + at + 3);
    RecordArea out = doc->ExpandBlockReference(ref.data());
    ASSERT_TRUE(out);
    EXPECT_EQ(CellU8(out.data(), 17), 1);
    const Cgyz* l = out.data() + 1;
    EXPECT_DOUBLE_EQ(CellF64(l, 48), 5);
    // The line's last value, 2, is multiplied by the z scale 3, while its height 0 only moves up
    // by 5. Byte 17 of the head is 1 here and 0 for a flat reference.
    EXPECT_DOUBLE_EQ(CellF64(l, 56), 6);
}

TEST(BlockExpansion, RandomEqualScalePlacementsMapEveryPointAffinely)
{
    // The fixed seed repeats the same sequence of draws, so a failing round can be run again.
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> coord(-100, 100), scale(0.1, 5), angle(0, 360);
    for (int round = 0; round < 40; ++round) {
        auto doc = NewDoc();
        std::vector<Cgyz> def;
        for (int k = 0; k < 5; ++k) Add(def, Line(*doc, coord(rng), coord(rng), coord(rng), coord(rng)));
        DefineBlockOf(*doc, "R", def);
        // One signed value serves both axes. A negative one is a half turn and not a mirroring, so
        // the formula below covers it too.
        const double s = (rng() & 1) ? scale(rng) : -scale(rng);
        const double x = coord(rng), y = coord(rng), a = angle(rng);
        auto ref = Reference(*doc, "R", x, y, 0, s, s, a);
        RecordArea out = doc->ExpandBlockReference(ref.data());
        ASSERT_TRUE(out);
        ASSERT_EQ(out.count(), 6);
        const double c = std::cos(a * M_PI / 180), sn = std::sin(a * M_PI / 180);
        for (int k = 0; k < 5; ++k)
            for (int off : {16, 32}) {
                // The expected point is scaled first, then turned, then moved. Offsets 16 and 32
                // are the x of the two ends, with y 8 bytes further on. For s = 2, a = 90 and a
                // move of (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
                const double px = CellF64(&def[k], off) * s, py = CellF64(&def[k], off + 8) * s;
                EXPECT_NEAR(CellF64(out.data() + 1 + k, off), x + c * px - sn * py, 1e-9 * 500);
                EXPECT_NEAR(CellF64(out.data() + 1 + k, off + 8), y + sn * px + c * py, 1e-9 * 500);
            }
    }
}

TEST(BlockExpansion, RandomUnequalScalesPutArcPointsOnTheExpandedEllipticArcs)
{
    std::mt19937 rng(1977);
    std::uniform_real_distribution<double> coord(-100, 100), scale(0.2, 4), angle(0, 360), radius(0.5, 30);
    for (int round = 0; round < 40; ++round) {
        auto doc = NewDoc();
        std::vector<Cgyz> def;
        for (int k = 0; k < 4; ++k) Add(def, Arc(*doc, coord(rng), coord(rng), radius(rng), angle(rng), angle(rng)));
        DefineBlockOf(*doc, "U", def);
        double sx = scale(rng), sy = scale(rng);
        // Scales of equal size would leave plain arcs and fail the type check below, so near
        // equals are pushed apart: 1.00 and 1.02 become 1.00 and 1.52. The signs are drawn
        // afterwards and do not change the sizes.
        if (std::fabs(sx - sy) < 0.05) sy += 0.5;
        if (rng() & 1) sx = -sx;
        if (rng() & 1) sy = -sy;
        const double x = coord(rng), y = coord(rng), a = angle(rng);
        auto ref = Reference(*doc, "U", x, y, 0, sx, sy, a);
        RecordArea out = doc->ExpandBlockReference(ref.data());
        ASSERT_TRUE(out);
        // One head and four arcs of two cells each.
        ASSERT_EQ(out.count(), 9);
        const double c = std::cos(a * M_PI / 180), sn = std::sin(a * M_PI / 180);
        for (int k = 0; k < 4; ++k) {
            const Cgyz* src = &def[2 * k];
            const Cgyz* e = out.data() + 1 + 2 * k;
            ASSERT_EQ(PrimType(e), kPrimEArc);
            const double ex = CellF64(e, 16), ey = CellF64(e, 24), rx = CellF64(e, 32), ry = CellF64(e, 40);
            // Byte 80 of an elliptic arc is the tilt of its axes in degrees, whereas in the source
            // arc the same offset holds the radius.
            const double t = CellF64(e, 80) * M_PI / 180, ct = std::cos(t), st = std::sin(t);
            const double r = CellF64(src, 80), size = std::max(rx, ry);
            for (int j = 0; j <= 8; ++j) {
                const double s0 = CellF64(src, 88), s1 = CellF64(src, 96);
                // Adding 360 before the remainder handles arcs that pass 0 degrees: from 270 to 90
                // gives 180, and from 10 to 30 gives 20.
                const double sweep = std::fmod(s1 - s0 + 360, 360);
                const double w = (s0 + sweep * j / 8) * M_PI / 180;
                const double px = (CellF64(src, 16) + r * std::cos(w)) * sx;
                const double py = (CellF64(src, 24) + r * std::sin(w)) * sy;
                const double qx = x + c * px - sn * py - ex, qy = y + sn * px + c * py - ey;
                // The mapped point, taken from the ellipse's center, is turned back by the tilt
                // and divided by the radii. On the ellipse u * u + v * v is then 1, and
                // multiplying by the larger radius makes the tolerance relative to the curve's
                // size.
                const double u = (qx * ct + qy * st) / rx, v = (-qx * st + qy * ct) / ry;
                EXPECT_NEAR(std::sqrt(u * u + v * v) * size, size, 1e-9 * size) << "round " << round;
            }
        }
    }
}

TEST(BlockExpansion, ReferenceExtentsPlaceTheStoredBox)
{
    auto doc = NewDoc();
    DefineBlockOf(*doc, "Box", Line(*doc, 0, 0, 4, 2));
    uint8_t* h = doc->m_Blocks[0].header;
    // The box is written straight into the definition's header, upper corner (4, 2, 0) from byte
    // 112 and lower corner (0, 0, 0) from byte 136.
    StoreF64LE(h + 112, 4);
    StoreF64LE(h + 120, 2);
    StoreF64LE(h + 128, 0);
    StoreF64LE(h + 136, 0);
    StoreF64LE(h + 144, 0);
    StoreF64LE(h + 152, 0);
    auto ref = Reference(*doc, "box", 10, 10, 0, 2, 2, 90);
    double x0, y0, z0, x1, y1, z1;
    doc->GetRecordExtents(ref.data(), &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    // The box (0,0)-(4,2) doubles to (0,0)-(8,4). Turned by 90 degrees it spans x from -4 to 0 and
    // y from 0 to 8, and the move by (10,10) gives 6 to 10 and 10 to 18.
    EXPECT_NEAR(x0, 6, 1e-9);
    EXPECT_NEAR(x1, 10, 1e-9);
    EXPECT_NEAR(y0, 10, 1e-9);
    EXPECT_NEAR(y1, 18, 1e-9);
    // An unknown block: only the base point, and only when asked.
    doc->SetRecordLongName(ref.data(), "Other");
    doc->GetBlockReferenceExtents(ref.data(), &x0, &y0, &z0, &x1, &y1, &z1, 0);
    // A lower bound above the upper one stands for an empty box. The variables still held 6 and 10
    // from the call before, so this also shows that the call wrote them.
    EXPECT_GT(x0, x1);
    doc->GetBlockReferenceExtents(ref.data(), &x0, &y0, &z0, &x1, &y1, &z1, 1);
    EXPECT_EQ(x0, 10);
    EXPECT_EQ(x1, 10);
}

TEST(BlockExpansion, ReferencedTestSeesRecordsAndReferenceLists)
{
    auto doc = NewDoc();
    DefineBlockOf(*doc, "Used", Line(*doc, 0, 0, 1, 0));
    DefineBlockOf(*doc, "Listed", Line(*doc, 0, 0, 1, 0));
    // Adds a name to the reference list of the first block, "Used", without any reference record.
    // That alone makes "listed" count as referenced, in any case of letters, whereas being defined
    // does not.
    doc->m_Blocks[0].names.emplace_back("LISTED");
    EXPECT_EQ(doc->IsBlockReferenced(""), 0);
    EXPECT_EQ(doc->IsBlockReferenced("Used"), 0);
    EXPECT_EQ(doc->IsBlockReferenced("listed"), 1);
    ASSERT_GE(doc->AddBlockReference("Used", 0, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(doc->IsBlockReferenced("USED"), 1);
}

}  // namespace
