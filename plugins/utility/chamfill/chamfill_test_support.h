// The fixture of chamfill's tests: the utility group's host with chamfill
// installed, new primitives in layer 0, group 1, colour 1, style 1, a unit
// factor of 0.1 (a length of 10 is 100 stored units, so corners fit the
// view of one unit a pixel), scripted message-line boxes, and two lines
// meeting at a corner.
#pragma once

#include <string>
#include <vector>

#include "main/host/state/host_state.h"
#include "platform/system/edit_box.h"
#include "plugins/testing/plugin_test_support.h"

namespace chamfill_test {

class ChamfillTest : public plugin_test::PluginGroupTest {
protected:
    ChamfillTest() : PluginGroupTest("utility", {"chamfill"}) {}
    void SetUp() override
    {
        PluginGroupTest::SetUp();
        plugin_test::plain_attributes(z);
        z->plot_scale = 0.1;
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override { platform::set_edit_box_backend(nullptr); }

    int add_line(int x1, int y1, int x2, int y2, int colour = 2, int layer = 0)
    {
        return host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, layer, 1, colour, 1);
    }
    // The corner at (100, 100): the first line to the right in colour 2,
    // the second downward in colour 3.
    void add_corner()
    {
        add_line(100, 100, 500, 100, 2);
        add_line(100, 100, 100, 450, 3);
    }
    // MENTORI's section of the settings file, one "key=value" a line.
    void mentori_settings(const std::string& lines)
    {
        std::string text = "[MENTORI]\r\n";
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("chamfill", text + "\r\n");
    }
    double mentori_setting(const char* key) { return setting("chamfill", "MENTORI", key, -999); }
    // The click that leaves the panel, then the picks of both lines of the
    // corner of add_corner.
    void pick_corner_lines() { s.click(kOutX, kOutY).click(300, 100).click(100, 300); }
    // The right button back to the panel and again to end the command.
    void finish() { s.right_click().right_click(); }
    void run_mentori() { run("MENTORI", "chamfill.DLL"); }
    std::vector<std::string> lines() { return plugin_test::sorted_lines(s.dump()); }
    static std::string row(int x1, int y1, int x2, int y2, int colour)
    {
        std::string r = plugin_test::line_row(x1, y1, x2, y2, {.colour = colour});
        r.pop_back();
        return r;
    }
    platform::ScriptedEditBoxes boxes;
    static constexpr double kOutX = 900, kOutY = 700;
};

}  // namespace chamfill_test
