// SEIKEI's shared state: the settings of its panel, the five line records
// (main, current, previous, next and reference), the work area of the last
// operation that the restore brings back, and the modes.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "plugins/sheets/durira/durira_geometry.h"
#include "plugins/sheets/durira/seikei_geometry.h"

namespace durira {

// One line of the drawing as a mode works on it.
struct SeikeiLine {
    Vec s, e;     // current start and end
    Vec s0, e0;   // as read from the drawing
    double angle = 0;  // direction in [0, 180)
    int32_t type_word = 0, group_word = 0, style_word = 0;
    int layer = 0, group = 0, colour = 0, style = 0;
    int slot = -1;
    SeikeiClass cls = kSeikeiParallel;
};

struct SeikeiRun {
    // Settings (section "SEIKEI").
    int32_t layer_ratio = 0, group_ratio = 0, color_ratio = 0, style_ratio = 0;
    double limit_deg = 15, limit_mm_dist = 15, seikei_mm_offset = 500;
    int32_t offset_sw = 0, sansyou_mode = 1, tojiru_sw = 0;
    int32_t group_ka = 0, layer_ka = 0, ka_layer = 1;
    int32_t mode = 1;
    int32_t kyori_sitei = 0;
    double kyori_dist = 500;
    // Joining tolerance and gap in stored units (from the panel's millimetres).
    double t = 15, g = 500;
    // Line records.
    SeikeiLine main, cur, prev, next, ref;
    // The last operation: the end-marker slot when it started (-1 nothing
    // to restore), the taken-out type words by slot (-2 a written line),
    // the lines written, each walk's end slot and the line written there.
    int restore = -1;
    std::vector<int32_t> saved;
    int written = 0;
    int end_slot[2] = {-1, -1};
    int end_written[2] = {-1, -1};
    int last_written = 0;
    int new_group = 0;
    int main_layer = 0;
    // The reference's base point and the click of the last pick.
    Vec ref_base, click;
    // Mode 7: the base point, the picked line's direction and the offset
    // the preview last drew the figure at.
    Vec shift_base, shift_dir, shift_shown_offset;
    bool shift_shown = false;
    // The preview the rubber-band hook draws (0 none).
    int preview = 0;
};
SeikeiRun& seikei();

// Whether b lies within t of a on both axes (ends that join).
inline bool seikei_ends_near(Vec a, Vec b, double t) { return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t; }

// Loads slot i into a record, as stored or reversed.
void seikei_load(SeikeiLine& l, int i, bool reversed);
// Takes slot i out of the drawing (its type word saved) and puts it back.
void seikei_take_out(int i);
// Whether slot i is a shown line that passes the ticked filters against
// the main line.
bool seikei_candidate(int i);
// A line written with the attributes of `like` (layer by the layer option
// when `walk_layer`, else its own) and the group rule; its slot or -1.
int seikei_write(Vec a, Vec b, const SeikeiLine& like, bool walk_layer);
// Draws slot i with a temporary pen (2 erases, 3 draws).
void seikei_draw_slot(int i, int pen);

// The restores of the last operation: false when there is nothing.
bool seikei_restore_walk();
bool seikei_restore_general();

// The reference line, picked or given by two points (its copy at the
// work area shows it): false when the user cancels.
bool seikei_reference();
// The side moved for the point p (with the gap on the clicked side) and
// its neighbours stretched, into the work slots after the restore index.
void seikei_move_side(Vec p);
// Modes 1 to 3 (one side fitted, made parallel, laid onto the reference)
// and mode 4 (one side moved); the previews of kinds 1 and 3.
void seikei_mode_sides(int mode);
void seikei_mode_move();
void seikei_side_preview();
// The gap typed in the message line (its preset the current one): false
// for the right button.
bool seikei_ask_gap();
// Modes 5 to 9 on whole figures; the preview of kind 2 (mode 7).
void seikei_mode_figures(int mode);
void seikei_figure_preview();

// Mode 0: the walk around a figure, squaring its corners.
void seikei_mode_walk();
// Squares the figure whose main line is slot m.
void seikei_square(int m);

}  // namespace durira
