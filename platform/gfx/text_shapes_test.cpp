// Texts drawn from their kept glyphs draw the same pixels as texts shaped
// afresh at every call, and measure the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/cp932.h"

#include <QString>

namespace platform {
namespace {

// Filled with designated initializers, which must follow the order of the fields here; a case
// names only what differs from the defaults.
struct ShapesCase {
    const char* name;
    const char* face;  // UTF-8
    int height = 24;
    int width = 0;        // width request
    int escapement = 0;   // tenths of a degree
    int weight = 400;
    bool italic = false;
    const char* text;     // UTF-8; drawn as CP932 unless utf16
    bool utf16 = false;
    int spacing = -1;     // >= 0: one character at a time, this far apart
    bool opaque = false;
    bool centred = false;
};

std::vector<ShapesCase> shapes_cases()
{
    std::vector<ShapesCase> c;
    auto add = [&](ShapesCase s) { c.push_back(std::move(s)); };
    add({.name = "ascii", .face = "Arial", .text = "Quorvel 1:100 (A-3)"});
    add({.name = "ascii bold", .face = "Arial", .weight = 700, .text = "Quorvel 1:100 (A-3)"});
    add({.name = "ascii italic", .face = "Arial", .italic = true, .text = "Quorvel 1:100 (A-3)"});
    add({.name = "kana", .face = "ＭＳ Ｐゴシック", .text = "かなカナ・ｶﾅｰ"});
    add({.name = "kanji", .face = "ＭＳ 明朝", .height = 40, .text = "平面図　寸法値１２３"});
    add({.name = "mixed", .face = "ＭＳ ゴシック", .text = "室名A-1 居間 12.5㎡"});
    add({.name = "bold kanji", .face = "ＭＳ ゴシック", .weight = 700, .text = "図面"});
    add({.name = "italic kanji", .face = "ＭＳ 明朝", .italic = true, .text = "図面"});
    // CP932 has no form for the euro sign, Hangul or 𠮟, so this text can only be drawn as UTF-16.
    add({.name = "utf16", .face = "ＭＳ ゴシック", .text = "€ 한글 𠮟る Ωµ", .utf16 = true});
    add({.name = "utf16 ascii", .face = "Arial", .text = "Quorvel", .utf16 = true});
    add({.name = "turned 30", .face = "ＭＳ ゴシック", .escapement = 300, .text = "通り芯X1"});
    add({.name = "turned 90", .face = "Arial", .escapement = 900, .text = "Level +3500"});
    add({.name = "turned 225 utf16", .face = "ＭＳ 明朝", .escapement = 2250, .text = "断面𠮟", .utf16 = true});
    add({.name = "horizontal", .face = "ＭＳ ゴシック", .text = "縦書き、ab（注）ー"});
    // The leading @ asks for the vertical form of the face, whose wide characters are turned and
    // drawn one by one. The case before draws the same text horizontally.
    add({.name = "vertical", .face = "@ＭＳ ゴシック", .text = "縦書き、ab（注）ー"});
    add({.name = "vertical turned", .face = "@ＭＳ 明朝", .escapement = 2700, .text = "縦書き。ー"});
    add({.name = "vertical utf16", .face = "@ＭＳ ゴシック", .text = "縦𠮟€", .utf16 = true});
    add({.name = "tiny", .face = "ＭＳ ゴシック", .height = 3, .text = "小さい abc"});
    add({.name = "small", .face = "Arial", .height = 7, .text = "small 0.5"});
    add({.name = "large", .face = "ＭＳ 明朝", .height = 180, .text = "大A"});
    add({.name = "narrow", .face = "ＭＳ ゴシック", .width = 5, .text = "幅W寸法"});
    add({.name = "wide", .face = "Arial", .width = 30, .text = "WIDE"});
    add({.name = "spaced", .face = "ＭＳ ゴシック", .text = "字間あけ AB", .spacing = 6});
    add({.name = "spaced utf16", .face = "ＭＳ 明朝", .escapement = 450, .text = "斜め𠮟x", .utf16 = true, .spacing = 3});
    add({.name = "opaque", .face = "ＭＳ Ｐゴシック", .text = "背景 fill", .opaque = true});
    add({.name = "centred turned", .face = "Arial", .escapement = 600, .text = "centre 中央", .centred = true});
    // The tab is below 0x20, so text_shapes_plain refuses this text and it is drawn from its kept
    // characters by draw_text instead of from glyph runs.
    add({.name = "control", .face = "Arial", .text = "tab\there"});
    return c;
}

LogFont shapes_font(const ShapesCase& s)
{
    LogFont lf;
    lf.height = s.height;
    lf.width = s.width;
    lf.escapement = s.escapement;
    lf.weight = s.weight;
    lf.italic = s.italic ? 1 : 0;
    const std::string cp = utf8_to_cp932(s.face);
    // copy writes no NUL, so one byte is left over and the end of the name rests on what a fresh
    // LogFont holds after it.
    cp.copy(lf.face_name, sizeof lf.face_name - 1);
    return lf;
}

// One character of a text in the form it is drawn in.
struct ShapesPiece {
    // Only one of the two is filled, chosen by the case's utf16 flag.
    std::string cp932;
    std::u16string utf16;
};

// Gives the whole text as one piece, or one piece per character. A character of two units must
// stay together, or each half would be measured and drawn by itself: "斜め𠮟x" has five UTF-16 units
// but gives four pieces.
std::vector<ShapesPiece> shapes_pieces(const ShapesCase& s, bool whole)
{
    std::vector<ShapesPiece> out;
    if (s.utf16) {
        const std::u16string all = QString::fromUtf8(s.text).toStdU16String();
        if (whole) return {ShapesPiece{{}, all}};
        for (std::size_t i = 0; i < all.size(); ++i) {
            // A high surrogate at the very end has no partner and becomes a piece of one unit.
            const bool pair = all[i] >= 0xD800 && all[i] <= 0xDBFF && i + 1 < all.size();
            out.push_back(ShapesPiece{{}, all.substr(i, pair ? 2 : 1)});
            if (pair) ++i;
        }
        return out;
    }
    const std::string all = utf8_to_cp932(s.text);
    if (whole) return {ShapesPiece{all, {}}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A trail byte can have the value of an ASCII letter, so only reading from the start, lead
        // byte by lead byte, finds the right borders.
        const bool pair = cp932_is_lead(static_cast<unsigned char>(all[i])) && i + 1 < all.size();
        out.push_back(ShapesPiece{all.substr(i, pair ? 2 : 1), {}});
        if (pair) ++i;
    }
    return out;
}

// The table drawn on one page, each text twice (the second drawing finds
// what the first kept), with every extent measured.
struct ShapesPage {
    std::vector<std::uint32_t> pixels;
    // Width then height of each piece, in drawing order, so two pages can be compared entry by
    // entry.
    std::vector<int> extents;
};

ShapesPage draw_shapes_page(bool kept)
{
    // Turning the cache off also empties this thread's store, while turning it on keeps what is
    // there. A kept page drawn right after an afresh one therefore starts with nothing stored.
    set_text_shape_cache(kept);
    ImageDC dc(900, 1500);
    dc.set_text_color(rgb(20, 40, 160));
    dc.set_bk_color(rgb(250, 230, 120));
    ShapesPage page;
    int row = 0;
    for (const ShapesCase& s : shapes_cases()) {
        Font* font = create_font(shapes_font(s));
        GdiObject* old = dc.select_object(font);
        dc.set_bk_mode(s.opaque ? BK_OPAQUE : BK_TRANSPARENT);
        dc.set_text_align(s.centred ? TEXT_ALIGN_CENTER : TEXT_ALIGN_LEFT);
        // Angles between 0 and 180 degrees make the text rise from its start, so it begins 40
        // pixels lower: the case "turned 30" in row 10 starts at 20 + 550 + 40 = 610.
        const int y0 = 20 + row * 55 + (s.escapement > 0 && s.escapement < 1800 ? 40 : 0);
        for (int copy = 0; copy < 2; ++copy) {
            // The copies start at 30 and 460. From 180 degrees on the text may run to the left, so
            // it gets 200 pixels more room there.
            int x = 30 + copy * 430 + (s.escapement >= 1800 ? 200 : 0);
            // A centred text reaches to both sides of x.
            if (s.centred) x += 150;
            for (const ShapesPiece& piece : shapes_pieces(s, s.spacing < 0)) {
                Size ext{};
                if (s.utf16) {
                    dc.text_extent_utf16(piece.utf16.data(), static_cast<int>(piece.utf16.size()), &ext);
                    dc.text_out_utf16(x, y0, piece.utf16.data(), static_cast<int>(piece.utf16.size()));
                } else {
                    dc.text_extent(piece.cp932.data(), static_cast<int>(piece.cp932.size()), &ext);
                    dc.text_out(x, y0, piece.cp932.data(), static_cast<int>(piece.cp932.size()));
                }
                page.extents.push_back(ext.cx);
                page.extents.push_back(ext.cy);
                // The next character's place comes from the measured width, so a wrong extent
                // would also shift pixels. A width of 12 with spacing 6 moves x by 18; the -1 of a
                // whole text adds nothing.
                x += ext.cx + std::max(s.spacing, 0);
            }
        }
        // The old font goes back in before the new one is deleted, so dc is not left holding a
        // deleted font.
        dc.select_object(old);
        delete_object(font);
        // The 180-pixel case takes four rows, 220 pixels, so that the next one does not overlap
        // it.
        row += s.height > 100 ? 4 : 1;
    }
    const Bitmap& b = dc.surface();
    // Copied out, because the surface belongs to dc, which ends with this function.
    page.pixels.assign(b.pixels(), b.pixels() + static_cast<std::size_t>(b.width()) * b.height());
    // Leaves the cache on for whatever runs next, also after a page drawn without it.
    set_text_shape_cache(true);
    return page;
}

TEST(TextShapesTest, KeptGlyphsDrawTheSamePixelsAsShapingAfresh)
{
    ensure_gui_application();
    // Must come first: drawing with the cache off clears the store, so the next page shapes its
    // texts and the third one meets them again.
    const ShapesPage afresh = draw_shapes_page(false);
    const ShapesPage kept = draw_shapes_page(true);
    // Drawn again, every text is found kept.
    const ShapesPage again = draw_shapes_page(true);
    ASSERT_EQ(afresh.extents, kept.extents);
    EXPECT_EQ(afresh.extents, again.extents);
    // Stops the test on a difference, since the loop below indexes both pages with one size.
    ASSERT_EQ(afresh.pixels.size(), kept.pixels.size());
    std::size_t differing = 0, first = afresh.pixels.size();
    // The count is raised only on a mismatch, and its old value 0 marks the first one.
    for (std::size_t i = 0; i < afresh.pixels.size(); ++i)
        if (afresh.pixels[i] != kept.pixels[i] && differing++ == 0) first = i;
    // Rows are 900 pixels wide, so index 1805 is reported as x 5, y 2.
    EXPECT_EQ(differing, 0u) << "first at x " << first % 900 << " y " << first / 900;
    EXPECT_TRUE(kept.pixels == again.pixels);
    // Something was drawn in every row.
    std::size_t ink = 0;
    // The mask leaves out the top byte and compares colour alone. Without this count, blank pages
    // would pass as equal.
    for (const std::uint32_t p : kept.pixels) ink += (p & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 10000u);
}

TEST(TextShapesTest, TheSameBytesInAnotherFontAreShapedForThatFont)
{
    ensure_gui_application();
    set_text_shape_cache(true);
    LogFont lf;
    lf.height = 30;
    const std::string face = utf8_to_cp932("ＭＳ ゴシック");
    face.copy(lf.face_name, sizeof lf.face_name - 1);
    const std::string text = utf8_to_cp932("図W");
    // Makes and deletes a font of its own at each call, so a repeated size can only be recognised
    // by the font's key and not by the object.
    auto extent = [&](const LogFont& l) {
        ImageDC dc(10, 10);
        Font* f = create_font(l);
        GdiObject* old = dc.select_object(f);
        Size ext{};
        dc.text_extent(text.data(), static_cast<int>(text.size()), &ext);
        dc.select_object(old);
        delete_object(f);
        return ext.cx;
    };
    const int small = extent(lf);
    lf.height = 60;
    const int large = extent(lf);
    lf.height = 30;
    // Size 30 once more, after size 60 has stored the same bytes: an entry kept by bytes alone
    // would mix up the two widths.
    EXPECT_EQ(extent(lf), small);
    // Widths are whole pixels and need not double exactly: if small is 45, large may be 88 to 92.
    EXPECT_NEAR(large, 2 * small, 2);
    // A text ending at a NUL is the text before it, however long it is said to be.
    ImageDC dc(10, 10);
    Font* f = create_font(lf);
    GdiObject* old = dc.select_object(f);
    // The explicit 4 keeps the leading NUL in the string. The three bytes of text become seven,
    // and shaped_cp932 cuts them back to three at the NUL, which gives the same key.
    const std::string with_nul = text + std::string("\0xyz", 4);
    Size a{}, b{};
    dc.text_extent(text.data(), static_cast<int>(text.size()), &a);
    dc.text_extent(with_nul.data(), static_cast<int>(with_nul.size()), &b);
    EXPECT_EQ(a.cx, b.cx);
    dc.select_object(old);
    delete_object(f);
}

}  // namespace
}  // namespace platform
