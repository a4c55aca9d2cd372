// The commands of whirla (turning the whole drawing), in the order StartDLL
// registers them, with the pictures of their buttons.  The labels are CP932
// bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace whirla {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"whirlall", 0, "\x91S\x91\xCC\x89\xF1\x93]" /* 全体回転 */, "ROTATEALL", "ROTATEALL", nullptr, true,
     {"................",
      "......bbbbb.....",
      "....bb.....bb...",
      "...b.........b..",
      "..b...kkkk....b.",
      "..b...k..k....b.",
      ".b....k..k.....b",
      ".b..kkkkkkkk...b",
      ".b..k......k...b",
      ".b..k......k.bbb",
      "..b.kkkkkkkk..b.",
      "..b.............",
      "...b............",
      "....bb.....b....",
      "......bbbbb.....",
      "................"}},
    {"whirlallback", 0, "\x91S\x91\xCC\x89\xF1\x93]\x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB7" /* 全体回転を元に戻す */,
     "WHIRLALLBACK", "WHIRLALLBACK", nullptr, true,
     {"................",
      ".....rrrrr......",
      "...rr.....rr....",
      "..r.........r...",
      ".r....kkkk...r..",
      ".r....k..k...r..",
      "r.....k..k....r.",
      "r...kkkkkkkk..r.",
      "r...k......k..r.",
      "rrr.k......k..r.",
      ".r..kkkkkkkk.r..",
      ".............r..",
      "............r...",
      "....r.....rr....",
      ".....rrrrr......",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace whirla
