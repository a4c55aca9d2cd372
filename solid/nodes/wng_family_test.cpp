// A derived node family gets nodes of its own classes from copying and from
// every algorithm that grows nodes (they go through the factory slots).
#include <gtest/gtest.h>

#include <memory>

#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

class MyVertex : public CWNGVertex {
public:
    using CWNGVertex::CWNGVertex;
    MyVertex(const MyVertex& other) = default;
    MyVertex* copy() const override { return new MyVertex(*this); }
};

class MyDrawing;
class MyLoop;

class MyEdge : public CWNGEdge {
public:
    using CWNGEdge::CWNGEdge;
    MyEdge(const MyEdge& other) = default;
    CWNGEdge* HalfObject() override { return new MyEdge(static_cast<CWNGEdge*>(this)); }
    CWNGEdge* NewObject(CWNGVertex* v) const override { return new MyEdge(v); }
    CWNGEdge* DupObject() const override { return new MyEdge(*this); }
    CWNGLoop* MakeLoop() const override;
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;
};

class MyLoop : public CWNGLoop {
public:
    MyLoop() = default;
    MyLoop(const MyLoop& other) = default;
    CWNGLoop* NewObject() const override { return new MyLoop(); }
    CWNGLoop* DupObject() const override { return new MyLoop(*this); }
    CWNGEdge* AddObject(CWNGVertex* v) override {
        CWNGEdge* e = new MyEdge(v);
        SetAsChild(e);
        return e;
    }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;
};

class MyFace : public CWNGFace {
public:
    using CWNGFace::CWNGFace;
    MyFace(const MyFace& other) = default;
    CWNGFace* NewObject(const CCoodinate& f) const override { return new MyFace(f); }
    CWNGFace* NewObject() const override { return new MyFace(); }
    CWNGFace* DupObject() const override { return new MyFace(*this); }
    CWNGLoop* AddObject() override {
        CWNGLoop* l = new MyLoop();
        SetAsChild(l);
        return l;
    }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;
    using CWNGFace::MakeDrawing;
};

class MyDrawing : public CWNGDrawing {
public:
    using CWNGDrawing::CWNGDrawing;
    MyDrawing(const MyDrawing& other) = default;
    CWNGDrawing* NewObject(unsigned short kind) const override { return new MyDrawing(kind); }
    CWNGDrawing* DupObject() const override { return new MyDrawing(*this); }
    CWNGDrawing* DupObject(const CWNGDrawing* p) const override { return new MyDrawing(p); }
    CWNGFace* MakeFace(const CCoodinate& f) const override { return new MyFace(f); }
    CWNGLoop* MakeLoop() const override { return new MyLoop(); }
};

CWNGLoop* MyEdge::MakeLoop() const { return new MyLoop(); }
CWNGDrawing* MyEdge::MakeDrawing(unsigned short kind) const { return new MyDrawing(kind); }
CWNGDrawing* MyLoop::MakeDrawing(unsigned short kind) const { return new MyDrawing(kind); }
CWNGDrawing* MyFace::MakeDrawing(unsigned short kind) const { return new MyDrawing(kind); }

class MyShiki;

class MyBody : public CWNGBody {
public:
    MyBody() { delete setpVertex(new MyVertex(*this)); }
    MyBody(const MyBody& other, int mode) : CWNGBody(other, mode) {
        if (mode < 0) delete setpVertex(new MyVertex(*this));
    }
    CWNGBody* NewObject(const CCoodinate& f) const override {
        CWNGBody* b = new MyBody();
        b->SetDirection(f);
        return b;
    }
    CWNGBody* NewObject() const override { return new MyBody(); }
    CWNGBody* DupObject(int mode) const override { return new MyBody(*this, mode); }
    CWNGShiki* MakeShiki(const CCoodinate& f) const override;
    CWNGShiki* MakeShiki() const override;
    CWNGFace* AddObject(const CCoodinate& f) override {
        CWNGFace* face = new MyFace(f);
        SetAsChild(face);
        return face;
    }
    CWNGFace* AddObject() override {
        CWNGFace* face = new MyFace();
        SetAsChild(face);
        return face;
    }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override { return new MyDrawing(kind); }
};

class MyShiki : public CWNGShiki {
public:
    MyShiki() = default;
    MyShiki(const MyShiki& other) = default;
    CWNGShiki* NewObject(const CCoodinate& f) const override {
        CWNGShiki* s = new MyShiki();
        s->SetDirection(f);
        return s;
    }
    CWNGShiki* NewObject() const override { return new MyShiki(); }
    CWNGShiki* DupObject() const override { return new MyShiki(*this); }
    CWNGBody* AddObject(const CCoodinate& f) override {
        CWNGBody* b = new MyBody();
        b->SetDirection(f);
        SetAsChild(b);
        return b;
    }
    CWNGBody* AddObject() override {
        CWNGBody* b = new MyBody();
        SetAsChild(b);
        return b;
    }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override { return new MyDrawing(kind); }
};

CWNGShiki* MyBody::MakeShiki(const CCoodinate&) const { return new MyShiki(); }
CWNGShiki* MyBody::MakeShiki() const { return new MyShiki(); }

// Every node reachable from root (faces, loops, edges, the vertex tree and
// canvases of bodies) is of the family.  Vertices made from planar figures
// are plain vertices: with_vertices false leaves them out.
void ExpectFamily(CWNGFoundation* root, bool with_vertices = true) {
    if (auto* body = dynamic_cast<CWNGBody*>(root)) {
        EXPECT_NE(dynamic_cast<MyBody*>(body), nullptr);
        EXPECT_NE(dynamic_cast<MyVertex*>(body->getpVertex()), nullptr) << "vertex root";
        if (with_vertices) {
            for (CWNGVertex* v : wng_walk::Children<CWNGVertex>(body->getpVertex()))
                EXPECT_NE(dynamic_cast<MyVertex*>(v), nullptr) << "vertex";
        }
    }
    if (auto* face = dynamic_cast<CWNGFace*>(root)) {
        EXPECT_NE(dynamic_cast<MyFace*>(face), nullptr);
        if (face->GetDrawing()) ExpectFamily(face->GetDrawing(), with_vertices);
    }
    const bool in_family[] = {
        !dynamic_cast<CWNGLoop*>(root) || dynamic_cast<MyLoop*>(root),
        !dynamic_cast<CWNGEdge*>(root) || dynamic_cast<MyEdge*>(root),
        !dynamic_cast<CWNGShiki*>(root) || dynamic_cast<MyShiki*>(root),
        !dynamic_cast<CWNGDrawing*>(root) || dynamic_cast<MyDrawing*>(root),
    };
    for (bool ok : in_family) EXPECT_TRUE(ok) << "kind " << std::hex << root->getFoundation();
    for (CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(root)) ExpectFamily(c, with_vertices);
}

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
