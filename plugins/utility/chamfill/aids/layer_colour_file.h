// The layer colour file of V3PAINT (".lco"): one line per layer that has a
// fill, in layer order, "&VOQ.LayCol& layer red green blue" for a colour and
// "&VOQ.LayCol& layer -2" for the line-colour mark, the same lines the
// drawing file carries for its layer fills.  The reader and the writer work
// through the host's text-file services handed in, so the plug-in passes its
// callback table and the tests and the fuzz target the program's own.
#pragma once

#include <cstdint>
#include <string>

namespace chamfill {

constexpr int kLayerColourLayers = 256;
// A line is read up to this many bytes; the rest of it is not looked at.
constexpr size_t kLayerColourLineBytes = 511;

struct LayerColourFileServices {
    int (*open_text_file)(const char* path, const char* mode, int handle);
    int (*close_file)(int handle);
    int (*file_at_end)(int handle);
    char* (*input_line_into)(char* buffer, const char* prompt, int handle);
    int (*write_string_to_file)(int handle, const char* text, const char* format);
    int (*input_string)(char* text, char* token, const char* s1, const char* s2, const char* s3, const char* s4,
                        const char* s5, const char* s6, const char* s7);
};

// The line written for one layer's fill, without its line end: empty for
// -1 (no fill), the mark line for any other negative fill.
std::string layer_colour_line(int layer, int32_t fill);

// One line read: true with the layer (0..255) and its fill when the line
// begins with the keyword in any letter case; a line for a layer outside
// the table is skipped (false).  Missing numbers read as 0, a negative red
// is the fill itself, else the colour keeps each component's low 8 bits.
bool layer_colour_parse_line(const LayerColourFileServices& io, const std::string& line, int& layer,
                             int32_t& fill);

// Loads the file into the 256 fills: false, nothing changed, when it cannot
// be opened; else every fill is -1 first and the file's lines set theirs.
bool layer_colour_load(const LayerColourFileServices& io, const char* path, int32_t* fills);
// Saves every fill that is not -1; false when the file cannot be made.
bool layer_colour_save(const LayerColourFileServices& io, const char* path, const int32_t* fills);

}  // namespace chamfill
