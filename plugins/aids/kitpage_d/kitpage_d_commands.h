// The command of kitpage_d (layer state memories) with the picture of its
// button.  The label is CP932 bytes (the UTF-8 text beside it).
#pragma once

#include "plugins/common/command_table.h"

namespace kitpage_d {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"C125", 0, "\x83\x8C\x83" "C\x83\x84\x8F\xF3\x91\xD4\x95\xDB\x91\xB6" /* レイヤ状態保存 */, "J125", "LSTORE", nullptr,
     true,
     {"................",
      ".kkkkkkkkkkkkkk.",
      ".kwwwwwwwwwwwwk.",
      ".kwGGwwwwwrrwwk.",
      ".kwGGwwwwwrrwwk.",
      ".kwwwwwwwwwwwwk.",
      ".kwGGwwwwwGGwwk.",
      ".kwGGwwwwwGGwwk.",
      ".kwwwwwwwwwwwwk.",
      ".kwrrwwwwwGGwwk.",
      ".kwrrwwwwwGGwwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      "...bbbbbbbbbb...",
      "...bbbbbbbbbb...",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace kitpage_d
