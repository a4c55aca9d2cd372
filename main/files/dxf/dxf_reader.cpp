#include "main/files/dxf/dxf_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/dxf/dxf_layers.h"
#include "main/files/dxf/dxf_reader_state.h"
#include "main/files/format/codec/file_numbers.h"
#include "main/files/format/drawing_file_io.h"
#include "main/files/format/drawing_settings_copy.h"
#include "main/files/format/file_errors.h"
#include "main/files/format/header_check.h"
#include "main/files/format/header_conversion.h"
#include "main/base/basic_utils.h"

namespace {

constexpr double kDxfReaderPi = 3.14159265358979323846;
constexpr double kDxfReaderInt32Max = 2147483647.0;

double dxf_reader_rad(double d) { return d * kDxfReaderPi / 180.0; }

bool dxf_reader_is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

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

void advance_group(DxfReaderState& st)
{
    ZumenRecord* z = st.z;
    z->active_group = z->active_group >= 32000 ? 1 : z->active_group + 1;
}

// ---- the groups of one entity ----

// A VERTEX of a POLYLINE: the first one starts the polyline, every later
// one adds the segment from the one before with that one's bulge.
void vertex_step(DxfReaderState& st)
{
    st.cur_x = st.num[10];
    st.cur_y = st.num[20];
    if (st.poly_state == 1) {
        if (st.depth == 0) advance_group(st);
        st.first_x = st.cur_x;
        st.first_y = st.cur_y;
        st.poly_state = 2;
    } else {
        dxf_place_bulge(st, st.prev_x, st.prev_y, st.cur_x, st.cur_y, st.bulge);
    }
    st.prev_x = st.cur_x;
    st.prev_y = st.cur_y;
}

// The vertices of a complete LWPOLYLINE or SPLINE, placed with the
// entity's own attributes (one group for the whole polyline).
void place_lw_vertices(DxfReaderState& st)
{
    const std::vector<DxfVertex>& v = st.lw_vertices;
    if (v.size() < 2) return;
    if (st.depth == 0) advance_group(st);
    for (size_t k = 1; k < v.size() && !st.failed; ++k)
        dxf_place_bulge(st, v[k - 1].x, v[k - 1].y, v[k].x, v[k].y, v[k - 1].bulge);
    if (st.closed && !st.failed)
        dxf_place_bulge(st, v.back().x, v.back().y, v.front().x, v.front().y, v.back().bulge);
    if (st.depth == 0) advance_group(st);
}

void clear_attributes(DxfReaderState& st)
{
    st.str[8].clear();
    st.ltype_given = -1;
    st.color_given = false;
    st.true_color = -1;
}

void attribute_step(DxfReaderState& st)
{
    ZumenRecord* z = st.z;
    const int n = dxf_layer_number(st.str[8].c_str(), st);
    // A layer the TABLES section did not list draws continuous lines in
    // colour 1, like a listed layer without values, and is shown.
    const int layer_style = st.layer_style[n] > 0 ? st.layer_style[n] : 1;
    const int layer_color = st.layer_color[n] > 0 ? st.layer_color[n] : 1;
    if (!st.layer_listed[n]) st.layer_shown[n] = true;
    const DxfInsertRecord& insert = st.inserts[st.depth];
    int style = layer_style;
    if (st.ltype_given == DXF_LTYPE_BY_BLOCK)
        style = st.depth > 0 ? insert.style : layer_style;
    else if (st.ltype_given >= 0)
        style = st.ltype_given;
    int color = layer_color;
    st.entity_aci = st.layer_aci[n] > 0 ? st.layer_aci[n] : 7;
    st.entity_rgb = st.layer_rgb[n] != 0 ? st.layer_rgb[n] & 0xFFFFFF : -1;
    if (st.color_given) {
        if (st.color_value == 0 && st.depth > 0) {
            color = insert.color;  // by block
            st.entity_aci = insert.aci;
            st.entity_rgb = insert.rgb;
        } else {
            const int c = dxf_color_number(st.color_value, st.tables);
            if (c >= 0) color = c;
            const int aci = st.color_value < 0 && st.color_value > -256 ? -st.color_value : st.color_value;
            if (aci >= 1 && aci <= 255) {
                st.entity_aci = aci;
                st.entity_rgb = -1;  // a colour of its own, not its layer's
            }
        }
    }
    // A true colour of the entity's own stands before its colour number.
    if (st.true_color >= 0) st.entity_rgb = st.true_color;
    if (st.poly_state == 0 && st.lwpoly_state == 0 && st.depth == 0 &&
        (n != z->active_layer || color != z->active_color || style != z->active_style))
        advance_group(st);
    if (st.depth == 0) z->active_layer = n;
    z->active_color = color;
    z->active_style = style;
    clear_attributes(st);
}

bool read_entities(DxfReaderState& st, size_t& i);

// An INSERT (or the block of a DIMENSION): the block is read once for each
// of its rows x columns copies (an INSERT with rows and columns is an
// array of copies, spaced along the insert's own rotated axes).
bool read_block(DxfReaderState& st, bool dimension)
{
    DxfInsertRecord& ins = st.inserts[st.depth];
    ins = DxfInsertRecord{};
    const double x = dimension ? st.num[12] : st.num[10];
    const double y = dimension ? st.num[22] : st.num[20];
    ins.sx = st.num[41];
    ins.sy = st.num[42];
    ins.rotation = dimension ? 0 : st.num[50];
    ins.sin_r = std::sin(dxf_reader_rad(ins.rotation));
    ins.cos_r = std::cos(dxf_reader_rad(ins.rotation));
    ins.color = st.z->active_color;
    ins.style = st.z->active_style;
    ins.aci = st.entity_aci;
    ins.rgb = st.entity_rgb;
    const int columns = dimension ? 1 : std::max(1, file_number_clamped(st.num[70]));
    const int rows = dimension ? 1 : std::max(1, file_number_clamped(st.num[71]));
    const double column_spacing = st.num[44], row_spacing = st.num[45];
    const std::string key = dxf_fold_name(st.str[2]);
    const auto found = st.blocks.find(key);
    if (found == st.blocks.end()) return true;  // a block the file does not have draws nothing
    for (const std::string& open : st.open_blocks)
        if (open == key) return st.fail("DXFファイルのブロックが自分自身を参照しているため、読み込めません。");
    // The whole array is weighed against what is left of the caps before
    // the first copy is read: each copy goes through at least the block's
    // own entities and groups, so an array that cannot fit is refused at
    // once instead of after reading copies up to the cap.
    const DxfReaderState::Block& block = found->second;
    const double copies = static_cast<double>(rows) * static_cast<double>(columns);
    if (copies * static_cast<double>(1 + block.entities) > static_cast<double>(st.max_expanded - st.expanded) ||
        copies * static_cast<double>(block.groups) >
            static_cast<double>(st.max_expanded_groups - st.expanded_groups))
        return st.fail("DXFファイルのブロックが展開すると大きくなりすぎるため、読み込めません。");
    st.open_blocks.push_back(key);
    for (int r = 0; r < rows && !st.failed; ++r) {
        for (int c = 0; c < columns && !st.failed; ++c) {
            // Every copy counts, so that a huge array of an empty block ends
            // as surely as one of a full block.
            if (++st.expanded > st.max_expanded) {
                st.fail("DXFファイルのブロックが展開すると大きくなりすぎるため、読み込めません。");
                break;
            }
            const double dx = c * column_spacing, dy = r * row_spacing;
            ins.x = x + dx * ins.cos_r - dy * ins.sin_r;
            ins.y = y + dx * ins.sin_r + dy * ins.cos_r;
            st.str[0] = "BLOCK";
            size_t i = block.first;
            read_entities(st, i);
        }
    }
    st.open_blocks.pop_back();
    return !st.failed;
}

void finish_entity(DxfReaderState& st, const std::string& next)
{
    const std::string type = dxf_fold_name(st.str[0]);
    if (type == "POLYLINE" || type == "LWPOLYLINE" || type == "SPLINE")
        st.closed = (file_number_clamped(st.num[70]) & 1) != 0;
    if (type == "POLYLINE") {
        st.poly_flags = file_number_clamped(st.num[70]);
        st.mesh_m = file_number_clamped(st.num[71]);
        st.mesh_n = file_number_clamped(st.num[72]);
        st.mesh_points.clear();
        st.mesh_faces.clear();
    }

    if (st.poly_state != 0) {
        const bool mesh = (st.poly_flags & (16 | 64)) != 0;
        if (type == "VERTEX") {
            const int flags = file_number_clamped(st.num[70]);
            if (!mesh) {
                if (!(flags & 16)) vertex_step(st);
            } else if (flags & 64) {
                st.mesh_points.push_back({st.num[10], st.num[20], 0});
            } else if (flags & 128) {
                DxfReaderState::MeshFace face;
                for (int k = 0; k < 4; ++k) face.index[k] = file_number_clamped(st.num[71 + k]);
                st.mesh_faces.push_back(face);
            }
        }
        st.bulge = st.num[42];
        st.num[42] = 0;
        if (dxf_fold_name(next) == "SEQEND") {
            if (st.closed && st.poly_state == 2 && !mesh)
                dxf_place_bulge(st, st.prev_x, st.prev_y, st.first_x, st.first_y, st.bulge);
            if (mesh) {
                if (st.depth == 0) advance_group(st);
                dxf_place_mesh(st);
                st.mesh_points.clear();
                st.mesh_faces.clear();
                st.poly_flags = 0;
            }
            if (st.depth == 0) advance_group(st);
            st.poly_state = 0;
            st.bulge = 0;
            st.num[42] = 0;
        }
    }
    if (st.lwpoly_state != 0 && (type == "LWPOLYLINE" || type == "SPLINE")) {
        if (st.lwpoly_state == 2)  // the last vertex
            st.lw_vertices.push_back({st.num[10], st.num[20], st.lw_spline ? 0 : st.num[42]});
        place_lw_vertices(st);
        // The entity has ended whatever it held.
        st.lwpoly_state = 0;
        st.lw_vertices.clear();
        st.bulge = 0;
        st.num[42] = 0;
    }

    if (type == "LINE") {
        dxf_place_segment(st, st.num[10], st.num[20], st.num[11], st.num[21], true);
    } else if (type == "3DFACE") {
        double X[5], Y[5];
        bool hidden[5] = {};
        const int flags = file_number_clamped(st.num[70]);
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
        for (int k = 0; k + 1 < m && !st.failed; ++k)
            if (!ph[k]) dxf_place_segment(st, px[k], py[k], px[k + 1], py[k + 1]);
    } else if (type == "CIRCLE" || type == "ARC") {
        const bool full = type == "CIRCLE";
        dxf_place_circle_arc(st, st.num[10], st.num[20], st.num[40], full ? 0 : st.num[50],
                             full ? 360 : st.num[51], full);
    } else if (type == "INSERT" || type == "DIMENSION") {
        if (st.poly_state == 0 && st.lwpoly_state == 0 && st.depth == 0) advance_group(st);
        if (st.depth >= DXF_MAX_INSERT_DEPTH) {
            st.fail("DXFファイルのブロックの入れ子が9段を超えているため、読み込めません。");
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
    } else if (type == "SOLID" || type == "TRACE") {
        dxf_place_solid(st);
    } else if (type == "TEXT" || type == "ATTRIB") {
        dxf_finish_text(st, type == "ATTRIB");
    } else if (type == "MTEXT") {
        dxf_finish_mtext(st);
    }
}

void prepare_entity(DxfReaderState& st, const std::string& next)
{
    const std::string type = dxf_fold_name(next);
    double* n = st.num;
    st.in_mtext = type == "MTEXT";
    st.mtext_head.clear();
    if (type == "TEXT" || type == "ATTRIB") {
        st.str[7].clear();
        n[72] = n[73] = n[74] = 0;
        n[40] = n[41] = 1;
        n[50] = n[51] = 0;
        n[70] = 0;
    } else if (type == "MTEXT") {
        // No direction vector (11/21 both 0) lets the rotation 50 decide.
        st.str[7].clear();
        n[10] = n[20] = n[30] = 0;
        n[11] = n[21] = n[31] = 0;
        n[12] = 0;
        n[22] = 1;
        n[32] = 0;
        n[40] = n[41] = 1;
        n[44] = 1;
        n[50] = 0;
        n[71] = n[72] = 0;
    } else if (type == "POLYLINE") {
        st.poly_state = 1;
        n[70] = n[71] = n[72] = 0;
        st.bulge = n[42] = 0;
    } else if (type == "LWPOLYLINE" || type == "SPLINE") {
        st.lwpoly_state = 1;
        st.lw_spline = type == "SPLINE";
        st.lw_vertices.clear();
        n[70] = 0;
        st.bulge = n[42] = 0;
    } else if (type == "VERTEX") {
        // The flags and face numbers of one vertex never carry over to the
        // next.
        n[70] = n[71] = n[72] = n[73] = n[74] = 0;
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
    } else if (type == "SOLID" || type == "TRACE") {
        // Three corners give a triangle: the fourth is marked as not given.
        for (int k = 10; k <= 12; ++k) n[k] = n[k + 10] = 0;
        n[13] = n[23] = NAN;
    }
}

int ltype_of(std::string_view value, const DxfReaderState& st)
{
    const std::string name = dxf_fold_name(value);
    if (name == "BYLAYER") return -1;
    if (name == "BYBLOCK") return DXF_LTYPE_BY_BLOCK;
    return dxf_ltype_number(name.c_str(), st.tables);
}

void group(DxfReaderState& st, int code, std::string_view value)
{
    if (code == 0) {
        const std::string next(value);
        if (st.depth > 0 && ++st.expanded > st.max_expanded) {
            st.fail("DXFファイルのブロックが展開すると大きくなりすぎるため、読み込めません。");
            return;
        }
        // The vertices and the end of a POLYLINE draw with the polyline's
        // own attributes.
        const std::string type = dxf_fold_name(st.str[0]);
        if (type == "VERTEX" || type == "SEQEND")
            clear_attributes(st);
        else if (!st.str[8].empty())
            attribute_step(st);
        finish_entity(st, next);
        if (st.failed) return;
        prepare_entity(st, next);
    } else if (code == 6) {
        st.ltype_given = ltype_of(value, st);
    } else if (code == 62) {
        st.color_given = true;
        st.color_value = file_number_clamped(parse_number(value));
    } else if (code == 420) {
        const int rgb = file_number_clamped(parse_number(value));
        st.true_color = rgb >= 0 ? rgb & 0xFFFFFF : -1;
    } else if (code == 10 && st.lwpoly_state != 0) {
        // The vertex held in 10, 20 and 42 is complete when the next one
        // begins.  (The 42 of a SPLINE is a tolerance, not a bulge.)
        if (st.lwpoly_state == 1)
            st.lwpoly_state = 2;
        else
            st.lw_vertices.push_back({st.num[10], st.num[20], st.lw_spline ? 0 : st.num[42]});
        st.num[42] = 0;
    }
    if (st.failed) return;
    if (code == 3 && st.in_mtext) st.mtext_head.append(value);
    if (code >= 0 && code <= 9)
        st.str[code].assign(value);
    else if (code >= 10 && code <= 239)
        st.num[code] = parse_number(value);
}

// Passes every pair to group(); stops after 0 ENDSEC, after 0 ENDBLK inside
// a block, or at the end of the file (an entity the file ends in the middle
// of is never finished).
bool read_entities(DxfReaderState& st, size_t& i)
{
    const DxfGroupList& g = *st.groups;
    for (; i < g.size() && !st.failed; ++i) {
        const int code = g.code(i);
        const std::string_view value = g.value(i);
        if (st.depth > 0 && ++st.expanded_groups > st.max_expanded_groups) {
            st.fail("DXFファイルのブロックが展開すると大きくなりすぎるため、読み込めません。");
            break;
        }
        group(st, code, value);
        if (code == 0 && (value == "ENDSEC" || (st.depth > 0 && value == "ENDBLK"))) {
            ++i;
            break;
        }
    }
    return !st.failed;
}

// The unit and origin for an area of DXF coordinates: its centre becomes
// stored point (0, 0) and the unit grows by tens until the area fits.  An
// area that would need a unit beyond what drawings use is refused.
bool take_frame(DxfReaderState& st, const double f[4])
{
    ZumenRecord* z = st.z;
    const double m = std::max(f[2] - f[0], f[3] - f[1]);
    double u = z->plot_scale;
    while (u < m / kDxfReaderInt32Max && u <= DRAWING_UNIT_MAX) u *= 10;
    if (!(u <= DRAWING_UNIT_MAX))
        return st.fail_range("DXFファイルの図形が図面に記録できる範囲より広がっています。");
    z->plot_scale = u;
    z->gentenx = -(f[0] + f[2]) / 2 / u;
    z->genteny = (f[1] + f[3]) / 2 / u;
    st.unit = z->plot_scale;
    st.origin_x = z->gentenx;
    st.origin_y = z->genteny;
    return true;
}

bool finite4(const double v[4])
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) && std::isfinite(v[3]);
}

// HEADER: the version and code page say how strings are encoded; the
// This program's writer names its text styles TOVV3YOKO and TOVV3TATE with
// the big font EXTFONT; in its files $LTSCALE holds the drawing's scale
// (1/n), which other programs take as their line-type scale.
bool dxf_reader_written_here(const DxfGroupList& g)
{
    for (size_t i = 0; i + 1 < g.size(); ++i)
        if (g.is(i, 2, "TOVV3YOKO")) return true;
    return false;
}

// limits give the unit and the origin, or the extents when the drawing does
// not lie within the limits (site coordinates far from the origin with the
// limits left at their defaults).  Only when the file is read from index
// 0; a merge keeps the drawing's own.
bool read_header(DxfReaderState& st, size_t& i)
{
    const DxfGroupList& g = *st.groups;
    enum { kNone = -1, kExtMin, kExtMax, kLimMin, kLimMax, kVersion, kCodePage, kLtScale };
    int selected = kNone;
    double points[4][2] = {};
    bool seen[4] = {};
    std::string version, code_page;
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
            selected = v == "$EXTMIN"       ? kExtMin
                       : v == "$EXTMAX"     ? kExtMax
                       : v == "$LIMMIN"     ? kLimMin
                       : v == "$LIMMAX"     ? kLimMax
                       : v == "$ACADVER"    ? kVersion
                       : v == "$DWGCODEPAGE" ? kCodePage
                       : v == "$LTSCALE"    ? kLtScale
                                            : kNone;
        } else if ((code == 10 || code == 20) && selected >= kExtMin && selected <= kLimMax) {
            points[selected][code == 10 ? 0 : 1] = parse_number(v);
            seen[selected] = true;
        } else if (code == 1 && selected == kVersion) {
            version.assign(v);
        } else if (code == 3 && selected == kCodePage) {
            code_page.assign(v);
        } else if (code == 40 && selected == kLtScale) {
            st.ltscale = parse_number(v);
        }
    }
    st.encoding = dxf_text_encoding(version, code_page, st.utf8_bom);
    for (int k = 0; k < 2; ++k) {
        double* lo = points[kLimMin];
        double* hi = points[kLimMax];
        if (lo[k] > hi[k]) std::swap(lo[k], hi[k]);
    }
    st.limits[0] = points[kLimMin][0];
    st.limits[1] = points[kLimMin][1];
    st.limits[2] = points[kLimMax][0];
    st.limits[3] = points[kLimMax][1];
    if (st.start != 0 || st.frame || st.measuring) return at_section;

    // Extents that say nothing (missing, or minimum above maximum as written
    // for an empty drawing) are not used.
    const double extents[4] = {points[kExtMin][0], points[kExtMin][1], points[kExtMax][0],
                               points[kExtMax][1]};
    const bool extents_known = seen[kExtMin] && seen[kExtMax] && finite4(extents) &&
                               extents[0] <= extents[2] && extents[1] <= extents[3];
    const bool limits_known = finite4(st.limits);
    const double slack =
        1e-9 * std::max({1.0, std::fabs(st.limits[0]), std::fabs(st.limits[1]),
                         std::fabs(st.limits[2]), std::fabs(st.limits[3])});
    const bool within_limits = limits_known && extents[0] >= st.limits[0] - slack &&
                               extents[1] >= st.limits[1] - slack &&
                               extents[2] <= st.limits[2] + slack &&
                               extents[3] <= st.limits[3] + slack;
    if (extents_known && !within_limits)
        take_frame(st, extents);
    else if (limits_known)
        take_frame(st, st.limits);
    return at_section;
}

bool read_tables(DxfReaderState& st, size_t& i)
{
    const DxfGroupList& g = *st.groups;
    std::string type, name;
    int ltype = -1, color = -1, aci = 7, flags = 0, rgb = -1;
    bool off = false;
    bool at_section = false;
    auto take = [&] {
        if (type == "LAYER") {
            const int n = dxf_layer_number(name.c_str(), st);
            st.layer_style[n] = ltype >= 0 ? ltype : 1;
            st.layer_color[n] = color >= 0 ? color : 1;
            st.layer_aci[n] = aci >= 1 && aci <= 255 ? aci : 7;
            st.layer_rgb[n] = rgb >= 0 ? DXF_RGB_GIVEN | rgb : 0;
            st.layer_listed[n] = true;
            // A negative colour marks a layer that is off; flag 1 a frozen one.
            if (off || (flags & 1))
                st.layer_hidden[n] = true;
            else
                st.layer_shown[n] = true;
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
            aci = 7;
            flags = 0;
            rgb = -1;
            off = false;
        } else if (code == 2) {
            name.assign(v);
        } else if (code == 6) {
            ltype = dxf_ltype_number(std::string(v).c_str(), st.tables);
        } else if (code == 62) {
            const int raw = file_number_clamped(parse_number(v));
            off = raw < 0;
            color = dxf_color_number(raw, st.tables);
            aci = raw < 0 && raw > -256 ? -raw : raw;
        } else if (code == 70) {
            flags = file_number_clamped(parse_number(v));
        } else if (code == 420) {
            const int value = file_number_clamped(parse_number(v));
            rgb = value >= 0 ? value & 0xFFFFFF : -1;
        }
    }
    return at_section;
}

// What one reading of each block goes through (read_entities inside an
// insert: from the group after the name up to and with the first ENDBLK or
// ENDSEC), in one walk from the first block on.  `order` holds the blocks
// by their first group, ascending.
void measure_blocks(const DxfGroupList& g, const std::vector<DxfReaderState::Block*>& order)
{
    if (order.empty()) return;
    struct Open {
        DxfReaderState::Block* block;
        long long entities, groups;  // the counts before its first group
    };
    std::vector<Open> open;
    size_t next = 0;
    long long entities = 0, groups = 0;
    auto close = [&] {
        for (const Open& o : open) {
            o.block->entities = entities - o.entities;
            o.block->groups = groups - o.groups;
        }
        open.clear();
    };
    for (size_t j = order.front()->first; j < g.size(); ++j) {
        while (next < order.size() && order[next]->first <= j) open.push_back({order[next++], entities, groups});
        ++groups;
        if (g.code(j) != 0) continue;
        ++entities;
        const std::string_view v = g.value(j);
        if (v == "ENDBLK" || v == "ENDSEC") close();
        if (v == "ENDSEC" && next == order.size()) return;
    }
    close();
}

// The BLOCKS section, indexed once: the folded name of each block, the
// group after its name and what reading it goes through.  The first block
// of a name wins.
void index_blocks(DxfReaderState& st)
{
    const DxfGroupList& g = *st.groups;
    std::vector<DxfReaderState::Block*> order;
    size_t i = 0;
    for (; i + 1 < g.size(); ++i) {
        if (g.is(i, 0, "EOF")) return;
        if (g.is(i, 0, "SECTION") && g.is(i + 1, 2, "BLOCKS")) break;
    }
    for (i += 2; i < g.size(); ++i) {
        if (g.code(i) != 0) continue;
        const std::string_view v = g.value(i);
        if (v == "ENDSEC" || v == "EOF") break;
        if (v != "BLOCK") continue;
        for (++i; i < g.size(); ++i) {
            if (g.code(i) == 0) {
                --i;  // a block without a name: look at this pair again
                break;
            }
            if (g.code(i) == 2) {
                const auto [at, added] = st.blocks.emplace(dxf_fold_name(g.value(i)), DxfReaderState::Block{i + 1});
                if (added) order.push_back(&at->second);
                break;
            }
        }
    }
    measure_blocks(g, order);
}

struct ReadSetup {
    int start = 0;
    long long cap = 0;
    bool utf8_bom = false;
    const double* frame = nullptr;  // see DxfReaderState::frame
    bool measuring = false;
};

// Reads the groups into z.  On failure *st tells why (and whether a
// coordinate went out of range); when measuring, st->measured holds where
// the entities lie.
bool read_into(ZumenRecord* z, const DxfGroupList& groups, const ReadSetup& setup,
               DxfReaderState& st)
{
    const int start = setup.start;
    st.z = z;
    st.groups = &groups;
    st.start = start;
    st.max_expanded = setup.cap;
    st.max_expanded_groups = setup.cap > LLONG_MAX / DXF_GROUPS_PER_EXPANDED ? LLONG_MAX
                                                                              : setup.cap * DXF_GROUPS_PER_EXPANDED;
    st.utf8_bom = setup.utf8_bom;
    st.encoding = dxf_text_encoding("", "", setup.utf8_bom);
    st.frame = setup.frame;
    st.measuring = setup.measuring;
    DxfMapFile map;
    if (dxf_map_open(z, map)) {
        dxf_map_read_atodline(map, st.tables);
        dxf_map_read_atodcolor(map, st.tables);
    }
    if (start == 0) {
        xtov_header_defaults(z);
        drawing_header_to_context(z);
    }
    if (!zumen_ensure_capacity(z, start + 1, start + ZUMEN_GROWTH_STEP))
        return st.fail("メモリが足りないため、ファイルを読み込めません。");
    st.write_index = start;
    z->slot_array[0][start] = SLOT_END;
    z->last_end = start;
    if (z->plot_scale <= 0 || !std::isfinite(z->plot_scale)) z->plot_scale = 0.001;
    if (z->print_scale <= 0) z->print_scale = 100;
    z->active_group = 1;
    // The entities pass their layer, colour and line style through the
    // active attributes; the user goes on drawing with the ones the drawing
    // had before (the settings texts' layer 200 is read last).
    const int kept_layer = z->active_layer, kept_color = z->active_color, kept_style = z->active_style;
    st.unit = z->plot_scale;
    st.origin_x = z->gentenx;
    st.origin_y = z->genteny;
    if (st.measuring) {
        st.unit = 1;
        st.origin_x = st.origin_y = 0;
    } else if (st.frame && start == 0) {
        take_frame(st, st.frame);
    }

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
        // The layers are planned once the header has said how the names
        // are encoded.
        if (name != "HEADER" && !st.layers_planned) dxf_plan_layers(st, dxf_reader_written_here(groups));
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
    if (st.failed || st.measuring) return !st.failed;
    dxf_group_fills(st);
    dxf_take_layer_names(st);
    z->active_layer = kept_layer;
    z->active_color = kept_color;
    z->active_style = kept_style;
    if (start == 0 && !st.frame && dxf_reader_written_here(groups) && st.ltscale > 0 &&
        std::isfinite(st.ltscale))
        z->print_scale = st.ltscale;  // this program writes the drawing's scale there
    if (start == 0) {
        // Layers that only hold entities of layers off or frozen start
        // hidden.
        for (int n = 0; n < 256; ++n)
            if (st.layer_hidden[n] && !st.layer_shown[n]) z->disp_layer[n] = 0;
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

// The entities of the ENTITIES and BLOCKS sections that carry extended
// data (a group 1001 names the program it belongs to; this program writes
// none).
long long dxf_reader_extended_data(const DxfGroupList& g)
{
    long long count = 0;
    bool in_section = false, counted = false;
    for (size_t i = 0; i < g.size(); ++i) {
        const int code = g.code(i);
        if (code == 0) {
            const std::string_view v = g.value(i);
            if (v == "SECTION" && i + 1 < g.size()) {
                const std::string_view name = g.value(i + 1);
                in_section = name == "ENTITIES" || name == "BLOCKS";
            } else if (v == "ENDSEC") {
                in_section = false;
            }
            counted = false;
        } else if (code == 1001 && in_section && !counted) {
            ++count;
            counted = true;
        }
    }
    return count;
}

bool has_group(const DxfGroupList& g, std::string_view value)
{
    for (size_t i = 0; i < g.size(); ++i)
        if (g.is(i, 0, value)) return true;
    return false;
}

// One read into a copy of z; true when it was whole.  The copy is given to
// *scratch_out for the caller to take over.
class ScratchDrawing {
public:
    explicit ScratchDrawing(ZumenRecord* z) : z_(z), scratch_(lease_.get()) {}
    ScratchDrawing(const ScratchDrawing&) = delete;
    ScratchDrawing& operator=(const ScratchDrawing&) = delete;

    // The settings of z, and for a merge its primitives too.
    bool prepare(int start)
    {
        if (!scratch_) return false;
        xtov_equ(scratch_, z_);
        if (start == 0) return true;
        if (!xtov_set_end(scratch_, z_->max)) return false;
        const size_t words = static_cast<size_t>(z_->max) + ZUMEN_ARRAY_EXTRA;
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
            std::memcpy(scratch_->slot_array[k], z_->slot_array[k], words * sizeof(int32_t));
        scratch_->last_end = z_->last_end;
        return true;
    }
    ZumenRecord* get() { return scratch_; }
    // z takes the primitives and settings read.
    void hand_over()
    {
        ZumenRecord* z = z_;
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) std::swap(z->slot_array[k], scratch_->slot_array[k]);
        std::swap(z->max, scratch_->max);
        std::swap(z->mau, scratch_->mau);
        std::swap(z->mat, scratch_->mat);
        std::swap(z->last_end, scratch_->last_end);
        xtov_equ(z, scratch_);
    }

private:
    ScratchDrawingLease lease_;
    ZumenRecord* z_;
    ZumenRecord* scratch_;
};

int dxf_reader_refuse(std::string* error, const char* utf8)
{
    file_refuse(error, utf8);
    return 0;
}

int read_checked(ZumenRecord* z, const char* data, size_t size, int start, std::string* error,
                 long long expansion_cap, DxfReadOptions* options)
{
    if (size == 0) return dxf_reader_refuse(error, "空のファイルです（0 バイト）。図面が入っていないため、開きませんでした。");
    const DxfFileForm form = dxf_file_form(data, size);
    if (form == DxfFileForm::kBinary)
        return dxf_reader_refuse(error, "バイナリ形式のDXFファイルです。読み込めるのはテキスト（ASCII）形式のDXFファイルだけです。"
                             "テキスト形式で保存し直してください。");
    if (form == DxfFileForm::kUtf16)
        return dxf_reader_refuse(error, "UTF-16で書かれたテキストファイルです。DXFファイルとして読み込めません。"
                             "UTF-8かシフトJISで保存し直してください。");
    const bool bom = form == DxfFileForm::kTextUtf8Bom;
    if (bom) {
        data += 3;
        size -= 3;
    }
    DxfGroupList groups;
    if (!groups.parse(data, size)) return dxf_reader_refuse(error, "DXFファイルが大きすぎて読み込めません。");
    if (!has_group(groups, "SECTION"))
        return dxf_reader_refuse(error, "DXFファイルではありません（DXFのセクションが見つかりません）。");
    if (!has_group(groups, "EOF")) {
        if (options) options->cut = true;
        if (!options || !options->accept_cut)
            return dxf_reader_refuse(error, "DXFファイルが途中で切れています（終わりの印 EOF がありません）。"
                                 "ファイルの転送や保存が終わっていないか、壊れています。");
    }

    ReadSetup setup;
    setup.start = start;
    setup.cap = dxf_expansion_cap(size, expansion_cap);
    setup.utf8_bom = bom;
    ScratchDrawing scratch(z);
    if (!scratch.prepare(start)) return dxf_reader_refuse(error, "メモリが足りないため、ファイルを読み込めません。");
    if (options) options->extended_data = dxf_reader_extended_data(groups);
    DxfReaderState st;
    if (read_into(scratch.get(), groups, setup, st)) {
        scratch.hand_over();
        return 1;
    }
    if (!st.out_of_range || start != 0) {
        if (error) *error = st.error;
        return 0;
    }

    // The entities do not lie where the header says: measure where they
    // are and choose the unit and origin for that.
    double frame[4];
    {
        ScratchDrawing measuring(z);
        if (!measuring.prepare(0)) return dxf_reader_refuse(error, "メモリが足りないため、ファイルを読み込めません。");
        ReadSetup measure = setup;
        measure.measuring = true;
        DxfReaderState mst;
        if (!read_into(measuring.get(), groups, measure, mst)) {
            if (error) *error = mst.error;
            return 0;
        }
        // y was measured downwards.
        frame[0] = mst.measured[0];
        frame[1] = -mst.measured[3];
        frame[2] = mst.measured[2];
        frame[3] = -mst.measured[1];
    }
    if (!finite4(frame) || frame[0] > frame[2]) {
        if (error) *error = st.error;
        return 0;
    }
    ScratchDrawing again(z);
    if (!again.prepare(0)) return dxf_reader_refuse(error, "メモリが足りないため、ファイルを読み込めません。");
    setup.frame = frame;
    DxfReaderState st2;
    if (!read_into(again.get(), groups, setup, st2)) {
        if (error) *error = st2.error;
        return 0;
    }
    again.hand_over();
    return 1;
}

}  // namespace

// ---- shared with the text entities ----

bool DxfReaderState::fail(const char* utf8)
{
    if (!failed) error = file_message(utf8);
    failed = true;
    return false;
}

std::string dxf_fold_name(std::string_view name)
{
    std::string out(name);
    for (size_t k = 0; k < out.size(); ++k) {
        const auto c = static_cast<unsigned char>(out[k]);
        if (dxf_reader_is_lead(c) && k + 1 < out.size()) {
            ++k;  // the second byte of a double-byte character stays
            continue;
        }
        if (c >= 'a' && c <= 'z') out[k] = static_cast<char>(c - 32);
    }
    return out;
}

long long dxf_expansion_cap(size_t size, long long cap)
{
    const double by_size = static_cast<double>(size) * static_cast<double>(DXF_EXPANSION_PER_BYTE);
    const long long proportionate =
        by_size >= static_cast<double>(cap) ? cap : std::max(DXF_EXPANSION_FLOOR, static_cast<long long>(by_size));
    return std::min(cap, proportionate);
}

int dxf_read_bytes(ZumenRecord* z, const char* data, size_t size, int start, std::string* error,
                   long long expansion_cap, DxfReadOptions* options)
{
    try {
        return read_checked(z, data, size, start < 0 ? 0 : start, error, expansion_cap, options);
    } catch (const std::bad_alloc&) {
        // The drawing is untouched: the read works on a copy.
        return dxf_reader_refuse(error, "メモリが足りないため、ファイルを読み込めません。");
    }
}

int dxf_read(ZumenRecord* z, const char* path, int start)
{
    std::string bytes;
    if (!drawing_file_read(path, bytes)) return 0;
    return dxf_read_bytes(z, bytes.data(), bytes.size(), start);
}
