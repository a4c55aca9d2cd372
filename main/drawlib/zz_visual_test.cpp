/*
 * Draws horizontal, slanted and vertical texts in stroke fonts and with a plain slot, plus one
 * line, and saves the picture as a PNG to be looked at. It holds no expectations, so it tells
 * nothing about the picture by itself.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "main/drawlib/display_test_support.h"
#include "main/drawlib/primitive_write.h"
#include "main/drawlib/stroke_fonts.h"
#include "main/drawlib/text_display.h"
#include "platform/cp932.h"
#include "platform/win_paths.h"
TEST(ZzVisual, Save)
{
    display_test::Drawing d;
    TovFontHandle h = tovfont_open();
    const std::string folder = platform::to_stored_path("/work/main/build/helper_display/bin/STD_SYS/");
    tovfont_load_ank(h, folder.c_str());
    tovfont_load_kanji(h, folder.c_str());
    d.z->font_store = tovfont_lock(h);
    xtov_set_text_font(d.z, 2, "ROMANS.ank");
    // xtov_set_text_font wrote the ank name into both tables. The kanji name is replaced
    // afterwards, so the slots have to be bound again before drawing.
    std::strcpy(d.z->kanji_font_name[2], "HERSHEYJ.fnt");
    xtov_bind_text_fonts(d.z);
    xtov_text_set_attr(d.z, 0, 1, 1, 2, 1, 10, 60, 18, 30, 2, 0, 0, 0, "Quorvel A-12 gjpqy", 0);
    std::string j = platform::utf8_to_cp932("あいうアイウ日本東京図面ー。ッ");
    xtov_text_set_attr(d.z, 0, 1, 1, 2, 1, 10, 120, 24, 24, 2, 0, 0, 0, j.c_str(), 0);
    xtov_text_set_attr(d.z, 0, 1, 1, 2, 1, 10, 170, 14, 20, 1, 15, 20, 0, "Slanted 15", 0);
    xtov_text_set_attr(d.z, 0, 1, 1, 3, 1, 10, 220, 14, 24, 1, 0, 0, 0, j.c_str(), 0);
    xtov_text_set_attr(d.z, 0, 1, 1, 3, 1, 380, 20, 24, 24, 1, 270, 0, 0, platform::utf8_to_cp932("縦書きー").c_str(), 1);
    xtov_line_set_d(d.z, nullptr, 0, 1, 1, 1, 2, 10, 250, 390, 250, 0);
    d.z->real_draw = 1;
    platform::ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    dc.save_png("/tmp/visual.png");
    // The slots point at records of the store while the display runs, so the store is unlocked
    // only after it.
    tovfont_unlock(h);
    tovfont_close(h);
}
