// Silhouettes of bodies and groups, the silhouette tube with its cover and
// extrusion, splitting a body into faces, and the side test of figures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"

namespace {

// Checks silhouettes, tubes, covers and side marks on small solids and figures whose areas,
// volumes and corner counts can be worked out by hand. The helper here makes a frame from an
// origin and a view direction, and the silhouette and tube tests look through such frames. Results
// that the caller owns go into smart pointers, and the tests also pin down when a call gives null
// and when it gives an empty object.
CCoodinate Looking(const CVector& origin, const CVector& z) {
    CCoodinate f;
    f.setCoodinate(origin, CVector(), CVector(), z);
    return f;
}

// Adding up the volumes of the bodies under g lets a test check the total without depending on how
// it is shared out among them.
double FigureProjectionVolume(CTree* g) {
    double v = 0.0;
    const CWNGArray<CWNGBody> bodies(g, 0x1000);
    for (int i = 0; i < bodies.count; ++i) v += bodies.items[i]->GetCapacity();
    return v;
}

}  // namespace

TEST(Silhouette, CubeAlongAnAxisAndAlongTheDiagonal) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    struct Case {
        const char* name;
        CCoodinate frame;
        int near_cut;
        double area;
        std::size_t points;
    };
    // Along the diagonal three faces of the unit cube are seen, each shrunk to 1/sqrt(3) of its
    // area, which makes sqrt(3) together. Six of the eight corners form the rim, and the two on
    // the diagonal fall inside it.
    const Case cases[] = {
        {"z below, cut at the frame", Looking(CVector(0, 0, -5), CVector(0, 0, 1)), 0, 1.0, 4},
        {"z, cut near the ground", Looking(CVector(0, 0, 0), CVector(0, 0, 1)), 1, 1.0, 4},
        {"space diagonal", Looking(CVector(-3, -3, -3), CVector(1, 1, 1).GetUnit()), 1, std::sqrt(3.0), 6},
        // The box centre behind the frame, which lies away from the world
        // origin: the ground must still lie behind the body.
        {"behind an offset frame", Looking(CVector(0, 0, 100), CVector(0, 0, 1)), 1, 1.0, 4},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CWNGDrawing> s(cube->MakeSilhouette(c.frame, c.near_cut));
        ASSERT_TRUE(s) << c.name;
        EXPECT_NEAR(s->GetArea(), c.area, 1e-6) << c.name;
        CWNGFoundation** rims = s->MakeListOfPosterity(0x884, static_cast<CWNGFoundation**>(nullptr));
        // The first entry is checked before use, because Points needs a figure to walk.
        ASSERT_TRUE(rims[0]) << c.name;
        EXPECT_EQ(wng_test::Points(static_cast<CWNGDrawing*>(rims[0])).size(), c.points) << c.name;
        // Only the array is freed here; the figures it lists still belong to s.
        delete[] rims;
    }
    // The box centre lies at -99.5 as seen from the frame at z = -100, so the ground has to be
    // measured from the centre. The near cut then still finds the whole unit square.
    auto far = wng_test::ClosedBody(wng_test::Box(0, 0, -200, 1, 1, -199));
    std::unique_ptr<CWNGDrawing> s(far->MakeSilhouette(Looking(CVector(0, 0, -100), CVector(0, 0, 1)), 1));
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->GetArea(), 1.0, 1e-6);
    // Wholly behind the frame and cut at the frame: nothing.
    EXPECT_EQ(far->MakeSilhouette(Looking(CVector(0, 0, -100), CVector(0, 0, 1)), 0), nullptr);
}

TEST(Silhouette, ConcaveBodyAndGroups) {
    auto l = wng_test::ClosedBody(wng_test::LPrism());
    ASSERT_EQ(l->GetCondition(), 7);
    std::unique_ptr<CWNGDrawing> top(l->MakeSilhouette(Looking(CVector(0, 0, -5), CVector(0, 0, 1)), 0));
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->GetArea(), 3.0, 1e-6);
    // The same solid seen along y covers 2 instead of 3, so the view direction, and not just the
    // shape, is tested.
    std::unique_ptr<CWNGDrawing> side(l->MakeSilhouette(Looking(CVector(0, -5, 0), CVector(0, 1, 0)), 0));
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->GetArea(), 2.0, 1e-6);

    CWNGShiki group;
    // The boxes span x from 0 to 1 and from 0.5 to 1.5. Their union covers 1.5, where a plain sum
    // would give 2, and a single annulus shows that they were really joined.
    for (double x : {0.0, 0.5}) {
        CWNGBody* b = group.AddObject();
        wng_test::Build(b, wng_test::Box(x, 0, 0, x + 1, 1, 1));
        b->SetCondition();
    }
    const CCoodinate down = Looking(CVector(0, 0, -5), CVector(0, 0, 1));
    std::unique_ptr<CWNGDrawing> g(group.MakeSilhouette(down, 0));
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->GetArea(), 1.5, 1e-6);
    EXPECT_EQ(wng_test::AnnuliOf(g.get()).size(), 1u);

    // This asks one member alone, while the group call below must also end with one face although
    // it has two members.
    std::unique_ptr<CWNGBody> faces(group.getChldBody()->MakeSilhouetteFace(down, 0));
    ASSERT_TRUE(faces);
    EXPECT_EQ(wng_test::Faces(faces.get()), 1);
    std::unique_ptr<CWNGShiki> united(group.MakeSilhouetteFace(down, 0));
    ASSERT_TRUE(united);
    EXPECT_EQ(wng_test::Faces(united.get()), 1);
    // An empty group gives a group without children, not null.
    CWNGShiki empty;
    std::unique_ptr<CWNGShiki> none(empty.MakeSilhouetteFace(down, 0));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getChld(), nullptr);
}

TEST(SilhouetteTube, ClosedOpenAndConcaveBodies) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    // The ground lies 2 below the unit cube, whose top is at z = 1, so a tube from the ground to
    // the top has a volume of 1 x 3 = 3.
    const CCoodinate ground = Looking(CVector(0, 0, -2), CVector(0, 0, 1));
    std::unique_ptr<CWNGShiki> tube(cube->MakeSilhouetteTube(ground));
    ASSERT_TRUE(tube);
    ASSERT_EQ(wng_walk::ChildCount(tube.get()), 1);
    CWNGBody* t = tube->getChldBody();
    // No open edges and matching partners show that the tube is a closed solid, which its volume
    // and its sections depend on.
    EXPECT_EQ(wng_test::OpenEdges(t), 0);
    EXPECT_TRUE(wng_test::PartnersConsistent(t));
    EXPECT_NEAR(t->GetCapacity(), 3.0, 1e-9);
    // The first face of the tube is its bottom, which looks away from the body.
    EXPECT_TRUE(t->getChldFace()->GetPlane().GetNormal() == CVector(0, 0, -1));

    wng_test::Shape lidless = wng_test::UnitCube();
    // Without its last face the cube is no longer closed, and the result must be a group with no
    // tube in it.
    lidless.faces.pop_back();
    auto open = wng_test::ClosedBody(lidless);
    std::unique_ptr<CWNGShiki> none(open->MakeSilhouetteTube(ground));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getChld(), nullptr);

    // A concave body: one tube per face turned up.
    auto l = wng_test::ClosedBody(wng_test::LPrism());
    std::unique_ptr<CWNGShiki> tubes(l->MakeSilhouetteTube(ground));
    ASSERT_TRUE(tubes);
    EXPECT_EQ(wng_walk::ChildCount(tubes.get()), 1);
    // The L covers 3 seen from above, and the tube is again 3 high, which gives 9.
    EXPECT_NEAR(FigureProjectionVolume(tubes.get()), 9.0, 1e-9);
}

TEST(SilhouetteTube, CoverAndDeconstruction) {
    wng_test::Shape lidless = wng_test::UnitCube();
    lidless.faces.pop_back();
    auto open = wng_test::ClosedBody(lidless);
    // The cover must fill the hole with one loop of four corners and face outwards, here upwards,
    // since the missing face was the top.
    CWNGFace* cover = open->CoverTornBody();
    ASSERT_TRUE(cover);
    EXPECT_EQ(wng_walk::ChildCount(cover), 1);
    EXPECT_EQ(cover->getChldLoop()->GetVertexSize(), 4);
    EXPECT_EQ(wng_test::OpenEdges(open.get()), 0);
    EXPECT_TRUE(cover->GetPlane().GetNormal() == CVector(0, 0, 1));
    EXPECT_EQ(open->CoverTornBody(), nullptr);  // nothing left open

    // A tube open at both ends: one cover face with two loops.
    wng_test::Shape pipe = wng_test::UnitCube();
    // Taking off two faces leaves two separate holes, which one cover face closes with two loops.
    pipe.faces.pop_back();
    pipe.faces.pop_back();
    auto both = wng_test::ClosedBody(pipe);
    CWNGFace* two = both->CoverTornBody();
    ASSERT_TRUE(two);
    EXPECT_EQ(wng_walk::ChildCount(two), 2);

    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    std::unique_ptr<CWNGShiki> parts(cube->DeconstructBody());
    ASSERT_TRUE(parts);
    EXPECT_EQ(wng_walk::ChildCount(parts.get()), 6);
    wng_walk::ForEachChild<CWNGBody>(parts.get(), [](CWNGBody* b) { EXPECT_EQ(wng_test::Faces(b), 1); });
    // The release has to come before the end of the test, or cube and parts would both delete the
    // same body.
    cube.release();  // the body itself became the last part
    // A body without faces has nothing to split, and the answer is null, not an empty group.
    CWNGBody single;
    EXPECT_EQ(single.DeconstructBody(), nullptr);
}

TEST(SideOfALine, PointsPolygonsAndGroups) {
    const CVector origin(0, 0, 0);
    // The line is the x axis, so the sign of y tells the side: above gives 4, below gives 2, and
    // on the line gives 1.
    const CVector along(1, 0, 0);
    CWNGDrawing straddling(0x884);
    straddling.SetSquere(0, -1, 1, 1);
    // Corners at y = -1 give 2 and corners at y = 1 give 4, and together they make 6. The flag of
    // the figure must hold the same value as the answer.
    EXPECT_EQ(straddling.checkDrawing(origin, along), 6);
    EXPECT_EQ(straddling.getFlag(), 6);
    CWNGDrawing touching(0x884);
    touching.SetSquere(0, 0, 1, 1);
    // The two corners on the line give 1, which does not weaken the 4 of the other two.
    EXPECT_EQ(touching.checkDrawing(origin, along), 4);
    CWNGDrawing right(0x884);
    right.SetSquere(0, -2, 1, -1);
    EXPECT_EQ(right.checkDrawing(origin, along), 2);
    // Both ends of the segment have y = 0, so no side is found and the starting value 1 remains.
    CWNGDrawing on(0x883);
    on.SetSegment(XY{-1, 0}, XY{3, 0});
    EXPECT_EQ(on.checkDrawing(origin, along), 1);

    // Neither square crosses the line, but one lies on each side, so the 6 can come only from
    // combining the children's marks.
    CWNGDrawing group(0x886);
    wng_test::Polygon(wng_test::Rect(0, 1, 1, 2), &group);
    wng_test::Polygon(wng_test::Rect(0, -2, 1, -1), &group);
    EXPECT_EQ(group.checkDrawing(origin, along), 6);
    CWNGDrawing lefts(0x886);
    wng_test::Polygon(wng_test::Rect(0, 1, 1, 2), &lefts);
    // The annulus puts polygons one level deeper, so the marks must come up through two groupings;
    // its hole also lies above the line and leaves the answer at 4.
    wng_test::Annulus({wng_test::Rect(0, 3, 4, 6), wng_test::Reversed(wng_test::Rect(1, 4, 2, 5))}, &lefts);
    EXPECT_EQ(lefts.checkDrawing(origin, along), 4);
    CWNGDrawing points(0x882);
    // A single point at y = -3 takes the branch for point figures and passes its mark 2 straight
    // up.
    points.AddNode(XY{5, -3});
    EXPECT_EQ(points.checkDrawing(origin, along), 2);
}
