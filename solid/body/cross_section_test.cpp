// Cross sections of bodies by planes, the knitting of section segments, the
// intersection of two faces and the canvas groups of faces.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/base/tolerance_guard.h"
#include "solid/body/cross_section_faces.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"

namespace {

CPlane Horizontal(double z) {
    CPlane p;
    p.setOrigin(CVector(0, 0, z));
    return p;
}

std::vector<CWNGDrawing*> PolygonsOf(CWNGDrawing* d) {
    std::vector<CWNGDrawing*> out;
    CWNGFoundation** list = d->MakeListOfPosterity(0x884, static_cast<CWNGFoundation**>(nullptr));
    for (int i = 0; list[i]; ++i) out.push_back(static_cast<CWNGDrawing*>(list[i]));
    delete[] list;
    return out;
}

CWNGFace* FaceWithNormal(CWNGBody* b, const CVector& n) {
    CWNGFace* found = nullptr;
    wng_walk::ForEachChild<CWNGFace>(b, [&](CWNGFace* f) {
        if (f->GetPlane().GetNormal() == n) found = f;
    });
    return found;
}

}  // namespace

TEST(CrossSection, CubeAtHalfHeightIsAUnitSquare) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    const std::unique_ptr<CWNGDrawing> s(cube->MakeCrossSection(Horizontal(0.5), 0, 1));
    ASSERT_TRUE(s);
    const std::vector<CWNGDrawing*> polygons = PolygonsOf(s.get());
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(wng_test::Points(polygons[0]).size(), 4u);
    EXPECT_NEAR(s->GetArea(), 1.0, 1e-9);
    EXPECT_EQ(polygons[0]->GetDirection(), 1);
    for (const XY& p : wng_test::Points(polygons[0])) {
        EXPECT_NEAR(std::fmin(std::fabs(p.x), std::fabs(p.x - 1)), 0.0, 1e-9);
        EXPECT_NEAR(std::fmin(std::fabs(p.y), std::fabs(p.y - 1)), 0.0, 1e-9);
    }
    // No information nodes are left on a section.
    CWNGFoundation** infos = s->MakeListOfPosterity(0x888, static_cast<CWNGFoundation**>(nullptr));
    EXPECT_EQ(infos[0], nullptr);
    delete[] infos;
}

TEST(CrossSection, BoxWithThroughHoleIsAnAnnulus) {
    auto block = wng_test::ClosedBody(wng_test::BlockWithHole());
    const std::unique_ptr<CWNGDrawing> s(block->MakeCrossSection(Horizontal(0.5), 0, 1));
    ASSERT_TRUE(s);
    const std::vector<CWNGDrawing*> annuli = wng_test::AnnuliOf(s.get());
    ASSERT_EQ(annuli.size(), 1u);
    EXPECT_EQ(wng_walk::ChildCount(annuli[0]), 2);
    EXPECT_NEAR(s->GetArea(), 8.0, 1e-9);
    EXPECT_TRUE(wng_test::OrientedAnnuli(s.get()));
}

TEST(CrossSection, FacesInThePlane) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    // The plane of the top face: only the top outline, with inclusion 1.
    const std::unique_ptr<CWNGDrawing> s(cube->MakeCrossSection(Horizontal(1.0), 1, 1));
    ASSERT_TRUE(s);
    EXPECT_EQ(wng_test::AnnuliOf(s.get()).size(), 1u);
    EXPECT_NEAR(s->GetArea(), 1.0, 1e-9);
    EXPECT_EQ(cube->MakeCrossSection(Horizontal(1.0), 0, 1), nullptr);
    EXPECT_EQ(cube->MakeCrossSection(Horizontal(1.0), 2, 1), nullptr);  // the top faces along the normal
    // A body that does not reach the plane, and one without faces.
    EXPECT_EQ(cube->MakeCrossSection(Horizontal(3.0), 3, 1), nullptr);
    CWNGBody empty;
    EXPECT_EQ(empty.MakeCrossSection(Horizontal(0.5), 3, 1), nullptr);
}

TEST(CrossSection, StepCutAtItsTread) {
    // A step: a lower block 2 x 1 x 1 with an upper block 1 x 1 x 1 on its
    // left half.  At the height of the tread the section is what lies just
    // above the plane: the upper block's foot.
    wng_test::Shape step;
    step.points = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 0, 1), CVector(1, 0, 1), CVector(1, 0, 2),
                   CVector(0, 0, 2), CVector(0, 1, 0), CVector(2, 1, 0), CVector(2, 1, 1), CVector(1, 1, 1),
                   CVector(1, 1, 2), CVector(0, 1, 2)};
    step.faces = {{{0, 1, 2, 3, 4, 5}}, {{6, 11, 10, 9, 8, 7}}, {{0, 6, 7, 1}}, {{1, 7, 8, 2}},
                  {{2, 8, 9, 3}},       {{3, 9, 10, 4}},       {{4, 10, 11, 5}}, {{5, 11, 6, 0}}};
    auto body = wng_test::ClosedBody(step);
    ASSERT_EQ(body->GetCondition() & CWNGBody::kClosed, CWNGBody::kClosed);
    ASSERT_NEAR(body->GetCapacity(), 3.0, 1e-12);
    const std::unique_ptr<CWNGDrawing> s(body->MakeCrossSection(Horizontal(1.0), 0, 1));
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->GetArea(), 1.0, 1e-9);
    const std::unique_ptr<CWNGDrawing> low(body->MakeCrossSection(Horizontal(0.5), 0, 1));
    ASSERT_TRUE(low);
    EXPECT_NEAR(low->GetArea(), 2.0, 1e-9);
}

// A plane passing a corner just beyond the distance at which the corner
// counts as lying in it cuts the faces whose other corners lie across the
// plane in slivers narrower than a figure point, which give no segment of
// their own; the section still closes, through one such face (a
// tetrahedron) or round the corner through two (a five-cornered body), and
// has the area of the true section (the slivers left out are below 1e-8).
// A plane running along an edge whose ends lie just beyond that distance on
// either side loses the two faces at the edge; the section closes along
// the edge, short of the true one by the strip between them (the edge's
// length times at most the distance at which a point lies on an outline).
TEST(CrossSection, PlaneJustMissingACornerStillClosesTheSection) {
    struct Case {
        const char* name;
        wng_test::Shape shape;
        double area;
        double tolerance;
    };
    auto tetrahedron = [](double h) {
        wng_test::Shape s;
        s.points = {CVector(0, 0, h), CVector(0, 1, -2), CVector(0, -1, -2), CVector(1, 0, 3)};
        s.faces = {{{0, 1, 2}}, {{0, 2, 3}}, {{0, 3, 1}}, {{1, 3, 2}}};
        return s;
    };
    auto five_corners = [](double h) {
        wng_test::Shape s;
        s.points = {CVector(0, 0, h), CVector(0, 1, -2), CVector(-0.05, 0, -2), CVector(0, -1, -2), CVector(1, 0, 3)};
        s.faces = {{{0, 1, 2}}, {{0, 2, 3}}, {{0, 3, 4}}, {{0, 4, 1}}, {{1, 3, 2}}, {{1, 4, 3}}};
        return s;
    };
    auto along_an_edge = [](double h) {
        wng_test::Shape s;
        s.points = {CVector(0, 0, -h), CVector(2, 0, h), CVector(1, -1, -1), CVector(1, -0.5, 1)};
        s.faces = {{{0, 1, 2}}, {{1, 0, 3}}, {{0, 2, 3}}, {{1, 3, 2}}};
        return s;
    };
    for (const double h : {0.0006, 0.0007, 0.001, 0.002}) {
        // A trapezoid from the edges at the corner (crossed at h / (2 + h)
        // of their length) to those at the far corner (crossed at 0.4).
        const double t = h / (2.0 + h);
        const double trapezoid = 0.2 * (1.2 + 2.0 * t);
        // The quadrilateral of the crossings of the four edges other than
        // the one between the two corners near the plane and the bottom.
        const double u = h / (1.0 + h), w = 1.0 / (1.0 + h);
        const XY q[4] = {{u, -u / 2.0}, {1.0, -0.75}, {1.0 + w, -1.0 + w}, {1.0, 0.0}};
        double quadrilateral = 0.0;
        for (int i = 0; i < 4; ++i) quadrilateral += (q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y) / 2.0;
        const Case cases[] = {{"tetrahedron", tetrahedron(h), trapezoid, 1e-6},
                              {"five corners", five_corners(h), trapezoid, 1e-6},
                              {"along an edge", along_an_edge(h), std::fabs(quadrilateral), 2.0 * 0.0005}};
        for (const Case& c : cases) {
            auto body = wng_test::ClosedBody(c.shape);
            const std::unique_ptr<CWNGDrawing> s(body->MakeCrossSection(Horizontal(0.0), 0, 1));
            ASSERT_TRUE(s) << c.name << " " << h;
            EXPECT_EQ(PolygonsOf(s.get()).size(), 1u) << c.name << " " << h;
            EXPECT_NEAR(std::fabs(s->GetArea()), c.area, c.tolerance) << c.name << " " << h;
        }
    }
}

TEST(CrossSection, AnnuliFromReversedPolygons) {
    {
        CWNGDrawing g(0x886);
        wng_test::Polygon(wng_test::Rect(0, 0, 4, 4), &g);
        wng_test::Polygon(wng_test::Reversed(wng_test::Rect(1, 1, 2, 2)), &g);
        EXPECT_EQ(g.ThereAreReversePolygon(), 1);
        EXPECT_EQ(g.MakeAnnulusIfItNeed(), 1);
        ASSERT_EQ(wng_walk::ChildCount(&g), 1);
        ASSERT_EQ(wng_test::AnnuliOf(&g).size(), 1u);
        EXPECT_NEAR(g.GetArea(), 15.0, 1e-9);
    }
    {
        CWNGDrawing g(0x886);
        wng_test::Polygon(wng_test::Rect(0, 0, 4, 4), &g);
        wng_test::Polygon(wng_test::Rect(1, 1, 2, 2), &g);
        EXPECT_EQ(g.MakeAnnulusIfItNeed(), 0);
        EXPECT_EQ(wng_walk::ChildCount(&g), 2);
        EXPECT_TRUE(wng_test::AnnuliOf(&g).empty());
    }
    {
        // A clockwise polygon that no rim holds stays where it is.
        CWNGDrawing g(0x886);
        wng_test::Polygon(wng_test::Rect(0, 0, 1, 1), &g);
        wng_test::Polygon(wng_test::Reversed(wng_test::Rect(5, 5, 6, 6)), &g);
        EXPECT_EQ(g.MakeAnnulusIfItNeed(), 1);
        EXPECT_EQ(wng_walk::ChildCount(&g), 2);
    }
}

TEST(CrossSection, IntersectionOfTwoFaces) {
    auto flat = wng_test::ClosedBody(wng_test::Box(0, 0, -1, 2, 2, 0));
    auto wall = wng_test::ClosedBody(wng_test::Box(1, -1, -1, 3, 3, 1));
    CWNGFace* top = FaceWithNormal(flat.get(), CVector(0, 0, 1));
    CWNGFace* side = FaceWithNormal(wall.get(), CVector(-1, 0, 0));
    ASSERT_TRUE(top && side);
    const std::unique_ptr<CWNGDrawing> x(top->MakeIntersection(side));
    ASSERT_TRUE(x);
    // The segment runs along y over the top face: from y = 0 to y = 2.
    CWNGFoundation** lines = x->MakeListOfPosterity(0x883, static_cast<CWNGFoundation**>(nullptr));
    ASSERT_TRUE(lines[0]);
    const std::vector<XY> pts = wng_test::Points(static_cast<CWNGDrawing*>(lines[0]));
    delete[] lines;
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(XYGetAbsolute(XYsubtract(pts[0], pts[1])), 2.0, 1e-6);

    // Faces meeting only along an edge line do not straddle each other.
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    auto beside = wng_test::ClosedBody(wng_test::Box(1, 0, 0, 2, 1, 1));
    CWNGFace* a = FaceWithNormal(cube.get(), CVector(0, 0, 1));
    CWNGFace* b = FaceWithNormal(beside.get(), CVector(-1, 0, 0));
    EXPECT_EQ(a->MakeIntersection(b), nullptr);
    // Parallel faces.
    CWNGFace* bottom = FaceWithNormal(cube.get(), CVector(0, 0, -1));
    EXPECT_EQ(a->MakeIntersection(bottom), nullptr);
}

TEST(CrossSection, AnchoredIntersectionLine) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    CWNGFace* front = FaceWithNormal(cube.get(), CVector(0, -1, 0));
    ASSERT_TRUE(front);
    const CLine l = front->GetIntersection(Horizontal(0.5));
    // On the face, at height 0.5, along z x n.
    EXPECT_NEAR(l.getOrigin().z, 0.5, 1e-9);
    EXPECT_NEAR(l.getOrigin().y, 0.0, 1e-9);
    EXPECT_TRUE(l.getVector() == CVector(1, 0, 0));
    // Through the face's bottom edge: anchored on one of its vertices.
    const CLine e = front->GetIntersection(Horizontal(0.0));
    EXPECT_NEAR(e.getOrigin().z, 0.0, 1e-12);
    EXPECT_NEAR(std::fmin(std::fabs(e.getOrigin().x), std::fabs(e.getOrigin().x - 1)), 0.0, 1e-12);
}

TEST(CrossSection, SectionsOfGroupsAsFacesAndOnACanvas) {
    CWNGShiki group;
    for (double x : {0.0, 3.0}) {
        CWNGBody* b = group.AddObject();
        wng_test::Build(b, wng_test::Box(x, 0, 0, x + 1, 2, 1));
        b->SetName("box");
    }
    std::unique_ptr<CWNGShiki> faces(group.MakeCrossSectionFace(Horizontal(0.5), 0));
    ASSERT_TRUE(faces);
    ASSERT_EQ(wng_walk::ChildCount(faces.get()), 2);
    EXPECT_EQ(wng_test::Faces(faces.get()), 2);
    EXPECT_TRUE(faces->getChldBody()->GetName() == CString("box"));
    EXPECT_NEAR(faces->GetVolume().GetMax().x, 4.0, 1e-9);

    auto holder = wng_test::ClosedBody(wng_test::Box(-5, -5, 0.5, 5, 5, 0.6));
    CWNGFace* under = FaceWithNormal(holder.get(), CVector(0, 0, -1));
    ASSERT_TRUE(under);
    group.MakeCrossSectionDraw(under, 0);
    ASSERT_TRUE(under->GetDrawing());
    EXPECT_EQ(wng_walk::ChildCount(under->GetDrawing()), 2);
    EXPECT_NEAR(under->GetDrawing()->GetArea(), 4.0, 1e-9);
}

namespace {

// A face whose figures cannot be made.
class FailingFace : public CWNGFace {
public:
    using CWNGFace::CWNGFace;
    CWNGDrawing* MakeDrawing(unsigned short) const override { SOLID_RAISE(SolidText::kBadArgument); }
    using CWNGFace::MakeDrawing;
};

}  // namespace

TEST(CrossSection, FigureToleranceComesBackToTheCallersValue) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    {
        Dif::CErrorGuard mine(CWNGDrawing::Tolerance, 5);
        const std::unique_ptr<CWNGDrawing> s(cube->MakeCrossSection(Horizontal(0.5), 0, 1));
        EXPECT_TRUE(s);
        EXPECT_EQ(CWNGDrawing::Tolerance.GetCode(), 5);

        // Also when the section leaves with an exception.
        CWNGBody body;
        FailingFace* f = new FailingFace();
        body.SetAsChild(f);
        CWNGLoop* loop = f->AddObject();
        for (const CVector& p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 0, 1), CVector(0, 0, 1)}) {
            CWNGVertex* v = new CWNGVertex(p);
            body.getpVertex()->SetAsChild(v);
            loop->AddObject(v);
        }
        loop->setNormal();
        f->setCoodinate();
        CWNGDrawing list(0x886);
        EXPECT_THROW(f->MakeIntersectionListSub(&list, Horizontal(0.5)), CExcept);
        EXPECT_EQ(CWNGDrawing::Tolerance.GetCode(), 5);
    }
    EXPECT_EQ(CWNGDrawing::Tolerance.GetCode(), 4);
}

TEST(CrossSection, CanvasGroupsForANodePath) {
    CWNGShiki group;
    group.SetName("site");
    CWNGBody* body = group.AddObject();
    body->SetName("house");
    wng_test::Build(body, wng_test::UnitCube());
    CWNGFace* face = body->getChldFace();
    CWNGDrawing* g1 = face->SearchStoreDrawingGroup(body, CString("plan"));
    ASSERT_TRUE(g1);
    EXPECT_TRUE(g1->GetName() == CString("house"));
    ASSERT_TRUE(g1->getPrntDraw());
    EXPECT_TRUE(g1->getPrntDraw()->GetName() == CString("plan"));
    // The same path finds the same group again.
    EXPECT_EQ(face->SearchStoreDrawingGroup(body, CString("plan")), g1);
    EXPECT_EQ(wng_walk::ChildCount(face->GetDrawing()), 1);
    EXPECT_EQ(face->SearchStoreDrawingGroup(nullptr, CString("plan")), nullptr);

    CWNGDrawing* figure = new CWNGDrawing(0x884);
    figure->SetSquere(0, 0, 1, 1);
    EXPECT_EQ(face->SetNewDrawingGroup(figure, CString("plan")), g1->getPrntDraw());
}

namespace {

// A plane through o with the unit normal n.
CPlane PlaneThrough(const CVector& o, const CVector& n) {
    const CVector a = std::fabs(n.x) < 0.9 ? CVector(1, 0, 0) : CVector(0, 1, 0);
    const CVector x = (a * n).GetUnit();
    return CPlane(o, x, n * x, n);
}

// The sections through a table of the faces' boxes are those of the walk
// over every face, to the bit, whatever classes an earlier walk left:
// planes through a geodesic sphere at many tilts and depths, planes lying
// in its faces, and planes just inside and just beyond the on-plane
// distance of a box's faces, with each inclusion of the faces lying in the
// plane.
TEST(CrossSection, FaceTableGivesTheSectionsOfTheWholeWalk) {
    CWNGBody sphere;
    sphere.MakeAlternateGiodesicPolyhedron(10.0, 4, 4, 1);
    sphere.SetCondition();
    auto box = wng_test::ClosedBody(wng_test::Box(0, 0, 0, 2, 3, 4));
    auto digest = [](CWNGDrawing* d) {
        planar_cases::Digest h;
        if (d) h.AddFigure(d);
        return h.Value();
    };
    std::vector<std::pair<CWNGBody*, CPlane>> cuts;
    for (int i = 0; i < 40; ++i) {
        const double a = 0.37 * i, b = 0.23 * i + 0.1;
        const CVector n(std::cos(a) * std::sin(b), std::sin(a) * std::sin(b), std::cos(b));
        cuts.emplace_back(&sphere, PlaneThrough(n * (9.8 * std::sin(0.7 * i)), n));
    }
    int faces = 0;
    wng_walk::ForEachChild<CWNGFace>(&sphere, [&](CWNGFace* f) {
        if (faces++ % 11 == 0) cuts.emplace_back(&sphere, f->GetPlane());
    });
    for (const double z : {0.0, 0.0004, 0.0006, 2.0, 3.9996, 4.0, 4.0004}) cuts.emplace_back(box.get(), Horizontal(z));
    wng_walk::ForEachChild<CWNGFace>(box.get(), [&](CWNGFace* f) { cuts.emplace_back(box.get(), f->GetPlane()); });
    const cross_section_faces::FaceTable sphere_faces(&sphere), box_faces(box.get());
    int made = 0;
    for (const auto& [body, plane] : cuts)
        for (int inclusion : {0, 1, 2, 3}) {
            const cross_section_faces::FaceTable& table = body == &sphere ? sphere_faces : box_faces;
            const std::unique_ptr<CWNGDrawing> whole(body->MakeCrossSection(plane, inclusion, 1));
            // Every class left by the walk made wrong: the section through
            // the table reads only the classes it makes.
            wng_walk::ForEachChild<CWNGFace>(body, [](CWNGFace* f) {
                f->setFlag(CPlane::kOnPlane);
                wng_walk::ForEachChild<CWNGLoop>(f, [](CWNGLoop* loop) {
                    loop->setFlag(CPlane::kOnPlane);
                    wng_walk::ForEachChild<CWNGEdge>(loop, [](CWNGEdge* e) {
                        e->setFlag(CPlane::kOnPlane);
                        if (CWNGVertex* v = e->getSttVrtx()) v->setFlag(CPlane::kOnPlane);
                    });
                });
            });
            const std::unique_ptr<CWNGDrawing> through(cross_section_faces::CrossSection(body, plane, inclusion, &table));
            EXPECT_EQ(whole == nullptr, through == nullptr);
            EXPECT_EQ(digest(whole.get()), digest(through.get()));
            made += whole ? 1 : 0;
        }
    EXPECT_GT(made, 100);
}

}  // namespace
