// Line types and colours between drawings (16 colours, line styles 1..8)
// and DXF (256 colour numbers, named line types): the built-in tables and
// the optional mapping file "voqdxf.txt" in the drawing's folder for
// auxiliary files, with its blocks "//atodline" and "//atodcolor" (reading
// DXF) and "//dtoaline" and "//dtoacolor" (writing DXF).
#pragma once

#include <string>
#include <vector>

#include "main/drawlib/store/zumen_record.h"

// The lines of an opened mapping file (each at most 511 bytes).
struct DxfMapFile {
    std::vector<std::string> lines;
};

// Opens the mapping file of the drawing ("%svoqdxf.txt" with the folder for
// auxiliary files); false when there is none.
bool dxf_map_open(const ZumenRecord* z, DxfMapFile& file);
// Reads a mapping file from its text.
void dxf_map_from_text(const std::string& text, DxfMapFile& file);

// Number (from 1) of the first line whose first token equals the block name
// (without regard to case), or -1.
int dxf_map_find_block(const DxfMapFile& file, const char* name);

// ---- writer tables ----
struct DxfLtypeEntry {
    std::string name;         // at most 63 bytes
    std::string description;  // at most 127 bytes
    std::vector<double> elements;  // at most 32: dash lengths positive, gaps negative
    double total = 0;         // sum of the absolute values
};
// Entries 0 .. 5 (the writer writes 1 .. 5): the defaults, then "//dtoaline".
void dxf_ltype_table_init(const DxfMapFile* file, DxfLtypeEntry table[6]);
// Drawing colour 0 .. 15 to DXF colour: the defaults, then "//dtoacolor".
void dxf_color_table_init(const DxfMapFile* file, int table[16]);
// Fixed line type name of a drawing line style (not changed by the file).
const char* dxf_ltype_name_of_style(int style);

// ---- reader tables ----
struct DxfReaderTables {
    std::vector<std::pair<std::string, int>> ltype_names;  // name -> style (at most 254)
    int color[256];                                        // DXF colour -> drawing colour
    DxfReaderTables();
};
void dxf_map_read_atodline(const DxfMapFile& file, DxfReaderTables& tables);
void dxf_map_read_atodcolor(const DxfMapFile& file, DxfReaderTables& tables);
// Style of a DXF line type name (compared without regard to case); a
// missing or unknown name, or a style outside 1 .. 8, gives 1.
int dxf_ltype_number(const char* name, const DxfReaderTables& tables);
// Drawing colour of a DXF colour number 0 .. 255; a negative number (which
// marks a layer that is off) stands for its absolute value; -1 for numbers
// beyond the table (256 is "by layer").
int dxf_color_number(int dxf_color, const DxfReaderTables& tables);
