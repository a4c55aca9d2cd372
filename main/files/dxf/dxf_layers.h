// The layers of a DXF file and the drawing's numbered layers, both ways.
//
// Reading: every DXF layer name takes one drawing layer, chosen before the
// entities are read (dxf_plan_layers).  In a file this program wrote, a
// layer takes the number its settings texts give its name ("<~LayerName="),
// else the number it is named by (0 .. 255).  In another program's file a
// layer named by a number of 1 .. 254 other than 200 takes that number;
// every other name ("0", "WALL", "壁", "200" ...) takes the lowest free
// layer of 1 .. 254, never 200, which holds the drawing's settings texts
// and the program's aids, nor 0 and 255, which the program keeps for the
// primitives its commands draw while they run.  The names that entities of
// the ENTITIES section use come first, in the order of the LAYER table,
// then the rest of the table.  A merge (a read at an index above 0) takes
// a name the drawing already has to that layer and gives the others only
// layers the drawing neither uses nor names.  At the end of the read
// (dxf_take_layer_names) each layer keeps its DXF name as the drawing
// layer's name (unless it is the layer's own number) and the colour and
// line style of the LAYER table as the layer's own.
//
// Writing: each layer goes out under its name when the name can stand in a
// DXF file (no control characters, none of < > / \ " : ; ? * | = `, at
// most 255 bytes, not taken by another layer), else under its number; the
// settings layer 200 is always "200".
#pragma once

#include <array>
#include <string>

#include "main/drawlib/store/zumen_record.h"

struct DxfReaderState;

// The settings layer: the settings texts (control texts) and the program's
// own aids lie there; other programs see it off, frozen and not plotted.
constexpr int DXF_SETTINGS_LAYER = 200;

void dxf_plan_layers(DxfReaderState& st, bool written_here);
// The drawing layer of a DXF layer name (no name: the name "0").  A name
// the plan did not meet (a layer only blocks use) takes a free layer now.
int dxf_layer_number(const char* name, DxfReaderState& st);
void dxf_take_layer_names(DxfReaderState& st);

// The DXF name of each layer marked in use.
std::array<std::string, 256> dxf_layer_names_out(const ZumenRecord* z, const bool used[256]);
// Whether a drawing layer's name (CP932) can be a DXF layer name.
bool dxf_layer_name_usable(const std::string& name);
