// The command of picshow with the picture of its button (CP932 label, the
// UTF-8 text beside).
#pragma once

#include "plugins/common/command_table.h"

namespace picshow {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"IMAGEVIEW", 0, "\x83""C\x83\x81\x81[\x83W\x82\xCC\x83r\x83\x85\x81[\x83""A\x81[" /* イメージのビューアー */,
     "IMAGEVIEW", nullptr, nullptr, true,
     {"................",
      ".kkkkkkkkkkkkkk.",
      ".kwwwwwwwwwwwwk.",
      ".kwccccccccccwk.",
      ".kwccccyyccccwk.",
      ".kwcccyyyycccwk.",
      ".kwccccyyccccwk.",
      ".kwccccccccccwk.",
      ".kwcGGcccccccwk.",
      ".kwGGGGccGcccwk.",
      ".kwGGGGGGGGGcwk.",
      ".kwGGGGGGGGGGwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      "................",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

// IMAGEVIEW's run.
void run_imageview();

}  // namespace picshow
