#include "main/drawlib/primitives/drawing_dump.h"
#include "main/shell/panels/panels_test_support.h"
#include "platform/files/file_system.h"
#include "platform/system/test_support.h"

namespace panels_test {
namespace {

// The sample plug-in's two-point command with its panel: the panel starts
// at the pointer, clicks on it change the options, and after the command
// the library is gone while the panel's table is empty.
class PluginPanel : public PanelSession {
protected:
    bool install_plugin()
    {
        const std::string plugin = std::string(QV_BINARY_DIR) + "/bin/plugins/aids/sampleline.so";
        if (!platform::file_exists(plugin)) return false;
        const std::string folder = s.install().program + "plugins/aids/";
        platform::test::make_dir(s.install().program + "plugins");
        platform::test::make_dir(folder);
        platform::test::write_text(folder + "sampleline.so", platform::test::read_text(plugin));
        return true;
    }
    // Pixel of a panel cell (column, row) of the command's panel, which
    // sits at the top right of the view.
    int px(int column) const { return left + column * 12 + 6; }
    int py(int row) const { return top + row * 24 + 12; }
    void find_place()
    {
        panel_begin(3, 24, 100000, 0);
        left = bar->x;
        top = bar->y;
        panel_reset();
    }
    int left = 0, top = 0;
};

TEST_F(PluginPanel, PanelOptionsShapeTheLinesAndGoWithTheLibrary)
{
    if (!install_plugin()) GTEST_SKIP() << "the sample plug-in is not built";
    find_place();
    z->active_color = 3;
    s.click(100, 100).click(200, 100);  // one line as clicked
    s.click(px(0), py(0));              // tick the length row (1000 mm)
    s.click(100, 200).click(110, 200);  // a line of that length
    s.click(px(16), py(2));             // the push button ends the command
    s.run_request("SAMPLE2P", 1, "plugins\\aids\\", "sampleline.DLL");
    const std::string dump = drawing_dump(z);
    EXPECT_NE(dump.find("color=3 style=1 link=0 (100,100)-(200,100)"), std::string::npos) << dump;
    const double length = 1000.0 / (z->plot_scale != 0 ? z->plot_scale : 0.001);
    const std::string second = "(100,200)-(" + std::to_string(static_cast<long long>(100 + length)) + ",200)";
    EXPECT_NE(dump.find(second), std::string::npos) << dump;
    // The controls pointed into the library: nothing of them is left.
    EXPECT_EQ(panel_control_count(), 0);
    EXPECT_EQ(x->panel_active, 0);
    EXPECT_EQ(bar->shown, 0);
    panel_redraw_all();
    x->panel_active = 1;
    x->cursor_x = px(0);
    x->cursor_y = py(0);
    panel_poll();
    x->panel_active = 0;
}

}  // namespace
}  // namespace panels_test
