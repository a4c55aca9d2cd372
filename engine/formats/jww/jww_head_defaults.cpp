// The defaults of a new jww header: layer states, pens, printer pens, line
// types, extended colours and line types with their names, text kinds.
#include <cstdio>
#include <string>

#include "engine/formats/jww/jww_head.h"
#include "platform/text/cp932.h"

namespace {

// Builds the state of a new header from constant tables, which the constructor copies over the
// in-class initial values. Most tables are indexed directly by pen, colour or text kind, while the
// line type rows carry their own number because the numbering has gaps. The extended line type
// names need a conversion to CP932, so they are made once and copied into each header. Steps in
// the constructor depend on order: the line types must be set before their pattern lengths are
// copied into the extended definitions.
const std::uint32_t kJwwHeadPenColors[10] = {0xFFFFFF, 0xC0C000, 0x000000, 0x00C000, 0x00C0C0,
                                             0xC000C0, 0xFF0000, 0x808000, 0x8000FF, 0xC0C0C0};
const std::uint32_t kJwwHeadPrintColors[10] = {0xFFFFFF, 0xFFFF00, 0x000000, 0x00FF00, 0x00FFFF,
                                               0xFF00FF, 0xFF0000, 0x808000, 0x0000FF, 0xC0C0C0};
const std::uint32_t kJwwHeadPrintWidths[10] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 1};
const double kJwwHeadPrintRadii[10] = {1.0, 0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0};

// Numbers without a row, such as 0, 1 and 10, keep the in-class value 1 in every field.
struct JwwHeadLineTypeDefault {
    int number;
    std::uint32_t pattern, patternBits, screenPitch, printPitch;
};
// For 2 to 9 and 16 to 19 patternBits is a length after which the pattern repeats: 0x99999999
// repeats every 4 bits, 0xF99FF99F every 16.
const JwwHeadLineTypeDefault kJwwHeadLineTypes[] = {
    {2, 0x99999999u, 4, 1, 10},  {3, 0xC3C3C3C3u, 8, 1, 10},  {4, 0xE7E7E7E7u, 8, 1, 10},
    {5, 0xF99FF99Fu, 16, 1, 10}, {6, 0xFFF99FFFu, 32, 1, 10}, {7, 0xF24FF24Fu, 16, 1, 10},
    {8, 0xFFF24FFFu, 32, 1, 10}, {9, 0x22222222u, 4, 1, 10},  {11, 0xCCB2B32Au, 1, 3, 5},
    {12, 0xCCB2B32Au, 1, 4, 10}, {13, 0xCCB2B32Au, 1, 5, 15}, {14, 0xCCB2B32Au, 1, 6, 20},
    {15, 0xCCB2B32Au, 1, 7, 25}, {16, 0xFFF99FFFu, 32, 2, 20}, {17, 0xFFF24FFFu, 32, 2, 20},
    {18, 0xFFFE7FFFu, 32, 2, 20}, {19, 0xFFFE7FFFu, 32, 4, 40},
};
// Indexed by line type less 11, so 13, 14 and 15 get 2.
const std::uint32_t kJwwHeadRandom[5] = {1, 1, 2, 2, 2};

struct JwwHeadColorDefault {
    const char* name;
    std::uint32_t screenColor;
};
// Red is in the lowest byte and blue in the third: "red" is 0x0000FF and "blue" is 0xFF0000.
const JwwHeadColorDefault kJwwHeadColors[17] = {
    {"", 0x000000},          {"black", 0x000000},     {"red", 0x0000FF},       {"green", 0x00FF00},
    {"blue", 0xFF0000},      {"yellow", 0x00FFFF},    {"magenta", 0xFF00FF},   {"cyan", 0xFFFF00},
    {"white", 0xFFFFFF},     {"deeppink", 0x8000C0},  {"brown", 0x4080C0},     {"orange", 0x0080FF},
    {"lightgreen", 0x80C080}, {"lightblue", 0xFF8000}, {"lavender", 0xFF4080}, {"lightgray", 0xC0C0C0},
    {"darkgray", 0x808080},
};

// Names of the extended line types 0..16 (UTF-8 here, CP932 in the header).
const char* const kJwwHeadLineTypeNames[17] = {
    "",           "実線",         "破線",       "跳び破線",     "一点長鎖線", "二点長鎖線",
    "三点長鎖線", "点線",         "一点鎖線",   "二点鎖線",     "一点短鎖線", "一点二短鎖線",
    "二点短鎖線", "二点二短鎖線", "三点短鎖線", "三点二短鎖線", "undefined",
};

const double kJwwHeadTextSizes[10] = {2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
const double kJwwHeadTextSpacings[10] = {0, 0, 0.5, 0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 1.0};
const std::uint32_t kJwwHeadTextColors[10] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};

// The 257 names of the extended line types, converted once.
const std::string* JwwHeadLineTypeNameTable()
{
    // The initialiser of a local static runs once, even with several threads, and names is static
    // too, so the returned pointer stays valid after the lambda ends.
    static const std::string* table = [] {
        static std::string names[257];
        for (int n = 0; n < 257; ++n) {
            if (n < 17) {
                names[n] = platform::utf8_to_cp932(kJwwHeadLineTypeNames[n]);
            } else {
                // The longest result, "LType_256", needs 10 bytes with its terminator.
                char name[16];
                std::snprintf(name, sizeof name, "LType_%d", n);
                names[n] = name;
            }
        }
        return names;
    }();
    return table;
}

}  // namespace

CJwwHead::CJwwHead()
{
    // layerState and layerProtect have no in-class initialiser, so every element has to be set
    // here.
    for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) {
            layerGroups[g].layerState[l] = 2;
            layerGroups[g].layerProtect[l] = 0;
        }
    }
    layerGroups[0].state = 3;
    // Has to follow the loop, which would otherwise set it back to 2. Group 0 and layer 0 are
    // marked current to agree with writeLayerGroup and writeLayer, which start at 0.
    layerGroups[0].layerState[0] = 3;
    for (int p = 0; p < 10; ++p) {
        pens[p].color = kJwwHeadPenColors[p];
        pens[p].width = 1;
        printPens[p].color = kJwwHeadPrintColors[p];
        printPens[p].width = kJwwHeadPrintWidths[p];
        printPens[p].pointRadius = kJwwHeadPrintRadii[p];
    }
    // Must run before the segment counts are taken from patternBits below: number 6 then gives 32,
    // and numbers with no row give 1.
    for (const JwwHeadLineTypeDefault& t : kJwwHeadLineTypes)
        lineTypes[t.number] = {t.pattern, t.patternBits, t.screenPitch, t.printPitch};
    for (int r = 0; r < 5; ++r) randomLines[r].randomA = randomLines[r].randomB = kJwwHeadRandom[r];
    for (int n = 0; n < 257; ++n) {
        JwwExtColor& c = extColors[n];
        // Only the name and screen colour are set here; from 17 on the screen colour stays 0, and
        // print values keep their in-class defaults for all 257.
        if (n < 17) {
            c.name = kJwwHeadColors[n].name;
            c.screenColor = kJwwHeadColors[n].screenColor;
        } else {
            char name[16];
            std::snprintf(name, sizeof name, "Color_%d", n);
            c.name = name;
        }
    }
    const std::string* names = JwwHeadLineTypeNameTable();
    for (int n = 0; n < 257; ++n) extLineTypeNames[n] = names[n];
    // The segment counts start as the pattern lengths of the standard line
    // types of the same numbers.
    for (int n = 0; n < 33; ++n) extLineTypeDefs[n].segmentCount = lineTypes[n].patternBits;
    for (int k = 0; k < 10; ++k) {
        // Width and height start equal. Entry 2 gets 3.0, spacing 0.5 and colour 2, the same
        // values textSettings starts with.
        textKinds[k].sizeX = textKinds[k].sizeY = kJwwHeadTextSizes[k];
        textKinds[k].spacing = kJwwHeadTextSpacings[k];
        textKinds[k].color = kJwwHeadTextColors[k];
    }
}
