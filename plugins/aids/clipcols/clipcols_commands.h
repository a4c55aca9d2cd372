// The commands of clipcols (lines pasted from the clipboard), in the order StartDLL
// registers them, with the pictures of their buttons.  The labels are
// CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace clipcols {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"CLIPCOLS", 0, "Read text Data CLIPCOLS",
     "CLIPCOLS", nullptr, nullptr, true,
     {"................",
      ".llllllllllllll.",
      ".lwwwwggggwwwwg.",
      ".lwoooooooooowg.",
      ".lwoyyyyyyyyowg.",
      ".lwoyyyyyyyyowg.",
      ".lwoykkkkkkyowg.",
      ".lwoyyyyyyyyowg.",
      ".lwoyyyyyyyyowg.",
      ".lwoykkkkkkyowg.",
      ".lwoyyyyyyyyowg.",
      ".lwoykkkkyyyowg.",
      ".lwoyyyyyyyyowg.",
      ".lwoooooooooowg.",
      ".gggggggggggggg.",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace clipcols
