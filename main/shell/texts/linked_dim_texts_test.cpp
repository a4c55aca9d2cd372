/*
 * Runs the linked dimension texts through the host's function table on a drawing that the fixture
 * sets up for each test. The tests draw lines and texts with small helpers, link or write texts
 * through the table, then read slots, link codes and strings back. Primitives are indices into the
 * drawing's list, and a rewrite moves a text to another index, so after one the tests compare the
 * strings in the list or look for the text again. A null drawing argument stands for the current
 * one, which is z.
 */
#include "main/shell/texts/linked_dim_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_test_support.h"
#include "main/host/table/xproc_fill.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/texts/text_param_keywords.h"

namespace {

class LinkedTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_add_table_filler(shell_fill_callback_slots);
        ASSERT_EQ(install.start(), 1);
        x = host_xval();
        z = host_current_drawing();
        t = host_xproc();
        ASSERT_NE(z, nullptr);
        z->plot_scale = 1;
        z->print_scale = 100;
        notices = 0;
        t->play_notice_sound = [] { ++notices; };
        set = t->textparam_new(nullptr);
        set->wzumen = 20;
        set->hzumen = 30;
        set->layer = 2;
        set->group = 5;
        set->colour = 3;
        set->line_style = 1;
    }
    // The set came from the table's textparam_new, so it is freed through the same table before
    // the install is stopped.
    void TearDown() override
    {
        t->textparam_free(set);
        install.stop();
        host_remove_table_filler(shell_fill_callback_slots);
    }
    int line(double x1, double y1, double x2, double y2)
    {
        return xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, 1, 1, 1, 1);
    }
    int text(const char* s, double px, double py, int kind = -1)
    {
        // The numbers are width 20, height 30, spacing 0, rotation 15, slant 0, mode 1, layer 4,
        // group 6, colour 2 and style 1.
        return xtov_set_text(z, nullptr, 0, 0, s, kind, px, py, 20, 30, 0, 15, 0, 1, 4, 6, 2, 1);
    }
    unsigned code(int i) const { return pw::link_of(z, i); }
    std::string words(int i) const { return zumen_text_bytes(z, i); }
    // The live texts of the drawing as "string@x,y" in list order.
    std::string texts() const
    {
        std::string out;
        // Stops at the end marker and passes over free slots. The order matters to the callers: a
        // text rewritten by an update pass comes after the ones that were there before.
        for (int i = 0; i < z->mat && zumen_type16(z, i) != -1; ++i) {
            if (zumen_type16(z, i) <= 0) continue;
            const int k = zumen_kind(z, i);
            if (k != KIND_TEXT_SB && k != KIND_TEXT_DB) continue;
            out += words(i) + "@" + std::to_string(z->slot_array[3][i]) + "," +
                   std::to_string(z->slot_array[4][i]) + " ";
        }
        return out;
    }

    host_test::TempInstall install;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;
    Xproc* t = nullptr;
    TextParamSet* set = nullptr;
    // Static because the notice function is a lambda without captures and cannot reach the fixture
    // object. It outlives a single test, so SetUp puts it back to 0.
    static inline int notices = 0;
};

TEST_F(LinkedTexts, TextAnglesReadFromTheLeftOrFromBelow)
{
    struct Case {
        double x2, y2;  // from (0, 0), stored units (y downwards)
        double limit;
        double angle;
    } cases[] = {
        {-1000, 0, -1, 0},        // right to left
        {0, 1000, -1, 90},        // vertical
        {-866, -500, -1, -30},    // 150 degrees: turned over
        {-500, -867, -1, 119.97}, // just below the limit
        {0, 1000, 90, 90},        // exactly at the limit stays
        {-985, -174, 180, 170},   // the widest limit keeps it
        {-985, -174, 500, -10},   // out of range: 120
    };
    // As y grows downwards, (-866, -500) points up and left at 150 degrees. Limit -1 means 120 and
    // the range (-60, 120], so the angle becomes 150 - 180 = -30. With limit 90 the downward line
    // is at -90, just outside (-90, 90], and turns to 90.
    for (const Case& c : cases) {
        const int l = line(0, 0, c.x2, c.y2);
        const int made = t->dim_place_text_on_line(nullptr, nullptr, set, l, c.limit);
        ASSERT_GE(made, 0);
        EXPECT_NEAR(set->azumen, c.angle, 0.05) << c.x2 << "," << c.y2;
    }
    // The text keeps the angle; the set turned back reads 330.
    set->azumen = -30;
    t->textparam_keyword_op("MakeReal", set, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(set->areal, 330);
}

TEST_F(LinkedTexts, TheTextShowsTheLengthAboveTheMidpoint)
{
    z->plot_scale = 0.5;
    // 2469 units at 0.5 make 1234.5, a half that marume 1 takes up to 1235 where cutting off would
    // give 1234.
    const int l = line(0, 0, 2469, 0);  // 1234.5 mm
    set->marume = 1;
    set->keta = 0;
    set->unit = 2;       // reset by the writer
    set->maru_type = 1;  // reset by the writer
    const int made = t->dim_place_text_on_line(nullptr, nullptr, set, l, -1);
    ASSERT_GE(made, 0);
    EXPECT_EQ(words(made), "1235");
    EXPECT_EQ(set->unit, 0);
    EXPECT_EQ(set->maru_type, 0);
    EXPECT_EQ(x->last_written, made);
    EXPECT_EQ(zumen_kind(z, made), KIND_TEXT_SB);
    // Lifted 3 mm on paper at 1/50: 300 units at half a millimetre.
    const int l2 = line(0, 1000, 2000, 1000);
    set->umode = 1;
    set->ureal = 3;
    set->print_size_sw = 1;
    z->print_scale = 50;
    const int lifted = t->dim_place_text_on_line(nullptr, nullptr, set, l2, -1);
    ASSERT_GE(lifted, 0);
    EXPECT_EQ(z->slot_array[3][lifted], 1000);
    EXPECT_EQ(z->slot_array[4][lifted], 1000 - 300);
    // Size and attributes are the set's.
    EXPECT_EQ(z->slot_array[1][lifted + 1], 20);
    EXPECT_EQ(z->slot_array[2][lifted + 1], 30);
    EXPECT_EQ(pw::group_of(z, lifted), 5);
}

TEST_F(LinkedTexts, TextsOfOneLineShareItsCode)
{
    const int a = line(0, 0, 100, 0);
    const int b = line(0, 100, 300, 100);
    // The first write gives the bare line a code, the second finds it there and uses it again, and
    // line b then gets the next free one.
    const int t1 = t->dim_write_linked_text(nullptr, nullptr, set, a);
    const int t2 = t->dim_write_linked_text(nullptr, nullptr, set, a);
    const int t3 = t->dim_write_linked_text(nullptr, nullptr, set, b);
    ASSERT_GE(t1, 0);
    ASSERT_GE(t2, 0);
    ASSERT_GE(t3, 0);
    EXPECT_EQ(code(a), 1u);
    EXPECT_EQ(code(t1), 1u);
    EXPECT_EQ(code(t2), 1u);
    EXPECT_EQ(code(b), 2u);
    EXPECT_EQ(code(t3), 2u);
    EXPECT_EQ(words(t3), "300");
    // Not a line: nothing written.
    EXPECT_EQ(t->dim_write_linked_text(nullptr, nullptr, set, t1), -1);
    EXPECT_EQ(x->last_written, -1);
    EXPECT_EQ(t->dim_write_linked_text(nullptr, nullptr, set, -5), -1);
}

TEST_F(LinkedTexts, WhenEveryCodeIsTakenTheTextIsWrittenUnlinked)
{
    // Takes up the whole range from 1 to 65534, the highest code new_link_code gives out, so none
    // is left for the bare line.
    for (int c = 1; c <= 65534; ++c) {
        const int l = line(0, c, 10, c);
        ASSERT_GE(l, 0);
        xtov_set_link_attribute(z, l, c, 0, 0, 0, 0, 0, 0);
    }
    const int bare = line(0, -50, 40, -50);
    const int made = t->dim_write_linked_text(nullptr, nullptr, set, bare);
    ASSERT_GE(made, 0);
    EXPECT_EQ(words(made), "40");
    EXPECT_EQ(code(made), 0u);
    EXPECT_EQ(code(bare), 0u);
    EXPECT_EQ(notices, 1);
    // Linking asks for a new code too: refused, nothing changed.
    const int other = text("9", 0, 0);
    // The two calls differ here: writing goes on without a link, while linking has nothing else to
    // do and refuses. Both sound the notice, hence the count of 2.
    EXPECT_EQ(t->dim_link_text(nullptr, 0, bare, other, 1, 0, 0, 0, 0, -1, 0), -1);
    EXPECT_EQ(code(other), 0u);
    EXPECT_EQ(notices, 2);
}

TEST_F(LinkedTexts, UpdatingRewritesKindFiveTextsWithTheNewLength)
{
    const int l = line(0, 0, 1000, 0);
    const int sb = text("old", 500, -40, 5);
    const int db = text("\x82\x50", 500, 40, 6);  // １ as a double-byte text
    ASSERT_EQ(zumen_kind(z, db), KIND_TEXT_DB);
    // Rounding 1, two decimals and a comma, under a new code. The double-byte text then joins by
    // passing that code, as another -1 would give the line a different one.
    EXPECT_GE(t->dim_link_text(nullptr, 0, l, sb, 1, 2, 1, 0, 0, -1, 0), 0);
    t->dim_link_text(nullptr, 0, l, db, 1, 0, 0, 0, 0, static_cast<int>(code(l)), 0);
    const int32_t sb_word2 = z->slot_array[2][sb];
    const int32_t sb_word6 = z->slot_array[6][sb + 1];
    // The line is moved out to 1234.5 units.
    z->slot_array[5][l] = 1234;
    z->slot_array[6][l] = 0;
    ASSERT_EQ(t->dim_update_linked_texts(nullptr, l, l, 1, 0), 1);
    // 1234 at scale 1 with two decimals and a comma gives 1,234.00. The double-byte text is linked
    // too but stays as it is, and it comes first now because the new text lies behind it.
    EXPECT_EQ(texts(), "\x82\x50@500,40 1,234.00@500,-40 ");  // the old text gone
    int fresh = -1;
    for (int i = 0; i < z->mat && zumen_type16(z, i) != -1; ++i)
        if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == KIND_TEXT_SB) fresh = i;
    ASSERT_GT(fresh, sb);
    EXPECT_EQ(z->slot_array[2][fresh], sb_word2);
    EXPECT_EQ(z->slot_array[6][fresh + 1], sb_word6);
    EXPECT_EQ(z->slot_array[1][fresh + 1], 20);
    EXPECT_EQ(z->slot_array[4][fresh + 1], 15000000);  // 15 degrees
    EXPECT_EQ(code(fresh), code(l));
    // The pass over the text finds its line the same way.
    z->slot_array[5][l] = 2000;
    // Only the text is in the range. The index found above is needed, since sb no longer names a
    // live text.
    t->dim_update_linked_texts(nullptr, fresh, fresh, 1, 0);
    EXPECT_EQ(texts(), "\x82\x50@500,40 2,000.00@500,-40 ");
    EXPECT_EQ(drawing_dump(z).find("end marker"), std::string::npos);
}

TEST_F(LinkedTexts, ARefusedConfirmationKeepsTheOldText)
{
    const int l = line(0, 0, 100, 0);
    const int sb = text("old", 50, 0, 5);
    t->dim_link_text(nullptr, 0, l, sb, 0, 0, 0, 0, 0, -1, 0);
    // An answer other than 1 counts as a refusal. The lambda asks host_xval() because it captures
    // nothing and cannot use x.
    t->prompt_wait_current = [] {
        host_xval()->input_result = 2;
        return 0;
    };
    // 77 is where the search for free slots starts, and a refusal hands it back unchanged after
    // the trial copy is deleted.
    EXPECT_EQ(t->host_update_length_text(nullptr, l, sb, 77, 1), 77);
    EXPECT_EQ(texts(), "old@50,0 ");
    EXPECT_EQ(code(sb), code(l));
    t->prompt_wait_current = [] {
        host_xval()->input_result = 1;
        return 0;
    };
    EXPECT_GT(t->host_update_length_text(nullptr, l, sb, -1, 1), 0);
    EXPECT_EQ(texts(), "100@50,0 ");
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(LinkedTexts, RemovingLinksKeepsFormatsAndWholeGroups)
{
    const int l = line(0, 0, 100, 0);
    const int a = text("a", 0, 0, 5);
    const int b = text("b", 0, 0, 5);
    t->dim_link_text(nullptr, 0, l, a, 1, 3, 1, 0, 1, -1, 0);
    const int32_t format = z->slot_array[6][a + 1];
    t->dim_update_linked_texts(nullptr, l, a, 0, 0);
    EXPECT_EQ(code(l), 0u);
    EXPECT_EQ(code(a), 0u);
    EXPECT_EQ(z->slot_array[6][a + 1], format);
    // A whole group under a code above 32767 (compared unsigned).
    const int l2 = line(0, 10, 100, 10);
    // 40000 has the top one of its 16 bits set. Read as a signed value it would be -25536 and no
    // longer match the code of the group.
    t->dim_link_text(nullptr, 0, l2, a, 1, 0, 0, 0, 0, 40000, 0);
    t->dim_link_text(nullptr, 0, l2, b, 1, 0, 0, 0, 0, 40000, 0);
    ASSERT_EQ(code(b), 40000u);
    EXPECT_EQ(t->link_remove(nullptr, l2), 1);
    EXPECT_EQ(code(l2), 0u);
    EXPECT_EQ(code(a), 0u);
    EXPECT_EQ(code(b), 0u);
    // A text alone loses its code and its format.
    t->dim_link_text(nullptr, 0, l2, a, 1, 2, 0, 0, 0, -1, 0);
    // Only the text is unlinked here; line l2 keeps its code.
    EXPECT_EQ(t->link_remove(nullptr, a), 1);
    EXPECT_EQ(static_cast<uint32_t>(z->slot_array[6][a + 1]) >> 16, 0u);
    const int arc = xtov_set_arc(z, nullptr, 0, 0, 0, 0, 10, 0, 90, 1, 1, 1, 1);
    EXPECT_EQ(t->link_remove(nullptr, arc), 0);
}

TEST_F(LinkedTexts, LinkAttributesOfLinesAndTexts)
{
    const int l = line(0, 0, 100, 0);
    const int a = text("a", 0, 0, 5);
    t->dim_link_text(nullptr, 0, l, a, 1, 4, 1, 0, 1, 12, 0);
    int c = -1, decimals = -1, zero_drop = -1, comma = -1, rounding = -1;
    EXPECT_EQ(t->link_attributes_get_text(nullptr, a, &c, &decimals, &zero_drop, &comma, &rounding), 1);
    EXPECT_EQ(c, 12);
    EXPECT_EQ(decimals, 4);
    EXPECT_EQ(zero_drop, 1);
    EXPECT_EQ(comma, 1);
    EXPECT_EQ(rounding, 1);
    // Negative values keep what is stored.
    EXPECT_EQ(t->link_attributes_set_text(nullptr, a, -1, -1, 0, -1, -1, -1), 1);
    t->link_attributes_get_text(nullptr, a, &c, &decimals, &zero_drop, &comma, &rounding);
    EXPECT_EQ(c, 12);
    EXPECT_EQ(decimals, 4);
    EXPECT_EQ(zero_drop, 0);
    EXPECT_EQ(comma, 1);
    // A line hands out only its code.
    decimals = -7;
    EXPECT_EQ(t->link_attributes_get_text(nullptr, l, &c, &decimals, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(c, 12);
    EXPECT_EQ(decimals, -7);
    const int arc = xtov_set_arc(z, nullptr, 0, 0, 0, 0, 10, 0, 90, 1, 1, 1, 1);
    EXPECT_EQ(t->link_attributes_get_text(nullptr, arc, &c, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(t->link_attributes_set_text(nullptr, arc, 3, 0, 0, 0, 0, 0), 0);
}

TEST_F(LinkedTexts, CopiesGetCodesOfTheirOwn)
{
    const int l = line(0, 0, 100, 0);
    const int a = text("100", 50, 0, 5);
    t->dim_link_text(nullptr, 0, l, a, 0, 0, 0, 0, 0, -1, 0);
    // The copies lie from this index on, and the originals before it must keep their code.
    const int start = xtov_find_end(z, 0);
    // A copy at the end of the list carries the same code.
    const int l2 = line(0, 50, 200, 50);
    const int a2 = text("100", 50, 50, 5);
    // Word 2 holds the link in its high half, so copying it puts the copies into the original
    // group. An update of l2 in that state would rewrite the text of l as well.
    z->slot_array[2][l2] = z->slot_array[2][l];
    z->slot_array[2][a2] = z->slot_array[2][a];
    EXPECT_EQ(t->link_code_renumber_new(nullptr, start), 1);
    EXPECT_NE(code(l2), code(l));
    EXPECT_NE(code(l2), 0u);
    EXPECT_EQ(code(a2), code(l2));
    EXPECT_EQ(code(a), code(l));
    // The copy now follows its own line.
    t->dim_update_linked_texts(nullptr, l2, l2, 1, 0);
    EXPECT_EQ(texts(), "100@50,0 200@50,50 ");
}

TEST_F(LinkedTexts, WrongKindsAreRefused)
{
    const int l = line(0, 0, 100, 0);
    const int a = text("a", 0, 0, 5);
    // Line and text are swapped. The kinds are checked before a code is taken, so the line stays
    // unlinked.
    EXPECT_EQ(t->dim_link_text(nullptr, 1, a, l, 1, 0, 0, 0, 0, -1, 0), -1);
    EXPECT_EQ(x->last_written, -1);
    EXPECT_EQ(code(l), 0u);
    EXPECT_EQ(t->host_update_length_text(nullptr, a, l, -1, 0), -1);
    // With rewrite 1 the rewritten copy's index comes back.
    const int made = t->dim_link_text(nullptr, 1, l, a, 1, 1, 0, 0, 0, -1, 0);
    EXPECT_GE(made, 0);
    EXPECT_EQ(x->last_written, made);
    EXPECT_EQ(texts(), "100.0@0,0 ");
}

}  // namespace
