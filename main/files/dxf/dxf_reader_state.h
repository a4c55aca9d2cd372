// State of one DXF read, shared by the entity reader, the placing of lines
// and curves and the text entities.  Not part of the file layer's
// interface.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "main/drawlib/store/zumen_record.h"
#include "main/files/dxf/codec/dxf_groups.h"
#include "main/files/dxf/dxf_style_mapping.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"

struct DxfInsertRecord {
    double x = 0, y = 0;          // insertion point (of the copy being read)
    double sx = 1, sy = 1;        // scales
    double rotation = 0, sin_r = 0, cos_r = 1;
    double base_x = 0, base_y = 0;
    // Colour and line style of the insert itself, which entities of the
    // block drawn "by block" take, and its DXF colour number.
    int color = 1, style = 1;
    int aci = 7;
    int rgb = -1;  // its true colour (0xRRGGBB), -1 when it has none
};

// A filled SOLID or TRACE: the slots of its outline and of its fill text,
// which the end of the read puts into a group of their own.
struct DxfFill {
    std::vector<int> slots;
};

struct DxfTextStyle {
    std::string key;  // name folded for comparison
    bool vertical = false;
};

// A vertex of an LWPOLYLINE or SPLINE, kept until the entity is complete
// so that its segments take the entity's own layer, colour and line type.
struct DxfVertex {
    double x, y, bulge;
};

constexpr int DXF_MAX_INSERT_DEPTH = 9;
// Marks a true colour kept beside a colour number.
constexpr int DXF_RGB_GIVEN = 0x1000000;
// Line type group 6 "BYBLOCK": the entity takes the insert's line style.
constexpr int DXF_LTYPE_BY_BLOCK = -2;

struct DxfReaderState {
    ZumenRecord* z = nullptr;
    const DxfGroupList* groups = nullptr;
    int start = 0;
    int write_index = 0;

    // Units of the conversion between DXF and stored coordinates.
    double unit = 0.001, origin_x = 0, origin_y = 0;
    // The area (DXF minimum x, y, maximum x, y) the unit and origin are to be
    // chosen for, instead of the limits of the HEADER section; null to use
    // the header.
    const double* frame = nullptr;
    // A pass that places nothing and only measures where the entities lie
    // (in DXF coordinates with y turned down: unit 1, origin 0); coordinates
    // are never out of range in it.
    bool measuring = false;
    double measured[4] = {1e308, 1e308, -1e308, -1e308};

    DxfTextEncoding encoding;
    bool utf8_bom = false;

    std::string str[10];   // string groups 0 .. 9
    // The groups 3 of an MTEXT: the text before its group 1.
    bool in_mtext = false;
    std::string mtext_head;
    double num[240] = {};  // real groups 10 .. 239 (index = code)
    int ltype_given = -1;  // style of group 6, -1 when the entity gave none
    bool color_given = false;
    int color_value = 0;   // group 62 when given
    int entity_aci = 7;    // the DXF colour number of the entity, by layer and block resolved
    int true_color = -1;   // group 420 (0xRRGGBB) when given
    int entity_rgb = -1;   // the entity's true colour, by layer and block resolved; -1 none

    int poly_state = 0;    // 0 none, 1 header read, 2 first vertex taken
    int lwpoly_state = 0;  // 0 none, 1 started, 2 first group 10 read
    bool lw_spline = false;  // a SPLINE: its control points have no bulges
    std::vector<DxfVertex> lw_vertices;
    bool closed = false;
    double bulge = 0;
    // Meshes: a POLYLINE with flag 64 (polyface: vertices, then faces of up
    // to four vertex numbers, negative for an invisible edge) or flag 16
    // (polygon mesh of M x N vertices, closed in M by flag 1, in N by 32).
    int poly_flags = 0, mesh_m = 0, mesh_n = 0;
    std::vector<DxfVertex> mesh_points;  // DXF x, y (bulge unused)
    struct MeshFace {
        int index[4];
    };
    std::vector<MeshFace> mesh_faces;
    double cur_x = 0, cur_y = 0, prev_x = 0, prev_y = 0, first_x = 0, first_y = 0;  // DXF

    int depth = 0;
    DxfInsertRecord inserts[DXF_MAX_INSERT_DEPTH + 1];
    std::vector<std::string> open_blocks;  // folded names of the blocks being expanded
    long long expanded = 0;                // entities and copies read inside blocks
    long long max_expanded = 0;
    long long expanded_groups = 0;         // groups read inside blocks
    long long max_expanded_groups = 0;

    // Drawing layers 0 .. 255: the DXF name that took the number (as in
    // the file, and folded), with the colour and line style of the TABLES
    // section (0 when not listed); the folded names with their layers
    // (dxf_layers.h).
    std::string layer_name[256];
    std::string layer_key[256];
    bool layer_taken[256] = {};
    std::unordered_map<std::string, int> layer_numbers;
    std::unordered_map<std::string, int> layer_by_raw_name;  // the names as the file has them
    bool layers_planned = false;
    bool layers_of_this_program = false;  // the file's layers are named as this program names them
    int layer_color[256] = {};
    int layer_style[256] = {};
    int layer_aci[256] = {};  // the DXF colour number of the TABLES section (0 when not listed)
    int layer_rgb[256] = {};  // its true colour (420) + DXF_RGB_GIVEN, 0 when it has none
    // Layers of the TABLES section that are off or frozen, and drawing
    // layers that also receive entities of a layer shown.
    bool layer_listed[256] = {};
    bool layer_hidden[256] = {};
    bool layer_shown[256] = {};
    std::vector<DxfTextStyle> styles;

    DxfReaderTables tables;
    double limits[4] = {};  // LIMMIN x, y, LIMMAX x, y
    double ltscale = 0;     // $LTSCALE of the header, 0 when absent
    // A block of the BLOCKS section: the group after its name, and what one
    // reading of it goes through up to its end (ENDBLK or ENDSEC), nested
    // inserts not counted: its code 0 groups and all its groups.
    struct Block {
        size_t first = 0;
        long long entities = 0, groups = 0;
    };
    std::unordered_map<std::string, Block> blocks;  // by folded name

    // The filled SOLIDs and TRACEs read, and while one is placed the slots
    // its placing writes (null otherwise).
    std::vector<DxfFill> fills;
    std::vector<int>* placed = nullptr;

    bool failed = false;
    bool out_of_range = false;  // the failure was a coordinate beyond the stored range
    std::string error;          // CP932

    // Fails the read with a message (UTF-8 here, CP932 in error).
    bool fail(const char* utf8);
    bool fail_range(const char* utf8)
    {
        if (!failed) out_of_range = true;
        return fail(utf8);
    }
};

// Name folded for comparison without regard to case (ASCII letters that are
// not the second byte of a double-byte character).
std::string dxf_fold_name(std::string_view name);

// The open inserts applied to a point, a length and an angle (degrees).
void dxf_transform_point(const DxfReaderState& st, double* x, double* y);
double dxf_transform_length(const DxfReaderState& st, double length);
double dxf_transform_angle(const DxfReaderState& st, double angle);
// A DXF point to stored units; false (and the read failed) when it lies
// outside the 32-bit range of stored coordinates.
bool dxf_point_in(DxfReaderState& st, double X, double Y, double* x, double* y);

// Placing (dxf_placing.cpp).  Coordinates are DXF coordinates of the
// innermost open block; the open inserts are applied here.
// A straight segment.
// Nothing is drawn when both ends fall on the same stored point, unless
// zero_to_unit asks for a zero-length segment to become one drawing unit
// long in x.
bool dxf_place_segment(DxfReaderState& st, double X1, double Y1, double X2, double Y2,
                       bool zero_to_unit = false);
// A circle (full) or an arc from a1 to a2 (degrees, anticlockwise).  A
// circle under a scale that is not the same in x and y becomes the polyline
// of its ellipse; an arc whose radius is beyond the stored range becomes
// chords.
bool dxf_place_circle_arc(DxfReaderState& st, double X, double Y, double radius, double a1,
                          double a2, bool full);
// A polyline segment from (X1, Y1) to (X2, Y2) with a bulge (0: straight).
bool dxf_place_bulge(DxfReaderState& st, double X1, double Y1, double X2, double Y2,
                     double bulge);

// Creates a text primitive at the write index with the active attributes;
// false (and the read failed) when a value does not fit.
bool dxf_place_text(DxfReaderState& st, const std::string& text, double x, double y,
                    double width, double height, double rotation, double slant, int alignment,
                    int vertical);

// The edges of the mesh read for a POLYLINE with flag 64 or 16, as lines
// (dxf_meshes.cpp): each edge once, invisible edges left out.
void dxf_place_mesh(DxfReaderState& st);

// A SOLID or TRACE (dxf_solids.cpp): the outline of its corners 10, 11, 13,
// 12 (a missing 13 is 12: a triangle) and, when it encloses an area, a fill
// text "&VOQ.RGB& r,g,b" of its colour at its first corner, one stored unit
// high, so that the group fill paints it.  At the end of a read each filled
// one is given a group of its own (dxf_group_fills): a group fill fills
// every closed outline of its group.
void dxf_place_solid(DxfReaderState& st);
void dxf_group_fills(DxfReaderState& st);

// Text entities (dxf_text_entities.cpp): TEXT and ATTRIB, and MTEXT.
// An attribute (ATTRIB) is left out when invisible and takes its vertical
// justification from group 74.
void dxf_finish_text(DxfReaderState& st, bool attribute);
void dxf_finish_mtext(DxfReaderState& st);
