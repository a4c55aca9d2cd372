// The layer-set table of UTL_LAY1 and its ".LAT" file: five pages of ten
// working set-ups (layer, group, colour, line type, a command with its
// arguments).  The file is 405 lines, CR LF, in a fixed order that the
// layer tools' reader shares: per page its title, then per item its name,
// layer, group, colour, line type, command, argument type and arguments;
// numbers are written with "%f" and read as their leading integer.  The
// selection state (item per page, page, edit mode) lives in the plug-in's
// settings file in the section named like the table file.
#pragma once

#include <string>

namespace textdraft {

constexpr int kLayerSetPages = 5;
constexpr int kLayerSetItems = 10;
constexpr int kLayerSetLines = 405;
// A title holds at most 15 bytes, a string field at most 1016 (what one
// line written back keeps with its line end).
constexpr size_t kLayerSetTitleBytes = 15;
constexpr size_t kLayerSetFieldBytes = 1016;

struct LayerSetItem {
    std::string name;
    int layer = 1;
    std::string group = "*1";
    int colour = 1;
    int line_type = 1;
    std::string command;
    int arg_type = 0;  // 0 "無", 1 "字" text size, 2 "柱", 3 "壁"
    std::string args;
};

struct LayerSetPage {
    int selected = 0;
    LayerSetItem items[kLayerSetItems];
    std::string title;
};

struct LayerSetTable {
    LayerSetPage pages[kLayerSetPages];
};

// Every page and item at its default (layers 10 p + i + 1, colours i + 1,
// groups "*1", titles " M0" .. " M4").
void layer_set_defaults(LayerSetTable& t);

// Where the reader takes its lines: false when no line is left.
class LayerSetLines {
public:
    virtual ~LayerSetLines() = default;
    virtual bool read(std::string& line) = 0;
    virtual bool at_end() = 0;
};
// Reads a table over the defaults: a short file leaves the rest at the
// defaults; titles and fields are cut on a character boundary.
void layer_set_parse(LayerSetTable& t, LayerSetLines& lines);
// The 405 lines of the file, without line ends.
void layer_set_each_line(const LayerSetTable& t, void (*line)(void* context, const std::string& text, bool number),
                         void* context);
// The leading integer of a line ("12.5" 12, "abc" 0), within the int range.
int layer_set_leading_integer(const std::string& line);

// With the host: the file folder + name read over the defaults (a file
// that cannot be opened leaves them) and the selection state; written
// back, state first.
void layer_set_read(LayerSetTable& t, const std::string& folder, const std::string& name, int& page, int& edit_mode);
void layer_set_write(const LayerSetTable& t, const std::string& folder, const std::string& name, int page,
                     int edit_mode);

}  // namespace textdraft
