#include "engine/geometry/space/polygon_triangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/geometry/matrices.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/space/diagonal_search.h"
#include "engine/geometry/space/plane_normals.h"
#include "engine/records/record_walk.h"

void SetPlaneTransform(double px, double py, double pz, double nx, double ny, double nz)
{
    ResetCurrentMatrix4();
    if (nx == 0 && ny == 0 && nz > 0 && px == 0 && py == 0 && pz == 0) return;
    Matrix4 m;
    Matrix4Identity(&m);
    Matrix4SetTranslation(&m, -px, -py, -pz);
    ConcatCurrentMatrix4(&m);
    if (nx == 0 && ny == 0 && nz > 0) return;
    double r = std::sqrt(ny * ny + nz * nz);
    double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (r != 0) {
        Matrix4Identity(&m);
        Matrix4SetRotationX(&m, ny / r, nz / r);
        ConcatCurrentMatrix4(&m);
    }
    if (len != 0) {
        Matrix4Identity(&m);
        Matrix4SetRotationY(&m, -nx / len, r / len);
        ConcatCurrentMatrix4(&m);
    }
}

int TransformPlanePoint(double* x, double* y, double* z)
{
    TransformByCurrentMatrix4(x, y, z);
    return 1;
}

namespace {

using triangulation::Edge;
using triangulation::Ring;
using triangulation::Vertex;

// Cells of the ring records the polygon is made of.
std::vector<const Cgyz*> RingRecords(const Cgyz* rec)
{
    std::vector<const Cgyz*> rings;
    if (PrimType(rec) == kPrimPolyline3D) {
        rings.push_back(rec);
    } else if (PrimType(rec) == kPrimHole3D) {
        for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast))
            if (m.type() == kPrimPolyline3D) rings.push_back(m.rec);
    }
    return rings;
}

double RingArea(const std::vector<Vertex>& v, const Ring& r)
{
    double s = 0;
    for (int k = 0; k < r.count; ++k) {
        const Vertex& a = v[r.first + k];
        const Vertex& b = v[r.first + (k + 1) % r.count];
        s += a.x * b.y - a.y * b.x;
    }
    return std::fabs(s) / 2;
}

void WriteTriangle(Cgyz* out, const Cgyz* head, const Vertex* p[3], const bool diagonal[3], int edge_bits)
{
    std::memset(out, 0, 4 * sizeof(Cgyz));
    SetCellU8(out, kCellType, kPrimPolyline3D);
    PrimSetCellCount(out, 4);
    SetCellU8(out, 17, 1);
    PrimCopyAttributes(out, head);
    for (int k = 0; k < 3; ++k) {
        Cgyz* c = out + 1 + k;
        SetCellU8(c, kCellType, kPrimLine3D);
        PrimSetCellCount(c, 1);
        PrimCopyAttributes(c, head);
        SetCellU8(c, kCellFlag, diagonal[k] ? static_cast<uint8_t>(edge_bits) : 0);
        const Vertex* s = p[k];
        const Vertex* e = p[(k + 1) % 3];
        SetCellF64(c, 16, s->ix), SetCellF64(c, 24, s->iy), SetCellF64(c, 32, s->iz);
        SetCellF64(c, 40, e->ix), SetCellF64(c, 48, e->iy), SetCellF64(c, 56, e->iz);
    }
}

struct Leg {
    int edge, to;   // the edge and its other end
    double wx, wy;  // its unit direction
};

// Vertices with more legs than this look for the best one by angle.
constexpr std::size_t kLegScan = 32;

// The leg beside the diagonal (unit direction u) on its right (side 1) or
// left (side 2) that makes the smallest angle with it, the first such in
// the order the edges were made on equal cosines; its far end, or -1.
int BestLeg(const Leg* legs, std::size_t leg_count, const std::vector<std::pair<double, int>>& by_angle, int diagonal,
            double ux, double uy, int side)
{
    int best = -1, best_index = -1;
    double best_cos = -2;
    auto consider = [&](int index) {
        const Leg& leg = legs[static_cast<std::size_t>(index)];
        if (leg.edge == diagonal) return;
        const double cross = ux * leg.wy - uy * leg.wx;
        const bool right = cross < 0;
        if ((side == 1) != right || cross == 0) return;
        const double c = ux * leg.wx + uy * leg.wy;
        if (c > best_cos || (c == best_cos && index < best_index)) best_cos = c, best = leg.to, best_index = index;
    };
    if (by_angle.empty()) {
        for (std::size_t k = 0; k < leg_count; ++k) consider(static_cast<int>(k));
        return best;
    }
    // Angles from u toward the side, in [-pi, pi]; the legs are walked from
    // u on in that direction.  Every leg that can win lies within 1e-6 of
    // the first one clearly beside u (or, without one, of the half turn):
    // any leg further round has a cosine smaller by far more than rounding,
    // and one more than 1e-6 behind u lies plainly on the other side.
    const double phi = std::atan2(uy, ux), turn = side == 2 ? 1.0 : -1.0;
    const int n = static_cast<int>(by_angle.size());
    auto away = [&](int k) { return turn * std::remainder(by_angle[static_cast<std::size_t>(k)].first - phi, 2 * M_PI); };
    const int start = static_cast<int>(std::lower_bound(by_angle.begin(), by_angle.end(), std::pair<double, int>{phi, -1}) -
                                       by_angle.begin());
    const int step = side == 2 ? 1 : -1;
    auto at = [&](int k) { return ((k % n) + n) % n; };
    // First walk back over the legs just behind u.
    int first = side == 2 ? start : start - 1;
    for (int back = 0; back < n && away(at(first - step)) >= -1e-6 && away(at(first - step)) <= 0; ++back)
        first -= step;
    // Past the half turn the angles start again from -pi; those within
    // 1e-6 of it are still taken, as their side is not plain.
    double limit = M_PI + 1e-6, previous = -HUGE_VAL;
    bool wrapped = false;
    for (int k = 0; k < n; ++k) {
        const int index = at(first + step * k);
        const double e = away(index);
        if (e < previous - 1e-12) wrapped = true;
        previous = e;
        if (wrapped ? e > -M_PI + 1e-6 : e > limit) break;
        if (!wrapped && e > 1e-6 && limit > e + 1e-6) limit = e + 1e-6;
        consider(by_angle[static_cast<std::size_t>(index)].second);
    }
    return best;
}

// One attempt: diagonals, triangles and their summed area.  Returns the
// cells written.
int TriangulateOnce(const std::vector<Vertex>& v, const std::vector<Ring>& rings, const Cgyz* head, int edge_bits,
                    std::size_t max_edges, bool plain, Cgyz* out, double* area_sum)
{
    triangulation::Graph graph;
    triangulation::FindDiagonals(v, rings, max_edges, plain, &graph);
    std::vector<Edge>& edges = graph.edges;
    const std::vector<std::pmr::vector<int>>& at = graph.at;
    // The first edge made between two vertices (looked for among the
    // edges of the end with fewer), and the unit directions of the edges at
    // every vertex, worked out once for the triangle walk.
    auto joined = [&](int a, int b) {
        if (at[static_cast<std::size_t>(b)].size() < at[static_cast<std::size_t>(a)].size()) std::swap(a, b);
        for (int k : at[static_cast<std::size_t>(a)])
            if ((edges[k].from == a ? edges[k].to : edges[k].from) == b) return k;
        return -1;
    };
    std::vector<Leg> leg_list;
    leg_list.reserve(edges.size() * 2);
    std::vector<std::size_t> leg_begin(at.size() + 1, 0);
    // Each edge's length, for the legs at both its ends (the two
    // differences are each other's negatives, which leaves the length
    // as it is).
    std::vector<double> length(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k)
        length[k] = std::hypot(v[edges[k].to].x - v[edges[k].from].x, v[edges[k].to].y - v[edges[k].from].y);
    for (std::size_t f = 0; f < at.size(); ++f) {
        leg_begin[f] = leg_list.size();
        for (int k : at[f]) {
            const int j = edges[k].from == static_cast<int>(f) ? edges[k].to : edges[k].from;
            double wx = v[j].x - v[f].x, wy = v[j].y - v[f].y;
            const double wl = length[static_cast<std::size_t>(k)];
            if (wl == 0) continue;
            wx /= wl, wy /= wl;
            leg_list.push_back({k, j, wx, wy});
        }
    }
    leg_begin[at.size()] = leg_list.size();
    auto legs_of = [&](std::size_t f) { return leg_list.data() + leg_begin[f]; };
    auto leg_count = [&](std::size_t f) { return leg_begin[f + 1] - leg_begin[f]; };
    // Around a vertex with many edges the legs are also kept by angle, and
    // the best leg beside a diagonal is looked for among its angular
    // neighbours only (BestLeg).
    std::vector<std::vector<std::pair<double, int>>> by_angle(at.size());
    for (std::size_t f = 0; f < at.size(); ++f) {
        if (plain || leg_count(f) <= kLegScan) continue;
        const Leg* legs = legs_of(f);
        for (std::size_t k = 0; k < leg_count(f); ++k)
            by_angle[f].push_back({std::atan2(legs[k].wy, legs[k].wx), static_cast<int>(k)});
        std::sort(by_angle[f].begin(), by_angle[f].end());
    }

    auto side_bit = [&](int a, int b, int c) {
        const double cross = (v[b].x - v[a].x) * (v[c].y - v[a].y) - (v[b].y - v[a].y) * (v[c].x - v[a].x);
        return cross < 0 ? 1 : 2;
    };
    int used = 0;
    *area_sum = 0;
    const std::size_t n_edges = edges.size();
    for (std::size_t d = 0; d < n_edges; ++d) {
        if (!edges[d].diagonal || (edges[d].used & 3) == 3) continue;
        const int f = edges[d].from, t = edges[d].to;
        double ux = v[t].x - v[f].x, uy = v[t].y - v[f].y;
        const double ul = std::hypot(ux, uy);
        if (ul == 0) continue;
        ux /= ul, uy /= ul;
        for (int side = 1; side <= 2; ++side) {
            if (edges[d].used & side) continue;
            const int best = BestLeg(legs_of(static_cast<std::size_t>(f)), leg_count(static_cast<std::size_t>(f)),
                                     by_angle[f], static_cast<int>(d), ux, uy, side);
            if (best < 0) continue;
            const int closing = joined(best, t);
            if (closing < 0) continue;
            const int first_leg = joined(f, best);
            const int tri_edges[3] = {static_cast<int>(d), closing, first_leg};
            for (int k : tri_edges) {
                const Edge& e = edges[k];
                const int third = (e.from != f && e.to != f) ? f : (e.from != t && e.to != t) ? t : best;
                edges[k].used |= static_cast<uint8_t>(side_bit(e.from, e.to, third));
            }
            const Vertex* p[3] = {&v[f], &v[t], &v[best]};
            const bool diag[3] = {true, edges[closing].diagonal, edges[first_leg].diagonal};
            WriteTriangle(out + used, head, p, diag, edge_bits);
            const double a = std::fabs((v[t].x - v[f].x) * (v[best].y - v[f].y) -
                                       (v[t].y - v[f].y) * (v[best].x - v[f].x)) / 2;
            *area_sum += a;
            if (a < 1e-5) SetCellU8(out + used, kCellType, kPrimDeleted);
            used += 4;
        }
    }
    return used;
}

}  // namespace

namespace {

RecordArea Triangulate(int* out_count, const Cgyz* record, int edge_bits, int retry, bool plain)
{
    RecordArea none;
    if (!record || !out_count) return none;
    const std::vector<const Cgyz*> ring_records = RingRecords(record);
    if (ring_records.empty()) return none;
    const Cgyz* head = record;

    double nx, ny, nz;
    if (!PolylineNormal(record, &nx, &ny, &nz)) return none;
    NormalizeVector3D(&nx, &ny, &nz);
    const Cgyz* first_edge = nullptr;
    for (int i = 1; i < PrimCellCount(ring_records[0]); ++i)
        if (PrimType(ring_records[0] + i) == kPrimLine3D) {
            first_edge = ring_records[0] + i;
            break;
        }
    if (!first_edge) return none;
    const Matrix4 saved = CurrentMatrix4();
    SetPlaneTransform(CellF64(first_edge, 16), CellF64(first_edge, 24), CellF64(first_edge, 32), nx, ny, nz);

    std::vector<Vertex> v;
    std::vector<Ring> rings;
    int max_ring = 0;
    for (std::size_t r = 0; r < ring_records.size(); ++r) {
        const Cgyz* ring = ring_records[r];
        Ring info{static_cast<int>(v.size()), 0};
        for (int i = 1; i < PrimCellCount(ring); ++i) {
            const Cgyz* c = ring + i;
            if (PrimType(c) != kPrimLine3D) continue;
            Vertex p{};
            p.ix = CellF64(c, 16), p.iy = CellF64(c, 24), p.iz = CellF64(c, 32);
            double x = p.ix, y = p.iy, z = p.iz;
            TransformPlanePoint(&x, &y, &z);
            p.x = x, p.y = y;
            p.ring = static_cast<int>(r);
            p.opens = info.count == 0;
            v.push_back(p);
            ++info.count;
        }
        if (info.count == 0) continue;
        max_ring = std::max(max_ring, info.count);
        rings.push_back(info);
    }
    // Restore the caller's transform; the plane frame was only needed for the
    // vertices.
    ResetCurrentMatrix4();
    ConcatCurrentMatrix4(&saved);
    if (rings.empty() || rings[0].count < 3) return none;

    const int nv = static_cast<int>(v.size());
    const int cells = PrimCellCount(record);
    RecordArea out;
    if (!out.Allocate(10 * nv + 100)) return none;

    if (rings.size() == 1 && rings[0].count == 3) {
        const Vertex* p[3] = {&v[0], &v[1], &v[2]};
        const bool diag[3] = {false, false, false};
        WriteTriangle(out.data(), head, p, diag, edge_bits);
        out.set_count(4);
        *out_count = 4;
        return out;
    }

    std::size_t max_edges = static_cast<std::size_t>(cells) * cells + 100;
    if (PrimType(record) == kPrimHole3D) max_edges *= 2;
    double total = RingArea(v, rings[0]);
    for (std::size_t h = 1; h < rings.size(); ++h) total -= RingArea(v, rings[h]);

    // The output comes zero-filled; an attempt writes only its first used
    // cells, so only those are cleared again before the next one.
    int used = 0;
    for (int attempt = 0;; ++attempt) {
        std::memset(out.data(), 0, sizeof(Cgyz) * static_cast<std::size_t>(used));
        double sum = 0;
        used = TriangulateOnce(v, rings, head, edge_bits, max_edges, plain, out.data(), &sum);
        if (!retry || std::fabs(total - sum) <= total / 100000) {
            int kept = 0;
            for (int i = 0; i < used; i += 4) {
                if (PrimType(out.data() + i) == kPrimDeleted) continue;
                if (kept != i) std::memmove(out.data() + kept, out.data() + i, 4 * sizeof(Cgyz));
                kept += 4;
            }
            std::memset(out.data() + kept, 0, sizeof(Cgyz) * static_cast<std::size_t>(used - kept));
            out.set_count(kept);
            *out_count = kept;
            return out;
        }
        if (attempt + 1 >= max_ring) return none;
        for (const Ring& r : rings) std::rotate(v.begin() + r.first, v.begin() + r.first + 1, v.begin() + r.first + r.count);
    }
}

}  // namespace

RecordArea TriangulatePolygon3D(int* out_count, const Cgyz* record, int edge_bits, int retry)
{
    return Triangulate(out_count, record, edge_bits, retry, false);
}

RecordArea TriangulatePolygon3DByPlainSearch(int* out_count, const Cgyz* record, int edge_bits, int retry)
{
    return Triangulate(out_count, record, edge_bits, retry, true);
}
