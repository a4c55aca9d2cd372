// The commands of pageimage in the order StartDLL registers them, with the
// pictures of their buttons.  All twelve are registered; `built` marks the
// ones this build exports (the others say "is Not Exist in DLL" when run,
// and get no button).  The labels are CP932 bytes (the UTF-8 text beside
// each).
#pragma once

#include "plugins/common/command_table.h"

namespace pageimage {

// Sixteen rows of sixteen dots, the same size as the drawn pictures, for the rows of the table
// whose flag before the picture is false. It expands to a braced initialiser, so it can stand only
// where a row's picture goes. The #undef at the end keeps the name out of the files that include
// this header, and it has to stay below the last row that uses the macro.
#define QV_PAGEIMAGE_BLANK_PICTURE                                                                          \
    {"................", "................", "................", "................", "................", \
     "................", "................", "................", "................", "................", \
     "................", "................", "................", "................", "................", \
     "................"}

// Each name in the first column has a QV_PLUGIN_COMMAND of the same spelling in pageimage.cpp, so
// rename both together. The string after the label is a separate value and may differ: SHEET
// carries "ATENA", FINDING "FINDTEXT". The number after the name is 1 for the rows labelled 割込可
// and for BMPKEEP, else 0. Labels are split after some bytes because a hex escape takes in every
// hex digit that follows: "\x83C" would be read as one escape too large for a char, while
// "\x83""C" gives two bytes. "\x83y" needs no split, since y is no hex digit.
inline constexpr plugkit::PluginCommand kCommands[] = {
    {"SHEET", 0, "\x88\xB6\x96\xBC\x83V\x81[\x83\x8B\x8D\xEC\x90\xAC" /* 宛名シール作成 */, "ATENA", nullptr, nullptr,
     false, QV_PAGEIMAGE_BLANK_PICTURE},
    {"MAKE_BMP_DATA", 0, "\x83""C\x83\x81\x81[\x83W\x82\xCC\x93\x5C\x82\xE8\x95t\x82\xAF" /* イメージの貼り付け */,
     "BMP", nullptr, nullptr, false, QV_PAGEIMAGE_BLANK_PICTURE},
    {"BMAKE", 0, "\x83""C\x83\x81\x81[\x83W\x82\xCC\x8D\xEC\x90\xAC" /* イメージの作成 */, "MAKEBMP", "BMAKE", nullptr,
     false, QV_PAGEIMAGE_BLANK_PICTURE},
    {"PAGEING", 0, "\x83y\x81[\x83W\x8D\xEC\x90\xAC" /* ページ作成 */, "PAGEING", nullptr, nullptr, true,
     {"................",
      ".kkkkkkkkkkk....",
      ".kwwwwwwwwwk....",
      ".kwbbbbbbbwk....",
      ".kwwwwwwwwwk....",
      ".kwbbbbbwwwk....",
      ".kwwwwwwwwwkkkk.",
      ".kwbbbbbbbwk..k.",
      ".kwwwwwwwwwk..k.",
      ".kwwwwwwwwwk..k.",
      ".kwwwwwwrrwk..k.",
      ".kkkkkkkkkkk..k.",
      "....k.........k.",
      "....k......rr.k.",
      "....kkkkkkkkkkk.",
      "................"}},
    {"PAGEH", 1, "\x8A\x84\x82\xE8\x8D\x9E\x82\xDD\x89\xFC\x83y\x81[\x83W\x81i\x8A\x84\x8D\x9E\x89\xC2\x81j"
     /* 割り込み改ページ（割込可） */, "PAGEH", nullptr, nullptr, true,
     {"................",
      "..kkkkkkkkkk....",
      "..kwwwwwwwwk....",
      "..kwbbbbbbwk....",
      "..kwwwwwwwwk....",
      "..kkkkkkkkkk....",
      "................",
      ".......r........",
      "......rrr.......",
      ".....rrrrr......",
      "................",
      "..kkkkkkkkkk....",
      "..kwwwwwwwwk....",
      "..kwbbbbbbwk....",
      "..kkkkkkkkkk....",
      "................"}},
    {"PAGEINDEX", 0, "\x96\xDA\x8E\x9F\x82\xCC\x8D\xEC\x90\xAC" /* 目次の作成 */, "PAGEINDEX", nullptr, nullptr, true,
     {"................",
      ".kkkkkkkkkkkkk..",
      ".kwwwwwwwwwwwk..",
      ".kwbbbb....rwk..",
      ".kwwwwwwwwwwwk..",
      ".kwbbbbb...rwk..",
      ".kwwwwwwwwwwwk..",
      ".kwbbb.....rwk..",
      ".kwwwwwwwwwwwk..",
      ".kwbbbbbb..rwk..",
      ".kwwwwwwwwwwwk..",
      ".kwbbbb....rwk..",
      ".kwwwwwwwwwwwk..",
      ".kkkkkkkkkkkkk..",
      "................",
      "................"}},
    {"FINDING", 1, "\x95\xB6\x8E\x9A\x97\xF1\x8C\x9F\x8D\xF5\x81i\x8A\x84\x8D\x9E\x89\xC2\x81j" /* 文字列検索（割込可） */,
     "FINDTEXT", nullptr, nullptr, true,
     {"................",
      ".kkkkkkkkk......",
      ".kwwwwwwwk......",
      ".kwbbbwwwk......",
      ".kwwwwwwwk......",
      ".kwbbkkkwk......",
      ".kwwkwwwkk......",
      ".kwkwwwwwk......",
      ".kkkwwwwwkk.....",
      "...kwwwwwk......",
      "....kwwwk.k.....",
      ".....kkk...k....",
      "............k...",
      ".............r..",
      "..............r.",
      "................"}},
    {"FINDOBJ", 1, "\x93\xAF\x82\xB6\x90}\x8C`\x8C\x9F\x8D\xF5\x81i\x8A\x84\x8D\x9E\x89\xC2\x81j" /* 同じ図形検索（割込可） */,
     "FINDOBJ", nullptr, nullptr, true,
     {"................",
      ".bbbbb..........",
      ".b...b..........",
      ".b...b..........",
      ".b...b..........",
      ".bbbbb...kkk....",
      "........kwwwk...",
      "..rrrrr.kwbbbk..",
      "..r...r.kwbbbk..",
      "..r...r.kwwwwk..",
      "..r...r..kwwk...",
      "..rrrrr...kkkk..",
      ".............k..",
      "..............k.",
      "...............k",
      "................"}},
    {"SAVESUB", 1,
     "\x83T\x83u\x83\x81\x83j\x83\x85\x81[\x82\xCC\x83t\x83@\x83""C\x83\x8B\x8F\x91\x82\xAB\x8Fo\x82\xB5\x81i\x8A\x84\x8D\x9E\x89\xC2\x81j"
     /* サブメニューのファイル書き出し（割込可） */,
     "SAVESUB", nullptr, nullptr, false, QV_PAGEIMAGE_BLANK_PICTURE},
    // SAVEICON returns at once: it is exported but gets no button.
    {"SAVEICON", 1,
     "\x83R\x83}\x83\x93\x83h\x83""A\x83""C\x83R\x83\x93\x82\xCC\x83t\x83@\x83""C\x83\x8B\x8F\x91\x82\xAB\x8Fo\x82\xB5\x81i\x8A\x84\x8D\x9E\x89\xC2\x81j"
     /* コマンドアイコンのファイル書き出し（割込可） */,
     "SAVEICON", nullptr, nullptr, false, QV_PAGEIMAGE_BLANK_PICTURE},
    {"PAGESAIDAI", 1, "\x83y\x81[\x83W\x8D\xC5\x91\xE5\x95\x5C\x8E\xA6\x81i\x8A\x84\x8D\x9E\x89\xC2\x81j"
     /* ページ最大表示（割込可） */, "PAGESAIDAI", nullptr, nullptr, true,
     {"................",
      ".rrrrrrrrrrrrrr.",
      ".r............r.",
      ".r.kkkkkkkkkk.r.",
      ".r.kwwwwwwwwk.r.",
      ".r.kwbbbbbbwk.r.",
      ".r.kwwwwwwwwk.r.",
      ".r.kwbbbbwwwk.r.",
      ".r.kwwwwwwwwk.r.",
      ".r.kwbbbbbbwk.r.",
      ".r.kwwwwwwwwk.r.",
      ".r.kwwwwwwwwk.r.",
      ".r.kkkkkkkkkk.r.",
      ".r............r.",
      ".rrrrrrrrrrrrrr.",
      "................"}},
    {"BMPKEEP", 1, "\x83""C\x83\x81\x81[\x83W\x82\xF0\x88\xF8\x82\xAB\x98""A\x82\xEA\x82\xC4\x90}\x96\xCA\x88\xDA\x93\xAE"
     /* イメージを引き連れて図面移動 */, "BMPKEEP", nullptr, nullptr, false, QV_PAGEIMAGE_BLANK_PICTURE},
};
// Worked out from kCommands at compile time, so it has to follow the table, and a picture is
// changed by editing its letters there, not here. CommandIcon16 hands the table and these pictures
// to the same lookup, so the two must keep coming from one table. The `auto` lets the type follow
// whatever pictures_of yields for the current rows. As a constant at namespace scope it has static
// storage, so a pointer into it stays good after the call that returned it.
inline constexpr auto kPictures = plugkit::pictures_of(kCommands);

#undef QV_PAGEIMAGE_BLANK_PICTURE

}  // namespace pageimage
