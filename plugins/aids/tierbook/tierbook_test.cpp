// tierbook in a host: Tierbook's table read from and written to layer-name
// files, sorting and double-byte names carried into the drawing, a row made
// active, the list drawn into the panel's picture, and LChange renumbering
// the drawing's layers by name; the table's pure parts on their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "main/host/table/panel_records.h"
#include "main/host/table/xproc.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/gfx/device_context.h"
#include "platform/system/edit_box.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "plugins/aids/aids_test_support.h"
#include "plugins/aids/tierbook/layer_table.h"

namespace {

using aids_test::AidsTest;
using plugin_test::panel_cell;

constexpr int kBookRows = 20, kBookColumns = 44;
constexpr double kBookOutX = 620, kBookOutY = 470;

// The list's pixels as the last refresh of its first row found them.
struct BookPicture {
    int width = 0, height = 0;
    std::vector<platform::ColorRef> pixels;
    platform::ColorRef at(double x, double y) const
    {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (px < 0 || py < 0 || px >= width || py >= height) return 0xFFFFFFFF;
        return pixels[static_cast<size_t>(py) * width + px];
    }
};
BookPicture g_book_picture;
int (*g_book_refresh_kept)(int) = nullptr;
// What the message line showed.
std::vector<std::string> g_book_lines;
int (*g_book_line_kept)(const char*) = nullptr;
int book_watch_line(const char* text)
{
    g_book_lines.emplace_back(text != nullptr ? text : "");
    return g_book_line_kept != nullptr ? g_book_line_kept(text) : 0;
}
int book_watch_refresh(int row)
{
    Xval* x = host_xval();
    if (row == 2 && x->panel_bar != nullptr) {
        HostDC picture = x->panel_bar->image_dc != nullptr ? x->panel_bar->image_dc : offscreen_bitmap_dc(x->panel_bar->image);
        auto* dc = static_cast<platform::DeviceContext*>(picture);
        BookPicture& p = g_book_picture;
        p.width = kBookColumns * plugin_test::panel_cell_width();
        p.height = kBookRows * plugin_test::panel_row_height();
        p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
        for (int py = 0; py < p.height; ++py)
            for (int px = 0; px < p.width; ++px) p.pixels[static_cast<size_t>(py) * p.width + px] = dc->get_pixel(px, py) & 0xFFFFFF;
    }
    return g_book_refresh_kept(row);
}

// What the folder field (the panel's second row from the bottom) held at
// each poll of the panel.
std::vector<std::string> g_book_folder_fields;
int (*g_book_poll_kept)() = nullptr;
int book_watch_poll()
{
    const PanelControl* c = panel_control_table();
    for (int i = 0; i < panel_control_count(); ++i)
        if (c[i].state != 0 && c[i].row == kBookRows - 2 && c[i].text_var != nullptr)
            g_book_folder_fields.emplace_back(*c[i].text_var != nullptr ? *c[i].text_var : "");
    return g_book_poll_kept();
}

class Tierbook : public AidsTest {
protected:
    void SetUp() override
    {
        AidsTest::SetUp();
        x->txm_hdist[2] = 12;
        x->txm_char_width[2] = 6;
        platform::set_message_box_backend(&boxes);
        platform::set_file_dialog_backend(&dialogs);
        platform::set_edit_box_backend(&edits);
        folder = s.install().user + "lnf/";
        platform::test::make_dir(folder);
        // The host's file dialogs, answered by the recording dialog.
        Xproc* t = host_xproc();
        if (t->file_run_select_dialog == nullptr) t->file_run_select_dialog = &file_run_select_dialog;
        if (t->file_show_common_dialog == nullptr) t->file_show_common_dialog = &file_show_common_dialog;
        g_book_lines.clear();
        g_book_line_kept = t->message_line_show;
        t->message_line_show = &book_watch_line;
    }
    void TearDown() override
    {
        platform::set_message_box_backend(nullptr);
        platform::set_file_dialog_backend(nullptr);
        platform::set_edit_box_backend(nullptr);
        host_xproc()->message_line_show = g_book_line_kept;
        AidsTest::TearDown();
    }
    void click_cell(double column, double row) { s.click(panel_cell(kBookRows, column, row).x, panel_cell(kBookRows, column, row).y); }
    // A row of the list (0 the first shown) at a column.
    void click_row(int row, double column) { click_cell(column, 2 + row); }
    void run_book()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("Tierbook", "tierbook.DLL");
    }
    void run_change()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("LChange", "tierbook.DLL");
    }
    void name_layer(int layer, const char* name) { host_xproc()->xtov_set_layer_name(z, layer, name); }
    std::string layer_name(int layer) const { return z->layer_name[layer] != nullptr ? z->layer_name[layer] : ""; }
    void line_on(int layer, int k) { xtov_set_line(z, nullptr, 0, 0, k, 0, k, 100, layer, 1, 1, 1); }
    // Each live primitive's place in the list with its layer's name.
    std::vector<std::string> names_of_primitives() const
    {
        std::vector<std::string> out;
        for (int i = 0; (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
            if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0)
                out.push_back(std::to_string(z->slot_array[3][i]) + ":" + layer_name(z->slot_array[0][i] & 0xFF));
        return out;
    }
    std::vector<int> layers_of_primitives() const
    {
        std::vector<int> out;
        for (int i = 0; (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
            if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0) out.push_back(z->slot_array[0][i] & 0xFF);
        return out;
    }
    void watch_picture()
    {
        Xproc* t = host_xproc();
        g_book_refresh_kept = t->panel_refresh_row;
        t->panel_refresh_row = &book_watch_refresh;
        g_book_picture = {};
    }
    void unwatch_picture() { host_xproc()->panel_refresh_row = g_book_refresh_kept; }

    platform::RecordingMessageBox boxes;
    platform::RecordingFileDialog dialogs;
    platform::ScriptedEditBoxes edits;
    std::string folder;
};

TEST_F(Tierbook, ReadingALayerNameFileAndLeavingWithALeftClickAppliesItAndMakesTheRowActive)
{
    platform::test::write_text(folder + "A.LNF", "7\t\"A\"\t3\t2\t\"*100\"\r\n9=Wall\n300=Far\n");
    write_settings("tierbook", "[Tierbook]\r\ngroup_on=1\r\ncolor_on=1\r\nstyle_on=1\r\n");
    xtov_set_line(z, nullptr, 0, 0, 0, 10, 10, 0, 1, 100, 1, 1);  // group 100 is taken
    dialogs.queue_choice({folder + "A.LNF"});
    click_cell(1, kBookRows - 3);  // 読み込み
    click_row(7, 30);              // selects layer 7 (the list is in layer order)
    s.click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(layer_name(7), "A");
    EXPECT_EQ(layer_name(9), "Wall");
    EXPECT_EQ(z->layer_color[7], 3);
    EXPECT_EQ(z->layer_style[7], 2);
    EXPECT_STREQ(z->layer_group_name[7], "*100");
    EXPECT_EQ(z->active_layer, 7);
    EXPECT_EQ(z->active_group, 101);
    EXPECT_EQ(z->active_color, 3);
    EXPECT_EQ(z->active_style, 2);
    EXPECT_EQ(plugin_test::seen().notices, 1);
    // The folder and name chosen are kept.
    const std::string text = settings("tierbook");
    EXPECT_NE(text.find("last_file=A\r\n"), std::string::npos) << text;
}

// The folder field shows folders as this system writes them, and keeps
// them so: the plug-in's own folder at first ...
class TierbookFolder : public Tierbook {
protected:
    void SetUp() override
    {
        Tierbook::SetUp();
        Xproc* t = host_xproc();
        g_book_poll_kept = t->panel_poll;
        t->panel_poll = &book_watch_poll;
        g_book_folder_fields.clear();
    }
    void TearDown() override
    {
        host_xproc()->panel_poll = g_book_poll_kept;
        Tierbook::TearDown();
    }
};

TEST_F(TierbookFolder, AtFirstThePlugInsOwnFolder)
{
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    ASSERT_FALSE(g_book_folder_fields.empty());
    const std::string first = g_book_folder_fields.front();
    EXPECT_EQ(first.substr(0, 1), "/") << first;
    EXPECT_EQ(first.find('\\'), std::string::npos) << first;
    EXPECT_NE(first.find("/plugins/aids/"), std::string::npos) << first;
    EXPECT_NE(settings("tierbook").find("last_path=" + first + "\r\n"), std::string::npos) << settings("tierbook");
}

// ... a folder kept by older settings in the stored "Z:\\..." form, and
// the folder of the file chosen.
TEST_F(TierbookFolder, AStoredFolderAndTheFolderChosen)
{
    std::string stored = "Z:" + folder;
    std::replace(stored.begin(), stored.end(), '/', '\\');
    write_settings("tierbook", "[Tierbook]\r\nlast_path=" + stored + "\r\n");
    platform::test::write_text(folder + "A.LNF", "9=Wall\n");
    dialogs.queue_choice({folder + "A.LNF"});
    click_cell(1, kBookRows - 3);  // 読み込み
    s.click(kBookOutX, kBookOutY);  // leave, applying the table
    run_book();
    ASSERT_FALSE(g_book_folder_fields.empty());
    EXPECT_EQ(g_book_folder_fields.front(), folder);
    EXPECT_EQ(layer_name(9), "Wall");
    EXPECT_NE(settings("tierbook").find("last_path=" + folder + "\r\n"), std::string::npos) << settings("tierbook");
}

TEST_F(Tierbook, AnUnreadableFileSaysSoAndLeavesTheTable)
{
    name_layer(4, "Keep");
    dialogs.queue_choice({folder + "missing.LNF"});
    click_cell(1, kBookRows - 3);  // 読み込み
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(layer_name(4), "Keep");
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    const std::string said = platform::utf8_to_cp932("missing.LNF を読めませんでした。");
    EXPECT_TRUE(std::any_of(g_book_lines.begin(), g_book_lines.end(),
                            [&](const std::string& l) { return l.find(said) != std::string::npos; }));
}

TEST_F(Tierbook, WritingGivesTheFileWithCrLfAndAnExistingFileOnlyAfterALeftClick)
{
    name_layer(7, "A");
    z->layer_color[7] = 3;
    z->layer_style[7] = 2;
    host_xproc()->xtov_set_layer_group(z, 7, "*100");
    dialogs.queue_choice({folder + "out.LNF"});
    click_cell(9, kBookRows - 3);  // 書き出し
    dialogs.queue_choice({folder + "out.LNF"});
    click_cell(9, kBookRows - 3);  // again: the question, answered with the right button
    s.right_click(kBookOutX, kBookOutY);
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(platform::test::read_text(folder + "out.LNF"), "7\t\"A\"\t3\t2\t\"*100\"\r\n");
}

TEST_F(Tierbook, AnEmptyTableIsWrittenAsAnEmptyFileOverAnOldOne)
{
    platform::test::write_text(folder + "old.LNF", "old");
    dialogs.queue_choice({folder + "old.LNF"});
    click_cell(9, kBookRows - 3);
    s.click(kBookOutX, kBookOutY);  // yes, write over it
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(platform::test::read_text(folder + "old.LNF"), "");  // every entry unset: an empty file
    EXPECT_EQ(::access((folder + "old.LNF").c_str(), F_OK), 0);
}

TEST_F(Tierbook, ALayerSetTableGivesNamesGroupsColoursAndStyles)
{
    std::string lat = " M0\r\n";
    const char* items[][8] = {{"Wall", "3.000000", "*100", "5.000000", "2.000000", "", "0.000000", ""},
                              {"Door", "12.5", "40", "16.000000", "9.000000", "", "0.000000", ""}};
    for (auto& item : items)
        for (const char* line : item) lat += std::string(line) + "\r\n";
    platform::test::write_text(folder + "set.LAT", lat);
    dialogs.queue_choice({folder + "set.LAT"});
    click_cell(1, kBookRows - 3);  // 読み込み
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(layer_name(3), "Wall");
    EXPECT_STREQ(z->layer_group_name[3], "*100");
    EXPECT_EQ(z->layer_color[3], 5);
    EXPECT_EQ(z->layer_style[3], 2);
    EXPECT_EQ(layer_name(12), "Door");
    EXPECT_EQ(z->layer_color[12], -1);  // 16 is no colour
    EXPECT_EQ(z->layer_style[12], -1);  // nor 9 a style
}

TEST_F(Tierbook, SortingRenumbersEveryPrimitiveAndTheTablesFollowTheNames)
{
    name_layer(0, "Zero");
    name_layer(2, "Zeta");
    name_layer(5, "Alpha");
    name_layer(9, "Mid");
    for (int layer : {0, 1, 2, 5, 9}) line_on(layer, layer * 10 + 1);
    z->disp_layer[5] = 0;
    z->lock_layer[2] = 1;
    z->active_layer = 0;
    const std::vector<std::string> before = names_of_primitives();
    click_cell(20, kBookRows - 3);  // 名前でソート (OK)
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(names_of_primitives(), before);
    EXPECT_EQ(layer_name(0), "Zero");
    EXPECT_EQ(layer_name(1), "Alpha");
    EXPECT_EQ(layer_name(2), "Mid");
    EXPECT_EQ(layer_name(3), "Zeta");
    EXPECT_EQ(layer_name(4), "");
    EXPECT_EQ(z->disp_layer[1], 0);  // Alpha's
    EXPECT_EQ(z->lock_layer[3], 1);  // Zeta's
    EXPECT_EQ(z->lock_layer[2], 0);
    EXPECT_GT(plugin_test::seen().undo_generations, 0);  // a changed drawing
}

TEST_F(Tierbook, SortingCancelledInTheMessageBoxChangesNothing)
{
    name_layer(2, "B");
    name_layer(5, "A");
    line_on(5, 1);
    boxes.queue_answer(platform::ID_CANCEL);
    click_cell(20, kBookRows - 3);
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(layer_name(5), "A");
    EXPECT_EQ(layers_of_primitives(), std::vector<int>{5});
}

TEST_F(Tierbook, KanjiNamesAreWrittenIntoTheDrawing)
{
    name_layer(3, "A-1 b");
    name_layer(4, "AB12");
    click_cell(30, kBookRows - 3);  // 名前漢字化
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, platform::utf8_to_cp932("英数字以外のレイヤ名を漢字にします。\r\n元には戻れません。"));
    EXPECT_EQ(layer_name(3), platform::utf8_to_cp932("A-1\u3000b"));
    EXPECT_EQ(layer_name(4), "AB12");
}

TEST_F(Tierbook, EditingTheNameAndColourOfTheSelectedRow)
{
    z->active_layer = 4;
    name_layer(5, "Five");
    click_row(4, 30);  // the selected row: its name is typed
    edits.queue("Stair");
    click_row(4, 20);  // the colour number: typed
    edits.queue("12");
    click_row(4, 25);  // the style number: 9 is no style
    edits.queue("9");
    click_row(4, 6);   // the layer number: the names of 4 and 5 change places
    edits.queue("5");
    click_row(4, 12);  // the group: cancelled
    edits.queue("77", 2);
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(layer_name(4), "Five");
    EXPECT_EQ(layer_name(5), "Stair");
    EXPECT_EQ(z->layer_color[4], 12);
    EXPECT_EQ(z->layer_style[4], -1);
    EXPECT_STREQ(z->layer_group_name[4] != nullptr ? z->layer_group_name[4] : "", "");
    EXPECT_EQ(edits.remaining(), 0u);
}

TEST_F(Tierbook, TheListShowsSwatchesStyleSamplesUsedLayersAndTheSelectedRow)
{
    watch_picture();
    z->layer_color[5] = 3;
    z->layer_style[5] = 2;
    z->layer_style[6] = 1;
    line_on(6, 1);
    z->active_layer = 8;
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    unwatch_picture();
    ASSERT_FALSE(g_book_picture.pixels.empty());
    const double w = plugin_test::panel_cell_width(), h = plugin_test::panel_row_height();
    const double list_y = 2 * h;
    const auto row_y = [&](int row) { return list_y + row * h; };
    const platform::ColorRef face = x->panel_bar->submenu_big & 0xFFFFFF;
    const platform::ColorRef highlight = x->panel_bar->submenu_small & 0xFFFFFF;
    // Row 5's swatch at 18w in colour 3 of the drawing.
    EXPECT_EQ(g_book_picture.at(18 * w + 1, row_y(5) + h / 2), static_cast<platform::ColorRef>(z->pen_color[3] & 0xFFFFFF));
    // Line style 2's sample has gaps, style 1's has none.
    const auto gaps = [&](int row) {
        int n = 0;
        const double y = row_y(row) + h / 2 - 1;
        for (double px = 21.5 * w + 1; px < 23.8 * w - 1; ++px) n += g_book_picture.at(px, y) == face;
        return n;
    };
    EXPECT_GT(gaps(5), 2);
    EXPECT_EQ(gaps(6), 0);
    // "*" before the number of a layer holding primitives: ink in the
    // first column of the layer number of row 6 and none in row 7's.
    const auto ink = [&](int row) {
        int n = 0;
        for (double py = row_y(row) + 1; py < row_y(row) + h - 1; ++py)
            for (double px = 5 * w; px < 6 * w; ++px) n += g_book_picture.at(px, py) != face;
        return n;
    };
    EXPECT_GT(ink(6), 0);
    EXPECT_EQ(ink(7), 0);
    // The active layer's row is selected, in the highlight colour.
    EXPECT_EQ(g_book_picture.at(40 * w, row_y(8) + 1), highlight);
    EXPECT_EQ(g_book_picture.at(40 * w, row_y(7) + 1), face);
}

TEST_F(Tierbook, TheScrollBarMovesTheFirstRow)
{
    // The bottom arrow (the list's last row, in the bar's columns) one row
    // down, then a page down beside the thumb.
    const int list_rows = kBookRows - 5;
    click_cell(kBookColumns - 1, 2 + list_rows - 1);
    click_cell(kBookColumns - 1, 2 + list_rows - 3);
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(setting("tierbook", "Tierbook", "disp_top_num", -1), 1 + list_rows);
}

// The layers drawn over the grey view: layer and colour at each call.
std::vector<std::pair<int, int>> g_book_layer_draws;
void (*g_book_temp_kept)() = nullptr;
void book_watch_temp()
{
    const ZumenRecord* z = host_current_drawing();
    g_book_layer_draws.push_back({z->disp_layer_number, z->disp_line_color});
    if (g_book_temp_kept != nullptr) g_book_temp_kept();
}

TEST_F(Tierbook, TheViewIsGreyWithTheSelectedLayerInYellowAndTheActiveButtonEnds)
{
    Xproc* t = host_xproc();
    g_book_temp_kept = t->draw_current_primitive_temp;
    t->draw_current_primitive_temp = &book_watch_temp;
    g_book_layer_draws.clear();
    line_on(2, 1);
    line_on(6, 2);
    z->active_layer = 2;
    click_row(6, 30);   // layer 6 selected: 2 back to grey, 6 in yellow
    click_cell(22, 0);  // active: layer 6 becomes the active layer, the command ends
    run_book();
    t->draw_current_primitive_temp = g_book_temp_kept;
    const std::vector<std::pair<int, int>> expected = {{2, 0x00FFFF}, {2, 0x808080}, {6, 0x00FFFF}};
    EXPECT_EQ(g_book_layer_draws, expected);
    EXPECT_EQ(z->active_layer, 6);
    // The drawing's own colours are back, and the grey display is kept on.
    EXPECT_EQ(z->disp_line_color, -1);
    EXPECT_EQ(z->disp_text_color, -1);
    EXPECT_EQ(setting("tierbook", "Tierbook", "m_disp_mode", -1), 1);
}

TEST_F(Tierbook, TheThumbFollowsThePointerWhileHeld)
{
    const double w = plugin_test::panel_cell_width(), h = plugin_test::panel_row_height();
    // The thumb stands below the top arrow; dragged to the middle of row 9
    // of the panel: 6 of the track's 13 rows, 6/13 of the 256 rows.
    const auto grip = plugin_test::panel_pixel(kBookRows, 43.5 * w, 3 * h + 3);
    const auto to = plugin_test::panel_pixel(kBookRows, 43.5 * w, 9 * h);
    s.press(grip.x, grip.y).move(grip.x, grip.y + 20).move(to.x, to.y).release(to.x, to.y);
    s.right_click(kBookOutX, kBookOutY);
    run_book();
    EXPECT_EQ(setting("tierbook", "Tierbook", "disp_top_num", -1), 118);
}

class LChange : public Tierbook {};

TEST_F(LChange, LayersMoveToTheNumberOfTheirNameInTheFile)
{
    platform::test::write_text(folder + "map.LNF", "10\t\"Wall\"\t4\t3\t\"\"\r\n11=Door\n");
    write_settings("tierbook", "[LChange]\r\nlast_path=" + folder + "\r\nlast_file=map\r\ncolor_on=1\r\n");
    name_layer(3, "WALL");
    name_layer(6, "Other");
    line_on(3, 1);
    line_on(3, 2);
    line_on(6, 3);
    z->disp_layer[10] = 0;
    s.click(kBookOutX, kBookOutY);  // leave
    s.click(kBookOutX, kBookOutY);  // confirm
    run_change();
    EXPECT_EQ(layers_of_primitives(), (std::vector<int>{10, 10, 6}));
    EXPECT_EQ(z->disp_layer[10], 1);  // layer 3's flag
    EXPECT_EQ(layer_name(10), "Wall");
    EXPECT_EQ(layer_name(6), "");  // the file's table
    int colours = 0;
    for (int i = 0; (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
        if ((z->slot_array[0][i] & 0xFF) == 10) colours += ((z->slot_array[2][i] >> 8) & 0xFF) == 4;
    EXPECT_EQ(colours, 2);
}

TEST_F(LChange, TheRightButtonOrARefusedConfirmationLeavesTheDrawing)
{
    platform::test::write_text(folder + "map.LNF", "10=Wall\n");
    write_settings("tierbook", "[LChange]\r\nlast_path=" + folder + "\r\nlast_file=map\r\n");
    name_layer(3, "Wall");
    line_on(3, 1);
    s.click(kBookOutX, kBookOutY);        // leave ...
    s.right_click(kBookOutX, kBookOutY);  // ... not confirmed: back to the panel
    s.right_click(kBookOutX, kBookOutY);  // leave without change
    run_change();
    EXPECT_EQ(layers_of_primitives(), std::vector<int>{3});
}

TEST_F(LChange, TheDefaultFileIsMissingAndSaysSo)
{
    s.right_click(kBookOutX, kBookOutY);
    run_change();
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    ASSERT_FALSE(g_book_lines.empty());
    EXPECT_NE(g_book_lines.front().find("xxxx.LAY.LNF"), std::string::npos) << g_book_lines.front();
}

// ---------------------------------------------------------------- pure parts

TEST(LayerTable, OrdersByNumberNamesFirstAndByName)
{
    tierbook::LayerNameTable t;
    t.layers[9].name = "b";
    t.layers[4].name = "B2";
    t.layers[7].name = "a";
    int32_t exists[256] = {};
    exists[2] = 1;
    int order[256];
    tierbook::display_order(t, exists, 0, order);
    EXPECT_EQ(order[5], 5);
    tierbook::display_order(t, exists, 1, order);
    EXPECT_EQ(std::vector<int>(order, order + 5), (std::vector<int>{4, 7, 9, 2, 0}));
    tierbook::display_order(t, exists, 2, order);
    EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{7, 9, 4, 0}));
}

TEST(LayerTable, SortingKeepsLayerZeroAndPutsUnnamedLayersLast)
{
    tierbook::LayerNameTable t;
    t.layers[0].name = "z";
    t.layers[3].name = "c";
    t.layers[3].colour = 5;
    t.layers[8].name = "a";
    t.layers[200].name = "b";
    int old_of[256];
    ASSERT_TRUE(tierbook::sort_by_name(t, old_of));
    EXPECT_EQ(t.layers[0].name, "z");
    EXPECT_EQ(std::vector<int>(old_of, old_of + 4), (std::vector<int>{0, 8, 200, 3}));
    EXPECT_EQ(t.layers[3].colour, 5);
    EXPECT_TRUE(t.layers[4].name.empty());
    EXPECT_FALSE(tierbook::sort_by_name(t, old_of));  // sorted already
}

TEST(LayerTable, RenumberingByNameIgnoresCaseAndMayMerge)
{
    tierbook::LayerNameTable file;
    file.layers[10].name = "Wall";
    std::string names[256];
    names[3] = "WALL";
    names[4] = "wall";
    names[5] = "Roof";
    int32_t shown[256] = {}, after[256];
    shown[3] = 1;
    int map[256];
    tierbook::renumber_by_name(names, file, shown, map, after);
    EXPECT_EQ(map[3], 10);
    EXPECT_EQ(map[4], 10);
    EXPECT_EQ(map[5], 5);
    EXPECT_EQ(after[10], 0);  // layer 4's flag, taken last
}

TEST(LayerTable, LayerSetNumbersAndShortTables)
{
    EXPECT_EQ(tierbook::layer_set_number("12.000000"), 12);
    EXPECT_EQ(tierbook::layer_set_number("12.5"), 12);
    EXPECT_EQ(tierbook::layer_set_number("abc"), 0);
    EXPECT_EQ(tierbook::layer_set_number("99999999999"), -1);
    // A title and half an item: what stands is read.
    const tierbook::LayerNameTable t = tierbook::read_layer_set_lines({" M0", "Half", "7"});
    EXPECT_EQ(t.layers[7].name, "Half");
    EXPECT_EQ(t.layers[7].colour, -1);
}

TEST(LayerTable, CellsAndTheScrollBar)
{
    using tierbook::ListCell;
    const double w = 10;
    const std::map<double, ListCell> cells = {{30, ListCell::kNone},         {45, ListCell::kLayer},
                                              {120, ListCell::kGroup},       {170, ListCell::kColourSwatch},
                                              {200, ListCell::kColourNumber}, {230, ListCell::kStyleSample},
                                              {250, ListCell::kStyleNumber}, {400, ListCell::kName}};
    for (const auto& [offset, cell] : cells) EXPECT_EQ(tierbook::list_cell_at(offset, w), cell) << offset;
    tierbook::ScrollBar bar;
    bar.top = 100;
    bar.height = 200;
    bar.arrow = 20;
    bar.rows = 10;
    EXPECT_EQ(tierbook::scrolled_first_row(bar, 5, 105, true), 4);    // top arrow: up
    EXPECT_EQ(tierbook::scrolled_first_row(bar, 5, 105, false), 6);   // ... right button: down
    EXPECT_EQ(tierbook::scrolled_first_row(bar, 5, 295, true), 6);    // bottom arrow: down
    EXPECT_EQ(tierbook::scrolled_first_row(bar, 5, 200, true), 15);   // beside the thumb: a page down
    EXPECT_EQ(tierbook::scrolled_first_row(bar, 5, 200, false), 0);   // ... a page up
    EXPECT_EQ(tierbook::scrolled_first_row(bar, 246, 295, true), 246);  // the last rows stay shown
    EXPECT_EQ(tierbook::dragged_first_row(bar, 120 + 80), 128);
    EXPECT_EQ(tierbook::dragged_first_row(bar, 1000), 246);
}

}  // namespace
