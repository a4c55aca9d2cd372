#include "solid/sun/shadow_chart_list.h"

#include <gtest/gtest.h>

#include "solid/nodes/winged_edge.h"
#include "solid/sun/solar.h"
#include "solid/testing/wng_test_figures.h"

namespace {

TEST(ShadowChartList, GroupsHoldEitherPointsOrGroups) {
    CShadowChartList root;
    EXPECT_EQ(root.CanSetChartPoint(), 1);
    auto* group = new CShadowChartList(&root, CTree::kLinkAsChild);
    EXPECT_EQ(root.AddChartPoint(CVector(), 1.0), nullptr);  // first child is a group
    CShadowChartList* p1 = group->AddChartPoint(CVector(1, 0, 0), 2.0);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->IsChartPoint(), 1);
    EXPECT_EQ(p1->AddChartPoint(CVector(), 1.0), nullptr);  // a chart point takes none
    CShadowChartList* p2 = group->AddChartPoint(CVector(2, 0, 0), 2.0);
    auto* second = new CShadowChartList(&root, CTree::kLinkAsChild);
    CShadowChartList* p3 = second->AddChartPoint(CVector(3, 0, 0), 2.0);
    // A sister before the second group.
    auto* before = new CShadowChartList(second, CTree::kLinkAsSister);
    EXPECT_EQ(before->GetForeChart(), second);
    EXPECT_EQ(root.CountChartPoint(), 3);
    EXPECT_EQ(group->CountChartPoint(), 2);
    EXPECT_EQ(p1->CountChartPoint(), 0);
    EXPECT_EQ(before->CountChartPoint(), 0);

    // The walk of chart points runs through the whole tree.
    EXPECT_EQ(root.GetNextChartPoint(), p1);
    EXPECT_EQ(p1->GetNextChartPoint(), p2);
    EXPECT_EQ(p2->GetNextChartPoint(), p3);
    EXPECT_EQ(p3->GetNextChartPoint(), nullptr);
    EXPECT_EQ(p1->GetPrntChart(), group);
    EXPECT_EQ(group->GetChldChart(), p1);
    EXPECT_EQ(p2->GetEldrChart(), p1);
    EXPECT_EQ(p2->GetBackChart(), p1);

    // Validity counts.
    root.InitializeChartPoint(0);
    EXPECT_EQ(root.CountChartPoint(0), root.CountChartPoint());
    group->InitializeChartPoint(1);
    EXPECT_EQ(root.CountChartPoint(1), 2);
    EXPECT_EQ(root.CountChartPoint(0), 1);
    EXPECT_EQ(p3->GetpChart()->IsValid(), 0);
}

TEST(ShadowChartList, CopiesOwnTheirPointsAndSuns) {
    const CSolar sun(CCity("x", 35.0, 135.0), nullptr, CDegree(0.0));
    CShadowChartList root(sun);
    root.SetName("site");
    CShadowChartList* point = root.AddChartPoint(CVector(1, 2, 3), 4.0);
    CShadowChart hours;
    hours.Union(9, 10);
    point->GetpChart()->SetExistance(hours);
    const CShadowChartList copy(root);
    EXPECT_EQ(copy.GetName(), "site");
    ASSERT_NE(copy.GetpSun(), nullptr);
    EXPECT_NE(copy.GetpSun(), root.GetpSun());
    const CShadowChartList* copiedPoint = copy.GetNextChartPoint();
    ASSERT_NE(copiedPoint, nullptr);
    EXPECT_NE(copiedPoint->GetpChart(), point->GetpChart());
    EXPECT_EQ(copiedPoint->GetpChart()->GetExistance().CountInterval(), 1);
    EXPECT_DOUBLE_EQ(copiedPoint->GetpChart()->GetPoint().z, 3.0);
    EXPECT_EQ(copiedPoint->SearchpSun(), copy.GetpSun());
    // Emptying one leaves the other.
    root.InitializeChartPoint();
    EXPECT_EQ(point->GetpChart()->GetExistance().CountInterval(), 0);
    EXPECT_EQ(copiedPoint->GetpChart()->GetExistance().CountInterval(), 1);
    // SetChart takes a copy; SetPoint empties the charts.
    CShadowChartPoint other(CVector(7, 7, 7), 1.0);
    other.SetExistance(hours);
    point->SetChart(other);
    EXPECT_EQ(point->GetpChart()->GetExistance().CountInterval(), 1);
    point->GetpChart()->SetPoint(CVector(0, 0, 0));
    EXPECT_EQ(point->GetpChart()->GetExistance().CountInterval(), 0);
    // Replace takes the intervals over.
    CShadowChart* taken = new CShadowChart(hours);
    point->GetpChart()->ReplacePlan(&taken);
    EXPECT_EQ(taken, nullptr);
    EXPECT_EQ(point->GetpChart()->GetPlan().CountInterval(), 1);
}

TEST(ShadowChartList, ChartPointsFromPlanarFigures) {
    // A canvas holding a point figure, a group with another point figure and
    // a polygon (which gives no points).
    CWNGDrawing canvas(0x887);
    CWNGDrawing* points = canvas.NewObject(0x882);
    canvas.SetAsChild(points);
    points->SetName("front");
    points->AddNode(XY{1, 2});
    points->AddNode(XY{3, 4});
    points->AddNode(XY{5, 6});
    CWNGDrawing* group = canvas.NewObject(0x886);
    canvas.SetAsChild(group);
    CWNGDrawing* inner = group->NewObject(0x882);
    group->SetAsChild(inner);
    inner->AddNode(XY{7, 8});
    wng_test::Polygon(wng_test::Rect(0, 0, 1, 1), &canvas);

    CShadowChartList root;
    root.MakeShadowChartPoint(&canvas, 1.5, 3.0);
    // One group per member that gave points: "front" with three, the group
    // with a group holding one.
    EXPECT_EQ(root.CountChildren(nullptr), 2);
    EXPECT_EQ(root.CountChartPoint(), 4);
    const CShadowChartList* front = root.GetChldChart();
    EXPECT_EQ(front->GetName(), "front");
    EXPECT_EQ(front->CountChartPoint(), 3);
    const CShadowChartPoint* first = front->GetChldChart()->GetpChart();
    EXPECT_DOUBLE_EQ(first->GetPoint().x, 1.0);
    EXPECT_DOUBLE_EQ(first->GetPoint().y, 2.0);
    EXPECT_DOUBLE_EQ(first->GetPoint().z, 1.5);
    EXPECT_DOUBLE_EQ(first->GetLimit(), 3.0);

    // A point figure straight into a node that holds groups gives nothing.
    root.MakeShadowChartPoint(points, 0.0, 1.0);
    EXPECT_EQ(root.CountChartPoint(), 4);
    // Other kinds give nothing.
    CWNGDrawing* polygon = wng_test::Polygon(wng_test::Rect(0, 0, 1, 1));
    CShadowChartList empty;
    empty.MakeShadowChartPoint(polygon, 0.0, 1.0);
    empty.MakeShadowChartPoint(nullptr, 0.0, 1.0);
    EXPECT_EQ(empty.getChld(), nullptr);
    delete polygon;
}

}  // namespace
