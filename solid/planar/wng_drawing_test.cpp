// Planar figures: kinds, building, copying, areas and directions, boxes,
// deletion by flag and conversion into faces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"
#include "solid/base/tolerance_guard.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"

namespace {

using engine_test::ExpectRaises;

// Opens the node form of AddNode for the tests.
class OpenDrawing : public CWNGDrawing {
public:
    using CWNGDrawing::AddNode;
    using CWNGDrawing::CWNGDrawing;
};

// Builds the polygon through the parent's factory slot and hangs it in the tree before the points
// go in, so the returned pointer is borrowed and the tests never delete it. The direction is
// measured last because it depends on the finished ring: 1 counter-clockwise, -1 clockwise, 0 when
// the points are collinear.
CWNGDrawing* Polygon(CWNGDrawing* parent, const std::vector<XY>& points) {
    CWNGDrawing* p = parent->NewObject(0x884);
    parent->SetAsChild(p);
    for (const XY& q : points) p->AddNode(q);
    p->SetDirection();
    return p;
}

// Corners run counter-clockwise from the least corner. The clockwise form keeps that first corner
// and reverses the other three, so side 1 at the origin gives (0,0), (0,1), (1,1), (1,0).
std::vector<XY> WngDrawingSquare(double x0, double y0, double side, bool ccw = true) {
    std::vector<XY> s = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    if (!ccw) s = {s[0], s[3], s[2], s[1]};
    return s;
}

TEST(PlanarFigure, KindsAndDefaults) {
    EXPECT_EQ(CWNGDrawing::Tolerance.GetCode(), 4);
    EXPECT_DOUBLE_EQ(CWNGDrawing::GetUnit(), 0.0001);
    CWNGDrawing unset;
    // The default argument 0x880 is the family code, not a figure kind, so the kind reads 0 until
    // one is set.
    EXPECT_EQ(unset.getFoundation(), 0);
    CWNGDrawing point(0x881);
    EXPECT_EQ(point.GetFlgP(), 1);
    EXPECT_EQ(point.GetX(), 0.0);
    CWNGDrawing polygon(0x884);
    EXPECT_EQ(polygon.GetDirection(), 1);
    EXPECT_EQ(polygon.getLook(), 3);
    EXPECT_EQ(polygon.getLayer(), 1);
    EXPECT_EQ(polygon.getGroup(), 1);
    EXPECT_EQ(polygon.getValue(), 0.0);
    EXPECT_EQ(polygon.getWork(), 0);
    // Kind changes: figures keep their attributes, points drop them.
    polygon.SetBColor(0xFF);
    // Two sorts of attributes part ways here. Layer 7 falls back to the default 1 when the kind
    // changes, while the border colour survives, which shows as BorderIsSlave 0. Without a border
    // attribute of its own the node answers 1.
    polygon.setLayer(7);
    polygon.setFoundation(0x885);
    EXPECT_EQ(polygon.getFoundation(), 0x885);
    EXPECT_EQ(polygon.getLayer(), 1);
    EXPECT_EQ(polygon.BorderIsSlave(), 0);
    polygon.setFoundation(0x999);  // not a figure kind: ignored
    EXPECT_EQ(polygon.getFoundation(), 0x885);
    polygon.setFoundation(0);  // attributes go, the kind stays
    EXPECT_EQ(polygon.BorderIsSlave(), 1);
    EXPECT_EQ(polygon.getFoundation(), 0x885);
    polygon.SetBColor(0xFF);
    polygon.setFoundation(0x881);
    EXPECT_EQ(polygon.BorderIsSlave(), 1);
    CWNGDrawing other(0x884);
    // The setter keeps the sign alone, so -7 is stored as -1 and later comparisons with 1, 0 and
    // -1 hold.
    other.SetDirection(static_cast<short>(-7));
    EXPECT_EQ(other.GetDirection(), -1);
}

TEST(PlanarFigure, AddNodeRoundsToTheFigureUnit) {
    CWNGDrawing polygon(0x884);
    // In units of 0.0001 the input is 0.4 and 1.6, which round to 0 and 2. The negative value
    // further down is -1.6 and goes to -2, so rounding is to the nearest unit on both sides of
    // zero.
    CWNGDrawing* n = polygon.AddNode(XY{0.00004, 0.00016});
    EXPECT_EQ(n->GetX(), 0.0);
    EXPECT_NEAR(n->GetY(), 0.0002, 1e-18);
    EXPECT_EQ(n->getFoundation(), 0x881);
    CWNGDrawing* m = polygon.AddNode(XY{-0.00016, 1.23456}, 0);
    EXPECT_NEAR(m->GetX(), -0.0002, 1e-18);
    EXPECT_NEAR(m->GetY(), 1.2346, 1e-15);
    EXPECT_EQ(m->GetFlgP(), 0);
    {
        // The guard changes the process-wide tolerance for this block and restores it at the
        // closing brace. With exponent 1 the unit is 0.1, so 0.26 is 2.6 units and becomes 0.3.
        // Without the restoring step later tests would round to the coarse unit.
        Dif::CErrorGuard coarse(CWNGDrawing::Tolerance, 1);
        EXPECT_NEAR(polygon.AddNode(XY{0.26, 0})->GetX(), 0.3, 1e-15);
    }
    EXPECT_EQ(CWNGDrawing::Tolerance.GetCode(), 4);
}

TEST(PlanarFigure, AddNodeOnAPointInsertsAfterIt) {
    CWNGDrawing polyline(0x883);
    CWNGDrawing* a = polyline.AddNode(XY{0, 0});
    CWNGDrawing* c = polyline.AddNode(XY{2, 0});
    a->setWork(9);
    // On a point node the new node is made as a copy of that point, then given the new coordinates
    // and linked in as the next sister. The 0 passed here therefore does not show in the result,
    // and work 9 comes along from a.
    CWNGDrawing* b = a->AddNode(XY{1, 0}, 0);
    EXPECT_EQ(a->getForeDraw(), b);
    EXPECT_EQ(b->getForeDraw(), c);
    EXPECT_EQ(b->GetFlgP(), 1);  // a copy of the point keeps its mark
    EXPECT_EQ(b->getWork(), 9);
    EXPECT_EQ(polyline.CountChildren(nullptr), 3);
}

TEST(PlanarFigure, AddNodeRefusesOtherKinds) {
    // Annulus, figure group, canvas and information node: none of them holds points directly. Both
    // forms of AddNode must raise before they link anything, hence the checks for a null child and
    // a null parent after each refusal.
    for (unsigned short kind : {0x885, 0x886, 0x887, 0x888}) {
        CWNGDrawing d(kind);
        ExpectRaises([&] { d.AddNode(XY{0, 0}); }, SolidText::kCannotMakeVertexBelow);
        EXPECT_EQ(d.getChld(), nullptr);
        OpenDrawing open(kind);
        CWNGDrawing node(0x881);
        ExpectRaises([&] { open.AddNode(&node); }, SolidText::kCannotAddBelow);
        EXPECT_EQ(node.getPrnt(), nullptr);
    }
}

// Areas come out positive whatever the ring order, and the order shows in the direction alone. The
// group adds its members: 1 + 4 + 0 = 5. An annulus subtracts instead: 4 - 1 = 3, and 4 again once
// the hole is gone.
TEST(PlanarFigure, AreasAndDirections) {
    CWNGDrawing group(0x886);
    CWNGDrawing* ccw = Polygon(&group, WngDrawingSquare(0, 0, 1));
    EXPECT_EQ(ccw->GetDirection(), 1);
    EXPECT_DOUBLE_EQ(ccw->GetArea(), 1.0);
    CWNGDrawing* cw = Polygon(&group, WngDrawingSquare(5, 5, 2, false));
    EXPECT_EQ(cw->GetDirection(), -1);
    EXPECT_DOUBLE_EQ(cw->GetArea(), 4.0);
    CWNGDrawing* flat = Polygon(&group, {{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(flat->GetDirection(), 0);
    EXPECT_DOUBLE_EQ(group.GetArea(), 5.0);

    // An annulus: outer rim of area 4 with the unit square as its only hole.
    CWNGDrawing annulus(0x885);
    Polygon(&annulus, WngDrawingSquare(0, 0, 2));
    Polygon(&annulus, WngDrawingSquare(0.5, 0.5, 1, false));
    EXPECT_DOUBLE_EQ(annulus.GetArea(), 3.0);
    annulus.DeleteHoleOfAnnulus();
    EXPECT_DOUBLE_EQ(annulus.GetArea(), 4.0);

    CWNGDrawing empty(0x884);
    EXPECT_EQ(empty.GetArea(), 0.0);
    // A new polygon starts with direction 1, so the 0 expected below proves that measuring an
    // empty ring really overwrites the default.
    empty.SetDirection();
    EXPECT_EQ(empty.GetDirection(), 0);
    CWNGDrawing line(0x883);
    line.AddNode(XY{0, 0});
    line.AddNode(XY{1, 1});
    EXPECT_EQ(line.GetArea(), 0.0);
}

// The argument filters by direction, and 0 accepts either one. The three squares here are
// clockwise, so asking for 1 finds nothing and returns null, while -1 and 0 both pick the first
// square of area 4.
TEST(PlanarFigure, MaximumPolygonByDirection) {
    CWNGDrawing group(0x886);
    Polygon(&group, WngDrawingSquare(0, 0, 1, false));
    CWNGDrawing* big = Polygon(&group, WngDrawingSquare(3, 0, 2, false));
    Polygon(&group, WngDrawingSquare(9, 0, 2, false));  // as big: the first one wins
    EXPECT_EQ(group.GetMaximumPolygon(1), nullptr);
    EXPECT_EQ(group.GetMaximumPolygon(-1), big);
    EXPECT_EQ(group.GetMaximumPolygon(0), big);
}

TEST(PlanarFigure, ExtremePointsAndBoxes) {
    CWNGDrawing square(0x884);
    // Two nodes share the least x: the first in ring order is marked.
    CWNGDrawing* a = square.AddNode(XY{0, 0});
    CWNGDrawing* b = square.AddNode(XY{2, 0});
    CWNGDrawing* c = square.AddNode(XY{2, 3});
    CWNGDrawing* d = square.AddNode(XY{0, 3});
    // The two start values let the calls widen the box point by point, so one pair can be passed
    // through several figures, as glo and ghi are below.
    XY lo = XYinitialize(1), hi = XYinitialize(-1);
    square.setPolyMinMax(&lo, &hi);
    // Ties go to the earlier node: a takes least x and least y (1 + 4 = 5), b takes greatest x
    // before c, and c takes greatest y before d. That leaves d with 0 although it lies on two
    // sides of the box.
    EXPECT_EQ(a->getWork(), CWNGDrawing::kLeastX | CWNGDrawing::kLeastY);
    EXPECT_EQ(b->getWork(), CWNGDrawing::kGreatestX);
    EXPECT_EQ(c->getWork(), CWNGDrawing::kGreatestY);
    EXPECT_EQ(d->getWork(), 0);
    XY rlo{}, rhi{};
    square.getPolyMinMax(&rlo, &rhi);
    EXPECT_EQ(rlo.x, 0.0);
    EXPECT_EQ(rlo.y, 0.0);
    EXPECT_EQ(rhi.x, 2.0);
    EXPECT_EQ(rhi.y, 3.0);

    CWNGDrawing group(0x886);
    Polygon(&group, WngDrawingSquare(-1, 5, 1));
    CWNGDrawing points(0x882);
    points.AddNode(XY{10, -4});
    points.AddNode(XY{20, 20});  // only the first point counts
    // Both calls widen the same box. The square covers -1..0 by 5..6 and the point figure adds
    // (10, -4), giving -1..10 by -4..6. Had (20, 20) counted, both maxima would be 20. The return
    // value tells whether the figure contributed anything, so the empty group gives 0.
    XY glo = XYinitialize(1), ghi = XYinitialize(-1);
    EXPECT_EQ(group.SetMinMax(&glo, &ghi), 1);
    EXPECT_EQ(points.SetMinMax(&glo, &ghi), 1);
    EXPECT_EQ(glo.x, -1.0);
    EXPECT_EQ(glo.y, -4.0);
    EXPECT_EQ(ghi.x, 10.0);
    EXPECT_EQ(ghi.y, 6.0);
    CWNGDrawing none(0x886);
    EXPECT_EQ(none.SetMinMax(&glo, &ghi), 0);

    // ResetMinMax: the marks that one node of this polygon carries alone.
    CWNGDrawing other(0x884);
    for (const XY& p : WngDrawingSquare(-5, 1, 1)) other.AddNode(p);
    XY olo = XYinitialize(1), ohi = XYinitialize(-1);
    other.setPolyMinMax(&olo, &ohi);
    // The other square covers -5..-4 by 1..2, so this one, 0..2 by 0..3, still holds the greatest
    // x, the least y and the greatest y of the pair. Nodes b and c carry one such mark each and
    // drop to 0. Node a holds 1 and 4 together and keeps its 5.
    square.ResetMinMax(&other);
    EXPECT_EQ(b->getWork(), 0);  // greatest x stays here and is cleared
    EXPECT_EQ(c->getWork(), 0);
    EXPECT_EQ(a->getWork(), CWNGDrawing::kLeastX | CWNGDrawing::kLeastY);  // carries two marks
}

TEST(PlanarFigure, Information) {
    CWNGBody body;
    wng_test::Build(&body, wng_test::UnitCube());
    CWNGEdge* e = body.getChldFace()->getChldLoop()->getChldEdge();
    CWNGDrawing point(0x881);
    // The value decides the kind of position: 0.00005 counts as the start of the edge (kAtVertex),
    // 0.5 as its inside (kInsideEdge). It is stored on the point node, not on the information node
    // that is returned.
    CWNGDrawing* at_vertex = point.SetInformation(e, 0.00005);
    ASSERT_NE(at_vertex, nullptr);
    EXPECT_EQ(at_vertex->getWork(), 4);
    EXPECT_EQ(point.getValue(), 0.00005);
    EXPECT_EQ(at_vertex->GetOriginalEdgeOfInformation(), e);
    EXPECT_EQ(at_vertex->GetFrontFaceOfInformation(), body.getChldFace());
    EXPECT_EQ(at_vertex->GetRearFaceOfInformation(), e->GetHalf()->getPrntLoop()->getPrntFace());
    // A point carries one information node at a time, so this call replaces the first one and
    // at_vertex must not be used after it.
    CWNGDrawing* inside = point.SetInformation(e, 0.5);
    EXPECT_EQ(inside->getWork(), 3);
    EXPECT_EQ(point.CountChildren(nullptr), 1);  // the old information went
    // An edge with neither loop nor partner is accepted, and both faces simply stay null.
    CWNGEdge lone;
    CWNGDrawing* open = point.SetInformation(&lone, 0.5);
    EXPECT_EQ(open->GetFrontFaceOfInformation(), nullptr);
    EXPECT_EQ(open->GetRearFaceOfInformation(), nullptr);
    CWNGDrawing polygon(0x884);
    EXPECT_EQ(polygon.SetInformation(e, 0.5), nullptr);
}

TEST(PlanarFigure, ReverseMovesInformationBack) {
    CWNGDrawing polygon(0x884);
    std::vector<CWNGDrawing*> points, infos;
    for (const XY& p : WngDrawingSquare(0, 0, 1)) {
        points.push_back(polygon.AddNode(p));
        // The edge and faces are null because the test follows only which point each information
        // node hangs on.
        infos.push_back(points.back()->SetInformation(nullptr, 0.0, nullptr, nullptr));
    }
    polygon.SetDirection();
    // Information k describes the edge from point k to the next one. Reversed, the edge between P3
    // and P0 starts at P0, so I3 has to move there from P3. Left in place, each node would
    // describe the neighbouring edge.
    polygon.Reverse();
    EXPECT_EQ(polygon.GetDirection(), -1);
    // Order P0 P3 P2 P1; P0 carries I3, P3 I2, P2 I1, P1 I0.
    EXPECT_EQ(points[0]->getForeDraw(), points[3]);
    EXPECT_EQ(points[0]->getChldDraw(), infos[3]);
    EXPECT_EQ(points[3]->getChldDraw(), infos[2]);
    EXPECT_EQ(points[2]->getChldDraw(), infos[1]);
    EXPECT_EQ(points[1]->getChldDraw(), infos[0]);
}

TEST(PlanarFigure, CopiesAndNodeData) {
    CWNGDrawing group(0x886);
    group.SetName("g");
    group.SetText(CString("t"));
    group.SetFColor(0x00FF00);
    group.setLayer(4);
    group.setValue(2.5);
    CWNGDrawing* polygon = Polygon(&group, WngDrawingSquare(0, 0, 1));
    polygon->setGroup(6);
    std::unique_ptr<CWNGDrawing> copy(group.DupObject());
    EXPECT_EQ(copy->GetName(), "g");
    EXPECT_EQ(copy->getLayer(), 4);
    EXPECT_EQ(copy->getValue(), 2.5);
    ASSERT_NE(copy->GetFillIn(), nullptr);
    // The copy has a fill attribute object of its own with the same colour, so changing or
    // deleting one figure leaves the other intact.
    EXPECT_NE(copy->GetFillIn(), group.GetFillIn());
    EXPECT_EQ(copy->GetFColor(), 0x00FF00u);
    ASSERT_NE(copy->getChldDraw(), nullptr);
    EXPECT_EQ(copy->getChldDraw()->getGroup(), 6);
    EXPECT_DOUBLE_EQ(copy->GetArea(), 1.0);

    // The form with an argument copies node data alone, so the polygon below the group does not
    // come along.
    std::unique_ptr<CWNGDrawing> data(group.DupObject(&group));
    EXPECT_EQ(data->getChld(), nullptr);
    EXPECT_EQ(data->getFoundation(), 0x886);
    EXPECT_EQ(data->GetText(), "t");
    EXPECT_EQ(data->getLayer(), 4);
    EXPECT_EQ(data->GetFColor(), 0x00FF00u);

    // A canvas copy belongs to no face.
    CWNGFace face;
    // The face owns this canvas, so it is not put in a unique_ptr, unlike the copy made below. The
    // lookup from the child polygon climbs to the canvas to find the face, and copying leaves the
    // link between face and original canvas as it was.
    CWNGDrawing* canvas = face.MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
    Polygon(canvas, WngDrawingSquare(0, 0, 1));
    EXPECT_EQ(canvas->getChldDraw()->GetFaceOfCanvas(), &face);
    std::unique_ptr<CWNGDrawing> canvas_copy(canvas->DupObject());
    EXPECT_EQ(canvas_copy->GetFaceOfCanvas(), nullptr);
    EXPECT_EQ(face.GetDrawing(), canvas);
}

TEST(PlanarFigure, PointNavigation) {
    CWNGDrawing polygon(0x884);
    CWNGDrawing* a = polygon.AddNode(XY{1, 1});
    CWNGDrawing* b = polygon.AddNode(XY{4, 5});
    EXPECT_EQ(a->getXY(24).x, 4.0);
    EXPECT_EQ(a->getXY(0).x, 1.0);
    EXPECT_EQ(a->makeXY(24).y, 4.0);
    // Code 40 gives the same edge backwards, 1 - 5 = -4, and not the edge to the previous node.
    // With two nodes the ring closes on itself, so the next and the previous node of b are both a.
    EXPECT_EQ(a->makeXY(40).y, -4.0);
    EXPECT_EQ(a->makeXY(0).y, 0.0);
    EXPECT_EQ(a->midXY().x, 2.5);
    EXPECT_EQ(b->getNextDraw(24), a);
    EXPECT_EQ(b->getNextDraw(40), a);
    EXPECT_EQ(b->getNextDraw(0), b);
    EXPECT_EQ(b->getNextDraw(3), nullptr);
    EXPECT_EQ(b->getPrntDraw(), &polygon);
    EXPECT_EQ(b->getEldrDraw(), a);
    CVector v(0, 0, 9);
    // This form writes x and y and leaves z alone, so the 9 survives. The form that returns a
    // vector takes z as its argument.
    b->GetVector(v);
    EXPECT_EQ(v == CVector(4, 5, 9), 1);
    EXPECT_EQ(b->GetVector(2.0) == CVector(4, 5, 2), 1);
    a->SetFlgP(0);
    a->SwapFlgP(b);
    EXPECT_EQ(a->GetFlgP(), 1);
    EXPECT_EQ(b->GetFlgP(), 0);
}

TEST(PlanarFigure, DeleteByFlag) {
    CWNGDrawing group(0x886);
    CWNGDrawing* p1 = Polygon(&group, WngDrawingSquare(0, 0, 1));
    CWNGDrawing* p2 = Polygon(&group, WngDrawingSquare(2, 0, 1));
    p1->setFlag(2);
    p2->setFlag(2);
    // The result is 1 when nothing is left below the node. In the mixed group one polygon stays,
    // so the result there is 0.
    EXPECT_EQ(group.DeletePolygonThatFlagIs(2), 1);
    EXPECT_EQ(group.getChld(), nullptr);

    CWNGDrawing mixed(0x886);
    CWNGDrawing* keep = Polygon(&mixed, WngDrawingSquare(0, 0, 1));
    CWNGDrawing* drop = Polygon(&mixed, WngDrawingSquare(2, 0, 1));
    CWNGDrawing* line = mixed.NewObject(0x883);
    mixed.SetAsChild(line);  // no points: it goes as well
    keep->setFlag(1);
    drop->setFlag(2);
    EXPECT_EQ(mixed.DeletePolygonThatFlagIs(2), 0);
    EXPECT_EQ(mixed.CountChildren(nullptr), 1);
    EXPECT_EQ(mixed.getChldDraw(), keep);
    EXPECT_EQ(keep->DeletePolygonThatFlagIs(2), 0);
    keep->setFlag(2);
    // Called on a polygon itself, the match empties it of its points but does not delete the node,
    // so keep can still be read afterwards.
    EXPECT_EQ(keep->DeletePolygonThatFlagIs(2), 1);
    EXPECT_EQ(keep->getChld(), nullptr);
    CWNGDrawing info(0x888);
    // An information node is not searched at all: its child stays and the result is 0.
    info.SetAsChild(info.NewObject(0x881));
    EXPECT_EQ(info.DeletePolygonThatFlagIs(2), 0);
}

TEST(PlanarFigure, AnnulusFormAndCopiesByKind) {
    CWNGDrawing canvas(0x887);
    CWNGDrawing* polygon = Polygon(&canvas, WngDrawingSquare(0, 0, 2));
    polygon->setLayer(5);
    polygon->SetBColor(0x0000FF);
    CWNGDrawing* annulus = canvas.NewObject(0x885);
    canvas.SetAsChild(annulus);
    Polygon(annulus, WngDrawingSquare(5, 0, 2));
    Polygon(annulus, WngDrawingSquare(5.5, 0.5, 1, false));

    CWNGDrawing* temp = nullptr;
    // The call hands over a newly built group, which the caller must delete, hence the unique_ptr.
    // The polygon is wrapped as a rim and the annulus is copied as it is, so the areas are 4 and 4
    // - 1 = 3.
    canvas.MakeTempolaryGroupForBoolean(&temp);
    std::unique_ptr<CWNGDrawing> owned(temp);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->getFoundation(), 0x886);
    ASSERT_EQ(temp->CountChildren(nullptr), 2);
    for (CWNGDrawing* c : wng_walk::Children<CWNGDrawing>(temp)) EXPECT_EQ(c->getFoundation(), 0x885);
    EXPECT_DOUBLE_EQ(temp->GetArea(), 4.0 + 3.0);
    // The polygon became the rim of an annulus; the rim keeps its data
    // without attribute objects of its own.
    CWNGDrawing* rim = temp->getChldDraw()->getChldDraw();
    EXPECT_EQ(rim->getFoundation(), 0x884);
    EXPECT_EQ(rim->getLayer(), 5);
    EXPECT_EQ(rim->BorderIsSlave(), 1);
    // The border colour set on the polygon moves up to the new annulus, while layer 5 stays on the
    // rim.
    EXPECT_EQ(temp->getChldDraw()->BorderIsSlave(), 0);
    // The source is unchanged.
    EXPECT_EQ(polygon->getFoundation(), 0x884);

    CWNGDrawing target(0x886);
    canvas.CopyAppointedDrawing(&target, 0x884);
    EXPECT_EQ(target.CountChildren(nullptr), 3);  // the polygon and both rims
    CWNGDrawing none(0x886);
    canvas.CopyAppointedDrawing(&none, 0x882);
    EXPECT_EQ(none.getChld(), nullptr);

    // A hole polygon is never turned into an annulus; nor is an empty one.
    CWNGDrawing* hole = annulus->getChldDraw()->getForeDraw();
    hole->TransformPolygonIntoAnnulus();
    EXPECT_EQ(hole->getFoundation(), 0x884);
    CWNGDrawing empty(0x884);
    empty.TransformPolygonIntoAnnulus();
    EXPECT_EQ(empty.getFoundation(), 0x884);
}

TEST(PlanarFigure, FiguresBecomeFaces) {
    // A 2 x 1 rectangle with a hole, in a frame standing in the x-z plane.
    CWNGDrawing annulus(0x885);
    Polygon(&annulus, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    Polygon(&annulus, {{0.5, 0.25}, {0.5, 0.75}, {1.0, 0.75}, {1.0, 0.25}});
    // The figure's x axis runs along world x and its normal is (0, -1, 0), so its y axis comes out
    // as (0, -1, 0) x (1, 0, 0) = (0, 0, 1). The corner (2, 1) therefore lands on (12, 0, 1), the
    // greatest corner of the box checked below.
    const CCoodinate frame(CVector(10, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, -1, 0));
    CWNGBody body;
    annulus.TranslateIntoFace(&body, frame);
    ASSERT_EQ(wng_test::Faces(&body), 1);
    CWNGFace* face = body.getChldFace();
    EXPECT_EQ(wng_test::Loops(face), 2);
    EXPECT_EQ(wng_test::Vertices(&body), 8);
    EXPECT_NEAR(face->GetArea(), 2.0, 1e-12);  // the area of the first loop
    // Until this call the face holds the area of its outer loop. Measuring again takes off the 0.5
    // by 0.5 hole, leaving 1.75.
    face->SetArea();
    EXPECT_NEAR(face->GetArea(), 2.0 - 0.25, 1e-12);
    EXPECT_EQ(face->getChldLoop()->GetNormal() == CVector(0, -1, 0), 1);
    EXPECT_EQ(body.GetVolume().GetMin() == CVector(10, 0, 0), 1);
    EXPECT_EQ(body.GetVolume().GetMax() == CVector(12, 0, 1), 1);
    // A group passes its members on; the body's own frame by default.
    CWNGDrawing group(0x886);
    Polygon(&group, WngDrawingSquare(0, 0, 1));
    Polygon(&group, WngDrawingSquare(3, 0, 1));
    CWNGDrawing point(0x882);
    point.AddNode(XY{0, 0});
    // A heap copy goes into the group because point itself lives on the stack and is used again at
    // the end. A point figure encloses no area and adds no face, so three members give two faces.
    group.SetAsChild(point.DupObject());
    CWNGBody second;
    group.TranslateIntoFace(&second);
    EXPECT_EQ(wng_test::Faces(&second), 2);
    EXPECT_EQ(second.GetVolume().GetMax() == CVector(4, 1, 0), 1);
    // Loops on their own.
    CWNGDrawing square(0x884);
    for (const XY& p : WngDrawingSquare(0, 0, 1)) square.AddNode(p);
    // The loop hangs in no face, so the test owns it. It is declared after the body that supplies
    // the root vertex and is thus destroyed before it. Without a root no loop can be built and the
    // result is null.
    std::unique_ptr<CWNGLoop> loop(square.TranslateIntoLoop(second.getpVertex(), CCoodinate()));
    EXPECT_EQ(loop->GetVertexSize(), 4);
    EXPECT_EQ(loop->GetNormal() == CVector(0, 0, 1), 1);
    EXPECT_EQ(square.TranslateIntoLoop(nullptr, CCoodinate()), nullptr);
    EXPECT_EQ(point.TranslateIntoFace(second.getpVertex(), CCoodinate()), nullptr);
}

}  // namespace
