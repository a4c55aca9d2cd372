// Booleans of groups of bodies, the union totals and the dispatch of the
// boolean entry point by the classes of both operands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"

namespace {

using wng_test::Box;

CWNGBody* BodyIn(const wng_test::Shape& s, CWNGShiki* group = nullptr) {
    CWNGBody* b = group ? group->AddObject() : new CWNGBody();
    wng_test::Build(b, s);
    b->SetCondition();
    return b;
}

std::vector<CWNGBody*> BodiesOf(CTree* g) {
    const CWNGArray<CWNGBody> list(g, 0x1000);
    return std::vector<CWNGBody*>(list.items, list.items + list.count);
}

std::vector<double> Volumes(CTree* g) {
    std::vector<double> v;
    for (CWNGBody* b : BodiesOf(g)) v.push_back(b->GetCapacity());
    std::sort(v.begin(), v.end());
    return v;
}

double Volume(CTree* g) {
    double v = 0.0;
    for (double x : Volumes(g)) v += x;
    return v;
}

void ExpectClosed(CTree* g) {
    for (CWNGBody* b : BodiesOf(g)) {
        EXPECT_TRUE(b->GetCondition() == 3 || b->GetCondition() == 7) << b->GetCondition();
        EXPECT_EQ(wng_test::OpenEdges(b), 0);
    }
}

// Bodies: A at the origin; B overlapping A in x; C overlapping A in y; D far
// away; E bridging B and C' (a copy of C moved away from A).
wng_test::Shape A() { return Box(0, 0, 0, 2, 2, 1); }
wng_test::Shape B() { return Box(1, 0.5, 0, 3, 1.5, 1); }
wng_test::Shape C() { return Box(0.5, 1, 0.25, 1.5, 3, 0.75); }
wng_test::Shape D() { return Box(10, 10, 10, 11, 11, 11); }

}  // namespace

TEST(GroupUnion, MembersMeetingOneOrTwoOthers) {
    struct Case {
        const char* name;
        std::vector<wng_test::Shape> p;
        std::vector<wng_test::Shape> q;
        std::vector<double> volumes;  // sorted
    };
    const double ab = 4 + 2 - 1;           // A u B
    const double ac = 4 + 1 - 0.5 * 0.5 * 1 * 2;  // A u C: overlap 1 x 1 x 0.5
    const double abc = 4 + 2 + 1 - 1 - 0.5 - 0.5 * 0.5 * 0.5 + 0.5 * 0.5 * 0.5;
    const Case cases[] = {
        {"A meets B only", {A()}, {B(), D()}, {1.0, ab}},
        {"A meets B and C", {A()}, {B(), C()}, {abc}},
        {"A meets C, D apart", {A(), D()}, {C()}, {1.0, ac}},
        {"A, D with B, C", {A(), D()}, {B(), C()}, {1.0, abc}},
    };
    for (const Case& c : cases) {
        CWNGShiki p;
        CWNGShiki q;
        for (const auto& s : c.p) BodyIn(s, &p);
        for (const auto& s : c.q) BodyIn(s, &q);
        const double before_p = Volume(&p);
        std::unique_ptr<CWNGShiki> r(p.MakeBoolean(BooleanUnion, &q, 1));
        ASSERT_TRUE(r) << c.name;
        const std::vector<double> got = Volumes(r.get());
        ASSERT_EQ(got.size(), c.volumes.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.volumes[i], 1e-9) << c.name;
        ExpectClosed(r.get());
        EXPECT_NEAR(Volume(&p), before_p, 1e-12);  // the operands stay as they were
    }
}

TEST(GroupUnion, BodyBridgingTwoOthersOfTheSameGroup) {
    // P = {B', A} with A overlapping B' and C, Q = {C}; B' and C apart.  One
    // visit unites A with C but leaves B' beside A u C: the result must
    // still be one body.
    CWNGShiki p;
    CWNGShiki q;
    BodyIn(Box(-2, 0, 0, 0.5, 1, 1), &p);  // B'
    BodyIn(Box(0, 0, 0, 2, 1, 1), &p);     // A
    BodyIn(Box(1.5, 0, 0, 4, 1, 1), &q);   // C
    std::unique_ptr<CWNGShiki> r(p.MakeBoolean(BooleanUnion, &q, 1));
    ASSERT_TRUE(r);
    ASSERT_EQ(BodiesOf(r.get()).size(), 1u);
    EXPECT_NEAR(Volume(r.get()), 6.0, 1e-9);
    ExpectClosed(r.get());
}

TEST(GroupUnion, WithoutCondensingOption) {
    // Meeting members are united (the member unions are condensed anyway).
    CWNGShiki p;
    CWNGShiki q;
    BodyIn(A(), &p);
    BodyIn(B(), &q);
    std::unique_ptr<CWNGShiki> r(p.MakeBoolean(BooleanUnion, &q, 0));
    ASSERT_TRUE(r);
    ASSERT_EQ(BodiesOf(r.get()).size(), 1u);
    EXPECT_NEAR(Volume(r.get()), 5.0, 1e-9);
}

TEST(GroupUnion, OpenMemberThrows) {
    CWNGShiki p;
    CWNGShiki q;
    BodyIn(A(), &p);
    wng_test::Shape lidless = B();
    lidless.faces.pop_back();
    BodyIn(lidless, &q);
    try {
        std::unique_ptr<CWNGShiki> r(p.MakeBoolean(BooleanUnion, &q, 1));
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), SolidText::kUnionNotClosed);
    }
}

TEST(GroupBoolean, IntersectionAndDifferenceMemberByMember) {
    CWNGShiki p;
    CWNGShiki q;
    BodyIn(A(), &p);
    BodyIn(D(), &p);
    BodyIn(B(), &q);
    BodyIn(C(), &q);
    std::unique_ptr<CWNGShiki> i(p.MakeBoolean(BooleanIntersection, &q, 1));
    ASSERT_TRUE(i);
    // A n B n C: x 1..1.5, y 1..1.5, z 0.25..0.75.
    EXPECT_NEAR(Volume(i.get()), 0.125, 1e-9);
    std::unique_ptr<CWNGShiki> d(p.MakeBoolean(BooleanDifference, &q, 1));
    ASSERT_TRUE(d);
    // A - B - C, and D.
    EXPECT_NEAR(Volume(d.get()), 4.0 - 1.0 - 0.5 + 0.125 + 1.0, 1e-9);
    ExpectClosed(d.get());
    EXPECT_EQ(p.MakeBoolean(static_cast<Boolean>(5), &q, 1), nullptr);
}

TEST(GroupBoolean, SeparateOpenDataAndDeleteAllFace) {
    CWNGShiki g;
    BodyIn(A(), &g);
    BodyIn(B(), &g);
    EXPECT_EQ(g.SeparateOpenData(), nullptr);
    EXPECT_EQ(BodiesOf(&g).size(), 2u);
    g.getChldBody()->SetCondition(1);
    std::unique_ptr<CWNGShiki> open(g.SeparateOpenData());
    ASSERT_TRUE(open);
    EXPECT_EQ(BodiesOf(open.get()).size(), 1u);
    EXPECT_EQ(BodiesOf(&g).size(), 1u);
    g.DeleteAllFace();
    EXPECT_EQ(BodiesOf(&g).size(), 1u);
    EXPECT_EQ(wng_test::Faces(&g), 0);
}

TEST(UnionTotal, GroupsOfBodies) {
    struct Case {
        const char* name;
        std::vector<wng_test::Shape> bodies;
        std::vector<double> volumes;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one", {A()}, {4.0}},
        // The first and the last overlap, the middle one overlaps both.
        {"three in a row", {Box(0, 0, 0, 2, 1, 1), Box(1, 0.5, 0, 3, 2, 1), Box(1.5, 0, 0, 4, 1, 1)}, {4.0 + 3.0 - 1.0}},
        {"a bridge in the middle", {Box(0, 0, 0, 1, 1, 1), Box(0.5, 0, 0, 2.5, 1, 1), Box(2, 0, 0, 3, 1, 1)}, {3.0}},
        // Touching along an edge only: the union is two bodies, both stay.
        {"edge contact", {Box(0, 0, 0, 1, 1, 1), Box(1, 1, 0, 2, 2, 1)}, {1.0, 1.0}},
        {"apart", {A(), D()}, {1.0, 4.0}},
    };
    for (const Case& c : cases) {
        CWNGShiki g;
        for (const auto& s : c.bodies) BodyIn(s, &g);
        g.MakeUnionTotal(1);
        const std::vector<double> got = Volumes(&g);
        ASSERT_EQ(got.size(), c.volumes.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.volumes[i], 1e-9) << c.name;
        ExpectClosed(&g);
    }
}

TEST(UnionTotal, NestedGroupsUniteIntoTheGroup) {
    CWNGShiki g;
    CWNGShiki* inner = new CWNGShiki();
    g.SetAsChild(inner);
    BodyIn(Box(0, 0, 0, 1, 1, 1), inner);
    BodyIn(Box(0.5, 0, 0, 1.5, 1, 1), inner);
    g.MakeUnionTotal(1);
    ASSERT_EQ(BodiesOf(&g).size(), 1u);
    EXPECT_NEAR(Volume(&g), 1.5, 1e-9);
}

TEST(UnionTotal, PlanarFigures) {
    using wng_test::Rect;
    struct Case {
        const char* name;
        std::vector<std::vector<XY>> squares;
        int annuli;
        double area;
    };
    const Case cases[] = {
        {"none", {}, 0, 0.0},
        {"one", {Rect(0, 0, 1, 1)}, 1, 1.0},
        {"two of three overlap", {Rect(0, 0, 2, 2), Rect(5, 5, 6, 6), Rect(1, 1, 3, 3)}, 2, 4 + 4 - 1 + 1},
        {"a bridge", {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1), Rect(0.5, 0.25, 2.5, 0.75)}, 1, 2.0 + 0.5},
    };
    for (const Case& c : cases) {
        CWNGDrawing g(0x886);
        for (const auto& r : c.squares) wng_test::Polygon(r, &g);
        g.MakeUnionTotal();
        EXPECT_EQ(static_cast<int>(wng_test::AnnuliOf(&g).size()), c.annuli) << c.name;
        EXPECT_NEAR(g.GetArea(), c.area, 1e-9) << c.name;
    }
}

TEST(Dispatch, PairsOfNodeKinds) {
    std::unique_ptr<CWNGBody> a(BodyIn(A()));
    std::unique_ptr<CWNGBody> b(BodyIn(B()));
    CWNGShiki group;
    BodyIn(B(), &group);
    CWNGDrawing square(0x884);
    square.SetSquere(0, 0, 1, 1);
    CWNGDrawing other(0x884);
    other.SetSquere(0.5, 0, 1.5, 1);
    CWNGFace* face = a->getChldFace();
    CWNGLoop* loop = face->getChldLoop();

    // Unsupported pairs give null in either order.
    for (CWNGFoundation* x : std::vector<CWNGFoundation*>{face, loop, &square}) {
        EXPECT_EQ(a->BooleanOperation(BooleanUnion, x, 1), nullptr);
        EXPECT_EQ(x->BooleanOperation(BooleanUnion, a.get(), 1), nullptr);
        EXPECT_EQ(group.BooleanOperation(BooleanUnion, x, 1), nullptr);
    }
    EXPECT_EQ(face->BooleanOperation(BooleanUnion, face, 1), nullptr);

    // Body with body, body with group and group with body: first minus second.
    const double va = a->GetCapacity();
    std::unique_ptr<CWNGFoundation> bb(a->BooleanOperation(BooleanDifference, b.get(), 1));
    std::unique_ptr<CWNGFoundation> bg(a->BooleanOperation(BooleanDifference, &group, 1));
    std::unique_ptr<CWNGFoundation> gb(group.BooleanOperation(BooleanDifference, a.get(), 1));
    std::unique_ptr<CWNGFoundation> gg(group.BooleanOperation(BooleanUnion, &group, 1));
    ASSERT_TRUE(bb && bg && gb && gg);
    EXPECT_NEAR(Volume(bb.get()), 3.0, 1e-9);
    EXPECT_NEAR(Volume(bg.get()), 3.0, 1e-9);
    EXPECT_NEAR(Volume(gb.get()), 1.0, 1e-9);
    EXPECT_NEAR(Volume(gg.get()), 2.0, 1e-9);
    EXPECT_NEAR(a->GetCapacity(), va, 1e-12);
    EXPECT_EQ(BodiesOf(&group).size(), 1u);

    // Figures: the planar boolean.
    std::unique_ptr<CWNGFoundation> ff(square.BooleanOperation(BooleanUnion, &other, 0));
    ASSERT_TRUE(ff);
    EXPECT_NEAR(static_cast<CWNGDrawing*>(ff.get())->GetArea(), 1.5, 1e-9);
}
