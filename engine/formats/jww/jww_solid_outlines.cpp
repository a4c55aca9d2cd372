// A solid followed by its own outline, as this system writes a fill whose
// outline is shown (JW-CAD has no fill with an outline: the solid, then
// the outline's lines or circle), is read back as one filled record with
// its outline shown, the outline's pen giving the record's colour, line
// type and width.  Anything else after a solid stays what it is.
#include <algorithm>
#include <cstddef>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/formats/jww/jww_records.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

bool JwwOutlineSameLayer(const CData& a, const CData& b) { return a.layer == b.layer && a.layerGroup == b.layerGroup; }

// The number of lines after a quadrangle or triangle solid that trace its
// edges in order (3 or 4), else 0.
std::size_t JwwOutlineEdgeLines(const CDataSolid& so, const JwwRecordList& list, std::size_t next)
{
    const bool triangle = so.x4 == so.x3 && so.y4 == so.y3;
    const double xs[4] = {so.x1, so.x2, so.x3, so.x4}, ys[4] = {so.y1, so.y2, so.y3, so.y4};
    const std::size_t n = triangle ? 3 : 4;
    if (next + n > list.size()) return 0;
    for (std::size_t k = 0; k < n; ++k) {
        const CData* e = list[next + k].get();
        if (!e || e->Class() != JwwClass::Sen || !JwwOutlineSameLayer(so, *e)) return 0;
        const auto& l = static_cast<const CDataSen&>(*e);
        const std::size_t to = (k + 1) % n;
        if (l.startX != xs[k] || l.startY != ys[k] || l.endX != xs[to] || l.endY != ys[to]) return 0;
    }
    return n;
}

// 1 when the element after a whole circle or ellipse solid is its outline.
std::size_t JwwOutlineCurve(const CDataSolid& so, const JwwRecordList& list, std::size_t next)
{
    if (next >= list.size() || !list[next] || list[next]->Class() != JwwClass::Enko) return 0;
    const auto& e = static_cast<const CDataEnko&>(*list[next]);
    if (!JwwOutlineSameLayer(so, e) || !e.fullCircle) return 0;
    return e.centerX == so.x1 && e.centerY == so.y1 && e.radius == so.x2 && e.flatness == so.y2 &&
                   e.tiltAngle == so.x3
               ? 1
               : 0;
}

}  // namespace

std::size_t CJwwDoc::JwwSolidOutlineAfter(const JwwRecordList& list, std::size_t index) const
{
    const CData* e = list[index].get();
    if (!e || e->Class() != JwwClass::Solid) return 0;
    const auto& so = static_cast<const CDataSolid&>(*e);
    if (so.penStyle < 100) return JwwOutlineEdgeLines(so, list, index + 1);
    // Whole circle solids only (style 101, kind 100).
    if (so.penStyle == 101 && so.y4 == 100.0) return JwwOutlineCurve(so, list, index + 1);
    return 0;
}

void CJwwDoc::ShowJwwSolidOutline(int first, const CData& outline)
{
    CTovwinDoc& doc = *m_pDoc;
    if (first < 0 || first >= doc.m_nUsedCells) return;
    Cgyz* rec = doc.Records() + first;
    const int type = PrimType(rec);
    if (type != kPrimPolyline && type != kPrimCircle && type != kPrimEllipse) return;
    const int cells = std::min(static_cast<int>(PrimCellCount(rec)), doc.m_nUsedCells - first);
    doc.PushAttribute();
    SetJwwAttribute(outline, true);
    const CurrentAttribute& a = doc.m_CurAttr;
    // Polylines: the head and its edges; circles and ellipses: the head.
    const int heads = type == kPrimPolyline ? cells : 1;
    for (int k = 0; k < heads; ++k) {
        PrimStoreColor(a.color, rec + k);
        PrimStoreLineType(a.ltype, rec + k);
        PrimStoreLineWidth(a.width, rec + k);
    }
    doc.PopAttribute();
    const int flags = type == kPrimPolyline ? polyline_record::kFlags
                      : type == kPrimCircle  ? circle_record::kFillFlags
                                             : ellipse_record::kFillFlags;
    SetCellU8(rec, flags, static_cast<std::uint8_t>(CellU8(rec, flags) & ~kPolyOutlineOff));
}

std::size_t CJwwDoc::ConvertJwwElementAt(const JwwRecordList& list, std::size_t index)
{
    const CData* e = list[index].get();
    if (!e) return 1;
    const int first = m_pDoc->m_nUsedCells;
    ConvertJwwElement(*e);
    const std::size_t outline = JwwSolidOutlineAfter(list, index);
    if (outline == 0 || m_pDoc->m_nUsedCells <= first) return 1;
    ShowJwwSolidOutline(first, *list[index + 1]);
    return 1 + outline;
}
