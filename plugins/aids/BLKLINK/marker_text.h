// The marker texts of reference figures, read apart from any drawing.
//
// A marker is a text beginning (without regard to case) with "DEF;;" (a
// definition: the name follows), "REF;;" (a reference whose expansion is
// handed on when the region around it is copied) or "DED;;" (a reference
// whose expansion is not).  Fields are separated by ";;": the name and,
// after a comma, the area rule (0 wholly inside, 1 cut at the border,
// 2 inside or crossing); the scale; the file of an external reference;
// then options in any order: "CopyLayer=" with a list of layers and
// "SetLayer=" with one layer.  A missing field reads as empty.
//
// Texts are read here as the drawing's path-character normalisation left
// them (full-width letters and "￥", "：", "．" already half-width).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace blklink {

enum class MarkerRole { None, Definition, Reference, Detached };

struct MarkerFields {
    MarkerRole role = MarkerRole::None;
    std::string name;        // the definition's name
    std::string name_field;  // the name and the area rule as written
    int rule = 0;            // area rule
    std::string scale;       // the scale field as written
    std::string file;        // the file of an external reference
    bool copy_layers = false;
    std::array<uint8_t, 256> layers{};  // flags of "CopyLayer="
    int set_layer = -1;                 // "SetLayer=", -1 when not given
};

// The role of a text by its prefix alone.
MarkerRole marker_role(std::string_view text);
MarkerFields parse_marker(std::string_view text);

// The "CopyLayer=" list into 256 flags: items at commas; "n" or "n-m" sets
// layers n..m, a leading "-" clears them; a second number below the first
// is raised to it; items with numbers outside 0..255 are ignored; later
// items override earlier ones.  The flags are not cleared first.
void parse_layer_list(std::string_view list, uint8_t* flags, int count);

// The scale of a marker: in updates an empty field or 0 reads as 1 (a
// negative one is used as it is); in previews and immediate expansions a
// value of 0 or below reads as 1.
double update_scale(const MarkerFields& m);
double preview_scale(const MarkerFields& m);

// True when the file field names a drawing of the program (".gyw" or
// ".gyp", without regard to case): the marker is an external reference.
bool names_drawing_file(std::string_view file);

// Two names alike without regard to ASCII case.
bool same_name(std::string_view a, std::string_view b);

}  // namespace blklink
