// Groups of bodies, bodies, faces, loops and edges from engine records:
// packages, hole3d records, polyline3d records and their line3d cells.
// Vertices are not shared while a body is read; the body's Condense merges
// the coincident ones and pairs the edges.
#include <cstring>
#include <memory>

#include "solidlink/base/tov_exception.h"
#include "solidlink/base/tov_reach.h"
#include "solidlink/base/tov_record_walk.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/nodes/tov_nodes.h"

namespace {

constexpr unsigned char kSolidContent = 0x01;  // package byte 17: bodies inside
[[maybe_unused]] constexpr unsigned char kClosedBody = 0x02;   // ... and they close one body

// A group's first body after its records: finished when it holds faces,
// deleted when it stayed empty.
void FinishFirstBody(CWNGBody* body) {
    if (!body) return;
    if (!body->getChld()) {
        delete body;
        return;
    }
    body->Condense();
    body->SetMinMaxBox(1);
    body->SetCondition();
}

// Accepts null, so GetTov2DOrg can pass on the result of a failed cast.
bool NameIs(const CWNGFoundation* node, const char* name) {
    return node && std::strcmp(node->GetName().GetString(), name) == 0;
}

}  // namespace

// Groups.

CWNGShikiTov::CWNGShikiTov(const Cgyz** records) : CWNGShiki(), attribute(records ? *records : nullptr) {
    if (!records || !*records) return;
    const Cgyz* head = *records;
    if (PrimType(head) != kPrimPackage)
        throw CExceptTovToWing(TovText::kShikiById, __FILE_NAME__, CExceptTovToWing::kLineShikiById, PrimType(head));
    // The whole byte is compared, so a package marked as one closed body (0x03) is refused here;
    // MakeWingedEdge makes a CWNGBodyTov of it instead.
    if (CellU8(head, 17) != kSolidContent)
        throw CExceptTovToWing(TovText::kShikiByFlag, __FILE_NAME__, CExceptTovToWing::kLineShikiByFlag,
                               CellU8(head, 17));
    const Cgyz* end = tov_walk::Next(head);
    // Added before the records are read, so that getChldBody has a body to offer to faces standing
    // directly in the group.
    CWNGBody* first = AddObject();
    for (const Cgyz* p = head + 1; p && p < end;) Distributer(&p);
    FinishFirstBody(first);
    *records = end;
}

// Converts one record, hangs the result into the tree and moves *records behind it. Null is also
// returned for a record that was skipped, so callers have to go by *records, which becomes null at
// an end cell, and not by the result.
CWNGFoundation* CWNGShikiTov::Distributer(const Cgyz** records) {
    if (!records || !*records) return nullptr;
    const Cgyz* p = *records;
    const std::uint8_t type = PrimType(p);
    unsigned short figure = 0;
    switch (type) {
    case kPrimLine:
        figure = WNGKind::kPolyline;
        break;
    case kPrimCircle:
        figure = WNGKind::kPolygon;
        break;
    case kPrimPolyline:
        figure = (CellU8(p, 17) & kPolyClosed) ? WNGKind::kPolygon : WNGKind::kPolyline;
        break;
    case kPrimExtPoly:
        figure = WNGKind::kAnnulus;
        break;
    case kPrimPackage:
        // Only a zero byte marks a package of figures. One with 0x02 alone is neither figures nor
        // bodies and is stepped over below.
        if (CellU8(p, 17) == 0) figure = WNGKind::kFigureGroup;
        break;
    default:
        break;
    }

    if (figure) {
        // Planar records go below the 2D figure of a root tree; a group
        // outside one has nowhere to put them.
        CWNGDrawingTov* target = GetTov2D();
        if (!target) {
            *records = tov_walk::Next(p);
            return nullptr;
        }
        // The constructor moves *records past the figure, so nothing is advanced here.
        CWNGDrawingTov* made = new CWNGDrawingTov(records, figure);
        target->SetAsChild(made);
        return made;
    }

    switch (type) {
    case kPrimPolyline3D:
    case kPrimHole3D: {
        CWNGBody* body = getChldBody();
        if (!body) body = AddObject();
        // The vertices of the face go below the vertex root of this body, which ties them to the
        // body that will later merge them.
        CWNGFaceTov* face = new CWNGFaceTov(records, body->getpVertex());
        body->SetAsChild(face);
        return face;
    }
    case kPrimPackage:
        // A package inside a group becomes one body whether its byte is 0x01 or 0x03, so reading
        // records never nests one group in another.
        if (CellU8(p, 17) & kSolidContent) {
            CWNGBodyTov* body = new CWNGBodyTov(records);
            SetAsChild(body);
            return body;
        }
        break;
    case kPrimEnd:
        *records = nullptr;
        return nullptr;
    default:
        break;
    }
    *records = tov_walk::Next(p);
    return nullptr;
}

// Null unless the topmost node carries the root name. A group without a parent is its own top,
// which is why a group converted alone skips its planar records.
CWNGShikiTov* CWNGShikiTov::GetTov2DOrg() {
    CTree* top = getPrnt() ? SearchRoot() : this;
    auto* root = dynamic_cast<CWNGShikiTov*>(top);
    if (!NameIs(root, TovText::kRootName)) return nullptr;
    return dynamic_cast<CWNGShikiTov*>(root->getChld());
}

CWNGShikiTov* CWNGShikiTov::GetTov3D() {
    CWNGShikiTov* part2d = GetTov2DOrg();
    if (!part2d) return nullptr;
    CTree* second = part2d->getForeLink();
    // Siblings are linked in a ring, so an only child is its own successor; that case means there
    // is no 3D part.
    return second == part2d ? nullptr : dynamic_cast<CWNGShikiTov*>(second);
}

// Follows the chain laid out by MakeRootForTov, and a missing link anywhere on it gives null.
CWNGDrawingTov* CWNGShikiTov::GetTov2D() {
    CWNGShikiTov* part2d = GetTov2DOrg();
    CWNGBody* body = part2d ? part2d->getChldBody() : nullptr;
    CWNGFace* face = body ? body->getChldFace() : nullptr;
    return face ? dynamic_cast<CWNGDrawingTov*>(face->GetDrawing()) : nullptr;
}

// Bodies.

CWNGBodyTov::CWNGBodyTov(const Cgyz** records) : CWNGBody(), attribute(records ? *records : nullptr) {
    if (!records || !*records) return;
    const Cgyz* head = *records;
    const Cgyz* end = tov_walk::Next(head);
    // Without a package around it, the record is itself the one face. Reading then starts at the
    // head, and the loop ends after that face because end lies right behind it.
    const Cgyz* p = PrimType(head) == kPrimPackage ? head + 1 : head;
    while (p < end) {
        const std::uint8_t type = PrimType(p);
        if (type == kPrimPolyline3D || type == kPrimHole3D) {
            // The face constructor moves p past its record, which is what carries the loop
            // forward.
            SetAsChild(new CWNGFaceTov(&p, getpVertex()));
        } else if (type == kPrimEnd) {
            break;
        } else {
            p = tov_walk::Next(p);
        }
    }
    // Has to wait for the last face: edges bring their own vertices, and coincident ones can be
    // merged and edges paired only when both neighbours are present. CheckData later reads the
    // resulting condition to tell closed bodies from open ones.
    Condense();
    SetMinMaxBox(1);
    SetCondition();
    *records = end;
}

// Faces.

CWNGFaceTov::CWNGFaceTov(const Cgyz** records, CWNGVertex* root)
    : CWNGFace(), attribute(records ? *records : nullptr) {
    if (!records || !*records) return;
    const Cgyz* head = *records;
    const Cgyz* end = tov_walk::Next(head);
    // A hole3d head is followed by one polyline3d per loop, while a plain polyline3d is itself the
    // single loop of the face.
    const Cgyz* p = PrimType(head) == kPrimHole3D ? head + 1 : head;
    while (p < end) {
        const std::uint8_t type = PrimType(p);
        if (type == kPrimPolyline3D) {
            SetAsChild(new CWNGLoopTov(&p, root));
        } else if (type == kPrimEnd) {
            break;
        } else {
            p = tov_walk::Next(p);
        }
    }
    setCoodinate(CVector());
    // The area is taken from the loop getChldLoop returns; a face without loops gets none set.
    if (const CWNGLoop* loop = getChldLoop()) SetArea(loop->GetArea(GetPlane()));
    SetMinMaxBox(1);
    *records = end;
}

// Loops.

CWNGLoopTov::CWNGLoopTov(const Cgyz** records, CWNGVertex* root)
    : CWNGLoop(), attribute(records ? *records : nullptr) {
    if (!records || !*records) return;
    const Cgyz* head = *records;
    if (PrimType(head) != kPrimPolyline3D)
        throw CExceptTovToWing(TovText::kLoopById, __FILE_NAME__, CExceptTovToWing::kLineLoopById, PrimType(head));
    const Cgyz* end = tov_walk::Next(head);
    const Cgyz* p = head + 1;
    while (p < end) {
        const std::uint8_t type = PrimType(p);
        if (type == kPrimLine3D) {
            SetAsChild(new CWNGEdgeTov(&p, root));
        } else if (type == kPrimEnd) {
            break;
        } else {
            p = tov_walk::Next(p);
        }
    }
    // Both calls work on the loop as a whole, so they follow the last edge.
    setNormal();
    CheckVertexSize();
    *records = end;
}

// Edges.

CWNGEdgeTov::CWNGEdgeTov(const Cgyz** records, CWNGVertex* root)
    : CWNGEdge(static_cast<CWNGVertex*>(nullptr)), attribute(records ? *records : nullptr) {
    if (!records || !*records) return;
    const Cgyz* cell = *records;
    if (PrimType(cell) != kPrimLine3D)
        throw CExceptTovToWing(TovText::kLoopById, __FILE_NAME__, CExceptTovToWing::kLineEdgeById, PrimType(cell));
    // Without a vertex root the edge is still made, but keeps the null vertex given to its base
    // class.
    if (root) {
        // The coordinates are checked before the vertex exists, so a refused value leaves nothing
        // behind. The unique_ptr holds the vertex until it hangs below root, and the edge is then
        // pointed at the same vertex.
        auto vertex = std::make_unique<CWNGVertex>(tov_reach::Checked(CellF64(cell, 16)),
                                                   tov_reach::Checked(CellF64(cell, 24)),
                                                   tov_reach::Checked(CellF64(cell, 32)));
        root->SetAsChild(vertex.get());
        SetVrtx(vertex.release());
    }
    *records = cell + 1;
}
