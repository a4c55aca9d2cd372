// The commands of lettrow2 (texts joined into one), in the order StartDLL
// registers them, with the pictures of their buttons.  The labels are
// CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace lettrow2 {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"LETTROWT2", 0, "\x95\xB6\x8E\x9A\x97\xF1\x89\xBB",  // 文字列化
     "LETTROWT2", "LETTROWT2", nullptr, true,
     {"................",
      ".llllllllllllll.",
      ".lwwwwwwwwwwwwg.",
      ".lwnnnnwwwwwwwg.",
      ".lwnwnwwwwwwwwg.",
      ".lwwwwwwnnnnwwg.",
      ".lwwwwwwnwnwwwg.",
      ".lwwnnwwwwwwwwg.",
      ".lwwnwwwwwwwwwg.",
      ".lwwwwrrrwwwwwg.",
      ".lwwwwwrwwwwwwg.",
      ".lkkkkkkkkkkkkg.",
      ".lkwkwkwkwkwkwg.",
      ".lwwwwwwwwwwwwg.",
      ".gggggggggggggg.",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace lettrow2
