// The walk over the engine records of a jww export: points, lines, circles,
// arcs, ellipses and elliptic arcs as jww elements, fills as solids, the
// children of containers one by one, arrowheads as their shapes.  Texts go
// to jww_export_texts.cpp.
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kJwwOutPi = 3.141592653589793;

// Bit value 2 of byte 115 of a circle or ellipse, of byte 17 of a polyline
// or extended polygon: a filled record is written as its solids only.
bool JwwOutOutlineOff(const Cgyz* rec)
{
    const int type = CellU8(rec, kCellType);
    const int at = type == 3 || type == 7 ? 115 : 17;
    return (CellU8(rec, at) & 2) != 0;
}

// The angles of an arc from a to b degrees (counter-clockwise), in radians.
void JwwOutArcAngles(CDataEnko& e, double a, double b)
{
    if (b <= a) {
        e.startAngle = b * kJwwOutPi / 180;
        e.arcAngle = -(b - (a - 360)) * kJwwOutPi / 180;
    } else {
        e.startAngle = a * kJwwOutPi / 180;
        e.arcAngle = std::fabs(b - a) * kJwwOutPi / 180;
    }
    e.fullCircle = 0;
}

}  // namespace

void CJwwDoc::ConvertRecordsToJww()
{
    WalkJwwCells(m_pDoc->Records(), m_pDoc->m_nUsedCells, false);
}

void CJwwDoc::WalkJwwCells(const Cgyz* cells, int count, bool arrowShapes)
{
    CTovwinDoc& doc = *m_pDoc;
    int packageLimit = 0;
    // Each record is stepped over whole unless its case steps on by its own
    // cells (one cell, or a circle's, an arc's or an ellipse's two).
    for (auto& r : WalkRecords(cells, count).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int type = r.type();
        const int n = r.cells;
        if (arrowShapes && type != 2 && type != 3 && type != 4 && type != 10) {
            r.StepIn();
            continue;
        }
        switch (type) {
        case 1:
            if (r.at >= packageLimit) JwwOutPoint(rec);
            r.StepIn();
            break;
        case 2:
        case 19:
            // Lines of dimensions are written by the dimension pass.
            if (arrowShapes || CellU16(rec, kCellDimId) == 0) JwwOutLine(rec, type);
            r.StepIn();
            break;
        case 3:
            JwwOutCircle(rec, arrowShapes);
            r.StepOver(2);
            break;
        case 4: {
            auto e = JwwOutEnko(rec, CellF64(rec, arc_record::kRadius));
            JwwOutArcAngles(*e, CellF64(rec, arc_record::kStartAngle), CellF64(rec, arc_record::kEndAngle));
            m_DataList.push_back(e);
            r.StepOver(2);
            break;
        }
        case 7:
        case 8:
            JwwOutEllipse(rec, type);
            r.StepOver(2);
            break;
        case 5:
        case 20:
            if (!arrowShapes) ConvertJwwTextRecord(rec);
            break;
        case 10: {
            const int kind = CellU8(rec, polyline_record::kKind);
            int rgb = 0;
            const int f = PrimGetFill(rec, &rgb);
            if (!arrowShapes && kind >= 2 && kind <= 4) {
                // Stepped over whole.
            } else if (f == 0) {
                r.StepIn();
            } else {
                if (!JwwOutPolySolid(rec, n, count - r.at) && !arrowShapes) JwwOutFillTriangles(rec, n, count - r.at);
                if (!JwwOutOutlineOff(rec)) r.StepIn();
            }
            break;
        }
        case 12: {
            const int link = CellU16(rec, extpoly_record::kKey);
            if (link != 0) {
                const int hatch = doc.FindHatchByKey(CellU16(rec, extpoly_record::kHatchNo), 0);
                if (hatch >= 0 && CellU8(doc.Records() + hatch, hatch_record::kFillKind) == 2) r.StepIn();
            } else if (PrimGetFill(rec, nullptr) != 0 && !arrowShapes) {
                // A filled region: its triangles, then (unless turned off)
                // the member polylines as its outline.
                JwwOutHoleTriangles(rec, count - r.at);
                if (!JwwOutOutlineOff(rec)) r.StepIn();
            } else {
                r.StepIn();
            }
            break;
        }
        case 25:
            if (!arrowShapes) ConvertJwwImageRecord(rec);
            break;
        case 18:
        case 22:
        case 255:
            r.StepIn();
            break;
        case 48:
            if (CellU8(rec, package_record::kKind) == 3) packageLimit = r.at + n;
            r.StepIn();
            break;
        case 52: {
            Cgyz shapes[8];
            std::memset(shapes, 0, sizeof shapes);
            const int k = doc.ExpandArrowhead(rec, shapes);
            if (k > 0) WalkJwwCells(shapes, k, true);
            break;
        }
        default:
            break;
        }
    }
}

// Circles, arcs and ellipses keep their centre where a point keeps its place.
static_assert(circle_record::kCenterX == ellipse_record::kCenterX && circle_record::kCenterY == ellipse_record::kCenterY &&
              circle_record::kCenterX == point_record::kX && circle_record::kCenterY == point_record::kY);

std::shared_ptr<CDataEnko> CJwwDoc::JwwOutEnko(const Cgyz* rec, double radius) const
{
    auto e = std::make_shared<CDataEnko>();
    SetJwwCommonFields(rec, *e, true);
    e->penWidth = static_cast<std::uint16_t>(JwwPenWidthOf(rec, e->penColor));
    e->centerX = JwwOutX(CellF64(rec, circle_record::kCenterX));
    e->centerY = JwwOutY(CellF64(rec, circle_record::kCenterY));
    e->radius = radius * m_dDocScale;
    return e;
}

void CJwwDoc::JwwOutPoint(const Cgyz* rec)
{
    auto p = std::make_shared<CDataTen>();
    SetJwwCommonFields(rec, *p, true);
    p->x = JwwOutX(CellF64(rec, point_record::kX));
    p->y = JwwOutY(CellF64(rec, point_record::kY));
    p->temporary = m_Write.nWriteTen == 1 ? 1 : 0;
    m_DataList.push_back(p);
}

void CJwwDoc::JwwOutLine(const Cgyz* rec, int type)
{
    auto l = std::make_shared<CDataSen>();
    SetJwwCommonFields(rec, *l, true);
    l->penWidth = static_cast<std::uint16_t>(JwwPenWidthOf(rec, l->penColor));
    const bool flat = type == kPrimLine;
    l->startX = JwwOutX(CellF64(rec, flat ? line_record::kStartX : line3d_record::kStartX));
    l->startY = JwwOutY(CellF64(rec, flat ? line_record::kStartY : line3d_record::kStartY));
    l->endX = JwwOutX(CellF64(rec, flat ? line_record::kEndX : line3d_record::kEndX));
    l->endY = JwwOutY(CellF64(rec, flat ? line_record::kEndY : line3d_record::kEndY));
    m_DataList.push_back(l);
}

// A circle: a point when it is as small as the settings make points, else
// the circle, or its fill and (unless turned off) its outline.
void CJwwDoc::JwwOutCircle(const Cgyz* rec, bool arrowShapes)
{
    double R0 = m_Write.CirclePointR;
    if (m_Write.bPlotSizeCtoP) R0 /= m_dDocScale;
    const double radius = CellF64(rec, circle_record::kRadius);
    int rgb = 0;
    const int f = PrimGetFill(rec, &rgb);
    if (m_Write.bCirclePoint && !arrowShapes && radius <= R0) {
        JwwOutPoint(rec);
    } else if (f == 0) {
        m_DataList.push_back(JwwOutEnko(rec, radius));
    } else {
        JwwOutCircleSolid(rec, radius, 1.0, 0.0);
        if (!JwwOutOutlineOff(rec)) {
            auto e = JwwOutEnko(rec, radius);
            // The outline of a fill is an auxiliary line when the rule
            // makes it one, in the auxiliary colour too.
            if (e->penStyle == 9) e->penColor = 9;
            m_DataList.push_back(e);
        }
    }
}

// An ellipse or elliptic arc: its fill, then its outline unless turned off.
void CJwwDoc::JwwOutEllipse(const Cgyz* rec, int type)
{
    const double r1 = CellF64(rec, ellipse_record::kRadiusX), r2 = CellF64(rec, ellipse_record::kRadiusY);
    const double tilt = CellF64(rec, ellipse_record::kRotation) * kJwwOutPi / 180;
    const double flat = r1 != 0 ? r2 / r1 : 1.0;
    int rgb = 0;
    const int f = type == 7 ? PrimGetFill(rec, &rgb) : 0;
    if (f != 0) JwwOutCircleSolid(rec, r1, flat, tilt);
    if (f != 0 && JwwOutOutlineOff(rec)) return;
    auto e = JwwOutEnko(rec, r1);
    e->flatness = flat;
    e->tiltAngle = tilt;
    if (type == 7) e->fullCircle = 1;
    else JwwOutArcAngles(*e, CellF64(rec, ellipse_record::kStartAngle), CellF64(rec, ellipse_record::kEndAngle));
    m_DataList.push_back(e);
}

void CJwwDoc::JwwOutCircleSolid(const Cgyz* rec, double radius, double flatness, double tilt)
{
    auto so = std::make_shared<CDataSolid>();
    SetJwwCommonFields(rec, *so, false);
    so->penStyle = 101;
    so->penWidth = static_cast<std::uint16_t>(JwwPenWidthOf(rec, so->penColor));
    JwwApplyFill(rec, *so);
    so->x1 = JwwOutX(CellF64(rec, circle_record::kCenterX));
    so->y1 = JwwOutY(CellF64(rec, circle_record::kCenterY));
    so->x2 = radius * m_dDocScale, so->y2 = flatness;
    so->x3 = tilt, so->y3 = 0;
    so->x4 = 2 * kJwwOutPi, so->y4 = 100.0;
    m_DataList.push_back(so);
}

// A polyline of 3 or 4 line children as one solid: false when it is not.
bool CJwwDoc::JwwOutPolySolid(const Cgyz* rec, int n, int avail)
{
    if ((n != 4 && n != 5) || avail < n) return false;
    for (int k = 1; k <= 3; ++k)
        if (CellU8(rec + k, kCellType) != 2) return false;
    auto so = std::make_shared<CDataSolid>();
    SetJwwCommonFields(rec, *so, false);
    so->penWidth = static_cast<std::uint16_t>(JwwPenWidthOf(rec, so->penColor));
    JwwApplyFill(rec, *so);
    double* xs[4] = {&so->x1, &so->x2, &so->x3, &so->x4};
    double* ys[4] = {&so->y1, &so->y2, &so->y3, &so->y4};
    for (int k = 0; k < 4; ++k) {
        const int child = k < n - 1 ? k + 1 : n - 1;
        *xs[k] = JwwOutX(CellF64(rec + child, line_record::kStartX));
        *ys[k] = JwwOutY(CellF64(rec + child, line_record::kStartY));
    }
    m_DataList.push_back(so);
    return true;
}
