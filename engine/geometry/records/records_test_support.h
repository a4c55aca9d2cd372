// Helpers of the record geometry tests: single records made by hand, and
// records of every type filled with random values.
#pragma once

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/records/text_record_fields.h"

namespace records_test {

inline Cgyz Head(uint8_t type, int count = 1)
{
    Cgyz c = {};
    c.bytes[kCellType] = type;
    PrimSetCellCount(&c, count);
    return c;
}

inline Cgyz Kind(uint8_t kind)
{
    Cgyz c = {};
    c.bytes[kCellType] = kind;
    return c;
}

inline std::vector<Cgyz> Line(double x1, double y1, double x2, double y2)
{
    std::vector<Cgyz> r(1, Head(kPrimLine));
    SetCellF64(&r[0], 16, x1), SetCellF64(&r[0], 24, y1), SetCellF64(&r[0], 32, x2), SetCellF64(&r[0], 40, y2);
    return r;
}

// Circles, arcs, ellipses and elliptic arcs: two cells.
inline std::vector<Cgyz> Conic(uint8_t type, double cx, double cy, double rx, double ry, double rotation,
                               double start, double end)
{
    std::vector<Cgyz> r{Head(type, 2), Kind(kKindContinue)};
    SetCellF64(&r[0], 16, cx), SetCellF64(&r[0], 24, cy);
    if (type == kPrimCircle || type == kPrimArc) {
        SetCellF64(&r[0], 80, rx);
    } else {
        SetCellF64(&r[0], 32, rx), SetCellF64(&r[0], 40, ry), SetCellF64(&r[0], 80, rotation);
    }
    SetCellF64(&r[0], 88, start), SetCellF64(&r[0], 96, end);
    return r;
}

inline std::vector<Cgyz> Arc(double cx, double cy, double r, double start, double end)
{
    return Conic(kPrimArc, cx, cy, r, r, 0, start, end);
}

// A text record of the string with the sizes given.
inline std::vector<Cgyz> Text(const char* s, double height, double width, double spacing, double line_spacing = 0,
                              int code = 0, double angle = 0)
{
    using namespace text_record;
    const int cells = static_cast<int>(std::strlen(s)) / kTextCharsPerCell + 4;
    std::vector<Cgyz> r(static_cast<std::size_t>(cells));
    r[0] = Head(kPrimText, cells);
    SetTextRecordChars(r.data(), s);
    for (int i = 1; i < cells; ++i) r[i].bytes[0] = kKindContinue;
    SetCellF64(r.data(), kHeight, height), SetCellF64(r.data(), kWidth, width);
    SetCellF64(r.data(), kSpacing, spacing), SetCellF64(r.data(), kLineSpacing, line_spacing);
    SetCellU16(r.data(), kGenten, static_cast<uint16_t>(code));
    SetCellF64(r.data(), kAngle, angle);
    return r;
}

// A polyline head followed by its members.
inline std::vector<Cgyz> Path(uint8_t type, const std::vector<std::vector<Cgyz>>& members, bool closed = false)
{
    std::vector<Cgyz> r(1, Head(type));
    SetCellU8(&r[0], 17, closed ? 1 : 0);
    for (const auto& m : members) r.insert(r.end(), m.begin(), m.end());
    PrimSetCellCount(&r[0], static_cast<int>(r.size()));
    return r;
}

inline std::vector<Cgyz> Polygon(const std::vector<double>& xy)
{
    std::vector<std::vector<Cgyz>> lines;
    const std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        lines.push_back(Line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]));
    }
    for (auto& l : lines) SetCellU8(&l[0], kCellFlag, kFlagChild);
    return Path(kPrimPolyline, lines, true);
}

// Every double slot (bytes 16..63 of every cell) of the record filled with
// values in [lo, hi]; the type, kind and count bytes stay.
inline void FillRandom(std::vector<Cgyz>& r, std::mt19937& rng, double lo = -1000, double hi = 1000)
{
    std::uniform_real_distribution<double> d(lo, hi);
    for (auto& c : r)
        for (int off = 16; off < 64; off += 8) SetCellF64(&c, off, d(rng));
}

}  // namespace records_test
