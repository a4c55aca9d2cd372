// Curve definitions of kind 3 as the uniform cubic B-spline of their
// points, the approximator chosen by kind, and the generated polylines
// taken out before a drawing is stored.
#include <cstring>
#include <vector>

#include "engine/document/repairs/curve_approximation_sweep.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr int kBSplineDivide = 19;          // divisions per span
constexpr int kBSplineMaxSegments = 65532;  // a cell count is 16 bits
constexpr uint8_t kBSplineClosed = 0x01;
constexpr uint8_t kBSplineThroughPoints = 0x10;

// P0 .. Pn-1: the start of each line cell, then the end of the last.
void BSplineDefinitionPoints(const Cgyz* def, int count, std::vector<double>& xs, std::vector<double>& ys)
{
    const Cgyz* last = nullptr;
    for (int i = 1; i < count; ++i) {
        if (PrimType(def + i) != kPrimLine) continue;
        xs.push_back(CellF64(def + i, line_record::kStartX));
        ys.push_back(CellF64(def + i, line_record::kStartY));
        last = def + i;
    }
    if (last) {
        xs.push_back(CellF64(last, line_record::kEndX));
        ys.push_back(CellF64(last, line_record::kEndY));
    }
}

}  // namespace

RecordArea CTovwinDoc::BSplineToPolyline(const Cgyz* def)
{
    RecordArea none;
    if (!def || PrimType(def) != kPrimPolyline) return none;
    const int count = PrimCellCount(def);
    if (count < 3) return none;
    const bool closed = (CellU8(def, polyline_record::kFlags) & kBSplineClosed) != 0;
    std::vector<double> px, py;
    BSplineDefinitionPoints(def, count, px, py);
    if (CellU8(def, polyline_record::kFlags) & kBSplineThroughPoints) {
        std::vector<double> cx(px.size() + 2), cy(py.size() + 2);
        int k = 0;
        SolveSplineControls(def, &k, cx.data(), cy.data());
        cx.resize(static_cast<std::size_t>(k));
        cy.resize(static_cast<std::size_t>(k));
        px.swap(cx);
        py.swap(cy);
    }
    const int n = static_cast<int>(px.size());
    if (n < 2) return none;
    int r = CellU8(def, kBSplineDivide);
    long long m = static_cast<long long>(count - 1) * r;
    if (m > kBSplineMaxSegments) {
        r = 65533 / (count - 1);
        m = static_cast<long long>(count - 1) * r;
    }
    // Two points make one line even without divisions: room for it.
    const int cells = static_cast<int>(m) + 1 < 2 ? 2 : static_cast<int>(m) + 1;
    RecordArea area;
    if (!area.Allocate(cells)) return none;
    Cgyz* head = area.data();
    std::memcpy(head, def, sizeof *head);
    SetCellU8(head, kCellType, kPrimPolyline);
    SetCellU8(head, polyline_record::kKind, kPolyGenerated);
    SetCellU8(head, kBSplineDivide, 0);
    if (n == 2) {
        Cgyz* line = head + 1;
        std::memcpy(line, def, sizeof *line);
        SetCellU8(line, kCellType, kPrimLine);
        PrimSetCellCount(line, 1);
        SetCellU8(line, kCellFlag, kFlagChild);
        SetCellF64(line, line_record::kStartX, px[0]);
        SetCellF64(line, line_record::kStartY, py[0]);
        SetCellF64(line, line_record::kEndX, px[1]);
        SetCellF64(line, line_record::kEndY, py[1]);
        PrimSetCellCount(head, 2);
        area.set_count(2);
        return area;
    }
    // The controls with a phantom point at each end: Q[k + 1] = P[k].
    std::vector<double> qx(static_cast<std::size_t>(n) + 2), qy(static_cast<std::size_t>(n) + 2);
    for (int k = 0; k < n; ++k) {
        qx[static_cast<std::size_t>(k) + 1] = px[static_cast<std::size_t>(k)];
        qy[static_cast<std::size_t>(k) + 1] = py[static_cast<std::size_t>(k)];
    }
    const std::size_t last = static_cast<std::size_t>(n);
    if (closed) {
        qx[0] = px[last - 2];
        qy[0] = py[last - 2];
        qx[last + 1] = px[1];
        qy[last + 1] = py[1];
    } else {
        qx[0] = 2 * px[0] - px[1];
        qy[0] = 2 * py[0] - py[1];
        qx[last + 1] = 2 * px[last - 1] - px[last - 2];
        qy[last + 1] = 2 * py[last - 1] - py[last - 2];
    }
    const int spans = n - 1;
    for (int s = 0; s < spans; ++s)
        CubicSpanToLines(head + 1 + s * r, def, qx.data() + s, qy.data() + s, r);
    // The phantom points make an open curve start on P0 and end on Pn-1;
    // the ends are set so, free of the basis's rounding.
    if (!closed && r > 0) {
        SetCellF64(head + 1, line_record::kStartX, px[0]);
        SetCellF64(head + 1, line_record::kStartY, py[0]);
        SetCellF64(head + spans * r, line_record::kEndX, px[last - 1]);
        SetCellF64(head + spans * r, line_record::kEndY, py[last - 1]);
    }
    PrimSetCellCount(head, 1 + spans * r);
    area.set_count(1 + spans * r);
    return area;
}

RecordArea CTovwinDoc::CurveToPolyline(const Cgyz* def)
{
    if (!def || PrimType(def) != kPrimPolyline) return {};
    switch (CellU8(def, polyline_record::kKind)) {
    case kPolyQuadSpline:
        return QuadSplineToPolyline(def);
    case kPolyCubicSpline:
        return BSplineToPolyline(def);
    case kPolyBezier:
        return SplineToPolyline(def);
    default:
        return {};
    }
}

int CTovwinDoc::StripCurveApproximations(int start)
{
    Cgyz* a = m_Records.data();
    if (!a) return 1;
    if (start < 0) start = 0;
    // Where every record fits, one sweep over them all.
    if (repairs::SweepCurveApproximations(*this, start)) return 1;
    // Over each package as its approximations left it.
    for (auto& r : WalkLive(m_Records, start, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPolyline) {
            const uint8_t kind = CellU8(rec, polyline_record::kKind);
            if (kind == kPolyGenerated)
                SetCellU8(rec, kCellType, kPrimDeleted);
            else if (kind >= kPolyQuadSpline && kind <= kPolyBezier)
                SetCellU16(rec, kCellKey, 0);
        } else if (t == kPrimPackage) {
            RemoveCurveApproximationsInPackage(i);
        }
    }
    return 1;
}
