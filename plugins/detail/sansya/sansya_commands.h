// The commands of SANSYA (triangle-method area drawings and their area
// tables), in the order StartDLL registers them, with the pictures of their
// buttons.  The labels are CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace sansya {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"SANSYA", 0, "\x82R\x8E\xCE\x8D\xEC\x90}" /* ３斜作図 */, "SANSYA", nullptr, nullptr, true,
     {"................",
      "................",
      "........k.......",
      ".......kbk......",
      "......k.b.k.....",
      ".....k..b..k....",
      "....k...b...k...",
      "...k....b....k..",
      "..k.....b.....k.",
      ".kkkkkkkkkkkkkkk",
      "................",
      "..rr....rrr..rr.",
      ".r..r..r....r..r",
      "...r...rrr..r..r",
      "..r.......r.r..r",
      ".rrrr..rrr...rr."}},
    {"SANKYUU", 0, "\x82R\x8E\xCE\x8B\x81\x90\xCF\x90}" /* ３斜求積図 */, "SANKYUU", nullptr, nullptr, true,
     {"................",
      ".kkkkkkkkkkkkkk.",
      ".kwwwkwwwwkwwwk.",
      ".kkkkkkkkkkkkkk.",
      ".kwbwkwbbwkbbwk.",
      ".kkkkkkkkkkkkkk.",
      ".kwbwkwbbwkbbwk.",
      ".kkkkkkkkkkkkkk.",
      ".kwbwkwbbwkbbwk.",
      ".kkkkkkkkkkkkkk.",
      ".kwwwwwwwwkrrwk.",
      ".kkkkkkkkkkkkkk.",
      "................",
      "....rrr.........",
      "...r...r........",
      "....rrr........."}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace sansya
