// CWNGDrawing: planar figure nodes, their kinds and payloads, copying, the
// factory slots, navigation and the building of figures.
#include "solid/planar/wng_drawing.h"

#include <cstring>
#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_walk.h"

// Constant initialisation: ready before any library's start-up code runs.
constinit Dif::CError CWNGDrawing::Tolerance{4};

namespace {

// Relies on the order of the kind codes: the figures stand together from 0x882 to 0x886, with
// canvas 0x887 and information 0x888 after them.
bool IsFigure(unsigned short k) { return k >= WNGKind::kPointFigure && k <= WNGKind::kFigureGroup; }

// These are the kinds whose children are points; AddNode refuses the kinds that hold other
// figures.
bool WngDrawingTakesPoints(unsigned short k) {
    return k == WNGKind::kPointFigure || k == WNGKind::kPolyline || k == WNGKind::kPolygon;
}

}  // namespace

unsigned short CWNGDrawing::GetIdentifyCode() { return WNGKind::kDrawingFamily; }

// The step to which AddNode rounds the coordinates of new points.
double CWNGDrawing::GetUnit() { return Tolerance.Get(0); }

void CWNGDrawing::ClearPayload() { std::memset(static_cast<void*>(&payload), 0, sizeof payload); }

// The payload is zeroed before the kind is set, because setFoundation returns early for a kind it
// does not accept and would leave it unset.
CWNGDrawing::CWNGDrawing(unsigned short kind) : flgP(1), work(0), value(0.0) {
    ClearPayload();
    setFoundation(kind);
}

// The kind must be in place before the ink is copied, because SetInkForCopyConstructer branches on
// it. MakeTempolaryGroupForBoolean relies on this copy bringing its points along.
CWNGDrawing::CWNGDrawing(const CWNGDrawing& other) : CWNGFoundation(other), flgP(1), work(other.work), value(other.value) {
    ClearPayload();
    SetInkForCopyConstructer(other);
}

// Copies the node alone, without its children, for callers that fill in their own. The kind is set
// before the ink, since setFoundation clears the payload that the ink copy then fills. A null p
// leaves an empty node.
CWNGDrawing::CWNGDrawing(const CWNGDrawing* p) : flgP(1), work(0), value(0.0) {
    ClearPayload();
    if (!p) return;
    setFoundation(p->getFoundation());
    name = p->name;
    text = p->GetText();
    work = p->work;
    value = p->value;
    SetInkForCopyConstructer(*p);
}

// A canvas tells its face that it is going, so the face does not keep a pointer to a deleted node.
CWNGDrawing::~CWNGDrawing() {
    LeaveFace();
    SetBorderSlave();
    SetFillInSlave();
}

// The payload is copied whole, so copied information refers to the same faces and edge as the
// original. For a canvas that would tie two canvases to one face, hence the clearing at the end.
void CWNGDrawing::SetInkForCopyConstructer(const CWNGDrawing& p) {
    payload = p.payload;
    flgP = p.flgP;
    const unsigned short k = getFoundation();
    if (IsFigure(k)) {
        if (p.border)
            SetBorderMaster(p.border);
        else
            SetBorderSlave();
        if (p.fillIn)
            SetFillInMaster(p.fillIn);
        else
            SetFillInSlave();
    } else if (k == WNGKind::kCanvas) {
        // A copy of a canvas belongs to no face.
        ClearPayload();
    }
}

void CWNGDrawing::LeaveFace() {
    if (getFoundation() != WNGKind::kCanvas) return;
    CWNGFace* face = payload.face;
    // The pointer is cleared before the face is told, so this side of the tie is already gone
    // during that call.
    payload.face = nullptr;
    if (face) face->ForgetDrawing(this);
}

// Changing the kind discards the payload, such as coordinates, direction or face pointers, and
// puts the new kind's defaults in its place. The same kind again changes nothing, and codes
// outside the range are ignored.
void CWNGDrawing::setFoundation(unsigned short kind) {
    // Kind 0 does not change the kind; it only takes away the node's own border and fill.
    if (kind == 0) {
        SetBorderSlave();
        SetFillInSlave();
        return;
    }
    if (kind < WNGKind::kPoint || kind > WNGKind::kInformation) return;
    if (kind == getFoundation()) return;
    // A canvas about to change kind leaves its face first.
    LeaveFace();
    CWNGFoundation::setFoundation(kind);
    ClearPayload();
    switch (kind) {
    case WNGKind::kPoint:
        payload.xy = XY{0.0, 0.0};
        flgP = 1;
        SetBorderSlave();
        SetFillInSlave();
        break;
    case WNGKind::kCanvas:
    case WNGKind::kInformation:
        SetBorderSlave();
        SetFillInSlave();
        break;
    default:  // figures keep their attributes
        // A new figure counts as direction 1 until SetDirection measures its points.
        payload.attr.direction = 1;
        payload.attr.look = 3;
        payload.attr.layer = 1;
        payload.attr.group = 1;
        break;
    }
}

CWNGDrawing* CWNGDrawing::copy() const { return DupObject(); }
CWNGDrawing* CWNGDrawing::NewObject(unsigned short kind) const { return new CWNGDrawing(kind); }
// This form goes through the copy constructor, while the pointer form below makes a copy without
// children. Choosing the wrong one gives either doubled points or none.
CWNGDrawing* CWNGDrawing::DupObject() const { return new CWNGDrawing(*this); }
CWNGDrawing* CWNGDrawing::DupObject(const CWNGDrawing* p) const { return new CWNGDrawing(p); }
CWNGFace* CWNGDrawing::MakeFace(const CCoodinate& frame) const { return new CWNGFace(frame); }
CWNGLoop* CWNGDrawing::MakeLoop() const { return new CWNGLoop(); }

// Every node of a figure tree is a figure node.
CWNGDrawing* CWNGDrawing::getForeDraw() const { return WNGCast<CWNGDrawing>(getNext(kForward)); }
CWNGDrawing* CWNGDrawing::getBackDraw() const { return WNGCast<CWNGDrawing>(getNext(kBackward)); }
CWNGDrawing* CWNGDrawing::getChldDraw() const { return WNGCast<CWNGDrawing>(getChld()); }
CWNGDrawing* CWNGDrawing::getPrntDraw() const { return WNGCast<CWNGDrawing>(getPrnt()); }
CWNGDrawing* CWNGDrawing::getEldrDraw() const { return WNGCast<CWNGDrawing>(getEldr()); }
CWNGDrawing* CWNGDrawing::getNextDraw(int dir) const { return WNGCast<CWNGDrawing>(getNext(dir)); }

// With kForward this reads the next node in the ring, so for the last point of a polygon it gives
// the first corner, the end of the closing edge.
XY CWNGDrawing::getXY(int dir) const {
    if (dir == kForward) return getForeDraw()->payload.xy;
    return payload.xy;
}

// Both directions describe the edge from this point to the next one. From (1, 1) to (4, 5),
// forward gives (3, 4) and backward (-3, -4), which is not the vector to the previous point.
XY CWNGDrawing::makeXY(int dir) const {
    const XY a = payload.xy;
    const XY b = getForeDraw()->payload.xy;
    if (dir == kForward) return XYsubtract(b, a);
    if (dir == kBackward) return XYsubtract(a, b);
    return XY{0.0, 0.0};
}

XY CWNGDrawing::midXY() const {
    const XY a = payload.xy;
    const XY b = getForeDraw()->payload.xy;
    return XY{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

void CWNGDrawing::SwapFlgP(CWNGDrawing* other) {
    if (!other) return;
    const short f = flgP;
    flgP = other->flgP;
    other->flgP = f;
}

// Only the sign is kept: 7 is stored as 1 and -3 as -1.
void CWNGDrawing::SetDirection(short d) { payload.attr.direction = static_cast<short>(d > 0 ? 1 : (d < 0 ? -1 : 0)); }

// Climbs from this node to the nearest canvas. Null means either that there is no canvas above or
// that the canvas has no face.
CWNGFace* CWNGDrawing::GetFaceOfCanvas() const {
    for (const CWNGDrawing* n = this; n; n = n->getPrntDraw())
        if (n->getFoundation() == WNGKind::kCanvas) return n->payload.face;
    return nullptr;
}

// On a point, the new point goes right after it; on a figure, it is added as a child. A kind that
// takes no points is refused before a node is made.
CWNGDrawing* CWNGDrawing::AddNode(const XY& p, short flg) {
    const unsigned short k = getFoundation();
    CWNGDrawing* node = nullptr;
    if (k == WNGKind::kPoint) {
        // The duplicate takes flgP, work and value from this point, so flg has no effect here.
        node = DupObject();
    } else if (WngDrawingTakesPoints(k)) {
        node = NewObject(WNGKind::kPoint);
        node->flgP = flg;
    } else {
        SOLID_RAISE(SolidText::kCannotMakeVertexBelow);
    }
    const double unit = GetUnit();
    // With a step of 0.0001, 1.23456 is stored as 1.2346. The coordinates are set before the node
    // is inserted, so InsertionWatch is told of a finished point.
    node->payload.xy = XY{marume(p.x, unit), marume(p.y, unit)};
    AddNode(node);
    return node;
}

// Takes over the node if the kind allows it. If it raises, the node is not in any tree and remains
// with the caller.
void CWNGDrawing::AddNode(CWNGDrawing* node) {
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPoint) {
        getNext(kForward)->SetAsSister(node);  // right after this node
        planar::InsertionWatch::Report(node);
    } else if (WngDrawingTakesPoints(k)) {
        SetAsChild(node);
    } else {
        SOLID_RAISE(SolidText::kCannotAddBelow);
    }
}

// The new polygon becomes a sister of this node, not a child, and takes p as its first point.
CWNGDrawing* CWNGDrawing::CreateNewPolygon(CWNGDrawing* p) {
    CWNGDrawing* polygon = NewObject(WNGKind::kPolygon);
    SetAsSister(polygon);
    polygon->SetAsChild(p);
    return polygon;
}

// Gives a point its single information node, replacing a former one. The position v is stored on
// the point itself, while the information records whether that lies inside the edge or at a
// vertex: 0.5 is inside, 0.00005 counts as the vertex. Kinds other than points give null.
CWNGDrawing* CWNGDrawing::SetInformation(CWNGEdge* e, double v, CWNGFace* front, CWNGFace* rear) {
    if (getFoundation() != WNGKind::kPoint) return nullptr;
    CWNGDrawing* info = NewObject(WNGKind::kInformation);
    delete getChld();
    SetAsChild(info);
    info->payload.info.front = front;
    info->payload.info.rear = rear;
    info->payload.info.edge = e;
    info->value = 0.0;
    value = v;
    info->work = (v >= 0.0001 || v <= -0.0001) ? kInsideEdge : kAtVertex;
    return info;
}

CWNGDrawing* CWNGDrawing::SetInformation(CWNGEdge* e, double v) {
    // The front face is that of the edge itself and the rear face that of its other half.
    return SetInformation(e, v, wng_walk::FaceOf(e), e ? wng_walk::FaceOf(e->GetHalf()) : nullptr);
}

// Builds a flat group of annuli from copies, so this figure stays unchanged. Polygons are turned
// into annuli, the parts of nested groups are lifted into one, and polylines and point figures add
// nothing, which can leave the group empty. out is written only on success, and the caller then
// owns the group.
void CWNGDrawing::MakeTempolaryGroupForBoolean(CWNGDrawing** out) const {
    if (!out) return;
    CWNGDrawing* group = NewObject(WNGKind::kFigureGroup);
    try {
        const unsigned short k = getFoundation();
        if (k == WNGKind::kPolygon) {
            CWNGDrawing* c = DupObject();
            // The copy is hung in the group before it is transformed, so deleting the group in the
            // handler also frees it if the transformation throws.
            group->SetAsChild(c);
            c->TransformPolygonIntoAnnulus();
        } else if (k == WNGKind::kAnnulus) {
            group->SetAsChild(DupObject());
        } else if (k == WNGKind::kFigureGroup || k == WNGKind::kCanvas) {
            for (const CWNGDrawing* c : wng_walk::Children<CWNGDrawing>(this)) {
                CWNGDrawing* part = nullptr;
                c->MakeTempolaryGroupForBoolean(&part);
                if (!part) continue;
                // The children move over to the group, after which the emptied part can be
                // deleted.
                group->IncludeAsChild(part);
                delete part;
            }
        }
    } catch (...) {
        delete group;
        throw;
    }
    *out = group;
}

void CWNGDrawing::CopyAppointedDrawing(CWNGDrawing* target, unsigned short kind) const {
    if (!target) return;
    // The list ends with a null entry, and the array itself has to be freed, but not the nodes in
    // it.
    const std::unique_ptr<const CWNGFoundation*[]> list(
        MakeListOfPosterity(kind, static_cast<const CWNGFoundation**>(nullptr)));
    for (int i = 0; list[i]; ++i)
        if (const CWNGDrawing* d = dynamic_cast<const CWNGDrawing*>(list[i])) target->SetAsChild(d->DupObject());
}

// Turns a polygon into an annulus in place, so pointers to this node and its position in the tree
// stay valid. Groups and canvases pass the call on to their children.
void CWNGDrawing::TransformPolygonIntoAnnulus() {
    if (!getChld()) return;
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPolygon) {
        const CWNGDrawing* parent = getPrntDraw();
        // A polygon under an annulus is already a rim and must not be wrapped again.
        if (parent && parent->getFoundation() == WNGKind::kAnnulus) return;
        // The rim starts as a copy without points, with the polygon's direction, and then takes
        // over the points themselves.
        CWNGDrawing* rim = DupObject(this);
        rim->IncludeAsChild(this);
        // Border and fill stay with the annulus as a whole, so the rim gives up its copies.
        rim->SetBorderSlave();
        rim->SetFillInSlave();
        SetAsChild(rim);
        // The kind changes last, because this resets the direction; the rim has its copy by then.
        setFoundation(WNGKind::kAnnulus);
    } else if (k == WNGKind::kFigureGroup || k == WNGKind::kCanvas) {
        for (CWNGDrawing* c : wng_walk::Children<CWNGDrawing>(this)) c->TransformPolygonIntoAnnulus();
    }
}

void CWNGDrawing::Reverse() {
    CTree::Reverse();
    if (getFoundation() != WNGKind::kPolygon) return;
    // A direction of 0 stays 0. The information must be shifted after the points have been turned
    // round, since the shift relies on their new order.
    if (payload.attr.direction == 1)
        payload.attr.direction = -1;
    else if (payload.attr.direction == -1)
        payload.attr.direction = 1;
    ReverseInformation();
}

// After the reversal the points read P0 P3 P2 P1 and carry I0 I3 I2 I1, but each edge now starts
// at its other end. Shifting by one gives I3 I2 I1 I0, so every information node is again on the
// point that starts its edge.
void CWNGDrawing::ReverseInformation() {
    if (getFoundation() != WNGKind::kPolygon) return;
    const std::vector<CWNGDrawing*> points = wng_walk::Children<CWNGDrawing>(this);
    if (points.size() < 2) return;
    std::vector<CWNGDrawing*> infos;
    infos.reserve(points.size());
    // All information is detached before any is hung again, so that no point holds two at a time.
    // Points without information keep a null entry, which keeps the positions aligned.
    for (CWNGDrawing* p : points) {
        CWNGDrawing* info = p->getChldDraw();
        if (info) info->Reset();
        infos.push_back(info);
    }
    // Each point takes the information of the point after it; the last one
    // takes the first point's.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // For the last of four points the index is (3 + 1) % 4 = 0, the first point's information.
        CWNGDrawing* info = infos[(i + 1) % points.size()];
        if (info) points[i]->SetAsChild(info);
    }
}
