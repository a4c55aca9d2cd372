// The commands of plot_batch in the order StartDLL registers them, with
// the pictures of their buttons (CP932 labels, the UTF-8 text beside).
#pragma once

#include "plugins/common/command_table.h"

namespace plot_batch {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"PLOT_BATCH", 0, "\x98""A\x91\xB1\x88\xF3\x8D\xFC" /* 連続印刷 */, "PLOT_BATCH", "PLOTBATCH", nullptr, true,
     {"................",
      "....kkkkkkkk....",
      "....kwwwwwwk....",
      "...kkkkkkkkwk...",
      "...kwwwwwwkwk...",
      "..kkkkkkkkwkk...",
      "..kwbbbbwkwk....",
      ".kkkkkkkkkkkkkk.",
      ".kwwwwwwwwwwwwk.",
      ".kwwwwwwwwwrrwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      "...kwwwwwwwwk...",
      "...kwbbbbbbwk...",
      "...kkkkkkkkkk...",
      "................"}},
    {"FILE_CONVERT", 0, "\x98""A\x91\xB1\x83t\x83@\x83""C\x83\x8B\x95\xCF\x8A\xB7" /* 連続ファイル変換 */, "FILE_CONVERT",
     "FILECONVERT", nullptr, true,
     {"................",
      ".kkkkkk.........",
      ".kwwwwkk........",
      ".kwbbwwk........",
      ".kwwwwwk........",
      ".kwbbbwk...r....",
      ".kwwwwwk...rr...",
      ".kkkkkkk.rrrrr..",
      "...........rr...",
      "........kkkkkk..",
      "........kwwwwkk.",
      "........kwbbwwk.",
      "........kwwwwwk.",
      "........kwbbbwk.",
      "........kkkkkkk.",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace plot_batch
