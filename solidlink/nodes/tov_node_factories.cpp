// Constructors, copies and factory slots of the interface's node classes.
// Every node made here takes a copy of the attribute of the node that made
// it (a figure made by a group takes the defaults).
#include <memory>
#include <utility>

#include "solid/base/engine_exception.h"
#include "solidlink/nodes/tov_nodes.h"

namespace {

// A new node of class T with the attribute a; nothing leaks when the
// attribute cannot be given.
template <class T, class... Args>
T* Grow(const CTovAttribute& a, Args&&... args) {
    std::unique_ptr<T> node(new T(std::forward<Args>(args)...));
    // The constructors used here start on the default attribute; this step is what hands down the
    // maker's.
    node->SetAttr(a);
    return node.release();
}

// The same, attached as the last child of parent.
template <class T, class... Args>
T* GrowChild(CTree* parent, const CTovAttribute& a, Args&&... args) {
    // The attribute is set before the node is attached, so the parent does not receive a child
    // that still has the defaults.
    T* node = Grow<T>(a, std::forward<Args>(args)...);
    parent->SetAsChild(node);
    return node;
}

}  // namespace

// Groups of bodies.

CWNGShikiTov::CWNGShikiTov() : CWNGShiki(), attribute() {}
CWNGShikiTov::CWNGShikiTov(const CCoodinate& frame) : CWNGShiki(frame), attribute() {}
// The base copy knows nothing of the carrier, so each copy constructor in these classes has to
// copy it explicitly.
CWNGShikiTov::CWNGShikiTov(const CWNGShikiTov& other) : CWNGShiki(other), attribute(other.attribute) {}
CWNGShikiTov::~CWNGShikiTov() = default;

CWNGShiki* CWNGShikiTov::copy() const { return DupObject(); }
CWNGShiki* CWNGShikiTov::NewObject(const CCoodinate& frame) const { return Grow<CWNGShikiTov>(attribute, frame); }
CWNGShiki* CWNGShikiTov::NewObject() const { return Grow<CWNGShikiTov>(attribute); }
// Plain new is enough, because the copy constructor already brings the attribute along; Grow would
// set it twice.
CWNGShiki* CWNGShikiTov::DupObject() const { return new CWNGShikiTov(*this); }
// The new body is attached and starts with the group's attribute, so a group with colour 9 adds a
// body with colour 9. Later changes to the group reach the body through SetAttrAll, not through
// SetAttr.
CWNGBody* CWNGShikiTov::AddObject(const CCoodinate& frame) {
    return GrowChild<CWNGBodyTov>(this, attribute, frame);
}
CWNGBody* CWNGShikiTov::AddObject() { return GrowChild<CWNGBodyTov>(this, attribute); }
CWNGDrawing* CWNGShikiTov::MakeDrawing(unsigned short kind) const { return new CWNGDrawingTov(kind); }

// Bodies.

CWNGBodyTov::CWNGBodyTov() : CWNGBody(), attribute() {}
CWNGBodyTov::CWNGBodyTov(const CCoodinate& frame) : CWNGBody(frame), attribute() {}
// The mode governs what the base class copies; the attribute is copied whatever the mode.
CWNGBodyTov::CWNGBodyTov(const CWNGBodyTov& other, int mode) : CWNGBody(other, mode), attribute(other.attribute) {}
CWNGBodyTov::~CWNGBodyTov() = default;

CWNGBody* CWNGBodyTov::copy() const { return DupObject(1); }
CWNGBody* CWNGBodyTov::NewObject(const CCoodinate& frame) const { return Grow<CWNGBodyTov>(attribute, frame); }
CWNGBody* CWNGBodyTov::NewObject() const { return Grow<CWNGBodyTov>(attribute); }
CWNGBody* CWNGBodyTov::DupObject(int mode) const { return new CWNGBodyTov(*this, mode); }
// Growth also goes upwards: a group made from a body takes the body's attribute.
CWNGShiki* CWNGBodyTov::MakeShiki(const CCoodinate& frame) const { return Grow<CWNGShikiTov>(attribute, frame); }
CWNGShiki* CWNGBodyTov::MakeShiki() const { return Grow<CWNGShikiTov>(attribute); }
CWNGFace* CWNGBodyTov::AddObject(const CCoodinate& frame) { return GrowChild<CWNGFaceTov>(this, attribute, frame); }
CWNGFace* CWNGBodyTov::AddObject() { return GrowChild<CWNGFaceTov>(this, attribute); }
CWNGDrawing* CWNGBodyTov::MakeDrawing(unsigned short kind) const { return Grow<CWNGDrawingTov>(attribute, kind); }

// Faces.

CWNGFaceTov::CWNGFaceTov() : CWNGFace(), attribute() {}
CWNGFaceTov::CWNGFaceTov(const CCoodinate& frame) : CWNGFace(frame), attribute() {}
CWNGFaceTov::CWNGFaceTov(const CWNGFaceTov& other) : CWNGFace(other), attribute(other.attribute) {}
CWNGFaceTov::~CWNGFaceTov() = default;

CWNGFace* CWNGFaceTov::copy() const { return DupObject(); }
CWNGFace* CWNGFaceTov::NewObject(const CCoodinate& frame) const { return Grow<CWNGFaceTov>(attribute, frame); }
CWNGFace* CWNGFaceTov::NewObject() const { return Grow<CWNGFaceTov>(attribute); }
CWNGFace* CWNGFaceTov::DupObject() const { return new CWNGFaceTov(*this); }
CWNGLoop* CWNGFaceTov::AddObject() { return GrowChild<CWNGLoopTov>(this, attribute); }
CWNGDrawing* CWNGFaceTov::MakeDrawing(unsigned short kind) const { return Grow<CWNGDrawingTov>(attribute, kind); }

// Replaces the face's canvas. The new one is made first, so a failure there leaves the face with
// its present canvas.
CWNGDrawing* CWNGFaceTov::MakeDrawing(CWNGDrawing** old) {
    CWNGDrawing* canvas = MakeDrawing(WNGKind::kCanvas);
    CWNGDrawing* previous = nullptr;
    try {
        previous = SetDrawing(canvas);
    } catch (...) {
        // When SetDrawing throws, the new canvas has not been handed over and would leak, so it is
        // deleted before the exception goes on to the caller.
        delete canvas;
        throw;
    }
    // Exactly one side takes over the previous canvas: the caller through old, or this method,
    // which deletes it. A face without a canvas needs no extra test, as deleting null does
    // nothing.
    if (old)
        *old = previous;
    else
        delete previous;
    // The canvas returned is already attached to the face.
    return canvas;
}

// Loops.

CWNGLoopTov::CWNGLoopTov() : CWNGLoop(), attribute() {}
CWNGLoopTov::CWNGLoopTov(const CWNGLoopTov& other) : CWNGLoop(other), attribute(other.attribute) {}
CWNGLoopTov::~CWNGLoopTov() = default;

CWNGLoop* CWNGLoopTov::copy() const { return DupObject(); }
CWNGLoop* CWNGLoopTov::NewObject() const { return Grow<CWNGLoopTov>(attribute); }
CWNGLoop* CWNGLoopTov::DupObject() const { return new CWNGLoopTov(*this); }
// The new edge starts at v and is attached to this loop, with the loop's attribute.
CWNGEdge* CWNGLoopTov::AddObject(CWNGVertex* v) { return GrowChild<CWNGEdgeTov>(this, attribute, v); }
CWNGDrawing* CWNGLoopTov::MakeDrawing(unsigned short kind) const { return Grow<CWNGDrawingTov>(attribute, kind); }

// Edges.

CWNGEdgeTov::CWNGEdgeTov(CWNGVertex* start) : CWNGEdge(start), attribute() {}
// Leaves the partner on the defaults; HalfObject gives it the attribute of the edge it belongs to.
CWNGEdgeTov::CWNGEdgeTov(CWNGEdge* e) : CWNGEdge(e), attribute() {}
CWNGEdgeTov::CWNGEdgeTov(const CWNGEdgeTov& other) : CWNGEdge(other), attribute(other.attribute) {}
CWNGEdgeTov::~CWNGEdgeTov() = default;

CWNGEdge* CWNGEdgeTov::copy() const { return DupObject(); }
// The cast makes the argument a CWNGEdge pointer, so the partner constructor is plainly the one
// meant, and not the copy constructor.
CWNGEdge* CWNGEdgeTov::HalfObject() { return Grow<CWNGEdgeTov>(attribute, static_cast<CWNGEdge*>(this)); }
CWNGEdge* CWNGEdgeTov::NewObject(CWNGVertex* start) const { return Grow<CWNGEdgeTov>(attribute, start); }
CWNGEdge* CWNGEdgeTov::DupObject() const { return new CWNGEdgeTov(*this); }
CWNGLoop* CWNGEdgeTov::MakeLoop() const { return Grow<CWNGLoopTov>(attribute); }
CWNGDrawing* CWNGEdgeTov::MakeDrawing(unsigned short kind) const { return Grow<CWNGDrawingTov>(attribute, kind); }

// Planar figures.

double CWNGDrawingTov::ChordTolerance = 1.0;

CWNGDrawingTov::CWNGDrawingTov(unsigned short kind) : CWNGDrawing(kind), attribute() {}
CWNGDrawingTov::CWNGDrawingTov(const CWNGDrawingTov& other) : CWNGDrawing(other), attribute(other.attribute) {}
// Reads the attribute through p, so p must not be null. The reference form above copies the
// children too; this one does not, and the single star in a call decides between them.
CWNGDrawingTov::CWNGDrawingTov(const CWNGDrawingTov* p) : CWNGDrawing(p), attribute(p->attribute) {}
CWNGDrawingTov::~CWNGDrawingTov() = default;

CWNGDrawing* CWNGDrawingTov::copy() const { return DupObject(); }
CWNGDrawing* CWNGDrawingTov::NewObject(unsigned short kind) const { return Grow<CWNGDrawingTov>(attribute, kind); }
// Dereferencing this selects the deep copy.
CWNGDrawing* CWNGDrawingTov::DupObject() const { return new CWNGDrawingTov(*this); }

CWNGDrawing* CWNGDrawingTov::DupObject(const CWNGDrawing* p) const {
    // Only figures of this family carry an attribute to copy.
    const CWNGDrawingTov* figure = dynamic_cast<const CWNGDrawingTov*>(p);
    if (!figure) ThrowBadArgument();
    // Passing the pointer selects the constructor that copies the node without its children.
    return new CWNGDrawingTov(figure);
}

// Faces and loops made from a figure take the figure's attribute, so it survives the step from
// planar to solid nodes.
CWNGFace* CWNGDrawingTov::MakeFace(const CCoodinate& frame) const { return Grow<CWNGFaceTov>(attribute, frame); }
CWNGLoop* CWNGDrawingTov::MakeLoop() const { return Grow<CWNGLoopTov>(attribute); }
