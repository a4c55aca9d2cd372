// STEELFIG's command KOUZAI_H_FIG: the picture panel of the section kinds,
// their dimensions and memories, and the placement of section outlines.
#pragma once

#include "plugins/common/command_table.h"

namespace steelfig {

void run_section_command();

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"KOUZAI_H_FIG", 0, "\x82\x67\x8C\x5E\x8D\x7C\x8D\xDE\x92\x66\x96\xCA" /* Ｈ型鋼材断面 */, "HKOU", nullptr,
     nullptr, true,
     {"................",
      "................",
      "..kkkkkkkkkkkk..",
      "..kkkkkkkkkkkk..",
      "......kkkk......",
      "......kkkk......",
      "......kkkk......",
      "......kkkk......",
      "......kkkk......",
      "......kkkk......",
      "......kkkk......",
      "......kkkk......",
      "..kkkkkkkkkkkk..",
      "..kkkkkkkkkkkk..",
      "................",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace steelfig
