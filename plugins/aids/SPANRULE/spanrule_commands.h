// The commands of SPANRULE (construction lines), in the order StartDLL
// registers them, with the pictures of their buttons; the other
// construction commands join the table in their places as they are built.
// The labels are CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace spanrule {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"SPANRULE", 0, "\x96\xB3\x8C\xC0\x90\xFC" /* 無限線 */, "SPANRULE", nullptr, nullptr, true,
     {"................",
      "rrr.............",
      ".rrr............",
      "..rrr...........",
      "...rrr..........",
      "....rrr.........",
      ".....rrr........",
      "......kkk.......",
      ".......kkk......",
      "........rrr.....",
      ".........rrr....",
      "..........rrr...",
      "...........rrr..",
      "............rrr.",
      ".............rrr",
      "..............rr"}},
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
    {"TLINE", 0, "\x94\xBD\x91\xCE\x91\xA4\x82\xCC\x92[\x93_\x82\xA9\x82\xE7\x82\xB9\x82\xF1\x82\xF0\x88\xF8\x82\xAD" /* 反対側の端点からせんを引く */,
     "TLINE", nullptr, nullptr, true,
     {"................",
      ".kkkkkkkkkkk....",
      ".kkkkkkkkkkk....",
      "...........rr...",
      "..........rr....",
      ".........rr.....",
      "........rr......",
      ".......rr.......",
      "......rr........",
      ".....rr.........",
      "....rr..........",
      "...rr...........",
      "..rr............",
      ".GGG............",
      ".GGG............",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace spanrule
