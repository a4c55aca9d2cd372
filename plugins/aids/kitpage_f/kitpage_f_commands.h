// The commands of kitpage_f (text input, text size and texts into lines), in the order StartDLL
// registers them, with the pictures of their buttons.  The labels are
// CP932 bytes (the UTF-8 text beside each).
#pragma once

#include "plugins/common/command_table.h"

namespace kitpage_f {

// Each picture is 16 rows of 16 characters, one letter to a pixel, with a border of dots. Some
// labels are split into two literals in mid-character: in "\x83" "C\x83Y" the second byte of the
// character is the letter C, which is also a hex digit, so in one literal it would run into the
// escape before it. The same holds for E after \x81. A label that is changed needs the same split
// wherever a byte written as a plain letter A to F or a digit follows an escape.
inline constexpr plugkit::PluginCommand kCommands[] = {
    {"C108", 0, "\x95\xB6\x8E\x9A\x83T\x83" "C\x83Y\x95\xCF\x8DX",  // 文字サイズ変更
     "J108", "TMODIFY", nullptr, true,
     {"................",
      ".llllllllllllll.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwnnnwwg.",
      ".lwwwwwwnwwwnwg.",
      ".lwwwwwnwwwwwng.",
      ".lwwwwwnwwwwwng.",
      ".lwkwwwnnnnnnng.",
      ".lkwkwwnwwwwwng.",
      ".lkkkwwnwwwwwng.",
      ".lkwkwwnwwwwwng.",
      ".lwwwrwwwwwwwwg.",
      ".lrrrrrwwwwwwwg.",
      ".lwwwrwwwwwwwwg.",
      ".gggggggggggggg.",
      "................"}},
    {"C36", 0, "\x90\x94\x8E\x9A\x93\xFC\x97\xCD(\x83R\x81[\x83h\x95\xB6\x8E\x9A\x81" "E\x89p\x90\x94\x8E\x9A)",  // 数字入力(コード文字・英数字)
     "J36", "TEXTL", "ANK", true,
     {"................",
      ".llllllllllllll.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".lwkwwwwkkkwwwg.",
      ".lkkwwwkwwwkwwg.",
      ".lwkwwwwwwwkwwg.",
      ".lwkwwwwwwkwwwg.",
      ".lwkwwwwwkwwwwg.",
      ".lwkwwwwkwwwwwg.",
      ".lkkkwwkkkkkwwg.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".gggggggggggggg.",
      "................"}},
    {"C98", 0, "\x8A\xBF\x8E\x9A\x93\xFC\x97\xCD(\x83R\x81[\x83h\x95\xB6\x8E\x9A\x81" "E\x8A\xBF\x8E\x9A)",  // 漢字入力(コード文字・漢字)
     "J98", "TEXTK", "KANJI", true,
     {"................",
      ".llllllllllllll.",
      ".lwwwwnnwwwwwwg.",
      ".lnnnnnnnnnnnng.",
      ".lnwwwwwwwwwwng.",
      ".lwwwnnnnnnwwwg.",
      ".lwwwwwwwwnwwwg.",
      ".lwwwwwwwnwwwwg.",
      ".lnnnnnnnnnnnng.",
      ".lwwwwwwnwwwwwg.",
      ".lwwwwwwnwwwwwg.",
      ".lwwwwnnnwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwwwwwwwwg.",
      ".gggggggggggggg.",
      "................"}},
    {"C133", 0, "\x83R\x81[\x83h\x95\xB6\x8E\x9A\x82\xCC\x90\xFC\x95\xAA\x89\xBB",  // コード文字の線分化
     "J133", "T2LINE", nullptr, true,
     {"................",
      ".llllllllllllll.",
      ".lwwwwwwwwwwwwg.",
      ".lwwwwwrrwwwwwg.",
      ".lwwwwwrrwwwwwg.",
      ".lwwwwkwkwwwwwg.",
      ".lwwwwkwkwwwwwg.",
      ".lwwwkwwwkwwwwg.",
      ".lwwwrkkkrwwwwg.",
      ".lwwkwwwwwkwwwg.",
      ".lwwkwwwwwkwwwg.",
      ".lwkwwwwwwwkwwg.",
      ".lwrrwwwwwwrrwg.",
      ".lwrrwwwwwwrrwg.",
      ".gggggggggggggg.",
      "................"}},
};
// Worked out from kCommands at compile time, so it must stand below the table and follows its rows
// without a list of its own. CommandIcon16 hands both to picture_of together; a picture is changed
// in the table, not here.
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

}  // namespace kitpage_f
