// BLKLINK in a host: references updated from their definitions (scale and
// rotation, the area rules, nested markers, layer options), updated twice,
// deleted and rebuilt, finalised; definitions made and renamed with their
// checks; external references read from a drawing file; the jump.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/state/host_paths.h"
#include "main/host/table/xproc.h"
#include "main/classroom/link/block_fetch.h"
#include "platform/files/win_paths.h"
#include "platform/system/edit_box.h"
#include "platform/process/program_start.h"
#include "platform/system/test_support.h"
#include "plugins/aids/aids_test_support.h"

namespace {

using aids_test::AidsTest;

class Blklink : public AidsTest {
protected:
    void SetUp() override
    {
        AidsTest::SetUp();
        Xproc* t = host_xproc();
        if (t->lan_fetch_block == nullptr) link_fill_slots(t);
        if (t->file_open_drawing == nullptr) open_save_fill_slots(t);
        x->TAGMD = 1;  // area selection
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override
    {
        platform::set_program_starter(nullptr);
        platform::set_edit_box_backend(nullptr);
        AidsTest::TearDown();
    }
    void text(const std::string& t, double px, double py, int group, double angle = 0, int layer = 1, ZumenRecord* d = nullptr)
    {
        xtov_set_text(d != nullptr ? d : z, nullptr, 0, 0, t.c_str(), 5, px, py, 10, 10, 0, angle, 0, 0, layer, group, 1, 1);
    }
    void line(double x1, double y1, double x2, double y2, int group, int layer = 1, ZumenRecord* d = nullptr)
    {
        xtov_set_line(d != nullptr ? d : z, nullptr, 0, 0, x1, y1, x2, y2, layer, group, 1, 1);
    }
    // The frame of a definition named `name` (group g) from (x1, y1) to
    // (x2, y2), its marker at the base point.
    void definition(const std::string& name, int g, double x1, double y1, double x2, double y2, double bx, double by,
                    ZumenRecord* d = nullptr)
    {
        line(x1, y1, x2, y1, g, 1, d);
        line(x2, y1, x2, y2, g, 1, d);
        line(x2, y2, x1, y2, g, 1, d);
        line(x1, y2, x1, y1, g, 1, d);
        text("DEF;;" + name, bx, by, g, 0, 1, d);
    }
    // BLKLINK in one mode, the panel left once, the action's clicks, then
    // the end.
    void run_mode(const char* command, const std::string& settings, void (*clicks)(host_test::ScriptedSession&))
    {
        write_settings("BLKLINK", "[BLKLINK]\r\n" + settings);
        s.click(620, 470);  // leave the panel
        clicks(s);
        s.right_click(620, 470);  // end at the panel
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run(command, "BLKLINK.DLL");
    }
    void update_all() { run_mode("BLKLINK_UPDATE", "m_update_mode=1\r\n", [](host_test::ScriptedSession& ss) { ss.click(300, 300); }); }
    // The dump's rows, sorted.
    std::vector<std::string> lines() { return plugin_test::sorted_lines(s.dump()); }
    bool has_line(int x1, int y1, int x2, int y2, int group, int layer = 1)
    {
        plugin_test::LineAttrs a;
        a.layer = layer;
        a.group = group;
        const std::string row = plugin_test::line_row(x1, y1, x2, y2, a), back = plugin_test::line_row(x2, y2, x1, y1, a);
        const std::string dump = s.dump();
        return dump.find(row) != std::string::npos || dump.find(back) != std::string::npos;
    }
    int count(const std::string& what)
    {
        const std::string dump = s.dump();
        int n = 0;
        for (size_t at = dump.find(what); at != std::string::npos; at = dump.find(what, at + 1)) ++n;
        return n;
    }
    // parts.gyw in the drawing's folder: "door" from (0, 0) to (100, 100)
    // based at its corner, with the line (10, 10)-(50, 10).
    void write_parts_file(double unit)
    {
        ScratchDrawingLease lease;
        ZumenRecord* d = lease.get();
        d->plot_scale = unit;
        definition("door", 5, 0, 0, 100, 100, 0, 0, d);
        line(10, 10, 50, 10, 8, 1, d);
        const std::string path = platform::to_stored_path(folder.path() + "parts.gyw");
        ASSERT_EQ(xtov_write(d, path.c_str(), 0, 0), 1);
        const std::string stored = platform::to_stored_path(folder.path());
        std::snprintf(z->file_drive, sizeof z->file_drive, "%s", stored.substr(0, 2).c_str());
        std::snprintf(z->file_dir, sizeof z->file_dir, "%s", stored.substr(2).c_str());
    }
    platform::test::ScratchFolder folder;
    platform::ScriptedEditBoxes boxes;  // the names typed in the message line
};

TEST_F(Blklink, TheBasePointLandsOnTheMarkerUnderScaleAndRotation)
{
    definition("door", 5, 0, 0, 100, 100, 10, 10);
    line(10, 10, 50, 10, 8);
    text("REF;;door,0;;2", 500, 500, 20, 90);
    text("REF;;DOOR,0", 800, 200, 21);  // the other case reaches the same definition
    // A second definition of the name in the other case: the first counts.
    definition("DOOR", 6, 3000, 0, 3100, 100, 3000, 0);
    line(3010, 10, 3090, 90, 9);
    // A marker typed in full-width letters reads as its half-width form.
    text("\x82\x71\x82\x64\x82\x65\x81\x47\x81\x47\x82\x84\x82\x8F\x82\x8F\x82\x92\x81\x43\x82\x4F" /* ＲＥＦ；；ｄｏｏｒ，０ */, 800, 800, 22);
    update_all();
    // (50, 10) is 40 to the right of the base point: twice that, turned by
    // 90 degrees as seen, is 80 up the screen from the marker.
    EXPECT_TRUE(has_line(500, 500, 500, 420, 20)) << s.dump();
    EXPECT_TRUE(has_line(800, 200, 840, 200, 21)) << s.dump();
    EXPECT_TRUE(has_line(10, 10, 50, 10, 8)) << s.dump();  // the definition keeps its own
    EXPECT_TRUE(has_line(800, 800, 840, 800, 22)) << s.dump();
    EXPECT_EQ(count("(810,10)-(890,90)") + count("(800,200)-(880,280)"), 0) << s.dump();
    // Updating again gives the same drawing.
    const std::vector<std::string> once = lines();
    update_all();
    EXPECT_EQ(lines(), once);
    EXPECT_EQ(setting("BLKLINK", "BLKLINK", "m_mode", -1), 2);
}

TEST_F(Blklink, AreaRulesNestedMarkersAndLayerOptions)
{
    definition("win", 5, 0, 0, 100, 100, 0, 0);
    line(20, 20, 40, 20, 8, 3);     // inside, layer 3
    line(60, 50, 160, 50, 9, 7);    // across the right side, layer 7
    // A definition "sill" (its frame outside "win") referenced inside "win"
    // by an inheriting and a non-inheriting marker.
    definition("sill", 6, 300, 0, 350, 50, 300, 0);
    line(310, 10, 320, 10, 10, 3);
    text("REF;;sill,0", 20, 60, 30);
    line(20, 60, 30, 60, 30, 3);    // its expansion, handed on
    text("DED;;sill,0", 20, 80, 31);
    line(20, 80, 30, 80, 31, 3);    // not handed on
    text("REF;;win,0", 1000, 1000, 40);
    text("REF;;win,1", 2000, 1000, 41);
    text("REF;;win,2", 3000, 1000, 42);
    text("REF;;win,2;;;;;;CopyLayer=1-5;;SetLayer=20", 4000, 1000, 43);
    update_all();
    // Rule 0 leaves the crossing line out, rule 1 takes its inside piece,
    // rule 2 the whole line; the definition keeps its whole line.
    EXPECT_TRUE(has_line(1020, 1020, 1040, 1020, 40, 3)) << s.dump();
    EXPECT_FALSE(has_line(1060, 1050, 1160, 1050, 40, 7)) << s.dump();
    EXPECT_TRUE(has_line(2060, 1050, 2100, 1050, 41, 7)) << s.dump();
    EXPECT_TRUE(has_line(3060, 1050, 3160, 1050, 42, 7)) << s.dump();
    EXPECT_TRUE(has_line(60, 50, 160, 50, 9, 7)) << s.dump();
    // The inheriting marker's expansion comes along without its marker; the
    // non-inheriting one and its group stay out.
    EXPECT_TRUE(has_line(1020, 1060, 1030, 1060, 40, 3)) << s.dump();
    EXPECT_FALSE(has_line(1020, 1080, 1030, 1080, 40, 3)) << s.dump();
    EXPECT_EQ(count("REF;;sill"), 1) << s.dump();
    // CopyLayer keeps layers 1 to 5, SetLayer puts the copies on 20.
    EXPECT_TRUE(has_line(4020, 1020, 4040, 1020, 43, 20)) << s.dump();
    EXPECT_FALSE(has_line(4060, 1050, 4160, 1050, 43, 20)) << s.dump();
    EXPECT_FALSE(has_line(4060, 1050, 4160, 1050, 43, 7)) << s.dump();
}

TEST_F(Blklink, EmptyRegionsCopyNothing)
{
    text("DEF;;bare", 0, 0, 5);  // a definition without frame lines
    line(10, 10, 50, 10, 8);
    text("REF;;bare,0", 500, 500, 20);
    text("REF;;nothing,0", 600, 500, 21);
    const std::vector<std::string> before = lines();
    update_all();
    EXPECT_EQ(lines(), before);
}

TEST_F(Blklink, DeletingExpansionsKeepsMarkersAndTheUpdateRebuilds)
{
    definition("door", 5, 0, 0, 100, 100, 0, 0);
    line(10, 10, 50, 10, 8);
    text("REF;;door,0", 500, 500, 20);
    update_all();
    ASSERT_TRUE(has_line(510, 510, 550, 510, 20));
    run_mode("BLKLINK_DEL", "m_del_mode=1\r\n", [](host_test::ScriptedSession& ss) { ss.click(300, 300); });
    EXPECT_FALSE(has_line(510, 510, 550, 510, 20)) << s.dump();
    EXPECT_EQ(count("REF;;door"), 1);
    EXPECT_TRUE(has_line(10, 10, 50, 10, 8));
    update_all();
    EXPECT_TRUE(has_line(510, 510, 550, 510, 20)) << s.dump();
}

TEST_F(Blklink, FinalisingLeavesOrdinaryFiguresAndRenamesTheDrawing)
{
    definition("door", 5, 0, 0, 100, 100, 0, 0);
    line(10, 10, 50, 10, 8);
    text("REF;;door,0", 500, 500, 20);
    text("DED;;door,0", 700, 500, 21);
    std::snprintf(z->file_name, sizeof z->file_name, "plan");
    z->edit_flag = 0;
    x->changed_flag = 0;
    run_mode("BLKLINK_FINAL", "", [](host_test::ScriptedSession& ss) { ss.click(300, 300); });
    const std::string dump = s.dump();
    EXPECT_EQ(dump.find("DEF;;"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("REF;;"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("DED;;"), std::string::npos) << dump;
    EXPECT_FALSE(has_line(0, 0, 100, 0, 5)) << dump;  // the frame went with its definition
    // The copies stand in groups of their own.
    std::vector<int> groups;
    for (int i = 0; zumen_type16(z, i) != -1; ++i)
        if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == 2) groups.push_back(z->slot_array[1][i] & 0xFFFF);
    // The definition's own line stays as it is.
    ASSERT_EQ(groups.size(), 3u) << dump;
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(std::unique(groups.begin(), groups.end()), groups.end()) << dump;
    EXPECT_STREQ(z->file_name, "plan(FINAL)");
}

TEST_F(Blklink, ExternalReferencesComeFromTheirFileScaledByItsUnit)
{
    write_parts_file(2);  // a unit there is two here
    z->plot_scale = 1;
    text("REF;;door,0;;;;parts.gyw", 500, 500, 20);
    text("REF;;door,0;;;;parts.txt", 800, 500, 21);   // not a drawing: ignored
    text("REF;;door,0;;;;gone.gyw", 900, 500, 22);    // missing: its old expansion goes
    line(900, 500, 950, 500, 22);
    update_all();
    EXPECT_TRUE(has_line(520, 520, 600, 520, 20)) << s.dump();
    EXPECT_FALSE(has_line(900, 500, 950, 500, 22)) << s.dump();
    EXPECT_EQ(count("line "), 1) << s.dump();  // the one copy and nothing from the others
}

TEST_F(Blklink, JumpsToTheDefinitionOrOpensTheOtherDrawing)
{
    definition("door", 5, 0, 0, 100, 100, 50, 50);
    text("REF;;door,0", 500, 500, 20);
    text("REF;;door,0;;;;parts.gyw", 500, 300, 21);
    text("REF;;door,0;;;;notes.txt", 500, 100, 22);
    const std::string stored = platform::to_stored_path(folder.path());
    std::snprintf(z->file_drive, sizeof z->file_drive, "%s", stored.substr(0, 2).c_str());
    std::snprintf(z->file_dir, sizeof z->file_dir, "%s", stored.substr(2).c_str());
    platform::test::write_text(folder.path() + "parts.gyw", "x");
    platform::test::write_text(folder.path() + "notes.txt", "x");
    static std::vector<std::string> started;
    started.clear();
    platform::set_program_starter([](const std::string& p, const std::vector<std::string>& args) {
        started.push_back(p);
        for (const std::string& a : args) started.push_back(a);
        return true;
    });
    const std::string program = host_program_folder() + "quorvel";
    platform::test::write_text(program, "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    const double x0 = z->dwxmin, y0 = z->dwymin;
    run_mode("BLKLINK_JUMP", "", [](host_test::ScriptedSession& ss) {
        ss.click(503, 297);   // the external marker: a second program
        ss.click(503, 97);    // a text file: nothing starts
        ss.click(503, 497);   // the internal marker: the view moves
        ss.right_click(503, 497);
    });
    EXPECT_EQ(started, (std::vector<std::string>{program, folder.path() + "parts.gyw"}));
    EXPECT_DOUBLE_EQ(z->dwxmin - x0, 50 - 503);
    EXPECT_DOUBLE_EQ(z->dwymin - y0, 50 - 497);
    EXPECT_EQ(plugin_test::seen().warnings, 1);  // the marker of a text file
}

TEST_F(Blklink, DefiningRefusesSemicolonsAndNamesInUse)
{
    definition("door", 5, 0, 0, 100, 100, 0, 0);
    for (const char* typed : {"a;b", "DOOR", "win"}) boxes.queue(typed);  // refused, in use, taken
    run_mode("BLKLINK_DEF", "m_layer_mode=0\r\nm_color_mode=0\r\n", [](host_test::ScriptedSession& ss) {
        ss.click(300, 300).click(400, 400);  // the frame
        ss.click(310, 320);                  // the base point
        ss.right_click(310, 320);            // back to the panel
    });
    const std::string dump = s.dump();
    EXPECT_EQ(plugin_test::seen().warnings, 2) << dump;
    EXPECT_NE(dump.find("\"DEF;;win\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("at=(310,320)"), std::string::npos) << dump;
    int frame = 0;
    for (const auto& l : lines())
        if (l.find("(300,400)") != std::string::npos || l.find("(400,300)") != std::string::npos) ++frame;
    EXPECT_EQ(frame, 4) << dump;
    EXPECT_EQ(count("line "), 8);
}

TEST_F(Blklink, RenamingAppliesTheChecksOfANewName)
{
    definition("door", 5, 0, 0, 100, 100, 0, 0);
    definition("win", 6, 200, 0, 300, 100, 200, 0);
    for (const char* typed : {"WIN", "a;b", "gate"}) boxes.queue(typed);  // in use, a semicolon, taken
    run_mode("BLKLINK_DEF", "m_def_mode=1\r\n", [](host_test::ScriptedSession& ss) {
        ss.click(700, 700);                // no line there: asks again
        ss.click(50, 0);                   // the frame of "door"
        ss.right_click(50, 0);             // back to the panel
    });
    const std::string dump = s.dump();
    EXPECT_EQ(plugin_test::seen().warnings, 3) << dump;
    EXPECT_NE(dump.find("\"DEF;;gate\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\"DEF;;door\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"DEF;;win\""), std::string::npos) << dump;
}

TEST_F(Blklink, PlacingAnInternalReferenceWithItsImmediateExpansion)
{
    definition("door", 5, 0, 0, 100, 100, 10, 10);
    line(10, 10, 50, 10, 8);
    boxes.queue("door,2");
    run_mode("BLKLINK_REF", "m_drag_in=1\r\nm_keisyou_in=1\r\nm_layer_mode=0\r\nm_color_mode=0\r\n",
             [](host_test::ScriptedSession& ss) {
                 ss.click(500, 500);
                 ss.right_click(500, 500);  // back to the name
                 ss.right_click(500, 500);  // back to the panel
             });
    const std::string dump = s.dump();
    EXPECT_NE(dump.find("\"REF;;door,2;;1\""), std::string::npos) << dump;
    EXPECT_EQ(count("line "), 6) << dump;
    // The copy stands in the marker's group.
    int marker_group = -1;
    for (int i = 0; zumen_type16(z, i) != -1; ++i)
        if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == 5 && z->slot_array[3][i] == 500) marker_group = z->slot_array[1][i] & 0xFFFF;
    EXPECT_TRUE(has_line(500, 500, 540, 500, marker_group)) << dump;
    EXPECT_STREQ(settings("BLKLINK").find("m_block_name_in=door") != std::string::npos ? "ok" : settings("BLKLINK").c_str(), "ok");
    EXPECT_EQ(setting("BLKLINK", "BLKLINK", "m_ref_area_in", -1), 2);
}

TEST_F(Blklink, UpdatingBySelectionTakesTheChosenReferencesOnly)
{
    definition("door", 5, 0, 0, 100, 100, 0, 0);
    line(10, 10, 50, 10, 8);
    text("REF;;door,0", 500, 500, 20);
    text("REF;;door,0", 800, 500, 21);
    write_parts_file(1);
    text("REF;;door,0;;;;parts.gyw", 500, 600, 22);
    text("REF;;door,0;;;;parts.gyw", 800, 600, 23);
    run_mode("BLKLINK_UPDATE", "", [](host_test::ScriptedSession& ss) {
        ss.click(450, 450).click(780, 620);  // an area around the first markers
        ss.right_click(300, 300);            // back to the panel
    });
    EXPECT_TRUE(has_line(510, 510, 550, 510, 20)) << s.dump();
    EXPECT_FALSE(has_line(810, 510, 850, 510, 21)) << s.dump();
    EXPECT_TRUE(has_line(510, 610, 550, 610, 22)) << s.dump();
    EXPECT_FALSE(has_line(810, 610, 850, 610, 23)) << s.dump();
}

TEST_F(Blklink, ThePanelsButtonPicksTheDefinitionByItsFrame)
{
    definition("door", 5, 0, 0, 100, 100, 0, 0);
    write_settings("BLKLINK", "[BLKLINK]\r\nm_mode=1\r\n");
    const plugin_test::PanelPoint button = plugin_test::panel_cell(14, 30, 5);
    s.click(button.x, button.y);  // 参照 beside the block name
    s.click(700, 700);            // nothing there: asks again
    s.click(50, 0);               // the frame of "door"
    s.click(300, 300);            // yes, this one
    s.right_click(100, 100);      // the panel again (beside the last click): end
    s.input().settle();
    x->cursor_x = x->cursor_y = 0;
    run("BLKLINK", "BLKLINK.DLL");
    EXPECT_NE(settings("BLKLINK").find("m_block_name_in=door"), std::string::npos) << settings("BLKLINK");
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    EXPECT_TRUE(has_line(0, 0, 100, 0, 5));  // the frame keeps its colour
}

}  // namespace
