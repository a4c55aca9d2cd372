// Mesh faces and mesh bodies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "solid/construction/construction_texts.h"
#include "solid/geometry/plane_point.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// Checks MakeMeshFace and makeMeshBody through the nodes they leave behind. The face tests start
// from an empty body and read back the area, box, style and line groups of the face made from two
// corners. The body test fills a group with named bodies first, so that replacement and order show
// in its child count and first child. Equal corners have to give null and leave the body without a
// child.
TEST(MeshFace, GrowsOneCellAndSnapsToTheGrid) {
    CWNGBody body;
    const CCoodinate frame(CVector(0, 0, 1), CVector(1, 0, 0), CVector(0, 1, 0), CVector());
    CWNGFace* face = body.MakeMeshFace(frame, XY{0, 0}, XY{7, 3});
    ASSERT_NE(face, nullptr);
    // |(7, 3)| = 7.6 gives a grid of 1: the rectangle (-1, -1) - (8, 4).
    EXPECT_NEAR(face->GetArea(), 9.0 * 5.0, 1e-9);
    const CVolume box = face->GetVolume();
    EXPECT_NEAR(box.GetMin().x, -1.0, 1e-12);
    EXPECT_NEAR(box.GetMin().y, -1.0, 1e-12);
    EXPECT_NEAR(box.GetMax().x, 8.0, 1e-12);
    EXPECT_NEAR(box.GetMax().y, 4.0, 1e-12);
    EXPECT_NEAR(box.GetMax().z, 1.0, 1e-12);
    // Its own invisible fill and a border without line.
    EXPECT_EQ(face->FillInIsSlave(), 0);
    EXPECT_EQ(face->GetFTransparency(), 0);
    EXPECT_EQ(face->BorderIsSlave(), 0);
    EXPECT_EQ(face->GetBPattern(), 0);
}

TEST(MeshFace, CanvasListsTheYAxesBeforeTheXAxes) {
    CWNGBody body;
    CWNGFace* face = body.MakeMeshFace(CCoodinate(), XY{0, 0}, XY{7, 3});
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->GetDrawing(), nullptr);
    // The order of the children is part of the result: group 0 holds the lines along y and group 1
    // those along x, and the checks below rely on these indices.
    const std::vector<CWNGDrawing*> groups = wng_walk::Children<CWNGDrawing>(face->GetDrawing());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->GetName(), SolidText::kMeshYAxes);
    EXPECT_EQ(groups[1]->GetName(), SolidText::kMeshXAxes);
    EXPECT_EQ(groups[0]->GetBColor(), 0xFFC0C0u);
    EXPECT_EQ(groups[1]->GetBColor(), 0xC0C0FFu);
    // Lines along y at the half cells x = -0.5 .. 7.5 (centre 3.5), along x
    // at y = -0.5 .. 3.5 (centre 1.5); the centre line is the darker one.
    EXPECT_EQ(wng_walk::Children<CWNGDrawing>(groups[0]).size(), 9u);
    EXPECT_EQ(wng_walk::Children<CWNGDrawing>(groups[1]).size(), 5u);
    int centre_lines = 0;
    for (const CWNGDrawing* line : wng_walk::Children<CWNGDrawing>(groups[1])) {
        // Only the centre line carries a text, which is how the loop picks it out: of -0.5, 0.5,
        // 1.5, 2.5 and 3.5 it is the third.
        if (line->GetText().IsEmpty()) continue;
        ++centre_lines;
        EXPECT_EQ(line->GetBColor(), 0x6060FFu);
    }
    EXPECT_EQ(centre_lines, 1);
}

TEST(MeshFace, EqualCornersMakeNoFace) {
    CWNGBody body;
    EXPECT_EQ(body.MakeMeshFace(CCoodinate(), XY{2, 2}, XY{2, 2}), nullptr);
    EXPECT_EQ(body.getChld(), nullptr);
}

TEST(MeshBody, ReplacesTheBodiesOfItsNameAndComesFirst) {
    CWNGShiki group;
    const CString name("mesh");
    CWNGBody* keep = group.AddObject();
    keep->SetName("other");
    CWNGBody* old = group.AddObject();
    // The name only contains "mesh" and is not equal to it, so this body goes only if the match
    // accepts a part of the name.
    old->SetName("old mesh 1");
    CWNGBody* made = group.makeMeshBody(name, CCoodinate(), XY{0, 0}, XY{10, 10});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(group.getChldBody(), made);
    // Two bodies were there, one was replaced and one was made: 2 - 1 + 1 = 2. The pointer old
    // must not be used from here on.
    EXPECT_EQ(group.CountChildren(nullptr), 2);
    EXPECT_EQ(group.CountChildren(keep), 2);
    EXPECT_EQ(made->GetName(), name);
    EXPECT_EQ(wng_test::Faces(made), 1);
    // An empty name replaces nothing.
    group.makeMeshBody(CString(), CCoodinate(), XY{0, 0}, XY{1, 1});
    // The count rises from 2 to 3, so neither "other" nor the first mesh body was taken out.
    EXPECT_EQ(group.CountChildren(nullptr), 3);
}

}  // namespace
