/*
 * Checks the control texts from both ends. Some tests write whole drawings to files and read them
 * back, comparing the settings and a dump that has one line for each primitive. Others call the
 * writer or the reader directly on a drawing in memory, to pin down the exact texts, the rules for
 * what counts as a control text and the treatment of values out of range.
 */
#include "main/files/format/control_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"
#include "main/base/basic_utils.h"
#include "platform/text/cp932.h"

namespace {

using namespace files_test;

// Takes the slot by reference, because the pointer that comes back has to replace the one stored
// in the drawing.
void set_name(char*& slot, const std::string& text)
{
    slot = host_string_build(slot, text.c_str(), nullptr, 0);
}

// Gives neighbouring entries and tables different values where it can, so that a shifted index or
// two swapped tables show up in the comparison. text_back is 1 throughout while ank_back
// alternates, which tells the two font switches apart.
void customise(ZumenRecord* z)
{
    for (int c = 0; c < 16; ++c) {
        z->pen_color[c] = 0x010203 * (c + 1);
        z->print_pen_color[c] = c == 3 ? 0 : 0x000100 * c;
        z->pen_width[c] = c % 5;
        z->pen_width_dot_white[c] = c % 3;
        // Steps of 0.05 fit the two decimals of the text, so rounding does not hide an error.
        z->pen_width_mili[c] = 0.05 * (c + 1);
        z->pen_width_mili_white[c] = 0.25;
        z->pen_bold[c] = c % 2;
        z->text_back[c] = 1;
        z->text_res[c] = 40 + c;
        z->ank_back[c] = c % 2;
        z->ank_res[c] = 60;
    }
    // This name has bytes above 127, which must come back through the list of decimal numbers
    // unchanged.
    std::strcpy(z->kanji_font_name[4], platform::utf8_to_cp932("ＭＳ ゴシック").c_str());
    std::strcpy(z->ank_font_name[2], "ROMAN.ANK");
    z->pen_width_sw = 1;
    z->pen_white_width_sw = 1;
    z->white_outline_sw = 1;
    z->line_style_data[2][0] = 6;
    z->line_style_data[2][1] = -2;
    // Style 5 keeps its first three values; the rest follow from them.
    const double style5[9] = {12, -3, 2, -3, 2, -3, 0, 0, 0};
    for (int k = 0; k < 9; ++k) z->line_style_data[5][k] = style5[k];
    set_name(z->layer_name[10], platform::utf8_to_cp932("壁 下地"));
    set_name(z->layer_name[0], "base");
    set_name(z->layer_group_name[3], "group three");
    z->layer_color[7] = 4;
    z->layer_style[9] = 3;
    // Three different bytes, so a swapped order of the components would be noticed.
    z->paint_layer_color[2] = 0x00332211;
    // Of the negative values other than -1, only -2 comes back unchanged, as the writer puts -2
    // for all of them.
    z->paint_layer_color[7] = -2;
}

// Runs once for each format with a fresh folder and fresh drawings. Writing must leave the source
// drawing as it was, and reading must bring the settings back without leaving a control text among
// the primitives.
TEST(ControlTexts, SettingsTravelWithTheDrawing)
{
    for (const char* name : {"s.gyw", "s.gyp", "s.dxf"}) {
        SCOPED_TRACE(name);
        Folder f;
        Drawing d;
        add_line(d.get(), 0, 0, 1000, 1000);
        customise(d.get());
        const std::string before = dump(d.get());
        ASSERT_EQ(xtov_write(d.get(), f.stored(name).c_str(), 0, 0), 1);
        EXPECT_EQ(dump(d.get()), before);  // the control texts were cut off again

        Drawing back;
        ASSERT_EQ(xtov_read(back.get(), f.stored(name).c_str(), 0), 1);
        const std::string after = dump(back.get());
        EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1);  // only the line
        // For DXF only the number of primitives is compared, not the whole dump.
        if (std::string(name) != "s.dxf") {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(back->control_texts_found, 1);
        const ZumenRecord* a = d.get();
        const ZumenRecord* b = back.get();
        for (int c = 0; c < 16; ++c) {
            EXPECT_EQ(b->pen_color[c], a->pen_color[c]) << c;
            EXPECT_EQ(b->print_pen_color[c], a->print_pen_color[c]) << c;
            EXPECT_EQ(b->pen_width[c], a->pen_width[c]) << c;
            EXPECT_EQ(b->pen_width_dot_white[c], a->pen_width_dot_white[c]) << c;
            // Half of the last written decimal is the most that rounding may cost.
            EXPECT_NEAR(b->pen_width_mili[c], a->pen_width_mili[c], 0.005) << c;
            EXPECT_EQ(b->pen_bold[c], a->pen_bold[c]) << c;
            EXPECT_EQ(b->text_back[c], 1);
            EXPECT_EQ(b->text_res[c], 40 + c);
            EXPECT_EQ(b->ank_back[c], c % 2);
            EXPECT_STREQ(b->kanji_font_name[c], a->kanji_font_name[c]);
            EXPECT_STREQ(b->ank_font_name[c], a->ank_font_name[c]);
        }
        EXPECT_EQ(b->pen_width_sw, 1);
        EXPECT_EQ(b->pen_white_width_sw, 1);
        EXPECT_EQ(b->white_outline_sw, 1);
        // Compares all nine entries although a text carries three, so it also covers the part of
        // the pattern that apply_line_style rebuilds.
        for (int s = 2; s <= 8; ++s)
            for (int k = 0; k < 9; ++k)
                EXPECT_DOUBLE_EQ(b->line_style_data[s][k], a->line_style_data[s][k]) << s << " " << k;
        EXPECT_STREQ(b->layer_name[10], a->layer_name[10]);
        EXPECT_STREQ(b->layer_name[0], "base");
        EXPECT_STREQ(b->layer_name[1], "");
        EXPECT_STREQ(b->layer_group_name[3], "group three");
        EXPECT_EQ(b->layer_color[7], 4);
        // Layer 8 is in the list as -1, which the reader skips, so the value of the new drawing
        // stays.
        EXPECT_EQ(b->layer_color[8], -1);
        EXPECT_EQ(b->layer_style[9], 3);
        EXPECT_EQ(b->paint_layer_color[2], 0x00332211);
        EXPECT_EQ(b->paint_layer_color[7], -2);
        EXPECT_EQ(b->paint_layer_color[3], -1);
    }
}

// With control_text_read off, the texts must still disappear from the list, while the settings
// stay those of a new drawing, not those in the file.
TEST(ControlTexts, ReadingWithoutApplyingKeepsTheSettings)
{
    Folder f;
    Drawing d;
    add_line(d.get(), 0, 0, 10, 10);
    customise(d.get());
    ASSERT_EQ(xtov_write(d.get(), f.stored("s.gyw").c_str(), 0, 0), 1);
    Drawing back;
    back->control_text_read = 0;
    ASSERT_EQ(xtov_read(back.get(), f.stored("s.gyw").c_str(), 0), 1);
    EXPECT_EQ(dump(back.get()), dump(d.get()));
    EXPECT_EQ(back->pen_width_sw, 0);
    EXPECT_STREQ(back->layer_name[10], "");
}

// Calls the writer alone, so the texts can be looked at before anything removes them. The line
// supplies the expected position, its lower-left corner 300, 400.
TEST(ControlTexts, TheirForm)
{
    Drawing d;
    add_line(d.get(), 300, 400, 1000, 900);
    set_name(d->layer_name[10], platform::utf8_to_cp932("壁"));  // 95 C7
    d->paint_layer_color[7] = -5;
    const int end = xtov_find_end(d.get(), 0);
    control_texts_write(d.get(), end, 200);
    std::vector<std::string> texts;
    // Steps by whole primitives from the old end to the new end marker, so each text is visited
    // once.
    for (int i = end; zumen_type16(d.get(), i) != -1; i += xtov_slot_count(d.get(), i)) {
        ASSERT_GT(zumen_type16(d.get(), i), 0);
        EXPECT_EQ(zumen_layer(d.get(), i), 200);
        EXPECT_EQ(d->slot_array[3][i], 300);  // lower-left corner of the extents
        EXPECT_EQ(d->slot_array[4][i], 400);
        EXPECT_EQ(static_cast<int16_t>(d->slot_array[1][i]), 2);  // smallest free group from 2
        EXPECT_TRUE(control_text_at(d.get(), i));
        texts.push_back(zumen_text_bytes(d.get(), i));
    }
    // The layer colours are written first, and -5 has become -2.
    EXPECT_EQ(texts.front(), "&VOQ.LayCol& 7 -2");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<~LayerName=0A95C7"), texts.end());
    // No layer has a colour above 0 here, so the whole list is left out.
    for (const std::string& t : texts) EXPECT_NE(t.rfind("<~LayerColor=", 0), 0u) << t;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<~LineStyle 4 20.000000 -1.000000 1.000000"),
              texts.end());
}

// Four texts go in and only the last may be taken. The first lacks the attributes, the second has
// them but no numbers, and the third has an old keyword, for which the values alone decide: "red"
// is no whole number.
TEST(ControlTexts, UserTextsThatLookLikeControlTextsStay)
{
    Drawing d;
    const std::string sixteen = " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16";
    add_text(d.get(), "<~PenColor=" + sixteen, 0, 0, 2500, 2500);      // ordinary attributes
    add_text(d.get(), "<~PenColor= is the pen colour", 0, 0, 1, 1, 0, 0, 8);  // control form, prose
    add_text(d.get(), "&VOQ.LayCol& red", 0, 0, 2500, 2500);
    add_text(d.get(), "<~PenColor=" + sixteen, 0, 0, 1, 1, 0, 0, 8);   // a real one
    const int last = d->last_end;
    (void)last;
    control_texts_read(d.get(), 0, 1);
    const std::string texts = dump(d.get());
    EXPECT_NE(texts.find("\"<~PenColor= 1 2"), std::string::npos);
    EXPECT_NE(texts.find("is the pen colour"), std::string::npos);
    EXPECT_NE(texts.find("&VOQ.LayCol& red"), std::string::npos);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), '\n'), 3);
    // The sixteenth number of the text that was taken, which shows that it was applied and not
    // just removed.
    EXPECT_EQ(d->pen_color[15], 16);
    EXPECT_EQ(d->control_texts_found, 1);
}

// Each text is well formed and has the control form, so all are removed even where nothing can be
// applied. That is why the dump is empty at the end.
TEST(ControlTexts, ValuesOutOfRange)
{
    Drawing d;
    auto control = [&](const std::string& text) {
        add_text(d.get(), text, 0, 0, 1, 1, 0, 0, 8);
    };
    control("<~PenColor= -1 5");              // negative: the default colour
    control("<~LineWidth= -7 3");             // below -1: -1
    control("<~KanjiFont= 99 65 66 0 7 250"); // colour 99 -> 0; switch 7 -> 0; 250 -> 0
    control("<~LayerColor=16,3,-1,15");       // 16 is out of range
    control("&VOQ.LayCol& 300 1 2 3");        // no such layer
    control_texts_read(d.get(), 0, 1);
    EXPECT_EQ(d->pen_color[0], static_cast<int32_t>(d->default_color[0]));
    EXPECT_EQ(d->pen_color[1], 5);
    EXPECT_EQ(d->pen_width[0], -1);
    // 65 and 66 are the name and the 0 ends it, so 7 and 250 are read as the switch and the last
    // value.
    EXPECT_STREQ(d->kanji_font_name[0], "AB");
    EXPECT_EQ(d->text_back[0], 0);
    EXPECT_EQ(d->text_res[0], 0);
    // 16 is skipped, not clamped to 15, so the layer keeps the -1 of a new drawing.
    EXPECT_EQ(d->layer_color[0], -1);
    EXPECT_EQ(d->layer_color[1], 3);
    EXPECT_EQ(d->layer_color[3], 15);
    EXPECT_EQ(dump(d.get()), "");
}

// Reading at the end of a drawing adds the primitives of the file but must not let its settings
// replace those of the drawing.
TEST(ControlTexts, AppendedFileTextsAreRemovedNotApplied)
{
    Folder f;
    Drawing src;
    add_line(src.get(), 0, 0, 5, 5);
    src->pen_width_sw = 1;
    ASSERT_EQ(xtov_write(src.get(), f.stored("a.gyw").c_str(), 0, 0), 1);

    Drawing d;
    add_line(d.get(), 9, 9, 10, 10);
    // control_texts_read itself stores only 0 or 1 in this flag, so a 7 that is still there
    // afterwards proves that the flag was preserved.
    d->control_texts_found = 7;
    ASSERT_EQ(xtov_read(d.get(), f.stored("a.gyw").c_str(), xtov_find_end(d.get(), 0)), 1);
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=1 color=5 style=1 link=0 (9,9)-(10,10)\n"
              "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(5,5)\n");
    // The file holds 1; 0 shows that its text was dropped without being applied.
    EXPECT_EQ(d->pen_width_sw, 0);
    EXPECT_EQ(d->control_texts_found, 7);
}

TEST(ControlTexts, HexHelpers)
{
    char buf[8];
    EXPECT_STREQ(hex_byte_text(buf, 10, 2), "0A");
    EXPECT_STREQ(hex_byte_text(buf, 0x95, 2), "95");
    EXPECT_EQ(hex_field_value("0Az9", 0, 2), 10);
    EXPECT_EQ(hex_field_value("0Az9", 2, 2), 9);  // z counts as 0
    // The missing second digit counts as 0: 15 * 16 + 0.
    EXPECT_EQ(hex_field_value("F", 0, 2), 0xF0);
}

}  // namespace
