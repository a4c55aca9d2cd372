// The commands of BOWL (the arc tools), in the order StartDLL registers
// them, with the pictures of their buttons.  The labels are CP932 bytes
// (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace bowl {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"BOWLINE", 0, "\x89~\x8C\xCA\x82\xCC\x90\xFC\x95\xAA\x89\xBB" /* 円弧の線分化 */, "BOWLINE", nullptr, nullptr, true,
     {"................",
      "................",
      ".....kkkkkk.....",
      "...kkk....kkk...",
      "..kk........kk..",
      ".kk..........kk.",
      ".k............k.",
      "kk............kk",
      "k..............k",
      "................",
      "....rrrrrrrr....",
      "..rr........rr..",
      ".r............r.",
      "rr............rr",
      "r..............r",
      "................"}},
    {"ARCPIN", 0, "\x89~\x8C\xCA\x82\xCC\x83s\x83\x93\x83Z\x83" "b\x83g" /* 円弧のピンセット */, "ARCPIN", nullptr, nullptr, true,
     {"................",
      ".....kkkkkk.....",
      "...kkkkkkkkkk...",
      "..kkk......kkk..",
      ".kk..........kk.",
      ".kk..........kk.",
      "kk.............k",
      "k.......gg.....k",
      ".......gggg.....",
      "......gg..gg....",
      ".....gg....gg...",
      "....gg......gg..",
      "...gg........gg.",
      "..rrr........rrr",
      ".rrr..........rr",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace bowl
