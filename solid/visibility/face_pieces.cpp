// A face divided by the plane of another face, for the visibility tree.
#include "solid/visibility/face_pieces.h"

#include <memory>

#include "solid/geometry/plane.h"
#include "solid/nodes/winged_edge.h"

namespace visibility_tree {

std::vector<Piece> DivideByPlaneOf(CWNGFace* cutter, CWNGFace* face) {
    std::vector<Piece> pieces;
    if (!cutter || !face) return pieces;
    // The division puts the pieces between the face before this one in its
    // ring and the face itself.
    CWNGFace* before = face->getBackFace();
    if (before == face) before = nullptr;
    const std::unique_ptr<CWNGDrawing> canvas(face->SetDrawing(nullptr));
    face->setFlag(0);
    cutter->DivideFace(face);
    CWNGFace* piece = face;
    for (;;) {
        const CWNGLoop* first = piece->getChldLoop();
        int code = first ? first->getFlag() : CPlane::kOnPlane;
        if (code != CPlane::kOnPlane && code != CPlane::kFront && code != CPlane::kBehind)
            code = cutter->CheckFace(piece);
        // A piece the division could not separate stays in front.
        pieces.push_back(Piece{piece, code == CPlane::kBehind ? CPlane::kBehind : CPlane::kFront});
        piece->setFlag(0);
        if (canvas) {
            const std::unique_ptr<CWNGDrawing> part(piece->SelectDrawing(canvas.get(), 1, 1));
            if (part) piece->MakeDrawing(static_cast<CWNGDrawing**>(nullptr))->IncludeAsChild(part.get());
        }
        CWNGFace* back = piece->getBackFace();
        if (back == before || back == face) break;
        piece = back;
    }
    return pieces;
}

}  // namespace visibility_tree
