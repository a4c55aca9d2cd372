// Placing what the DXF reader found: lines, circles, arcs and polyline
// segments through the open inserts into stored units, and the measuring
// pass that only finds where the entities lie.
#include <algorithm>
#include <cmath>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/files/dxf/dxf_reader_state.h"
#include "main/files/format/codec/file_numbers.h"

namespace {

constexpr double kDxfPlacingPi = 3.14159265358979323846;
constexpr double kInt32Max = 2147483647.0, kInt32Min = -2147483648.0;
constexpr double kCentreLimit = 4611686016279904256.0;  // what an arc's centre words can hold
// Curves drawn as lines stay within one stored unit of the true curve, with
// at most this many lines to a curve.
constexpr double kTolerance = 1.0;
constexpr int kMaxPieces = 4096;
constexpr int kMaxLevels = 12;  // halvings of a bulge arc: 4096 pieces

double rad(double d) { return d * kDxfPlacingPi / 180.0; }
double deg(double r) { return r * 180.0 / kDxfPlacingPi; }

bool fits_int32(double v)
{
    const double r = std::round(v);
    return r >= kInt32Min && r <= kInt32Max;
}

double wrap360(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

// The sweep of an arc from a1 to a2 anticlockwise; equal angles (and 0 to
// 360) are a full circle, as the drawing takes them.
double sweep_of(double a1, double a2)
{
    const double sweep = wrap360(a2 - a1);
    return sweep == 0 ? 360.0 : sweep;
}

void measure(DxfReaderState& st, double x, double y)
{
    st.measured[0] = std::min(st.measured[0], x);
    st.measured[1] = std::min(st.measured[1], y);
    st.measured[2] = std::max(st.measured[2], x);
    st.measured[3] = std::max(st.measured[3], y);
}

// ---- stored units ----

bool place_line(DxfReaderState& st, double x1, double y1, double x2, double y2)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return st.fail("DXFファイルの線の座標が数値になっていません。");
    if (st.measuring) {
        measure(st, x1, y1);
        measure(st, x2, y2);
        return true;
    }
    if (!fits_int32(x1) || !fits_int32(y1) || !fits_int32(x2) || !fits_int32(y2))
        return st.fail_range("DXFファイルの線が図面に記録できる座標の範囲の外にあります。");
    ZumenRecord* z = st.z;
    const int i = xtov_yoyaku(z, st.write_index, 1);
    if (i < 0) return st.fail("メモリが足りないため、図面に要素を追加できません。");
    xtov_line_set_d(z, nullptr, i, z->active_layer, z->active_group, z->active_color,
                    z->active_style, x1, y1, x2, y2, 0);
    st.write_index = i;
    if (st.placed != nullptr) st.placed->push_back(i);
    return true;
}

// The bounding box of an arc (stored units, angles anticlockwise seen with
// y up).
void measure_arc(DxfReaderState& st, double cx, double cy, double r, double a1, double a2)
{
    auto at = [&](double a) { measure(st, cx + r * std::cos(rad(a)), cy - r * std::sin(rad(a))); };
    at(a1);
    at(a2);
    const double sweep = sweep_of(a1, a2);
    for (int q = 0; q < 4; ++q)
        if (wrap360(q * 90.0 - a1) <= sweep) at(q * 90.0);
}

// A count of lines drawn for a curve inside a block counts towards the cap
// of what blocks may expand to.
bool count_pieces(DxfReaderState& st, int pieces)
{
    if (st.depth == 0) return true;
    st.expanded += pieces;
    if (st.expanded > st.max_expanded)
        return st.fail("DXFファイルのブロックが展開すると大きくなりすぎるため、読み込めません。");
    return true;
}

// An arc in stored units; a radius beyond the stored range becomes chords,
// each within one stored unit of the arc.
bool place_arc(DxfReaderState& st, double cx, double cy, double r, double a1, double a2)
{
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(a1) ||
        !std::isfinite(a2))
        return st.fail("DXFファイルの円弧の値が数値になっていません。");
    if (st.measuring) {
        measure_arc(st, cx, cy, r, a1, a2);
        return true;
    }
    if (std::round(r) > kInt32Max) {
        const double sweep = sweep_of(a1, a2);
        const double step = 2 * std::acos(1 - kTolerance / r);
        const int n = std::clamp(file_number_clamped(std::ceil(rad(sweep) / step)), 1, kMaxPieces);
        if (!count_pieces(st, n)) return false;
        double px = cx + r * std::cos(rad(a1)), py = cy - r * std::sin(rad(a1));
        for (int k = 1; k <= n && !st.failed; ++k) {
            const double a = rad(a1 + sweep * k / n);
            const double x = cx + r * std::cos(a), y = cy - r * std::sin(a);
            place_line(st, px, py, x, y);
            px = x;
            py = y;
        }
        return !st.failed;
    }
    if (!(std::fabs(cx) <= kCentreLimit && std::fabs(cy) <= kCentreLimit))
        return st.fail_range("DXFファイルの円弧の中心が図面に記録できる座標の範囲の外にあります。");
    ZumenRecord* z = st.z;
    const int i = xtov_yoyaku(z, st.write_index, 2);
    if (i < 0) return st.fail("メモリが足りないため、図面に要素を追加できません。");
    if (!xtov_arc_write(z, i, z->active_layer, z->active_group, z->active_color, z->active_style,
                        cx, cy, r, a1, a2))
        return st.fail_range("DXFファイルの円弧が図面に記録できる範囲の外にあります。");
    st.write_index = i;
    if (st.placed != nullptr) st.placed->push_back(i);
    return true;
}

// ---- the open inserts ----

// The linear part of the open inserts: [[a, b], [c, d]].
struct Linear {
    double a = 1, b = 0, c = 0, d = 1;
    double det() const { return a * d - b * c; }
    // Largest and smallest stretch (singular values).
    void stretch(double* largest, double* smallest) const
    {
        const double e = (a + d) / 2, f = (a - d) / 2, g = (c + b) / 2, h = (c - b) / 2;
        const double q = std::hypot(e, h), r = std::hypot(f, g);
        *largest = q + r;
        *smallest = std::fabs(q - r);
    }
    double angle_of(double degrees) const
    {
        const double x = std::cos(rad(degrees)), y = std::sin(rad(degrees));
        return deg(std::atan2(c * x + d * y, a * x + b * y));
    }
};

Linear open_inserts(const DxfReaderState& st)
{
    Linear m;
    for (int k = 1; k <= st.depth; ++k) {
        const DxfInsertRecord& t = st.inserts[k];
        // m := m x rotation(r) x diag(sx, sy)
        const double la = t.cos_r * t.sx, lb = -t.sin_r * t.sy, lc = t.sin_r * t.sx,
                     ld = t.cos_r * t.sy;
        const Linear n{m.a * la + m.b * lc, m.a * lb + m.b * ld, m.c * la + m.d * lc,
                       m.c * lb + m.d * ld};
        m = n;
    }
    return m;
}

// Places a polyline of DXF points (of the innermost block).
bool place_points(DxfReaderState& st, const std::vector<double>& xy)
{
    double px = 0, py = 0;
    for (size_t k = 0; k + 1 < xy.size() && !st.failed; k += 2) {
        double X = xy[k], Y = xy[k + 1], x, y;
        dxf_transform_point(st, &X, &Y);
        if (!dxf_point_in(st, X, Y, &x, &y)) return false;
        if (k > 0 && (x != px || y != py)) place_line(st, px, py, x, y);
        px = x;
        py = y;
    }
    return !st.failed;
}

// The points of a bulge arc from P1 to P2, within `tolerance` of the arc
// (DXF units): the arc is halved until each piece's sagitta is small enough.
// A half arc has the bulge tan(atan(b) / 2) and its middle lies the
// sagitta b x c / 2 to the right of the chord, which stays exact for the
// gentlest curves (no centre far away is ever computed).
void bulge_points(double X1, double Y1, double X2, double Y2, double b, double tolerance,
                  std::vector<double>& xy)
{
    xy.clear();
    xy.push_back(X1);
    xy.push_back(Y1);
    struct Piece {
        double x1, y1, x2, y2, b;
        int level;
    };
    std::vector<Piece> stack{{X1, Y1, X2, Y2, b, 0}};
    while (!stack.empty()) {
        const Piece p = stack.back();
        stack.pop_back();
        const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
        const double c = std::hypot(dx, dy);
        if (std::fabs(p.b) * c / 2 <= tolerance || p.level >= kMaxLevels || c == 0) {
            xy.push_back(p.x2);
            xy.push_back(p.y2);
            continue;
        }
        const double s = p.b * c / 2;  // signed sagitta, to the right of P1 -> P2
        const double mx = (p.x1 + p.x2) / 2 + s * dy / c, my = (p.y1 + p.y2) / 2 - s * dx / c;
        const double half = p.b / (1 + std::sqrt(1 + p.b * p.b));
        // Second half first on the stack, so the first half is done first.
        stack.push_back({mx, my, p.x2, p.y2, half, p.level + 1});
        stack.push_back({p.x1, p.y1, mx, my, half, p.level + 1});
    }
}

}  // namespace

// ---- shared with the reader ----

void dxf_transform_point(const DxfReaderState& st, double* x, double* y)
{
    for (int k = st.depth; k >= 1; --k) {
        const DxfInsertRecord& t = st.inserts[k];
        const double dx = (*x - t.base_x) * t.sx, dy = (*y - t.base_y) * t.sy;
        *x = dx * t.cos_r - dy * t.sin_r + t.x;
        *y = dx * t.sin_r + dy * t.cos_r + t.y;
    }
}

double dxf_transform_length(const DxfReaderState& st, double length)
{
    for (int k = st.depth; k >= 1; --k) length *= std::fabs(st.inserts[k].sx);
    return length;
}

double dxf_transform_angle(const DxfReaderState& st, double angle)
{
    for (int k = st.depth; k >= 1; --k) {
        const DxfInsertRecord& t = st.inserts[k];
        // A mirrored insert reflects the direction before it turns it.
        if (t.sx < 0 && t.sy >= 0) angle = 180 - angle;
        else if (t.sy < 0 && t.sx >= 0) angle = -angle;
        else if (t.sx < 0 && t.sy < 0) angle += 180;
        angle += t.rotation;
    }
    return angle;
}

bool dxf_point_in(DxfReaderState& st, double X, double Y, double* x, double* y)
{
    *x = X / st.unit + st.origin_x;
    *y = st.origin_y - Y / st.unit;
    if (!std::isfinite(*x) || !std::isfinite(*y))
        return st.fail("DXFファイルの座標が数値になっていません。");
    if (!st.measuring && (!fits_int32(*x) || !fits_int32(*y)))
        return st.fail_range("DXFファイルの点が図面に記録できる座標の範囲の外にあります。");
    return true;
}

bool dxf_place_segment(DxfReaderState& st, double X1, double Y1, double X2, double Y2,
                       bool zero_to_unit)
{
    dxf_transform_point(st, &X1, &Y1);
    dxf_transform_point(st, &X2, &Y2);
    if (zero_to_unit && X1 == X2 && Y1 == Y2) X2 = X1 + 1;
    double x1, y1, x2, y2;
    if (!dxf_point_in(st, X1, Y1, &x1, &y1) || !dxf_point_in(st, X2, Y2, &x2, &y2)) return false;
    if (!zero_to_unit && std::round(x1) == std::round(x2) && std::round(y1) == std::round(y2))
        return true;
    return place_line(st, x1, y1, x2, y2);
}

bool dxf_place_circle_arc(DxfReaderState& st, double X, double Y, double radius, double a1,
                          double a2, bool full)
{
    if (!std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(radius) || !std::isfinite(a1) ||
        !std::isfinite(a2))
        return st.fail("DXFファイルの円または円弧の値が数値になっていません。");
    const Linear m = open_inserts(st);
    double largest, smallest;
    m.stretch(&largest, &smallest);
    if (largest - smallest <= 1e-9 * largest) {
        // The same scale in every direction: still a circle or an arc.
        double cx = X, cy = Y;
        dxf_transform_point(st, &cx, &cy);
        double r = std::fabs(radius) * largest / st.unit;
        if (!(r >= 1)) r = 1;
        double s = 0, e = 360;
        if (!full) {
            s = wrap360(m.angle_of(a1));
            e = wrap360(m.angle_of(a2));
            if (m.det() < 0) std::swap(s, e);  // a mirror turns the arc's direction
        }
        return place_arc(st, cx / st.unit + st.origin_x, st.origin_y - cy / st.unit, r, s, e);
    }
    // An ellipse: its polyline, each line within one stored unit.
    const double sweep = full ? 360.0 : sweep_of(a1, a2);
    const double big = std::fabs(radius) * largest / st.unit;
    const double step = big > kTolerance ? 2 * std::acos(1 - kTolerance / big) : kDxfPlacingPi / 2;
    const int n = std::clamp(file_number_clamped(std::ceil(rad(sweep) / step)), 4, kMaxPieces);
    if (!count_pieces(st, n)) return false;
    std::vector<double> xy;
    xy.reserve(2 * static_cast<size_t>(n) + 2);
    for (int k = 0; k <= n; ++k) {
        const double a = rad(a1 + sweep * k / n);
        xy.push_back(X + radius * std::cos(a));
        xy.push_back(Y + radius * std::sin(a));
    }
    return place_points(st, xy);
}

bool dxf_place_bulge(DxfReaderState& st, double X1, double Y1, double X2, double Y2,
                     double bulge)
{
    const double c = std::hypot(X2 - X1, Y2 - Y1);
    if (bulge == 0 || !std::isfinite(bulge) || !(c > 0))
        return dxf_place_segment(st, X1, Y1, X2, Y2);
    const Linear m = open_inserts(st);
    double largest, smallest;
    m.stretch(&largest, &smallest);
    const double a = 2 * std::atan(bulge);  // half the angle the arc spans
    const double r = std::fabs(c / 2 / std::sin(a));
    if (largest - smallest <= 1e-9 * largest && std::round(r * largest / st.unit) <= kInt32Max) {
        // The centre lies to the left of P1 -> P2 for a positive bulge (an
        // anticlockwise arc), to the right for a negative one.
        const double k = c / 2 / std::tan(a);
        const double cx = (X1 + X2) / 2 - k * (Y2 - Y1) / c;
        const double cy = (Y1 + Y2) / 2 + k * (X2 - X1) / c;
        const double s = deg(std::atan2(Y1 - cy, X1 - cx)), e = deg(std::atan2(Y2 - cy, X2 - cx));
        return bulge > 0 ? dxf_place_circle_arc(st, cx, cy, r, s, e, false)
                         : dxf_place_circle_arc(st, cx, cy, r, e, s, false);
    }
    // A radius beyond the stored range (a nearly straight segment) or an
    // ellipse: lines within one stored unit of the curve.
    std::vector<double> xy;
    bulge_points(X1, Y1, X2, Y2, bulge, kTolerance * st.unit / largest, xy);
    if (!count_pieces(st, static_cast<int>(xy.size() / 2))) return false;
    return place_points(st, xy);
}

bool dxf_place_text(DxfReaderState& st, const std::string& text, double x, double y,
                    double width, double height, double rotation, double slant, int alignment,
                    int vertical)
{
    char converted[2 * 1024 + 2];
    int kind = 0;
    const int slots = xtov_text_layout(text.c_str(), &kind, converted, sizeof converted);
    if (slots == 0) return true;  // nothing the library can hold as a text
    // One MTEXT of a block can make many texts: each counts towards the cap
    // of what blocks may expand to.
    if (!count_pieces(st, 1)) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return st.fail("DXFファイルの文字の値が数値になっていません。");
    if (st.measuring) {
        const double reach = width * static_cast<double>(text.size()) + height;
        measure(st, x - reach, y - reach);
        measure(st, x + reach, y + reach);
        return true;
    }
    if (!fits_int32(x) || !fits_int32(y))
        return st.fail_range("DXFファイルの文字が図面に記録できる座標の範囲の外にあります。");
    if (!(width <= kInt32Max && height <= kInt32Max))
        return st.fail("DXFファイルの文字の大きさが図面に記録できる範囲を超えています。");
    if (!std::isfinite(rotation) || !std::isfinite(slant))
        return st.fail("DXFファイルの文字の角度が数値になっていません。");
    ZumenRecord* z = st.z;
    const int i = xtov_yoyaku(z, st.write_index, slots);
    if (i < 0) return st.fail("メモリが足りないため、図面に要素を追加できません。");
    if (!xtov_text_write(z, i, kind, z->active_layer, z->active_group, z->active_color,
                         z->active_style, x, y, width, height, 0, rotation, slant, alignment,
                         converted, vertical))
        return st.fail("DXFファイルの文字を図面に記録できません。");
    st.write_index = i;
    if (st.placed != nullptr) st.placed->push_back(i);
    return true;
}
