// The memories of LAY2COL's two tables as the settings file keeps them.
// Mode 1 (colour by layer): "disp_layer" and "disp_color", 256 characters
// each, '0' plus the check mark and '0' plus the colour of layers 0..255.
// Mode 2 (layer by colour): "change_color", 16 characters '0' plus the
// check mark of colours 0..15, and "change_layer", the target layers of
// colours 0..15 as decimal numbers separated by commas.  A hand-edited
// file cannot put nonsense into the drawing: colours outside 1..15 read
// as 1, check marks other than 0 and 1 as 0, layers outside 1..200 as 1.
// Pure.
#pragma once

#include <cstdint>
#include <string>

namespace laytools {

// The working table of a mode: entries 0..255 check marks, 256..511 the
// colour (mode 1) or the target layer (mode 2) of entry - 256.
struct BatchTable {
    int32_t v[512] = {};
    int32_t& mark(int i) { return v[i]; }
    int32_t& value(int i) { return v[256 + i]; }
};

void load_layer_memory(BatchTable& t, const std::string& marks, const std::string& colours);
void store_layer_memory(BatchTable& t, std::string& marks, std::string& colours);
void load_colour_memory(BatchTable& t, const std::string& marks, const std::string& layers);
void store_colour_memory(BatchTable& t, std::string& marks, std::string& layers);

}  // namespace laytools
