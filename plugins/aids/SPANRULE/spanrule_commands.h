// The commands of SPANRULE (construction lines), in the order StartDLL
// registers them, with the pictures of their buttons; the other
// construction commands join the table in their places as they are built.
// The labels are CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace spanrule {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"ENCENTER", 0, "\x89~\x82\xCC\x92\x86\x90S\x82\xC9\x83N\x83\x8D\x83X" /* 円の中心にクロス */, "ENCENTER", nullptr,
     nullptr, true,
     {"................",
      "......kkkk......",
      "....kk.r..kk....",
      "...k...r....k...",
      "..k....r.....k..",
      "..k....r.....k..",
      ".k.....r......k.",
      ".krrrrrrrrrrrrk.",
      ".k.....r......k.",
      "..k....r.....k..",
      "..k....r.....k..",
      "...k...r....k...",
      "....kk.r..kk....",
      "......kkkk......",
      "................",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace spanrule
