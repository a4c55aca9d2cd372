// Booleans of solids against closed forms: volumes, closedness and the
// Euler-Poincare formula of the results, and operands left exactly as they
// were, also when an exception leaves the boolean midway.
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/body/body_mapping.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/planar_boolean/planar_search.h"

namespace {

using wng_test::Box;
using wng_test::Shape;

Shape Scaled(Shape s, double k) {
    for (CVector& p : s.points) p = p * k;
    return s;
}

std::vector<CWNGBody*> SolidBooleanBodiesOf(CTree* g) {
    const CWNGArray<CWNGBody> list(g, 0x1000);
    return std::vector<CWNGBody*>(list.items, list.items + list.count);
}

double SolidBooleanVolume(CTree* g) {
    double v = 0.0;
    for (CWNGBody* b : SolidBooleanBodiesOf(g)) v += b->GetCapacity();
    return v;
}

// V - E + F - R = 2 (S - H) for a closed body of S shells and H handles:
// vertices that start an edge, edges counted once per partner pair, R the
// loops that are holes.
int EulerCharacteristic(CWNGBody* b) {
    std::set<const CWNGVertex*> vertices;
    const CWNGArray<CWNGEdge> edges(b, 0x200);
    for (int i = 0; i < edges.count; ++i) vertices.insert(edges.items[i]->getSttVrtx());
    const int f = wng_test::Faces(b);
    const int rings = wng_test::Loops(b) - f;
    return static_cast<int>(vertices.size()) - edges.count / 2 + f - rings;
}

// Every body closed with consistent partners and the Euler characteristic
// of one shell without handles.
void ExpectSolidBoxes(CWNGShiki* g) {
    for (CWNGBody* b : SolidBooleanBodiesOf(g)) {
        EXPECT_TRUE(b->GetCondition() == 3 || b->GetCondition() == 7) << b->GetCondition();
        EXPECT_EQ(wng_test::OpenEdges(b), 0);
        EXPECT_TRUE(wng_test::PartnersConsistent(b));
        EXPECT_EQ(EulerCharacteristic(b), 2);
        // Stored face areas are those of the result in its own size.
        wng_walk::ForEachChild<CWNGFace>(b, [](CWNGFace* f) {
            EXPECT_NEAR(f->GetArea(), f->CaliculateArea(), 1e-9 * f->CaliculateArea());
        });
    }
}

// The vertex positions and face frames of a body, to compare before and
// after.
struct Snapshot {
    std::vector<CVector> points;
    std::vector<CVector> origins;
    explicit Snapshot(const CWNGBody* b) {
        wng_walk::ForEachChild<const CWNGVertex>(b->getpVertex(),
                                                [&](const CWNGVertex* v) { points.push_back(v->GetPosition()); });
        wng_walk::ForEachChild<const CWNGFace>(b, [&](const CWNGFace* f) { origins.push_back(f->GetPlane().GetOrigin()); });
    }
    bool operator==(const Snapshot& o) const {
        auto same = [](const std::vector<CVector>& a, const std::vector<CVector>& b) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
            return true;
        };
        return same(points, o.points) && same(origins, o.origins);
    }
};

struct CubePair {
    const char* name;
    CVector offset;
    double overlap;
};

const CubePair kPairs[] = {
    {"x", CVector(0.5, 0, 0), 0.5},
    {"xyz", CVector(0.5, 0.5, 0.5), 0.125},
};

}  // namespace

class CubeBooleans : public testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(CubeBooleans, VolumesClosedFormsAndOperandsKept) {
    const CubePair& pair = kPairs[std::get<0>(GetParam())];
    const double s = std::get<1>(GetParam());
    const CVector& o = pair.offset;
    auto a = wng_test::ClosedBody(Scaled(Box(0, 0, 0, 1, 1, 1), s));
    auto b = wng_test::ClosedBody(Scaled(Box(o.x, o.y, o.z, o.x + 1, o.y + 1, o.z + 1), s));
    const Snapshot a0(a.get());
    const Snapshot b0(b.get());
    const double s3 = s * s * s;
    const double expected[3] = {(2.0 - pair.overlap) * s3, pair.overlap * s3, (1.0 - pair.overlap) * s3};
    double got[3] = {};
    for (int k = 0; k < 3; ++k) {
        std::unique_ptr<CWNGShiki> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 1));
        ASSERT_TRUE(r) << k;
        EXPECT_EQ(SolidBooleanBodiesOf(r.get()).size(), 1u) << k;
        ExpectSolidBoxes(r.get());
        got[k] = SolidBooleanVolume(r.get());
        EXPECT_NEAR(got[k], expected[k], 1e-9 * s3) << pair.name << " kind " << k << " scale " << s;
        EXPECT_TRUE(Snapshot(a.get()) == a0);
        EXPECT_TRUE(Snapshot(b.get()) == b0);
    }
    // V(A u B) + V(A n B) = V(A) + V(B)
    EXPECT_NEAR(got[0] + got[1], a->GetCapacity() + b->GetCapacity(), 1e-9 * s3);
}

INSTANTIATE_TEST_SUITE_P(PairsAndScales, CubeBooleans,
                         testing::Combine(testing::Values(0, 1), testing::Values(1.0, 1e-3, 1e4)));

TEST(SolidBoolean, DifferenceKeepsTheOtherBodysFaceReversed) {
    auto a = wng_test::ClosedBody(Box(0, 0, 0, 1, 1, 1));
    auto b = wng_test::ClosedBody(Box(0.5, 0, 0, 1.5, 1, 1));
    std::unique_ptr<CWNGShiki> r(a->MakeBoolean(BooleanDifference, b.get(), 1));
    ASSERT_TRUE(r);
    CWNGBody* d = r->getChldBody();
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->GetVolume().GetMax().x, 0.5, 1e-9);
    int facing_plus_x_at_half = 0;
    wng_walk::ForEachChild<CWNGFace>(d, [&](CWNGFace* f) {
        const CPlane& p = f->GetPlane();
        if (p.GetNormal() == CVector(1, 0, 0) && std::fabs(f->GetVolume().GetMin().x - 0.5) < 1e-9) ++facing_plus_x_at_half;
    });
    EXPECT_EQ(facing_plus_x_at_half, 1);
}

TEST(SolidBoolean, BodiesApart) {
    auto a = wng_test::ClosedBody(Box(0, 0, 0, 1, 1, 1));
    auto b = wng_test::ClosedBody(Box(3, 0, 0, 4, 1, 1));
    std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, b.get(), 1));
    std::unique_ptr<CWNGShiki> i(a->MakeBoolean(BooleanIntersection, b.get(), 1));
    std::unique_ptr<CWNGShiki> d(a->MakeBoolean(BooleanDifference, b.get(), 1));
    ASSERT_TRUE(u && i && d);
    EXPECT_EQ(SolidBooleanBodiesOf(u.get()).size(), 2u);
    EXPECT_NEAR(SolidBooleanVolume(u.get()), 2.0, 1e-12);
    EXPECT_TRUE(SolidBooleanBodiesOf(i.get()).empty());
    ASSERT_EQ(SolidBooleanBodiesOf(d.get()).size(), 1u);
    EXPECT_NEAR(SolidBooleanVolume(d.get()), 1.0, 1e-12);
}

TEST(SolidBoolean, BodyInsideAnother) {
    auto a = wng_test::ClosedBody(Box(1, 1, 1, 2, 2, 2));
    auto b = wng_test::ClosedBody(Box(0, 0, 0, 3, 3, 3));
    // A - B is empty (not a copy of A).
    std::unique_ptr<CWNGShiki> d(a->MakeBoolean(BooleanDifference, b.get(), 1));
    ASSERT_TRUE(d);
    EXPECT_TRUE(SolidBooleanBodiesOf(d.get()).empty());
    std::unique_ptr<CWNGShiki> i(a->MakeBoolean(BooleanIntersection, b.get(), 1));
    EXPECT_NEAR(SolidBooleanVolume(i.get()), 1.0, 1e-9);
    std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, b.get(), 1));
    EXPECT_NEAR(SolidBooleanVolume(u.get()), 27.0, 1e-9);
    ExpectSolidBoxes(u.get());
    // B - A: the box with a cavity.
    std::unique_ptr<CWNGShiki> c(b->MakeBoolean(BooleanDifference, a.get(), 1));
    EXPECT_NEAR(SolidBooleanVolume(c.get()), 26.0, 1e-9);
    for (CWNGBody* body : SolidBooleanBodiesOf(c.get())) EXPECT_EQ(wng_test::OpenEdges(body), 0);
}

TEST(SolidBoolean, BodyMinusItselfIsEmpty) {
    auto a = wng_test::ClosedBody(Box(0, 0, 0, 1, 2, 3));
    auto copy = wng_test::ClosedBody(Box(0, 0, 0, 1, 2, 3));
    const Snapshot a0(a.get());
    for (CWNGBody* other : {a.get(), copy.get()}) {
        std::unique_ptr<CWNGShiki> d(a->MakeBoolean(BooleanDifference, other, 1));
        ASSERT_TRUE(d);
        EXPECT_TRUE(SolidBooleanBodiesOf(d.get()).empty());
        std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, other, 1));
        EXPECT_NEAR(SolidBooleanVolume(u.get()), 6.0, 1e-9);
        std::unique_ptr<CWNGShiki> i(a->MakeBoolean(BooleanIntersection, other, 1));
        EXPECT_NEAR(SolidBooleanVolume(i.get()), 6.0, 1e-9);
        EXPECT_TRUE(Snapshot(a.get()) == a0);
    }
}

TEST(SolidBoolean, TouchingFaces) {
    auto a = wng_test::ClosedBody(Box(0, 0, 0, 1, 1, 1));
    auto b = wng_test::ClosedBody(Box(1, 0, 0, 2, 1, 1));
    std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, b.get(), 1));
    ASSERT_TRUE(u);
    ASSERT_EQ(SolidBooleanBodiesOf(u.get()).size(), 1u);
    ExpectSolidBoxes(u.get());
    EXPECT_NEAR(SolidBooleanVolume(u.get()), 2.0, 1e-9);
    EXPECT_EQ(wng_test::Faces(u.get()), 6);  // the touching faces are gone, the others fused
    std::unique_ptr<CWNGShiki> i(a->MakeBoolean(BooleanIntersection, b.get(), 1));
    EXPECT_NEAR(SolidBooleanVolume(i.get()), 0.0, 1e-9);
    std::unique_ptr<CWNGShiki> d(a->MakeBoolean(BooleanDifference, b.get(), 1));
    EXPECT_NEAR(SolidBooleanVolume(d.get()), 1.0, 1e-9);
    ExpectSolidBoxes(d.get());
}

TEST(SolidBoolean, PrismsAgainstClosedForms) {
    struct Case {
        const char* name;
        Shape a;
        Shape b;
        double union_volume;
        double intersection_volume;
        double difference_volume;
    };
    // An L (area 3) of height 1 and a box over its notch corner.
    const Case cases[] = {
        {"L and box", wng_test::LPrism(), Box(0.5, 0.5, 0.25, 1.5, 1.5, 0.75), 3.0 + 0.5 - 0.375, 0.375, 3.0 - 0.375},
        {"block with hole and plug", wng_test::BlockWithHole(), Box(0.5, 0.5, 0.5, 2.5, 2.5, 1.5), 8.0 + 4.0 - 1.5,
         1.5, 8.0 - 1.5},
        {"tetrahedron and box", wng_test::CornerTetrahedron(), Box(-1, -1, -1, 0.5, 2, 2),
         1.0 / 6.0 + 9.0 * 1.5 - (1.0 / 6.0 - 0.125 / 6.0), 1.0 / 6.0 - 0.125 / 6.0, 0.125 / 6.0},
    };
    for (const Case& c : cases) {
        auto a = wng_test::ClosedBody(c.a);
        auto b = wng_test::ClosedBody(c.b);
        const double expected[3] = {c.union_volume, c.intersection_volume, c.difference_volume};
        for (int k = 0; k < 3; ++k) {
            std::unique_ptr<CWNGShiki> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 1));
            ASSERT_TRUE(r) << c.name << " " << k;
            EXPECT_NEAR(SolidBooleanVolume(r.get()), expected[k], 1e-9) << c.name << " kind " << k;
            for (CWNGBody* body : SolidBooleanBodiesOf(r.get())) {
                EXPECT_EQ(wng_test::OpenEdges(body), 0) << c.name << " kind " << k;
                EXPECT_TRUE(body->GetCondition() == 3 || body->GetCondition() == 7);
            }
        }
    }
}

TEST(SolidBoolean, RejectsOpenOperandsAndUnknownKinds) {
    auto cube = wng_test::ClosedBody(Box(0, 0, 0, 1, 1, 1));
    Shape lidless = Box(0.5, 0, 0, 1.5, 1, 1);
    lidless.faces.pop_back();
    auto open = wng_test::ClosedBody(lidless);
    ASSERT_EQ(open->GetCondition() & CWNGBody::kClosed, 0);
    EXPECT_EQ(cube->MakeBoolean(BooleanUnion, open.get(), 1), nullptr);
    EXPECT_EQ(open->MakeBoolean(BooleanUnion, cube.get(), 1), nullptr);
    EXPECT_EQ(cube->MakeBoolean(static_cast<Boolean>(3), cube.get(), 1), nullptr);
    // An open first body: only its own pieces inside the other are kept.
    std::unique_ptr<CWNGShiki> i(open->MakeBoolean(BooleanIntersection, cube.get(), 0));
    ASSERT_TRUE(i);
    EXPECT_EQ(wng_test::Faces(i.get()), 4);  // the bottom, two sides and the inner end
}

namespace {

// A body family whose figure factory throws after a number of figures, to
// leave a boolean midway.
struct Thrower {
    int left = -1;
    void Tick() {
        if (left == 0) SOLID_RAISE(SolidText::kBadArgument);
        if (left > 0) --left;
    }
};

class ThrowingBody : public CWNGBody {
public:
    explicit ThrowingBody(Thrower* t) : thrower(t) {}
    ThrowingBody(const ThrowingBody& o, int mode) : CWNGBody(o, mode), thrower(o.thrower) {}
    CWNGBody* DupObject(int mode) const override { return new ThrowingBody(*this, mode); }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override {
        thrower->Tick();
        return CWNGBody::MakeDrawing(kind);
    }
    Thrower* thrower;
};

}  // namespace

TEST(SolidBoolean, OperandsComeBackWhenAnExceptionLeavesMidway) {
    Thrower thrower;
    ThrowingBody a(&thrower);
    ThrowingBody b(&thrower);
    wng_test::Build(&a, Box(0, 0, 0, 1, 1, 1));
    wng_test::Build(&b, Box(0.5, 0.5, 0.5, 1.5, 1.5, 1.5));
    a.SetCondition();
    b.SetCondition();
    const Snapshot a0(&a);
    const Snapshot b0(&b);
    int thrown = 0;
    for (int n = 0; n < 40; n += 3) {
        thrower.left = n;
        try {
            std::unique_ptr<CWNGShiki> r(a.MakeBoolean(BooleanUnion, &b, 1));
        } catch (const CExcept& e) {
            EXPECT_STREQ(e.GetMessage(), SolidText::kBadArgument);
            ++thrown;
        }
        EXPECT_TRUE(Snapshot(&a) == a0) << n;
        EXPECT_TRUE(Snapshot(&b) == b0) << n;
    }
    EXPECT_GT(thrown, 3);
    thrower.left = -1;
    std::unique_ptr<CWNGShiki> r(a.MakeBoolean(BooleanUnion, &b, 1));
    EXPECT_NEAR(SolidBooleanVolume(r.get()), 2.0 - 0.125, 1e-9);
}

TEST(SolidBoolean, ScalingOfTheOperands) {
    auto b = wng_test::ClosedBody(Box(0, 0, 0, 2, 2, 2));
    const Snapshot b0(b.get());
    b->Normalize(0.5, CVector(10, 0, 0));
    EXPECT_EQ(b->getpVertex()->getChldVertex()->GetPosition().x, -20.0);
    b->Restorize(0.5, CVector(10, 0, 0));
    EXPECT_TRUE(Snapshot(b.get()) == b0);
    // Below five figure units nothing happens, either way.
    b->Normalize(0.0001, CVector(10, 0, 0));
    EXPECT_TRUE(Snapshot(b.get()) == b0);
    b->Restorize(0.0001, CVector(10, 0, 0));
    EXPECT_TRUE(Snapshot(b.get()) == b0);

    CWNGShiki outer;
    CWNGShiki* inner = new CWNGShiki();
    outer.SetAsChild(inner);
    CWNGBody* member = b->DupObject(1);
    inner->SetAsChild(member);
    outer.Normalize(2.0, CVector());
    EXPECT_NEAR(member->GetVolume().GetMax().x, 1.0, 1e-12);
    EXPECT_NEAR(inner->GetVolume().GetMax().x, 1.0, 1e-12);
    EXPECT_NEAR(outer.GetVolume().GetMax().x, 1.0, 1e-12);
}

TEST(SolidBoolean, ReverseFaceTwiceRestoresIt) {
    auto b = wng_test::ClosedBody(Box(0, 0, 0, 1, 1, 1));
    CWNGFace* f = b->getChldFace();
    const CPlane before = f->GetPlane();
    std::vector<const CWNGVertex*> starts;
    wng_walk::ForEachChild<CWNGEdge>(f->getChldLoop(), [&](CWNGEdge* e) { starts.push_back(e->getSttVrtx()); });
    f->ReverseFace();
    EXPECT_TRUE(f->GetPlane().GetNormal() == before.GetNormal().GetReverse());
    EXPECT_TRUE(f->getChldLoop()->GetNormal() == before.GetNormal().GetReverse());
    f->ReverseFace();
    std::vector<const CWNGVertex*> again;
    wng_walk::ForEachChild<CWNGEdge>(f->getChldLoop(), [&](CWNGEdge* e) { again.push_back(e->getSttVrtx()); });
    EXPECT_EQ(starts, again);
    EXPECT_TRUE(f->GetPlane().GetNormal() == before.GetNormal());
    EXPECT_TRUE(f->GetPlane().GetX_Axis() == before.GetX_Axis());
    // A whole body turned over keeps its partners paired.
    b->ReverseBody();
    EXPECT_TRUE(wng_test::PartnersConsistent(b.get()));
    EXPECT_NEAR(b->GetCapacity(), -1.0, 1e-12);
}

TEST(SolidBoolean, ImprintOfAProjectedFigure) {
    auto b = wng_test::ClosedBody(Box(0, 0, 0, 2, 2, 1));
    CWNGDrawing figure(0x886);
    CWNGDrawing* square = figure.NewObject(0x884);
    figure.SetAsChild(square);
    square->SetSquere(0.5, 0.5, 1.5, 1.5);
    std::unique_ptr<CWNGShiki> r(b->GetBooleanWithProjection(BooleanIntersection, CCoodinate(), &figure));
    ASSERT_TRUE(r);
    EXPECT_GE(SolidBooleanBodiesOf(r.get()).size(), 1u);
    // An empty figure gives an empty group.
    CWNGDrawing empty(0x886);
    std::unique_ptr<CWNGShiki> none(b->GetBooleanWithProjection(BooleanUnion, CCoodinate(), &empty));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getChld(), nullptr);
}

namespace {

// Every face of every result body as its loops' corner positions in order,
// bit for bit.
std::vector<double> SolidBooleanCorners(CWNGShiki* g) {
    std::vector<double> out;
    for (CWNGBody* b : SolidBooleanBodiesOf(g)) {
        out.push_back(-1.0);
        wng_walk::ForEachChild<CWNGFace>(b, [&](CWNGFace* f) {
            out.push_back(-2.0);
            wng_walk::ForEachChild<CWNGLoop>(f, [&](CWNGLoop* loop) {
                out.push_back(-3.0);
                wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* e) {
                    const CVector p = e->getSttVrtx()->GetPosition();
                    out.insert(out.end(), {p.x, p.y, p.z});
                });
            });
        });
    }
    return out;
}

std::vector<XY> SolidBooleanRing(double cx, double cy, double r, int n, double wobble) {
    std::vector<XY> out;
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * M_PI * i / n;
        const double k = r * (1.0 + wobble * (i % 2 ? 1.0 : -1.0));
        out.push_back(XY{cx + k * std::cos(t), cy + k * std::sin(t)});
    }
    return out;
}

// The shape turned about the x axis and then the z axis.
Shape SolidBooleanTurned(Shape s, double ax, double az) {
    for (CVector& p : s.points) {
        const double y = p.y * std::cos(ax) - p.z * std::sin(ax);
        const double z = p.y * std::sin(ax) + p.z * std::cos(ax);
        p = CVector(p.x * std::cos(az) - y * std::sin(az), p.x * std::sin(az) + y * std::cos(az), z);
    }
    return s;
}

}  // namespace

// Large faces crossed by the planes of many small faces are traced through
// their two crossed edges only, and no cross section is made by a plane
// passing clear of the other body, nor for a face of a patch of faces that
// come near no face of the other body, and a face cut cleanly by a plane has
// its piece made directly; the results are those of tracing every face
// whole by every plane (the plain searches), bit for bit, for convex and
// star-shaped rims, upright and tilted bodies, spheres of small triangles
// and all three kinds.
TEST(SolidBoolean, SectionsThroughLargeFacesMatchWholeTracing) {
    struct Case {
        const char* name;
        Shape a;
        Shape b;
    };
    const Case cases[] = {
        {"cylinders", wng_test::Prism({SolidBooleanRing(0, 0, 1, 64, 0)}, 0, 2),
         wng_test::Prism({SolidBooleanRing(1, 0, 1, 64, 0)}, 0.5, 2.5)},
        {"cylinders of different sides", wng_test::Prism({SolidBooleanRing(0, 0, 1, 48, 0)}, 0, 2),
         wng_test::Prism({SolidBooleanRing(0.7, 0.4, 0.9, 37, 0)}, -0.5, 1.5)},
        {"stars", wng_test::Prism({SolidBooleanRing(0, 0, 1, 40, 0.3)}, 0, 2),
         wng_test::Prism({SolidBooleanRing(0.8, 0.3, 1, 36, 0.25)}, 0.5, 2.5)},
        {"tilted cylinders", SolidBooleanTurned(wng_test::Prism({SolidBooleanRing(0, 0, 1, 32, 0)}, 0, 2), 0.3, 0.2),
         SolidBooleanTurned(wng_test::Prism({SolidBooleanRing(1, 0, 1, 40, 0)}, 0.5, 2.5), -0.2, 0.5)},
        {"cylinder through a block with a hole", wng_test::BlockWithHole(),
         wng_test::Prism({SolidBooleanRing(1.5, 1.5, 0.8, 30, 0)}, -0.5, 1.5)},
        // Corners of the large faces on, and just off, the plane of a side
        // of the box.
        {"corners on a cutting plane", Box(0, 0, 0, 1.3, 1, 1),
         wng_test::Prism({SolidBooleanRing(1.3, 0.5, 0.3, 40, 0)}, 0.25, 1.5)},
        {"corners near a cutting plane", Box(0, 0, 0, 1.300003, 1, 1),
         wng_test::Prism({SolidBooleanRing(1.3, 0.5, 0.3, 40, 0)}, 0.25, 1.5)},
    };
    std::vector<std::pair<std::unique_ptr<CWNGBody>, std::unique_ptr<CWNGBody>>> pairs;
    std::vector<std::string> names;
    for (const Case& c : cases) {
        pairs.emplace_back(wng_test::ClosedBody(c.a), wng_test::ClosedBody(c.b));
        names.push_back(c.name);
    }
    // Two geodesic spheres of small triangular faces, the second moved; at
    // frequency 3 and this offset some face planes pass corners of the
    // other sphere just beyond the distance at which they count as lying
    // in them (sections closed through slivers).
    const struct {
        const char* name;
        int frequency;
        CVector offset;
    } spheres[] = {{"spheres", 2, CVector(9.0, 2.5, 1.5)},
                   {"spheres just missing corners", 3, CVector(10.0, 2.5, 1.5)},
                   // Most faces far from the other sphere, inside and outside
                   // it: kept or dropped by patches without their sections.
                   {"finer spheres", 4, CVector(9.0, 2.5, 1.5)},
                   {"spheres nearly one inside the other", 3, CVector(2.0, 1.5, 0.5)}};
    for (const auto& s : spheres) {
        auto a = std::make_unique<CWNGBody>();
        auto b = std::make_unique<CWNGBody>();
        a->MakeAlternateGiodesicPolyhedron(10.0, static_cast<unsigned short>(s.frequency), 4, 1);
        b->MakeAlternateGiodesicPolyhedron(10.0, static_cast<unsigned short>(s.frequency), 4, 1);
        MapBodyPositions(b.get(), [&](const CVector& p) { return p + s.offset; });
        wng_test::Refresh(b.get());
        b->SetCondition();
        pairs.emplace_back(std::move(a), std::move(b));
        names.push_back(s.name);
    }
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        const char* name = names[n].c_str();
        CWNGBody* a = pairs[n].first.get();
        CWNGBody* b = pairs[n].second.get();
        for (int k = 0; k < 3; ++k) {
            std::vector<double> corners[2];
            double volume[2] = {0.0, 0.0};
            for (int plain = 0; plain < 2; ++plain) {
                planar::SetPlainSearch(plain == 1);
                std::unique_ptr<CWNGShiki> r(a->MakeBoolean(static_cast<Boolean>(k), b, 1));
                planar::SetPlainSearch(false);
                ASSERT_TRUE(r) << name << " kind " << k;
                corners[plain] = SolidBooleanCorners(r.get());
                volume[plain] = SolidBooleanVolume(r.get());
            }
            EXPECT_GT(volume[0], 0.0) << name << " kind " << k;
            EXPECT_EQ(volume[0], volume[1]) << name << " kind " << k;
            EXPECT_TRUE(corners[0] == corners[1]) << name << " kind " << k;
        }
    }
}

namespace {

// An independent figure for booleans of convex bodies: a convex polyhedron
// as the corner lists of its faces, cut by half-spaces.
using SphereClipFace = std::vector<CVector>;
using SphereClipSolid = std::vector<SphereClipFace>;

SphereClipSolid SphereClipSolidOf(CWNGBody* b) {
    SphereClipSolid out;
    wng_walk::ForEachChild<CWNGFace>(b, [&](CWNGFace* f) {
        SphereClipFace face;
        wng_walk::ForEachChild<CWNGEdge>(f->getChldLoop(),
                                         [&](CWNGEdge* e) { face.push_back(e->getSttVrtx()->GetPosition()); });
        out.push_back(face);
    });
    return out;
}

// The part of the solid behind the plane through o with normal n, the cut
// closed by a face of the points where the plane meets the solid's faces.
SphereClipSolid SphereClipBehind(const SphereClipSolid& solid, const CVector& n, const CVector& o) {
    SphereClipSolid out;
    std::vector<CVector> cap;
    for (const SphereClipFace& face : solid) {
        SphereClipFace kept;
        for (std::size_t i = 0; i < face.size(); ++i) {
            const CVector& a = face[i];
            const CVector& b = face[(i + 1) % face.size()];
            const double da = n.GetInnerProduct(a - o);
            const double db = n.GetInnerProduct(b - o);
            if (da <= 0.0) kept.push_back(a);
            if (da == 0.0) cap.push_back(a);
            if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) {
                const CVector c = a + (b - a) * (da / (da - db));
                kept.push_back(c);
                cap.push_back(c);
            }
        }
        if (kept.size() >= 3) out.push_back(kept);
    }
    if (cap.size() < 3) return out;
    CVector centre;
    for (const CVector& p : cap) centre = centre + p;
    centre = centre / static_cast<double>(cap.size());
    const CVector u = (cap[0] - centre) / (cap[0] - centre).GetAbsolute();
    const CVector v = n * u;
    auto angle = [&](const CVector& p) { return std::atan2(v.GetInnerProduct(p - centre), u.GetInnerProduct(p - centre)); };
    std::sort(cap.begin(), cap.end(), [&](const CVector& p, const CVector& q) { return angle(p) < angle(q); });
    out.push_back(cap);
    return out;
}

// The volume of a convex solid: a pyramid from an inner point over each face.
double SphereClipVolume(const SphereClipSolid& solid) {
    CVector centre;
    int count = 0;
    for (const SphereClipFace& face : solid)
        for (const CVector& p : face) {
            centre = centre + p;
            ++count;
        }
    if (count == 0) return 0.0;
    centre = centre / static_cast<double>(count);
    double volume = 0.0;
    for (const SphereClipFace& face : solid) {
        CVector twice_area;
        for (std::size_t i = 0; i < face.size(); ++i) twice_area = twice_area + face[i] * face[(i + 1) % face.size()];
        const double area = twice_area.GetAbsolute() / 2.0;
        if (!(area > 0.0)) continue;
        volume += area * std::fabs((twice_area / (2.0 * area)).GetInnerProduct(centre - face[0])) / 3.0;
    }
    return volume;
}

// The volumes of the union, intersection and difference of two convex
// bodies, in the order of the boolean kinds: the intersection is the one
// body cut by the face planes of the other.
std::array<double, 3> SphereClipBooleanVolumes(CWNGBody* a, CWNGBody* b) {
    SphereClipSolid common = SphereClipSolidOf(a);
    wng_walk::ForEachChild<CWNGFace>(b, [&](CWNGFace* g) {
        common = SphereClipBehind(common, g->GetPlane().GetNormal(), g->GetPlane().GetOrigin());
    });
    const double va = SphereClipVolume(SphereClipSolidOf(a));
    const double vb = SphereClipVolume(SphereClipSolidOf(b));
    const double vi = SphereClipVolume(common);
    return {va + vb - vi, vi, va - vi};
}

}  // namespace

// Two geodesic spheres of radius 10 overlapping, the second moved: the
// planes of some faces of one pass a corner of the other just beyond the
// distance at which it counts as lying in them (at frequency 3 and offset
// x 12.5 also an edge whose two ends lie just beyond it on either side),
// or (offset x 11) an edge of one crosses a face of the other at about one
// degree.  Every kind gives one
// closed body (no open edge, partners consistent, one shell) with the
// volume of the exact polyhedral boolean, figured independently by cutting
// one sphere by the face planes of the other.
TEST(SolidBoolean, OverlappingGeodesicSpheresGiveOneClosedBody) {
    struct Case {
        int frequency;
        CVector offset;
    };
    const Case cases[] = {
        {3, CVector(10.0, 2.5, 1.5)},
        {4, CVector(10.0, 1.5, 0.5)},
        {5, CVector(9.0, 2.5, 0.5)},
        {3, CVector(12.5, 1.1, 1.3)},
        {3, CVector(11.0, 1.5, 1.5)},
    };
    for (const Case& c : cases) {
        auto a = std::make_unique<CWNGBody>();
        auto b = std::make_unique<CWNGBody>();
        a->MakeAlternateGiodesicPolyhedron(10.0, static_cast<unsigned short>(c.frequency), 4, 1);
        b->MakeAlternateGiodesicPolyhedron(10.0, static_cast<unsigned short>(c.frequency), 4, 1);
        MapBodyPositions(b.get(), [&](const CVector& p) { return p + c.offset; });
        wng_test::Refresh(b.get());
        b->SetCondition();
        const std::array<double, 3> expected = SphereClipBooleanVolumes(a.get(), b.get());
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "frequency " << c.frequency << " offset x " << c.offset.x << " kind " << k);
            std::unique_ptr<CWNGShiki> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 1));
            ASSERT_TRUE(r);
            EXPECT_EQ(SolidBooleanBodiesOf(r.get()).size(), 1u);
            ExpectSolidBoxes(r.get());
            // The corners of the result are rounded to the vector tolerance.
            EXPECT_NEAR(SolidBooleanVolume(r.get()), expected[k], 1e-3);
        }
    }
}

// Two cylinders of 32 and 40 sides tilted about two axes, their corners
// rounded to the vector tolerance (which leaves the sides out of plane by
// up to 1e-4), at sizes where that is small beside the model: every kind
// gives one closed body with the volume of the polyhedral boolean within
// what the sides out of plane allow.  (At a radius of a few units the sides
// are out of plane by more than the booleans' plane tolerance after the
// scaling of the operands, and the results are not closed.)
TEST(SolidBoolean, TiltedCylindersGiveOneClosedBody) {
    for (const double size : {10.0, 1000.0}) {
        auto a = wng_test::ClosedBody(
            Scaled(SolidBooleanTurned(wng_test::Prism({SolidBooleanRing(0, 0, 1, 32, 0)}, 0, 2), 0.3, 0.2), size));
        auto b = wng_test::ClosedBody(Scaled(
            SolidBooleanTurned(wng_test::Prism({SolidBooleanRing(1, 0, 1, 40, 0)}, 0.5, 2.5), -0.2, 0.5), size));
        const std::array<double, 3> expected = SphereClipBooleanVolumes(a.get(), b.get());
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "size " << size << " kind " << k);
            std::unique_ptr<CWNGShiki> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 1));
            ASSERT_TRUE(r);
            EXPECT_EQ(SolidBooleanBodiesOf(r.get()).size(), 1u);
            ExpectSolidBoxes(r.get());
            // Which side of a bent side counts is open to 1e-4 of its area.
            EXPECT_NEAR(SolidBooleanVolume(r.get()), expected[k], 1e-5 * expected[k]);
        }
    }
}
