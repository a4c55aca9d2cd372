#include "main/shell/selection/select_by_mode.h"

#include <functional>

#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/gyw_file.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/selection/selection_block.h"
#include "main/shell/selection/selection_test_support.h"
#include "platform/text/cp932.h"

namespace {

using selection_test::SelectionSession;

// The fixture (world units, one per pixel):
//   A (100,100)-(200,100)  layer 1, group 10, colour 1
//   B (120,200)-(180,200)  layer 2, group 10, colour 2
//   C (300,100)-(400,100)  layer 1, group 20, colour 1
//   E (20,150)-(320,150)   layer 3, group 30, colour 3: passes through the
//                          box (50,50)-(250,250) with both ends outside
//   F circle (500,400) r 30, layer 2, group 20, colour 1
//   G (60,240)-(90,240)    layer 4, group 40, colour 2
class SelectByMode : public SelectionSession {
protected:
    void SetUp() override
    {
        SelectionSession::SetUp();
        write_fixture();
    }
    void write_fixture()
    {
        clear_drawing();
        line('A', 100, 100, 200, 100, 1, 10, 1);
        line('B', 120, 200, 180, 200, 2, 10, 2);
        line('C', 300, 100, 400, 100, 1, 20, 1);
        line('E', 20, 150, 320, 150, 3, 30, 3);
        circle('F', 500, 400, 30, 2, 20, 1);
        line('G', 60, 240, 90, 240, 4, 40, 2);
        whole = s.dump();
    }
    void select() { host_xproc()->select_by_mode(); }
    std::string whole;
};

struct ModeCase {
    const char* what;
    int type;
    std::function<void(host_test::ScriptedSession&, Xval*)> script;
    const char* chosen;
};

TEST_F(SelectByMode, EachTypeChoosesItsPrimitives)
{
    const ModeCase cases[] = {
        {"single primitive", 0, [](auto& s, Xval*) { s.click(150, 200); }, "B"},
        {"area", 1, [](auto& s, Xval*) { s.click(50, 50).click(250, 250); }, "ABG"},
        {"area, second corner cancelled and given again", 1,
         [](auto& s, Xval*) { s.click(50, 50).right_click().click(50, 50).click(250, 250); }, "ABG"},
        {"crossing line", 4, [](auto& s, Xval*) { s.click(110, 50).click(110, 300); }, "AE"},
        {"crossing window: inside and through, not outside", 5,
         [](auto& s, Xval*) { s.click(250, 250).click(50, 50); }, "ABEG"},
        {"group by pick", 2, [](auto& s, Xval*) { s.click(350, 100); }, "CF"},
        {"group by number", 3,
         [](auto& s, Xval* x) {
             x->TAGSEG = 10;
             s.click(0, 0).click(0, 0);  // the number, then the forced confirmation
         },
         "AB"},
        {"unused group number", 3, [](auto& s, Xval* x) { x->TAGSEG = 99; s.click(0, 0); }, ""},
        {"layer by pick", 6, [](auto& s, Xval*) { s.click(150, 100); }, "AC"},
        {"layer by number", 7,
         [](auto& s, Xval* x) {
             x->TAGLAY = 2;
             s.click(0, 0).click(0, 0);  // the number, then the forced confirmation
         },
         "BF"},
        {"a pick of nothing", 2, [](auto& s, Xval*) { s.click(600, 20); }, ""},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_fixture();
        fresh_script();
        x->TAGMD = c.type;
        c.script(s, x);
        select();
        EXPECT_EQ(block(), c.chosen);
        EXPECT_TRUE(script_used());
        // The block stays part of the drawing: every walk passes its marker.
        EXPECT_EQ(letters_from(0), "ABCEFG");
    }
}

TEST_F(SelectByMode, MarkersExtentsAndPrompt)
{
    xval_set_text(x->command_title, platform::utf8_to_cp932("消去"));
    x->TAGMD = 1;
    s.click(50, 50).click(250, 250);
    select();
    ASSERT_EQ(block(), "ABG");
    EXPECT_EQ(z->slot_array[0][x->block_first], kSelectionBlockMarker);
    EXPECT_EQ(zumen_type16(z, x->block_last), -1);
    EXPECT_EQ(x->block_last - x->block_first, 4);
    const double extents[4] = {60, 100, 200, 240};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(x->selection_rect[k], extents[k]) << k;
        EXPECT_EQ(z->last_selection[k], extents[k]) << k;
    }
    const double corners[4] = {50, 50, 250, 250};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(x->selection_points[k], corners[k]) << k;
    EXPECT_EQ(xval_text(x->prompt_text), platform::utf8_to_cp932("消去図形 範囲指定 終点(+CTRL=ｽﾅｯﾌﾟ)"));
}

TEST_F(SelectByMode, ATypeOutsideTheRangeIsAnAreaAndIsStored)
{
    x->TAGMD = 12;
    s.click(50, 50).click(250, 250);
    select();
    EXPECT_EQ(x->TAGMD, 1);
    EXPECT_EQ(block(), "ABG");
}

TEST_F(SelectByMode, NarrowingByColourKeepsThatColourOnAnyLayer)
{
    x->TAGMD = 1;
    x->TAG_C = 1;
    s.click(50, 50).click(250, 250).click(150, 200);  // B, colour 2, is the reference
    select();
    EXPECT_EQ(block(), "BG");  // layers 2 and 4
    // A, left out, is still in the drawing.
    EXPECT_EQ(letters_from(0), "ABCEFG");
    EXPECT_EQ(z->by_color, -1);
    EXPECT_EQ(z->by_kind, -1);
}

TEST_F(SelectByMode, NarrowingByLayerAndACancelledNarrowingSelectsAgain)
{
    x->TAGMD = 1;
    x->TAG_L = 1;
    // A cancelled reference pick starts over; the second area is narrowed
    // to the layer of A.
    s.click(50, 50).click(250, 250).right_click();
    s.click(50, 50).click(450, 250).click(150, 100);
    select();
    EXPECT_EQ(block(), "AC");
    EXPECT_EQ(letters_from(0), "ABCEFG");
}

TEST_F(SelectByMode, ConfirmationModeZeroStillAsksForLayerNumbers)
{
    x->TAGMD = 7;
    x->TAGLAY = 2;
    x->TAGCH = 0;
    // The number, a refusal, then the number again and yes.  Without the
    // question the right click would cancel the second prompt.
    s.click(0, 0).right_click().click(0, 0).click(0, 0);
    select();
    EXPECT_EQ(block(), "BF");
    EXPECT_EQ(x->input_result, 1);
}

TEST_F(SelectByMode, ACancelEndsWithAnEmptyBlockAndTheKindMaskReset)
{
    x->TAGMD = 1;
    z->by_command = 2;
    s.right_click();
    select();
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(block(), "");
    EXPECT_EQ(z->by_command, -1);
    EXPECT_EQ(s.dump(), whole);
}

// A block marker never reaches a file: the block's primitives are written
// as part of the drawing and read back without the marker.
TEST_F(SelectByMode, AFileWrittenDuringASelectionHasNoBlockMarker)
{
    x->TAGMD = 1;
    s.click(50, 50).click(250, 250);
    select();
    ASSERT_EQ(block(), "ABG");
    std::string bytes;
    ASSERT_TRUE(gyw_write_bytes(z, 0, false, bytes));
    ZumenHandle h = ymor_open();
    ZumenRecord* back = ymor_lock(h);
    ASSERT_EQ(gyw_read_bytes(back, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0), 1);
    for (int i = 0; i <= back->mat && zumen_type16(back, i) != -1; ++i)
        EXPECT_NE(zumen_type16(back, i), -2) << i;
    EXPECT_EQ(drawing_dump(back), drawing_dump(z));
    ymor_unlock(h);
    ymor_close(h);
}

}  // namespace
