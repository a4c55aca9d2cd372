// Services of the node classes: names, flags, attributes, searches and
// lists, and the edge, vertex, face and body operations.
#include <gtest/gtest.h>

#include <memory>

#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

using wng_test::Build;

// Checks the node classes on small hand-made trees and on unit cubes, whose 6 faces, 8 vertices
// and 4 edges per face give the expected numbers. Cube supplies a fresh body owned by the test,
// and EdgeBetween picks one of its directed edges by position. Kinds and directions are written as
// plain numbers: 24 steps forward and 40 backward, and for an edge they select its end and its
// start. Many tests change their tree step by step, so later expectations depend on the calls
// before them.
std::unique_ptr<CWNGBody> Cube() {
    auto body = std::make_unique<CWNGBody>();
    Build(body.get(), wng_test::UnitCube());
    return body;
}

// The edge of body running from a to b.
CWNGEdge* EdgeBetween(CWNGBody* body, const CVector& a, const CVector& b) {
    const CWNGArray<CWNGEdge> edges(body, 0x200);
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        // Direction counts: the partner on the neighbouring face runs from b to a and does not
        // match.
        if (e->getSttVrtx()->GetPosition() == a && e->getEndVrtx()->GetPosition() == b) return e;
    }
    return nullptr;
}

TEST(WNGServices, NamesAndEffectiveNames) {
    CWNGShiki group;
    CWNGBody* body = group.AddObject();
    CWNGFace* face = body->AddObject();
    EXPECT_EQ(face->HaveName(), 0);
    EXPECT_TRUE(face->GetEffectiveName().IsEmpty());
    group.SetName("g");
    // Neither the face nor the body has a name yet, so the lookup climbs to the group.
    EXPECT_EQ(face->GetEffectiveName(), "g");
    body->SetName(CString("b"));
    // The nearest named ancestor wins: the body now hides the group's name.
    EXPECT_EQ(face->GetEffectiveName(), "b");
    face->SetText(CString("t"));
    EXPECT_EQ(face->GetText(), "t");
    // Names the nodes of kind 0x800 below the group; the body, kind 0x1000, keeps its own name.
    group.SetName(0x800, CString("faces"));
    EXPECT_EQ(face->GetName(), "faces");
    EXPECT_EQ(body->GetName(), "b");
}

TEST(WNGServices, SearchNamedSisterModes) {
    CWNGShiki group;
    CWNGBody* a = group.AddObject();
    CWNGBody* b = group.AddObject();
    CWNGBody* c = group.AddObject();
    a->SetName("wall-1");
    b->SetName("roof");
    c->SetName("wall-2");
    struct Case {
        const char* text;
        unsigned char mode;
        int direction;
        CWNGBody* start;
        CWNGFoundation* expected;
    };
    // The ring is wall-1, roof, wall-2. Modes 0x11 and 0x12 ask for containing and equal names,
    // 0x21 and 0x22 for the opposites. From roof, "wall" finds c going forward and a going
    // backward. Direction 0 tests a alone and does not reach roof, and 0x33 is no known mode, so
    // nothing matches.
    const Case cases[] = {
        {"roof", 0x12, 24, a, b},       {"wall", 0x11, 24, b, c},    {"wall", 0x11, 40, b, a},
        {"wall", 0x21, 24, a, b},       {"wall-1", 0x22, 24, a, b},  {"roof", 0x12, 0, a, nullptr},
        {"roof", 0x33, 24, a, nullptr}, {"none", 0x11, 24, a, nullptr},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.start->SearchNamedSister(CString(k.text), k.mode, k.direction), k.expected) << k.text;
    // The search starts at the first child, a, and passes b before it reaches c.
    EXPECT_EQ(group.SearchNamedChild(CString("wall-2"), 0x12, 24), c);
    // Shift-JIS: a trail byte is never matched on its own ("表" is 95 5C).
    b->SetName("\x95\x5c");
    EXPECT_EQ(a->SearchNamedSister(CString("\\"), 0x11, 24), nullptr);
}

TEST(WNGServices, SearchNamedDataWalks) {
    CWNGShiki top;
    CWNGShiki* nested = new CWNGShiki();
    top.SetAsChild(nested);
    CWNGShiki* deep = new CWNGShiki();
    nested->SetAsChild(deep);
    deep->SetName("target group");
    CWNGBody* body = nested->AddObject();
    // Groups inside a body are never looked at (there are none by rule, but
    // a body is not entered at all).
    CWNGFace* face = body->AddObject();
    face->SetName("door");
    CWNGLoop* loop = face->AddObject();
    loop->SetName("door");

    // Mode 1 accepts part of a name; the next call, with mode 0, needs the whole of it.
    EXPECT_EQ(top.SearchNamedData(0x2000, CString("target"), 1), deep);
    EXPECT_EQ(top.SearchNamedData(0x2000, CString("target group"), 0), deep);
    // Face and loop share the name, so the kind alone decides which one is returned.
    EXPECT_EQ(top.SearchNamedData(0x800, CString("door"), 0), face);
    // The face is passed through here although its name matches, because its kind is not the
    // searched one.
    EXPECT_EQ(top.SearchNamedData(0x400, CString("door"), 0), loop);
    // A face that does not match is not entered when faces are searched.
    face->SetName("window");
    // A typed null, so that the expectation compares two pointers.
    CWNGFace* inner_named = nullptr;
    EXPECT_EQ(top.SearchNamedData(0x800, CString("door"), 0), inner_named);
    // A search for groups never enters bodies.
    body->SetName("x");
    CWNGShiki* in_body = new CWNGShiki();
    in_body->SetName("hidden");
    // Placed below a face on purpose: the group search stops at the body and cannot get this far.
    face->SetAsChild(in_body);
    EXPECT_EQ(top.SearchNamedData(0x2000, CString("hidden"), 0), nullptr);
}

TEST(WNGServices, DeleteNamedData) {
    auto body = Cube();
    const auto faces = wng_walk::Children<CWNGFace>(body.get());
    faces[1]->SetName("gone");
    faces[3]->SetName("gone");
    // The result is 0 although two faces go, since it speaks for the body itself; 6 - 2 = 4 faces
    // remain.
    EXPECT_EQ(body->DeleteNamedData(0x800, CString("gone"), 0), 0);
    EXPECT_EQ(wng_test::Faces(body.get()), 4);
    body->SetName("gone");
    // The body matches and reports itself without being deleted, so the unique_ptr still owns a
    // live object.
    EXPECT_EQ(body->DeleteNamedData(0x1000, CString("gone"), 0), 1);  // the caller deletes it
}

TEST(WNGServices, FlagsAndNumbering) {
    auto body = Cube();
    // Six faces get 1 to 6, and the result is the next free number, 7.
    EXPECT_EQ(body->InitializeFlagNumbering(0x800, 1), 7);
    int expected = 1;
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body.get())) EXPECT_EQ(f->getFlag(), expected++);
    body->InitializeFlag(0x200, 4);
    const CWNGArray<CWNGEdge> edges(body.get(), 0x200);
    for (int i = 0; i < edges.count; ++i) EXPECT_EQ(edges.items[i]->getFlag(), 4);
    // Eight vertices get 10 to 17, so 18 comes back.
    EXPECT_EQ(body->getpVertex()->InitializeFlagNumbering(10), 18);
    body->getpVertex()->InitializeFlag(3);
    for (CWNGVertex* v : wng_walk::Children<CWNGVertex>(body->getpVertex())) EXPECT_EQ(v->getFlag(), 3);
    CWNGFace* a = body->getChldFace();
    CWNGFace* b = a->getForeFace();
    a->setFlag(1);
    b->setFlag(2);
    a->SwapFlag(b);
    EXPECT_EQ(a->getFlag(), 2);
    EXPECT_EQ(b->getFlag(), 1);
    // deleteNode: every child with the flag.
    body->InitializeFlag(0x800, 0);
    // The flags were cleared to 0 just before, so b is the one face carrying 5 and the one that
    // goes. The pointer b is dead after deleteNode.
    b->setFlag(5);
    body->deleteNode(5);
    EXPECT_EQ(wng_test::Faces(body.get()), 5);
}

TEST(WNGServices, CountsAndLists) {
    CWNGShiki top;
    CWNGShiki* g1 = new CWNGShiki();
    CWNGShiki* g2 = new CWNGShiki();
    top.SetAsChild(g1);
    g1->SetAsChild(g2);
    Build(g2->AddObject(), wng_test::UnitCube());
    Build(g1->AddObject(), wng_test::UnitCube());  // a group holding a group and a body, for counting
    // Two cubes with six faces each.
    EXPECT_EQ(top.countPosterity(0x800), 12);
    EXPECT_EQ(top.countPosterity(0x1000), 2);
    // Counts g1 and g2: top itself is left out, and the bodies are of another kind.
    EXPECT_EQ(top.countPosterity(), 2);  // groups below through groups only
    // Without a buffer the call allocates the list, hence the delete[] further down.
    CWNGFoundation** list = top.MakeListOfPosterity(0x1000);
    ASSERT_NE(list[0], nullptr);
    ASSERT_NE(list[1], nullptr);
    EXPECT_EQ(list[2], nullptr);
    // g2 was attached to g1 before the second body, so the body inside it is listed first.
    EXPECT_EQ(list[0]->getPrnt(), g2);  // pre-order
    // Positions count from 1, so the second entry gives 2, and top, which is not listed, gives 0.
    EXPECT_EQ(list[1]->SearchFromListOf(list), 2);
    EXPECT_EQ(top.SearchFromListOf(list), 0);
    delete[] list;
    CWNGBody* body = g2->getChldBody();
    // The vertex root has the same kind as its vertices; it does not count itself, which leaves
    // the 8 corners.
    EXPECT_EQ(body->getpVertex()->countPosterity(), 8);
    CWNGFoundation** vertices = body->getpVertex()->MakeListOfPosterity();
    int n = 0;
    while (vertices[n]) ++n;
    EXPECT_EQ(n, 8);
    delete[] vertices;
    // Reached by first children alone: top, g1, g2, body.
    EXPECT_EQ(top.searchPosterity(0x1000), body);
    EXPECT_EQ(body->getChldFace()->searchAncestor(0x2000), g2);
    // The ancestor search goes upward, so the faces below the body do not count.
    EXPECT_EQ(body->searchAncestor(0x800), nullptr);
}

TEST(WNGServices, Attributes) {
    CWNGShiki group;
    CWNGBody* body = group.AddObject();
    // Slave means that the node has no border of its own and uses that of an ancestor, if there is
    // one.
    EXPECT_EQ(body->BorderIsSlave(), 1);
    EXPECT_EQ(body->GetEffectiveBorder(), nullptr);
    // Setting one value creates the whole border; width and pattern start at 1.
    group.SetBColor(0x123456);
    EXPECT_EQ(group.BorderIsSlave(), 0);
    EXPECT_EQ(group.GetBColor(), 0x123456u);
    EXPECT_EQ(group.GetBWidth(), 1);
    EXPECT_EQ(group.GetBPattern(), 1);
    // The same object is handed out, not a copy.
    EXPECT_EQ(body->GetEffectiveBorder(), group.GetBorder());
    // This gives the body a border of its own. Its colour is therefore the starting value 0 and
    // not the 0x123456 of the group.
    body->SetBWidth(200);  // limited by the check
    EXPECT_EQ(body->GetBWidth(), 9);
    EXPECT_EQ(body->GetBColor(), 0u);
    body->SetBorderSlave();
    EXPECT_EQ(body->GetBorder(), nullptr);
    const CBorder given(3, 2, 0xFF);
    body->SetBorder(&given);
    EXPECT_EQ(body->GetBPattern(), 3);
    // A null border drops the body's own one and makes it a slave again.
    body->SetBorder(nullptr);
    EXPECT_EQ(body->BorderIsSlave(), 1);

    // Limited to 100; the fill created by this call starts with colour 0xFFFFFF.
    body->SetFTransparency(150);
    EXPECT_EQ(body->GetFTransparency(), 100);
    EXPECT_EQ(body->GetFColor(), 0xFFFFFFu);
    // The value needs more than 24 bits, and the colour still reads 0xFFFFFF.
    body->SetFColor(0x2000000);
    EXPECT_EQ(body->GetFColor(), 0xFFFFFFu);
    EXPECT_EQ(body->GetEffectiveFillIn(), body->GetFillIn());
    // Copies carry their own attribute objects.
    std::unique_ptr<CWNGBody> copy(body->DupObject(1));
    ASSERT_NE(copy->GetFillIn(), nullptr);
    // If the two bodies shared one fill object, a change to either would show in both.
    EXPECT_NE(copy->GetFillIn(), body->GetFillIn());
}

TEST(WNGServices, EdgeNavigationAndVectors) {
    auto body = Cube();
    CWNGEdge* e = EdgeBetween(body.get(), CVector(0, 0, 1), CVector(1, 0, 1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getNextEdge(24), e->getForeEdge());
    EXPECT_EQ(e->getNextEdge(40), e->getBackEdge());
    // Direction 0 stays on the edge here, while getPreviousEdge(0) below gives null.
    EXPECT_EQ(e->getNextEdge(0), e);
    EXPECT_EQ(e->getNextEdge(7), nullptr);
    // getPreviousEdge mirrors getNextEdge: 40 leads to the fore edge and 24 to the back edge.
    EXPECT_EQ(e->getPreviousEdge(40), e->getForeEdge());
    EXPECT_EQ(e->getPreviousEdge(24), e->getBackEdge());
    EXPECT_EQ(e->getPreviousEdge(0), nullptr);
    EXPECT_EQ(e->GetVrtx(40), e->getSttVrtx());
    EXPECT_EQ(e->GetVrtx(24), e->getEndVrtx());
    EXPECT_EQ(e->GetVrtx(1), nullptr);
    EXPECT_EQ(e->MakeVector(24) == CVector(1, 0, 0), 1);
    // The vector points toward the vertex that the direction selects, so 40 reverses it; an
    // unknown direction gives the default vector.
    EXPECT_EQ(e->MakeVector(40) == CVector(-1, 0, 0), 1);
    EXPECT_EQ(e->MakeVector(5) == CVector(), 1);
    EXPECT_EQ(e->getPrntLoop()->getPrntFace()->getPrntBody(), body.get());
}

TEST(WNGServices, SplittingEdges) {
    auto body = Cube();
    CWNGEdge* e = EdgeBetween(body.get(), CVector(0, 0, 1), CVector(1, 0, 1));
    CWNGEdge* partner = e->GetHalf();
    // The last argument 1 divides the partner too. One shared vertex is added, 8 + 1 = 9, and the
    // loop grows from 4 to 5 edges.
    CWNGEdge* n = e->MakeNewEdge(CVector(0.5, 0, 1), *body->getpVertex(), 1);
    EXPECT_EQ(e->getForeEdge(), n);
    EXPECT_EQ(e->getPrntLoop()->GetVertexSize(), 5);
    EXPECT_EQ(wng_test::Vertices(body.get()), 9);
    EXPECT_TRUE(wng_test::PartnersConsistent(body.get()));
    // The partner keeps its start at (1, 0, 1) and now ends at the middle, so it runs opposite to
    // n, the second half, and no longer to e.
    EXPECT_EQ(n->GetHalf(), partner);
    // Masked, so that other condition bits do not affect the result.
    EXPECT_EQ(body->SetCondition() & CWNGBody::kClosed, CWNGBody::kClosed);

    // Mode 0 leaves the partner whole, still pointing at this edge.
    auto other = Cube();
    CWNGEdge* f = EdgeBetween(other.get(), CVector(0, 0, 1), CVector(1, 0, 1));
    CWNGEdge* fp = f->GetHalf();
    CWNGVertex* mid = new CWNGVertex(0.5, 0, 1);
    // The vertex overload is given a vertex that already hangs below the body's vertex root.
    other->getpVertex()->SetAsChild(mid);
    CWNGEdge* g = f->MakeNewEdge(mid, 0);
    EXPECT_EQ(g->getSttVrtx(), mid);
    EXPECT_EQ(g->GetHalf(), nullptr);
    EXPECT_EQ(fp->GetHalf(), f);
    // The neighbouring loop was not divided, so it still has 4 edges.
    EXPECT_EQ(fp->getPrntLoop()->GetVertexSize(), 4);
}

TEST(WNGServices, FanWalksAroundVertices) {
    auto body = Cube();
    // The three edges starting at (1, 1, 1) and an edge elsewhere.
    CWNGEdge* e1 = EdgeBetween(body.get(), CVector(1, 1, 1), CVector(0, 1, 1));
    CWNGEdge* e2 = EdgeBetween(body.get(), CVector(1, 1, 1), CVector(1, 0, 1));
    CWNGEdge* e3 = EdgeBetween(body.get(), CVector(1, 1, 1), CVector(1, 1, 0));
    CWNGEdge* far = EdgeBetween(body.get(), CVector(0, 0, 0), CVector(1, 0, 0));
    ASSERT_TRUE(e1 && e2 && e3 && far);
    // The two turns go round the vertex in opposite senses; on a closed cube both reach the same
    // edges.
    for (unsigned char turn : {1, 2}) {
        EXPECT_EQ(e1->SearechAroundVrtx(e2, 40, turn), 1);
        EXPECT_EQ(e1->SearechAroundVrtx(e3, 40, turn), 1);
        // The fan closes without meeting this edge, which starts at another corner, so the result
        // is 0.
        EXPECT_EQ(e1->SearechAroundVrtx(far, 40, turn), 0);
        // Ending at (1, 1, 1): the partners of the three.
        EXPECT_EQ(e1->GetHalf()->SearechAroundVrtx(e2->GetHalf(), 24, turn), 1);
        EXPECT_EQ(e1->GetHalf()->SearechAroundVrtx(far, 24, turn), 0);
    }
    // The start edge counts as found. Without a turn argument the search is not tied to one sense.
    EXPECT_EQ(e1->SearechAroundVrtx(e1, 40), 1);
    EXPECT_EQ(e1->SearechAroundVrtx(e3, 40), 1);

    // An open boundary at the edge to (1, 1, 0): turn 2 meets the gap on the
    // way to e3, turn 1 reaches it; an edge elsewhere meets the gap both ways.
    e3->GetHalf()->SetHalf(nullptr);
    // Cleared after the other side, because the line above reaches the partner through this link.
    e3->SetHalf(nullptr);
    // -1 says that the walk ended at a gap before finding the edge, as distinct from 0.
    EXPECT_EQ(e1->SearechAroundVrtx(e3, 40, 2), -1);
    EXPECT_EQ(e1->SearechAroundVrtx(e3, 40, 1), 1);
    EXPECT_EQ(e1->SearechAroundVrtx(e3, 40), 1);
    EXPECT_EQ(e1->SearechAroundVrtx(far, 40, 1), -1);
    // With no turn given, an edge that is not in the fan yields 0 even though a gap is met.
    EXPECT_EQ(e1->SearechAroundVrtx(far, 40), 0);
    EXPECT_EQ(e1->SearechAroundVrtx(e2, 40), 1);
}

TEST(WNGServices, VertexOperations) {
    CWNGBody body;
    Build(&body, wng_test::UnitCube());
    CWNGVertex* root = body.getpVertex();
    const CPlane middle(CVector(0, 0, 0.5), CCoodinate());
    // The plane z = 0.5 has four corners in front (2) and four behind (4), together 6.
    EXPECT_EQ(root->checkVrtx(middle), 6);
    const CPlane bottom(CVector(0, 0, 0), CCoodinate());
    // Four corners lie on the plane and four in front; the combined code is 2, without the 1 of
    // those on it.
    EXPECT_EQ(root->checkVrtx(bottom), 2);
    int on = 0;
    // checkVrtx left each vertex its own code in its flag. They are counted before the next call
    // writes new ones.
    for (CWNGVertex* v : wng_walk::Children<CWNGVertex>(root)) on += v->getFlag() == 1;
    EXPECT_EQ(on, 4);
    const CPlane above(CVector(0, 0, 5), CCoodinate());
    EXPECT_EQ(root->checkVrtx(above), 4);

    root->moveVertex(CVector(1, 2, 3));
    // The box is a stored value and has to be computed again after the vertices move.
    body.SetMinMaxBox(1);
    EXPECT_EQ(body.GetVolume().GetMin() == CVector(1, 2, 3), 1);
    body.SetOrigin(CVector(10, 0, 0));
    // Adds the body's origin to the vertices: the smallest x goes from 1 to 10 + 1 = 11.
    // translateVertexIntoThis takes it off again.
    body.translateVertexIntoWorld();
    body.SetMinMaxBox(1);
    EXPECT_EQ(body.GetVolume().GetMin() == CVector(11, 2, 3), 1);
    body.translateVertexIntoThis();
    body.SetMinMaxBox(1);
    EXPECT_EQ(body.GetVolume().GetMin() == CVector(1, 2, 3), 1);
}

TEST(WNGServices, FaceFramesAndVisibility) {
    auto body = Cube();
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body.get())) {
        const CWNGEdge* first = f->getChldLoop()->getChldEdge();
        EXPECT_EQ(f->GetPlane().GetOrigin() == first->getSttVrtx()->GetPosition(), 1);
        EXPECT_EQ(f->GetPlane().GetNormal() == f->getChldLoop()->GetNormal(), 1);
        // The face frame is tied to the first edge: origin at its start, x axis along it.
        EXPECT_EQ(f->GetPlane().GetX_Axis() == first->MakeVector(24).GetUnit(), 1);
        EXPECT_EQ(f->checkVisibility(f->GetPlane().GetNormal()), 1);
        // Seen along the reversed normal the face reports 2 instead of 1.
        EXPECT_EQ(f->checkVisibility(f->GetPlane().GetNormal() * -1.0), 2);
    }
    CWNGFace* face = body->getChldFace();  // the side at y = 0
    ASSERT_EQ(face->GetPlane().GetNormal() == CVector(0, -1, 0), 1);
    face->setCoodinate(CVector(0, 0, 1));
    EXPECT_EQ(face->GetPlane().GetX_Axis() == CVector(0, 0, 1), 1);
    // The y axis is normal times x axis: (0, -1, 0) x (0, 0, 1) = (-1, 0, 0).
    EXPECT_EQ(face->GetPlane().GetY_Axis() == CVector(-1, 0, 0), 1);
    face->setCoodinate(CVector(0, 1e-9, 0));  // too short: along the first edge
    EXPECT_EQ(face->GetPlane().GetX_Axis() == CVector(1, 0, 0), 1);
    face->setTempoEdge();
    // Afterwards each corner of the loop points to the edge that starts there.
    for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(face->getChldLoop())) EXPECT_EQ(e->getSttVrtx()->getEdge(), e);
    CWNGFace empty;
    // Without a loop there is no edge to take a frame from, and the normal is +z.
    empty.setCoodinate();
    EXPECT_EQ(empty.GetPlane().GetNormal() == CVector(0, 0, 1), 1);
}

TEST(WNGServices, CanvasesHaveOneOwner) {
    auto body = Cube();
    CWNGFace* a = body->getChldFace();
    CWNGFace* b = a->getForeFace();
    CWNGDrawing* old = nullptr;
    // The previous canvas comes back through the argument; null means that the face had none.
    CWNGDrawing* c1 = a->MakeDrawing(&old);
    EXPECT_EQ(old, nullptr);
    EXPECT_EQ(c1->getFoundation(), 0x887);
    EXPECT_EQ(c1->GetFaceOfCanvas(), a);
    EXPECT_EQ(a->SetDrawing(c1), nullptr);  // already attached: nothing changes
    EXPECT_EQ(a->GetDrawing(), c1);

    // A new canvas hands the previous one to the caller.
    CWNGDrawing* c2 = a->MakeDrawing(&old);
    EXPECT_EQ(old, c1);
    EXPECT_EQ(c1->GetFaceOfCanvas(), nullptr);
    // The face has let go of c1, so the caller has to delete it.
    delete old;
    EXPECT_EQ(a->GetDrawing(), c2);

    // Moving a canvas to another face takes it from the first face.
    EXPECT_EQ(b->SetDrawing(c2), nullptr);
    EXPECT_EQ(a->GetDrawing(), nullptr);
    EXPECT_EQ(b->GetDrawing(), c2);
    EXPECT_EQ(c2->GetFaceOfCanvas(), b);

    // Deleting a canvas directly detaches it from its face.
    delete c2;
    EXPECT_EQ(b->GetDrawing(), nullptr);

    // A plain figure is wrapped into a canvas; it leaves the tree it was in.
    CWNGDrawing group(0x886);
    CWNGDrawing* p1 = group.NewObject(0x884);
    CWNGDrawing* p2 = group.NewObject(0x884);
    group.SetAsChild(p1);
    group.SetAsChild(p2);
    EXPECT_EQ(a->SetDrawing(p1), nullptr);
    CWNGDrawing* wrap = a->GetDrawing();
    ASSERT_NE(wrap, p1);
    EXPECT_EQ(wrap->getChldDraw(), p1);
    // A ring of one: p1 is no longer linked to p2, which stays behind as the single child of the
    // group.
    EXPECT_EQ(p1->getForeDraw(), p1);
    EXPECT_EQ(group.CountChildren(nullptr), 1);
    // Asked of the inner figure, the face is found through the canvas around it.
    EXPECT_EQ(p1->GetFaceOfCanvas(), a);
    // A canvas that turns into another kind leaves its face.
    wrap->setFoundation(0x886);
    EXPECT_EQ(a->GetDrawing(), nullptr);
    // Once detached, the canvas is no longer deleted with the face, so the test deletes it.
    delete wrap;
    // The face deletes its canvas with itself (checked by the sanitizer).
    a->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
}

TEST(WNGServices, CloningAndMovingFaces) {
    auto body = Cube();
    CWNGFace* top = nullptr;
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body.get()))
        if (f->GetPlane().GetNormal().z > 0.5) top = f;
    ASSERT_NE(top, nullptr);
    top->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));

    CWNGBody target;
    // The first argument is the vertex root that receives the copied corners; the 1 asks for a
    // copy of the canvas as well.
    CWNGFace* clone = top->MakeClone(target.getpVertex(), 1);
    ASSERT_NE(clone, nullptr);
    // The clone belongs to no body until it is attached here.
    target.SetAsChild(clone);
    EXPECT_EQ(wng_test::Vertices(&target), 4);
    ASSERT_NE(clone->GetDrawing(), nullptr);
    EXPECT_NE(clone->GetDrawing(), top->GetDrawing());
    for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(clone->getChldLoop())) {
        EXPECT_EQ(e->GetHalf(), nullptr);
        EXPECT_EQ(e->getSttVrtx()->getPrnt(), target.getpVertex());
    }
    // This clone is never attached, so the unique_ptr deletes it.
    std::unique_ptr<CWNGFace> bare(top->MakeClone(target.getpVertex(), 0));
    EXPECT_EQ(bare->GetDrawing(), nullptr);

    // Moving: new vertices in the target, partners kept, old vertices stay.
    CWNGEdge* first = top->getChldLoop()->getChldEdge();
    // Partner and start vertex are noted before the move so that they can be compared afterwards.
    CWNGEdge* partner = first->GetHalf();
    CWNGVertex* old_start = first->getSttVrtx();
    top->IsTransferedTo(&target);
    EXPECT_EQ(top->getPrnt(), &target);
    EXPECT_EQ(wng_test::Faces(body.get()), 5);
    // The partner still lies in the old body, so the pair now spans two bodies.
    EXPECT_EQ(first->GetHalf(), partner);
    EXPECT_NE(first->getSttVrtx(), old_start);
    EXPECT_EQ(first->getSttVrtx()->GetPosition() == old_start->GetPosition(), 1);
    EXPECT_EQ(first->getSttVrtx()->getPrnt(), target.getpVertex());
    // The neighbouring faces still use the old corners, so all 8 stay in the cube.
    EXPECT_EQ(wng_test::Vertices(body.get()), 8);
}

}  // namespace
