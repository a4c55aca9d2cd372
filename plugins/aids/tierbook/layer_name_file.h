// The layer-name table of the layer tools and its file (".LNF"): one line
// per layer with a name, a colour or line style of 0 or more, or a group
// text, written as  number TAB "name" TAB colour TAB style TAB "group"  and
// CR LF; read tolerantly ("7=A", commas, quotes, LF or CR LF, layers
// outside 0..255 and unreadable numbers skipped).  Pure, for the layer
// tools, their tests and the fuzz target.
#pragma once

#include <string>

namespace tierbook {

constexpr int kNamedLayers = 256;

struct LayerName {
    std::string name;   // CP932; empty: unset
    std::string group;  // a group number, or "*" and the number to search a free group from
    int colour = -1;    // -1: unset
    int style = -1;     // -1: unset
};

struct LayerNameTable {
    LayerName layers[kNamedLayers];
};

// The file's bytes for the table (empty when every entry is unset).
std::string layer_name_file_text(const LayerNameTable& table);
// The table read from a file's bytes (reset first; at most 1000 characters
// of a line are taken).
LayerNameTable read_layer_name_file(const std::string& bytes);
// One line split into its five fields as the reader does: each cut at the
// first of its separators (tried in their order) outside double quotes,
// and trimmed of blanks, tabs and double quotes.
void split_layer_name_line(const std::string& line, std::string fields[5]);

// A layer name with every printable single-byte character other than 0-9,
// A-Z, a-z, "-" and "_" (0x20-0x7E, half-width katakana 0xA1-0xDF) turned
// into its double-byte form by `to_double_byte` (an empty result drops
// it); double-byte characters stay; control and other bytes are dropped.
std::string kanji_layer_name(const std::string& name, std::string (*to_double_byte)(const std::string&));

}  // namespace tierbook
