// Silhouette faces of bodies and the figures they turn into.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_family.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// Follows the fore links until they lead back to first, so the faces must form a closed ring. A
// null first, as when nothing faces the viewer, gives an empty vector.
std::vector<CWNGFace*> Ring(CWNGFace* first) {
    std::vector<CWNGFace*> out;
    if (!first) return out;
    CTree* f = first;
    do {
        out.push_back(static_cast<CWNGFace*>(f));
        f = f->getForeLink();
    } while (f != first);
    return out;
}

// Deletes a ring of unlinked faces.
void DeleteRing(CWNGFace* first) {
    // Ring gathers all pointers before the first delete, so no link is read from a deleted face.
    for (CWNGFace* f : Ring(first)) delete f;
}

// A viewer body whose frame looks along z.
CWNGBody Viewer(const CVector& z) { return CWNGBody(CCoodinate(CVector(), CVector(), CVector(), z)); }

TEST(SilhouetteFace, CubeAlongItsAxisIsASquare) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    CWNGBody viewer = Viewer(CVector(0, 0, 1));
    // The 1 goes with a viewer that has only a direction; the test with an eye point passes 0.
    CWNGFace* first = viewer.GetSilhouetteFace(cube.get(), 1);
    const std::vector<CWNGFace*> faces = Ring(first);
    ASSERT_EQ(faces.size(), 1u);
    // The face hangs below no parent, so the test has to delete it itself.
    EXPECT_EQ(first->getPrnt(), nullptr);
    CWNGLoop* loop = first->getChldLoop();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetVertexSize(), 4);
    EXPECT_NEAR(loop->GetArea(viewer.GetDirection()), 1.0, 1e-12);
    // The rim vertices are copies in the viewer's vertex list.
    EXPECT_EQ(wng_test::Vertices(&viewer), 4);
    EXPECT_EQ(first->GetFTransparency(), 0);
    DeleteRing(first);
}

TEST(SilhouetteFace, CubeAlongItsDiagonalIsAHexagon) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    const CVector diagonal = CVector(1, 1, 1).GetUnit();
    CWNGBody viewer = Viewer(diagonal);
    CWNGFace* first = viewer.GetSilhouetteFace(cube.get(), 1);
    ASSERT_EQ(Ring(first).size(), 1u);
    CWNGLoop* loop = first->getChldLoop();
    // Along the diagonal two opposite corners fall on the centre of the figure and the other six
    // form its rim.
    EXPECT_EQ(loop->GetVertexSize(), 6);
    // The projected area of a unit cube along its diagonal.
    EXPECT_NEAR(loop->GetArea(viewer.GetDirection()), std::sqrt(3.0), 1e-9);
    // Edge flags: the six rim edges (both sides) taken, the three edges
    // between front faces passed, the three between back faces never seen.
    const CWNGArray<CWNGEdge> edges(cube.get(), 0x200);
    int rim = 0, passed = 0, unseen = 0;
    for (int i = 0; i < edges.count; ++i) {
        const int flag = edges.items[i]->getFlag();
        rim += flag == 17;
        passed += flag == 0;
        unseen += flag == 136;
    }
    // The array holds both sides of an edge, so 12 edges give 24 entries: 6 rim edges make 12, and
    // the 3 front and 3 back edges make 6 each.
    EXPECT_EQ(rim, 12);
    EXPECT_EQ(passed, 6);
    EXPECT_EQ(unseen, 6);
    DeleteRing(first);
}

TEST(SilhouetteFace, ViewFromAPointSeesTheNearFaces) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    // From (0.5, 0.5, 10) only the top faces the eye.
    CWNGBody viewer(CCoodinate(CVector(0.5, 0.5, 10), CVector(1, 0, 0), CVector(0, 1, 0), CVector()));
    CWNGFace* first = viewer.GetSilhouetteFace(cube.get(), 0);
    ASSERT_EQ(Ring(first).size(), 1u);
    // The eye is 9 above the plane z = 1 but on the inner side of each side face, for example 0.5
    // - 1 = -0.5 for x = 1. The rim is therefore the top's own four edges.
    EXPECT_EQ(first->getChldLoop()->GetVertexSize(), 4);
    DeleteRing(first);
}

TEST(SilhouetteFace, SingleFaceIsClonedWhenItFacesTheView) {
    CWNGBody sheet;
    const CVector p[] = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0)};
    // The corners run counter-clockwise about +z, so the sheet faces the viewer looking along +z
    // and turns its back on the one along -z, which gets null.
    sheet.makePolygon(3, p);
    CWNGBody up = Viewer(CVector(0, 0, 1));
    CWNGFace* clone = up.GetSilhouetteFace(&sheet, 1);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, sheet.getChldFace());
    EXPECT_EQ(wng_test::Vertices(&up), 3);
    delete clone;
    CWNGBody down = Viewer(CVector(0, 0, -1));
    EXPECT_EQ(down.GetSilhouetteFace(&sheet, 1), nullptr);
}

TEST(SilhouetteBody, TakesTheSilhouetteOfEveryBodyOfAGroup) {
    using namespace wng_test_family;
    MyShiki group;
    wng_test::Build(group.AddObject(), wng_test::Box(0, 0, 0, 1, 1, 1));
    wng_test::Build(group.AddObject(), wng_test::Box(3, 0, 0, 5, 2, 1));
    MyBody viewer;
    // Unlike GetSilhouetteFace, this hangs the faces below the viewer, so there is no ring to
    // delete here.
    viewer.makeSilhouetteBody(&group);
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(&viewer);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_NEAR(faces[0]->getChldLoop()->GetArea(), 1.0, 1e-12);
    // The second box measures 2 by 2 by 1, so 4 comes out only when it is seen along z; along x or
    // y it would be 2.
    EXPECT_NEAR(faces[1]->getChldLoop()->GetArea(), 4.0, 1e-12);
    ExpectFamily(&viewer, false);
}

TEST(SilhouetteFigure, FaceBecomesItsOutlineOnTheCanvas) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    CWNGBody viewer = Viewer(CVector(1, 1, 1).GetUnit());
    viewer.makeSilhouetteBody(cube.get());
    CWNGFace* face = viewer.getChldFace();
    ASSERT_NE(face, nullptr);
    // The outline moves into the face's drawing and the loops are deleted, which is why the face
    // has no child afterwards.
    face->translateSilhouetteFigure();
    EXPECT_EQ(face->getChld(), nullptr);
    ASSERT_NE(face->GetDrawing(), nullptr);
    CWNGFoundation** polygons = face->GetDrawing()->MakeListOfPosterity(0x884, static_cast<CWNGFoundation**>(nullptr));
    ASSERT_NE(polygons[0], nullptr);
    const CWNGDrawing* hexagon = static_cast<CWNGDrawing*>(polygons[0]);
    EXPECT_EQ(polygons[1], nullptr);
    // Only the array is released. The hexagon stays in the face's drawing and is still read below.
    delete[] polygons;
    EXPECT_EQ(wng_walk::Children<CWNGDrawing>(hexagon).size(), 6u);
    // The absolute value leaves open which way round the polygon runs.
    EXPECT_NEAR(std::fabs(hexagon->GetArea()), std::sqrt(3.0), 1e-3);
}

TEST(SilhouetteFigure, AFaceOfNoAreaLeavesNoCanvas) {
    CWNGBody body;
    CWNGFace* face = body.AddObject();
    CWNGLoop* loop = face->AddObject();
    // The three points lie on one line, so the loop encloses nothing.
    for (const CVector& p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, 0, 0)}) {
        CWNGVertex* v = new CWNGVertex(p);
        body.getpVertex()->SetAsChild(v);
        loop->AddObject(v);
    }
    face->translateSilhouetteFigure();
    // No polygon with an area remains, the canvas ends up without children, and the face drops and
    // deletes it.
    EXPECT_EQ(face->GetDrawing(), nullptr);
    EXPECT_EQ(face->getChld(), nullptr);
}

}  // namespace
