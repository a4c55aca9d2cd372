// UTL_LAY1 in a host: the layer-set table, its ".LAT" file and its
// selection state, applying an item and editing cells.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/host/input/type_ahead.h"
#include "main/host/table/text_param_set.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

// Binary mode keeps the CR bytes, so the comparisons cover the line ends as well.
std::string lay_read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
}

// The lines of a default table as its file holds them.
std::vector<std::string> default_lines()
{
    std::vector<std::string> v;
    for (int p = 0; p < 5; ++p) {
        v.push_back(" M" + std::to_string(p));
        // Builds eight lines per item in file order, without calling the plug-in's own defaults,
        // so that a changed default or field order shows up as a difference.
        for (int i = 0; i < 10; ++i) {
            char n[32];
            v.push_back("");
            std::snprintf(n, sizeof n, "%f", double(10 * p + i + 1));
            v.push_back(n);
            v.push_back("*1");
            std::snprintf(n, sizeof n, "%f", double(i + 1));
            v.push_back(n);
            v.push_back("1.000000");
            v.push_back("");
            v.push_back("0.000000");
            v.push_back("");
        }
    }
    return v;
}
// The line of field f (0 name .. 7 args) of item i of page p.
size_t field_line(int p, int i, int f) { return static_cast<size_t>(81 * p + 1 + 8 * i + f); }

// Gives each test a table folder and helpers for the panel. A test writes a table, names it in the
// settings, queues its clicks and then calls apply(), which runs the command over them.
class LayerSets : public UtilityTest {
protected:
    void SetUp() override
    {
        UtilityTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = testing::TempDir() + "lat_" + std::to_string(::getpid()) + "/";
        std::string cmd = "mkdir -p '" + folder + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // The folder is shared by the tests of one process, so tables left by an earlier test go
        // first.
        std::remove((folder + "T1.LAT").c_str());
        std::remove((folder + "T2.LAT").c_str());
    }
    // An empty list makes an existing file of no bytes, which reads as the default table. That
    // differs from a missing file, which sends the command to its fallback.
    void write_table(const std::string& name, const std::vector<std::string>& lines)
    {
        std::ofstream f(folder + name, std::ios::binary);
        for (const std::string& l : lines) f << l << "\r\n";
    }
    // The text in more follows the command's own section; it may add keys there or open a further
    // section such as [T1.LAT].
    void use(const std::string& name, const std::string& more = "")
    {
        write_settings("textdraft", "[UTL_LAY1]\r\nlaset_path=" + folder + "\r\nlaset_file=" + name + "\r\n" + more);
    }
    // The panel opens where the pointer stood when the command started: the
    // last click of the run before.
    plugin_test::PanelPoint cell(int column, int row) const
    {
        return plugin_test::panel_cell(14, column, row, pointer_x, pointer_y);
    }
    // Must follow the last click of each run, because cell() computes the panel's place from it. A
    // test that ends a run without apply() sets both itself.
    double pointer_x = 0, pointer_y = 0;
    void click_cell(int column, int row) { s.click(cell(column, row).x, cell(column, row).y); }
    // Page button p (five buttons over columns 1 to 20).
    void page(int p) { click_cell(2 + 4 * p, 0); }
    // Items begin at panel row 2, so item 3 is clicked in row 5.
    void item(int i) { click_cell(2, i + 2); }
    // The click outside the panel is queued last and ends the run with the choice applied and the
    // table saved.
    void apply()
    {
        s.click(kOutX, kOutY);
        run_textdraft("UTL_LAY1");
        pointer_x = kOutX;
        pointer_y = kOutY;
    }
    std::string folder;
};

TEST_F(LayerSets, AnItemOfTheDefaultTableMakesItsAttributesActiveAndIsSaved)
{
    write_table("T1.LAT", {});
    use("T1.LAT");
    // The two lines occupy groups 1 and 2, so the default group "*1" must come out as 3 below.
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 0, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 5, 10, 5, 0, 2, 1, 1);
    page(2);
    item(3);
    apply();
    // Page 2, item 3 of the defaults: 10 * 2 + 3 + 1 = 24, and colour 3 + 1 = 4.
    EXPECT_EQ(z->active_layer, 24);
    EXPECT_EQ(z->active_group, 3);
    EXPECT_EQ(z->active_color, 4);
    EXPECT_EQ(z->active_style, 1);
    EXPECT_EQ(setting("textdraft", "T1.LAT", "sel_num[2]", -1), 3);
    EXPECT_EQ(setting("textdraft", "T1.LAT", "Page", -1), 2);
    // The file: 405 lines, CR LF, the default table.
    std::string expected;
    for (const std::string& l : default_lines()) expected += l + "\r\n";
    EXPECT_EQ(lay_read(folder + "T1.LAT"), expected);
}

TEST_F(LayerSets, AWrittenTableReadsBackEqual)
{
    std::vector<std::string> lines = default_lines();
    lines[0] = "Page A";
    lines[field_line(1, 4, 0)] = "\x95\xC7" "abc";  // 壁abc
    lines[field_line(1, 4, 5)] = "LINE_";
    lines[field_line(1, 4, 7)] = "1,2";
    write_table("T1.LAT", lines);
    use("T1.LAT");
    apply();
    std::string expected;
    for (const std::string& l : lines) expected += l + "\r\n";
    EXPECT_EQ(lay_read(folder + "T1.LAT"), expected);
}

TEST_F(LayerSets, NumberLinesReadTheirLeadingInteger)
{
    std::vector<std::string> lines = default_lines();
    lines[field_line(0, 0, 1)] = "12.5";
    lines[field_line(0, 1, 1)] = "abc";
    write_table("T1.LAT", lines);
    use("T1.LAT");
    // A value that differs from both 12 and 0 shows that the first run really sets the layer.
    z->active_layer = 7;
    apply();
    EXPECT_EQ(z->active_layer, 12);
    // Item 1 of page 0 has layer 0 now: not applied.
    item(1);
    apply();
    EXPECT_EQ(z->active_layer, 12);
}

TEST_F(LayerSets, ATextSizeItemSetsTheHostsTextSizeAndQueuesExactlyItsCommand)
{
    std::vector<std::string> lines = default_lines();
    lines[field_line(0, 0, 5)] = "MOJI";
    lines[field_line(0, 0, 6)] = "1";
    lines[field_line(0, 0, 7)] = "2.5,2,0.5,5";
    lines[field_line(0, 1, 5)] = "MOJI";
    lines[field_line(0, 1, 6)] = "1";
    lines[field_line(0, 1, 7)] = "2,0,0,7";
    write_table("T1.LAT", lines);
    use("T1.LAT");
    z->print_scale = 50;
    // Typed-ahead text that is already waiting must be gone afterwards: the queue is expected to
    // hold "MOJI" alone.
    host_append_typeahead("XYZ", 1);
    apply();
    ASSERT_NE(x->text_params, nullptr);
    // The arguments are multiplied by the print scale of 50: height 2.5 gives 125, width 2 gives
    // 100 and the third value 0.5 gives 25. The fourth, 5, is the anchor and is not scaled.
    EXPECT_DOUBLE_EQ(x->text_params->hreal, 125);
    EXPECT_DOUBLE_EQ(x->text_params->wreal, 100);
    EXPECT_DOUBLE_EQ(x->text_params->dreal, 25);
    EXPECT_EQ(x->text_params->oreal, 5);
    EXPECT_EQ(x->text_params->option, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host_typeahead_bytes()), host_typeahead_length()), "MOJI");
    // Anchor 7 names no point of the box: 0; width 0 takes the height.
    item(1);
    apply();
    // Height 2 * 50 = 100, and the width follows it because its argument is 0.
    EXPECT_DOUBLE_EQ(x->text_params->hreal, 100);
    EXPECT_DOUBLE_EQ(x->text_params->wreal, 100);
    EXPECT_EQ(x->text_params->oreal, 0);
}

TEST_F(LayerSets, GroupsOfTheTable)
{
    struct Case {
        const char* group;
        // With group 10 in use "*10" gives 11, while a plain "7" is taken as it stands. The last
        // three values are refused and leave the active group alone.
        int active;
    } cases[] = {{"*10", 11}, {"7", 7}, {"0", 5}, {"-5", 5}, {"40000", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        std::vector<std::string> lines = default_lines();
        lines[field_line(0, 0, 2)] = c.group;
        write_table("T1.LAT", lines);
        use("T1.LAT");
        z->slot_array[0][0] = 0xFFFF;
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 0, 10, 1, 1);
        // Set after the line is drawn, so that a refused group is recognised by the 5 still
        // standing.
        z->active_group = 5;
        apply();
        EXPECT_EQ(z->active_group, c.active);
    }
}

TEST_F(LayerSets, EditedCellsAreCorrectedAndKeptInTheFile)
{
    write_table("T1.LAT", {});
    // The edit mode comes from the table's own section, so the panel opens with its editing cells
    // at once.
    use("T1.LAT", "[T1.LAT]\r\nE_Mode=1\r\n");
    // Edit mode: 63 columns.  Layer of item 0 typed 300, colour 9, group
    // "12", argument type "柱".
    boxes.queue("300");
    // The three typed answers are used up in the order of the clicks on columns 25, 34 and 29. The
    // fourth click, on column 46, takes no typed text.
    boxes.queue("9");
    boxes.queue("12");
    s.click(cell(25, 2).x, cell(25, 2).y);
    s.click(cell(34, 2).x, cell(34, 2).y);
    s.click(cell(29, 2).x, cell(29, 2).y);
    s.click(cell(46, 2).x, cell(46, 2).y);
    apply();
    // The typed 300 is not kept: both the active layer and the file hold 1.
    EXPECT_EQ(z->active_layer, 1);
    EXPECT_EQ(z->active_color, 9);
    EXPECT_EQ(z->active_group, 12);
    const std::string file = lay_read(folder + "T1.LAT");
    // The 45 bytes run from the title through the fields of item 0 up to "2.", the start of the
    // argument type, so an extra or lost line in between would show.
    EXPECT_EQ(file.substr(0, 45), " M0\r\n\r\n1.000000\r\n12\r\n9.000000\r\n1.000000\r\n\r\n2.") << file.substr(0, 60);
}

TEST_F(LayerSets, AMissingTableFallsBackToThePluginsFolderAndARightClickSavesNothing)
{
    use("NOSUCH.LAT");
    s.right_click(kOutX, kOutY);
    run_textdraft("UTL_LAY1");
    pointer_x = kOutX;
    pointer_y = kOutY;
    EXPECT_NE(settings("textdraft").find("laset_file=LASET.LAT"), std::string::npos) << settings("textdraft");
    // With a single line in the file any save would be noticed, since a written table has 405
    // lines.
    write_table("T1.LAT", {" X"});
    use("T1.LAT");
    page(3);
    s.right_click(kOutX, kOutY);
    run_textdraft("UTL_LAY1");
    EXPECT_EQ(lay_read(folder + "T1.LAT"), " X\r\n");
    // The -1 is the fallback given to setting(), so the page clicked before the right click was
    // not stored.
    EXPECT_EQ(setting("textdraft", "T1.LAT", "Page", -1), -1);
}

TEST_F(LayerSets, TwoTablesKeepTheirOwnSelection)
{
    write_table("T1.LAT", {});
    write_table("T2.LAT", {});
    use("T1.LAT");
    item(4);
    apply();
    std::string all = settings("textdraft");
    // Swaps just the 17 bytes of "laset_file=T1.LAT" for a name of equal length and leaves the
    // stored [T1.LAT] section in place for the last check.
    all.replace(all.find("laset_file=T1.LAT"), 17, "laset_file=T2.LAT");
    write_settings("textdraft", all);
    item(6);
    apply();
    EXPECT_EQ(setting("textdraft", "T1.LAT", "sel_num[0]", -1), 4);
    EXPECT_EQ(setting("textdraft", "T2.LAT", "sel_num[0]", -1), 6);
}

TEST_F(LayerSets, ShortFilesLongTitlesAndStoredItemsOutsideTheTableReadSafely)
{
    std::vector<std::string> lines = default_lines();
    // Keeps 1 + 16 + 3 = 20 lines: item 2 still has its name, layer and group, and everything from
    // its colour on must come from the defaults.
    lines.resize(field_line(0, 2, 3));  // ends inside item 2
    lines[0] = "ABCDEFGHIJKLMNOPQRST";
    lines[field_line(0, 1, 1)] = "33";
    write_table("T1.LAT", lines);
    use("T1.LAT", "[T1.LAT]\r\nsel_num[0]=77\r\n");
    apply();
    // sel_num 77 read as item 0.
    EXPECT_EQ(z->active_layer, 1);
    const std::string file = lay_read(folder + "T1.LAT");
    // Fifteen bytes of the title and its CR LF make 17.
    EXPECT_EQ(file.substr(0, 17), "ABCDEFGHIJKLMNO\r\n");
    // The saved file is complete again: the default table with the cut title and the one changed
    // layer, now in "%f" form.
    std::vector<std::string> back = default_lines();
    back[0] = "ABCDEFGHIJKLMNO";
    back[field_line(0, 1, 1)] = "33.000000";
    std::string expected;
    for (const std::string& l : back) expected += l + "\r\n";
    EXPECT_EQ(file, expected);
}

}  // namespace
