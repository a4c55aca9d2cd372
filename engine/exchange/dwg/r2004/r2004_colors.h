// Colours as R2004 files hold them.  A colour value (CMC) is the index,
// a 32-bit colour word and a byte of name flags with the names; an
// entity's colour (ENC) packs its flags into the index's short and may add
// a transparency, a colour word or a reference to a colour object.  The
// readers and writers of records call these for every colour of R2004.
#pragma once

#include <cstdint>
#include <string>

#include "engine/exchange/dwg/dwg_bits.h"

struct DwgColor {
    int index = 256;        // the colour number: 0 ByBlock, 256 ByLayer
    bool has_rgb = false;   // a true colour
    uint32_t rgb = 0;       // 0xRRGGBB
    std::string name;       // the colour's name and its book's (raw bytes)
    std::string book;
    bool has_transparency = false;
    uint32_t transparency = 0;
    bool dbcolor = false;   // an entity's colour held by a colour object: its handle comes first of the handles
};

// The colour word's high byte: ByLayer, ByBlock, a true colour (RGB in the
// low bytes), a number (in the low byte).  The writer puts the number in
// the short as well, for readers that look there only.
constexpr uint32_t kDwgColorWordByLayer = 0xC0000000u;
constexpr uint32_t kDwgColorWordByBlock = 0xC1000000u;
constexpr uint32_t kDwgColorWordRgb = 0xC2000000u;
constexpr uint32_t kDwgColorWordIndex = 0xC3000000u;

DwgColor dwgReadColor2004(DwgBitReader& r);
void dwgWriteColor2004(DwgBitWriter& w, const DwgColor& c);

// The entity colour.
DwgColor dwgReadEntityColor2004(DwgBitReader& r);
void dwgWriteEntityColor2004(DwgBitWriter& w, const DwgColor& c);

// The kit's colour-name text (group 430) of a name and book: "BOOK$NAME",
// or the name alone; and back.
std::string dwgColorNameText(const DwgColor& c);
void dwgSetColorNameText(DwgColor& c, const std::string& text);
