// The reference figures of the current drawing as its primitives hold
// them: marker texts read back, the definitions collected with their
// regions, the groups that carry markers, and the gathering of a region.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/aids/BLKLINK/marker_text.h"
#include "plugins/common/plugin_core.h"

namespace blklink {

// Group numbers index tables of this many flags.
constexpr int kGroupFlags = 70000;

inline int group_of(const ZumenRecord* z, int i) { return z->slot_array[1][i] & 0xFFFF; }
// Live primitive (type word positive as a signed 16-bit value).
inline bool live(const ZumenRecord* z, int i) { return static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0; }
inline bool end_of_list(const ZumenRecord* z, int i) { return (z->slot_array[0][i] & 0xFFFF) == 0xFFFF; }

// The text of a live text primitive as markers are read (the host's
// path-character normalisation applied); empty for any other slot.
std::string marker_text(ZumenRecord* z, int i);
// The fields of the marker at the slot (role None when it is none).
MarkerFields marker_at(ZumenRecord* z, int i);

struct Definition {
    std::string name;
    double base_x = 0, base_y = 0;
    int32_t min_x = 2147483647, min_y = 2147483647;
    int32_t max_x = -2147483647, max_y = -2147483647;
    int group = 0;
    // Lines of the group widened the region: without them it spans nothing.
    bool has_region() const { return min_x <= max_x && min_y <= max_y; }
};

// Every definition of the drawing, the first of each name (without regard
// to case) in list order, with the region spanned by its group's lines.
std::vector<Definition> collect_definitions(ZumenRecord* z);
// The first definition of that name; its region is empty when there is none.
Definition definition_named(ZumenRecord* z, const std::string& name);

// The first live "DEF;;" marker at or after `start` carrying the name, or -1.
int find_definition_marker(ZumenRecord* z, const std::string& name, int start = 0);
// The first live "REF;;" or "DED;;" marker of the group, or -1.
int find_reference_marker_in_group(ZumenRecord* z, int group);

// Flags of the groups that hold a "DEF;;" or a "DED;;" marker (from the
// slot `from` up to the end marker).
std::vector<uint8_t> definition_groups(ZumenRecord* z, int from = 0);

// Moves what the area rule takes of the rectangle (0 wholly inside, 1 the
// pieces of a cut at its border, 2 inside or crossing a side) from `start`
// behind the end marker; the returned slot is then a deleted mark with the
// gathered primitives behind it up to a new end marker; -1 when nothing
// could be gathered.  The caller brackets the layers.
int gather_region(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, int rule);

// The first end marker at or after the slot.
int end_from(ZumenRecord* z, int from);

}  // namespace blklink
