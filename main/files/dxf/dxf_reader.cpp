#include "main/files/dxf/dxf_reader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/files/format/drawing_file_io.h"
#include "main/files/format/drawing_settings_copy.h"
#include "main/files/dxf/dxf_reader_state.h"
#include "main/files/format/header_conversion.h"
#include "main/base/basic_utils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInt32Max = 2147483647.0, kInt32Min = -2147483648.0;
constexpr double kCentreLimit = 4611686016279904256.0;  // what an arc's centre words can hold

double rad(double d) { return d * kPi / 180.0; }
double deg(double r) { return r * 180.0 / kPi; }

bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

double parse_number(std::string_view v)
{
    size_t p = 0;
    while (p < v.size() && (v[p] == ' ' || v[p] == '\t')) ++p;
    if (p < v.size() && v[p] == '+') ++p;
    double d = 0;
    const auto r = std::from_chars(v.data() + p, v.data() + v.size(), d);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large a magnitude becomes infinite (and is refused where it
        // matters); too small becomes 0.
        const size_t e = v.find_first_of("eE", p);
        const bool tiny = e != std::string_view::npos && e + 1 < v.size() && v[e + 1] == '-';
        if (tiny) return 0.0;
        return v.substr(p).starts_with('-') ? -HUGE_VAL : HUGE_VAL;
    }
    if (r.ec != std::errc()) return 0.0;
    return d;
}

int to_int(double v)
{
    if (!(v == v)) return 0;
    if (v >= kInt32Max) return INT_MAX;
    if (v <= kInt32Min) return INT_MIN;
    return static_cast<int>(v);
}

bool fits_int32(double v)
{
    const double r = std::round(v);
    return r >= kInt32Min && r <= kInt32Max;
}

// ---- placing primitives ----

bool place_line(DxfReaderState& st, double x1, double y1, double x2, double y2)
{
    if (!fits_int32(x1) || !fits_int32(y1) || !fits_int32(x2) || !fits_int32(y2))
        return st.fail("line outside the range of stored coordinates");
    ZumenRecord* z = st.z;
    const int i = xtov_yoyaku(z, st.write_index, 1);
    if (i < 0) return st.fail("no room for the drawing");
    xtov_line_set_d(z, nullptr, i, z->active_layer, z->active_group, z->active_color,
                    z->active_style, x1, y1, x2, y2, 0);
    st.write_index = i;
    return true;
}

bool place_arc(DxfReaderState& st, double cx, double cy, double r, double a1, double a2)
{
    if (!(std::fabs(cx) <= kCentreLimit && std::fabs(cy) <= kCentreLimit))
        return st.fail("arc centre outside the range of stored coordinates");
    if (!(r <= kInt32Max)) return st.fail("arc radius outside the range of stored units");
    if (!std::isfinite(a1) || !std::isfinite(a2)) return st.fail("arc angle is not a number");
    ZumenRecord* z = st.z;
    const int i = xtov_yoyaku(z, st.write_index, 2);
    if (i < 0) return st.fail("no room for the drawing");
    if (!xtov_arc_write(z, i, z->active_layer, z->active_group, z->active_color, z->active_style,
                        cx, cy, r, a1, a2))
        return st.fail("arc does not fit the drawing");
    st.write_index = i;
    return true;
}

// Angles of a bulge arc or an ARC entity brought into 0 .. 360.
double wrap360(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

void advance_group(DxfReaderState& st)
{
    ZumenRecord* z = st.z;
    z->active_group = z->active_group >= 32000 ? 1 : z->active_group + 1;
}

bool add_segment(DxfReaderState& st, double x1, double y1, double x2, double y2)
{
    const double b = st.bulge;
    const double c = std::hypot(x2 - x1, y2 - y1);
    if (b == 0 || !(c > 0) || !std::isfinite(b)) return place_line(st, x1, y1, x2, y2);
    const double a = 2 * std::atan(b);
    const double r = std::fabs(c / 2 / std::sin(a));
    const double k = c / 2 / std::tan(a);
    const double cx = (x1 + x2) / 2 + k * (y2 - y1) / c;
    const double cy = (y1 + y2) / 2 + k * (x1 - x2) / c;
    const double a1 = wrap360(deg(std::atan2(cy - y1, x1 - cx)));
    const double a2 = wrap360(deg(std::atan2(cy - y2, x2 - cx)));
    return b > 0 ? place_arc(st, cx, cy, r, a1, a2) : place_arc(st, cx, cy, r, a2, a1);
}

// ---- layers ----

bool decimal_name(const std::string& name, int* value)
{
    if (name.empty() || name.size() > 9) return false;
    int v = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

// ---- the groups of one entity ----

void vertex_step(DxfReaderState& st)
{
    double X = st.num[10], Y = st.num[20];
    dxf_transform_point(st, &X, &Y);
    if (!dxf_point_in(st, X, Y, &st.cur_x, &st.cur_y)) return;
    const bool poly = st.poly_state != 0;
    const bool first = poly ? st.poly_state == 1 : st.lwpoly_state == 2;
    if (first) {
        if (st.depth == 0) advance_group(st);
        st.first_x = st.cur_x;
        st.first_y = st.cur_y;
        if (poly)
            st.poly_state = 2;
        else
            st.lwpoly_state = 3;
    } else {
        add_segment(st, st.prev_x, st.prev_y, st.cur_x, st.cur_y);
    }
    st.prev_x = st.cur_x;
    st.prev_y = st.cur_y;
}

void attribute_step(DxfReaderState& st)
{
    ZumenRecord* z = st.z;
    const int n = dxf_layer_number(st.str[8].c_str(), st);
    // A layer the TABLES section did not list draws continuous lines in
    // colour 1, like a listed layer without values.
    const int layer_style = st.layer_style[n] > 0 ? st.layer_style[n] : 1;
    const int layer_color = st.layer_color[n] > 0 ? st.layer_color[n] : 1;
    const int style = st.ltype_given >= 0 ? st.ltype_given : layer_style;
    int color = layer_color;
    if (st.color_given) {
        const int c = dxf_color_number(st.color_value, st.tables);
        if (c >= 0) color = c;
    }
    if (st.poly_state == 0 && st.lwpoly_state == 0 && st.depth == 0 &&
        (n != z->active_layer || color != z->active_color || style != z->active_style))
        advance_group(st);
    if (st.depth == 0) z->active_layer = n;
    z->active_color = color;
    z->active_style = style;
    st.str[8].clear();
    st.ltype_given = -1;
    st.color_given = false;
}

bool read_entities(DxfReaderState& st, size_t& i);

bool read_block(DxfReaderState& st, bool dimension)
{
    DxfInsertRecord& ins = st.inserts[st.depth];
    ins = DxfInsertRecord{};
    ins.x = dimension ? st.num[12] : st.num[10];
    ins.y = dimension ? st.num[22] : st.num[20];
    ins.sx = st.num[41];
    ins.sy = st.num[42];
    ins.rotation = dimension ? 0 : st.num[50];
    ins.sin_r = std::sin(rad(ins.rotation));
    ins.cos_r = std::cos(rad(ins.rotation));
    ins.columns = to_int(st.num[70]);
    ins.rows = to_int(st.num[71]);
    ins.column_spacing = st.num[44];
    ins.row_spacing = st.num[45];
    const std::string key = dxf_fold_name(st.str[2]);
    const auto found = st.blocks.find(key);
    if (found == st.blocks.end()) return true;  // a block the file does not have draws nothing
    for (const std::string& open : st.open_blocks)
        if (open == key) return st.fail("block " + st.str[2] + " refers to itself");
    st.open_blocks.push_back(key);
    st.str[0] = "BLOCK";
    size_t i = found->second;
    read_entities(st, i);
    st.open_blocks.pop_back();
    return !st.failed;
}

void finish_entity(DxfReaderState& st, const std::string& next)
{
    const std::string type = dxf_fold_name(st.str[0]);
    if (type == "POLYLINE" || type == "LWPOLYLINE" || type == "SPLINE")
        st.closed = (to_int(st.num[70]) & 1) != 0;

    if (st.poly_state != 0) {
        if (type == "VERTEX" && !(to_int(st.num[70]) & 16)) vertex_step(st);
        st.bulge = st.num[42];
        st.num[42] = 0;
        if (dxf_fold_name(next) == "SEQEND") {
            if (st.closed && st.poly_state == 2)
                add_segment(st, st.prev_x, st.prev_y, st.first_x, st.first_y);
            if (st.depth == 0) advance_group(st);
            st.poly_state = 0;
            st.bulge = 0;
            st.num[42] = 0;
        }
    }
    if (st.lwpoly_state != 0 && (type == "LWPOLYLINE" || type == "SPLINE")) {
        if (st.lwpoly_state == 3) {
            vertex_step(st);  // the last vertex
            st.bulge = st.num[42];
            st.num[42] = 0;
            if (st.closed) add_segment(st, st.prev_x, st.prev_y, st.first_x, st.first_y);
            if (st.depth == 0) advance_group(st);
        }
        // The entity has ended whatever it held.
        st.lwpoly_state = 0;
        st.bulge = 0;
        st.num[42] = 0;
    }

    if (type == "LINE") {
        double X1 = st.num[10], Y1 = st.num[20], X2 = st.num[11], Y2 = st.num[21];
        dxf_transform_point(st, &X1, &Y1);
        dxf_transform_point(st, &X2, &Y2);
        if (X1 == X2 && Y1 == Y2) X2 = X1 + 1;  // a zero-length line becomes one unit long in x
        double x1, y1, x2, y2;
        if (!dxf_point_in(st, X1, Y1, &x1, &y1) || !dxf_point_in(st, X2, Y2, &x2, &y2)) return;
        const double saved = st.bulge;
        st.bulge = 0;
        add_segment(st, x1, y1, x2, y2);
        st.bulge = saved;
    } else if (type == "3DFACE") {
        double X[5], Y[5];
        bool hidden[5] = {};
        const int flags = to_int(st.num[70]);
        for (int k = 0; k < 4; ++k) {
            X[k] = st.num[10 + k];
            Y[k] = st.num[20 + k];
            hidden[k] = (flags >> k) & 1;
        }
        X[4] = X[0];
        Y[4] = Y[0];
        // Merge equal consecutive corners (the later one goes with its edge
        // flag).
        double px[5], py[5];
        bool ph[5];
        int m = 0;
        for (int k = 0; k < 5; ++k) {
            if (m > 0 && X[k] == px[m - 1] && Y[k] == py[m - 1]) continue;
            px[m] = X[k];
            py[m] = Y[k];
            ph[m] = hidden[k < 4 ? k : 0];
            ++m;
        }
        if (m >= 3 && px[0] == px[2] && py[0] == py[2]) m = 2;
        for (int k = 0; k < m; ++k) dxf_transform_point(st, &px[k], &py[k]);
        for (int k = 0; k + 1 < m && !st.failed; ++k) {
            if (ph[k]) continue;
            double x1, y1, x2, y2;
            if (!dxf_point_in(st, px[k], py[k], &x1, &y1) ||
                !dxf_point_in(st, px[k + 1], py[k + 1], &x2, &y2))
                return;
            if (x1 == x2 && y1 == y2) continue;
            place_line(st, x1, y1, x2, y2);
        }
    } else if (type == "CIRCLE" || type == "ARC") {
        const double r = dxf_transform_length(st, st.num[40]) / st.unit;
        double a1 = 0, a2 = 360;
        if (type == "ARC") {
            a1 = dxf_transform_angle(st, st.num[50]);
            a2 = dxf_transform_angle(st, st.num[51]);
            // An odd number of mirrored inserts turns the arc's direction.
            int mirrored = 0;
            for (int k = 1; k <= st.depth; ++k)
                if ((st.inserts[k].sx < 0) != (st.inserts[k].sy < 0)) ++mirrored;
            if (mirrored % 2) std::swap(a1, a2);
            a1 = wrap360(a1);
            a2 = wrap360(a2);
        }
        double X = st.num[10], Y = st.num[20];
        dxf_transform_point(st, &X, &Y);
        if (!std::isfinite(X) || !std::isfinite(Y)) {
            st.fail("arc centre is not a number");
            return;
        }
        const double cx = X / st.unit + st.origin_x, cy = st.origin_y - Y / st.unit;
        place_arc(st, cx, cy, r >= 1 ? r : 1.0, a1, a2);
    } else if (type == "INSERT" || type == "DIMENSION") {
        if (st.poly_state == 0 && st.lwpoly_state == 0 && st.depth == 0) advance_group(st);
        if (st.depth >= DXF_MAX_INSERT_DEPTH) {
            st.fail("blocks nested deeper than nine levels");
            return;
        }
        ++st.depth;
        read_block(st, type == "DIMENSION");
        --st.depth;
    } else if (type == "BLOCK") {
        if (st.depth > 0) {
            st.inserts[st.depth].base_x = st.num[10];
            st.inserts[st.depth].base_y = st.num[20];
        }
    } else if (type == "TEXT" || type == "ATTRIB") {
        dxf_finish_text(st);
    } else if (type == "MTEXT") {
        dxf_finish_mtext(st);
    }
}

void prepare_entity(DxfReaderState& st, const std::string& next)
{
    const std::string type = dxf_fold_name(next);
    double* n = st.num;
    if (type == "TEXT" || type == "ATTRIB") {
        st.str[7].clear();
        n[72] = n[73] = 0;
        n[40] = n[41] = 1;
        n[50] = n[51] = 0;
    } else if (type == "MTEXT") {
        st.str[7].clear();
        n[10] = n[20] = n[30] = 0;
        n[11] = 1;
        n[21] = n[31] = 0;
        n[12] = 0;
        n[22] = 1;
        n[32] = 0;
        n[40] = n[41] = 1;
        n[71] = n[72] = 0;
    } else if (type == "POLYLINE") {
        st.poly_state = 1;
        n[70] = 0;
        st.bulge = n[42] = 0;
    } else if (type == "LWPOLYLINE" || type == "SPLINE") {
        st.lwpoly_state = 1;
        n[70] = 0;
        st.bulge = n[42] = 0;
    } else if (type == "VERTEX") {
        n[70] = 0;  // the flags of one vertex never carry over to the next
    } else if (type == "INSERT") {
        n[10] = n[20] = 0;
        n[41] = n[42] = 1;
        n[50] = 0;
        n[70] = n[71] = 1;
        n[44] = n[45] = 0;
    } else if (type == "DIMENSION") {
        n[10] = 0;
        for (int k = 11; k <= 14; ++k) n[k] = 0;
        for (int k = 20; k <= 24; ++k) n[k] = 0;
        for (int k = 30; k <= 34; ++k) n[k] = 0;
        n[41] = n[42] = 1;
        n[50] = 0;
        n[70] = n[71] = 1;
        n[44] = n[45] = 0;
    } else if (type == "3DFACE") {
        n[70] = 0;
    }
}

void group(DxfReaderState& st, int code, std::string_view value)
{
    if (code == 0) {
        const std::string next(value);
        if (st.depth > 0 && ++st.expanded > st.max_expanded) {
            st.fail("blocks expand to more entities than allowed");
            return;
        }
        if (!st.str[8].empty()) attribute_step(st);
        finish_entity(st, next);
        if (st.failed) return;
        prepare_entity(st, next);
    } else if (code == 6) {
        st.ltype_given = dxf_ltype_number(std::string(value).c_str(), st.tables);
    } else if (code == 62) {
        st.color_given = true;
        st.color_value = to_int(parse_number(value));
    } else if (code == 10 && st.lwpoly_state != 0) {
        if (st.lwpoly_state == 1)
            st.lwpoly_state = 2;
        else
            vertex_step(st);
        st.bulge = st.num[42];
        st.num[42] = 0;
    }
    if (st.failed) return;
    if (code >= 0 && code <= 9)
        st.str[code].assign(value);
    else if (code >= 10 && code <= 239)
        st.num[code] = parse_number(value);
}

// Passes every pair to group(); stops after 0 ENDSEC, after 0 ENDBLK inside
// a block, or at the end of the file.
bool read_entities(DxfReaderState& st, size_t& i)
{
    const DxfGroupList& g = *st.groups;
    for (; i < g.size() && !st.failed; ++i) {
        const int code = g.code(i);
        const std::string_view value = g.value(i);
        group(st, code, value);
        if (code == 0 && (value == "ENDSEC" || (st.depth > 0 && value == "ENDBLK"))) {
            ++i;
            break;
        }
    }
    return !st.failed;
}

// HEADER: the limits give the unit and the origin (only when the file is
// read from index 0; a merge keeps the drawing's own).
bool read_header(DxfReaderState& st, size_t& i)
{
    const DxfGroupList& g = *st.groups;
    int selected = -1;  // 0 EXTMIN, 1 EXTMAX, 2 LIMMIN, 3 LIMMAX
    double points[4][2] = {};
    bool at_section = false;
    for (; i < g.size(); ++i) {
        const int code = g.code(i);
        const std::string_view v = g.value(i);
        if (code == 0 && v == "SECTION") {
            at_section = true;
            break;
        }
        if (code == 0 && v == "ENDSEC") {
            ++i;
            break;
        }
        if (code == 9) {
            selected = v == "$EXTMIN" ? 0 : v == "$EXTMAX" ? 1 : v == "$LIMMIN" ? 2 : v == "$LIMMAX" ? 3 : -1;
        } else if ((code == 10 || code == 20) && selected >= 0) {
            points[selected][code == 10 ? 0 : 1] = parse_number(v);
        }
    }
    for (int k = 0; k < 2; ++k) {
        double* lo = points[2];
        double* hi = points[3];
        if (lo[k] > hi[k]) std::swap(lo[k], hi[k]);
    }
    st.limits[0] = points[2][0];
    st.limits[1] = points[2][1];
    st.limits[2] = points[3][0];
    st.limits[3] = points[3][1];
    bool finite = true;
    for (double v : st.limits) finite = finite && std::isfinite(v);
    if (st.start == 0 && finite) {
        ZumenRecord* z = st.z;
        const double m = std::max(st.limits[2] - st.limits[0], st.limits[3] - st.limits[1]);
        double u = z->plot_scale;
        while (u < m / kInt32Max) u *= 10;
        z->plot_scale = u;
        z->gentenx = -(st.limits[0] + st.limits[2]) / 2 / u;
        z->genteny = (st.limits[1] + st.limits[3]) / 2 / u;
        st.unit = z->plot_scale;
        st.origin_x = z->gentenx;
        st.origin_y = z->genteny;
    }
    return at_section;
}

bool read_tables(DxfReaderState& st, size_t& i)
{
    const DxfGroupList& g = *st.groups;
    std::string type, name;
    int ltype = -1, color = -1, flags = 0;
    bool at_section = false;
    auto take = [&] {
        if (type == "LAYER") {
            const int n = dxf_layer_number(name.c_str(), st);
            st.layer_style[n] = ltype >= 0 ? ltype : 1;
            st.layer_color[n] = color >= 0 ? color : 1;
        } else if (type == "STYLE" && !name.empty() && st.styles.size() < 256) {
            st.styles.push_back({dxf_fold_name(name), (flags & 4) != 0});
        }
    };
    for (; i < g.size(); ++i) {
        const int code = g.code(i);
        const std::string_view v = g.value(i);
        if (code == 0) {
            take();
            if (v == "SECTION") {
                at_section = true;
                break;
            }
            if (v == "ENDSEC") {
                ++i;
                break;
            }
            type.assign(v);
            name.clear();
            ltype = color = -1;
            flags = 0;
        } else if (code == 2) {
            name.assign(v);
        } else if (code == 6) {
            ltype = dxf_ltype_number(std::string(v).c_str(), st.tables);
        } else if (code == 62) {
            color = dxf_color_number(to_int(parse_number(v)), st.tables);
        } else if (code == 70) {
            flags = to_int(parse_number(v));
        }
    }
    return at_section;
}

// The BLOCKS section, indexed once: the folded name of each block and the
// group after its name.  The first block of a name wins.
void index_blocks(DxfReaderState& st)
{
    const DxfGroupList& g = *st.groups;
    size_t i = 0;
    for (; i + 1 < g.size(); ++i) {
        if (g.is(i, 0, "EOF")) return;
        if (g.is(i, 0, "SECTION") && g.is(i + 1, 2, "BLOCKS")) break;
    }
    for (i += 2; i < g.size(); ++i) {
        if (g.code(i) != 0) continue;
        const std::string_view v = g.value(i);
        if (v == "ENDSEC" || v == "EOF") return;
        if (v != "BLOCK") continue;
        for (++i; i < g.size(); ++i) {
            if (g.code(i) == 0) {
                --i;  // a block without a name: look at this pair again
                break;
            }
            if (g.code(i) == 2) {
                st.blocks.emplace(dxf_fold_name(g.value(i)), i + 1);
                break;
            }
        }
    }
}

bool read_into(ZumenRecord* z, const DxfGroupList& groups, int start, long long cap,
               std::string* error)
{
    DxfReaderState st;
    st.z = z;
    st.groups = &groups;
    st.start = start;
    st.max_expanded = cap;
    DxfMapFile map;
    if (dxf_map_open(z, map)) {
        dxf_map_read_atodline(map, st.tables);
        dxf_map_read_atodcolor(map, st.tables);
    }
    if (start == 0) {
        xtov_header_defaults(z);
        drawing_header_to_context(z);
    }
    if (!zumen_ensure_capacity(z, start + 1, start + ZUMEN_GROWTH_STEP)) {
        if (error) *error = "out of memory";
        return false;
    }
    st.write_index = start;
    z->slot_array[0][start] = SLOT_END;
    z->last_end = start;
    if (z->plot_scale <= 0 || !std::isfinite(z->plot_scale)) z->plot_scale = 0.001;
    if (z->print_scale <= 0) z->print_scale = 100;
    z->active_group = 1;
    st.unit = z->plot_scale;
    st.origin_x = z->gentenx;
    st.origin_y = z->genteny;

    index_blocks(st);
    size_t i = 0;
    while (i < groups.size() && !st.failed) {
        if (groups.is(i, 0, "EOF")) break;
        if (!groups.is(i, 0, "SECTION") || i + 1 >= groups.size()) {
            ++i;
            continue;
        }
        const std::string_view name = groups.value(i + 1);
        i += 2;
        if (name == "HEADER") {
            read_header(st, i);
        } else if (name == "TABLES") {
            read_tables(st, i);
        } else if (name == "ENTITIES") {
            st.poly_state = st.lwpoly_state = 0;
            st.closed = false;
            st.str[0].clear();
            st.str[2].clear();
            read_entities(st, i);
            break;
        }
    }
    if (st.failed) {
        if (error) *error = st.error;
        return false;
    }
    if (start == 0) {
        double x0, y0, x1, y1;
        xtov_extents(z, 0, &x0, &y0, &x1, &y1, 0);
        z->header_values[0] = x0;
        z->header_values[1] = y0;
        z->dwxmin = x0;
        z->dwymin = y0;
        z->dwxmax = x1;
        z->dwymax = y1;
        drawing_context_to_header(z);
    }
    return true;
}

}  // namespace

// ---- shared with the text entities ----

std::string dxf_fold_name(std::string_view name)
{
    std::string out(name);
    for (size_t k = 0; k < out.size(); ++k) {
        const auto c = static_cast<unsigned char>(out[k]);
        if (is_lead(c) && k + 1 < out.size()) {
            ++k;  // the second byte of a double-byte character stays
            continue;
        }
        if (c >= 'a' && c <= 'z') out[k] = static_cast<char>(c - 32);
    }
    return out;
}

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
    if (!fits_int32(*x) || !fits_int32(*y))
        return st.fail("point outside the range of stored coordinates");
    return true;
}

bool dxf_place_text(DxfReaderState& st, const std::string& text, double x, double y,
                    double width, double height, double rotation, double slant, int alignment,
                    int vertical)
{
    char converted[2 * 1024 + 2];
    int kind = 0;
    const int slots = xtov_text_layout(text.c_str(), &kind, converted, sizeof converted);
    if (slots == 0) return true;  // nothing the library can hold as a text
    if (!fits_int32(x) || !fits_int32(y))
        return st.fail("text outside the range of stored coordinates");
    if (!(width <= kInt32Max && height <= kInt32Max))
        return st.fail("text size outside the range of stored units");
    if (!std::isfinite(rotation) || !std::isfinite(slant)) return st.fail("text angle is not a number");
    ZumenRecord* z = st.z;
    const int i = xtov_yoyaku(z, st.write_index, slots);
    if (i < 0) return st.fail("no room for the drawing");
    if (!xtov_text_write(z, i, kind, z->active_layer, z->active_group, z->active_color,
                         z->active_style, x, y, width, height, 0, rotation, slant, alignment,
                         converted, vertical))
        return st.fail("text does not fit the drawing");
    st.write_index = i;
    return true;
}

int dxf_layer_number(const char* name, DxfReaderState& st)
{
    if (!name || !name[0]) return 200;
    const std::string key = dxf_fold_name(name);
    for (int n = 1; n <= 200; ++n)
        if (st.layer_taken[n] && st.layer_key[n] == key) return n;
    int value = 0;
    if (decimal_name(name, &value) && value >= 1 && value <= 200) {
        st.layer_key[value] = key;
        st.layer_taken[value] = true;
        return value;
    }
    for (int n = 200; n >= 101; --n)
        if (!st.layer_taken[n]) {
            st.layer_key[n] = key;
            st.layer_taken[n] = true;
            return n;
        }
    return 200;
}

int dxf_read_bytes(ZumenRecord* z, const char* data, size_t size, int start, std::string* error,
                   long long expansion_cap)
{
    const int s = start < 0 ? 0 : start;
    DxfGroupList groups;
    if (!groups.parse(data, size)) {
        if (error) *error = "DXF file too large";
        return 0;
    }
    // Read into a copy; the drawing takes the result only when it is whole.
    ZumenHandle h = ymor_open();
    ZumenRecord* scratch = ymor_lock(h);
    if (!scratch) {
        if (h) ymor_close(h);
        if (error) *error = "out of memory";
        return 0;
    }
    xtov_equ(scratch, z);
    bool ok = true;
    if (s > 0) {
        ok = xtov_set_end(scratch, z->max) != 0;
        if (ok) {
            const size_t words = static_cast<size_t>(z->max) + ZUMEN_ARRAY_EXTRA;
            for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
                std::memcpy(scratch->slot_array[k], z->slot_array[k], words * sizeof(int32_t));
            scratch->last_end = z->last_end;
        } else if (error) {
            *error = "out of memory";
        }
    }
    ok = ok && read_into(scratch, groups, s, expansion_cap, error);
    if (ok) {
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) std::swap(z->slot_array[k], scratch->slot_array[k]);
        std::swap(z->max, scratch->max);
        std::swap(z->mau, scratch->mau);
        std::swap(z->mat, scratch->mat);
        std::swap(z->last_end, scratch->last_end);
        xtov_equ(z, scratch);
    }
    ymor_unlock(h);
    ymor_close(h);
    return ok ? 1 : 0;
}

int dxf_read(ZumenRecord* z, const char* path, int start)
{
    std::string bytes;
    if (!drawing_file_read(path, bytes)) return 0;
    return dxf_read_bytes(z, bytes.data(), bytes.size(), start);
}
