// A derived node family gets nodes of its own classes from copying and from
// every algorithm that grows nodes (they go through the factory slots).
#include <gtest/gtest.h>

#include <memory>

#include "solid/testing/wng_test_family.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

using namespace wng_test_family;

std::unique_ptr<MyBody> MakeCube() {
    auto body = std::make_unique<MyBody>();
    wng_test::Build(body.get(), wng_test::UnitCube(), [](const CVector& p) { return new MyVertex(p); });
    // A canvas with a polygon on every face.
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body.get())) {
        CWNGDrawing* canvas = f->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
        CWNGDrawing* polygon = canvas->NewObject(0x884);
        canvas->SetAsChild(polygon);
        polygon->AddNode(XY{0, 0});
        polygon->AddNode(XY{1, 0});
        polygon->AddNode(XY{0, 1});
    }
    return body;
}

TEST(WNGFamily, CopiesInEveryModeKeepTheFamily) {
    auto cube = MakeCube();
    ExpectFamily(cube.get());
    for (int mode : {1, 0, -1}) {
        std::unique_ptr<CWNGBody> copy(cube->DupObject(mode));
        SCOPED_TRACE(mode);
        ExpectFamily(copy.get());
        EXPECT_EQ(wng_test::Edges(copy.get()), 24);
    }
    // The copy slot of every class.
    std::unique_ptr<CTree> via_slot(static_cast<CTree*>(cube.get())->copy());
    ExpectFamily(dynamic_cast<CWNGFoundation*>(via_slot.get()));

    MyShiki group;
    group.SetAsChild(cube->DupObject(1));
    std::unique_ptr<CWNGShiki> group_copy(group.DupObject());
    ExpectFamily(group_copy.get());
}

TEST(WNGFamily, AlgorithmsGrowNodesOfTheFamily) {
    auto cube = MakeCube();
    CWNGEdge* e = cube->getChldFace()->getChldLoop()->getChldEdge();
    // Splitting an edge and its partner.
    e->MakeNewEdge(CVector(0.5, 0.5, 0.5), *cube->getpVertex(), 1);
    // A partner made by the slot.
    std::unique_ptr<CWNGEdge> lone(cube->getChldFace()->getChldLoop()->getChldEdge()->NewObject(nullptr));
    std::unique_ptr<CWNGEdge> half(lone->HalfObject());
    EXPECT_NE(dynamic_cast<MyEdge*>(half.get()), nullptr);
    // Cloning a face with its canvas into the body's vertex tree, moving it
    // to another body and separating it off again.
    CWNGFace* clone = cube->getChldFace()->MakeClone(cube->getpVertex(), 1);
    ASSERT_NE(clone, nullptr);
    cube->SetAsChild(clone);
    ExpectFamily(cube.get());

    std::unique_ptr<CWNGBody> other(cube->NewObject());
    cube->getChldFace()->IsTransferedTo(other.get());
    ExpectFamily(other.get());

    MyShiki group;
    CWNGBody* two = group.AddObject();
    wng_test::Build(two, wng_test::Box(0, 0, 0, 1, 1, 1), [](const CVector& p) { return new MyVertex(p); });
    wng_test::Build(two, wng_test::Box(3, 0, 0, 4, 1, 1), [](const CVector& p) { return new MyVertex(p); });
    group.SeparateBody(nullptr);
    EXPECT_EQ(group.CountChildren(nullptr), 2);
    ExpectFamily(&group);
}

TEST(WNGFamily, CondenseDividesWithTheEdgeClass) {
    // The front and back faces' top edges span two edges of the split top:
    // condensing divides them.
    auto body = std::make_unique<MyBody>();
    wng_test::Build(body.get(), wng_test::SplitTopBox(), [](const CVector& p) { return new MyVertex(p); }, false);
    body->Condense();
    EXPECT_EQ(wng_test::Edges(body.get()), 30);
    EXPECT_EQ(body->GetCondition() & CWNGBody::kClosed, CWNGBody::kClosed);
    ExpectFamily(body.get());
}

TEST(WNGFamily, FiguresBecomeFacesOfTheFamily) {
    MyDrawing polygon(0x884);
    polygon.AddNode(XY{0, 0});
    polygon.AddNode(XY{2, 0});
    polygon.AddNode(XY{2, 1});
    polygon.TransformPolygonIntoAnnulus();
    MyBody body;
    polygon.TranslateIntoFace(&body);
    ASSERT_NE(body.getChldFace(), nullptr);
    ExpectFamily(&body, false);
    CWNGDrawing* group = nullptr;
    polygon.MakeTempolaryGroupForBoolean(&group);
    std::unique_ptr<CWNGDrawing> owned(group);
    ExpectFamily(group);
    // A figure that is not a canvas is wrapped by a canvas of its own family.
    CWNGFace* face = body.getChldFace();
    EXPECT_EQ(face->SetDrawing(polygon.DupObject()), nullptr);
    ASSERT_NE(face->GetDrawing(), nullptr);
    EXPECT_EQ(face->GetDrawing()->getFoundation(), 0x887);
    ExpectFamily(face, false);
}

}  // namespace
