// Winged-edge node classes: construction, ownership, factory slots and
// copying of bodies.
#include <gtest/gtest.h>

#include <memory>

#include "solid/base/engine_messages.h"
#include "solid/base/tolerance_guard.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

using wng_test::Build;

// Object and class must agree on the kind code, since lookups such as CWNGShiki::getChldBody
// compare it. A new body is expected to come with a vertex root that already names it, so vertices
// can be hung under it at once.
TEST(WNGNodes, KindsAndDefaults) {
    CWNGVertex v;
    CWNGEdge e;
    CWNGLoop l;
    CWNGFace f;
    CWNGBody b;
    CWNGShiki s;
    EXPECT_EQ(v.getFoundation(), 0x100);
    EXPECT_EQ(v.getFlag(), 0x100);
    EXPECT_EQ(e.getFoundation(), 0x200);
    EXPECT_EQ(l.getFoundation(), 0x400);
    EXPECT_EQ(f.getFoundation(), 0x800);
    EXPECT_EQ(b.getFoundation(), 0x1000);
    EXPECT_EQ(s.getFoundation(), 0x2000);
    EXPECT_EQ(CWNGVertex::GetIdentifyCode(), 0x100);
    EXPECT_EQ(CWNGEdge::GetIdentifyCode(), 0x200);
    EXPECT_EQ(CWNGLoop::GetIdentifyCode(), 0x400);
    EXPECT_EQ(CWNGFace::GetIdentifyCode(), 0x800);
    EXPECT_EQ(CWNGBody::GetIdentifyCode(), 0x1000);
    EXPECT_EQ(CWNGShiki::GetIdentifyCode(), 0x2000);
    // This is the code of the class; a single drawing carries the kind given at its construction,
    // such as 0x884 in the factory test.
    EXPECT_EQ(CWNGDrawing::GetIdentifyCode(), 0x880);
    EXPECT_EQ(e.getFlag(), 0);
    EXPECT_EQ(l.GetNormal() == CVector(0, 0, 1), 1);
    EXPECT_EQ(l.GetVertexSize(), 0);
    EXPECT_EQ(l.GetVolume().GetMinF(), 0);
    EXPECT_EQ(f.GetArea(), 0.0);
    EXPECT_EQ(f.GetDrawing(), nullptr);
    EXPECT_EQ(b.GetCondition(), 0);
    EXPECT_EQ(b.GetType(), 0);
    EXPECT_EQ(b.GetGroup(), 0);
    // Asserted rather than expected, because the following check dereferences the root.
    ASSERT_NE(b.getpVertex(), nullptr);
    EXPECT_EQ(b.getpVertex()->getBody(), &b);
    EXPECT_TRUE(b.GetName().IsEmpty());
}

// The expected values show rounding to four decimals, so 0.12345678 becomes 0.1235. Rounding
// happens when a vertex is built from coordinates, while SetPosition and copying leave the value
// alone.
TEST(WNGNodes, VertexPositionsRoundToTheVectorTolerance) {
    CWNGVertex a(0.12345678, 0, 0);
    EXPECT_NEAR(a.GetPosition().x, 0.1235, 1e-15);
    // Cases around the 0.0001 step: -0.00005 is nominally half a step and must end at 0,
    // 2.00004999 lies just under the half and drops to 2.0, and 7.77777 goes up to 7.7778.
    CWNGVertex b(CVector(-0.00005, 2.00004999, 7.77777));
    EXPECT_NEAR(b.GetPosition().x, 0.0, 1e-15);
    EXPECT_NEAR(b.GetPosition().y, 2.0, 1e-15);
    EXPECT_NEAR(b.GetPosition().z, 7.7778, 1e-12);
    {
        // The tolerance is shared by all vectors, so the guard lives in a block of its own and the
        // six-digit rounding covers c alone.
        Dif::CErrorGuard finer(CVector::Tolerance, 6);
        CWNGVertex c(0.12345678, 0, 0);
        EXPECT_NEAR(c.GetPosition().x, 0.123457, 1e-15);
    }
    // A copy keeps the position as it is.
    CWNGVertex d;
    // SetPosition is the way to get an unrounded value in; a copy constructor that rounded would
    // turn it into 0.1235 and fail the check below.
    d.SetPosition(CVector(0.123456789, 0, 0));
    CWNGVertex e(d);
    EXPECT_EQ(e.GetPosition().x, 0.123456789);
}

// Partner links are plain pointers in both directions, so an edge that goes away must clear the
// link that points back at it, but only while that link still names it.
TEST(WNGNodes, PartnerConstructorAndDeletingOneSide) {
    CWNGBody body;
    CWNGVertex* p = new CWNGVertex(0, 0, 0);
    CWNGVertex* q = new CWNGVertex(1, 0, 0);
    // The body's vertex tree takes p and q over; the edges built below merely point at them.
    body.getpVertex()->SetAsChild(p);
    body.getpVertex()->SetAsChild(q);
    CWNGLoop* loop = body.AddObject()->AddObject();
    CWNGEdge* e = loop->AddObject(p);
    // An edge stores only its start vertex. The second edge, starting at q, is what gives e an
    // end, and HalfObject needs that end as its own start.
    loop->AddObject(q);
    CWNGEdge* h = e->HalfObject();  // starts at e's end, linked both ways
    EXPECT_EQ(h->getSttVrtx(), q);
    EXPECT_EQ(h->GetHalf(), e);
    EXPECT_EQ(e->GetHalf(), h);
    delete h;
    EXPECT_EQ(e->GetHalf(), nullptr);

    // A partner re-paired elsewhere keeps its new link when the old one goes.
    CWNGEdge a(p), b(q), c(q);
    a.SetHalf(&b);
    // SetHalf links a and c both ways and returns the former partner without touching it, so b
    // still names a although a no longer names b.
    CWNGEdge* old = a.SetHalf(&c);
    EXPECT_EQ(old, &b);
    EXPECT_EQ(b.GetHalf(), &a);  // left as it was
    EXPECT_EQ(c.GetHalf(), &a);

    // An edge whose partner has since been paired with another edge leaves
    // that new pair alone when it goes.
    CWNGEdge* stale = new CWNGEdge(p);
    CWNGEdge partner(q), fresh(p);
    stale->SetHalf(&partner);
    // From here stale still points at partner, but partner points at fresh. The destructor of
    // stale has to compare partner's link with itself before clearing it.
    fresh.SetHalf(&partner);
    delete stale;
    EXPECT_EQ(partner.GetHalf(), &fresh);
    EXPECT_EQ(fresh.GetHalf(), &partner);
}

TEST(WNGNodes, DeletingABodyLeavesOtherBodiesVertices) {
    CWNGShiki group;
    CWNGBody* one = group.AddObject();
    CWNGBody* two = group.AddObject();
    Build(one, wng_test::UnitCube());
    Build(two, wng_test::Box(2, 0, 0, 3, 1, 1));
    // The body is deleted while still a member, so it has to unlink itself from the group and take
    // only its own vertex tree with it.
    delete one;
    EXPECT_EQ(group.CountChildren(nullptr), 1);
    EXPECT_EQ(wng_test::Vertices(two), 8);
    EXPECT_TRUE(wng_test::PartnersConsistent(two));
    EXPECT_EQ(two->SetCondition(), 3);
}

// AddObject hangs the new node under the object it is called on. NewObject and the Make functions
// return loose nodes, which is why their results are held in unique_ptr here and those of
// AddObject are not.
TEST(WNGNodes, FactorySlotsLinkOnlyWhereSaid) {
    CWNGShiki group;
    CWNGBody* body = group.AddObject();
    EXPECT_EQ(body->getPrnt(), &group);
    CWNGFace* face = body->AddObject(CCoodinate(CVector(1, 2, 3), CVector(1, 0, 0), CVector(), CVector(0, 0, 1)));
    EXPECT_EQ(face->getPrnt(), body);
    EXPECT_EQ(face->GetPlane().GetOrigin() == CVector(1, 2, 3), 1);
    CWNGLoop* loop = face->AddObject();
    EXPECT_EQ(loop->getPrntFace(), face);
    // A null start vertex is accepted, which lets an edge be built before its vertex is known.
    CWNGEdge* edge = loop->AddObject(nullptr);
    EXPECT_EQ(edge->getPrntLoop(), loop);

    std::unique_ptr<CWNGShiki> g1(body->MakeShiki());
    EXPECT_EQ(g1->getPrnt(), nullptr);
    std::unique_ptr<CWNGShiki> g2(group.NewObject());
    EXPECT_EQ(g2->getPrnt(), nullptr);
    EXPECT_EQ(g2->AddObject()->getPrnt(), g2.get());
    std::unique_ptr<CWNGBody> b2(body->NewObject());
    EXPECT_EQ(b2->getPrnt(), nullptr);
    std::unique_ptr<CWNGFace> f2(face->NewObject());
    EXPECT_EQ(f2->getPrnt(), nullptr);
    std::unique_ptr<CWNGLoop> l1(edge->MakeLoop());
    EXPECT_EQ(l1->getPrnt(), nullptr);
    std::unique_ptr<CWNGDrawing> d1(loop->MakeDrawing(0x884));
    EXPECT_EQ(d1->getFoundation(), 0x884);
    std::unique_ptr<CWNGEdge> e1(edge->NewObject(nullptr));
    EXPECT_EQ(e1->getPrnt(), nullptr);
}

// Mode 1 copies everything including the canvas, mode 0 leaves drawings out, and mode -1 keeps
// faces, loops and edges but sets no start vertices, partners or drawings. Type, group and name
// come along in each mode.
TEST(WNGNodes, BodyCopyModes) {
    CWNGBody body;
    Build(&body, wng_test::UnitCube());
    body.SetType(5);
    body.SetGroup(9);
    body.SetName("box");
    // A canvas on the first face.
    CWNGDrawing* canvas = body.getChldFace()->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
    // The child of kind 0x884 gives the canvas some content, so that the copy can be checked for
    // depth and not just for a canvas being there.
    canvas->SetAsChild(canvas->NewObject(0x884));

    for (int mode : {1, 0, -1}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<CWNGBody> copy(body.DupObject(mode));
        EXPECT_EQ(copy->GetType(), 5);
        EXPECT_EQ(copy->GetGroup(), 9);
        EXPECT_EQ(copy->GetName(), "box");
        // Both arrays list edges in the same walk order, so index i names corresponding edges in
        // source and copy. The comparisons below rest on that.
        const CWNGArray<CWNGEdge> src(&body, 0x200);
        const CWNGArray<CWNGEdge> dst(copy.get(), 0x200);
        ASSERT_EQ(src.count, dst.count);
        if (mode < 0) {
            for (int i = 0; i < dst.count; ++i) {
                EXPECT_EQ(dst.items[i]->getSttVrtx(), nullptr);
                EXPECT_EQ(dst.items[i]->GetHalf(), nullptr);
            }
            EXPECT_EQ(copy->getChldFace()->GetDrawing(), nullptr);
            // Without vertices and partners the remaining checks have nothing to compare.
            continue;
        }
        EXPECT_EQ(wng_test::Vertices(copy.get()), 8);
        // Vertices stay shared exactly where they are shared in the source,
        // partners pair up as in the source, and no link leaves the copy.
        const CWNGArray<CWNGVertex> sv(&body, 0x100);
        const CWNGArray<CWNGVertex> dv(copy.get(), 0x100);
        for (int i = 0; i < dst.count; ++i) {
            // Pointers differ between source and copy, so the start vertices are compared by their
            // index in each body's vertex list. An index left at -1 means the vertex is not in
            // that body, which the check for di >= 0 rules out.
            int si = -1, di = -1;
            for (int k = 0; k < sv.count; ++k) {
                if (sv.items[k] == src.items[i]->getSttVrtx()) si = k;
                if (dv.items[k] == dst.items[i]->getSttVrtx()) di = k;
            }
            EXPECT_EQ(si, di);
            EXPECT_GE(di, 0);
            int sh = -1, dh = -1;
            for (int k = 0; k < src.count; ++k) {
                if (src.items[k] == src.items[i]->GetHalf()) sh = k;
                if (dst.items[k] == dst.items[i]->GetHalf()) dh = k;
            }
            EXPECT_EQ(sh, dh);
        }
        EXPECT_TRUE(wng_test::PartnersConsistent(copy.get()));
        EXPECT_EQ(copy->SetCondition(), 3);
        const CWNGDrawing* copied = copy->getChldFace()->GetDrawing();
        if (mode > 0) {
            ASSERT_NE(copied, nullptr);
            EXPECT_NE(copied, canvas);
            // The back link has to name the copied face; a link taken over unchanged would still
            // lead to the source.
            EXPECT_EQ(copied->GetFaceOfCanvas(), copy->getChldFace());
            EXPECT_EQ(copied->countPosterity(0x884), 1);
        } else {
            EXPECT_EQ(copied, nullptr);
        }
    }
    // The source is untouched.
    EXPECT_EQ(canvas->GetFaceOfCanvas(), body.getChldFace());
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));
}

// A mode -1 copy has edges without start vertices. Copying it with vertices cannot map them, so
// DupObject throws a message text instead of returning a partial body.
TEST(WNGNodes, CopyOfAnEdgeWithoutVertexIsRefused) {
    CWNGBody body;
    Build(&body, wng_test::UnitCube());
    std::unique_ptr<CWNGBody> bare(body.DupObject(-1));
    try {
        std::unique_ptr<CWNGBody> copy(bare->DupObject(1));
        ADD_FAILURE() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, SolidText::kBadArgument);
    }
}

TEST(WNGNodes, VertexRootReplacement) {
    CWNGBody body;
    CWNGVertex* root = new CWNGVertex();
    // setpVertex returns the root it replaced and gives up ownership, so the caller must delete
    // it.
    std::unique_ptr<CWNGVertex> old(body.setpVertex(root));
    EXPECT_EQ(root->getBody(), &body);
    EXPECT_NE(old.get(), nullptr);
    EXPECT_EQ(body.setpVertex(root), nullptr);  // the same root again: nothing to hand back
    // Null does not leave the body without a root: the old one is handed back and a fresh one,
    // linked to the body, takes its place.
    std::unique_ptr<CWNGVertex> second(body.setpVertex(nullptr));
    EXPECT_EQ(second.get(), root);
    EXPECT_NE(body.getpVertex(), nullptr);
    EXPECT_EQ(body.getpVertex()->getBody(), &body);
}

TEST(WNGNodes, ShikiMembersAndCopy) {
    CWNGShiki outer;
    CWNGShiki* inner = new CWNGShiki();
    outer.SetAsChild(inner);
    EXPECT_EQ(outer.getChldShiki(), inner);
    // The first member exists but is a group, so the lookup for a body answers null instead of
    // casting it.
    EXPECT_EQ(outer.getChldBody(), nullptr);
    CWNGBody* body = inner->AddObject();
    Build(body, wng_test::UnitCube());
    EXPECT_EQ(inner->getChldBody(), body);
    EXPECT_EQ(inner->getPrntShiki(), &outer);
    // The copy must reach through two levels, from the outer group over the inner one to the body
    // with its vertices and partner links.
    std::unique_ptr<CWNGShiki> copy(outer.DupObject());
    ASSERT_NE(copy->getChldShiki(), nullptr);
    CWNGBody* copied = copy->getChldShiki()->getChldBody();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(wng_test::Vertices(copied), 8);
    EXPECT_TRUE(wng_test::PartnersConsistent(copied));
}

}  // namespace
