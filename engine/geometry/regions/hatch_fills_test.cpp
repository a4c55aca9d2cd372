/*
 * Checks the hatch fill generators on small hatches built in memory, with numbers that can be
 * worked out by hand. The helpers write a hatch's fields at their byte offsets, the tests run a
 * generator on it, and the resulting cells are read back at fixed offsets or by stepping from
 * record to record by cell count. Besides normal results, the tests pin the return codes for
 * degenerate, too dense and failing input. One test makes allocation fail and one writes a
 * temporary image file; both undo this before they end.
 */
#include "engine/geometry/regions/hatch_fills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/support/engine_memory.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/regions/regions_test_support.h"

namespace {

using namespace regions_test;

// Reads a double at a byte offset of a cell. In the line cells checked below, 16/24 hold the start
// point and 32/40 the end point.
double F(const Cgyz* c, int off) { return CellF64(c, off); }

// Builds one line family; the direction is in degrees. The colour goes into the header byte, from
// where the generator copies it to every line of the family.
Cgyz FamilyCell(double x0, double y0, double pitch, double dir, int color)
{
    Cgyz c{};
    SetCellU8(&c, kCellType, kKindHatchFirst);
    SetCellF64(&c, 16, x0), SetCellF64(&c, 24, y0), SetCellF64(&c, 32, pitch), SetCellF64(&c, 40, dir);
    SetCellU8(&c, kCellColor, static_cast<uint8_t>(color));
    return c;
}

// A hatch head followed by continuation cells, with the fill kind in byte 16: the tests use 0 for
// lines, 1 for a pattern, 2 for a gradient and 3 for an image. Tests then overwrite the cells or
// fields they need.
std::vector<Cgyz> Hatch(uint8_t kind, int cells = 4)
{
    std::vector<Cgyz> h(static_cast<std::size_t>(cells));
    h[0] = Head(kPrimHatch, cells);
    SetCellU8(&h[0], 16, kind);
    for (int i = 1; i < cells; ++i) SetCellU8(&h[i], kCellType, kKindContinue);
    return h;
}

TEST(HatchLines, FamilyOfPitchTenCoversTheExtents)
{
    auto hatch = Hatch(0, 2);
    hatch[1] = FamilyCell(0, 0, 10, 0, 3);
    SetCellU16(&hatch[0], kCellLayerWord, 0x0205);  // layout 1, layer 5
    SetCellU16(&hatch[0], kCellGroup, 9);
    CGyzBuf out;
    ASSERT_EQ(FillHatchLines(&out, hatch.data(), 0, 0, 100, 35), 1);
    // The height of 35 gives lines at 0, 10, 20 and 30. The next one, at 40, is no longer below
    // the upper edge.
    ASSERT_EQ(out.m_nCount, 4);
    for (int i = 0; i < 4; ++i) {
        const Cgyz* l = out.m_pRec + i;
        EXPECT_EQ(PrimType(l), kPrimLine);
        EXPECT_NEAR(F(l, 24), 10.0 * i, 1e-12);
        EXPECT_NEAR(F(l, 40), 10.0 * i, 1e-12);
        EXPECT_NEAR(F(l, 16), 0, 1e-12);
        EXPECT_NEAR(F(l, 32), 100, 1e-12);
        EXPECT_EQ(PrimGetColor(l), 3);
        EXPECT_EQ(PrimGetLayer(l), 5);
        EXPECT_EQ(PrimGetGroup(l), 9);
    }
    // The hatch's layer went into its family cell, its layout bits did not.
    EXPECT_EQ(CellU16(&hatch[1], kCellLayerWord), 5);
}

TEST(HatchLines, PitchZeroIsRefusedAndTheOtherFamiliesStillMade)
{
    auto hatch = Hatch(0, 3);
    hatch[1] = FamilyCell(0, 0, 0, 0, 1);
    hatch[2] = FamilyCell(0, 0, 10, 90, 2);
    CGyzBuf scratch;
    // Called directly to see the -1, which FillHatchLines does not pass on: it skips such a
    // family, carries on with the next and still returns 1.
    EXPECT_EQ(MakeHatchLineFamily(&scratch, &hatch[1], 0, 0, 100, 35), -1);
    CGyzBuf out;
    ASSERT_EQ(FillHatchLines(&out, hatch.data(), 0, 0, 100, 35), 1);
    // Vertical lines at x = 0, 10, ..., 100 (the first may lie a pitch
    // outside; all lie within one pitch of the extents).
    ASSERT_GE(out.m_nCount, 10);
    for (int i = 0; i < out.m_nCount; ++i) {
        // Equal x at both ends means the line is vertical, as the direction of 90 degrees asks. A
        // small tolerance is needed because the lines are made horizontal and then rotated.
        EXPECT_NEAR(F(out.m_pRec + i, 16), F(out.m_pRec + i, 32), 1e-9);
        const double x = F(out.m_pRec + i, 16);
        EXPECT_NEAR(std::remainder(x, 10), 0, 1e-9);
        EXPECT_GE(x, -10 - 1e-9);
        EXPECT_LE(x, 100 + 1e-9);
    }
}

TEST(HatchLines, FamiliesTooDenseToShowMakeNoFill)
{
    // Pitch 1 over a height of 35: 36 lines or so; over a height of a
    // million, more than the limit.  Two families of 300,000 lines each
    // pass alone but not together.
    auto hatch = Hatch(0, 3);
    hatch[1] = FamilyCell(0, 0, 1, 0, 1);
    hatch[2] = FamilyCell(0, 0, 1, 90, 2);
    CGyzBuf scratch;
    // A million lines are estimated, and the default limit is 500,000.
    EXPECT_EQ(MakeHatchLineFamily(&scratch, &hatch[1], 0, 0, 100, 1e6), -2);
    // The estimate here is 35 lines, and the check allows for two more. So 37 is too many for a
    // limit of 10 but passes the limit of 40 in the next call, which makes 35 lines.
    EXPECT_EQ(MakeHatchLineFamily(&scratch, &hatch[1], 0, 0, 100, 35, 10), -2);
    EXPECT_GT(MakeHatchLineFamily(&scratch, &hatch[1], 0, 0, 100, 35, 40), 30);
    CGyzBuf out;
    // The first family uses 300,000 of the 500,000 lines allowed. The second is then offered only
    // 200,000 and is refused, which makes the whole call return 0.
    EXPECT_EQ(FillHatchLines(&out, hatch.data(), 0, 0, 300000, 300000), 0);
    CGyzBuf small;
    EXPECT_EQ(FillHatchLines(&small, hatch.data(), 0, 0, 100, 35), 1);
    // About 35 horizontal and 100 vertical lines; the bound is loose so that a line more or less
    // at the edge does not matter.
    EXPECT_GT(small.m_nCount, 130);
}

TEST(HatchLines, FamilyThatCannotBeMadeAddsNothing)
{
    auto hatch = Hatch(0, 2);
    hatch[1] = FamilyCell(0, 0, 1, 0, 1);
    CGyzBuf out;
    // The scratch buffer cannot get its capacity, so the family comes back as -1 and is skipped
    // like one with a bad pitch. The failure is switched off again before the checks, so it stays
    // confined to this one call.
    engine::FailAllocation(1, true);
    const int r = FillHatchLines(&out, hatch.data(), 0, 0, 100, 35);
    engine::FailAllocation(0);
    EXPECT_EQ(r, 1);  // the family could not be made: nothing to append
    EXPECT_EQ(out.m_nCount, 0);
}

// The arguments are first pitch, first direction, second pitch and second direction. The tile
// scales are set to 1 because a scale of 0 would be refused as below the length tolerance; origin
// and rotation are left unset.
std::vector<Cgyz> PatternHatch(double c, double d, double e, double f)
{
    auto h = Hatch(1, 4);
    SetCellF64(h.data(), 96, c), SetCellF64(h.data(), 104, d);
    SetCellF64(h.data(), 112, e), SetCellF64(h.data(), 120, f);
    SetCellF64(h.data(), 144, 1), SetCellF64(h.data(), 152, 1);
    return h;
}

TEST(PatternFill, TilesOnAGridOfBothPitches)
{
    auto hatch = PatternHatch(10, 0, 5, 90);
    CGyzBuf tile;
    auto mark = Line(0, 0, 1, 0);
    tile.Append(1, mark.data());
    CGyzBuf out;
    ASSERT_EQ(FillPattern(&out, hatch.data(), &tile, 0, 0, 30, 20), 1);
    // Every tile sits on the grid, within a pitch or two of the extents, and
    // every grid point of the extents has its tile.
    std::set<std::pair<long, long>> at;
    for (int i = 0; i < out.m_nCount; ++i) {
        const double x = F(out.m_pRec + i, 16), y = F(out.m_pRec + i, 24);
        EXPECT_NEAR(std::remainder(x, 10), 0, 1e-9);
        EXPECT_NEAR(std::remainder(y, 5), 0, 1e-9);
        // The bounds allow two pitches beyond the extents on each side: 20 along x and 10 along y.
        // The generator may overshoot, since cutting to the polygon comes later.
        EXPECT_GE(x, -20 - 1e-9);
        EXPECT_LE(x, 50 + 1e-9);
        EXPECT_GE(y, -10 - 1e-9);
        EXPECT_LE(y, 30 + 1e-9);
        // Rounding to whole numbers keeps float noise from turning one grid point into two
        // entries, so the size of the set can be compared with the number of tiles.
        at.insert({std::lround(x), std::lround(y)});
    }
    EXPECT_EQ(static_cast<int>(at.size()), out.m_nCount);  // no tile twice
    // Four columns by five rows, so 20 grid points have to be present whatever else was made
    // outside the extents.
    for (long x = 0; x <= 30; x += 10)
        for (long y = 0; y <= 20; y += 5) EXPECT_TRUE(at.count({x, y})) << x << "," << y;
}

TEST(PatternFill, RowsAreShiftedAlongTheFirstDirection)
{
    // Second direction 45 degrees with pitch 5 sqrt 2: rows 5 apart, each
    // shifted 5 further along x; the lowest row is not shifted.
    auto hatch = PatternHatch(10, 0, 5 * std::sqrt(2.0), 45);
    CGyzBuf tile;
    auto mark = Line(0, 0, 1, 0);
    tile.Append(1, mark.data());
    CGyzBuf out;
    ASSERT_EQ(FillPattern(&out, hatch.data(), &tile, 0, 0, 30, 20), 1);
    // Rows are numbered from the lowest one made, which may lie below the extents, so it has to be
    // found before any shift can be checked.
    double lowest = 1e9;
    for (int i = 0; i < out.m_nCount; ++i) lowest = std::min(lowest, F(out.m_pRec + i, 24));
    for (int i = 0; i < out.m_nCount; ++i) {
        const double x = F(out.m_pRec + i, 16), y = F(out.m_pRec + i, 24);
        const double row = std::round((y - lowest) / 5);
        // Row 1 is shifted by 5 and row 2 by 10, which is a whole pitch and so lines up with row 0
        // again. The remainder removes such whole pitches.
        EXPECT_NEAR(std::remainder(x - 5 * row, 10), 0, 1e-6) << x << "," << y;
    }
}

TEST(PatternFill, DegenerateParametersAreRefused)
{
    auto mark = Line(0, 0, 1, 0);
    struct Case {
        double c, d, e, f;
    } cases[] = {{10, 30, 5, 30}, {0, 0, 5, 90}, {10, 0, 0, 90}, {10, 0, 5, 180}};
    for (const Case& k : cases) {
        auto hatch = PatternHatch(k.c, k.d, k.e, k.f);
        CGyzBuf tile, out;
        tile.Append(1, mark.data());
        EXPECT_EQ(FillPatternTiles(&out, hatch.data(), &tile, 0, 0, 30, 20), -1) << k.c << " " << k.d;
        EXPECT_EQ(out.m_nCount, 0);
    }
    auto hatch = PatternHatch(10, 0, 5, 90);
    CGyzBuf empty, out;
    // The hatch is valid this time; the tile without records alone causes the refusal.
    EXPECT_EQ(FillPatternTiles(&out, hatch.data(), &empty, 0, 0, 30, 20), -1);
}

// A pattern fill of about 70,000 cells (a line and a two-cell arc a tile)
// goes into packages of at most 65,535 cells with the hatch package's head,
// every record whole in one package and in the order made.
TEST(PatternFill, FillsLongerThanAPackageAreWrappedInSeveralPackages)
{
    auto hatch = PatternHatch(1, 0, 1, 90);
    auto mark = Line(0, 0, 0.5, 0);
    auto dot = Arc(0.25, 0.25, 0.1, 0, 180);
    CGyzBuf tile, fill;
    tile.Append(1, mark.data());
    tile.Append(2, dot.data());
    // Each tile has three cells, and 150 by 150 tiles already make 67,500 of them, more than one
    // package can hold but well under the pattern limit.
    ASSERT_EQ(FillPattern(&fill, hatch.data(), &tile, 0, 0, 150, 150), 1);
    ASSERT_GT(fill.m_nCount, 65535);

    Cgyz head = Head(kPrimPackage, 1);
    // The kind, layer word and link key serve as marks: finding them on every package shows that
    // each head is a copy of the given one, not only the first.
    SetCellU8(&head, 16, kPackageHatch);
    SetCellU16(&head, kCellLayerWord, 0x0203);
    SetCellU16(&head, 20, 7);  // the polygon's link key
    CGyzBuf out;
    out.AppendCell(Head(kPrimPoint, 1));  // what the caller had before
    const int packages = PackFillRecords(&out, head, fill);
    ASSERT_GE(packages, 2);
    EXPECT_EQ(PrimType(out.m_pRec), kPrimPoint);
    std::vector<Cgyz> children;
    int seen = 0;
    // Starts at 1, behind the caller's point, and goes from package to package by the cell count
    // in each head. A wrong count would land on a cell that is not a package.
    for (int i = 1; i < out.m_nCount; ++seen) {
        const Cgyz* p = out.m_pRec + i;
        ASSERT_EQ(PrimType(p), kPrimPackage);
        EXPECT_EQ(CellU8(p, 16), kPackageHatch);
        EXPECT_EQ(CellU16(p, kCellLayerWord), 0x0203);
        EXPECT_EQ(CellU16(p, 20), 7);
        const int n = PrimCellCount(p);
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 65535);
        ASSERT_LE(i + n, out.m_nCount);
        // Steps from record to record inside the package. Landing exactly on n proves that no
        // record was split; the minimum of 1 keeps a zero count from looping for ever.
        int k = 1;
        while (k < n) k += std::max(1, PrimCellCount(p + k));
        EXPECT_EQ(k, n) << "a record runs past its package";
        children.insert(children.end(), p + 1, p + n);
        i += n;
    }
    EXPECT_EQ(seen, packages);
    ASSERT_EQ(static_cast<int>(children.size()), fill.m_nCount);
    // With the heads left out, the children of all packages together must equal the fill byte for
    // byte, so nothing is lost, repeated or reordered.
    EXPECT_EQ(std::memcmp(children.data(), fill.m_pRec, sizeof(Cgyz) * children.size()), 0);

    // A small fill is one package; a record running past the fill's end is
    // refused and the output left as it was.
    CGyzBuf small, one;
    small.Append(1, mark.data());
    small.Append(2, dot.data());
    EXPECT_EQ(PackFillRecords(&one, head, small), 1);
    // The head, the line and the two cells of the arc.
    EXPECT_EQ(one.m_nCount, 4);
    EXPECT_EQ(PrimCellCount(one.m_pRec), 4);
    CGyzBuf broken;
    broken.Append(1, dot.data());  // an arc head without its second cell
    EXPECT_EQ(PackFillRecords(&one, head, broken), -1);
    // Still the package from the successful call before, so the refused one left nothing behind.
    EXPECT_EQ(one.m_nCount, 4);
}

TEST(PatternFill, EstimatesAboveTheLimitAreRefused)
{
    auto hatch = PatternHatch(1, 0, 1, 90);
    auto mark = Line(0, 0, 0.5, 0);
    CGyzBuf tile, out;
    tile.Append(1, mark.data());
    // A million tiles would be needed, twice the limit, and the refusal comes before anything is
    // written. The 100 by 100 case below needs only about 10,000.
    EXPECT_EQ(FillPatternTiles(&out, hatch.data(), &tile, 0, 0, 1000, 1000), -1);
    EXPECT_EQ(out.m_nCount, 0);
    EXPECT_GT(FillPatternTiles(&out, hatch.data(), &tile, 0, 0, 100, 100), 0);
}

// Colours are 0x00BBGGRR, so 0x0000FF is full red and 0xFF0000 full blue. The step is the smallest
// colour difference that leads to more than one band.
std::vector<Cgyz> GradientHatch(double x0, double y0, double x1, double y1, int c0, int c1, int step)
{
    auto h = Hatch(2, 4);
    SetCellF64(h.data(), 80, x0), SetCellF64(h.data(), 88, y0);
    SetCellF64(h.data(), 96, x1), SetCellF64(h.data(), 104, y1);
    SetCellI32(h.data(), 112, c0), SetCellI32(h.data(), 116, c1);
    SetCellU8(h.data(), 120, static_cast<uint8_t>(step));
    return h;
}

struct Band {
    double x0, x1;
    int rgb;
};

// Reads each polyline back as a band. Both x values come from its first side, which runs along the
// gradient, so this suits only gradients in the +x direction.
std::vector<Band> Bands(const CGyzBuf& out)
{
    std::vector<Band> b;
    for (int i = 0; i < out.m_nCount; i += PrimCellCount(out.m_pRec + i)) {
        const Cgyz* p = out.m_pRec + i;
        EXPECT_EQ(PrimType(p), kPrimPolyline);
        EXPECT_EQ(CellU8(p, 17) & (kPolyClosed | kPolyOutlineOff), kPolyClosed | kPolyOutlineOff);
        EXPECT_EQ(PrimGetFillColor(p), 257);
        b.push_back({F(p + 1, 16), F(p + 1, 32), PrimGetFillRGB(p)});
    }
    return b;
}

TEST(GradientFill, SixteenBandsAndTheStartColourAtTheStartPoint)
{
    for (double left : {-10.0, 0.0}) {
        auto hatch = GradientHatch(0, 0, 100, 0, 0x000000, 0x0000FF, 16);
        CGyzBuf out;
        FillGradient(&out, hatch.data(), left, 0, 120, 10);
        auto bands = Bands(out);
        // Extents from -10 add one band in front of the start point; extents from 0 do not, and
        // the other bands must be the same in both rounds.
        const std::size_t first = left < 0 ? 1 : 0;
        // 255 / 16 is 15.94, rounded up to 16 bands of 100 / 16 = 6.25. The extra one at the end
        // runs from 100 to 120 in the end colour.
        ASSERT_EQ(bands.size(), first + 16 + 1) << left;
        if (first) {
            EXPECT_EQ(bands[0].x0, -10);
            EXPECT_EQ(bands[0].rgb, 0);
        }
        for (int k = 0; k < 16; ++k) {
            EXPECT_NEAR(bands[first + k].x0, 6.25 * k, 1e-9);
            EXPECT_NEAR(bands[first + k].x1, 6.25 * (k + 1), 1e-9);
            // The red step is 15.9375, so band 1 has 15 and band 15 has 239. The full 255 appears
            // only past the end point.
            EXPECT_EQ(bands[first + k].rgb, static_cast<int>(std::trunc(255.0 / 16 * k))) << k;
        }
        EXPECT_EQ(bands.back().rgb, 0xFF);
        EXPECT_NEAR(bands.back().x1, 120, 1e-9);
    }
}

TEST(GradientFill, SmallDifferenceIsOneBandAndStepZeroMeansFive)
{
    auto hatch = GradientHatch(0, 0, 50, 0, 0x010203, 0x020304, 16);
    CGyzBuf out;
    FillGradient(&out, hatch.data(), 0, 0, 80, 10);
    auto bands = Bands(out);
    // Each channel differs by 1, far below the step of 16, so the start colour fills 0 to 50
    // without steps and the end colour fills 50 to 80.
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].rgb, 0x010203);
    EXPECT_NEAR(bands[0].x1, 50, 1e-12);
    EXPECT_EQ(bands[1].rgb, 0x020304);

    double w, dr, dg, db;
    // The difference is 20 and the step of 0 is taken as 5, which gives 4 bands 25 wide, each 5
    // further in red. A difference of 4 is below that step and gives no bands, only the whole
    // length as width.
    EXPECT_EQ(GradientSteps(0, 0x14, 100, &w, &dr, &dg, &db, 0), 4);
    EXPECT_EQ(w, 25);
    EXPECT_EQ(dr, 5);
    EXPECT_EQ(GradientSteps(0, 0x04, 100, &w, &dr, &dg, &db, 0), 0);
    EXPECT_EQ(w, 100);
}

TEST(GradientFill, TurnedGradientBandsRunAcrossItsDirection)
{
    auto hatch = GradientHatch(0, 0, 0, 100, 0, 0xFF0000, 64);
    CGyzBuf out;
    FillGradient(&out, hatch.data(), 0, 0, 10, 100);
    // The first band from the start point runs from y = 0 to 25.
    const Cgyz* p = out.m_pRec;
    double y0 = 1e9, y1 = -1e9;
    // The sides form a closed ring, so their four start points are all the corners. The height
    // comes out as 25 because 255 / 64 rounds up to 4 bands over the length of 100.
    for (int k = 1; k < 5; ++k) y0 = std::min(y0, F(p + k, 24)), y1 = std::max(y1, F(p + k, 24));
    EXPECT_NEAR(y0, 0, 1e-9);
    EXPECT_NEAR(y1, 25, 1e-9);
    EXPECT_EQ(PrimGetFillRGB(p), 0);
}

// Sets tile width, height and rotation in degrees; the origin is left unset, so the tests expect
// tiles on multiples of the size.
std::vector<Cgyz> ImageHatch(double w, double h, double rotation = 0)
{
    auto hatch = Hatch(3, 4);
    SetCellF64(hatch.data(), 96, w), SetCellF64(hatch.data(), 104, h), SetCellF64(hatch.data(), 112, rotation);
    return hatch;
}

TEST(ImageFill, TilesFiveByFiveFromMinusTen)
{
    auto hatch = ImageHatch(10, 10);
    CGyzBuf out;
    ASSERT_EQ(FillImageTiles(&out, hatch.data(), "Z:\\pics\\brick.png", 0, 0, 25, 25), 1);
    const Cgyz* package = out.m_pRec;
    ASSERT_EQ(PrimType(package), kPrimPackage);
    EXPECT_EQ(PrimCellCount(package), out.m_nCount);
    int images = 0;
    double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
    for (int i = 1; i < out.m_nCount; i += PrimCellCount(out.m_pRec + i)) {
        const Cgyz* img = out.m_pRec + i;
        ASSERT_EQ(PrimType(img), kPrimImage);
        EXPECT_EQ(CellU8(img, 17), 32);
        EXPECT_EQ(F(img, 144), 10);
        xmin = std::min(xmin, F(img, 80)), xmax = std::max(xmax, F(img, 80));
        ymin = std::min(ymin, F(img, 88)), ymax = std::max(ymax, F(img, 88));
        char abs_path[600], rel[600];
        ASSERT_EQ(GetReferencePaths(img, abs_path, rel), 1);
        EXPECT_STREQ(abs_path, "Z:\\pics\\brick.png");
        ++images;
    }
    // Positions -10, 0, 10, 20 and 30 in each direction: the extents of 0 to 25 with a margin
    // around them.
    EXPECT_EQ(images, 25);
    EXPECT_NEAR(xmin, -10, 1e-12);
    EXPECT_NEAR(ymin, -10, 1e-12);
    EXPECT_NEAR(xmax, 30, 1e-12);
    EXPECT_NEAR(ymax, 30, 1e-12);
    CGyzBuf none;
    // A tile without width cannot cover anything, and neither can extents without width in the
    // call after it. Both are refused with 0.
    EXPECT_EQ(FillImageTiles(&none, ImageHatch(0, 10).data(), "a.png", 0, 0, 25, 25), 0);
    EXPECT_EQ(FillImageTiles(&none, ImageHatch(10, 10).data(), "a.png", 0, 0, 0, 25), 0);
}

TEST(ImageFill, PackagesAreSplitBeforeTheirCountOverflows)
{
    CGyzBuf out;
    ASSERT_EQ(MakeImageTilePackage(&out, "Z:\\p.png", 1, 1, 200, 100), 1);
    int packages = 0, images = 0;
    for (int i = 0; i < out.m_nCount;) {
        const Cgyz* p = out.m_pRec + i;
        ASSERT_EQ(PrimType(p), kPrimPackage);
        const int n = PrimCellCount(p);
        EXPECT_LE(n, 65535);
        // Images take several cells each, so the walk goes by cell count. Finding all 20,000 again
        // shows that none was lost or cut at a package's end.
        for (int k = 1; k < n; k += PrimCellCount(p + k)) ++images;
        ++packages;
        i += n;
    }
    EXPECT_GE(packages, 2);
    EXPECT_EQ(images, 20000);
}

TEST(ImageFill, TiledBitmapCoversFourByFourTiles)
{
    auto hatch = ImageHatch(10, 10);
    platform::RasterImage tile;
    tile.width = 2, tile.height = 3;
    tile.pixels = {1, 2, 3, 4, 5, 6};
    platform::RasterImage out;
    double x, y, w, h;
    ASSERT_EQ(FillImageBitmap(&out, &x, &y, &w, &h, hatch.data(), tile, 0, 0, 25, 25), 1);
    EXPECT_EQ(x, -10);
    EXPECT_EQ(y, -10);
    // Four tiles of 10 in each direction, from -10 to 30. The bitmap has 4 times the tile's 2 by 3
    // pixels, so 8 by 12.
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 40);
    ASSERT_EQ(out.width, 8);
    ASSERT_EQ(out.height, 12);
    for (int py = 0; py < 12; ++py)
        for (int px = 0; px < 8; ++px)
            ASSERT_EQ(out.pixels[py * 8 + px], tile.pixels[(py % 3) * 2 + px % 2]) << px << "," << py;

    platform::RasterImage wide;
    // Four columns of 9,000 pixels make 36,000, above the 32,000 a bitmap may be wide.
    wide.width = 9000, wide.height = 1;
    wide.pixels.assign(9000, 0);
    EXPECT_EQ(FillImageBitmap(&out, &x, &y, &w, &h, hatch.data(), wide, 0, 0, 25, 25), 0);
}

TEST(ImageFill, HatchImagesAreReadOnlyFromOrdinaryFiles)
{
    const std::string folder = ::testing::TempDir() + "hatch_image_test";
    std::filesystem::create_directories(folder + "/pics");
    {
        // A 1 x 1 BMP of our own.
        const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                     0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0xFF, 0};
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before it is read.
        std::ofstream(folder + "/pics/tile.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    auto with_paths = [](const char* absolute, const char* relative) {
        std::vector<Cgyz> h = Hatch(3, 24);
        const int n = SetReferencePaths(h.data() + 1, absolute, relative);
        // The paths take as many cells as they need out of the 24 reserved, and the head's count
        // is cut down to the cells really used.
        PrimSetCellCount(h.data(), 1 + n);
        return h;
    };
    platform::RasterImage img;
    // Relative to the drawing's folder.
    auto rel = with_paths("", "pics\\tile.bmp");
    ASSERT_EQ(LoadHatchImage(rel.data(), folder, &img), 1);
    EXPECT_EQ(img.width, 1);
    // The mask leaves the top byte out of the comparison.
    EXPECT_EQ(img.pixels[0] & 0xFFFFFF, 0xFF0000u);
    // Network and device paths, folders and missing files read nothing.
    for (const char* bad : {"\\\\server\\share\\tile.bmp", "Z:\\dev\\zero.bmp", "Z:\\dev\\urandom"}) {
        auto h = with_paths(bad, "");
        EXPECT_EQ(LoadHatchImage(h.data(), folder, &img), 0) << bad;
    }
    auto missing = with_paths("", "pics\\none.bmp");
    EXPECT_EQ(LoadHatchImage(missing.data(), folder, &img), 0);
    auto no_paths = Hatch(3, 2);
    EXPECT_EQ(LoadHatchImage(no_paths.data(), folder, &img), 0);
    std::filesystem::remove_all(folder);
}

TEST(PatternNames, FortyEightCharactersContinueOnlyIntoAFilledCell)
{
    std::vector<Cgyz> def(3);
    def[0] = Head(kPrimHatch, 3);
    SetCellU8(&def[1], kCellType, 78);
    const std::string name48(48, 'A');
    std::memcpy(CellBytes(&def[1]) + 16, name48.data(), 48);
    char out[200];
    // Filling the buffer with x first makes a missing end of the string show up in the comparison.
    std::memset(out, 'x', sizeof out);
    ASSERT_EQ(GetPatternDefName(def.data(), out), 1);
    EXPECT_EQ(std::string(out), name48);  // the next cell's type byte is 0
    SetCellU8(&def[2], kCellType, kKindContinue);
    // Three bytes are copied, so the end of the string goes along. The second cell now has a type,
    // and the name grows from 48 to 50 characters.
    std::memcpy(CellBytes(&def[2]) + 16, "BC", 3);
    ASSERT_EQ(GetPatternDefName(def.data(), out), 1);
    EXPECT_EQ(std::string(out), name48 + "BC");
    std::vector<Cgyz> none(2);
    none[0] = Head(kPrimHatch, 2);
    // Without a cell of kind 78 there is no name to read.
    EXPECT_EQ(GetPatternDefName(none.data(), out), 0);
}

}  // namespace
