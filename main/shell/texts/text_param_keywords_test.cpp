/*
 * Exercises the keyword operation on a text parameter set through the host's function table, so
 * the shell's slot filler is tested along with the code behind it. The fixture starts a temporary
 * installation, takes its current drawing and makes one zero-filled set, which `op` works on. The
 * size tests set the drawing's scales first, because the expected stored sizes follow from them.
 * The settings tests use one file in a scratch folder, and the last test writes a text into the
 * drawing and copies its values into the set by flag bits.
 */
#include "main/shell/texts/text_param_keywords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "main/base/host_strings.h"
#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_test_support.h"
#include "main/host/table/xproc_fill.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/texts/text_param_set.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

// gtest builds a new fixture object for every test, so fields set in one test do not reach the
// next.
class TextParamKeywords : public ::testing::Test {
protected:
    // The filler is registered before the installation starts and the table is used after it,
    // since the set itself is made through one of the filled slots.
    void SetUp() override
    {
        host_add_table_filler(shell_fill_callback_slots);
        ASSERT_EQ(install.start(), 1);
        z = host_current_drawing();
        ASSERT_NE(z, nullptr);
        t = host_xproc();
        set = t->textparam_new(nullptr);
        ASSERT_NE(set, nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the set is freed through the table while the installation
        // is still running.
        t->textparam_free(set);
        install.stop();
        host_remove_table_filler(shell_fill_callback_slots);
    }
    // Works on the fixture's set; a test that needs a second set or a null one calls the table
    // slot directly.
    int op(const char* keyword, const char* a = nullptr, const char* b = nullptr)
    {
        return t->textparam_keyword_op(keyword, set, a, b);
    }
    host_test::TempInstall install;
    platform::test::ScratchFolder folder;
    // Built from `folder`, so it must stay declared after it: members are initialised in
    // declaration order.
    std::string ini = platform::to_stored_path(folder / "TEXTS.INI");
    ZumenRecord* z = nullptr;
    Xproc* t = nullptr;
    TextParamSet* set = nullptr;
};

TEST_F(TextParamKeywords, ConversionsFoldAnglesAndLimitTheSlant)
{
    struct Case {
        double sreal, areal;
        // A slant is limited on the side it leans to: 200 is the same as -160, which is cut to -80
        // and stored as 280. `sreal_after` checks that MakeTov also writes the limited slant back
        // to the real field.
        double szumen, azumen, sreal_after;
    } cases[] = {
        {100, -90, 80, 270, 80},   // slant beyond 80 degrees; a negative rotation
        {200, 360, 280, 360, 280}, // a full turn stays a full turn
        {-30, 720, 330, 360, 330},
        {45, 0, 45, 0, 45},
    };
    z->plot_scale = 1;
    for (const Case& c : cases) {
        set->sreal = c.sreal;
        set->areal = c.areal;
        EXPECT_EQ(op("maketov"), 1);  // without regard to case
        EXPECT_DOUBLE_EQ(set->szumen, c.szumen) << c.sreal;
        EXPECT_DOUBLE_EQ(set->azumen, c.azumen) << c.areal;
        EXPECT_DOUBLE_EQ(set->sreal, c.sreal_after) << c.sreal;
    }
}

TEST_F(TextParamKeywords, PaperSizesFollowTheDrawingScaleBothWays)
{
    // A paper size is multiplied by the print scale and divided by the plot scale: 2.5 * 50 /
    // 0.001 = 125000. The negative offset takes the same path and keeps its sign.
    z->plot_scale = 0.001;
    z->print_scale = 50;
    set->print_size_sw = 1;
    set->hreal = 2.5;
    set->wreal = 2;
    set->ureal = -1;
    op("MakeTov");
    EXPECT_EQ(set->hzumen, 125000);
    EXPECT_EQ(set->wzumen, 100000);
    EXPECT_EQ(set->uzumen, -50000);
    // Cleared so that the values checked next can come only from the stored sizes: 125000 * 0.001
    // / 50 = 2.5.
    set->hreal = set->wreal = set->ureal = 0;
    op("MakeReal");
    EXPECT_DOUBLE_EQ(set->hreal, 2.5);
    EXPECT_DOUBLE_EQ(set->wreal, 2);
    EXPECT_DOUBLE_EQ(set->ureal, -1);
    // Drawing sizes ignore the scale; a missing scale becomes 1/100.
    set->print_size_sw = 0;
    z->print_scale = 0;
    // The height is now 2.5 / 0.001 = 2500, with no print scale in it, yet the scale of 0 is still
    // replaced by 100 in the drawing.
    op("MakeTov");
    EXPECT_EQ(set->hzumen, 2500);
    EXPECT_EQ(z->print_scale, 100);
    // A zero-filled set gives zero sizes.
    TextParamSet* empty = t->textparam_new(nullptr);
    t->textparam_keyword_op("MakeTov", empty, nullptr, nullptr);
    EXPECT_EQ(empty->hzumen, 0);
    EXPECT_EQ(empty->wzumen, 0);
    t->textparam_free(empty);
}

TEST_F(TextParamKeywords, NullSetsAndUnknownKeywords)
{
    EXPECT_EQ(t->textparam_keyword_op("MakeTov", nullptr, nullptr, nullptr), 0);
    // A real height of 7 would give a stored height other than 0 if any conversion ran, so the 0
    // below shows that the unknown keyword left the set alone although it returned 1.
    set->hreal = 7;
    EXPECT_EQ(op("Nonsense"), 1);
    EXPECT_EQ(set->hzumen, 0);
}

TEST_F(TextParamKeywords, AMissingSectionGivesTheDefaults)
{
    platform::test::write_text(folder / "TEXTS.INI", "[other]\nhreal=5\n");
    // Values that differ from the defaults, to show that GetINI overwrites what the set held when
    // the section is not found, and does not take hreal=5 from the other section.
    set->hreal = 3;
    set->moji_type = 6;
    EXPECT_EQ(op("GetINI", ini.c_str(), "C251"), 1);
    EXPECT_EQ(set->hreal, 100);
    EXPECT_EQ(set->wreal, 100);
    EXPECT_EQ(set->moji_type, 0);
    ASSERT_NE(set->set_string, nullptr);
    EXPECT_STREQ(set->set_string, "Quorvel-CAD");
    // An int key takes the number truncated towards zero.
    platform::test::write_text(folder / "TEXTS.INI", "[C251]\noreal=4.7\nketa=-2.9\n");
    // Rounding down would turn -2.9 into -3, so the expected -2 tells truncation towards zero
    // apart from it.
    op("GetINI", ini.c_str(), "C251");
    EXPECT_EQ(set->oreal, 4);
    EXPECT_EQ(set->keta, -2);
    EXPECT_EQ(set->ozumen, 4);  // and then MakeTov
}

TEST_F(TextParamKeywords, SettingsRoundTripEveryKeyedField)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(29);
    std::uniform_int_distribution<int> ints(-100000, 100000);
    std::uniform_real_distribution<double> reals(-5000, 5000);
    TextParamSet* back = t->textparam_new(nullptr);
    int32_t* int_fields[] = {&set->hmode, &set->wmode, &set->dmode, &set->amode, &set->smode,
                             &set->omode, &set->oreal, &set->umode, &set->rmode, &set->imode,
                             &set->tagm_axis, &set->tagm_dist, &set->tagm_area, &set->tagm_angle,
                             &set->link_code, &set->unit, &set->marume, &set->keta, &set->kanma,
                             &set->toru, &set->make_moji, &set->moji_type, &set->area_close,
                             &set->replace, &set->option, &set->kind, &set->print_size_sw,
                             &set->disp_mode, &set->kiroku_number, &set->kiroku_sw,
                             &set->kakutyou_sw, &set->tateyoko, &set->old_tateyoko, &set->tmode,
                             &set->kakunin, &set->maru_type, &set->hudou_sw};
    // `areal` is among these and may lie far outside 0..360, so the MakeTov that ends GetINI must
    // fold the stored angle and leave the real one as read. `sreal` is left out because MakeTov
    // does change it.
    double* real_fields[] = {&set->hreal, &set->wreal, &set->dreal, &set->areal, &set->ureal,
                             &set->rreal, &set->last_length, &set->sum_length, &set->sum_area,
                             &set->last_angle};
    for (int32_t* f : int_fields) *f = ints(random);
    // Three decimals keep the number short as decimal text, so the comparison does not hang on the
    // last binary digits.
    for (double* f : real_fields) *f = std::round(reals(random) * 1000) / 1000;
    set->sreal = 45.5;  // within the slant limit, so it comes back as written
    set->set_string = host_string_assign(set->set_string, "\x95\xB6\x8E\x9A abc", nullptr, 0);  // 文字 abc
    EXPECT_EQ(op("SetINI", ini.c_str(), "Round"), 1);
    z->print_scale = 100;
    ASSERT_EQ(t->textparam_keyword_op("GetINI", back, ini.c_str(), "Round"), 1);
    for (int32_t* f : int_fields) {
        // Both sets have the same type, so the distance of a field from the start of `set` finds
        // the same field in `back`. It also names the field in a failure message.
        const size_t offset = reinterpret_cast<char*>(f) - reinterpret_cast<char*>(set);
        EXPECT_EQ(*reinterpret_cast<int32_t*>(reinterpret_cast<char*>(back) + offset), *f) << "offset " << offset;
    }
    for (double* f : real_fields) {
        const size_t offset = reinterpret_cast<char*>(f) - reinterpret_cast<char*>(set);
        EXPECT_DOUBLE_EQ(*reinterpret_cast<double*>(reinterpret_cast<char*>(back) + offset), *f)
            << "offset " << offset;
    }
    EXPECT_DOUBLE_EQ(back->sreal, 45.5);
    EXPECT_STREQ(back->set_string, set->set_string);
    // The file holds one section of key lines.
    const std::string text = platform::test::read_text(folder / "TEXTS.INI");
    EXPECT_NE(text.find("[Round]"), std::string::npos) << text;
    EXPECT_NE(text.find("set_string=\x95\xB6\x8E\x9A abc"), std::string::npos) << text;
    t->textparam_free(back);
}

TEST_F(TextParamKeywords, GetAtrCopiesATextByFlags)
{
    z->plot_scale = 0.5;
    z->print_scale = 100;
    // The low byte of the flags is the origin code and bit 8 the vertical flag, so 5 | (1 << 8)
    // should come back as ozumen 5 and tateyoko 1.
    const int text = xtov_set_text(z, nullptr, 0, 0, "12.5", -1, 300, 400, 8, 10, 2, 30, 10,
                                   5 | (1 << 8), 7, 3, 4, 2);
    ASSERT_GE(text, 0);
    // Gives the text its link code 321 and the number-format parts that the second GetAtr has to
    // unpack.
    xtov_set_link_attribute(z, text, 321, 1, 1, 0, 2, 1, 3);
    set->source_index = text;
    // Flag 1 asks for kTextCopySize alone; link code and layer must keep the 0 of a new set.
    op("GetAtr", "1");
    EXPECT_EQ(set->wzumen, 8);
    EXPECT_EQ(set->hzumen, 10);
    EXPECT_EQ(set->dzumen, 2);
    EXPECT_DOUBLE_EQ(set->azumen, 30);
    EXPECT_DOUBLE_EQ(set->szumen, 10);
    EXPECT_EQ(set->ozumen, 5);
    EXPECT_DOUBLE_EQ(set->hreal, 5);  // 10 units of half a millimetre
    EXPECT_EQ(set->link_code, 0);     // not asked for
    EXPECT_EQ(set->layer, 0);
    // 30 = 2 + 4 + 8 + 16, that is every group except the sizes copied above.
    op("GetAtr", "30");  // format, attributes, link, point
    EXPECT_EQ(set->marume, 1);
    EXPECT_EQ(set->kanma, 1);
    EXPECT_EQ(set->toru, 0);
    EXPECT_EQ(set->maru_type, 2);
    EXPECT_EQ(set->unit, 1);
    EXPECT_EQ(set->keta, 3);
    EXPECT_EQ(set->tateyoko, 1);
    EXPECT_EQ(set->layer, 7);
    EXPECT_EQ(set->group, 3);
    EXPECT_EQ(set->colour, 4);
    EXPECT_EQ(set->line_style, 2);
    EXPECT_EQ(set->link_code, 321);
    EXPECT_EQ(set->text_x, 300);
    EXPECT_EQ(set->text_y, 400);
}

}  // namespace
