/*
 * Converts DwgColor to and from the bit fields of a colour value and of an entity colour, and
 * joins or splits the name text. A reader takes its fields in the order the matching writer puts
 * them. Flags read early decide which later fields are there at all, so one wrong flag shifts
 * everything read after it. A reader and its writer therefore have to change together.
 */
#include "engine/exchange/dwg/r2004/r2004_colors.h"

#include "engine/exchange/kit_palette.h"

DwgColor dwgReadColor2004(DwgBitReader& r)
{
    DwgColor c;
    c.index = r.bs();
    const auto word = static_cast<uint32_t>(r.bl());
    const int flags = r.rc();
    // AutoCAD leaves the number 0 and says the colour in the word: ByLayer,
    // ByBlock, a true colour or a number.
    switch (word >> 24) {
    case kDwgColorWordByLayer >> 24: c.index = 256; break;
    case kDwgColorWordByBlock >> 24: c.index = 0; break;
    case kDwgColorWordRgb >> 24:
        c.has_rgb = true;
        c.rgb = word & 0xFFFFFF;
        // A true colour keeps a number from 1 to 255 beside its RGB; 0 or 256 in the short gives
        // way to the nearest palette number.
        if (c.index <= 0 || c.index > 255) c.index = kitNearestColorIndex(c.rgb);
        break;
    case kDwgColorWordIndex >> 24: c.index = static_cast<int>(word & 0xFF); break;
    default: break;  // the word unset: the number holds
    }
    if (flags & 1) c.name = r.tv();
    if (flags & 2) c.book = r.tv();
    return c;
}

void dwgWriteColor2004(DwgBitWriter& w, const DwgColor& c)
{
    w.bs(c.index);
    if (c.has_rgb) w.bl(static_cast<int32_t>(kDwgColorWordRgb | (c.rgb & 0xFFFFFF)));
    else if (c.index == 0 || c.index == 256) w.bl(static_cast<int32_t>(c.index == 0 ? kDwgColorWordByBlock : kDwgColorWordByLayer));
    else w.bl(static_cast<int32_t>(kDwgColorWordIndex | static_cast<uint32_t>(c.index & 0xFF)));
    // A name goes out only with a true colour, and a book only with a name, so the flags byte is
    // 0, 1 or 3.
    const bool named = c.has_rgb && !c.name.empty();
    const bool booked = named && !c.book.empty();
    w.rc(static_cast<uint8_t>((named ? 1 : 0) | (booked ? 2 : 0)));
    if (named) w.tv(c.name);
    if (booked) w.tv(c.book);
}

DwgColor dwgReadEntityColor2004(DwgBitReader& r)
{
    DwgColor c;
    const int v = r.bs();
    c.index = v & 0x1FF;
    const int flags = (v >> 8) & 0xFF;
    if (flags & 0x20) {
        c.has_transparency = true;
        c.transparency = static_cast<uint32_t>(r.bl());
    }
    // The object flag wins over 0x80: with both set no colour word is read.
    if (flags & 0x40) {
        c.dbcolor = true;
    } else if (flags & 0x80) {
        const auto word = static_cast<uint32_t>(r.bl());
        c.has_rgb = true;
        c.rgb = word & 0xFFFFFF;
    }
    if ((flags & 0x41) == 0x41) c.name = r.tv();
    if ((flags & 0x42) == 0x42) c.book = r.tv();
    return c;
}

void dwgWriteEntityColor2004(DwgBitWriter& w, const DwgColor& c)
{
    // Names need a colour object: a named colour is written as its RGB.
    int flags = 0;
    if (c.has_transparency) flags |= 0x20;
    if (c.has_rgb) flags |= 0x80;
    // 256 does not fit the low byte and goes out as bit 8: with a true colour the short is 0x8100.
    w.bs((c.index & 0xFF) | (c.index == 256 ? 0x100 : 0) | (flags << 8));
    if (c.has_transparency) w.bl(static_cast<int32_t>(c.transparency));
    if (c.has_rgb) w.bl(static_cast<int32_t>(kDwgColorWordRgb | (c.rgb & 0xFFFFFF)));
}

std::string dwgColorNameText(const DwgColor& c)
{
    if (c.name.empty()) return "";
    return c.book.empty() ? c.name : c.book + "$" + c.name;
}

void dwgSetColorNameText(DwgColor& c, const std::string& text)
{
    // The first dollar splits, so "A$B$C" gives book "A" and name "B$C".
    const size_t dollar = text.find('$');
    if (dollar == std::string::npos) {
        c.book.clear();
        c.name = text;
    } else {
        c.book = text.substr(0, dollar);
        c.name = text.substr(dollar + 1);
    }
}
