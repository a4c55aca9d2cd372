// State of one DXF read, shared by the entity reader and the text
// entities.  Not part of the file layer's interface.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "main/drawlib/store/zumen_record.h"
#include "main/files/dxf/dxf_groups.h"
#include "main/files/dxf/dxf_style_mapping.h"

struct DxfInsertRecord {
    double x = 0, y = 0;          // insertion point
    double sx = 1, sy = 1;        // scales
    double rotation = 0, sin_r = 0, cos_r = 1;
    int columns = 1, rows = 1;    // read but not used: one instance is drawn
    double column_spacing = 0, row_spacing = 0;
    double base_x = 0, base_y = 0;
};

struct DxfTextStyle {
    std::string key;  // name folded for comparison
    bool vertical = false;
};

constexpr int DXF_MAX_INSERT_DEPTH = 9;

struct DxfReaderState {
    ZumenRecord* z = nullptr;
    const DxfGroupList* groups = nullptr;
    int start = 0;
    int write_index = 0;

    // Units of the conversion between DXF and stored coordinates.
    double unit = 0.001, origin_x = 0, origin_y = 0;

    std::string str[10];   // string groups 0 .. 9
    double num[240] = {};  // real groups 10 .. 239 (index = code)
    int ltype_given = -1;  // style of group 6, -1 when the entity gave none
    bool color_given = false;
    int color_value = 0;   // group 62 when given

    int poly_state = 0;    // 0 none, 1 header read, 2 first vertex taken
    int lwpoly_state = 0;  // 0 none, 1 started, 2 first group 10 read, 3 first vertex taken
    bool closed = false;
    double bulge = 0;
    double cur_x = 0, cur_y = 0, prev_x = 0, prev_y = 0, first_x = 0, first_y = 0;

    int depth = 0;
    DxfInsertRecord inserts[DXF_MAX_INSERT_DEPTH + 1];
    std::vector<std::string> open_blocks;  // folded names of the blocks being expanded
    long long expanded = 0;                // entities read inside blocks
    long long max_expanded = 0;

    // Drawing layers 0 .. 200: the DXF name that took the number, with the
    // colour and line style of the TABLES section (0 when not listed).
    std::string layer_key[201];
    bool layer_taken[201] = {};
    int layer_color[201] = {};
    int layer_style[201] = {};
    std::vector<DxfTextStyle> styles;

    DxfReaderTables tables;
    double limits[4] = {};  // LIMMIN x, y, LIMMAX x, y
    std::unordered_map<std::string, size_t> blocks;  // folded name -> group after the name

    bool failed = false;
    std::string error;

    bool fail(const std::string& why)
    {
        if (!failed) error = why;
        failed = true;
        return false;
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

// Creates a text primitive at the write index with the active attributes;
// false (and the read failed) when a value does not fit.
bool dxf_place_text(DxfReaderState& st, const std::string& text, double x, double y,
                    double width, double height, double rotation, double slant, int alignment,
                    int vertical);

// Text entities (dxf_text_entities.cpp): TEXT and ATTRIB, and MTEXT.
void dxf_finish_text(DxfReaderState& st);
void dxf_finish_mtext(DxfReaderState& st);
