// The leader conversion (one engine leader record with its arrowhead, hook
// line and annotation point) and the viewport encoder (a paper-space
// viewport as an engine viewport showing the model, or, when layouts become
// documents of their own, an overlay of the model drawing).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dim_variables.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/od_error.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/record_transforms.h"

namespace {

// The leader record holds at most this many points.
constexpr size_t kLeaderEncMaxPoints = 256;

// The converter's current colour replaced by the engine colour of the
// line colour index (not by block or layer, not the entity's own).
void leaderenc_line_colour(CDwgRead* r, const OdDbEntity* e, int64_t index)
{
    if (index == e->colorIndex() || index == 0 || index == 256) return;
    if (index >= 1 && index <= 255 && index < static_cast<int64_t>(r->pColors.size()))
        r->curColor = r->pColors[static_cast<size_t>(index)].engineColor;
}

void leaderenc_document_attribute(CDwgRead* r)
{
    CurrentAttribute& a = r->pDocument->m_CurAttr;
    a.layer = static_cast<uint16_t>(r->curLayer);
    a.color = static_cast<uint16_t>(r->curColor);
    a.ltype = static_cast<uint8_t>(r->curLineType);
    a.width = static_cast<uint8_t>(r->curWidth);
    a.group = static_cast<uint16_t>(r->curGroup);
}

}  // namespace

void OdDbLeader_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbLeader>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    // Its variables found once for the many reads below.
    const DwgDimVariablesScope variables(e);
    CDwgRead* r = pConverter;
    CTovwinDoc* doc = pDocument;
    // 1.-2. The arrowhead.
    int arrow = 7;
    double widthFactor = 1.0 / 3, lengthFactor = 1;
    if (e->hasArrowHead()) {
        const std::string block = DwgDimBlockName(e, dim_var::kLeaderBlock);
        if (!block.empty()) arrow = r->LookupArrowhead(block, &widthFactor, &lengthFactor);
    } else {
        arrow = 0;
    }
    // 3. The annotation.
    double height = 1000, angle = 0;
    int noAnnotation = 0;
    const int64_t annotation = e->integer(73, 3);
    const OdGePoint3d dir = e->point(211, {1, 0, 0});
    if (annotation == 0) {
        height = e->real(40, 1000);
        angle = VectorAngleDeg(dir.x, dir.y);
    } else if (annotation != 1 && annotation != 2) {
        noAnnotation = 1;
    }
    // 4.-5. The vertices.
    const size_t n = e->numVertices();
    if (n < 2) return;
    std::vector<double> xs, ys;
    xs.reserve(n + 1);
    ys.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const OdGePoint3d p = e->vertexAt(i);
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const OdGePoint3d offset = e->point(213);
    const double ax = xs.back() + offset.x, ay = ys.back() + offset.y;
    // 6. The hook line.
    const double asz = DwgDimReal(e, dim_var::kArrowSize, 0.18);
    const double scale = DwgDimReal(e, dim_var::kScale, 1);
    if (e->integer(75) != 0) {
        double hx = asz * dir.x, hy = asz * dir.y;
        if (e->integer(74) != 0) hx = -hx, hy = -hy;
        if (scale > 0) hx *= scale, hy *= scale;
        if (hx != 0 || hy != 0) {
            xs.push_back(xs.back());
            ys.push_back(ys.back());
            xs[xs.size() - 2] -= hx;
            ys[ys.size() - 2] -= hy;
        }
    }
    // A record holds 256 points: the leader's end is kept.
    if (xs.size() > kLeaderEncMaxPoints) {
        xs.erase(xs.begin() + static_cast<long>(kLeaderEncMaxPoints - 1), xs.end() - 1);
        ys.erase(ys.begin() + static_cast<long>(kLeaderEncMaxPoints - 1), ys.end() - 1);
    }
    // 7. Arrow sizes.
    double aw = asz * widthFactor, al = asz * lengthFactor;
    if (scale > 0) aw *= scale, al *= scale;
    // 8. Text style 0 of the annotation's height.
    TEXT_STYLE s;
    std::memset(&s, 0, sizeof s);
    SetTextStyleF64(s, text_style::kHeight, height);
    doc->m_TextStyles[0] = s;
    // 9. Attributes.
    r->ApplyEntityAttributes(*cells, e);
    doc->PushAttribute();
    leaderenc_line_colour(r, e, DwgDimInteger(e, dim_var::kLineColor, 0));
    leaderenc_document_attribute(r);
    // 10. The record.
    const int room = static_cast<int>(xs.size()) + 16;
    if (room > *capacity && !DwgGrowWorkArray(cells, capacity, room)) {
        doc->PopAttribute();
        return;
    }
    const int made = doc->MakeLeader(*cells, *capacity, 1, noAnnotation, arrow, 0, static_cast<int>(xs.size()),
                                     xs.data(), ys.data(), nullptr, nullptr, al, aw, ax, ay, angle, 8, "");
    if (made > 0) PrimMove(*cells, -r->basePoint[0], -r->basePoint[1], -r->basePoint[2]);
    doc->PopAttribute();
    // 11.
    *count = made > 0 ? made : 0;
}

void OdDbViewport_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbViewport>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    CTovwinDoc* doc = pDocument;
    // 1. Only the viewports of a layout being converted, on, not its own
    // paper view.
    const int64_t number = e->integer(69, -1);
    const bool on = e->integer(68, 1) != 0;
    if (r->nCurrentLayout < 0 || !r->pDwgDoc || static_cast<size_t>(r->nCurrentLayout) >= r->pDwgDoc->pLayouts.size())
        return;
    if (number < 0 || number == 1 || !on) return;
    // 2. Scale and twist.
    const double height = e->real(41), viewHeight = e->real(45);
    double s = e->find(45) && viewHeight != 0 && std::isfinite(height / viewHeight) ? height / viewHeight : 1;
    if (s == 0 || !std::isfinite(s)) s = 1;
    const double twist = e->real(51);  // degrees
    // 3.-4. The paper position of the model origin.
    const OdGePoint3d centre = e->point(10), view = e->point(12), target = e->point(17);
    double tx = target.x, ty = target.y;
    if (r->bMakeLayoutOverlay) RotatePoint2D(&tx, &ty, 0, 0, -twist);
    const double ox = centre.x - s * view.x - s * tx, oy = centre.y - s * view.y - s * ty;
    // 5. The frame.
    const double hw = e->real(40) / 2, hh = height / 2;
    // 6. The frozen layers.
    uint8_t mask[48] = {};
    for (size_t k = 0; k < e->groupCount(); ++k) {
        const KitGroup& g = e->group(k);
        if (g.code != 341) continue;
        const std::string hex = kitCp932(e->text(g));
        const unsigned long long handle = std::strtoull(hex.c_str(), nullptr, 16);
        OdDbObject* layer = handle && e->database() ? e->database()->objectOf(handle) : nullptr;
        if (!layer) continue;
        for (const DwgReadLayer& l : r->pLayers)
            if (l.layerId == layer->objectId() && l.engineLayer >= 0 && l.engineLayer < 384)
                SetMaskBit(mask, l.engineLayer, 0);
    }
    r->ApplyEntityAttributes(*cells, e);
    if (*capacity < 64 && !DwgGrowWorkArray(cells, capacity, 64)) return;
    int made = 0;
    if (r->bMakeLayoutOverlay) {
        // 7. An overlay of the model drawing.
        const DWGLayout& layout = r->pDwgDoc->pLayouts[static_cast<size_t>(r->nCurrentLayout)];
        made = doc->MakeOverlay(*cells, nullptr, layout.modelPath.c_str(), 0, 32, 2, ox, oy, 0, s, s, s, 0, 0, twist,
                                centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh, 0, 0);
        if (made > 0)
            for (int i = 1; i < made; ++i)
                if (CellU8(*cells + i, kCellType) == kKindLayerMask) {
                    std::memcpy(CellBytes(*cells + i) + 16, mask, 48);
                    break;
                }
    } else {
        // 8. A viewport of the layout.
        const double values[7] = {ox, oy, 0, 0, s, s, twist};
        const double outline[5] = {centre.x, centre.y, hw, hh, 0};
        made = doc->MakeViewport(*cells, r->nCurrentLayout + 1, 130, values, outline, 0, 0, 1, mask);
    }
    // 9.
    *count = made > 0 ? made : 0;
}
