// LAY2COL in a host: colours given by layer, layers given by colour, the
// memories in the settings file and the switch between the two modes; and
// the memory loaders apart from a host.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/text/cp932.h"
#include "plugins/utility/laytools/batch/batch_memories.h"
#include "plugins/utility/laytools/laytools_test_support.h"

namespace {

using laytools_test::LaytoolsTest;

class BatchChange : public LaytoolsTest {
protected:
    // A cell of the panel of `rows` rows and `columns` columns opened at
    // the pointer (where the last run was left), in view pixels.
    void click_cell(int rows, int columns, double column, double row, int button = 1)
    {
        const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
        int left = pointer_x + 2, top = pointer_y + 2;
        screen_rect_clamp_to_view(&left, &top, columns * cw, rows * rh);
        s.input().click_pixel(static_cast<int>(left + (column + 0.5) * cw), static_cast<int>(top + (row + 0.5) * rh),
                              button);
    }
    // A click beyond the view, outside either panel, ends the command.
    void leave()
    {
        s.input().click_pixel(2000, 2000);
        pointer_x = pointer_y = 2000;
    }
    void run_batch() { run_laytools("LAY2COL"); }
    int pointer_x = 0, pointer_y = 0;
    // The colour byte of every live primitive, in list order.
    std::vector<int> colours() const
    {
        std::vector<int> out;
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0) out.push_back((z->slot_array[2][i] >> 8) & 0xFF);
        return out;
    }
    static std::string marks_at(std::initializer_list<int> on, char mark = '1', char other = '0')
    {
        std::string m(256, other);
        for (int i : on) m[i] = mark;
        return m;
    }
};

TEST_F(BatchChange, ModeOneColoursThePrimitivesOfTheCheckedLayers)
{
    for (int layer : {5, 15, 6}) xtov_set_line(z, nullptr, 0, 0, 10, 10 * layer, 90, 10 * layer, layer, 1, 1, 1);
    write_settings("laytools", "[LAY2COL]\r\nnext_mode=1\r\npage=3\r\ndisp_layer_003=" + marks_at({5, 15}) +
                                   "\r\ndisp_color_003=" + marks_at({5, 15}, '3', '1') + "\r\n");
    const int generations = plugin_test::seen().undo_generations;
    click_cell(28, 103, 49, 2);  // 実行
    leave();
    run_batch();
    EXPECT_EQ(colours(), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(layers(), (std::vector<int>{5, 15, 6}));
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_EQ(s.install().messages.shown[0].text, platform::utf8_to_cp932("色の変更をします。"));
    EXPECT_EQ(plugin_test::seen().undo_generations, generations + 1);
    EXPECT_EQ(setting("laytools", "LAY2COL", "next_mode", -1), 1);
    EXPECT_EQ(setting("laytools", "LAY2COL", "page", -1), 3);
}

// The column buttons: "↓" checks a column of layers, its colour box gives
// the column the head colour (a click on it steps the head colour first).
TEST_F(BatchChange, AColumnIsCheckedAndColouredByItsButtons)
{
    for (int layer : {5, 15, 6}) xtov_set_line(z, nullptr, 0, 0, 10, 10 * layer, 90, 10 * layer, layer, 1, 1, 1);
    write_settings("laytools", "[LAY2COL]\r\npage=0\r\ndisp_layer_000=" + marks_at({}) + "\r\ndisp_color_000=" +
                                   marks_at({0}, '3', '1') + "\r\n");
    click_cell(28, 103, 52, 4);  // the colour box of column 5
    click_cell(28, 103, 47, 4);  // ↓ of column 5
    click_cell(28, 103, 49, 2);  // 実行
    leave();
    run_batch();
    EXPECT_EQ(colours(), (std::vector<int>{4, 4, 1}));
}

// The drawing counts as changed even when the checked layers hold nothing.
TEST_F(BatchChange, ModeOneMarksTheDrawingChangedEvenWithNothingToColour)
{
    xtov_set_line(z, nullptr, 0, 0, 10, 10, 90, 10, 6, 1, 1, 1);
    write_settings("laytools", "[LAY2COL]\r\npage=0\r\ndisp_layer_000=" + marks_at({5, 15}) + "\r\ndisp_color_000=" +
                                   marks_at({5, 15}, '3', '1') + "\r\n");
    const int generations = plugin_test::seen().undo_generations;
    click_cell(28, 103, 49, 2);
    leave();
    run_batch();
    EXPECT_EQ(colours(), (std::vector<int>{1}));
    EXPECT_EQ(plugin_test::seen().undo_generations, generations + 1);
}

TEST_F(BatchChange, ModeTwoMovesTheCheckedColoursAndReportsTheCount)
{
    xtov_set_line(z, nullptr, 0, 0, 10, 10, 90, 10, 6, 1, 3, 1);
    xtov_set_line(z, nullptr, 0, 0, 10, 20, 90, 20, 6, 1, 2, 1);
    struct Case {
        const char* marks;
        int moved;
    };
    for (const Case c : {Case{"0000100000000000", 0}, Case{"0001000000000000", 1}}) {
        SCOPED_TRACE(c.marks);
        s.install().messages.shown.clear();
        write_settings("laytools", std::string("[LAY2COL]\r\nnext_mode=2\r\ncol_page=0\r\nchange_color_000=") +
                                       c.marks + "\r\nchange_layer_000=1,1,1,7,9\r\n");
        const int generations = plugin_test::seen().undo_generations;
        click_cell(25, 35, 27, 3);  // 実行
        leave();
        run_batch();
        ASSERT_EQ(s.install().messages.shown.size(), 2u);
        EXPECT_EQ(s.install().messages.shown[1].text,
                  platform::utf8_to_cp932(std::to_string(c.moved) + "個のオブジェクトを変換しました。"));
        EXPECT_EQ(layers(), (std::vector<int>{c.moved == 1 ? 7 : 6, 6}));
        EXPECT_EQ(plugin_test::seen().undo_generations, generations + c.moved);
        EXPECT_EQ(setting("laytools", "LAY2COL", "next_mode", -1), 2);
    }
}

TEST_F(BatchChange, NoColourCheckedWarnsAndChangesNothing)
{
    xtov_set_line(z, nullptr, 0, 0, 10, 10, 90, 10, 6, 1, 3, 1);
    write_settings("laytools", "[LAY2COL]\r\nnext_mode=2\r\n");
    click_cell(25, 35, 27, 3);
    leave();
    run_batch();
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_EQ(s.install().messages.shown[0].text, platform::utf8_to_cp932("変換する色をチェックしてください。"));
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    EXPECT_EQ(layers(), (std::vector<int>{6}));
}

// Memory "３" of mode 1 stored; switching to mode 2 and leaving keeps mode 2
// for the next run.
TEST_F(BatchChange, StoringMemoryThreeAndSwitchingModes)
{
    xtov_set_line(z, nullptr, 0, 0, 10, 10, 90, 10, 6, 1, 1, 1);
    write_settings("laytools", "[LAY2COL]\r\npage=0\r\ndisp_layer_000=" + marks_at({7}) + "\r\ndisp_color_000=" +
                                   marks_at({7}, '<', '1') + "\r\n");
    click_cell(28, 103, 26, 2);  // ３: loads memory 3 (empty)
    click_cell(28, 103, 41, 2);  // 記録
    click_cell(28, 103, 60, 0);  // 色でレイヤを変更
    leave();
    run_batch();
    const std::string text = settings("laytools");
    EXPECT_NE(text.find("disp_layer_003=" + std::string(256, '0')), std::string::npos) << text;
    EXPECT_NE(text.find("disp_color_003=" + std::string(256, '1')), std::string::npos) << text;
    EXPECT_EQ(setting("laytools", "LAY2COL", "page", -1), 3);
    EXPECT_EQ(setting("laytools", "LAY2COL", "next_mode", -1), 2);
}

// The program closing while the pointer rests on the panel ends the
// command (every wait then answers as the right button does).
TEST_F(BatchChange, TheCommandEndsWhenTheProgramCloses)
{
    xtov_set_line(z, nullptr, 0, 0, 10, 10, 90, 10, 6, 1, 1, 1);
    click_cell(28, 103, 10, 10);
    run_batch();
    EXPECT_TRUE(s.input().ran_out());
    EXPECT_EQ(layers(), (std::vector<int>{6}));
}

TEST(BatchMemories, HandEditedMemoriesReadAsSafeValues)
{
    laytools::BatchTable t;
    // Check marks other than 0 and 1 read as 0, colours outside 1..15 as 1;
    // the shorter string ends the reading.
    laytools::load_layer_memory(t, "0121Z", "3?Z0:1");
    EXPECT_EQ(t.mark(1), 1);
    EXPECT_EQ(t.mark(2), 0);
    EXPECT_EQ(t.mark(4), 0);
    EXPECT_EQ(t.value(0), 3);
    EXPECT_EQ(t.value(1), 15);
    EXPECT_EQ(t.value(2), 1);
    EXPECT_EQ(t.value(3), 1);
    EXPECT_EQ(t.value(4), 10);
    EXPECT_EQ(t.value(5), 1);
    EXPECT_EQ(t.value(200), 1);
    // Target layers outside 1..200 or not numbers read as 1.
    laytools::load_colour_memory(t, "1111111", "5, 201 ,0,abc,\"12\",\t7");
    EXPECT_EQ(t.value(0), 5);
    EXPECT_EQ(t.value(1), 1);
    EXPECT_EQ(t.value(2), 1);
    EXPECT_EQ(t.value(3), 1);
    EXPECT_EQ(t.value(4), 12);
    EXPECT_EQ(t.value(5), 7);
    EXPECT_EQ(t.value(6), 1);
    EXPECT_EQ(t.mark(6), 1);
    EXPECT_EQ(t.mark(7), 0);
}

TEST(BatchMemories, StoredMemoriesReadBack)
{
    laytools::BatchTable t;
    for (int i = 0; i < 256; ++i) {
        t.mark(i) = i % 3 == 0;
        t.value(i) = 1 + i % 15;
    }
    std::string marks, colours;
    laytools::store_layer_memory(t, marks, colours);
    ASSERT_EQ(marks.size(), 256u);
    ASSERT_EQ(colours.size(), 256u);
    EXPECT_EQ(colours.substr(8, 3), "9:;");
    laytools::BatchTable back;
    laytools::load_layer_memory(back, marks, colours);
    for (int i = 0; i < 512; ++i) EXPECT_EQ(back.v[i], t.v[i]) << i;
    laytools::BatchTable c;
    for (int i = 0; i < 16; ++i) {
        c.mark(i) = i % 2;
        c.value(i) = 10 * i + 1;
    }
    std::string cm, cl;
    laytools::store_colour_memory(c, cm, cl);
    EXPECT_EQ(cm, "0101010101010101");
    EXPECT_EQ(cl.substr(0, 12), "1,11,21,31,4");
    laytools::BatchTable d;
    laytools::load_colour_memory(d, cm, cl);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(d.mark(i), c.mark(i));
        EXPECT_EQ(d.value(i), c.value(i));
    }
}

}  // namespace
