// The root tree of a selection of records, and the entry point that turns
// one record run into a node tree.
#include <memory>
#include <new>

#include "solidlink/base/tov_record_walk.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/from_records/tov_records_to_nodes.h"

CWNGShikiTov* MakeRootForTov(const Cgyz* area, long count) {
    auto root = std::make_unique<CWNGShikiTov>();
    // GetTov2DOrg recognises a root tree by this name. Without it, planar records would find no
    // target and be skipped.
    root->SetName(TovText::kRootName);
    CWNGShiki* part2d = root->NewObject();
    // The 2D part must go in before the 3D part, as the lookups take the first child and its next
    // sibling.
    root->SetAsChild(part2d);
    part2d->SetName(TovText::kPart2D);
    CWNGShiki* part3d = root->NewObject();
    root->SetAsChild(part3d);
    part3d->SetName(TovText::kPart3D);

    // This chain of body, face and drawing is the path GetTov2D follows to the place where planar
    // figures are hung.
    CWNGFace* face = part2d->AddObject()->AddObject();
    face->MakeDrawing(static_cast<CWNGDrawing**>(nullptr))->SetName(TovText::kPart2D);
    // Collects faces that come outside a package. It is finished after the loop, or deleted if
    // none came.
    CWNGBody* first = part3d->AddObject();

    auto* distributer = static_cast<CWNGShikiTov*>(part3d);
    const Cgyz* p = area;
    // count is a number of records, not of cells, and unselected ones use it up too.
    for (long step = 0; p && step < count && !tov_walk::IsEnd(p); ++step) {
        if (CellU8(p, kCellFlag) == kFlagSelected)
            distributer->Distributer(&p);
        else
            p = tov_walk::Next(p);
    }

    if (first->getChld()) {
        first->Condense();
        first->SetMinMaxBox(1);
        first->SetCondition();
    } else {
        delete first;
    }
    return root.release();
}

// Returns null for a null run, an unknown record type or exhausted memory; other exceptions reach
// the caller.
CWNGFoundation* MakeWingedEdge(const Cgyz* records) {
    if (!records) return nullptr;
    const Cgyz* p = records;
    try {
        switch (PrimType(records)) {
        case kPrimLine:
            return new CWNGDrawingTov(&p, WNGKind::kPolyline);
        case kPrimCircle:
            return new CWNGDrawingTov(&p, WNGKind::kPolygon);
        case kPrimPolyline:
            return new CWNGDrawingTov(&p, (CellU8(records, 17) & kPolyClosed) ? WNGKind::kPolygon : WNGKind::kPolyline);
        case kPrimExtPoly:
            return new CWNGDrawingTov(&p, WNGKind::kAnnulus);
        case kPrimPolyline3D:
        case kPrimHole3D:
            return new CWNGBodyTov(&p);
        case kPrimPackage: {
            const unsigned char flags = CellU8(records, 17);
            // Both bits mean a single body. This test has to come first, since such a package
            // would pass the next one as well.
            if ((flags & 0x03) == 0x03) return new CWNGBodyTov(&p);
            if (flags & 0x01) return new CWNGShikiTov(&p);
            return new CWNGDrawingTov(&p, WNGKind::kFigureGroup);
        }
        default:
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
