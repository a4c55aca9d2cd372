// The command of DRAGVIEW (the view dragged with the mouse) with the
// picture of its button.  The label is CP932 bytes (the UTF-8 text beside
// it).  The host's middle mouse button types "DRAGVIEW_", which finds this
// button by its key.
#pragma once

#include "plugins/common/command_table.h"

namespace dragview {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"DRAGVIEW", 1, "\x82\xAE\x82\xE8\x82\xAE\x82\xE8\x83p\x83\x93\x83j\x83\x93\x83O" /* ぐりぐりパンニング */,
     "DRAGVIEW", nullptr, nullptr, true,
     {"................",
      ".......kk.......",
      "......kwwk......",
      "......kwwk......",
      "...kk.kwwk.kk...",
      "..kwwkkwwkkwwk..",
      "..kwwwwwwwwwwk..",
      ".kkwwwwwwwwwwk..",
      "kwwkwwwwwwwwwk..",
      "kwwwwwwwwwwwwk..",
      ".kwwwwwwwwwwk...",
      "..kwwwwwwwwwk...",
      "...kwwwwwwwk....",
      "....kwwwwwk.....",
      ".....kkkkkk.....",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace dragview
