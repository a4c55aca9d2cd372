/*
 * Exercises the tov node classes on small trees: what their factories make, how copies and
 * duplicates keep class and attribute, how an attribute spreads over a tree, and how a body
 * becomes a record area. Trees are built by hand or through a shared helper that adds a square
 * body to a group. Nodes attached to a tree stay raw pointers, while detached results are held in
 * smart pointers. The fixture restores the process-wide defaults after each test, so a test may
 * change the default colour without upsetting the next.
 */
#include "solidlink/nodes/tov_nodes.h"

#include <gtest/gtest.h>

#include <memory>

#include "solid/base/engine_messages.h"
#include "solid/nodes/wng_walk.h"
#include "solidlink/testing/tov_test_records.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

struct NodesTest : ::testing::Test {
    tov_test::KeepSettings keep;
};

CTovAttribute Colour(unsigned char c) {
    CTovAttribute a;
    a.SetColor(c);
    return a;
}

// A body holding one square face of four edges, through the factories.
CWNGBodyTov* SquareBody(CWNGShikiTov* group) {
    // The cast is unchecked and relies on the group's factory making a CWNGBodyTov, which the
    // factory test confirms with a dynamic_cast.
    auto* body = static_cast<CWNGBodyTov*>(group->AddObject());
    CWNGFace* face = body->AddObject();
    CWNGLoop* loop = face->AddObject();
    // The corners run counter-clockwise seen from +z.
    const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& p : xy) {
        auto* v = new CWNGVertex(p[0], p[1], 0.0);
        // The vertex hangs under the body's vertex node, while the loop gets an edge for it; the
        // copy test counts the two sets separately.
        body->getpVertex()->SetAsChild(v);
        loop->AddObject(v);
    }
    loop->setNormal();
    face->setCoodinate();
    return body;
}

TEST_F(NodesTest, FactoriesMakeNodesOfTheFamilyWithTheirMakersAttribute) {
    CWNGShikiTov group;
    CTovAttribute a = Colour(3);
    a.SetLayer(static_cast<unsigned short>(7));
    group.SetAttr(a);
    CWNGBody* body = group.AddObject();
    auto* own = dynamic_cast<CWNGBodyTov*>(body);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(group.getChld()->getBackLink(), body);  // the last member
    EXPECT_EQ(own->GetAttr().GetColor(), 3);
    EXPECT_EQ(own->GetAttr().GetNewLayer(), 7);
    // Zero means the body holds values of its own; the figure at the end of this test reports 1
    // instead.
    EXPECT_EQ(own->GetAttr().IsDefault(), 0);

    // What each factory slot makes.
    const std::unique_ptr<CWNGShiki> s(group.NewObject());
    // NewObject and the Make calls used here return detached nodes, so the test must delete them;
    // what AddObject returns already sits in the tree and must not be deleted here.
    const std::unique_ptr<CWNGBody> b(own->NewObject());
    const std::unique_ptr<CWNGShiki> bs(own->MakeShiki());
    CWNGFace* face = own->AddObject();
    CWNGLoop* loop = face->AddObject();
    auto* v = new CWNGVertex(0, 0, 0);
    own->getpVertex()->SetAsChild(v);
    CWNGEdge* edge = loop->AddObject(v);
    const std::unique_ptr<CWNGEdge> half(edge->HalfObject());
    const std::unique_ptr<CWNGLoop> l(edge->MakeLoop());
    const std::unique_ptr<CWNGDrawing> d(edge->MakeDrawing(0x884));
    const std::unique_ptr<CWNGFace> df(d->MakeFace(CCoodinate()));
    const std::unique_ptr<CWNGLoop> dl(d->MakeLoop());
    const std::unique_ptr<CWNGDrawing> dn(d->NewObject(0x881));
    // The colour was set on the group alone and travels from maker to maker: group, body, face,
    // loop, edge, drawing. A 3 on the last nodes shows that no step dropped it.
    const CWNGFoundation* made[] = {s.get(), b.get(), bs.get(), face, loop, edge, half.get(),
                                    l.get(), d.get(), df.get(), dl.get(), dn.get()};
    for (const CWNGFoundation* n : made) {
        SCOPED_TRACE(n->getFoundation());
        const CTovAttribute* carried = GetTovAttribute(n);
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(carried->GetColor(), 3);
    }
    EXPECT_EQ(half->GetHalf(), edge);

    // A figure made by a group shares the defaults.
    const std::unique_ptr<CWNGDrawing> figure(group.MakeDrawing(0x886));
    EXPECT_EQ(GetTovAttribute(figure.get())->IsDefault(), 1);
}

TEST_F(NodesTest, CopiesAreDeepAndKeepTheAttribute) {
    CWNGShikiTov group;
    CWNGBodyTov* body = SquareBody(&group);
    body->SetAttr(Colour(9));
    const std::unique_ptr<CWNGBody> copy(body->copy());
    auto* own = dynamic_cast<CWNGBodyTov*>(copy.get());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetAttr().GetColor(), 9);
    EXPECT_EQ(copy->countPosterity(WNGKind::kEdge), 4);
    // The casts fail if the copy was built from base-class nodes, even when the counts are right.
    EXPECT_NE(dynamic_cast<CWNGFaceTov*>(copy->getChldFace()), nullptr);
    EXPECT_NE(dynamic_cast<CWNGEdgeTov*>(copy->getChldFace()->getChldLoop()->getChldEdge()), nullptr);
    EXPECT_EQ(wng_walk::ChildCount(copy->getpVertex()), 4);

    const std::unique_ptr<CWNGShiki> group_copy(group.copy());
    EXPECT_NE(dynamic_cast<CWNGBodyTov*>(group_copy->getChldBody()), nullptr);
}

TEST_F(NodesTest, SetAttrAllReachesEveryMemberButFigures) {
    CWNGShikiTov group;
    group.SetAttr(Colour(4));
    CWNGBodyTov* body = SquareBody(&group);
    // NewObject does not attach the group, so SetAsChild has to follow before the nested body can
    // be reached from the root.
    auto* sub = static_cast<CWNGShikiTov*>(group.NewObject());
    group.SetAsChild(sub);
    SquareBody(sub);
    auto* figure = new CWNGDrawingTov(0x884);
    figure->SetAttr(Colour(8));
    group.SetAsChild(figure);

    group.SetAttrAll();
    // The default changes after the spread, yet the nodes below report 12. So SetAttrAll without
    // an argument makes them follow the current defaults, rather than copying the group's 4 or the
    // default of that moment.
    CTovAttribute::SetDefaultColor(12);
    int seen = 0;
    const CWNGArray<CWNGEdge> edges(&group, WNGKind::kEdge);
    for (int i = 0; i < edges.count; ++i, ++seen) EXPECT_EQ(GetTovAttribute(edges.items[i])->GetColor(), 12);
    // Two square bodies of four edges, one of them in the nested group, give 8; the count also
    // keeps the loop above from passing on an empty array.
    EXPECT_EQ(seen, 8);
    EXPECT_EQ(body->GetAttr().GetColor(), 12);
    EXPECT_EQ(GetTovAttribute(body->getChldFace())->GetColor(), 12);
    EXPECT_EQ(GetTovAttribute(body->getChldFace()->getChldLoop())->GetColor(), 12);
    EXPECT_EQ(sub->GetAttr().GetColor(), 12);
    // The figure keeps the 8 it was given before the spread.
    EXPECT_EQ(figure->GetAttr().GetColor(), 8);

    // With an attribute, figures pass it down to their point nodes.
    figure->AddNode(XY{1, 1});
    figure->SetAttrAll(Colour(2));
    EXPECT_EQ(GetTovAttribute(figure->getChldDraw())->GetColor(), 2);
}

TEST_F(NodesTest, DuplicatingAFigureOfAnotherFamilyIsRefused) {
    CWNGDrawingTov own(0x884);
    own.SetAttr(Colour(5));
    // The temporary is of kind 0x886 but the result is 0x884 with colour 5: both come from the
    // argument, not from the object the call is made on.
    const std::unique_ptr<CWNGDrawing> same(CWNGDrawingTov(0x886).DupObject(&own));
    EXPECT_EQ(GetTovAttribute(same.get())->GetColor(), 5);
    EXPECT_EQ(same->getFoundation(), 0x884);

    // The kind matches that of own, so the refusal can only come from the class of the node.
    const CWNGDrawing plain(0x884);
    try {
        const std::unique_ptr<CWNGDrawing> other(own.DupObject(&plain));
        FAIL() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, SolidText::kBadArgument);
    }
}

TEST_F(NodesTest, AFacesNewCanvasIsEmptyAndCarriesTheFacesAttribute) {
    CWNGFaceTov face;
    face.SetAttr(Colour(6));
    CWNGDrawing* first = face.MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
    EXPECT_EQ(face.GetDrawing(), first);
    EXPECT_EQ(first->getFoundation(), WNGKind::kCanvas);
    EXPECT_EQ(GetTovAttribute(first)->GetColor(), 6);
    // Gives the first canvas a child, so that finding the second one empty means something.
    first->SetAsChild(new CWNGDrawingTov(0x884));

    CWNGDrawing* previous = nullptr;
    CWNGDrawing* second = face.MakeDrawing(&previous);
    // The replaced canvas is handed back detached, and the caller has to delete it.
    const std::unique_ptr<CWNGDrawing> held(previous);
    EXPECT_EQ(previous, first);
    EXPECT_EQ(second->getChld(), nullptr);
    EXPECT_EQ(face.GetDrawing(), second);
}

TEST_F(NodesTest, BodiesTheEngineMakesItselfConvertWithTheirAttributes) {
    CTovAttribute::SetDefaultColor(14);
    CWNGBodyTov dome{CCoodinate()};
    dome.MakeAlternateGiodesicPolyhedron(100.0, 2, 4, 0);
    ASSERT_GT(wng_walk::ChildCount(&dome), 0);
    Cgyz* area = nullptr;
    dome.TranslateIntoTov(&area, nullptr);
    const TovAreaPtr held(area);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(PrimType(area), kPrimPackage);
    EXPECT_EQ(PrimGetColor(area), 14);
    // The package head counts itself and all members, which equals the number of cells before the
    // end cell.
    EXPECT_EQ(CellU16(area, kCellCount), GetDataSize(area));
    for (long i = 0; i < GetDataSize(area); ++i) EXPECT_EQ(PrimGetColor(area + i), 14) << i;
}

}  // namespace
