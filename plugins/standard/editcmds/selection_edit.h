// What the editing commands that work on a selection share: the selection
// block that select_by_mode gathers behind the list, the four-corner range
// test of a transformed block, the drag preview's transform, drawing and
// erasing the block on the view, and the displacement memory that a dragged
// move or copy leaves for the commands that take typed distances.
#pragma once

#include <cstdint>

#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/common/state_fields.h"

namespace editcmds {

// The block: slot `first` holds its marker, the selected primitives follow,
// slot `last` holds its end marker.
struct Block {
    int first = -1;
    int last = -1;
    bool empty() const { return last - first < 2; }
};

// Smallest and largest x and y of the block, stored units.
struct Extents {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The word in front of the selection prompts, then select_by_mode; false for
// the right button.  The block may be empty.
bool select_block(const char* word, Block& b);
// The marker slot: -2 skipped (the block stays in the list but is passed
// over), -1 the block is cut off the list, 0 it joins the list.
void set_marker(int slot, int32_t value);
// The host's selection type (3: group by number).
int selection_type();
Extents selection_extents();

// The four corners of the extents, scaled about `base` by sx, sy, turned by
// the angle (degrees, counter-clockwise as seen) and moved so that the base
// lands on `dest`, all within the 32-bit coordinate range.
bool transformed_box_in_range(const Extents& e, stdcmd::Point base, stdcmd::Point dest, double sx, double sy,
                              double angle);
// The host's checked transform of every live primitive from `start` to the
// next end marker: 0 (nothing changed) when a corner of the extents would
// leave the coordinate range.
int hw_transform_primitives_checked(ZumenRecord* z, int start, double base_x, double base_y, double new_x,
                                    double new_y, double scale_x, double scale_y, double angle, double x1, double y1,
                                    double x2, double y2);
int transform_block(int start, stdcmd::Point base, stdcmd::Point dest, double sx, double sy, double angle,
                    const Extents& e);

// The drag preview (rubber mode 12) of the block from `first`, scaled and
// turned about the base point.
void set_drag_transform(stdcmd::Point base, double sx, double sy, double angle, int first);

// The host's temporary drawing of the block from `first` to its end marker.
void erase_block(int first);
void draw_block(int first);

// Memory set 0 of MOVEXY, COPYXY and STRETCHXY := the displacement from
// base to dest in millimetres, y counted upwards.
void remember_displacement(stdcmd::Point base, stdcmd::Point dest);

// The first slot from `from` whose type word is the end marker.
int end_marker_from(int from);


// ---- the command skeleton ----

// The memory-set number of a command that keeps sets (0 without sets).
int32_t memory_set();
// Saves the set and, with memory sets, writes its number.
void end_with_set(const stdcmd::Setting* table, int count, int32_t set);
// Joins a block that select_by_mode left with its skip marker.
void join_block(const Block& b);
// change_command_bytes: word (1..3), part (1 low byte, 2 second byte, 3 low
// half-word), every live primitive from `first` to the end marker.
void change_bytes(int word, int part, int value, int first);
// Group mode 1 (the number), 2 (the first free group from it) or 3 (new
// group numbers no primitive in front uses) for the primitives from
// `first`, which must be joined to the list.
void apply_group(int mode, int group, int first);
// Fresh link codes for the linked lines and texts from `first`.
void renumber_links(int first);

// The panel until an input leaves it; memory-set clicks save the old set,
// load the new one and refresh the bound controls; other keys go to
// `on_key`, which answers false to stop waiting (it hid the panel).  True
// for a left click outside the panel.
template <class OnKey>
inline bool panel_loop(const char* prompt, const stdcmd::Setting* table, int count, int32_t& set, OnKey on_key)
{
    for (int32_t before = set; stdcmd::panel_input(prompt); before = set) {
        const int key = stdcmd::panel_key();
        if (key == stdcmd::kMemoryKey) {
            stdcmd::save_settings(table, count, before);
            stdcmd::load_settings(table, count, set);
            stdcmd::panel_refresh_all_rows();
        } else if (!on_key(key)) {
            return false;
        }
    }
    stdcmd::panel_close();
    return stdcmd::input_result() == 1;
}

}  // namespace editcmds
