// BEAMJOINT's command HTUGITE: the bolted field splice of two H-section
// beams, set on a parameter panel with splice lists and placed as copies
// of the web figure or the flange figure.
#pragma once

#include "plugins/common/command_table.h"

namespace beamjoint {

void run_splice_command();

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"HTUGITE", 0, "\x82g\x8C^\x8D|\x8Cp\x82\xAC\x8E\xE8" /* Ｈ型鋼継ぎ手 */, "HTUGITE", nullptr, nullptr, true,
     {"................",
      ".kkkkkk..kkkkkk.",
      "...kk......kk...",
      "...kk......kk...",
      "...kk......kk...",
      "...kk......kk...",
      ".kkkkkk..kkkkkk.",
      "................",
      ".bbbbbbbbbbbbbb.",
      ".b..b..b..b..bb.",
      ".bbbbbbbbbbbbbb.",
      "................",
      ".kkkkkk..kkkkkk.",
      "...kk......kk...",
      "...kk......kk...",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace beamjoint
