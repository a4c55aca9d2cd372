// Node trees to engine records: figures as lines, polylines, extpolys and
// packages; edges, loops and faces as line3d, polyline3d and hole3d
// records; bodies and groups as packages.  Only the fields listed here are
// written; every other byte stays 0.
//
// The cell count of a head is the number of cells its record really takes,
// so that a record never covers cells of the next one; areas are sized
// from GetDataSize and may end in zero cells (deleted records) before the
// end cell.
#include "solidlink/to_records/tov_record_writer.h"

#include <climits>
#include <cstring>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solidlink/base/tov_exception.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/nodes/tov_nodes.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

// A head's cell count is read back as 16 bits, so 65535 is the longest record it can state.
constexpr long kMaxRecordCells = 65535;

bool TovRecordWriterNameIs(const CWNGFoundation* node, const char* name) {
    return std::strcmp(node->GetName().GetString(), name) == 0;
}

// The figure of the first face of the first body of a root tree's 2D part.
const CWNGDrawing* FigureOf2DPart(const CWNGFoundation* part) {
    // A null part, a part without a body and a body without a face all end in null here. Node
    // ignores null, so callers need no check of their own.
    const auto* group = dynamic_cast<const CWNGShiki*>(part);
    const CWNGBody* body = group ? group->getChldBody() : nullptr;
    const CWNGFace* face = body ? body->getChldFace() : nullptr;
    return face ? face->GetDrawing() : nullptr;
}

// A node without attributes of its own gets the one default object, so the reference stays valid
// in either case and heads can be filled without a null test.
const CTovAttribute& AttributeOf(const CWNGFoundation* node) {
    static const CTovAttribute shared;
    const CTovAttribute* a = GetTovAttribute(node);
    return a ? *a : shared;
}

// One walk serves both for counting and for writing. With cells_ null, Take only advances index;
// otherwise it also hands out the cell. Each method must therefore take the same number of cells
// in both modes, or the area sized from the count would not match what is written.
class Writer {
public:
    // cells null: only counts.
    Writer(Cgyz* cells, long capacity, long at) : index(at), cells_(cells), capacity_(capacity) {}

    void Node(const CWNGFoundation* node);

    // The position of the next free cell, counted from the start of the area. Translate hands it
    // back to the caller after the walk.
    long index;

private:
    // The next cell (null while counting).  The end cell of the area is
    // never handed out.
    Cgyz* Take() {
        // In an area of 10 cells, indexes 0 to 8 can be taken and index 9, the end cell, throws.
        if (cells_ && index >= capacity_ - 1)
            throw CExcept(TovText::kNoAreaMemory, __FILE_NAME__, kTovLineNoAreaMemory);
        return cells_ ? cells_ + index++ : (++index, nullptr);
    }
    // A head or single cell: type, then the node's attributes.
    long Head(const CWNGFoundation* node, std::uint8_t type) {
        // The position is returned rather than a pointer because the cell count is only known
        // after the children are written, and while counting there is no cell to point to.
        const long at = index;
        if (Cgyz* cell = Take()) {
            SetCellU8(cell, kCellType, type);
            AttributeOf(node).GetData(cell);
        }
        return at;
    }
    // The head's cell count: the cells written since it.
    void Close(long head) {
        // The head counts itself: a closed square with its head at 0 leaves index at 5, so n is 5.
        // The limit is tested while counting too, so Translate refuses an overlong record before
        // it allocates a new area.
        const long n = index - head;
        if (n > kMaxRecordCells) RaiseTovExcept(TovText::kTooManyCells, __FILE_NAME__, __LINE__);
        if (cells_) PrimSetCellCount(cells_ + head, static_cast<int>(n));
    }
    // Takes a position, not a cell, so that callers can set fields without asking whether they are
    // only counting.
    void SetU8(long at, int offset, std::uint8_t v) {
        if (cells_) SetCellU8(cells_ + at, offset, v);
    }
    void SetU16(long at, int offset, std::uint16_t v) {
        if (cells_) SetCellU16(cells_ + at, offset, v);
    }
    void Children(const CWNGFoundation* node) {
        wng_walk::ForEachChild<const CWNGFoundation>(node, [&](const CWNGFoundation* c) { Node(c); });
    }
    // Children of other kinds are passed over and take no cell.
    void SolidChildren(const CWNGFoundation* node) {
        wng_walk::ForEachChild<const CWNGFoundation>(node, [&](const CWNGFoundation* c) {
            if (c->getFoundation() == WNGKind::kBody || c->getFoundation() == WNGKind::kShiki) Node(c);
        });
    }

    void Point(const CWNGFoundation* node);
    void Polyline(const CWNGFoundation* node, bool closed);
    void Annulus(const CWNGFoundation* node);
    void FigureGroup(const CWNGFoundation* node);
    void Edge(const CWNGFoundation* node);
    void Loop(const CWNGFoundation* node);
    void Face(const CWNGFoundation* node);
    void Body(const CWNGFoundation* node);
    void Group(const CWNGFoundation* node);

    Cgyz* cells_;
    long capacity_;
};

void Writer::Node(const CWNGFoundation* node) {
    if (!node) return;
    switch (node->getFoundation()) {
    case WNGKind::kPoint: Point(node); break;
    case WNGKind::kPolyline: Polyline(node, false); break;
    case WNGKind::kPolygon: Polyline(node, true); break;
    case WNGKind::kAnnulus: Annulus(node); break;
    case WNGKind::kFigureGroup: FigureGroup(node); break;
    case WNGKind::kCanvas: Children(node); break;
    case WNGKind::kEdge: Edge(node); break;
    case WNGKind::kLoop: Loop(node); break;
    case WNGKind::kFace: Face(node); break;
    case WNGKind::kBody: Body(node); break;
    case WNGKind::kShiki: Group(node); break;
    // These kinds take no cell, so a parent's count is not changed by them.
    default: break;  // point figures, information nodes, vertices
    }
}

void Writer::Point(const CWNGFoundation* node) {
    const auto* point = dynamic_cast<const CWNGDrawing*>(node);
    if (!point) return;
    const long at = Head(node, kPrimLine);
    // While counting, Head has already advanced the index; there is no cell to fill.
    if (!cells_) return;
    Cgyz* cell = cells_ + at;
    PrimSetCellCount(cell, 1);
    const XY from = point->getXY();
    // The line ends at the next point. In a closed figure the last point's neighbour is the first
    // one, which closes the ring.
    const XY to = point->getXY(CTree::kForward);
    SetCellF64(cell, 16, from.x);
    SetCellF64(cell, 24, from.y);
    SetCellF64(cell, 32, to.x);
    SetCellF64(cell, 40, to.y);
}

void Writer::Polyline(const CWNGFoundation* node, bool closed) {
    const std::vector<const CWNGFoundation*> nodes = wng_walk::Children<const CWNGFoundation>(node);
    // Besides leaving out a bare head, this keeps size() - 1 below from wrapping around for an
    // open polyline.
    if (nodes.empty()) return;
    const long head = Head(node, kPrimPolyline);
    SetU8(head, 17, closed ? kPolyClosed : 0);
    // An open polyline has no line from its last node back to the first.
    const std::size_t lines = closed ? nodes.size() : nodes.size() - 1;
    // Four points give four lines and 5 cells when closed, three lines and 4 cells when open.
    for (std::size_t i = 0; i < lines; ++i) Node(nodes[i]);
    Close(head);
}

void Writer::Annulus(const CWNGFoundation* node) {
    const int children = wng_walk::ChildCount(node);
    if (children == 0) return;
    // A single rim is written as its own polyline, with the rim's attributes; those of this node
    // are not used, unlike in Face.
    if (children == 1) {
        Node(dynamic_cast<const CWNGFoundation*>(node->getChld()));
        return;
    }
    const long head = Head(node, kPrimExtPoly);
    // One child is the outer rim and the rest are holes: three children store 2.
    SetU16(head, 30, static_cast<std::uint16_t>(children - 1));
    Children(node);
    Close(head);
}

void Writer::FigureGroup(const CWNGFoundation* node) {
    if (!node->getChld()) return;
    // The head is written as soon as there is a child, even if no child writes a record; its count
    // is then 1. Byte 17 stays 0, which tells it from the packages of Body and Group.
    const long head = Head(node, kPrimPackage);
    Children(node);
    Close(head);
}

void Writer::Edge(const CWNGFoundation* node) {
    const auto* edge = dynamic_cast<const CWNGEdge*>(node);
    if (!edge) return;
    const long at = Head(node, kPrimLine3D);
    if (!cells_) return;
    Cgyz* cell = cells_ + at;
    PrimSetCellCount(cell, 1);
    // An edge holds only its start vertex, so the end point is the start of the edge after it.
    // Where that edge or its vertex is absent, a default CVector is written.
    const CWNGEdge* next = edge->getForeEdge();
    const CVector from = edge->getSttVrtx() ? edge->getSttVrtx()->GetPosition() : CVector();
    const CVector to = next && next->getSttVrtx() ? next->getSttVrtx()->GetPosition() : CVector();
    SetCellF64(cell, 16, from.x);
    SetCellF64(cell, 24, from.y);
    SetCellF64(cell, 32, from.z);
    SetCellF64(cell, 40, to.x);
    SetCellF64(cell, 48, to.y);
    SetCellF64(cell, 56, to.z);
}

void Writer::Loop(const CWNGFoundation* node) {
    if (!node->getChld()) return;
    const long head = Head(node, kPrimPolyline3D);
    SetU8(head, 17, 1);
    Children(node);
    Close(head);
}

void Writer::Face(const CWNGFoundation* node) {
    const int loops = wng_walk::ChildCount(node);
    if (loops == 0) return;
    if (loops == 1) {
        // The loop's record, carrying the face's attributes.
        const long head = index;
        Node(dynamic_cast<const CWNGFoundation*>(node->getChld()));
        // Only the head is overwritten; the edges keep their own attributes. If the loop wrote
        // nothing, index has not moved and the cell at head does not belong to this face, hence
        // the test.
        if (cells_ && index > head) AttributeOf(node).GetData(cells_ + head);
        return;
    }
    const long head = Head(node, kPrimHole3D);
    // The first loop is not counted as a hole: a face of three loops stores 2.
    SetU16(head, 16, static_cast<std::uint16_t>(loops - 1));
    Children(node);
    Close(head);
}

void Writer::Body(const CWNGFoundation* node) {
    const auto* body = dynamic_cast<const CWNGBody*>(node);
    if (!body || !body->getChld()) return;
    const long head = Head(node, kPrimPackage);
    SetU8(head, 17, (body->GetCondition() & CWNGBody::kClosed) ? 3 : 1);
    Children(node);
    Close(head);
}

void Writer::Group(const CWNGFoundation* node) {
    // Neither of these takes a cell; their members follow one another directly in the area.
    if (TovRecordWriterNameIs(node, TovText::kRootName) || TovRecordWriterNameIs(node, TovText::kPart3D)) {
        SolidChildren(node);
        return;
    }
    if (TovRecordWriterNameIs(node, TovText::kPart2D)) {
        // Only the figure is written, not the body and face that carry it.
        Node(FigureOf2DPart(node));
        return;
    }
    if (!node->getChld()) return;
    const long head = Head(node, kPrimPackage);
    SetU8(head, 17, 1);
    SolidChildren(node);
    Close(head);
}

// What a first writer allocates beyond GetDataSize: lead cells before (or
// fewer), trail cells after.
void Sizing(const CWNGFoundation* node, long* lead, long* trail) {
    *lead = 1;
    *trail = 0;
    // GetDataSize counts descendants, so the usual lead of 1 pays for the node's own head. A 2D
    // part takes its own descendant count back out, which leaves just the size of its figure.
    switch (node->getFoundation()) {
    case WNGKind::kCanvas:
        *lead = 0;
        break;
    case WNGKind::kShiki:
        if (TovRecordWriterNameIs(node, TovText::kPart3D)) {
            *lead = 0;
        } else if (TovRecordWriterNameIs(node, TovText::kRootName)) {
            *lead = -2;
            const auto* root = dynamic_cast<const CWNGShiki*>(node);
            *trail = GetDataSize(FigureOf2DPart(root ? root->getChldShiki() : nullptr));
        } else if (TovRecordWriterNameIs(node, TovText::kPart2D)) {
            *lead = -GetDataSize(node);
            *trail = GetDataSize(FigureOf2DPart(node));
        }
        break;
    default:
        break;
    }
}

}  // namespace

long tov_write::CountCells(const CWNGFoundation* node) {
    // The capacity plays no part here, since Take checks it only when there are cells.
    Writer counter(nullptr, LONG_MAX, 0);
    counter.Node(node);
    return counter.index;
}

void tov_write::Translate(const CWNGFoundation* node, Cgyz** area, long* index) {
    long local = 0;
    long* at = index ? index : &local;
    if (!area || !node) return;
    if (!*area) {
        const long needed = CountCells(node);
        // Leaves *area null and the caller's index as it was.
        if (needed == 0) return;
        long lead = 0;
        long trail = 0;
        Sizing(node, &lead, &trail);
        // For a closed square this is 4 + 1 + 0 = 5, as needed. The same four points as an open
        // polyline also give 5 but need 4, so one zero cell remains.
        long cells = GetDataSize(node) + lead + trail;
        // The estimate may be larger than the records, never smaller.
        if (cells < needed) cells = needed;
        *area = tov_area::Allocate(cells + 1);
        *at = 0;
    }
    // Can only fail for an area the caller passed in, as a new one starts at 0.
    if (*at < 0) ThrowBadArgument();
    Writer writer(*area, GetTovAreaCapacity(*area), *at);
    // If this throws, the caller's index is not advanced, though cells may already have been
    // filled.
    writer.Node(node);
    *at = writer.index;
}
