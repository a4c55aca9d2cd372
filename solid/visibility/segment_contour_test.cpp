// 3D contours: segments with pens and sub-contours, editing with
// renumbering, copies, and picking segments and points with a line.
#include "solid/visibility/segment_contour.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"
#include "solid/view/eye_kinds.h"

namespace {

using engine_test::ExpectVec;

// The (start, end) of every segment.
std::vector<std::pair<int, int>> Ends(const CSegLineCon& c) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < c.GetNumberOfSegments(); ++i) out.emplace_back(c.GetSegment(i)->GetStt(), c.GetSegment(i)->GetEnd());
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

TEST(SegmentContour, NewContour) {
    const CSegLineCon c;
    EXPECT_EQ(c.GetNumberOfSegments(), 0);
    EXPECT_EQ(c.GetNumberOfPoints(), 0);
    EXPECT_EQ(c.GetDrawingNumber(), -1);
    EXPECT_EQ(c.GetRadius(), 0);
    EXPECT_EQ(c.NextSegment(0), 0);
    EXPECT_EQ(c.PrevSegment(0), -1);
    EXPECT_EQ(c.GetStandardPen().GetPattern(), 1);
    EXPECT_EQ(c.GetStandardPen().GetWidth(), 1);
    EXPECT_EQ(c.GetStandardPen().GetColor(), 0u);
    EXPECT_EQ(c.GetSegment(0), nullptr);
    EXPECT_EQ(c.GetpPrnt(), nullptr);
}

TEST(SegmentContour, SegmentEndsAndTypes) {
    CSegLine s;
    EXPECT_EQ(s.GetType(), 0);
    s.SetBoth(2, 2);
    EXPECT_EQ(s.GetType(), 1);
    s.SetEnd(5);
    EXPECT_EQ(s.GetType(), 2);
    s.SetEnd(-1);  // clears both
    EXPECT_EQ(s.GetStt(), -1);
    EXPECT_EQ(s.GetType(), 0);
    s.SetBoth(3, 4);
    s.SetStt(-1);
    EXPECT_EQ(s.GetEnd(), -1);
    // Pens go through the attribute checks.
    s.SetPen(9, 20, 0x12345678);
    ASSERT_TRUE(s.GetpPen());
    EXPECT_EQ(s.GetpPen()->GetPattern(), 5);
    EXPECT_EQ(s.GetpPen()->GetWidth(), 9);
    EXPECT_EQ(s.GetpPen()->GetColor(), 0xFFFFFFu);
    s.SetPen();
    EXPECT_EQ(s.GetpPen(), nullptr);
}

TEST(SegmentContour, StepsThroughSegments) {
    CSegLineCon c;
    for (int i = 0; i < 3; ++i) c.InsSegment(CVector(i, 0, 0), CVector(i, 1, 0), -1);
    EXPECT_EQ(c.NextSegment(1), 2);
    EXPECT_EQ(c.NextSegment(2), 0);
    EXPECT_EQ(c.PrevSegment(0), 2);
    EXPECT_EQ(c.PrevSegment(2), 1);
    EXPECT_EQ(c.PrevSegment(9), 2);
}

TEST(SegmentContour, InsertingPointsRenumbersSegmentEnds) {
    CSegLineCon c;
    EXPECT_EQ(c.InsSegment(CVector(0, 0, 0), CVector(1, 0, 0), -1), 0);
    // InsSegment with points appends q, then p.
    EXPECT_EQ(Ends(c), (Pairs{{1, 0}}));
    ExpectVec(c.GetStt(0), 0, 0, 0);
    ExpectVec(c.GetEnd(0), 1, 0, 0);
    EXPECT_EQ(c.InsPoint(CVector(5, 5, 5), 0), 0);
    EXPECT_EQ(Ends(c), (Pairs{{2, 1}}));
    ExpectVec(c.GetStt(0), 0, 0, 0);
    EXPECT_EQ(c.InsPoint(CVector(6, 6, 6), 99), 3);  // not an index: appended
    EXPECT_EQ(Ends(c), (Pairs{{2, 1}}));
}

TEST(SegmentContour, DeletingPointsRenumbersAndClears) {
    struct Case {
        int point;
        int with_segments;
        Pairs want;
    };
    // Points 0..3, segments 0->1, 1->2, 2->3, 3->0.
    const Case cases[] = {
        {1, 0, {{-1, -1}, {-1, -1}, {1, 2}, {2, 0}}},
        {1, 1, {{1, 2}, {2, 0}}},
        {3, 1, {{0, 1}, {1, 2}}},
        {0, 0, {{-1, -1}, {0, 1}, {1, 2}, {-1, -1}}},
        {7, 1, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
    };
    for (const Case& k : cases) {
        CSegLineCon c;
        for (int i = 0; i < 4; ++i) c.InsPoint(CVector(i, i * i, 0), -1);
        for (int i = 0; i < 4; ++i) c.InsSegment(i, (i + 1) % 4, -1);
        c.DelPoint(k.point, k.with_segments);
        EXPECT_EQ(Ends(c), k.want) << "point " << k.point << " with " << k.with_segments;
        EXPECT_EQ(c.GetNumberOfPoints(), k.point < 4 ? 3 : 4);
    }
}

TEST(SegmentContour, DividingASegment) {
    CSegLineCon c;
    c.InsPoint(CVector(0, 0, 0), -1);
    c.InsPoint(CVector(2, 0, 0), -1);
    c.InsSegment(0, 1, -1);
    EXPECT_EQ(c.DevSegment(CVector(1, 0, 0), 0), 1);
    EXPECT_EQ(Ends(c), (Pairs{{0, 1}, {1, 2}}));
    ExpectVec(c.GetPoint(1), 1, 0, 0);
    // -1 names the last segment; an invalid index gives -1.
    EXPECT_EQ(c.DevSegment(CVector(1.5, 0, 0), -1), 2);
    EXPECT_EQ(Ends(c), (Pairs{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(c.DevSegment(CVector(9, 0, 0), 7), -1);

    CSegLineCon empty;
    EXPECT_EQ(empty.DevSegment(CVector(4, 4, 4), 0), 0);
    EXPECT_EQ(empty.GetType(0), 1);
}

TEST(SegmentContour, SettingSegments) {
    CSegLineCon c;
    for (int i = 0; i < 3; ++i) c.InsPoint(CVector(i, 0, 0), -1);
    c.InsSegment(-1);
    EXPECT_EQ(c.GetType(0), 0);
    struct Case {
        int stt, end, index, result;
        std::pair<int, int> want;
    };
    const Case cases[] = {
        {0, 2, 0, 1, {0, 2}},  {-1, 1, 0, 1, {0, 1}},   {2, -1, 0, 1, {2, 1}},   {5, 1, 0, 0, {2, 1}},
        {0, 9, 0, 0, {2, 1}},  {-1, -1, 0, 1, {-1, -1}}, {0, 1, 3, 0, {-1, -1}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.SetSegment(k.stt, k.end, k.index), k.result) << k.stt << " " << k.end;
        EXPECT_EQ(Ends(c)[0], k.want) << k.stt << " " << k.end;
    }
    EXPECT_EQ(c.InsSegment(0, 7, -1), -1);
    // Overwriting the points a segment refers to.
    c.SetSegment(0, 2, 0);
    c.SetEnd(0, CVector(7, 7, 7));
    ExpectVec(c.GetPoint(2), 7, 7, 7);
    try {
        c.GetStt(5);
        ADD_FAILURE() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, SolidText::kBadArgument);
    }
}

TEST(SegmentContour, SearchingByPointIndex) {
    CSegLineCon c;
    for (int i = 0; i < 4; ++i) c.InsPoint(CVector(i, 0, 0), -1);
    c.InsSegment(2, 3, -1);  // 0: starts at 2
    c.InsSegment(1, 2, -1);  // 1: ends at 2
    c.InsSegment(2, 0, -1);  // 2: starts at 2
    EXPECT_EQ(c.SearchSegment(2, 0, 1), 0);
    EXPECT_EQ(c.SearchSegment(2, 0, 2), 1);
    EXPECT_EQ(c.SearchSegment(2, 0, 3), 0);
    EXPECT_EQ(c.SearchSegment(2, 1, 1), 2);
    EXPECT_EQ(c.SearchSegment(3, 1, 3), -1);
    EXPECT_EQ(c.SearchSegment(9, 0, 3), -1);
    EXPECT_EQ(c.SearchSegment(2, 5, 3), -1);
}

TEST(SegmentContour, SubContoursAttachAndDetach) {
    CSegLineCon c;
    c.InsSegment(CVector(0, 0, 0), CVector(1, 0, 0), -1);
    c.InsSegment(CVector(0, 1, 0), CVector(1, 1, 0), -1);
    CSegLineCon* sub = c.MakeChld(0);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->GetpPrnt(), c.GetSegment(0));
    // Attaching the same contour again changes nothing.
    EXPECT_EQ(c.SetpChld(0, sub), nullptr);
    // Attaching it to the second segment detaches it from the first.
    EXPECT_EQ(c.SetpChld(1, sub), nullptr);
    EXPECT_EQ(c.GetpChld(0), nullptr);
    EXPECT_EQ(c.GetpChld(1), sub);
    EXPECT_EQ(sub->GetpPrnt(), c.GetSegment(1));
    // Replacing it hands the old one back, detached, to the caller.
    auto other = std::make_unique<CSegLineCon>();
    std::unique_ptr<CSegLineCon> old(c.SetpChld(1, other.get()));
    CSegLineCon* attached = other.release();
    EXPECT_EQ(old.get(), sub);
    EXPECT_EQ(old->GetpPrnt(), nullptr);
    // The mirror: the old one hangs itself from segment 0, then leaves.
    EXPECT_EQ(old->SetpPrnt(c.GetSegment(0)), nullptr);
    EXPECT_EQ(c.GetpChld(0), old.get());
    EXPECT_EQ(old->SetpPrnt(c.GetSegment(0)), nullptr);
    EXPECT_EQ(old->SetpPrnt(nullptr), c.GetSegment(0));
    EXPECT_EQ(c.GetpChld(0), nullptr);
    // A contour cannot hang below itself.
    CSegLine* inner = attached->GetSegment(attached->InsSegment(CVector(), CVector(1, 1, 1), -1));
    EXPECT_EQ(c.SetpChld(0, &c), nullptr);
    EXPECT_EQ(c.GetpChld(0), nullptr);
    EXPECT_EQ(c.SetpPrnt(inner), nullptr);
    EXPECT_EQ(c.GetpPrnt(), nullptr);
    EXPECT_EQ(c.HoldsSegment(inner), 1);
    // Deleting a sub-contour directly detaches it from its segment.
    delete attached;
    EXPECT_EQ(c.GetpChld(1), nullptr);
}

TEST(SegmentContour, CopiesAreDeep) {
    auto original = std::make_unique<CSegLineCon>();
    original->InsSegment(CVector(0, 0, 0), CVector(1, 0, 0), -1);
    original->SetPen(0, 2, 3, 0xFF);
    original->SetDrawingNumber(4);
    CSegLineCon* sub = original->MakeChld(0);
    sub->InsSegment(CVector(0, 0, 1), CVector(1, 0, 1), -1);
    sub->SetPen(0, 3, 1, 0xFF00);

    const CSegLineCon copy(*original);
    CSegLineCon assigned;
    assigned.InsSegment(CVector(5, 5, 5), CVector(6, 6, 6), -1);
    assigned = *original;
    original.reset();  // the copies keep everything
    for (const CSegLineCon* c : {&copy, static_cast<const CSegLineCon*>(&assigned)}) {
        EXPECT_EQ(c->GetDrawingNumber(), 4);
        ASSERT_EQ(c->GetNumberOfSegments(), 1);
        ASSERT_TRUE(c->GetSegment(0)->GetpPen());
        EXPECT_EQ(c->GetSegment(0)->GetpPen()->GetColor(), 0xFFu);
        const CSegLineCon* s = c->GetpChld(0);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetpPrnt(), c->GetSegment(0));
        ExpectVec(s->GetEnd(0), 1, 0, 1);
        EXPECT_EQ(s->GetSegment(0)->GetpPen()->GetColor(), 0xFF00u);
        EXPECT_EQ(c->GetpPrnt(), nullptr);
    }
    CSegLine segment;
    segment.MakeChld()->InsPoint(CVector(1, 2, 3), -1);
    CSegLine other;
    other = segment;
    ASSERT_TRUE(other.GetpChld());
    EXPECT_NE(other.GetpChld(), segment.GetpChld());
    EXPECT_EQ(other.GetpChld()->GetpPrnt(), &other);
}

TEST(SegmentContour, MovingBlocks) {
    CSegLineCon c;
    for (int i = 0; i < 5; ++i) c.InsSegment(CVector(i, 0, 0), CVector(i, 1, 0), -1);
    std::vector<CSegLine*> before;
    for (int i = 0; i < 5; ++i) before.push_back(c.GetSegment(i));
    c.MoveSegment(0, 2, 2);  // A B C D E -> C D A B E
    EXPECT_EQ(c.GetSegment(0), before[2]);
    EXPECT_EQ(c.GetSegment(2), before[0]);
    EXPECT_EQ(c.GetSegment(3), before[1]);
    EXPECT_EQ(c.GetSegment(4), before[4]);
    c.MoveSegment(2, 0, 2);  // C D A B E -> A B C D E
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.GetSegment(i), before[static_cast<std::size_t>(i)]);
    c.MoveSegment(4, 0, 3);  // out of range: nothing
    EXPECT_EQ(c.GetSegment(4), before[4]);
    // Points are copied over; no segment end changes.
    c.MovePoint(0, 1, 1);
    ExpectVec(c.GetPoint(1), c.GetPoint(0).x, c.GetPoint(0).y, c.GetPoint(0).z);
    EXPECT_EQ(Ends(c)[0], (std::pair<int, int>{1, 0}));
}

// Segments of the square (0,0,0)-(2,2,0) and a sub-contour of two segments
// hanging from the bottom one, one unit above it.
std::unique_ptr<CSegLineCon> SquareWithDetail() {
    auto c = std::make_unique<CSegLineCon>();
    const CVector corners[] = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 2, 0), CVector(0, 2, 0)};
    for (const CVector& p : corners) c->InsPoint(p, -1);
    for (int i = 0; i < 4; ++i) c->InsSegment(i, (i + 1) % 4, -1);
    CSegLineCon* detail = c->MakeChld(0);
    detail->InsSegment(CVector(0.2, 0, 1), CVector(0.8, 0, 1), -1);
    detail->InsSegment(CVector(1.2, 0, 1), CVector(1.8, 0, 1), -1);
    return c;
}

TEST(SegmentContour, NearestSegmentToALine) {
    auto c = SquareWithDetail();
    const CSegLineCon* detail = c->GetpChld(0);
    struct Case {
        CVector origin, direction;
        double max;
        int deep;
        int want;
        bool in_detail;
    };
    const Case cases[] = {
        // Vertical lines near the square's sides.
        {CVector(1, 0.1, 5), CVector(0, 0, -1), 0.5, 0, 0, false},
        {CVector(1.9, 1, 5), CVector(0, 0, -1), 0.5, 0, 1, false},
        {CVector(1, 1.7, 5), CVector(0, 0, -1), 0.5, 0, 2, false},
        {CVector(1, 1.7, 5), CVector(0, 0, -1), 0.2, 0, -1, false},
        // Beyond the ends of the bottom side: its foot lies outside.
        {CVector(3, -0.1, 5), CVector(0, 0, -1), 0.5, 0, -1, false},
        // A line through a side finds it at distance 0.
        {CVector(0.5, 0, 5), CVector(0, 0, -1), 0.5, 0, 0, false},
        // A horizontal line along y near the detail: only a deep search
        // finds the detail's second segment.
        {CVector(1.5, -3, 0.9), CVector(0, 1, 0), 0.5, 0, -1, false},
        {CVector(1.5, -3, 0.9), CVector(0, 1, 0), 0.5, 1, 1, true},
        // The bottom side is nearer than the detail here.
        {CVector(1.5, -3, 0.3), CVector(0, 1, 0), 0.9, 1, 0, false},
    };
    for (const Case& k : cases) {
        const CLine line(k.origin, k.direction, 0.0, CLine::kUnbounded);
        const CSegLineCon* owner = nullptr;
        EXPECT_EQ(c->SearchSegment(line, k.max, k.deep, &owner), k.want) << k.origin.x << " " << k.origin.y << " " << k.origin.z;
        if (k.want >= 0) {
            EXPECT_EQ(owner, k.in_detail ? detail : c.get());
        }
        EXPECT_EQ(c->SearchSegment(line, k.max, k.deep), k.want);
    }
}

TEST(SegmentContour, NearestPointToALine) {
    auto c = SquareWithDetail();
    const CLine through_corner(CVector(2, 2, 5), CVector(0, 0, -1), 0.0, CLine::kUnbounded);
    EXPECT_EQ(c->SearchPoint(through_corner, 0.1), 2);
    const CLine near_corner(CVector(0.05, 1.95, 5), CVector(0, 0, -1), 0.0, CLine::kUnbounded);
    EXPECT_EQ(c->SearchPoint(near_corner, 0.1), 3);
    EXPECT_EQ(c->SearchPoint(near_corner, 0.05), -1);
}

TEST(SegmentContour, PickingThroughAPerspectiveEye) {
    auto c = SquareWithDetail();
    CEyePerspective eye;
    eye.setEyeViewAndGaze(CVector(-3, -6, 4), CVector(1, 1, 0));
    // The picture point of the middle of the right side, a little off.
    const CVector q = eye.translateIntoThis(CVector(2, 1, 0)) + CVector(0.002, 0.001, 0.0);
    const CLine ray = eye.translateIntoWorld(q);
    EXPECT_EQ(c->SearchSegment(ray, 0.05, 0), 1);
    // The picture point of a corner picks that point.
    const CLine at_corner = eye.translateIntoWorld(eye.translateIntoThis(CVector(0, 2, 0)));
    EXPECT_EQ(c->SearchPoint(at_corner, 0.01), 3);
}

}  // namespace
