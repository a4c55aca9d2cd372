// The commands of lettrow (text alignment and automatic joining), in the order StartDLL
// registers them, with the pictures of their buttons.  The labels are
// CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace lettrow {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"LETTROWT", 0, "\x95\xB6\x8E\x9A\x97\xF1\x90\xAE\x97\xF1",  // 文字列整列
     "lettrowt", nullptr, nullptr, true,
     {"................",
      ".llllllllllllll.",
      ".lwrwwwwwwwwwwg.",
      ".lwrnnnnnnnnwwg.",
      ".lwrnwnwnwnwwwg.",
      ".lwrwwwwwwwwwwg.",
      ".lwrwwwwwwwwwwg.",
      ".lwrnnnnnnwwwwg.",
      ".lwrnwnwnwwwwwg.",
      ".lwrwwwwwwwwwwg.",
      ".lwrwwwwwwwwwwg.",
      ".lwrnnnnnnnnnng.",
      ".lwrnwnwnwnwnwg.",
      ".lwrwwwwwwwwwwg.",
      ".gggggggggggggg.",
      "................"}},
    {"ASMTEXT", 0, "\x8E\xA9\x93\xAE\x95\xB6\x8E\x9A\x97\xF1\x8C\x8B\x8D\x87",  // 自動文字列結合
     "asmtext", nullptr, nullptr, true,
     {"................",
      ".llllllllllllll.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwrwwwwwwg.",
      ".lnnnnrrrnnnnwg.",
      ".lnwnwwrwnwnwwg.",
      ".lwwwwwrwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".lkkkkkkkkkkkkg.",
      ".lkwkwkwkwkwkwg.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".gggggggggggggg.",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace lettrow
