// The commands of tierbook (the layer-name table and renumbering layers by
// name), in the order StartDLL registers them, with the pictures of their
// buttons.  The labels are CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace tierbook {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"Tierbook", 1, "\x83\x8C\x83" "C\x83\x84\x96\xBC\x82\xCC\x8A\xC7\x97\x9D" /* レイヤ名の管理 */, "Tierbook", "",
     nullptr, true,
     {"................",
      ".kkkkkkkkkkkkkk.",
      ".kwwwwwwwwwwwwk.",
      ".kwrrwkkkkkkwwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      ".kwGGwkkkkwwwwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      ".kwbbwkkkkkkkwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      ".kwyywkkkwwwwwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      "................"}},
    {"LChange", 0, "\x83\x8C\x83" "C\x83\x84\x82\xCC\x93\xFC\x82\xEA\x91\xD6\x82\xA6" /* レイヤの入れ替え */, "LChange",
     "", nullptr, true,
     {"................",
      ".kkkkkk.........",
      ".kwwwwk....k....",
      ".kwrrwk....kk...",
      ".kwwwwkkkkkkkk..",
      ".kkkkkk....kk...",
      "...........k....",
      "................",
      "....k...........",
      "...kk....kkkkkk.",
      "..kkkkkkkkwwwwk.",
      "...kk....kwGGwk.",
      "....k....kwwwwk.",
      ".........kkkkkk.",
      "................",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace tierbook
