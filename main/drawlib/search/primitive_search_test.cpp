#include "main/drawlib/search/primitive_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/named_values.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/drawlib/search/search_filter.h"
#include "main/drawlib/geometry/cutting.h"
#include "platform/system/key_state.h"

namespace {

using namespace drawlib_test;

struct Found {
    int count;
    std::vector<int> kinds, indexes;
    std::vector<double> distances, xs, ys;
};

Found nearest(ZumenRecord* z, double x, double y, double distance, int n = 8)
{
    Found f{0, std::vector<int>(static_cast<size_t>(n)), std::vector<int>(static_cast<size_t>(n)),
            std::vector<double>(static_cast<size_t>(n)), {}, {}};
    f.count = xtov_gsearch(z, 0, x, y, distance, n, f.kinds.data(), f.indexes.data(), f.distances.data());
    return f;
}

Found points(ZumenRecord* z, double x, double y, double distance, int n = 16)
{
    Found f{0, std::vector<int>(static_cast<size_t>(n)), std::vector<int>(static_cast<size_t>(n)),
            std::vector<double>(static_cast<size_t>(n)), std::vector<double>(static_cast<size_t>(n)),
            std::vector<double>(static_cast<size_t>(n))};
    f.count = xtov_search_point(z, 0, x, y, distance, n, f.kinds.data(), f.indexes.data(),
                                f.distances.data(), f.xs.data(), f.ys.data());
    return f;
}

// Sets every filter field to a value that filters something.
void set_whole_filter(ZumenRecord* z)
{
    z->search_from = 7;
    z->by_ura_layer = 1;
    z->by_lock_layer = 1;
    z->by_command = 0x7FFF;
    z->by_layer = 1;
    z->by_group = 1;
    z->by_color = 5;
    z->by_style = 1;
    z->by_all = 1;
    z->by_kind = 2;
}

void expect_filter_reset(const ZumenRecord* z)
{
    EXPECT_EQ(z->by_ura_layer, 0);
    EXPECT_EQ(z->by_lock_layer, 0);
    EXPECT_EQ(z->by_command, -1);
    EXPECT_EQ(z->by_layer, -1);
    EXPECT_EQ(z->by_group, -1);
    EXPECT_EQ(z->by_color, -1);
    EXPECT_EQ(z->by_style, -1);
    EXPECT_EQ(z->by_all, 0);
    EXPECT_EQ(z->by_kind, 2);  // never reset
}

TEST(SearchFilter, EverySearchAndGatherResetsAllButByKind)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 10, 0);
    int k, i;
    double dist, px, py;
    int a, b;
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"gsearch", [&] { xtov_gsearch(d.get(), 0, 5, 1, 0, 1, &k, &i, &dist); }},
        {"search_point", [&] { xtov_search_point(d.get(), 0, 5, 1, 0, 1, &k, &i, &dist, &px, &py); }},
        {"search_cross", [&] { xtov_search_cross(d.get(), 0, 5, 1, 0, &px, &py, &dist, &a, &b); }},
        {"gscl", [&] { xtov_gscl(d.get(), 0, 5, -5, 5, 5, 2, 2); }},
        {"gsncl", [&] { xtov_gsncl(d.get(), 0, 5, -5, 5, 5, 5, 0, &a, &b, 2, 2); }},
        {"gatrn", [&] { d->slot_array[0][xtov_gatrn(d.get(), 0, 50, 50, 60, 60)] = 0; }},
        {"gcatrn", [&] { d->slot_array[0][xtov_gcatrn(d.get(), 0, 0, 0, 0, 0)] = 0; }},
        {"gcltrn", [&] { d->slot_array[0][xtov_gcltrn(d.get(), 0, 90, 0, 99, 0, 2, 2)] = 0; }},
        {"gptrn", [&] { d->slot_array[0][xtov_gptrn(d.get(), 0, 50, 50, 60, 60)] = 0; }},
        {"gsegm", [&] { d->slot_array[0][xtov_gsegm(d.get(), 0, 99)] = 0; }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        set_whole_filter(d.get());
        call();
        expect_filter_reset(d.get());
        xtov_gpack(d.get(), 0, -1, -1);
    }
}

TEST(SearchFilter, StepsInOrder)
{
    ScopedDrawing d;
    const int i = line(d.get(), 0, 0, 10, 0, /*layer*/ 3, /*group*/ 4, /*color*/ 6, /*style*/ 2);
    xtov_filter_reset(d.get());
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 1);
    d->disp_layer[3] = 0;
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 0);  // hidden
    d->by_ura_layer = 1;
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 1);
    d->lock_layer[3] = 1;
    d->by_lock_layer = 1;
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 0);
    d->by_all = 1;
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 1);  // everything passes
    xtov_filter_reset(d.get());
    d->disp_layer[3] = 1;
    d->by_command = 1 << 2;  // kind 3 only
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 0);
    d->by_command = 1 << 1;
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 1);
    d->by_layer = 0;  // 0 selects nothing in particular
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 1);
    for (int* field : {&d->by_layer, &d->by_group, &d->by_color, &d->by_style, &d->by_kind}) {
        *field = 99;
        EXPECT_EQ(xtov_filter_pass(d.get(), i), 0);
        *field = -1;
    }
    d->by_group = 4, d->by_color = 6, d->by_style = 2, d->by_kind = 2, d->by_layer = 3;
    EXPECT_EQ(xtov_filter_pass(d.get(), i), 1);
    d->by_kind = 0;
}

TEST(SearchFilter, LockedLayersAreNeverFoundWhenAsked)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 10, 0, 2);
    const int free_line = line(d.get(), 0, 5, 10, 5, 3);
    arc(d.get(), 5, 0, 3, 0, 360);  // active layer 1
    d->lock_layer[2] = 1;
    d->lock_layer[1] = 1;
    for (int pass = 0; pass < 3; ++pass) {
        d->by_lock_layer = 1;
        int kinds[8], indexes[8];
        double dist[8], xs[8], ys[8];
        const int n = pass == 0 ? xtov_gsearch(d.get(), 0, 5, 0, 0, 8, kinds, indexes, dist)
                                : xtov_search_point(d.get(), 0, 5, 0, 0, 8, kinds, indexes, dist, xs, ys);
        ASSERT_GE(n, 1);
        for (int k = 0; k < n; ++k) EXPECT_EQ(indexes[k], free_line);
    }
    d->by_lock_layer = 1;
    double px, py, dist;
    int a, b;
    EXPECT_EQ(xtov_search_cross(d.get(), 0, 5, 0, 0, &px, &py, &dist, &a, &b), 0);
}

TEST(NearestSearch, DistancesAndOrder)
{
    ScopedDrawing d;
    const int far_line = line(d.get(), 0, 100, 100, 100);
    const int near_line = line(d.get(), 0, 10, 100, 10);
    const int twin = line(d.get(), 0, -10, 100, -10);  // as near as near_line
    Found f = nearest(d.get(), 50, 0, 0);
    ASSERT_EQ(f.count, 3);
    EXPECT_EQ(f.indexes[0], near_line);  // equal distances: lower index first
    EXPECT_EQ(f.indexes[1], twin);
    EXPECT_EQ(f.indexes[2], far_line);
    EXPECT_DOUBLE_EQ(f.distances[0], 10);
    EXPECT_EQ(f.kinds[0], KIND_LINE);

    f = nearest(d.get(), 50, 0, 9);
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.indexes[0], -1);  // preset
    EXPECT_EQ(f.distances[0], -1.0);

    d->disp_bscale = 2.0;  // -5 pixels = 2.5 units
    f = nearest(d.get(), 50, 7, -5);
    ASSERT_EQ(f.count, 0);
    f = nearest(d.get(), 50, 8, -5);
    ASSERT_EQ(f.count, 1);
    EXPECT_EQ(f.indexes[0], near_line);
}

TEST(NearestSearch, SegmentsAreMeasuredBetweenTheirEnds)
{
    ScopedDrawing d;
    const int oblique = line(d.get(), 0, 0, 100, 100);
    line(d.get(), 200, -1000, 200, 1000);
    EXPECT_EQ(nearest(d.get(), 101, 101, 0).count, 1);  // beyond the end: only the far line
    EXPECT_NE(nearest(d.get(), 101, 101, 0).indexes[0], oblique);
    Found f = nearest(d.get(), 60, 40, 0);
    EXPECT_EQ(f.indexes[0], oblique);
    EXPECT_NEAR(f.distances[0], std::hypot(10, 10), 1e-9);
    Found p = points(d.get(), 101, 101, 5);  // the end point is a point
    ASSERT_EQ(p.count, 1);
    EXPECT_DOUBLE_EQ(p.xs[0], 100);
    EXPECT_NEAR(p.distances[0], std::sqrt(2.0), 1e-12);
}

TEST(NearestSearch, ArcsByAngleAndCentre)
{
    ScopedDrawing d;
    const int quarter = arc(d.get(), 0, 0, 10, 0, 90);  // (10, 0) to (0, -10)
    Found f = nearest(d.get(), 8, -1, 0);
    ASSERT_EQ(f.count, 1);
    EXPECT_NEAR(f.distances[0], 10 - std::hypot(8, 1), 1e-9);
    EXPECT_EQ(nearest(d.get(), -8, 1, 0).count, 0);  // outside the angles

    ScopedDrawing c;
    const int circle = arc(c.get(), 0, 0, 5, 0, 360);
    f = nearest(c.get(), 0, 0, 0);
    ASSERT_EQ(f.count, 1);
    EXPECT_EQ(f.indexes[0], circle);
    EXPECT_DOUBLE_EQ(f.distances[0], 5);
    // Stored with equal angles: searched as a full circle.
    c->slot_array[5][circle + 1] = c->slot_array[6][circle + 1] = 45000000;
    EXPECT_EQ(nearest(c.get(), -6, 0, 0).count, 1);
    (void)quarter;
}

TEST(NearestSearch, TextUnderThePointComesFirstAndFramesFillSeveralPlaces)
{
    ScopedDrawing d;
    line(d.get(), 0, 96, 100, 96);  // one unit from the point
    const int t = text(d.get(), "AB", 10, 100);  // box x 10..30, y 90..100
    Found f = nearest(d.get(), 20, 95, 0);
    ASSERT_EQ(f.count, 2);
    EXPECT_EQ(f.indexes[0], t);
    EXPECT_EQ(f.distances[0], 0.0);

    ScopedDrawing g;
    const int box = frame(g.get(), 0, 0, 0, 0, 100, 50);
    f = nearest(g.get(), 50, 25, 0);
    ASSERT_EQ(f.count, 4);  // all four edges
    for (int k = 0; k < 4; ++k) EXPECT_EQ(f.indexes[k], box);
    EXPECT_DOUBLE_EQ(f.distances[0], 25);
}

TEST(PointSearch, ArcSnapPoints)
{
    ScopedDrawing d;
    arc(d.get(), 0, 0, 10, 0, 360);
    d->arc_snap_angle_deg = 90;
    Found f = points(d.get(), 20, 0, 0);
    ASSERT_EQ(f.count, 6);  // centre, 0, 90, 180, 270, 360
    int at_right = 0;
    for (int k = 0; k < 6; ++k)
        if (std::fabs(f.xs[k] - 10) < 1e-9 && std::fabs(f.ys[k]) < 1e-9) ++at_right;
    EXPECT_EQ(at_right, 2);  // 0 and 360 both offered
    EXPECT_NEAR(f.distances[0], 10, 1e-9);
    EXPECT_NEAR(f.distances[5], 30, 1e-9);
    d->arc_snap_angle_deg = 0;
    EXPECT_EQ(points(d.get(), 20, 0, 0).count, 1);
    // A circle that cannot beat the farthest point held offers its centre
    // only: from the centre itself every point of it lies farther.
    d->arc_snap_angle_deg = 90;
    EXPECT_EQ(points(d.get(), 0, 0, 0).count, 1);

    // An arc offers its ends and the snap points within its angles.
    ScopedDrawing a;
    arc(a.get(), 0, 0, 10, 350, 100);
    a->arc_snap_angle_deg = 90;
    f = points(a.get(), 20, 0, 0);
    EXPECT_EQ(f.count, 1 + 2 + 3);  // centre, two ends, 0, 90, 360
    // A tiny snap angle does not run away.
    a->arc_snap_angle_deg = 1e-12;
    EXPECT_EQ(points(a.get(), 20, 0, 0, 4).count, 4);
}

TEST(CrossSearch, NearestPairOnly)
{
    ScopedDrawing d;
    line(d.get(), -50, 0, 50, 0);
    double x, y, dist;
    int a, b;
    EXPECT_EQ(xtov_search_cross(d.get(), 0, 1, 1, 0, &x, &y, &dist, &a, &b), 0);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    const int second = line(d.get(), 3, -50, 3, 50);
    ASSERT_EQ(xtov_search_cross(d.get(), 0, 1, 1, 10, &x, &y, &dist, &a, &b), 1);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, second);
    EXPECT_NEAR(dist, std::hypot(2, 1), 1e-12);

    // Line and arc: the line y = 3 meets the arc's circle at (9.54, 3),
    // which lies off the arc 0..200, and at (-9.54, 3), on it but far away.
    ScopedDrawing c;
    const int part = arc(c.get(), 0, 0, 10, 0, 200);
    const int cut = line(c.get(), -20, 3, 20, 3);
    EXPECT_EQ(xtov_search_cross(c.get(), 0, 9, -1, 10, &x, &y, &dist, &a, &b), 0);
    EXPECT_EQ(a, part);  // the nearest one
    ASSERT_EQ(xtov_search_cross(c.get(), 0, 9, -1, 20, &x, &y, &dist, &a, &b), 1);
    EXPECT_EQ(b, cut);
    EXPECT_NEAR(x, -std::sqrt(91.0), 1e-9);
    EXPECT_NEAR(y, 3, 1e-9);
}

TEST(RightLeft, SidesAndTolerance)
{
    EXPECT_EQ(right_left(5, 0, 0, 0, 10, 0, 0), 0);
    EXPECT_EQ(right_left(5, 0.4, 0, 0, 10, 0, 0.5), 0);
    EXPECT_NE(right_left(5, 0.4, 0, 0, 10, 0, 0), 0);
    EXPECT_EQ(right_left(5, 1, 0, 0, 10, 0, 0), -right_left(5, -1, 0, 0, 10, 0, 0));
    EXPECT_EQ(right_left(5, 1, 3, 3, 3, 3, 0), -1);  // degenerate line
    EXPECT_EQ(right_left(0, 0, 0, 0, 10, 0, 0), 0);  // at the start
}

TEST(Lookups, KeywordDataTextAtPointAndExactText)
{
    ScopedDrawing d;
    const int l = line(d.get(), 0, 0, 10, 0, 4, 7, 3, 2);
    const int t1 = text(d.get(), "Room 101", 0, 0);
    const int t2 = text(d.get(), "\x95\xC7 wall", 200, 0);  // double-byte: kind 6
    EXPECT_EQ(xtov_search_keyword(d.get(), 0, "ROOM"), t1);
    EXPECT_EQ(xtov_search_keyword(d.get(), 0, ""), t1);
    EXPECT_EQ(xtov_search_keyword(d.get(), t1 + 1, ""), t2);
    EXPECT_EQ(xtov_search_keyword(d.get(), 0, "Room 1010"), -1);

    EXPECT_EQ(xtov_search_data(d.get(), 0, 56, -1, -1, -1, -1), t1);
    EXPECT_EQ(xtov_search_data(d.get(), 0, 2, 4, 7, 3, 2), l);
    EXPECT_EQ(xtov_search_data(d.get(), 0, 2, 4, 7, 3, 1), -1);
    EXPECT_EQ(xtov_search_data(d.get(), 0, KIND_TEXT_DB, -1, -1, -1, -1), t2);

    char buffer[1024];
    EXPECT_EQ(xtov_text_at_point(d.get(), 0, 5, -5, buffer), t1);
    EXPECT_STREQ(buffer, "Room 101");
    EXPECT_EQ(xtov_text_at_point(d.get(), 0, 5, 5, buffer), -1);
    EXPECT_EQ(xtov_search_text_exact(d.get(), "Room 101", 0), t1);
    EXPECT_EQ(xtov_search_text_exact(d.get(), "Room", 0), -1);
    d->by_layer = 99;  // the filter applies and stays
    EXPECT_EQ(xtov_search_text_exact(d.get(), "Room 101", 0), -1);
    EXPECT_EQ(d->by_layer, 99);
}

TEST(Lookups, SearchesLeaveTheDrawingAsItWas)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 10, 0);
    const int t = text(d.get(), "abc", 0, 0);
    d->slot_array[1][t + 2] |= 0x12340000;  // stray upper bits in a character word
    const std::vector<int32_t> before(d->slot_array[1], d->slot_array[1] + 10);
    xtov_search_keyword(d.get(), 0, "a");
    char buffer[1024];
    xtov_text_at_point(d.get(), 0, 1, -1, buffer);
    EXPECT_EQ(std::vector<int32_t>(d->slot_array[1], d->slot_array[1] + 10), before);
}

// Escape pressed once: down at the first poll, released afterwards.
class EscapeOnce {
public:
    EscapeOnce()
    {
        platform::set_key_state_source(
            {[this](int key) { return key == platform::VKEY_ESCAPE && polls_++ == 0; },
             [](int) { return false; }});
    }
    ~EscapeOnce() { platform::clear_key_state_source(); }

private:
    int polls_ = 0;
};

TEST(LongWalks, EscapeStopsASearchAndFailsACut)
{
    ScopedDrawing d;
    for (int k = 0; k < 1000; ++k) line(d.get(), 0, 10 * k, 5, 10 * k);
    {
        EscapeOnce escape;
        EXPECT_EQ(nearest(d.get(), 2, 9990, 1).count, 0);  // the walk stopped early
    }
    EXPECT_EQ(nearest(d.get(), 2, 9990, 1).count, 1);
    const std::string before = drawing_dump(d.get());
    {
        EscapeOnce escape;
        EXPECT_EQ(xtov_kiritori_by_rect(d.get(), 0, 123, 0, 0, 100, 100000, 0), 0);
    }
    EXPECT_EQ(drawing_dump(d.get()), before);
}

}  // namespace
