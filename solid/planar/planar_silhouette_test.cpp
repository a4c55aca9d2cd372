// Figures carried into other frames, canvases of faces, edge information
// and the reversal of figures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "solid/geometry/coordinate_frame.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/testing/wng_test_solids.h"

namespace {

using wng_test::Points;
using wng_test::Polygon;
using wng_test::Rect;

const CVector kZero;

// The tests give the x and z axes only; the slot of the y axis gets a zero vector.
CCoodinate Frame(const CVector& o, const CVector& x, const CVector& z) { return CCoodinate(o, x, CVector(), z); }

TEST(PlanarSilhouette, FigureIntoAnotherFrame) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    const CCoodinate world;
    const CCoodinate lifted = Frame(CVector(0, 0, 5), CVector(1, 0, 0), CVector(0, 0, 1));
    // The frames differ only in height, and the height is dropped, so the area stays 1.
    const std::unique_ptr<CWNGDrawing> same(sq->MakeSilhouette(lifted, world, 0));
    ASSERT_TRUE(same);
    EXPECT_NEAR(same->GetArea(), 1.0, 1e-12);
    // Seen edge-on: no silhouette.
    const CCoodinate upright = Frame(kZero, CVector(1, 0, 0), CVector(0, 1, 0));
    EXPECT_EQ(sq->MakeSilhouette(upright, world, 0), nullptr);
    // Seen from behind: the rim runs the other way, its direction measured
    // and flipped.
    const CCoodinate flipped = Frame(kZero, CVector(1, 0, 0), CVector(0, 0, -1));
    // With z pointing down, y points to -y of the world, so the corners become (0, 0), (1, 0), (1,
    // -1), (0, -1), which is clockwise. The reversal makes the outline counter-clockwise again
    // with direction 1.
    const std::unique_ptr<CWNGDrawing> back(sq->MakeSilhouette(flipped, world, 0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetDirection(), 1);
    EXPECT_GT(wng_test::SignedArea2(Points(back.get())), 0.0);
    // Groups keep only what has points.
    CWNGDrawing group(0x886);
    Polygon(Rect(0, 0, 1, 1), &group);
    CWNGDrawing* pts = new CWNGDrawing(0x882);
    group.SetAsChild(pts);
    pts->AddNode(XY{3, 3});
    // The point figure gives null, as checked at the end, so the group's silhouette has the square
    // as its single child.
    const std::unique_ptr<CWNGDrawing> gs(group.MakeSilhouette(lifted, world, 0));
    ASSERT_TRUE(gs);
    EXPECT_EQ(wng_walk::ChildCount(gs.get()), 1);
    EXPECT_EQ(pts->MakeSilhouette(lifted, world, 0), nullptr);
}

TEST(PlanarSilhouette, FiguresIntoFacesAndLoops) {
    // The body is declared before the face, so the vertices it holds are still there when the face
    // that refers to them goes.
    CWNGBody body;
    const std::unique_ptr<CWNGDrawing> a(wng_test::Annulus({Rect(0, 0, 3, 3), wng_test::Reversed(Rect(1, 1, 2, 2))}));
    const CCoodinate world;
    const std::unique_ptr<CWNGFace> face(a->MakeSilhouette(world, world, body.getpVertex(), 0));
    ASSERT_TRUE(face);
    EXPECT_EQ(wng_test::Loops(face.get()), 2);
    // This is the area of the outer rim alone, 3 by 3; the hole of area 1 is not subtracted.
    EXPECT_NEAR(face->GetArea(), 9.0, 1e-9);
    // Four corners for each of the two rims hang under the body's vertex holder.
    EXPECT_EQ(body.getpVertex()->countPosterity(), 8);
    const CCoodinate upright = Frame(kZero, CVector(1, 0, 0), CVector(0, 1, 0));
    EXPECT_EQ(a->MakeSilhouette(upright, world, body.getpVertex(), 0), nullptr);
}

TEST(PlanarSilhouette, ProjectionAndTracing) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    const CCoodinate world;
    const CCoodinate upright = Frame(kZero, CVector(1, 0, 0), CVector(0, -1, 0));  // the x-z plane
    // In mode 0 the points drop along the world's z axis. The corner (1, 1) of the square stands
    // at (1, 0, 1) in the world and lands on (1, 0), so the whole outline falls onto the x axis.
    const std::unique_ptr<CWNGDrawing> flat(sq->ProjectTo(world, upright, 0));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->getFoundation(), 0x883);  // seen edge-on: a polyline
    // Mode 4 would move the points along the square's own normal, which is parallel to the target
    // plane, so there is no result.
    EXPECT_EQ(sq->ProjectTo(world, upright, 4), nullptr);
}

TEST(PlanarCanvas, ACanvasBelongsToOneFaceAtATime) {
    CWNGFace f1, f2;
    // The figure passes to the canvas and the canvas to the face, so nothing here is deleted by
    // hand.
    CWNGDrawing* fig = Polygon(Rect(0, 0, 1, 1));
    CWNGDrawing* canvas = fig->SetTopDrawing(&f1);
    ASSERT_NE(canvas, fig);
    EXPECT_EQ(canvas->getFoundation(), 0x887);
    EXPECT_EQ(f1.GetDrawing(), canvas);
    // The figure has no face of its own; the answer comes from the canvas above it.
    EXPECT_EQ(fig->GetFaceOfCanvas(), &f1);
    EXPECT_EQ(canvas->SetTopDrawing(&f1), canvas);
    // Moving the canvas: the former face lets go (each face deletes only
    // its own canvas when it goes).
    CWNGDrawing* displaced = Polygon(Rect(5, 5, 6, 6))->SetTopDrawing(&f2);
    ASSERT_EQ(f2.GetDrawing(), displaced);
    // The canvas that f2 held is deleted by this call, so the pointer displaced must not be used
    // any more. The return value is the face left behind.
    EXPECT_EQ(canvas->SetFaceOfCanvas(&f2), &f1);
    EXPECT_EQ(f1.GetDrawing(), nullptr);
    EXPECT_EQ(f2.GetDrawing(), canvas);
    EXPECT_EQ(fig->GetFaceOfCanvas(), &f2);
    // Already there: nothing to do.
    EXPECT_EQ(canvas->SetFaceOfCanvas(&f2), nullptr);
    // Back with SetTopOfDrawing.
    canvas->SetTopOfDrawing(&f1);
    EXPECT_EQ(f1.GetDrawing(), canvas);
    EXPECT_EQ(f2.GetDrawing(), nullptr);
}

TEST(PlanarCanvas, KeepingFiguresWithContentAndStoringGroups) {
    CWNGDrawing holder(0x886);
    EXPECT_EQ(holder.SetNewDrawingWithCheck(nullptr), nullptr);
    CWNGDrawing* one = new CWNGDrawing(0x882);
    one->AddNode(XY{0, 0});
    // One point is too little to keep, so the call deletes the figure and the pointer is dead
    // afterwards.
    EXPECT_EQ(holder.SetNewDrawingWithCheck(one), nullptr);
    CWNGDrawing* two = Polygon(Rect(0, 0, 1, 1));
    EXPECT_EQ(holder.SetNewDrawingWithCheck(two), two);
    // A figure that is kept hangs under the holder, which then owns it.
    EXPECT_EQ(two->getPrnt(), &holder);
    CWNGFace face;
    CWNGDrawing* group = face.SetNewDrawingGroup(Polygon(Rect(0, 0, 1, 1)), CString("a"));
    ASSERT_TRUE(group);
    // A second figure stored under the same name joins the existing group instead of making a new
    // one.
    EXPECT_EQ(face.SetNewDrawingGroup(Polygon(Rect(0, 0, 1, 1)), CString("a")), group);
    EXPECT_EQ(wng_walk::ChildCount(group), 2);
    // The group hangs in the canvas of the face, so it goes together with that face.
    EXPECT_EQ(group->getPrnt(), face.GetDrawing());
}

TEST(PlanarInformation, ReverseKeepsInformationOnTheStartOfItsEdge) {
    const std::unique_ptr<CWNGDrawing> p(Polygon(Rect(0, 0, 1, 1)));
    std::vector<CWNGDrawing*> info;
    // The information nodes are numbered like the points whose edges they describe: I0 belongs to
    // the edge from P0 to P1, and I3 to the closing edge from P3 to P0.
    for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(p.get())) info.push_back(n->SetInformation(nullptr, 0.5));
    // The first point stays first. The edge between P0 and P3 started at P3 before and starts at
    // P0 now, so I3 has to move to P0.
    p->Reverse();
    const auto nodes = wng_walk::Children<CWNGDrawing>(p.get());
    // P0 P3 P2 P1 carrying I3 I2 I1 I0.
    EXPECT_EQ(nodes[0]->getChld(), info[3]);
    EXPECT_EQ(nodes[1]->getChld(), info[2]);
    EXPECT_EQ(nodes[2]->getChld(), info[1]);
    EXPECT_EQ(nodes[3]->getChld(), info[0]);
    EXPECT_EQ(p->GetDirection(), -1);
    // Only the information changes places; the points keep their order and coordinates.
    nodes[0]->SwapInformation(nodes[1]);
    EXPECT_EQ(nodes[0]->getChld(), info[2]);
    EXPECT_EQ(nodes[1]->getChld(), info[3]);
    // The points stay, but the nodes in info are deleted and must not be used below.
    p->DeleteInformation();
    for (CWNGDrawing* n : nodes) EXPECT_EQ(n->getChld(), nullptr);
}

TEST(PlanarInformation, FacesOfInformation) {
    CWNGBody body;
    wng_test::Build(&body, wng_test::UnitCube());
    CWNGFace* bottom = body.getChldFace();
    CWNGLoop* loop = bottom->getChldLoop();
    const std::unique_ptr<CWNGDrawing> outline(loop->MakeSilhouette(bottom->GetPlane(), 1));
    ASSERT_TRUE(outline);
    CWNGFace other;
    // The setter runs on the information of each edge, so all four rear faces point to the same
    // face until they are worked out again below.
    outline->SetFaceOfInformation(&CWNGDrawing::SetRearFaceOfInformation, &other);
    for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(outline.get()))
        EXPECT_EQ(n->getChldDraw()->GetRearFaceOfInformation(), &other);
    // The face passed is ignored here: both faces are derived from the edge each information node
    // refers to, which overwrites the rear face set before.
    outline->SetFaceOfInformation(&CWNGDrawing::SetFaceOfInformationByOriginalEdge, nullptr);
    for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(outline.get())) {
        const CWNGDrawing* i = n->getChldDraw();
        EXPECT_EQ(i->GetFrontFaceOfInformation(), bottom);
        ASSERT_TRUE(i->GetRearFaceOfInformation());
        // The rear face lies across the half edge. On a cube that is one of the side faces, so it
        // must differ from the bottom.
        EXPECT_NE(i->GetRearFaceOfInformation(), bottom);
    }
}

TEST(PlanarInformation, RearFacesOfCoincidingEdges) {
    CWNGFace front{CCoodinate()};
    // These two faces share a plane but are separate objects, so comparing pointers shows which
    // figure a rear face came from.
    CWNGFace up(Frame(kZero, CVector(1, 0, 0), CVector(0, 0, 1)));
    CWNGFace up2(Frame(kZero, CVector(1, 0, 0), CVector(0, 0, 1)));
    CWNGFace side(Frame(kZero, CVector(1, 0, 0), CVector(0, -1, 0)));
    // Makes a polyline with one edge. The information sits on its first point, where an edge
    // starts; the second point starts none.
    auto edge = [&](XY a, XY b, CWNGFace* rear) {
        CWNGDrawing* l = new CWNGDrawing(0x883);
        l->AddNode(a)->SetInformation(nullptr, 0.5, &front, rear);
        l->AddNode(b);
        return l;
    };
    {
        const std::unique_ptr<CWNGDrawing> mine(edge(XY{0, 0}, XY{1, 0}, &up));
        const std::unique_ptr<CWNGDrawing> theirs(edge(XY{1, 0}, XY{0, 0}, &up2));
        // Kind 2 matches reversed edges; parallel rear faces follow the decision.
        mine->ImportRearFaceOfInformationFrom(theirs.get(), BooleanDifference, 4);
        // Both rear normals are equal, so decision 4 alone makes this edge take up2.
        EXPECT_EQ(mine->getChldDraw()->getChldDraw()->GetRearFaceOfInformation(), &up2);
    }
    {
        const std::unique_ptr<CWNGDrawing> mine(edge(XY{0, 0}, XY{1, 0}, &up));
        const std::unique_ptr<CWNGDrawing> theirs(edge(XY{0, 0}, XY{1, 0}, &up2));
        // The edges run the same way here, which a difference does not count as coinciding, so the
        // rear face stays as it was.
        mine->ImportRearFaceOfInformationFrom(theirs.get(), BooleanDifference, 4);  // not matched
        EXPECT_EQ(mine->getChldDraw()->getChldDraw()->GetRearFaceOfInformation(), &up);
        // A union matches edges of equal direction, and decision 3 sends the rear face to the
        // other figure.
        mine->ImportRearFaceOfInformationFrom(theirs.get(), BooleanUnion, 3);
        EXPECT_EQ(theirs->getChldDraw()->getChldDraw()->GetRearFaceOfInformation(), &up);
        mine->ImportRearFaceOfInformationFrom(theirs.get(), BooleanUnion, 0);  // undecided: untouched
    }
    {
        const std::unique_ptr<CWNGDrawing> mine(edge(XY{0, 0}, XY{1, 0}, &up));
        const std::unique_ptr<CWNGDrawing> theirs(edge(XY{0, 0}, XY{1, 0}, &side));
        // The rear normals differ, so the angles decide. The front normal and the own rear normal
        // are parallel, giving 0, while both signs with the side face are 1. This edge therefore
        // takes side, although no decision was passed in.
        mine->ImportRearFaceOfInformationFrom(theirs.get(), BooleanUnion, 0);
        const CWNGFace* a = mine->getChldDraw()->getChldDraw()->GetRearFaceOfInformation();
        const CWNGFace* g = theirs->getChldDraw()->getChldDraw()->GetRearFaceOfInformation();
        EXPECT_EQ(a, g);  // one of the two took the other's rear face
    }
}

}  // namespace
