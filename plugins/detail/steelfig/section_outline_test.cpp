// STEELFIG's outline builder apart from a host: the rows of each kind, the
// centre cross and the reference shift, and the areas GEOS finds in the
// outlines against the sections' closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "plugins/detail/steelfig/section_outline.h"
#include "plugins/detail/outline_test_support.h"

namespace {

using steelfig::OutlineTable;
using steelfig::SectionSettings;

constexpr double kOutlineTestPi = 3.141592653589793;

struct OutlineCounted {
    int lines = 0, arcs = 0;
};

// The conditional yields the counter itself, which is then incremented. A row that is not an arc
// counts as a line.
OutlineCounted outline_count_rows(const OutlineTable& t)
{
    OutlineCounted c;
    for (int i = 0; i < t.count; ++i) (t.rows[i].kind == steelfig::kOutlineArc ? c.arcs : c.lines)++;
    return c;
}

TEST(SectionOutline, RowsOfEachKindAtTheDefaults)
{
    struct Case {
        int kind;
        int lines, arcs;
    };
    // The last case, 305, is no section kind and must give an empty table.
    const Case cases[] = {{300, 12, 4}, {301, 6, 3}, {302, 8, 4}, {303, 0, 2}, {304, 8, 8}, {305, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SectionSettings s;
        // Static keeps the large table off the stack. It is reused from case to case, so the
        // counts also show that build_outline starts afresh.
        static OutlineTable t;
        // The active attributes 7 and 3 differ from the settings' 100 and 6, so a row that took
        // them by mistake would fail the checks below.
        steelfig::build_outline(c.kind, s, {7, 3}, 1, t);
        const OutlineCounted n = outline_count_rows(t);
        EXPECT_EQ(n.lines, c.lines);
        EXPECT_EQ(n.arcs, c.arcs);
        for (int i = 0; i < t.count; ++i) {
            EXPECT_EQ(t.rows[i].layer, 100);
            EXPECT_EQ(t.rows[i].colour, 6);
            EXPECT_EQ(t.rows[i].style, 1);
        }
    }
}

TEST(SectionOutline, HSectionWithoutFilletsRunsTheFlangeFacesAcross)
{
    SectionSettings s;
    s.r1 = 0;
    static OutlineTable t;
    steelfig::build_outline(steelfig::kHSection, s, {0, 1}, 1, t);
    const OutlineCounted n = outline_count_rows(t);
    // Three lines at the bottom, three at the top, two flange faces and two web lines; with
    // fillets there would be 12 lines and 4 arcs.
    EXPECT_EQ(n.lines, 10);
    EXPECT_EQ(n.arcs, 0);
    int full_width = 0;
    for (int i = 0; i < t.count; ++i) {
        const steelfig::RowPoints p = steelfig::row_points(t, t.rows[i]);
        // The flange inner faces at 9 and 291 mm, y negated.
        if (p.y1 == p.y2 && (p.y1 == -9 || p.y1 == -291) && std::fabs(p.x2 - p.x1) == 150) ++full_width;
    }
    // Exact comparison works because 9, 291 and 150 are whole numbers and the unit factor is 1.
    EXPECT_EQ(full_width, 2);
}

TEST(SectionOutline, PipeCirclesAboutTheCentreAndTheReferenceShift)
{
    SectionSettings s;
    // The height 7 is deliberately different from the diameter, to show that it is overwritten.
    s.b = 100, s.t1 = 5, s.a = 7;
    static OutlineTable t;
    steelfig::build_outline(steelfig::kRoundPipe, s, {0, 1}, 1, t);
    EXPECT_EQ(s.a, 100);  // the diameter is the height too
    ASSERT_EQ(t.count, 2);
    const steelfig::Shift sh = steelfig::reference_shift(s);
    const steelfig::RowPoints outer = steelfig::row_points(t, t.rows[0]);
    const steelfig::RowPoints inner = steelfig::row_points(t, t.rows[1]);
    EXPECT_EQ(outer.radius, 50);
    EXPECT_EQ(inner.radius, 45);
    // Origin 5: the centre lands on the clicked point.
    EXPECT_EQ(outer.x1 + sh.x, 0);
    // The shift has y up and the table has y down, hence the minus: -50 - (-50) is 0.
    EXPECT_EQ(outer.y1 - sh.y, 0);
    EXPECT_EQ(inner.x1 + sh.x, 0);
    // The other reference points and the offsets.
    s.a = 300, s.b = 150;
    s.origin = 0;
    EXPECT_EQ(steelfig::reference_shift(s).x, 0);
    EXPECT_EQ(steelfig::reference_shift(s).y, 0);
    // 10 is column 2 and row 2, the top right corner, so the shift is the full width and height.
    s.origin = 10;
    EXPECT_EQ(steelfig::reference_shift(s).x, -150);
    EXPECT_EQ(steelfig::reference_shift(s).y, -300);
    // offset_y is set while its switch stays off, so the expected y remains -150.
    s.origin = 5, s.offset_x_on = 1, s.offset_x = 100, s.offset_y = 40;
    EXPECT_EQ(steelfig::reference_shift(s).x, -75 + 100);
    EXPECT_EQ(steelfig::reference_shift(s).y, -150);
}

TEST(SectionOutline, CentreCrossHasItsOwnAttributesInDrawingUnits)
{
    SectionSettings s;
    s.cross_on = 1, s.cross_size = 100, s.cross_style = 3, s.cross_layer = 198, s.cross_colour = 2;
    static OutlineTable t;
    // 0.5 mm a unit.
    steelfig::build_outline(steelfig::kHSection, s, {4, 9}, 0.5, t);
    // The H section takes 12 lines and 4 arcs, so the cross rows come last, at 16 and 17.
    ASSERT_EQ(t.count, 18);
    const steelfig::RowPoints h = steelfig::row_points(t, t.rows[16]);
    const steelfig::RowPoints v = steelfig::row_points(t, t.rows[17]);
    EXPECT_EQ(h.x1, (75 - 50) / 0.5);
    EXPECT_EQ(h.x2, (75 + 50) / 0.5);
    // Half the height, 150 mm, at 0.5 mm a unit is 300 units, negative because y is flipped.
    EXPECT_EQ(h.y1, -300.0);
    EXPECT_EQ(v.x1, 150.0);
    EXPECT_EQ(v.y1, -(150 - 50) / 0.5);
    EXPECT_EQ(v.y2, -(150 + 50) / 0.5);
    for (int i : {16, 17}) {
        EXPECT_EQ(t.rows[i].layer, 198);
        EXPECT_EQ(t.rows[i].colour, 2);
        EXPECT_EQ(t.rows[i].style, 3);
    }
    // The active attributes where the cross's own are off; a kind without
    // an outline still gets its cross.
    s.cross_layer_on = 0, s.cross_colour_on = 0;
    // With no outline rows the cross rows move up to 0 and 1.
    steelfig::build_outline(305, s, {4, 9}, 1, t);
    ASSERT_EQ(t.count, 2);
    EXPECT_EQ(t.rows[0].layer, 4);
    EXPECT_EQ(t.rows[0].colour, 9);
}

TEST(SectionOutline, ChannelWithTheToeConstructionUndefinedIsNotFinite)
{
    SectionSettings s;
    // The builder forms the same product of cosine and radius, so the difference is exactly 0 and
    // the toe height becomes 0 / 0. A nearby value would give a finite result.
    s.t2 = 6 * std::cos(kOutlineTestPi / 36);
    s.r2 = 6;
    static OutlineTable t;
    steelfig::build_outline(steelfig::kChannel, s, {0, 1}, 1, t);
    EXPECT_FALSE(steelfig::outline_finite(t));
    // The defaults build into the same table, which shows that no NaN stays behind in it.
    s = SectionSettings{};
    steelfig::build_outline(steelfig::kChannel, s, {0, 1}, 1, t);
    EXPECT_TRUE(steelfig::outline_finite(t));
}

#if QV_HAVE_GEOS
// Two flanges, the web between them and four root fillets, each adding (1 - pi / 4) r1 squared.
// The defaults give 2700 + 1833 + 145.07 = 4678.07.
double outline_h_area(const SectionSettings& s)
{
    return 2 * s.b * s.t2 + (s.a - 2 * s.t2) * s.t1 + (4 - kOutlineTestPi) * s.r1 * s.r1;
}
// The root fillet adds area and the two rounded toes take it away, which is why r2 counts twice
// with a minus.
double outline_angle_area(const SectionSettings& s)
{
    return s.t1 * (s.a + s.b - s.t1) + (1 - kOutlineTestPi / 4) * (s.r1 * s.r1 - 2 * s.r2 * s.r2);
}
double outline_pipe_area(const SectionSettings& s) { return kOutlineTestPi / 4 * (s.b * s.b - (s.b - 2 * s.t1) * (s.b - 2 * s.t1)); }
// Valid only for t1 equal to t2, since the thickness is read from t1 alone. The inner corners have
// the radius r1 - t.
double outline_hollow_area(const SectionSettings& s)
{
    const double t = s.t1, ri = s.r1 - t;
    return s.a * s.b - (4 - kOutlineTestPi) * s.r1 * s.r1 -
           ((s.a - 2 * t) * (s.b - 2 * t) - (4 - kOutlineTestPi) * ri * ri);
}

// The settings are taken by value, so a pipe's change of a does not reach the caller.
outline_test::Rings outline_rings_of(int kind, SectionSettings s)
{
    static OutlineTable t;
    steelfig::build_outline(kind, s, {0, 1}, 1, t);
    return outline_test::polygonise(outline_test::table_edges(t), 1e-7);
}

// Zero dangles and cuts mean that the edges join into closed rings with nothing left over. The
// area tolerance is relative: about 0.47 for the default H section.
void outline_expect_area(int kind, const SectionSettings& s, double expected, int polygons)
{
    const outline_test::Rings r = outline_rings_of(kind, s);
    EXPECT_EQ(r.polygons, polygons);
    EXPECT_EQ(r.dangles, 0);
    EXPECT_EQ(r.cuts, 0);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_NEAR(r.area, expected, expected * 1e-4);
}

TEST(SectionOutline, AreasAgreeWithTheClosedForms)
{
    SectionSettings h;
    outline_expect_area(steelfig::kHSection, h, 4678.07, 1);
    // Checks the formula itself against the number, because the random test takes its expected
    // areas from it.
    EXPECT_NEAR(outline_h_area(h), 4678.07, 0.01);
    SectionSettings l;
    l.a = 100, l.b = 100, l.t1 = 10, l.r1 = 10, l.r2 = 7;
    outline_expect_area(steelfig::kAngle, l, 1900.43, 1);
    SectionSettings p;
    p.b = 100, p.t1 = 5;
    outline_expect_area(steelfig::kRoundPipe, p, 1492.26, 2);
    SectionSettings q;
    q.a = 100, q.b = 100, q.t1 = q.t2 = 4.5, q.r1 = 9;
    outline_expect_area(steelfig::kHollow, q, outline_hollow_area(q), 2);
    // The channel: one ring, symmetric about half its height.
    SectionSettings c;
    c.a = 200, c.b = 80, c.t1 = 7.5, c.t2 = 11, c.r1 = 12, c.r2 = 6;
    const outline_test::Rings r = outline_rings_of(steelfig::kChannel, c);
    EXPECT_EQ(r.polygons, 1);
    EXPECT_EQ(r.dangles + r.cuts + r.invalid, 0);
    EXPECT_NEAR(r.centre_y, -100, 1e-6);
    // The channel has no closed form here, so its area is only bounded: above the web plus 80
    // percent of flat flanges, 1500 + 1276 = 2776, and below the full box of 16000.
    EXPECT_GT(r.area, c.a * c.t1 + 2 * (c.b - c.t1) * c.t2 * 0.8);
    EXPECT_LT(r.area, c.a * c.b);
}

TEST(SectionOutline, RandomValidDimensionsPolygoniseToTheClosedForms)
{
    // The fixed seed makes a failing case repeat on the next run; the trace gives its index.
    std::mt19937 gen(110);
    auto between = [&gen](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        SectionSettings h;
        h.b = between(50, 400), h.a = between(100, 900), h.t1 = between(3, h.b / 4), h.t2 = between(4, h.a / 8);
        // Below half of the free flange width and half of the free web height, so neighbouring
        // fillets never meet.
        h.r1 = between(0, std::min((h.b - h.t1) / 2, (h.a - 2 * h.t2) / 2) * 0.45);
        outline_expect_area(steelfig::kHSection, h, outline_h_area(h), 1);

        SectionSettings l;
        l.a = between(30, 250), l.b = between(30, 250), l.t1 = between(3, std::min(l.a, l.b) / 4);
        // r2 stays below the thickness, which keeps t - r2 positive, and the limit on r1 leaves a
        // straight piece between the root and each toe.
        l.r2 = between(0.1, 0.9 * l.t1);
        l.r1 = between(0.1, (std::min(l.a, l.b) - l.t1 - l.r2) * 0.5);
        outline_expect_area(steelfig::kAngle, l, outline_angle_area(l), 1);

        SectionSettings p;
        // The inner radius stays at 1 or more, so the two circles remain distinct.
        p.b = between(20, 500), p.t1 = between(1, p.b / 2 - 1);
        outline_expect_area(steelfig::kRoundPipe, p, outline_pipe_area(p), 2);

        SectionSettings q;
        q.a = between(50, 400), q.b = between(50, 400), q.t1 = q.t2 = between(2, std::min(q.a, q.b) / 6);
        // r1 exceeds the thickness by at least 0.5, so the inner corners are real arcs, and each
        // outer side keeps a straight part of at least 2.
        q.r1 = between(q.t1 + 0.5, std::min(q.a, q.b) / 2 - 1);
        outline_expect_area(steelfig::kHollow, q, outline_hollow_area(q), 2);

        SectionSettings c;
        c.b = between(60, 100), c.a = between(100, 400), c.t1 = between(5, 9), c.t2 = between(7, 13);
        // r2 is at most 0.55 of t2, so t2 - cs * r2 stays positive and the undefined toe cannot
        // occur.
        c.r1 = c.t2 * between(0.8, 1.1), c.r2 = c.t2 * between(0.3, 0.55);
        const outline_test::Rings r = outline_rings_of(steelfig::kChannel, c);
        EXPECT_EQ(r.polygons, 1);
        EXPECT_EQ(r.dangles + r.cuts + r.invalid, 0);
        // Symmetry puts the centre at half the height; the tolerance grows with a.
        EXPECT_NEAR(r.centre_y, -c.a / 2, 1e-6 * c.a);
    }
}
#endif

}  // namespace
