// The command of Netpick, with the picture of its button (a drawing sheet
// and a server with the arrows between them).  The label is CP932 bytes
// (the UTF-8 text beside it).
#pragma once

#include "plugins/common/command_table.h"

namespace netpick {

inline constexpr plugkit::PluginCommand kCommands[] = {
    {"FTPSELFILE", 0, "FTP\x83t\x83@\x83""C\x83\x8B\x8A\xC7\x97\x9D\x81i\x8F\xAC\x81j" /* FTPファイル管理（小） */, "FTPSELFILE", nullptr, nullptr, true,
     {"................",
      ".wwwwww.........",
      ".wkkkkw...nnnnn.",
      ".wwwwww...nlllln",
      ".wkkkkw...nnnnn.",
      ".wwwwww...nlllln",
      ".wkkkkw...nnnnn.",
      ".wwwwww...nlllln",
      "..........nnnnn.",
      "...G.......r....",
      "..GGG......r....",
      ".GGGGG.....r....",
      "...G.......r....",
      "...G.....rrrrr..",
      "...G......rrr...",
      "...........r...."}},
};

inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace netpick
