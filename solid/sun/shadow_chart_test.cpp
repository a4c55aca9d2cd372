#include "solid/sun/shadow_chart.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/sun/shadow_chart_list.h"
#include "solid/sun/solar.h"
#include "solid/sun/sun_test_support.h"
#include "solid/testing/wng_test_solids.h"

namespace {

using ShadowChartBox = sun_test::Box;
using Hours = std::vector<std::pair<double, double>>;

Hours HoursOf(const CRealLine& chart) {
    Hours out;
    for (CInterval* i = chart.GetpFirst(); i; i = i->GetpNext(1)) out.emplace_back(i->GetLower(), i->GetUpper());
    return out;
}

CSolar SunAt(double latitude, double declination, double north) {
    CSolar sun(CCity("x", latitude, 135.0), nullptr, CDegree(north));
    sun.SetDeclination(CDegree(declination));
    return sun;
}

wng_test::Shape ShapeOf(const ShadowChartBox& b) { return wng_test::Box(b.lo.x, b.lo.y, b.lo.z, b.hi.x, b.hi.y, b.hi.z); }

// A group of closed bodies, one per shape.
std::unique_ptr<CWNGShiki> Group(const std::vector<wng_test::Shape>& shapes) {
    auto group = std::make_unique<CWNGShiki>();
    for (const auto& s : shapes) {
        CWNGBody* body = group->AddObject();
        wng_test::Build(body, s);
        body->SetCondition();
    }
    return group;
}

// The existing shadow of one point under one sun, through a chart tree.
Hours ChartOf(const CSolar& sun, const CVector& p, CWNGFoundation* existing, const CRealLine* window = nullptr) {
    CShadowChartList root(sun);
    CShadowChartList* point = root.AddChartPoint(p, 4.0);
    root.MakeShadowChart(existing, nullptr, window);
    return HoursOf(point->GetpChart()->GetExistance());
}

void ExpectWithinAMinute(const Hours& chart, const Hours& rays) {
    ASSERT_EQ(chart.size(), rays.size());
    for (std::size_t i = 0; i < chart.size(); ++i) {
        EXPECT_NEAR(chart[i].first, rays[i].first, 1.0 / 60.0) << i;
        EXPECT_NEAR(chart[i].second, rays[i].second, 1.0 / 60.0) << i;
    }
}

TEST(ShadowChart, BoxesAgainstRaysCastEveryMinute) {
    const CVector p(0, 0, 0.1);
    const struct {
        double latitude, declination, north;
        std::vector<ShadowChartBox> boxes;
    } cases[] = {
        {35.0, -23.45, 0.0, {{CVector(-3, -8, 0), CVector(3, -5, 4)}}},             // south, winter
        {35.0, 23.45, 0.0, {{CVector(-3, -8, 0), CVector(3, -5, 30)}}},             // summer: a tower
        {35.0, 23.45, 30.0, {{CVector(4, -2, 0), CVector(6, 2, 6)}}},               // east, turned north
        {35.0, 0.0, -75.0, {{CVector(-9, -9, 0), CVector(-6, 9, 6)}}},              // a long wall
        {-33.9, 10.0, 0.0, {{CVector(-3, 5, 0), CVector(3, 8, 8)}}},                // southern: north
        {70.0, 20.0, 0.0, {{CVector(-8, -2, 0), CVector(-5, 2, 3)}}},               // midnight sun, west
        {0.0, -23.45, 0.0, {{CVector(-2, -6, 0), CVector(2, -4, 9)}, {CVector(4, -2, 0), CVector(7, 2, 5)}}},
    };
    for (const auto& c : cases) {
        std::vector<wng_test::Shape> shapes;
        for (const ShadowChartBox& b : c.boxes) shapes.push_back(ShapeOf(b));
        auto group = Group(shapes);
        const Hours rays = sun_test::RayCastHours(p, c.boxes, c.latitude, c.declination, c.north);
        ASSERT_FALSE(rays.empty()) << c.latitude << " " << c.declination;
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.declination << " " << c.north);
        const CSolar sun = SunAt(c.latitude, c.declination, c.north);
        ExpectWithinAMinute(ChartOf(sun, p, group.get()), rays);
        if (c.boxes.size() == 1) ExpectWithinAMinute(ChartOf(sun, p, group->getChldBody()), rays);
    }
}

TEST(ShadowChart, ABodyThatIsNotConvex) {
    // An L south of the point: two boxes for the rays, one body for the chart.
    const std::vector<ShadowChartBox> parts = {{CVector(-3, -9, 0), CVector(3, -7, 5)}, {CVector(-3, -7, 0), CVector(-1, -5, 5)}};
    auto group = Group({wng_test::Prism({{{-3, -9}, {3, -9}, {3, -7}, {-1, -7}, {-1, -5}, {-3, -5}}}, 0, 5)});
    ASSERT_EQ(group->getChldBody()->GetCondition(), 7);
    const CVector p(0.5, 0, 0.1);
    for (double declination : {-23.45, 0.0, 23.45}) {
        SCOPED_TRACE(declination);
        const Hours rays = sun_test::RayCastHours(p, parts, 35.0, declination, 10.0);
        ExpectWithinAMinute(ChartOf(SunAt(35.0, declination, 10.0), p, group.get()), rays);
    }
}

// At the equator on an equinox the sun crosses the sky in the plane y = 0,
// 15 degrees an hour from the east: boxes reaching far along y hide it
// between the hours their edges give.
std::unique_ptr<CWNGShiki> EquatorBlockers() {
    const double t15 = std::tan(15.0 * sun_test::kRad);
    const double t30 = std::tan(30.0 * sun_test::kRad);
    return Group({
        // 45 to 15 degrees east of the zenith: 9 h to 11 h.
        wng_test::Box(20 * t15, -100, 10, 10, 100, 20),
        // 30 degrees east to 15 degrees west: 10 h to 13 h.
        wng_test::Box(-10 * t15, -100, 10, 10 * t30, 100, 15),
    });
}

TEST(ShadowChart, OverlappingShadowsAndWindows) {
    auto group = EquatorBlockers();
    const CSolar sun = SunAt(0.0, 0.0, 0.0);
    const CVector p(0, 0, 0);
    const Hours all = ChartOf(sun, p, group.get());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].first, 9.0, 1e-5);
    EXPECT_NEAR(all[0].second, 13.0, 1e-5);  // corners are rounded to 1e-4

    CRealLine wide;
    wide.Union(8, 16);
    const Hours a = ChartOf(sun, p, group.get(), &wide);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0].first, 9.0, 1e-5);
    EXPECT_NEAR(a[0].second, 13.0, 1e-5);
    CRealLine narrow;
    narrow.Union(10, 12);
    const Hours b = ChartOf(sun, p, group.get(), &narrow);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].first, 10.0, 1e-9);
    EXPECT_NEAR(b[0].second, 12.0, 1e-9);

    // Nothing around: empty charts, not too long.
    CShadowChartPoint lone(CVector(0, 0, 0), 4.0);
    const CSolar s = SunAt(35.0, 0.0, 0.0);
    CShadowChartList root(s);
    auto empty = std::make_unique<CWNGShiki>();
    CShadowChartList* node = root.AddChartPoint(CVector(50, 50, 0), 4.0);
    root.MakeShadowChart(empty.get(), empty.get(), nullptr);
    EXPECT_EQ(node->GetpChart()->GetExistance().CountInterval(), 0);
    EXPECT_EQ(node->GetpChart()->GetPlan().CountInterval(), 0);
    EXPECT_EQ(node->ShadowOfExistanceIsTooLong(), 0);
}

TEST(ShadowChart, ExistingAndPlannedSolidsAndTheLimit) {
    auto existing = EquatorBlockers();
    auto planned = Group({wng_test::Box(-100, -100, 0, 100, 100, -1)});  // below the point: the night
    const CSolar sun = SunAt(0.0, 0.0, 0.0);
    CShadowChartList root(sun);
    CShadowChartList* node = root.AddChartPoint(CVector(0, 0, 0), 3.9);
    root.MakeShadowChart(existing.get(), planned.get(), nullptr);
    const CShadowChartPoint& chart = *node->GetpChart();
    EXPECT_NEAR(chart.GetExistance().GetTotalLength(), 4.0, 1e-5);
    const Hours night = HoursOf(chart.GetPlan());
    ASSERT_EQ(night.size(), 2u);  // from midnight to 6 h and from 18 h
    EXPECT_NEAR(night[0].first, 0.0, 1e-9);
    EXPECT_NEAR(night[0].second, 6.0, 1e-6);
    EXPECT_NEAR(night[1].first, 18.0, 1e-6);
    EXPECT_NEAR(night[1].second, 24.0, 1e-9);
    EXPECT_EQ(node->ShadowOfExistanceIsTooLong(), 1);
    EXPECT_EQ(root.ShadowOfExistanceIsTooLong(), 1);

    // The limit is met within 1e-6 hours.
    CShadowChartPoint point(CVector(0, 0, 0), 4.0);
    const struct {
        double hours;
        int tooLong;
    } cases[] = {{4.0, 0}, {4.0000005, 0}, {4.1, 1}, {3.0, 0}};
    for (const auto& c : cases) {
        CShadowChart shadow;
        shadow.Union(8.0, 8.0 + c.hours);
        point.SetExistance(shadow);
        EXPECT_EQ(point.ShadowOfExistanceIsTooLong(), c.tooLong) << c.hours;
    }
    point.SetValidity(0);
    EXPECT_EQ(point.ShadowOfExistanceIsTooLong(), 0);
    // An invalid point is skipped.
    node->GetpChart()->SetValidity(0);
    node->GetpChart()->Initialize();
    root.MakeShadowChart(existing.get(), planned.get(), nullptr);
    EXPECT_EQ(node->GetpChart()->GetExistance().CountInterval(), 0);
}

TEST(ShadowChart, EachGroupUnderItsOwnSun) {
    // Root without sun; group A in winter, group B in summer, each with a
    // point at the same place north of a box.
    auto box = Group({wng_test::Box(-3, -8, 0, 3, -5, 30)});
    const CSolar winter = SunAt(35.0, -23.45, 0.0);
    const CSolar summer = SunAt(35.0, 23.45, 0.0);
    const CVector p(0, 0, 0.1);
    CShadowChartList root;
    auto* a = new CShadowChartList(&root, CTree::kLinkAsChild);
    a->SetSun(winter);
    CShadowChartList* pa = a->AddChartPoint(p, 4.0);
    auto* b = new CShadowChartList(&root, CTree::kLinkAsChild);
    b->SetSun(summer);
    CShadowChartList* pb = b->AddChartPoint(p, 4.0);
    auto* c = new CShadowChartList(&root, CTree::kLinkAsChild);  // no sun anywhere above
    CShadowChartList* pc = c->AddChartPoint(p, 4.0);

    const Hours wantWinter = ChartOf(winter, p, box.get());
    const Hours wantSummer = ChartOf(summer, p, box.get());
    ASSERT_FALSE(wantWinter.empty());
    ASSERT_FALSE(wantSummer.empty());
    ASSERT_NE(wantWinter, wantSummer);

    // A group computes its own points only.
    a->MakeShadowChart(box.get(), nullptr, nullptr);
    EXPECT_EQ(HoursOf(pa->GetpChart()->GetExistance()), wantWinter);
    EXPECT_TRUE(HoursOf(pb->GetpChart()->GetExistance()).empty());

    // The root computes every point under its nearest sun.
    pa->GetpChart()->Initialize();
    root.MakeShadowChart(box.get(), nullptr, nullptr);
    EXPECT_EQ(HoursOf(pa->GetpChart()->GetExistance()), wantWinter);
    EXPECT_EQ(HoursOf(pb->GetpChart()->GetExistance()), wantSummer);
    EXPECT_TRUE(HoursOf(pc->GetpChart()->GetExistance()).empty());

    // The limit check of a group looks at its own points only.
    pa->GetpChart()->SetLimit(100.0);
    pb->GetpChart()->SetLimit(0.0);
    EXPECT_EQ(a->ShadowOfExistanceIsTooLong(), 0);
    EXPECT_EQ(b->ShadowOfExistanceIsTooLong(), 1);
    EXPECT_EQ(root.ShadowOfExistanceIsTooLong(), 1);

    // A new sun empties the charts below.
    b->SetSun(winter);
    EXPECT_TRUE(HoursOf(pb->GetpChart()->GetExistance()).empty());
    EXPECT_EQ(HoursOf(pa->GetpChart()->GetExistance()), wantWinter);
}

}  // namespace
