// MASS as a user runs it: person marks made at line starts and moved, the
// head count of a selection, the direction marks on the view picture and
// the reversal of lines, and an outside program started with the drawing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "main/host/table/xproc.h"
#include "platform/gfx/image_dc.h"
#include "platform/process/program_start.h"
#include "platform/system/test_support.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/outline_test_support.h"

namespace {

using detail_test::DetailTest;
using outline_test::Edge;
using plugin_test::seen;

// A point clear of the panel: a left click there accepts the panel, a right click there leaves it.
constexpr double kMassBesideX = 630, kMassBesideY = 470;

// Keeps the arcs in the order of the dump, which the tests rely on when they index the result.
std::vector<Edge> mass_arcs(const std::vector<Edge>& all)
{
    std::vector<Edge> out;
    for (const Edge& e : all)
        if (e.arc) out.push_back(e);
    return out;
}

// The size can differ from 256 to make stored lists that are too short or too long; the layers
// given must lie below it.
std::string mass_flags(std::initializer_list<int> on, size_t size = 256)
{
    std::string f(size, '0');
    for (int n : on) f[static_cast<size_t>(n)] = '1';
    return f;
}

// Base of the MASS tests. A test writes the settings and the drawing first, then queues its clicks
// in order, and run() plays them through the command; a missing or extra click would shift the
// meaning of the ones after it.
class MassCommand : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        x->TAGMD = 1;  // area selection
    }
    int line(double x1, double y1, double x2, double y2, int layer = 1)
    {
        return host_xproc()->host_add_line(z, nullptr, 0, x1, y1, x2, y2, layer, 1, 1, 1);
    }
    // Returns the slot index, through which tests read the centre back from slot_array. Without
    // angles it makes a full circle.
    int circle(double cx, double cy, double r, int layer, double from = 0, double to = 360)
    {
        return host_xproc()->host_add_arc(z, nullptr, 0, cx, cy, r, from, to, layer, 1, 1, 1);
    }
    void settings_text(const std::string& lines)
    {
        std::string t;
        // The settings text is written with CR LF line ends, so tests can use plain newlines.
        for (char c : lines) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("MASS", t);
    }
    std::string stored(const char* section, const char* key)
    {
        std::istringstream in(settings("MASS"));
        bool inside = false;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            // A section line switches the search on or off, so the same key in another section is
            // not taken.
            if (!l.empty() && l[0] == '[') inside = l == std::string("[") + section + "]";
            else if (inside && l.rfind(std::string(key) + "=", 0) == 0) return l.substr(std::strlen(key) + 1);
        }
        return "<none>";
    }
    void leave_panel() { s.click(kMassBesideX, kMassBesideY); }
    // The corners lie outside the 640 by 480 view, so the area takes in everything visible.
    void select_all() { s.click(-100, -100).click(900, 700); }
    unsigned pixel(int px, int py) { return s.view().get_pixel(px, py) & 0xFFFFFF; }
};

// ---- MAS_HITO ----

TEST_F(MassCommand, MarksAtTheStartOfSelectedLinesInOneGroup)
{
    // Two lines and a circle: the first selection yields a mark for each line at its start and
    // none for the circle.
    line(100, 300, 200, 300);
    line(400, 250, 300, 200);
    circle(500, 400, 30, 1);
    leave_panel();
    select_all();
    s.click(50, 250).click(250, 350);  // a second selection: the first line alone
    s.right_click().right_click();
    run("MAS_HITO", "MASS.DLL");
    std::vector<Edge> marks;
    for (const Edge& e : mass_arcs(outline_test::dump_edges(s.dump())))
        if (e.layer == 100) marks.push_back(e);
    // Two marks from the first selection and one more from the second, which lands on (100, 300)
    // again.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].x1, 100);
    EXPECT_EQ(marks[0].y1, 300);
    EXPECT_EQ(marks[1].x1, 400);
    EXPECT_EQ(marks[1].y1, 250);
    EXPECT_EQ(marks[2].x1, 100);
    for (const Edge& m : marks) {
        EXPECT_EQ(m.r, 205);
        EXPECT_EQ(m.colour, 6);
        EXPECT_EQ(m.style, 1);
        EXPECT_EQ(m.group, marks[0].group);
        EXPECT_EQ(m.from, 0);
    }
    EXPECT_NE(marks[0].group, 1);  // a group of their own
    // The first panel's checkpoint kept the lines written before the run,
    // the next one the marks.
    EXPECT_EQ(seen().undo_generations, 2);
    EXPECT_EQ(setting("MASS", "MAS_HITO", "command", -1), 0);
}

TEST_F(MassCommand, AMarkMovesToTheClickOrStaysWhenGivenUp)
{
    // Starts with the stored command 1, which moves marks instead of making them.
    settings_text("[MAS_HITO]\ncommand=1\n");
    const int mark = circle(200, 200, 100, 100);
    const int other = circle(450, 300, 50, 5);
    leave_panel();
    s.click(300, 200).click(320, 260);   // picked and moved
    // The mark now has its centre at (320, 260) and a radius of 100, so (420, 260) picks it at its
    // new place.
    s.click(420, 260).right_click();     // picked and given up
    s.click(500, 300);                   // a circle on layer 5: refused
    s.right_click().right_click();
    run("MAS_HITO", "MASS.DLL");
    const std::string dump = s.dump();
    const auto arcs = mass_arcs(outline_test::dump_edges(dump));
    ASSERT_EQ(arcs.size(), 2u) << dump;
    EXPECT_EQ(z->slot_array[3][mark], 320);  // the mark keeps its index
    EXPECT_EQ(z->slot_array[4][mark], 260);
    EXPECT_EQ(z->slot_array[3][other], 450);
    // The refused circle gives the one warning; giving up a move gives none.
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(MassCommand, AMarkWithAHighCentreWordMovesToTheClick)
{
    settings_text("[MAS_HITO]\ncommand=1\n");
    // Layer 101 is taken as a mark as well, like layer 100 in the test before.
    const int mark = circle(200, 200, 100, 101);
    // The same circle stored with its x as 1 * 2^31 + (200 - 2^31).
    z->slot_array[3][mark] = static_cast<int32_t>(200 - 2147483648.0);
    z->slot_array[3][mark + 1] = 1;
    leave_panel();
    s.click(300, 200).click(320, 260);
    s.right_click().right_click();
    run("MAS_HITO", "MASS.DLL");
    // The centre is put together from both words, so the check holds however the command divides
    // the value between them.
    const double cx = double(z->slot_array[3][mark + 1]) * 2147483648.0 + z->slot_array[3][mark];
    EXPECT_EQ(cx, 320);
    EXPECT_EQ(z->slot_array[4][mark], 260);
}

// ---- MAS_COUNT ----

TEST_F(MassCommand, CountsArcsAndCirclesOnTheTargetLayers)
{
    struct Case {
        std::string stored;
        const char* shown;
    };
    // The same layer is flagged in the last three cases, but the list counts only at exactly 256
    // characters: 255 or 257 give a count of 0, like an empty one.
    const Case cases[] = {
        {"", "\x90\x6C\x90\x94\x81\x81 0"},
        {mass_flags({7}), "\x90\x6C\x90\x94\x81\x81 3"},
        {mass_flags({7}, 255), "\x90\x6C\x90\x94\x81\x81 0"},
        {mass_flags({7}, 257), "\x90\x6C\x90\x94\x81\x81 0"},
    };
    for (const Case& c : cases) {
        // The length is enough to name the failing case, as the four are 0, 256, 255 and 257.
        SCOPED_TRACE(c.stored.size());
        // Puts the end marker in the first slot, so each case starts from an empty drawing.
        z->slot_array[0][0] = 0xFFFF;
        seen().messages.clear();
        settings_text("[MAS_COUNT]\ncount_target_layer=" + c.stored + "\n");
        circle(100, 300, 20, 7);
        circle(200, 300, 20, 7, 0, 90);  // a plain arc counts too
        circle(300, 300, 20, 7);
        circle(400, 300, 20, 8);
        line(100, 400, 300, 400, 7);
        leave_panel();
        select_all();
        s.click(10, 10);  // the count read
        s.right_click().right_click();
        run("MAS_COUNT", "MASS.DLL");
        ASSERT_FALSE(seen().messages.empty());
        EXPECT_EQ(seen().messages.back(), c.shown);
        // Whatever length was read, the list is stored back at full length.
        EXPECT_EQ(stored("MAS_COUNT", "count_target_layer").size(), 256u);
    }
}

TEST_F(MassCommand, DesignatingALayerInTheDrawingTurnsItOnAndOff)
{
    settings_text("[MAS_COUNT]\ncount_target_layer=\n");
    circle(300, 300, 40, 100);
    // The cell of the check box that switches to picking layers in the drawing.
    const plugin_test::PanelPoint box = plugin_test::panel_cell(7, 0, 3);
    s.click(box.x, box.y);
    s.click(340, 300);  // the circle: layer 100 on
    // Right-clicked at a known place, because the next panel opens there and the second run must
    // find its box again.
    s.right_click(box.x, box.y);
    run("MAS_COUNT", "MASS.DLL");
    EXPECT_EQ(stored("MAS_COUNT", "count_target_layer"), mass_flags({100}));
    // The panel opens where the last right click was.
    const plugin_test::PanelPoint box2 = plugin_test::panel_cell(7, 0, 3, box.x, box.y);
    s.click(box2.x, box2.y);
    // The second run starts from the flags the first one stored, so the same pick now turns layer
    // 100 off.
    s.click(340, 300);  // again: off
    s.right_click(box.x, box.y);
    run("MAS_COUNT", "MASS.DLL");
    EXPECT_EQ(stored("MAS_COUNT", "count_target_layer"), mass_flags({}));
}

// ---- MAS_MUKI and MASMUKIDISP ----

class MassDirections : public MassCommand {
protected:
    // Arrow size 60 and square size 20, with layer 3 as the target unless told otherwise. The
    // extra lines follow the flags and so fall in the same section.
    void muki_settings(const std::string& more, const std::string& flags = mass_flags({3}))
    {
        settings_text("[MAS_MUKI]\nm_size=60\nm_tsize=20\nm_target_layer=" + flags + "\n" + more);
    }
};

TEST_F(MassDirections, ArrowsBlackInsideWithAWhiteOutlineAndRedSquares)
{
    muki_settings("m_yaji_sw=1\nm_tanten_sw=1\n");
    // A grey view, so white shows.
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px) s.view().set_pixel(px, py, 0x808080);
    line(300, 300, 500, 300, 3);
    line(300, 400, 500, 400, 4);  // not a target
    leave_panel();
    s.right_click().right_click();
    run("MAS_MUKI", "MASS.DLL");
    // The arrow of the first line: base across (400, 300), tip at (460, 300).
    EXPECT_EQ(pixel(420, 305), 0x000000u);
    // The base runs from (400, 280) to (400, 320), a third of 60 to either side of the midpoint.
    EXPECT_EQ(pixel(400, 310), 0xFFFFFFu);  // its base edge
    // The line's end squares: filled white, red outlines (14 pixels wide).
    EXPECT_EQ(pixel(300, 300 - 7), 0x0000FFu);
    EXPECT_EQ(pixel(303, 301), 0xFFFFFFu);
    // Half a side is 10 times cos 45 degrees, about 7, so the outline passes 7 pixels above and
    // below each line end.
    EXPECT_EQ(pixel(500, 300 + 7), 0x0000FFu);
    // Nothing on the line of another layer.
    EXPECT_EQ(pixel(420, 405), 0x808080u);
    EXPECT_EQ(stored("MAS_MUKI", "m_target_layer"), mass_flags({3}));
}

TEST_F(MassDirections, BothSwitchesOffDrawNothingButReversalStillShowsItsArrow)
{
    muki_settings("m_yaji_sw=0\nm_tanten_sw=0\n");
    line(300, 300, 500, 300, 3);
    const platform::ImageDC& v = s.view();
    // A copy of the view in row order; the comparison walks it with k in that same order.
    std::vector<unsigned> before;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px) before.push_back(v.get_pixel(px, py));
    run("MASMUKIDISP", "MASS.DLL");
    size_t changed = 0, k = 0;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px) changed += v.get_pixel(px, py) != before[k++];
    EXPECT_EQ(changed, 0u);
    // A reversal draws the reversed line's arrow: its tip now to the left.
    leave_panel();
    // The area holds the whole line, which is reversed as a selection.
    s.click(250, 250).click(550, 350);
    s.right_click().right_click();
    run("MAS_MUKI", "MASS.DLL");
    EXPECT_NE(s.dump().find(plugin_test::line_row(500, 300, 300, 300, {3, 1, 1, 1})), std::string::npos) << s.dump();
    EXPECT_EQ(seen().undo_generations, 2);  // the test's line, then the reversal
    // The reversed arrow runs from its base at x = 400 to its tip at 340. At x = 380 it reaches
    // about 13 pixels to either side of the line, so this pixel is inside the fill.
    EXPECT_EQ(pixel(380, 303), 0x000000u);
}

TEST_F(MassDirections, ReversingTwiceRestoresTheLine)
{
    muki_settings("");
    // The ends differ in y as well, so a swap of x alone would show. The second line is selected
    // with it but lies on layer 9, outside the targets.
    line(300, 300, 500, 320, 3);
    line(300, 350, 500, 350, 9);
    leave_panel();
    s.click(250, 250).click(550, 400);
    s.right_click().right_click();
    run("MAS_MUKI", "MASS.DLL");
    std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(500, 320, 300, 300, {3, 1, 1, 1})), std::string::npos) << dump;
    EXPECT_NE(dump.find(plugin_test::line_row(300, 350, 500, 350, {9, 1, 1, 1})), std::string::npos) << dump;
    // A second run on the drawing as the first left it.
    leave_panel();
    s.click(250, 250).click(550, 400);
    s.right_click().right_click();
    run("MAS_MUKI", "MASS.DLL");
    dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(300, 300, 500, 320, {3, 1, 1, 1})), std::string::npos) << dump;
}

TEST_F(MassDirections, PickingALineOfAnotherLayerMovesItToTheEndUnreversed)
{
    muki_settings("");
    // Switches from area selection to picking single lines.
    x->TAGMD = 0;
    line(300, 300, 500, 300, 9);
    line(100, 100, 200, 100, 3);
    leave_panel();
    s.click(400, 300);
    s.right_click().right_click();
    run("MAS_MUKI", "MASS.DLL");
    const std::string dump = s.dump();
    const size_t moved = dump.find(plugin_test::line_row(300, 300, 500, 300, {9, 1, 1, 1}));
    const size_t kept = dump.find(plugin_test::line_row(100, 100, 200, 100, {3, 1, 1, 1}));
    ASSERT_NE(moved, std::string::npos) << dump;
    ASSERT_NE(kept, std::string::npos) << dump;
    // The dump follows the list order, so the picked line now comes after the one that was added
    // later.
    EXPECT_LT(kept, moved);
}

TEST_F(MassDirections, PickingATargetLineReversesIt)
{
    muki_settings("");
    x->TAGMD = 0;
    line(300, 300, 500, 300, 3);
    leave_panel();
    s.click(400, 300);
    s.right_click().right_click();
    run("MAS_MUKI", "MASS.DLL");
    // The line is found by its content and not by its index, since a picked line moves to a new
    // slot before it is reversed.
    EXPECT_NE(s.dump().find(plugin_test::line_row(500, 300, 300, 300, {3, 1, 1, 1})), std::string::npos) << s.dump();
}

TEST_F(MassDirections, ACircleGetsTwoSquaresAtItsStartAndAPointLineNone)
{
    muki_settings("m_yaji_sw=1\nm_tanten_sw=1\n");
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px) s.view().set_pixel(px, py, 0x808080);
    circle(400, 300, 50, 3);
    line(200, 400, 200, 400, 3);
    run("MASMUKIDISP", "MASS.DLL");
    // A circle from 0 to 360 starts and ends at (450, 300), so both squares fall there and look
    // like one.
    EXPECT_EQ(pixel(450, 300 - 7), 0x0000FFu);
    EXPECT_EQ(pixel(453, 301), 0xFFFFFFu);
    // The line at (200, 400) has no length and therefore no direction. The area searched is wider
    // than either mark would be.
    for (int py = 380; py < 420; ++py)
        for (int px = 180; px < 220; ++px) ASSERT_EQ(pixel(px, py), 0x808080u) << px << "," << py;
}

TEST_F(MassDirections, AMidpointOffScreenDrawsNoArrow)
{
    muki_settings("m_yaji_sw=1\nm_tanten_sw=0\n");
    // The midpoint is at (1000, 300). The line's start is in view, which shows that the midpoint
    // alone decides.
    line(500, 300, 1500, 300, 3);  // its midpoint beyond the view's right edge
    const platform::ImageDC& v = s.view();
    std::vector<unsigned> before;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px) before.push_back(v.get_pixel(px, py));
    run("MASMUKIDISP", "MASS.DLL");
    size_t changed = 0, k = 0;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px) changed += v.get_pixel(px, py) != before[k++];
    EXPECT_EQ(changed, 0u);
}

TEST_F(MassDirections, AShortStoredTargetListIsStoredBackWhole)
{
    // Four characters with layer 3 flagged; the places left out count as 0.
    muki_settings("", "0001");
    line(300, 300, 500, 300, 3);
    leave_panel();
    s.right_click().right_click();
    run("MAS_MUKI", "MASS.DLL");
    EXPECT_EQ(stored("MAS_MUKI", "m_target_layer"), mass_flags({3}));
    // A value not touched in the panel is stored back as it was read.
    EXPECT_EQ(setting("MASS", "MAS_MUKI", "m_size", -1), 60);
}

// ---- MAS_EXEC ----

class MassLaunch : public MassCommand {
protected:
    void SetUp() override
    {
        MassCommand::SetUp();
        // The list is static and outlives a test, so the entries of the one before have to go.
        started().clear();
        // Records the program and then its arguments in one list, and reports success without
        // starting anything.
        platform::set_program_starter([](const std::string& p, const std::vector<std::string>& args) {
            started().push_back(p);
            for (const std::string& a : args) started().push_back(a);
            return true;
        });
    }
    void TearDown() override
    {
        // Takes the recorder out again so that it does not stay installed for later tests.
        platform::set_program_starter(nullptr);
        MassCommand::TearDown();
    }
    // Held in a static function so that the starter can reach it without capturing the fixture.
    static std::vector<std::string>& started()
    {
        static std::vector<std::string> list;
        return list;
    }
    // An executable file of the install whose path holds a blank.
    std::string program()
    {
        // The blank in the folder name would show if the path were split at blanks.
        const std::string folder = s.install().program + "my tools/";
        platform::test::make_dir(folder);
        platform::test::write_text(folder + "viewer", "#!/bin/sh\n");
        ::chmod((folder + "viewer").c_str(), 0755);
        return folder + "viewer";
    }
};

TEST_F(MassLaunch, ALeftClickStartsTheProgramWithTheDrawingAsOneArgument)
{
    const std::string p = program();
    settings_text("[MAS_EXEC]\nexec_string=" + p + "\n");
    // A drive-letter path with blanks and a semicolon, characters a command line could split at.
    std::snprintf(z->file_path, sizeof z->file_path, "%s", "Z:\\tmp\\plans 1\\a b;c.gyw");
    leave_panel();
    run("MAS_EXEC", "MASS.DLL");
    // Exactly two entries: the drive letter is gone, the backslashes are turned, and the path has
    // stayed one argument.
    EXPECT_EQ(started(), (std::vector<std::string>{p, "/tmp/plans 1/a b;c.gyw"}));
    EXPECT_EQ(stored("MAS_EXEC", "exec_string"), p);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(MassLaunch, ARightClickStartsNothingAndStillStoresTheProgram)
{
    settings_text("[MAS_EXEC]\n");
    s.right_click(kMassBesideX, kMassBesideY);
    run("MAS_EXEC", "MASS.DLL");
    EXPECT_TRUE(started().empty());
    // The default: a program beside the plug-in.
    const std::string path = stored("MAS_EXEC", "exec_string");
    EXPECT_NE(path.find("vorn32.exe"), std::string::npos) << path;
}

TEST_F(MassLaunch, AProgramThatCannotRunIsReported)
{
    // One path that does not exist, and one file that exists but is plain text without permission
    // to run.
    for (const std::string& p : {std::string("/no/such/program"), s.install().program + "plain.txt"}) {
        SCOPED_TRACE(p);
        platform::test::write_text(s.install().program + "plain.txt", "text");
        settings_text("[MAS_EXEC]\nexec_string=" + p + "\n");
        // The warnings add up over both rounds, so each round is measured against the count before
        // it.
        const int warnings = seen().warnings;
        leave_panel();
        run("MAS_EXEC", "MASS.DLL");
        EXPECT_TRUE(started().empty());
        EXPECT_EQ(seen().warnings, warnings + 1);
    }
}

}  // namespace
