#include "main/drawlib/search/gather_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

using namespace drawlib_test;

// Groups of the primitives from `from` up to the next end marker.
std::vector<int> groups_from(ZumenRecord* z, int from)
{
    std::vector<int> out;
    for (int i = from; zumen_type16(z, i) != -1; ++i)
        if (zumen_type16(z, i) > 0) out.push_back(z->slot_array[1][i] & 0xFFFF);
    return out;
}

// All words of the slots 0 .. end marker.
std::vector<int32_t> gather_transforms_words(const ZumenRecord* z)
{
    std::vector<int32_t> out;
    for (int i = 0; zumen_type16(z, i) != -1; ++i)
        for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w) out.push_back(z->slot_array[w][i]);
    return out;
}

int32_t word(const ZumenRecord* z, int w, int i) { return z->slot_array[w][i]; }

TEST(Gather, WindowGathersWhollyInsideInOrderBehindASeparator)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 10, 10, 1, 1);     // inside (corners on the edge)
    line(d.get(), 5, 5, 20, 5, 1, 2);      // crosses the edge
    line(d.get(), 10, 0, 10, 10, 1, 3);    // on the edge x = 10: inside
    line(d.get(), 50, 50, 60, 60, 1, 4);   // outside
    const int r = xtov_gatrn(d.get(), 0, 10, 10, 0, 0);  // corners in any order
    EXPECT_EQ(groups_from(d.get(), 0), (std::vector<int>{2, 4}));
    EXPECT_EQ(r, 2);
    EXPECT_EQ(groups_from(d.get(), r + 1), (std::vector<int>{1, 3}));
    d->slot_array[0][r] = SLOT_FREE;  // the block back in the list
    EXPECT_EQ(groups_from(d.get(), r), (std::vector<int>{1, 3}));
    EXPECT_EQ(groups_from(d.get(), 0), (std::vector<int>{2, 4, 1, 3}));
}

TEST(Gather, NothingGatheredLeavesTwoEndMarkers)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 10, 10);
    const int r = xtov_gatrn(d.get(), 0, 100, 100, 200, 200);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(zumen_type16(d.get(), r + 1), -1);
}

TEST(Gather, ArcsInsideNeedTheirQuadrantPoints)
{
    struct Case {
        double s, e, x0, y0, x1, y1;
        bool in;
    } cases[] = {
        {350, 10, 9, -2, 11, 2, true},    // its point at 0 is inside
        {350, 10, 9, -2, 9.95, 2, false}, // its point at 0 (10, 0) is not
        {0, 360, -10, -10, 10, 10, true}, // a full circle needs all four
        {0, 360, -10, -10, 10, 9, false},
        {30, 60, 0, -10, 10, 0, true},
        {30, 150, 0, -10, 10, 0, false},  // passes 90 but ends at x < 0
    };
    for (const auto& k : cases) {
        ScopedDrawing d;
        arc(d.get(), 0, 0, 10, k.s, k.e);
        const int r = xtov_gatrn(d.get(), 0, k.x0, k.y0, k.x1, k.y1);
        EXPECT_EQ(r == 0, k.in) << k.s << ".." << k.e;
    }
}

TEST(Gather, TouchCrossGroupAndAll)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 100, 0, 1, 1);
    arc(d.get(), 200, 0, 10, 90, 180);     // group 1 (active); quadrant points 90, 180
    text(d.get(), "T", 300, 0);
    frame(d.get(), 400, 0, -5, -5, 5, 5);
    line(d.get(), 0, 50, 100, 50, 1, 7);

    ScopedDrawing a;
    // gptrn: a line end, the arc's point at 180 (190, 0), the text's
    // insertion point, the frame's reference point.
    const int end = xtov_find_end(d.get(), 0);
    xtov_bridge(d.get(), 0, end, a.get(), 0);
    int r = xtov_gptrn(a.get(), 0, 95, -1, 405, 1);
    EXPECT_EQ(groups_from(a.get(), 0), (std::vector<int>{7}));
    EXPECT_EQ(groups_from(a.get(), r + 1).size(), 4u);

    ScopedDrawing c;
    xtov_bridge(d.get(), 0, end, c.get(), 0);
    // A segment along y = -5: it meets the arc's circle at 150 degrees (on
    // the arc) and the text's box, not the line y = 0 nor the frame.
    r = xtov_gcltrn(c.get(), 0, 50, -5, 305, -5, 2, 2);
    EXPECT_EQ(r, 4);  // the two lines and the frame stay
    EXPECT_EQ(groups_from(c.get(), r + 1).size(), 2u);
    c->slot_array[0][r] = 0;
    xtov_gpack(c.get(), 0, -1, -1);
    r = xtov_gcltrn(c.get(), 0, 50, 5, 50, -5, 0, 0);  // crosses the first line only
    EXPECT_EQ(groups_from(c.get(), r + 1), (std::vector<int>{1}));

    ScopedDrawing g;
    xtov_bridge(d.get(), 0, end, g.get(), 0);
    r = xtov_gsegm(g.get(), 0, 7);
    EXPECT_EQ(groups_from(g.get(), r + 1), (std::vector<int>{7}));

    ScopedDrawing all;
    xtov_bridge(d.get(), 0, end, all.get(), 0);
    all->by_layer = 1;
    all->by_command = 1 << 1;  // lines only
    r = xtov_gcatrn(all.get(), 0, 0, 0, 0, 0);
    EXPECT_EQ(groups_from(all.get(), r + 1), (std::vector<int>{1, 7}));
    EXPECT_EQ(r, 7);  // arc (2 slots), text (3), frame (2) packed before
}

TEST(Gather, ACrossingSegmentFindsATextBox)
{
    ScopedDrawing d;
    text(d.get(), "AB", 0, 0);  // box x 0..20, y -10..0
    int r = xtov_gcltrn(d.get(), 0, 10, -20, 10, -15, 0, 0);
    EXPECT_EQ(r, 3);  // not reached: nothing gathered
    r = xtov_gcltrn(d.get(), 0, 10, -20, 10, 20, 0, 0);
    EXPECT_EQ(r, 0);
}

TEST(Gather, ADrawingFilledToItsCapacityStaysIntact)
{
    ScopedDrawing d;
    for (int k = 0; k < 400; ++k) line(d.get(), k, 0, k, 10, 1, k + 1);
    const int e = xtov_find_end(d.get(), 0);
    ASSERT_EQ(xtov_set_end(d.get(), e + 20), 1);  // only 20 spare slots
    const std::string before = drawing_dump(d.get());
    const int r = xtov_gatrn(d.get(), 0, -1, -1, 1000, 1000);
    EXPECT_EQ(r, 0);
    d->slot_array[0][r] = SLOT_FREE;
    xtov_gpack(d.get(), 0, -1, -1);
    EXPECT_EQ(drawing_dump(d.get()), before);
}

TEST(Transforms, FourQuarterTurnsGiveBackTheSameWords)
{
    ScopedDrawing d;
    line(d.get(), 3, -7, 1234, 99);
    arc(d.get(), -50, 20, 33, 12.345678, 100.5);
    arc(d.get(), 70, -20, 10, 0, 360);
    text(d.get(), "Turn", 15, 25, 8, 30.25);
    frame(d.get(), 100, 100, -5, -3, 7, 9, 45);
    const std::vector<int32_t> before = gather_transforms_words(d.get());
    for (int k = 0; k < 4; ++k) xtov_grota(d.get(), 0, 11, -4, 90);
    EXPECT_EQ(gather_transforms_words(d.get()), before);
    xtov_grota(d.get(), 0, 11, -4, 360);
    EXPECT_EQ(gather_transforms_words(d.get()), before);
    xtov_grota(d.get(), 0, 0, 0, 90);
    EXPECT_EQ(word(d.get(), 3, 0), -7);  // (3, -7) -> (-7, -3)
    EXPECT_EQ(word(d.get(), 4, 0), -3);
    // The full circle stays 0 to 360.
    EXPECT_EQ(word(d.get(), 5, 4), 0);
    EXPECT_EQ(word(d.get(), 6, 4), 360000000);
}

TEST(Transforms, MoveAndStretch)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 100, 0);
    text(d.get(), "T", 500, 500);
    arc(d.get(), 2147483648.0 + 5, 0, 10, 0, 90);  // centre beyond 32 bits
    xtov_gdxdy(d.get(), 0, 1.5, -2.5);
    EXPECT_EQ(word(d.get(), 3, 0), 2);   // 1.5 rounds away from zero
    EXPECT_EQ(word(d.get(), 4, 0), -3);  // -2.5 too
    EXPECT_EQ(word(d.get(), 3, 1), 502);
    EXPECT_EQ(word(d.get(), 3, 4), 7);   // low part; high part 1
    EXPECT_EQ(word(d.get(), 3, 5), 1);

    // Stretch: only the end inside the window moves, by truncation; the
    // text moves though its point lies outside.
    xtov_gpint(d.get(), 0, 10.7, 0, 90, -10, 110, 10);
    EXPECT_EQ(word(d.get(), 3, 0), 2);
    EXPECT_EQ(word(d.get(), 5, 0), 112);  // 102 + 10.7 -> 112 (truncated)
    EXPECT_EQ(word(d.get(), 3, 1), 512);
}

TEST(Transforms, ScalingRoundsAndMirrors)
{
    ScopedDrawing d;
    line(d.get(), 5, -5, 3, 0);
    const int circle = arc(d.get(), 0, 0, 10, 0, 360);
    const int quarter = arc(d.get(), 0, 0, 5, 0, 90);
    xtov_gbig(d.get(), 0, 0, 0, 0.5, 0.5);
    EXPECT_EQ(word(d.get(), 3, 0), 3);   // 2.5 -> 3
    EXPECT_EQ(word(d.get(), 4, 0), -3);  // -2.5 -> -3
    EXPECT_EQ(word(d.get(), 5, 0), 2);   // 1.5 -> 2
    EXPECT_EQ(word(d.get(), 5, circle), 5);
    EXPECT_EQ(word(d.get(), 5, quarter), 3);  // 2.5 -> 3
    xtov_gbig(d.get(), 0, 0, 0, 4, 1);
    EXPECT_EQ(word(d.get(), 5, circle), 20);  // the larger factor: no ellipse
    xtov_gbig(d.get(), 0, 0, 0, -1, 1);
    EXPECT_EQ(word(d.get(), 5, quarter + 1), 90000000);
    EXPECT_EQ(word(d.get(), 6, quarter + 1), 180000000);
    EXPECT_EQ(word(d.get(), 5, circle + 1), 0);
    EXPECT_EQ(word(d.get(), 6, circle + 1), 360000000);
    xtov_gbig(d.get(), 0, 0, 0, 1, -1);
    EXPECT_EQ(word(d.get(), 5, quarter + 1), 180000000);
    EXPECT_EQ(word(d.get(), 6, quarter + 1), 270000000);
    const std::string before = drawing_dump(d.get());
    xtov_gbig(d.get(), 0, 0, 0, 1, 1);
    EXPECT_EQ(drawing_dump(d.get()), before);
}

TEST(Transforms, TextMirrorRules)
{
    ScopedDrawing d;
    const int t = text(d.get(), "AB", 10, 0, 3, 0, /*left*/ 0);
    d->slot_array[6][t + 1] |= 1 << 8;  // vertical writing
    d->disp_text_angle_sw = 1;
    xtov_gbig(d.get(), 0, 0, 0, -1, 1);
    EXPECT_EQ(word(d.get(), 3, t), -10);
    EXPECT_EQ(word(d.get(), 4, t + 1), 0);        // angle kept
    EXPECT_EQ(word(d.get(), 6, t + 1) & 3, 2);    // left became right
    EXPECT_EQ(word(d.get(), 6, t + 1) >> 8, 1);   // vertical flag kept
    xtov_gbig(d.get(), 0, 0, 0, 1, -1);           // about the x axis
    EXPECT_EQ(word(d.get(), 6, t + 1) & 0xC, 8);  // bottom became top
    EXPECT_EQ(word(d.get(), 6, t + 1) >> 8, 1);
    xtov_gbig(d.get(), 0, 0, 0, -0.5, -0.5);      // both: turned half round
    EXPECT_EQ(word(d.get(), 4, t + 1), 180000000);
    EXPECT_EQ(word(d.get(), 1, t + 1), 2);        // 3 x 0.5 = 1.5 -> 2

    // With the switch off, mirroring keeps angle and alignment.
    ScopedDrawing o;
    const int u = text(o.get(), "AB", 10, 0, 3, 20, 0);
    xtov_gbig(o.get(), 0, 0, 0, -1, 1);
    EXPECT_EQ(word(o.get(), 4, u + 1), 20000000);
    EXPECT_EQ(word(o.get(), 6, u + 1), 0);
}

TEST(Transforms, HenkeiAppliesOrChecksAndRestoresTheTransform)
{
    ScopedDrawing a, b;
    for (ZumenRecord* z : {a.get(), b.get()}) {
        line(z, 10, 20, 30, 40);
        arc(z, 5, 5, 7, 10, 80);
        frame(z, 1, 2, -3, -4, 5, 6, 10);
    }
    ASSERT_EQ(xtov_henkei(a.get(), 0, 1, 2, 2, 2, 90, 100, 200, 1), 1);
    xtov_gbig(b.get(), 0, 1, 2, 2, 2);
    xtov_grota(b.get(), 0, 1, 2, 90);
    xtov_gdxdy(b.get(), 0, 100, 200);
    // Lines and arcs agree with the three steps (frames scale their offsets
    // by the larger factor in one step and by each axis in the other).
    EXPECT_EQ(drawing_dump_primitive(a.get(), 0), drawing_dump_primitive(b.get(), 0));
    EXPECT_EQ(drawing_dump_primitive(a.get(), 1), drawing_dump_primitive(b.get(), 1));
    EXPECT_EQ(a->trans_sx, 1.0);
    EXPECT_EQ(a->trans_angle, 0.0);
    EXPECT_EQ(a->trans_dx, 0.0);

    const std::string before = drawing_dump(a.get());
    EXPECT_EQ(xtov_henkei(a.get(), 0, 0, 0, 1e8, 1e8, 0, 0, 0, 0), 0);
    EXPECT_EQ(xtov_henkei(a.get(), 0, 0, 0, 2, 2, 30, 5, 5, 0), 1);
    EXPECT_EQ(drawing_dump(a.get()), before);
}

TEST(Transforms, HenkeiLeavesUnknownKindsAlone)
{
    ScopedDrawing d;
    const int i = line(d.get(), 1, 2, 3, 4);
    d->slot_array[0][i] = (7 << 8) | 1;  // kind 7: no primitive of the list
    const std::vector<int32_t> before = gather_transforms_words(d.get());
    xtov_henkei(d.get(), 0, 0, 0, 2, 2, 45, 9, 9, 1);
    xtov_gdxdy(d.get(), 0, 5, 5);
    EXPECT_EQ(gather_transforms_words(d.get()), before);
}

TEST(AngleFolds, HalfTurnsAndQuadrants)
{
    EXPECT_DOUBLE_EQ(normalize_angle_180(180), 180);
    EXPECT_DOUBLE_EQ(normalize_angle_180(190), 10);
    EXPECT_DOUBLE_EQ(normalize_angle_180(-10), 170);
    EXPECT_DOUBLE_EQ(fold_angle_90(30), 30);
    EXPECT_DOUBLE_EQ(fold_angle_90(120), 60);
    EXPECT_DOUBLE_EQ(fold_angle_90(200), 20);
    EXPECT_DOUBLE_EQ(fold_angle_90(-30), 30);
}

TEST(LineCrossings, FirstAndNearestOnEachSide)
{
    ScopedDrawing d;
    const int far_before = line(d.get(), -30, -5, -30, 5);
    const int near_before = line(d.get(), -10, -5, -10, 5);
    const int near_after = line(d.get(), 20, -5, 20, 5);
    line(d.get(), 40, -5, 40, 5);
    line(d.get(), 0, 50, 10, 50);  // does not cross
    EXPECT_EQ(xtov_gscl(d.get(), 0, -100, 0, 100, 0, 2, 2), far_before);
    EXPECT_EQ(xtov_gscl(d.get(), 0, 0, 100, 10, 100, 2, 2), -1);
    int before = 0, after = 0;
    EXPECT_EQ(xtov_gsncl(d.get(), 0, -100, 0, 100, 0, 0, 0, &before, &after, 2, 2), 0);
    EXPECT_EQ(before, near_before);
    EXPECT_EQ(after, near_after);
    xtov_gsncl(d.get(), 0, -100, 0, 100, 0, -50, 0, &before, nullptr, 2, 2);
    EXPECT_EQ(before, -1);
}

}  // namespace
