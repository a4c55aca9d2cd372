// Mesh (grid) faces: a rectangle snapped to a grid, carrying a hatch of
// grid lines along each axis; and the mesh body of a group.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "solid/base/angle_helpers.h"
#include "solid/construction/construction_guard.h"
#include "solid/construction/construction_texts.h"
#include "solid/nodes/node_attributes.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_walk.h"
#include "solid/planar/wng_drawing.h"

using construction::BodyAdditionGuard;

namespace {

// Leaves out hatch lines lying on the face's rim (the border draws them).
constexpr int kWithoutRimLines = 2;

// One axis hatch of the mesh face: its group named and coloured, the lines
// that carry a name text (the centre line) in the darker colour; the hatch
// becomes the canvas's first member.
void AddAxisHatch(CWNGFace* face, const XY& centre, const XY& direction, double pitch, const char* name,
                  std::uint32_t border, std::uint32_t named_line) {
    CWNGDrawing* hatch = face->makeHatch(centre, direction, pitch, kWithoutRimLines);
    if (!hatch) return;
    hatch->SetName(name);
    hatch->SetBorderMaster();
    hatch->SetBColor(CheckValueOfColor(border));
    for (CWNGDrawing* line : wng_walk::Children<CWNGDrawing>(hatch)) {
        if (line->GetText().IsEmpty()) continue;
        line->SetBorderMaster();
        line->SetBColor(CheckValueOfColor(named_line));
    }
    CWNGDrawing* canvas = face->SetNewDrawingGroup(hatch, CString());
    canvas->ChangeElder(hatch);
}

}  // namespace

CWNGFace* CWNGBody::MakeMeshFace(const CCoodinate& frame, const XY& lower, const XY& upper) {
    XY low{std::min(lower.x, upper.x), std::min(lower.y, upper.y)};
    XY high{std::max(lower.x, upper.x), std::max(lower.y, upper.y)};
    const double g = GetGauge(XYGetAbsolute(XYsubtract(high, low)));
    // Equal corners give no grid spacing.
    if (!(g > 0.0) || !std::isfinite(g)) return nullptr;
    // One cell more on every side, on the grid.
    low = XY{std::floor(low.x / g - 1.0) * g, std::floor(low.y / g - 1.0) * g};
    high = XY{std::ceil(high.x / g + 1.0) * g, std::ceil(high.y / g + 1.0) * g};
    const XY centre{(low.x + high.x) / 2.0, (low.y + high.y) / 2.0};
    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) -> CWNGFace* {
        CWNGFace* face = AddObject(frame);
        face->SetFillInMaster();
        face->SetFTransparency(CheckValueOfTransparency(0));
        face->SetBorderMaster();
        face->SetBPattern(CheckValueOfLineType(0));
        face->makeSquereLoop(high.x - low.x, high.y - low.y, centre.x, centre.y);
        face->SetArea();
        face->SetMinMaxBox(0);
        AddAxisHatch(face, centre, XY{1.0, 0.0}, g, SolidText::kMeshXAxes, 0xC0C0FF, 0x6060FF);
        AddAxisHatch(face, centre, XY{0.0, 1.0}, g, SolidText::kMeshYAxes, 0xFFC0C0, 0xFF6060);
        SetMinMaxBox(0);
        guard.Commit();
        return face;
    });
}

CWNGBody* CWNGShiki::makeMeshBody(const CString& name, const CCoodinate& frame, const XY& lower, const XY& upper) {
    // The new body is made first, so that a failure deletes nothing.
    CWNGBody* body = AddObject(frame);
    try {
        body->SetName(name);
        body->MakeMeshFace(frame, lower, upper);
        body->SetMinMaxBox(0);
    } catch (...) {
        delete body;
        throw;
    }
    // The bodies it replaces; an empty name would match every body.
    if (!name.IsEmpty()) {
        for (CWNGBody* b : wng_walk::Children<CWNGBody>(this))
            if (b != body && b->GetName().Find(name) >= 0) delete b;
    }
    ChangeElder(body);
    return body;
}
