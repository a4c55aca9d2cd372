// The polyline conversions: lightweight and 2D polylines become engine
// polylines of lines and arcs (or loose segments without "bPlinePline"),
// spline-fit 2D polylines curve definitions through their control
// vertices, 3D polylines polylines of 2D or 3D lines.  Lightweight and 2D
// polylines lie in the plane of their normal: under -Z they are mirrored,
// a tilted one is built in its plane and taken to the world as 3D records.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

// The ends of a 3D line, x y z each.
constexpr RecordField<double> kPolyencLine3dEnds[2][3] = {
    {line3d_record::kStartX, line3d_record::kStartY, line3d_record::kStartZ},
    {line3d_record::kEndX, line3d_record::kEndY, line3d_record::kEndZ},
};

struct PlineVertex {
    double x = 0, y = 0, z = 0, bulge = 0, startWidth = 0, endWidth = 0;
    bool ownWidths = false;  // the vertex gives widths of its own (40, 41)
    int type = 0;  // 0 plain, 1 spline control, 2 spline fit, 3 curve fit
};

// The width a polyline keeps all along (the widths of a vertex that gives
// none are the polyline's own, constant or default), or -1 when it changes
// along it; the last vertex of an open polyline starts no segment.
double pline_constant_width(const std::vector<PlineVertex>& v, bool closed, double start, double end)
{
    const size_t segments = closed ? v.size() : (v.empty() ? 0 : v.size() - 1);
    double width = -1;
    for (size_t i = 0; i < segments; ++i) {
        const double s = v[i].ownWidths ? v[i].startWidth : start;
        const double e = v[i].ownWidths ? v[i].endWidth : end;
        if (s != e || (width >= 0 && s != width)) return -1;
        width = s;
    }
    return width < 0 ? 0 : width;
}

// One polyline being written into the work array.
class PlineWriter {
public:
    PlineWriter(CTovwinDoc* doc, CDwgRead* r, const OdDbEntity* e, Cgyz** cells, int* capacity)
        : doc_(doc), r_(r), e_(e), cells_(cells), capacity_(capacity)
    {
    }
    bool pline = true;
    int widthNumber = 0;  // 0: the entity's width stays
    double constantWidth = 0;  // the polyline's width in drawing units all along
    int cls = 0;          // the class of the plane
    double elevation = 0, thickness = 0;
    int n = 0;            // cells written

    void Head(int kind, int closed)
    {
        Cgyz* h = *cells_;
        std::memset(h, 0, sizeof(Cgyz));
        SetCellU8(h, kCellType, kPrimPolyline);
        SetCellU16(h, kCellCount, 1);
        SetCellU8(h, 16, static_cast<uint8_t>(kind));
        SetCellU8(h, 17, static_cast<uint8_t>(closed ? 1 : 0));
        if (kind >= 2) SetCellU8(h, 19, 1);
        SetCellF64(h, polyline_record::kConstantWidth, constantWidth);
        SetCellF64(h, 48, Z());
        SetCellF64(h, 56, thickness);
        Finish(h);
        n = 1;
    }
    // Points of the polyline's plane into engine coordinates (mirrored
    // under -Z, as they are for a tilted plane, which is placed later).
    double X(double x) const { return (cls == 1 ? -x : x) - (cls == 2 ? 0 : r_->basePoint[0]); }
    double Y(double y) const { return y - (cls == 2 ? 0 : r_->basePoint[1]); }
    double Z() const { return (cls == 1 ? -elevation : elevation) - (cls == 2 ? 0 : r_->basePoint[2]); }

    bool Line(double x1, double y1, double x2, double y2)
    {
        Cgyz* c = *cells_ + n;
        doc_->MakeLine(c, X(x1), Y(y1), X(x2), Y(y2), Z(), thickness);
        SetCellU8(c, kCellFlag, pline ? kFlagChild : 0);
        Finish(c);
        n += PrimCellCount(c);
        return Room();
    }
    bool Segment(const PlineVertex& a, const PlineVertex& b, double bulge)
    {
        double cx, cy, radius, start, end;
        if (bulge == 0 || !CDwgRead::BulgeToArc(a.x, a.y, b.x, b.y, bulge, &cx, &cy, &radius, &start, &end) ||
            !std::isfinite(radius))
            return Line(a.x, a.y, b.x, b.y);
        bool clockwise = bulge < 0;
        if (cls == 1) {
            // Mirrored: the arc's ends change places, its sense turns.
            const double s = 180.0 - end, t = 180.0 - start;
            start = s;
            end = t;
            NormalizeAngleDeg(&start);
            NormalizeAngleDeg(&end);
            clockwise = !clockwise;
        }
        Cgyz* c = *cells_ + n;
        doc_->MakeArc(c, X(cx), Y(cy), radius, start, end, Z(), thickness);
        SetCellU8(c, kCellFlag, static_cast<uint8_t>((pline ? kFlagChild : 0) | (pline && clockwise ? 16 : 0)));
        Finish(c);
        n += PrimCellCount(c);
        return Room();
    }
    // The head's count; a tilted plane's records taken to the world.
    int Close(bool dropLoneHead)
    {
        if (pline) {
            if (dropLoneHead && n <= 1) return 0;
            SetCellU16(*cells_, kCellCount, static_cast<uint16_t>(n > 0xFFFF ? 1 : n));
        }
        if (cls == 2) return Tilted();
        return n;
    }

private:
    void Finish(Cgyz* c)
    {
        r_->ApplyEntityAttributes(c, e_);
        if (widthNumber > 0) PrimSetLineWidth(widthNumber, c);
    }
    bool Room()
    {
        if (n + 1000 < *capacity_) return true;
        return DwgGrowWorkArray(cells_, capacity_, *capacity_ + 5120);
    }
    // Each record as its 3D form in the plane, its lines in the world.
    int Tilted()
    {
        std::vector<Cgyz> out;
        for (auto& c : WalkRecords(*cells_, 0, n).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            Cgyz* rec = c.rec;
            if (CellU8(rec, kCellType) == kPrimPolyline && PrimCellCount(rec) == 1 && n > 1) continue;
            RecordArea area = doc_->ExtrudeRecord(rec);
            if (!area) continue;
            const int k = PrimCellCount(area.data());
            Cgyz* first = area.data();
            r_->LineCellsOcsToWcs(first);
            for (int j = 0; j < k; ++j)
                if (CellU8(first + j, kCellType) == kPrimLine3D)
                    for (const auto& end : kPolyencLine3dEnds)
                        for (int a = 0; a < 3; ++a)
                            SetCellF64(first + j, end[a], CellF64(first + j, end[a]) - r_->basePoint[a]);
            out.insert(out.end(), first, first + k);
        }
        const int m = static_cast<int>(out.size());
        if (m + 10 > *capacity_ && !DwgGrowWorkArray(cells_, capacity_, m + 10)) return 0;
        std::memset(*cells_, 0, static_cast<size_t>(n) * sizeof(Cgyz));
        if (m > 0) std::memcpy(*cells_, out.data(), static_cast<size_t>(m) * sizeof(Cgyz));
        return m;
    }
    CTovwinDoc* doc_;
    CDwgRead* r_;
    const OdDbEntity* e_;
    Cgyz** cells_;
    int* capacity_;
};

int pline_class(CDwgRead* r, const OdDbEntity* e)
{
    const OdGeVector3d nv = e->normal();
    double normal[3] = {nv.x, nv.y, nv.z}, m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    r->SetOcsMatrix(&m[0][0]);
    return cls;
}

bool pline_same(const PlineVertex& a, const PlineVertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The width the polyline's head keeps; a polyline whose widths change along
// it, or whose records have no head (loose segments, a tilted plane's 3D
// records), is counted for the open's note instead.
void pline_keep_width(PlineWriter& w, CDwgRead* r, const OdDbEntity* e, double constant,
                      const std::vector<PlineVertex>& v)
{
    bool any = constant != 0;
    for (const PlineVertex& p : v) any = any || p.startWidth != 0 || p.endWidth != 0;
    if (!any) return;
    if (constant > 0 && w.pline && w.cls != 2) {
        w.constantWidth = constant;
        return;
    }
    r->widthEntities.insert(e->handle());
}

// The vertices of a lightweight polyline in one pass over its groups.
std::vector<PlineVertex> pline_lw_vertices(const OdDbPolyline* e)
{
    std::vector<PlineVertex> v;
    const double z = e->elevation();
    for (size_t k = 0; k < e->groupCount(); ++k) {
        const KitGroup& g = e->group(k);
        if (g.code == 10) {
            v.emplace_back();
            v.back().x = g.real;
            v.back().z = z;
        } else if (v.empty()) {
            continue;
        } else if (g.code == 20) {
            v.back().y = g.real;
        } else if (g.code == 42) {
            v.back().bulge = g.real;
        } else if (g.code == 40) {
            v.back().startWidth = g.real;
            v.back().ownWidths = true;
        } else if (g.code == 41) {
            v.back().endWidth = g.real;
            v.back().ownWidths = true;
        }
    }
    return v;
}

int pline_vertex_type(const OdDbEntity* v)
{
    const int64_t f = v->integer(70);
    if (f & 16) return 1;
    if (f & 8) return 2;
    if (f & 1) return 3;
    return 0;
}

std::vector<PlineVertex> pline_sub_vertices(const OdDbEntity* e, double z)
{
    std::vector<PlineVertex> out;
    const OdDbDatabase* db = e->database();
    if (!db) return out;
    for (OdDbEntity* sub : db->subEntities(e)) {
        auto* vertex = kitCast<OdDbVertex>(sub);
        if (!vertex) {
            if (kitCast<OdDbSequenceEnd>(sub)) continue;
            throw OdError(eNotThatKindOfClass, "Not that kind of class");
        }
        PlineVertex p;
        const OdGePoint3d q = vertex->position();
        p.x = q.x;
        p.y = q.y;
        p.z = z;
        p.bulge = vertex->bulge();
        p.ownWidths = vertex->find(40) || vertex->find(41);
        p.startWidth = vertex->real(40);
        p.endWidth = vertex->real(41);
        p.type = pline_vertex_type(vertex);
        out.push_back(p);
    }
    return out;
}

}  // namespace

void OdDbPolyline_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbPolyline>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    PlineWriter w(pDocument, r, e, cells, capacity);
    w.cls = pline_class(r, e);
    w.pline = r->bPlinePline == 1;
    w.elevation = e->elevation();
    w.thickness = e->real(39);
    const double width = e->real(43);
    if (r->bUsePolylineWidth && std::fabs(width) >= engineSettings.m_dTolerance) w.widthNumber = r->MatchLineWeight(width);
    const std::vector<PlineVertex> v = pline_lw_vertices(e);
    const bool closed = e->isClosed();
    // A vertex without widths of its own takes the constant width.
    pline_keep_width(w, r, e, pline_constant_width(v, closed, width, width), v);
    if (w.pline) w.Head(0, closed);
    const size_t nv = v.size();
    for (size_t i = 0; i + 1 < nv; ++i)
        if (!w.Segment(v[i], v[i + 1], v[i].bulge)) return;
    if (closed && nv >= 2 && !pline_same(v[nv - 1], v[0]))
        if (!w.Segment(v[nv - 1], v[0], v[nv - 1].bulge)) return;
    *count = w.Close(false);
}

void OdDb2dPolyline_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDb2dPolyline>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    PlineWriter w(pDocument, r, e, cells, capacity);
    w.cls = pline_class(r, e);
    w.pline = r->bPlinePline == 1;
    w.elevation = e->point(10).z;
    w.thickness = e->real(39);
    const int64_t flags = e->integer(70);
    const bool closed = (flags & 1) != 0;
    const std::vector<PlineVertex> v = pline_sub_vertices(e, w.elevation);
    // Uniform width: the default widths equal and no vertex with both of
    // its own widths different.
    const double dw = e->real(40);
    if (r->bUsePolylineWidth && e->real(41) == dw) {
        bool uniform = true;
        for (const PlineVertex& p : v)
            if (p.startWidth != dw && p.endWidth != dw) uniform = false;
        if (uniform) w.widthNumber = r->MatchLineWeight(dw);
    }
    pline_keep_width(w, r, e, pline_constant_width(v, closed, dw, e->real(41)), v);
    const int curve = (flags & 4) ? (e->integer(75) == 5 ? 2 : 3) : (flags & 2) ? 1 : 0;
    if (curve <= 1) {
        // Simple and curve-fit polylines by their vertices.
        if (w.pline) w.Head(0, closed);
        const size_t nv = v.size();
        for (size_t i = 0; i + 1 < nv; ++i)
            if (!w.Segment(v[i], v[i + 1], v[i].bulge)) return;
        if (closed && nv >= 2 && !pline_same(v[nv - 1], v[0]))
            if (!w.Segment(v[nv - 1], v[0], v[nv - 1].bulge)) return;
        *count = w.Close(true);
        return;
    }
    // Spline-fit: the frame through the control vertices, or loose lines
    // through the fit vertices.
    int kind = curve == 3 ? 3 : 2;
    std::vector<const PlineVertex*> chosen;
    for (const PlineVertex& p : v) {
        const bool take = (w.pline ? p.type == 1 : p.type == 2) || (r->bRaviRIRSpline && p.type == 0);
        if (w.pline && r->bRaviRIRSpline && p.type == 0) kind = 0;
        if (take) chosen.push_back(&p);
    }
    if (w.pline) w.Head(kind, closed);
    for (size_t i = 1; i < chosen.size(); ++i)
        if (!w.Line(chosen[i - 1]->x, chosen[i - 1]->y, chosen[i]->x, chosen[i]->y)) return;
    if (closed && chosen.size() >= 2 && !pline_same(*chosen.back(), *chosen.front()))
        if (!w.Line(chosen.back()->x, chosen.back()->y, chosen.front()->x, chosen.front()->y)) return;
    *count = w.Close(true);
}

void OdDb3dPolyline_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDb3dPolyline>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    const OdDbDatabase* db = e->database();
    std::vector<OdGePoint3d> v;
    if (db)
        for (OdDbEntity* sub : db->subEntities(e)) {
            if (kitCast<OdDbSequenceEnd>(sub)) continue;
            auto* vertex = kitCast<OdDbVertex>(sub);
            if (!vertex) throw OdError(eNotThatKindOfClass, "Not that kind of class");
            v.push_back(vertex->position());
        }
    const bool closed = (e->integer(70) & 1) != 0;
    const bool pline = r->bPlinePline == 1;
    const bool flat = r->b3DLine2D != 0;
    const double* b = r->basePoint;
    int n = 0;
    if (pline) {
        Cgyz* h = *cells;
        std::memset(h, 0, sizeof(Cgyz));
        SetCellU8(h, kCellType, flat ? kPrimPolyline : kPrimPolyline3D);
        SetCellU16(h, kCellCount, 1);
        SetCellU8(h, 17, closed ? 1 : 0);
        r->ApplyEntityAttributes(h, e);
        n = 1;
    }
    int segments = 0;
    auto segment = [&](const OdGePoint3d& p, const OdGePoint3d& q) {
        Cgyz* c = *cells + n;
        if (flat)
            pDocument->MakeLine(c, p.x - b[0], p.y - b[1], q.x - b[0], q.y - b[1], 0, 0);
        else
            pDocument->MakeLine3D(c, p.x - b[0], p.y - b[1], p.z - b[2], q.x - b[0], q.y - b[1], q.z - b[2]);
        SetCellU8(c, kCellFlag, pline ? kFlagChild : 0);
        r->ApplyEntityAttributes(c, e);
        ++n;
        ++segments;
        return n + 1000 < *capacity || DwgGrowWorkArray(cells, capacity, *capacity + 5120);
    };
    for (size_t i = 0; i + 1 < v.size(); ++i)
        if (!segment(v[i], v[i + 1])) return;
    if (closed && segments > 0) {
        const OdGePoint3d& f = v.front();
        const OdGePoint3d& l = v.back();
        if (!(f.x == l.x && f.y == l.y && f.z == l.z) && !segment(l, f)) return;
    }
    if (segments == 0) {
        std::memset(*cells, 0, static_cast<size_t>(n) * sizeof(Cgyz));
        return;
    }
    if (pline) SetCellU16(*cells, kCellCount, static_cast<uint16_t>(n > 0xFFFF ? 1 : n));
    *count = n;
}
