/*
 * Runs CheckData, CheckDrawData and DeleteMonoArrayData on small node trees, most of them
 * converted from records by MakeWingedEdge. The two checks share a table driver: a case builds a
 * node, prunes it with the given strictness and compares the number of children left, where -1
 * means the node was deleted and the variable nulled. The collapsing test instead compares the
 * pointer left in the variable with the node that has to survive. In these tests a TovNodePtr
 * takes over what remains once the function under test has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "solid/nodes/wng_walk.h"
#include "solidlink/boolean/tov_boolean.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/testing/tov_test_records.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

using tov_test::Cells;

// The temporary run lives until the end of the full expression, so its cells stay valid throughout
// the conversion.
CWNGFoundation* Convert(const Cells& records) { return MakeWingedEdge(tov_test::Run(records).data()); }

Cells ClosedBox(double x) { return tov_test::Box({x, 0, 0}, {x + 1, 1, 1}); }

// A box without its top face: an open body.
Cells OpenBox(double x) {
    Cells box = ClosedBox(x);
    // A face of the box takes five cells, one head and four edges. The count in the package head
    // must shrink with the array, or the record would claim cells that are no longer there.
    box.resize(box.size() - 5);
    PrimSetCellCount(&box[0], static_cast<int>(box.size()));
    return box;
}

Cells Square(double x) { return tov_test::Polyline(tov_test::Square(x, 0, 1), true); }
Cells Open(double x) { return tov_test::Polyline(tov_test::Square(x, 0, 1), false); }

struct Case {
    const char* name;
    // A function rather than a node, so a tree is built when its case is reached and belongs to
    // that case alone.
    std::function<CWNGFoundation*()> make;
    int strict;
    int members;  // children left; -1: the node is deleted
};

void Prune(void (*prune)(CWNGFoundation**, int), const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWNGFoundation* node = c.make();
        ASSERT_NE(node, nullptr);
        prune(&node, c.strict);
        // Takes ownership before the assertions, because a failing ASSERT returns from this
        // function at once and would leak the tree.
        const TovNodePtr<> held(node);
        if (c.members < 0) {
            EXPECT_EQ(node, nullptr);
        } else {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(wng_walk::ChildCount(node), c.members);
        }
    }
}

TEST(Pruning, CheckDataKeepsClosedBodies) {
    // A box has six faces and the open one five, so the counts also show that a kept body lost
    // nothing. A square counts its four points.
    Prune(CheckData, {
        {"empty group", [] { return new CWNGShikiTov(); }, 0, -1},
        {"closed body", [] { return Convert(ClosedBox(0)); }, 1, 6},
        {"open body, lenient", [] { return Convert(OpenBox(0)); }, 0, 5},
        {"open body, strict", [] { return Convert(OpenBox(0)); }, 1, -1},
        {"group of a closed and an open body",
         [] { return Convert(tov_test::Package(1, tov_test::Join({ClosedBox(0), tov_test::Package(1, OpenBox(2))}))); },
         1, 1},
        {"group of open bodies", [] { return Convert(tov_test::Package(1, tov_test::Package(1, OpenBox(2)))); }, 1, -1},
        {"figure, strict", [] { return Convert(Square(0)); }, 1, -1},
        {"figure, lenient", [] { return Convert(Square(0)); }, 0, 4},
    });
    // No address at all has to be accepted too; the call passes by returning.
    CheckData(nullptr, 1);
}

TEST(Pruning, CheckDrawDataKeepsClosedPolygons) {
    // Three points on one line enclose no area, so the conversion leaves a polygon without
    // children, which goes even in lenient mode.
    Prune(CheckDrawData, {
        {"empty polygon", [] { return Convert(tov_test::Polyline({{0, 0}, {1, 1}, {2, 2}}, true)); }, 0, -1},
        {"open and closed",
         [] { return Convert(tov_test::Package(0, tov_test::Join({Open(0), Square(2)}))); }, 1, 1},
        {"open and closed, lenient",
         [] { return Convert(tov_test::Package(0, tov_test::Join({Open(0), Square(2)}))); }, 0, 2},
        {"only open", [] { return Convert(tov_test::Package(0, tov_test::Join({Open(0), Open(2)}))); }, 1, -1},
        {"an open polyline itself", [] { return Convert(Open(0)); }, 1, -1},
        {"empty polygons and annuli",
         [] {
             // Of the three members only the square stays. The empty polygon goes first, then the
             // one inside the annulus leaves that annulus childless, and it goes as well.
             return Convert(tov_test::Package(
                 0, tov_test::Join({tov_test::Polyline({{0, 0}, {1, 1}, {2, 2}}, true), Square(3),
                                    tov_test::ExtPoly({tov_test::Polyline({{0, 0}, {1, 1}, {2, 2}}, true)})})));
         },
         1, 1},
        {"point set",
         [] {
             // Built by hand, since MakeWingedEdge has no case that makes a point figure.
             auto* group = new CWNGDrawingTov(WNGKind::kFigureGroup);
             auto* points = new CWNGDrawingTov(WNGKind::kPointFigure);
             points->AddNode(XY{1, 1});
             group->SetAsChild(points);
             group->SetAsChild(MakeWingedEdge(tov_test::Run(Square(0)).data()));
             return group;
         },
         1, 1},
        {"a body", [] { return Convert(ClosedBox(0)); }, 1, -1},
    });
}

TEST(Pruning, DeleteMonoArrayDataCollapsesSingleChildLevels) {
    // A group of one group of one body: the body.
    CWNGFoundation* node = Convert(tov_test::Package(1, tov_test::Package(1, ClosedBox(0))));
    auto* outer = dynamic_cast<CWNGShikiTov*>(node);
    ASSERT_NE(outer, nullptr);
    // The converted group holds the body directly, so the middle level is put in by hand: body is
    // unlinked from outer, hung below inner, and inner takes its old place.
    CWNGShiki* inner = outer->NewObject();
    CTree* body = outer->getChld();
    body->Reset();
    inner->SetAsChild(body);
    outer->SetAsChild(inner);
    DeleteMonoArrayData(&node);
    const TovNodePtr<> held(node);
    EXPECT_EQ(node, body);
    // The survivor must have been unlinked from the groups above it, since it is now the root of
    // its own tree.
    EXPECT_EQ(node->getPrnt(), nullptr);

    // A figure group of an annulus of a polygon: the polygon.
    CWNGFoundation* figure = Convert(tov_test::Package(0, tov_test::ExtPoly({Square(0)})));
    DeleteMonoArrayData(&figure);
    const TovNodePtr<> figure_held(figure);
    EXPECT_EQ(figure->getFoundation(), WNGKind::kPolygon);

    // Two members stay; so does a body of one face.
    CWNGFoundation* two = Convert(tov_test::Package(0, tov_test::Join({Square(0), Square(2)})));
    CWNGFoundation* before = two;
    DeleteMonoArrayData(&two);
    const TovNodePtr<> two_held(two);
    EXPECT_EQ(two, before);
    CWNGFoundation* face = Convert(tov_test::Polyline3D({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    DeleteMonoArrayData(&face);
    const TovNodePtr<> face_held(face);
    EXPECT_EQ(face->getFoundation(), WNGKind::kBody);
    DeleteMonoArrayData(nullptr);
}

}  // namespace
