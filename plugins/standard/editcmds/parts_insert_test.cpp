// PARTS as a user runs it: a part drawing written by the test into a folder,
// chosen through the settings the chooser starts from, the figures selected
// in it by an area, a base point, then copies placed in the user's drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "main/fileops/open_save/open_save.h"
#include "main/host/view/view_points.h"
#include "platform/files/win_paths.h"
#include "platform/system/edit_box.h"
#include "platform/system/test_support.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

constexpr double kPartsInsertBesideX = 620, kPartsInsertBesideY = 460;

std::string parts_insert_line(int x1, int y1, int x2, int y2, int layer = 0, int group = 1, int color = 2)
{
    return standard_test::line_row(x1, y1, x2, y2, {.layer = layer, .group = group, .colour = color});
}

class Parts : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 1;
        x->TAGMD = 1;  // an area by two corners
        x->TAGCH = 0;
        host_xproc()->file_open_drawing = file_open_drawing;
        folder_ = s.install().user + "parts/";
        platform::test::make_dir(folder_);
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override
    {
        platform::set_edit_box_backend(nullptr);
        PlainAttributesTest::TearDown();
    }

    // A part file of lines (x1, y1, x2, y2 each) in drawing units of
    // `unit` millimetres; with two far marks that widen its extents, so
    // that the view of the whole part leaves room around the figure.
    std::string write_part(const char* name, double unit, std::initializer_list<std::array<int, 4>> lines)
    {
        Xproc* t = host_xproc();
        ZumenHandle h = t->ymor_open();
        ZumenRecord* p = t->ymor_lock(h);
        for (const auto& l : lines) t->host_add_line(p, nullptr, 0, l[0], l[1], l[2], l[3], 0, 1, 2, 1);
        p->plot_scale = unit;
        const std::string path = folder_ + name;
        EXPECT_EQ(file_save_drawing(p, platform::to_stored_path(path).c_str(), 0, -1.0, -1), 1);
        t->ymor_unlock(h);
        t->ymor_close(h);
        return path;
    }
    // The chooser starts at the part file; the rest of the settings text.
    void settings_for(const char* name, const std::string& more = "")
    {
        write_settings("editcmds", "[C90]\r\nPDV_STRING=" + platform::to_stored_path(folder_) + "\r\nPARTS_STRING=" +
                                       name + "\r\n" + more);
    }
    void leave_chooser_and_scale_panel()
    {
        // Chooser left by a click beside it; the scale panel left the same
        // way (the view shows the part now, in its own units).
        s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(50, 100);
    }
    // An empty drawing again, for the next case of a table.
    void clear() { z->slot_array[0][0] = 0xFFFF; }
    std::string folder_;
    // The message line's edit box, answered by the script.
    platform::ScriptedEditBoxes boxes;
};

TEST_F(Parts, PartInTenTimesTheUnitIsInsertedTenTimesAsLong)
{
    // With the figures themselves following the cursor, and with only the
    // rectangle of their extents.
    for (int drag : {1, 0}) {
        SCOPED_TRACE(drag);
        clear();
        const std::string path = write_part("SHELF.GYW", 10,
                                            {{0, 0, 100, 0}, {0, 0, 0, 50}, {-200, -150, -190, -150}, {300, 200, 310, 200}});
        const std::string before = platform::test::read_text(path);
        ASSERT_FALSE(before.empty());
        settings_for("SHELF.GYW", "C90_DragMode=" + std::to_string(drag) + "\r\n");
        leave_chooser_and_scale_panel();
        // The two lines by an area, the base point at their corner, accepted.
        s.click(-20, -20).click(120, 70).click(0, 0).click(50, 100);
        // The part panel left beside it, one copy placed, then out.
        s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(300, 100).right_click().right_click();
        run("C90", "editcmds.DLL");
        EXPECT_EQ(s.dump(), parts_insert_line(300, 100, 1300, 100) + parts_insert_line(300, 100, 300, 600));
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().warnings, 0);
        // The part file is only read.
        EXPECT_EQ(platform::test::read_text(path), before);
        // The user's drawing is current again with its own unit.
        EXPECT_EQ(host_current_drawing(), z);
        EXPECT_EQ(z->plot_scale, 1);
        EXPECT_EQ(setting("editcmds", "C90", "C90_DragMode", -1), drag);
    }
}

TEST_F(Parts, CalibratedDistanceSetsThePartsUnit)
{
    write_part("WALL.GYW", 1, {{0, 0, 5000, 0}, {-10000, -7500, -9900, -7500}, {15000, 10000, 15100, 10000}});
    settings_for("WALL.GYW");
    const double px = host_world_to_screen_x(kPartsInsertBesideX), py = host_world_to_screen_y(kPartsInsertBesideY);
    s.click(kPartsInsertBesideX, kPartsInsertBesideY);
    // "スケール指定=>" on the scale panel's second row, which opened where the
    // last click was.
    const auto button = standard_test::panel_cell(2, 12, 1, px, py);
    s.input().click_pixel(static_cast<int>(button.x), static_cast<int>(button.y));
    // The two ends of the line, 5000 units apart, are 50 millimetres.
    s.click(0, 0).click(5000, 0);
    boxes.queue("50", 1);
    // Out of the scale panel, the line by an area, its start as base point.
    s.click(2500, 5000).click(-100, -100).click(5100, 100).click(0, 0).click(2500, 5000);
    s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(300, 100).right_click().right_click();
    run("C90", "editcmds.DLL");
    EXPECT_EQ(s.dump(), parts_insert_line(300, 100, 350, 100));
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(Parts, CopiesTakeTheTurnAndTheAttributesAndGroupsOfTheirOwn)
{
    host_xproc()->host_add_line(z, nullptr, 0, 0, 1000, 10, 1000, 0, 1, 2, 1);
    write_part("SHELF.GYW", 10, {{0, 0, 100, 0}, {0, 0, 0, 50}, {-200, -150, -190, -150}, {300, 200, 310, 200}});
    settings_for("SHELF.GYW",
                 "C90_RotateMode=1\r\nC90_RotateAngle=90\r\nC90_LayrMode=1\r\nC90_LayerNumber=5\r\n"
                 "C90_ColorMode=1\r\nC90_ColorNumber=4\r\nC90_GroupMode=3\r\nC90_GroupNumber=1\r\n");
    leave_chooser_and_scale_panel();
    s.click(-20, -20).click(120, 70).click(0, 0).click(50, 100);
    // Two copies.
    s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(300, 100).click(2000, 100).right_click().right_click();
    run("C90", "editcmds.DLL");
    const std::string dump = s.dump();
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(seen().warnings, 0);
    // Turned a quarter: the part's x axis points up the view (y down in the
    // dump), its y axis to the right; layer 5, colour 4.
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
    ASSERT_EQ(lines.size(), 5u) << dump;
    EXPECT_EQ(lines[0], parts_insert_line(0, 1000, 10, 1000));
    auto group_of = [](const std::string& l) {
        const size_t at = l.find("group=");
        return std::stoi(l.substr(at + 6));
    };
    const int g1 = group_of(lines[1]), g2 = group_of(lines[3]);
    EXPECT_EQ(lines[1], parts_insert_line(300, 100, 300, -900, 5, g1, 4));
    EXPECT_EQ(lines[2], parts_insert_line(300, 100, 800, 100, 5, g1, 4));
    EXPECT_EQ(lines[3], parts_insert_line(2000, 100, 2000, -900, 5, g2, 4));
    EXPECT_EQ(lines[4], parts_insert_line(2000, 100, 2500, 100, 5, g2, 4));
    EXPECT_NE(g1, 1);
    EXPECT_NE(g2, 1);
    EXPECT_NE(g1, g2);
}

// The part panel's first box switches on the turn, layer, group, colour
// and line style at once; the copy takes all five.
TEST_F(Parts, AllOnBoxSwitchesOnTheFiveAttributes)
{
    write_part("SHELF.GYW", 10, {{0, 0, 100, 0}, {0, 0, 0, 50}, {-200, -150, -190, -150}, {300, 200, 310, 200}});
    settings_for("SHELF.GYW", "C90_RotateAngle=90\r\nC90_LayerNumber=5\r\nC90_GroupNumber=7\r\n"
                              "C90_ColorNumber=4\r\nC90_StyleNumber=3\r\n");
    leave_chooser_and_scale_panel();
    s.click(-20, -20).click(120, 70).click(0, 0);
    // The base point accepted by a click at a known place of the view: the
    // part panel opens there.
    s.input().click_pixel(100, 100);
    const auto all_on = standard_test::panel_cell(7, 0.5, 0, 100, 100);
    s.input().click_pixel(static_cast<int>(all_on.x), static_cast<int>(all_on.y));
    s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(300, 100).right_click().right_click();
    run("C90", "editcmds.DLL");
    EXPECT_EQ(s.dump(), "line layer=5 group=7 color=4 style=3 link=0 (300,100)-(300,-900)\n"
                        "line layer=5 group=7 color=4 style=3 link=0 (300,100)-(800,100)\n");
    for (const char* key : {"C90_RotateMode", "C90_LayrMode", "C90_GroupMode", "C90_ColorMode", "C90_StyleMode"})
        EXPECT_EQ(setting("editcmds", "C90", key, -1), 1) << key;
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Parts, LargeButtonTakesThePartFromTheDrawingListOfTheFolder)
{
    write_part("SHELF.GYW", 10, {{0, 0, 100, 0}, {0, 0, 0, 50}, {-200, -150, -190, -150}, {300, 200, 310, 200}});
    // A file name is set, yet "<大>" lists the folder; the list opens the
    // chosen drawing into the part drawing it is handed.
    settings_for("OTHER.GYW");
    static std::string listed;
    listed.clear();
    host_xproc()->file_list_drawings = [](ZumenRecord* part, int flags, const char* folder, const char* file,
                                          const char*, int, int) {
        listed = std::string(folder) + "|" + file + "|" + std::to_string(flags);
        Xval* xs = host_xval();
        std::snprintf(xs->sel_file, sizeof xs->sel_file, "SHELF");
        return file_open_drawing(part, (std::string(folder) + "SHELF.GYW").c_str(), 0, -1);
    };
    const auto large = standard_test::panel_cell(2, 21.5, 0);
    s.input().click_pixel(static_cast<int>(large.x), static_cast<int>(large.y));
    s.click(50, 100).click(-20, -20).click(120, 70).click(0, 0).click(50, 100);
    s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(300, 100).right_click().right_click();
    run("C90", "editcmds.DLL");
    EXPECT_EQ(listed, platform::to_stored_path(folder_) + "||1");
    EXPECT_EQ(s.dump(), parts_insert_line(300, 100, 1300, 100) + parts_insert_line(300, 100, 300, 600));
    EXPECT_EQ(list_problem(), "");
    // The chooser keeps the emptied name for the next time.
    EXPECT_EQ(settings("editcmds").find("PARTS_STRING=OTHER"), std::string::npos);
}

// The chooser's path field shows the path as it is on this system; a path
// typed there in that form chooses the part, and the chooser remembers it
// in the stored form.
TEST_F(Parts, ThePathFieldShowsAndTakesThePathOfThisSystem)
{
    write_part("OTHER.GYW", 10, {{0, 0, 100, 0}, {0, 0, 0, 50}, {-200, -150, -190, -150}, {300, 200, 310, 200}});
    settings_for("SHELF.GYW");
    const auto field = standard_test::panel_cell(2, 12, 1);
    s.input().click_pixel(static_cast<int>(field.x), static_cast<int>(field.y));
    boxes.queue(folder_ + "OTHER.GYW", 1);
    s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(50, 100);
    s.click(-20, -20).click(120, 70).click(0, 0).click(50, 100);
    s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(300, 100).right_click().right_click();
    run("C90", "editcmds.DLL");
    ASSERT_FALSE(boxes.made.empty());
    EXPECT_EQ(boxes.made[0].initial_text, folder_ + "SHELF.GYW");
    EXPECT_EQ(boxes.made[0].initial_text.find("Z:"), std::string::npos);
    EXPECT_EQ(s.dump(), parts_insert_line(300, 100, 1300, 100) + parts_insert_line(300, 100, 300, 600));
    EXPECT_NE(settings("editcmds").find("PDV_STRING=" + platform::to_stored_path(folder_)), std::string::npos)
        << settings("editcmds");
}

TEST_F(Parts, RefusalsLeaveTheDrawingAsItWas)
{
    write_part("SHELF.GYW", 10, {{0, 0, 100, 0}, {0, 0, 0, 50}, {-200, -150, -190, -150}, {300, 200, 310, 200}});
    host_xproc()->host_add_line(z, nullptr, 0, 0, 1000, 10, 1000, 0, 1, 2, 1);
    const std::string before = s.dump();
    struct Case {
        const char* what;
        const char* file;
        void (*script)(host_test::ScriptedSession& s);
        int warnings;
    };
    const Case cases[] = {
        // A part file that is not there: a warning and the chooser again,
        // left with the right button.
        {"missing file", "NONE.GYW",
         [](host_test::ScriptedSession& s) { s.click(kPartsInsertBesideX, kPartsInsertBesideY).right_click(); }, 1},
        // Nothing in the area: a warning and the scale panel again; its
        // right button gives the part up, the chooser's ends the command.
        {"empty selection", "SHELF.GYW",
         [](host_test::ScriptedSession& s) {
             s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(50, 100).click(150, 150).click(250, 190);
             s.right_click().right_click();
         },
         1},
        // The base point refused at its question, another one taken, then
        // the right button at the part panel.
        {"base refused", "SHELF.GYW",
         [](host_test::ScriptedSession& s) {
             s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(50, 100).click(-20, -20).click(120, 70);
             s.click(0, 0).right_click().click(100, 0).click(50, 100).right_click();
         },
         0},
        // The right button at the base point: a new selection, whose right
        // button goes back to the scale panel.
        {"no base point", "SHELF.GYW",
         [](host_test::ScriptedSession& s) {
             s.click(kPartsInsertBesideX, kPartsInsertBesideY).click(50, 100).click(-20, -20).click(120, 70);
             s.right_click().right_click().right_click().right_click();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen().warnings = 0;
        settings_for(c.file);
        c.script(s);
        run("C90", "editcmds.DLL");
        EXPECT_EQ(s.dump(), before);
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().warnings, c.warnings);
        EXPECT_EQ(host_current_drawing(), z);
        EXPECT_EQ(z->plot_scale, 1);
    }
}

}  // namespace
