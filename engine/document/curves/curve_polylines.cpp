// Curve definitions (polylines of kinds 2 and 4) as the generated polylines
// of kind 1 that show them, and the control values of kind 3.
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

// Byte offset of the division count in the head cell. StartGenerated clears the same byte in the
// polyline it makes.
constexpr int kNDivide = 19;         // divisions per span
constexpr int kMaxSegments = 65532;  // a cell count is 16 bits

// Parallel arrays, one entry per point: a definition of count cells gives count points, from count
// - 1 starts and one end.
struct Vertices {
    std::vector<double> x, y;
};

// P1 .. Pc: the start of each member, then the end of the last.
Vertices DefinitionVertices(const Cgyz* def)
{
    Vertices v;
    const int count = PrimCellCount(def);
    for (int i = 1; i < count; ++i) {
        v.x.push_back(CellF64(def + i, line_record::kStartX));
        v.y.push_back(CellF64(def + i, line_record::kStartY));
    }
    // Needs at least one member: with a count of 1 this would read the head itself as a line.
    // QuadSplineToPolyline turns away counts below 3 first.
    v.x.push_back(CellF64(def + count - 1, line_record::kEndX));
    v.y.push_back(CellF64(def + count - 1, line_record::kEndY));
    return v;
}

int Divisions(const Cgyz* def, int spans, int capDivisor)
{
    int n = CellU8(def, kNDivide);
    // The lines and the head must fit the 16-bit count. With capDivisor no smaller than spans the
    // quotient leaves at most 65533 lines: 39998 spans of 10 with divisor 39999 drop to 1 each. A
    // divisor above 65533 gives 0, which the callers answer with an empty area.
    if (static_cast<long>(spans) * n > kMaxSegments) n = 65533 / capDivisor;
    return n;
}

// The generated polyline's head and room for its lines; empty when memory
// is short.
RecordArea StartGenerated(const Cgyz* def, int cells)
{
    RecordArea area;
    if (!area.Allocate(cells)) return area;
    Cgyz* head = area.data();
    // The whole head is copied so that the key and the attributes follow the definition; the
    // fields set below are the ones that must differ.
    std::memcpy(head, def, sizeof *head);
    SetCellU8(head, kCellType, kPrimPolyline);
    SetCellU8(head, polyline_record::kKind, kPolyGenerated);
    SetCellU8(head, kNDivide, 0);
    PrimSetCellCount(head, cells);
    area.set_count(cells);
    return area;
}

}  // namespace

// Reads def unchecked, so it must point to a polyline head; CurveToPolyline tests for null and
// type before it calls.
RecordArea CTovwinDoc::QuadSplineToPolyline(const Cgyz* def)
{
    const int count = PrimCellCount(def);
    if (count < 3) return {};
    const int m = count - 1;
    const bool closed = (CellU8(def, polyline_record::kFlags) & 0x01) != 0;
    const Vertices p = DefinitionVertices(def);  // P1 .. P(m+1) at 0 .. m
    const int spans = closed ? m : m - 1;
    const int n = Divisions(def, spans, m);
    if (n <= 0) return {};
    RecordArea area = StartGenerated(def, spans * n + 1);
    if (!area) return area;
    // The controls of each span.
    std::vector<double> qx, qy;
    // The last point of a closed definition repeats the first, so the index wraps at m and leaves
    // it out. With m = 4 the controls are P1 P2 P3 P4 P1 P2, and the fourth span takes P4 P1 P2.
    if (closed) {
        for (int i = 0; i < m + 2; ++i) {
            qx.push_back(p.x[static_cast<std::size_t>(i % m)]);
            qy.push_back(p.y[static_cast<std::size_t>(i % m)]);
        }
    } else {
        // A quadratic span starts midway between its first two controls, so reflecting the second
        // point about the first makes the curve start on the first point. For 0, 10, 20 the
        // controls are -10, 10, 30, and the curve runs from 0 to 20.
        qx.push_back(2 * p.x[0] - p.x[1]);
        qy.push_back(2 * p.y[0] - p.y[1]);
        for (int i = 1; i < m; ++i) {
            qx.push_back(p.x[static_cast<std::size_t>(i)]);
            qy.push_back(p.y[static_cast<std::size_t>(i)]);
        }
        qx.push_back(2 * p.x[static_cast<std::size_t>(m)] - p.x[static_cast<std::size_t>(m - 1)]);
        qy.push_back(2 * p.y[static_cast<std::size_t>(m)] - p.y[static_cast<std::size_t>(m - 1)]);
    }
    for (int s = 0; s < spans; ++s)
        QuadSpanToLines(area.data() + 1 + s * n, def, qx.data() + s, qy.data() + s, n);
    return area;
}

RecordArea CTovwinDoc::SplineToPolyline(const Cgyz* def)
{
    const int count = PrimCellCount(def);
    if (count < 3) return {};
    // Two lines make one span, so an odd line at the end is left out: five lines give two spans.
    const int spans = (count - 1) / 2;
    const int n = Divisions(def, spans, spans);
    if (n <= 0) return {};
    RecordArea area = StartGenerated(def, spans * n + 1);
    if (!area) return area;
    for (int k = 1; k <= spans; ++k) {
        const Cgyz* a = def + 2 * k - 1;
        const Cgyz* b = def + 2 * k;
        const double xs[4] = {CellF64(a, line_record::kStartX), CellF64(a, line_record::kEndX),
                              CellF64(b, line_record::kStartX), CellF64(b, line_record::kEndX)};
        const double ys[4] = {CellF64(a, line_record::kStartY), CellF64(a, line_record::kEndY),
                              CellF64(b, line_record::kStartY), CellF64(b, line_record::kEndY)};
        BezierSpanToLines(area.data() + 1 + (k - 1) * n, def, xs, ys, n);
    }
    return area;
}

// xs and ys need room for two values more than there are points, because SolveSplineAxis also
// writes the two phantom ends. Without any line cell the count is 0 and nothing is written to
// them.
int CTovwinDoc::SolveSplineControls(const Cgyz* poly, int* count, double* xs, double* ys)
{
    std::vector<double> px, py;
    const Cgyz* lastLine = nullptr;
    for (auto& m : WalkMembers(poly).AtPastEnd(PastEnd::MeetLast)) {
        if (m.type() != kPrimLine) continue;
        px.push_back(CellF64(m.rec, line_record::kStartX));
        py.push_back(CellF64(m.rec, line_record::kStartY));
        lastLine = m.rec;
    }
    if (lastLine) {
        px.push_back(CellF64(lastLine, line_record::kEndX));
        py.push_back(CellF64(lastLine, line_record::kEndY));
    }
    const int k = static_cast<int>(px.size());
    const int closed = CellU8(poly, polyline_record::kFlags) & 0x01;
    SolveSplineAxis(px.data(), xs, k, closed, 1);
    SolveSplineAxis(py.data(), ys, k, closed, 1);
    *count = k;
    return 1;
}
