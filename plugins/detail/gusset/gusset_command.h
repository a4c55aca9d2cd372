// GUSSET's command of the same name: gusset-plate connections of angle
// braces drawn at the ends of axis lines, their parameters kept as texts
// in the drawing, and free bolt rows.
#pragma once

#include <cstdint>

#include "plugins/common/command_table.h"
#include "plugins/detail/gusset/gusset_text.h"

struct TextParamSet;

namespace gusset {

enum GussetMode : int { kGetMode = 0, kTransformMode = 1, kMoveMode = 2, kRewriteMode = 3, kBoltMode = 4 };

// The command's state for one run (the rubber band reads it too).
struct GussetRun {
    GussetParams panel;  // the values the panel shows
    GussetParams work;   // a connection read from the drawing
    int32_t memory = 0;
    int32_t mode = kTransformMode;
    int32_t shin_layer = 100, dtext_layer = 101, bolt_layer = 102, bo_layer = 103, gusset_layer = 104;
    int32_t bolt_edges = 0;
    TextParamSet* text = nullptr;
    // The rubber band: 1 the figure at the cursor, 2 a bolt row, 0 none.
    int rubber = 0;
    int axis = -1, param_text = -1;
    double first_x = 0, first_y = 0;
};

GussetRun& gusset_run();
void run_gusset_command();
void gusset_rubber_band();
// The five modes (gusset_modes.cpp); true when the panel must show the
// values read.
bool run_gusset_mode(GussetRun& r);

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"GUSSET", 0, "\x83K\x83Z\x83" "b\x83g\x83v\x83\x8C\x81[\x83g\x8D\xEC\x90}" /* ガセットプレート作図 */, "GUSSET", nullptr, nullptr, true,
     {"................",
      ".k..............",
      "..k.............",
      "...k............",
      "....k.....bbb...",
      ".....k...b.b.b..",
      "......k...bbb...",
      ".......k........",
      ".....gggk.......",
      "....g....k......",
      "...g......k.....",
      "..g........k....",
      ".g..........k...",
      ".gggggggggggggk.",
      "................",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace gusset
