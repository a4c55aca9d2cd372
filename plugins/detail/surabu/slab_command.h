// SURABU's command: slab reinforcement details from a panel of settings and
// memories, drawn in three making modes (everything, leaders only,
// anchorage hooks only), and its rubber band.
#pragma once

#include "plugins/common/command_table.h"

namespace surabu {

void run_slab_command();
// The USSR hook while SURABU runs.
void slab_rubber_band();

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"SURABU", 0, "\x83\x58\x83\x89\x83\x75\x94\x7A\x8B\xD8" /* スラブ配筋 */, "SURABU", nullptr, nullptr, true,
     {"................",
      "................",
      "..bbbbbbbbbbbb..",
      "..b..........b..",
      "..b.k..k..k..b..",
      "..b.kk.kk.kk.b..",
      "..b..........b..",
      "..brrrrrrrrrrb..",
      "..b..........b..",
      "..bbbbbbbbbbbb..",
      "......r.........",
      ".....r..........",
      "....r...........",
      "...rkkkkkk......",
      "................",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace surabu
