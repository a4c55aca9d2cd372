// Polygon records for the tests of this room.
#pragma once

#include <vector>

#include "engine/records/record_cell.h"
#include "engine/document/record_test_support.h"

namespace space_test {

struct V3 {
    double x, y, z;
};

inline Cgyz Line3D(V3 s, V3 e)
{
    Cgyz c = engine_test::Cell(kPrimLine3D);
    SetCellU8(&c, kCellFlag, kFlagChild);
    SetCellF64(&c, 16, s.x), SetCellF64(&c, 24, s.y), SetCellF64(&c, 32, s.z);
    SetCellF64(&c, 40, e.x), SetCellF64(&c, 48, e.y), SetCellF64(&c, 56, e.z);
    return c;
}

// A polyline3d through the vertices, one edge per vertex when closed.
inline std::vector<Cgyz> Polygon3D(const std::vector<V3>& v, bool closed = true)
{
    const int edges = static_cast<int>(v.size()) - (closed ? 0 : 1);
    std::vector<Cgyz> cells{engine_test::Cell(kPrimPolyline3D, 1 + edges)};
    if (closed) SetCellU8(&cells[0], 17, 1);
    for (int i = 0; i < edges; ++i) cells.push_back(Line3D(v[i], v[(i + 1) % v.size()]));
    return cells;
}

// A record holding the given records (a hole3d or a package).
inline std::vector<Cgyz> Holder(uint8_t type, const std::vector<std::vector<Cgyz>>& members)
{
    std::vector<Cgyz> cells{engine_test::Cell(type)};
    for (const auto& m : members) cells.insert(cells.end(), m.begin(), m.end());
    PrimSetCellCount(&cells[0], static_cast<int>(cells.size()));
    return cells;
}

}  // namespace space_test
