// PIERSEC's commands RCCMS (column section) and RCHARI (beam section): the
// panel with its live preview box, the eight memories, the placement loop
// and the preview that follows the cursor (the USSR hook).
#pragma once

#include "plugins/common/command_table.h"

namespace piersec {

void run_column_command();
void run_beam_command();
// The USSR bodies of the two commands.
void column_rubber_band();
void beam_rubber_band();

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"RCCMS", 0, "\x82\x71\x82\x62\x92\x8C\x92\x66\x96\xCA\x90\x7D" /* ＲＣ柱断面図 */, "RCCMS", nullptr, nullptr, true,
     {"................",
      ".kkkkkkkkkkkkkk.",
      ".k............k.",
      ".k.bbbbbbbbbb.k.",
      ".k.brr.rr.rrb.k.",
      ".k.brr.rr.rrb.k.",
      ".k.b........b.k.",
      ".k.brr....rrb.k.",
      ".k.brr....rrb.k.",
      ".k.b........b.k.",
      ".k.brr.rr.rrb.k.",
      ".k.brr.rr.rrb.k.",
      ".k.bbbbbbbbbb.k.",
      ".k............k.",
      ".kkkkkkkkkkkkkk.",
      "................"}},
    {"RCHARI", 0, "\x82\x71\x82\x62\x97\xC0\x92\x66\x96\xCA\x90\x7D" /* ＲＣ梁断面図 */, "RCHARI", nullptr, nullptr,
     true,
     {"................",
      "kkkkkkkkkkkkkkkk",
      "k..............k",
      "kkkkk......kkkkk",
      "....k.bbbb.k....",
      "....k.brrb.k....",
      "....k.b..b.k....",
      "....k.b..b.k....",
      "....k.b..b.k....",
      "....k.b..b.k....",
      "....k.b..b.k....",
      "....k.brrb.k....",
      "....k.bbbb.k....",
      "....k......k....",
      "....kkkkkkkk....",
      "................"}},
};
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace piersec
