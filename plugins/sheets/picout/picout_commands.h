// The command of PICOUT with the picture of its button (CP932 label, the
// UTF-8 text beside).
#pragma once

#include "plugins/common/command_table.h"

namespace picout {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"PICOUT", 0,
     "\x88\xF3\x8D\xFC\x83""C\x83\x81\x81[\x83W\x83t\x83@\x83""C\x83\x8B\x8D\xEC\x90\xAC" /* 印刷イメージファイル作成 */,
     "PICOUT", nullptr, nullptr, true,
     {"................",
      "...kkkkkkkkk....",
      "...kwwwwwwwkk...",
      "...kwbbbbwwkwk..",
      "...kwwwwwwwkkkk.",
      "...kwbbbwwwwwwk.",
      ".kkkkkkkkkkkkkkk",
      ".kllllllllllllk.",
      ".klllllllllGGlk.",
      ".kllllllllllllk.",
      ".kkkkkkkkkkkkkk.",
      "...kwwwwwwwwk...",
      "...kwcccyyywk...",
      "...kwccGGGywk...",
      "...kkkkkkkkkk...",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

// PICOUT's run.
void run_picout();

}  // namespace picout
