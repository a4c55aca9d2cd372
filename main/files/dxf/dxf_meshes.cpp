// Meshes of a POLYLINE as lines: polyface meshes (flag 64) by the edges of
// their faces, polygon meshes (flag 16) by their rows and columns.  The
// mesh vertices themselves draw nothing; an edge two faces share, or two
// edges that fall on the same line of the plan, are drawn once.
#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "main/files/dxf/dxf_reader_state.h"

namespace {

class MeshEdges {
public:
    explicit MeshEdges(DxfReaderState& st) : st_(st) {}

    // The edge between vertices a and b (numbered from 1).
    void add(int a, int b)
    {
        const int count = static_cast<int>(st_.mesh_points.size());
        if (a < 1 || b < 1 || a > count || b > count || a == b || st_.failed) return;
        if (!by_number_.insert({std::min(a, b), std::max(a, b)}).second) return;
        const DxfVertex& p = st_.mesh_points[static_cast<size_t>(a - 1)];
        const DxfVertex& q = st_.mesh_points[static_cast<size_t>(b - 1)];
        std::array<double, 4> key{p.x, p.y, q.x, q.y};
        if (std::make_pair(q.x, q.y) < std::make_pair(p.x, p.y)) key = {q.x, q.y, p.x, p.y};
        if (!by_place_.insert(key).second) return;
        dxf_place_segment(st_, p.x, p.y, q.x, q.y);
    }

private:
    DxfReaderState& st_;
    std::set<std::pair<int, int>> by_number_;
    std::set<std::array<double, 4>> by_place_;
};

void place_polyface(DxfReaderState& st, MeshEdges& edges)
{
    for (const DxfReaderState::MeshFace& face : st.mesh_faces) {
        // The corners in use (a triangle leaves its fourth number 0); a
        // negative number hides the edge that starts at that corner.
        int corner[4], m = 0;
        for (const int v : face.index)
            if (v != 0) corner[m++] = v;
        for (int k = 0; k < m && !st.failed; ++k) {
            if (m == 2 && k == 1) break;  // a face of two corners is one edge
            const int a = corner[k], b = corner[(k + 1) % m];
            if (a < 0) continue;
            edges.add(a, b < 0 ? -b : b);
        }
    }
}

void place_polygon_mesh(DxfReaderState& st, MeshEdges& edges)
{
    const long long rows = st.mesh_m, columns = st.mesh_n;
    if (rows < 1 || columns < 1 || rows * columns > static_cast<long long>(st.mesh_points.size())) return;
    const bool closed_rows = (st.poly_flags & 1) != 0, closed_columns = (st.poly_flags & 32) != 0;
    auto at = [&](long long i, long long j) { return static_cast<int>(i * columns + j + 1); };
    for (long long i = 0; i < rows && !st.failed; ++i)
        for (long long j = 0; j < columns && !st.failed; ++j) {
            if (j + 1 < columns) edges.add(at(i, j), at(i, j + 1));
            else if (closed_columns && columns > 2) edges.add(at(i, j), at(i, 0));
            if (i + 1 < rows) edges.add(at(i, j), at(i + 1, j));
            else if (closed_rows && rows > 2) edges.add(at(i, j), at(0, j));
        }
}

}  // namespace

void dxf_place_mesh(DxfReaderState& st)
{
    MeshEdges edges(st);
    if (st.poly_flags & 64)
        place_polyface(st, edges);
    else
        place_polygon_mesh(st, edges);
}
