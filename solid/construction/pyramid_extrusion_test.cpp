// Pyramids, extrusion of a face inside its body and prisms over sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_family.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// The volume of a closed body, its box and condition brought up to date.
double PyramidExtrusionVolume(CWNGBody& body) {
    body.SetMinMaxBox(1);
    return body.GetCapacity();
}

// The top face (normal +z at the greatest height) of a body.
CWNGFace* PyramidExtrusionTopFace(CWNGBody& body) {
    CWNGFace* top = nullptr;
    // The origin's height stands for the height of the whole face, which holds for horizontal
    // faces only. On equal heights the first face wins, and without an upward face the result is
    // null.
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(&body))
        if (f->GetPlane().GetNormal().z > 0.5 && (!top || f->GetPlane().GetOrigin().z > top->GetPlane().GetOrigin().z))
            top = f;
    return top;
}

// A sheet facing down (clockwise seen from above) over a rectangle at z0.
CWNGFace* DownSheet(CWNGBody& body, double w, double h, double z0) {
    // This order gives the normal -z, so an apex above the sheet lies behind it. MakePyramid(apex)
    // builds only on that side.
    const CVector p[] = {CVector(0, 0, z0), CVector(0, h, z0), CVector(w, h, z0), CVector(w, 0, z0)};
    return body.makePolygon(4, p);
}

TEST(Pyramid, OverASheetIsClosedWithAThirdOfBaseTimesHeight) {
    CWNGBody body;
    DownSheet(body, 3, 2, 0);
    body.MakePyramid(CVector(1, 1, 4));
    // The sheet stays as the base and each of its four edges gets a triangle: 1 + 4 = 5.
    EXPECT_EQ(wng_test::Faces(&body), 5);
    EXPECT_EQ(wng_test::OpenEdges(&body), 0);
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));
    EXPECT_EQ(body.SetCondition(), 3);
    EXPECT_NEAR(PyramidExtrusionVolume(body), 3.0 * 2.0 * 4.0 / 3.0, 1e-9);
    // Each side's frame starts at the apex.
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(&body))
        if (f != body.getChldFace()) {
            EXPECT_NEAR(f->GetPlane().GetOrigin().z, 4.0, 1e-12);
        }
}

TEST(Pyramid, ApexInFrontOfTheSheetOrAPartneredBaseMakesNothing) {
    CWNGBody body;
    DownSheet(body, 1, 1, 0);
    // The sheet faces down, so a point below it is in front and the call returns before adding
    // anything.
    body.MakePyramid(CVector(0.5, 0.5, -1));
    EXPECT_EQ(wng_test::Faces(&body), 1);
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    // The cube's first face is its side y = 0; the apex lies behind it.
    cube->MakePyramid(CVector(0.5, 0.5, 0.5));
    // All edges of the cube have partners already. Taking them for new sides would tear them from
    // their neighbours, so the call has to leave faces and partners alone.
    EXPECT_EQ(wng_test::Faces(cube.get()), 6);
    EXPECT_TRUE(wng_test::PartnersConsistent(cube.get()));
}

TEST(Pyramid, OnACubesTopMergesTheTriangleInTheSidesPlane) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    // The apex lies in the plane x = 1, half a unit above the top. Its triangle on that side
    // therefore has the same normal as the side face and is merged into it.
    cube->MakePyramid(PyramidExtrusionTopFace(*cube), CVector(1, 0.5, 1.5));
    // The top gives way to four triangles, 6 - 1 + 4 = 9, and the merge takes one away.
    EXPECT_EQ(wng_test::Faces(cube.get()), 8);
    EXPECT_TRUE(wng_test::PartnersConsistent(cube.get()));
    EXPECT_EQ(cube->SetCondition() & CWNGBody::kClosed, CWNGBody::kClosed);
    // The unit cube plus a pyramid of base 1 and height 0.5: 1 + 0.5 / 3 = 7/6.
    EXPECT_NEAR(PyramidExtrusionVolume(*cube), 7.0 / 6.0, 1e-9);
    // The side x = 1 took the triangle: a pentagon.
    int pentagons = 0;
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(cube.get()))
        if (f->getChldLoop()->GetVertexSize() == 5) ++pentagons;
    // The merge replaces one edge of the square side by the triangle's two others, which adds the
    // apex as a fifth corner.
    EXPECT_EQ(pentagons, 1);
}

TEST(Extrusion, CubeTopToHeightTwoIsABoxOfSixFaces) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    CWNGFace* top = PyramidExtrusionTopFace(*cube);
    const CCoodinate target(CVector(0, 0, 2), CVector(1, 0, 0), CVector(0, 1, 0), CVector());
    cube->ExtrudeFace(target, top);
    // The raised walls continue the planes of the old sides, so the count stays at six, with no
    // separate strips above z = 1.
    EXPECT_EQ(wng_test::Faces(cube.get()), 6);
    EXPECT_EQ(cube->getChldFace(), top);
    EXPECT_EQ(cube->GetCondition(), 3);
    EXPECT_NEAR(PyramidExtrusionVolume(*cube), 2.0, 1e-9);
    EXPECT_NEAR(cube->GetVolume().GetMax().z, 2.0, 1e-12);
}

TEST(Extrusion, FaceOfAnotherBodyIsLeftAlone) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    auto other = wng_test::MakeBody(wng_test::UnitCube());
    cube->ExtrudeFace(CCoodinate(), PyramidExtrusionTopFace(*other));
    // Both bodies are counted: the foreign face must neither be changed in its owner nor add
    // anything to the body called.
    EXPECT_EQ(wng_test::Faces(other.get()), 6);
    EXPECT_EQ(wng_test::Faces(cube.get()), 6);
}

TEST(Prism, VolumeIsSheetAreaTimesHeight) {
    CWNGBody body;
    // The second axis is -y, which turns the frame's normal to -z. The sheet faces down, away from
    // the top at z = 3.
    CWNGFace* sheet = body.makeRegularPolygonByF(CCoodinate(CVector(), CVector(1, 0, 0), CVector(0, -1, 0), CVector()), 1.0, 8, 0, 16);
    ASSERT_NE(sheet, nullptr);
    ASSERT_LT(sheet->GetPlane().GetNormal().z, 0.0);
    // Read before makePrism, because afterwards the body's first face lies at the top height.
    const double area = sheet->GetArea();
    const CCoodinate top(CVector(0, 0, 3), CVector(1, 0, 0), CVector(0, 1, 0), CVector());
    EXPECT_EQ(body.makePrism(top), 1);
    // Eight walls, one for each edge of the octagon, and the two ends.
    EXPECT_EQ(wng_test::Faces(&body), 10);
    EXPECT_EQ(body.SetCondition() & CWNGBody::kClosed, CWNGBody::kClosed);
    EXPECT_NEAR(PyramidExtrusionVolume(body), area * 3.0, 1e-9);
    EXPECT_NEAR(body.GetDirection().GetOrigin().z, 3.0, 1e-12);
    EXPECT_NEAR(body.getChldFace()->GetPlane().GetOrigin().z, 3.0, 1e-12);
}

TEST(Pyramid, SidesComeFromTheFactorySlots) {
    using namespace wng_test_family;
    MyBody body;
    DownSheet(body, 1, 1, 0);
    // The apex is above the down-facing sheet, so sides really are built; on the other side the
    // family check would see only the sheet.
    body.MakePyramid(CVector(0.5, 0.5, 1));
    MyBody cube;
    wng_test::Build(&cube, wng_test::UnitCube());
    // The overload for a given face replaces that face by triangles. With the apex over the centre
    // no triangle shares a plane with a cube side, so all four remain for the check.
    cube.MakePyramid(PyramidExtrusionTopFace(cube), CVector(0.5, 0.5, 2));
    ExpectFamily(&body, false);
    ExpectFamily(&cube, false);
}

}  // namespace
