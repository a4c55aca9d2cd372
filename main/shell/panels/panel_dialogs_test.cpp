#include "main/base/host_strings.h"
#include "main/shell/panels/panels_test_support.h"
#include "platform/system/color_dialog.h"

namespace panels_test {
namespace {

using PanelDialogs = PanelSession;

TEST_F(PanelDialogs, RgbFieldOpensTheColourDialogAndCancelKeepsTheColour)
{
    begin();
    platform::RecordingColorDialog dialog;
    platform::set_color_dialog_backend(&dialog);
    int rgb = 0x123456, read_only = 0x010101;
    panel_add_control(0, 0, 5, 18, -1, nullptr, 0, 0, 0, 0, &rgb, nullptr, nullptr, nullptr, nullptr, 1, -1, 0, 0, 0);
    panel_add_control(1, 0, 5, 18, -1, nullptr, 0, 1, 0, 0, &read_only, nullptr, nullptr, nullptr, nullptr, 2, -1, 0, 0, 0);
    panel_activate();
    dialog.queue_choice(0x00FF00);
    click_panel(10, 10);
    EXPECT_EQ(rgb, 0x00FF00);
    EXPECT_EQ(panel_pixel(30, 12), 0x00FF00u);  // the field shows it
    click_panel(10, 10);                         // cancelled
    EXPECT_EQ(rgb, 0x00FF00);
    click_panel(10, 30);                         // read-only: no dialog
    EXPECT_EQ(dialog.starts, (std::vector<unsigned>{0x123456, 0x00FF00}));
    platform::set_color_dialog_backend(nullptr);
}

TEST_F(PanelDialogs, ChoiceListDropsDownAndTakesTheClickedEntry)
{
    begin();
    char* entries[6] = {};
    for (int i = 0; i < 6; ++i) entries[i] = host_string_assign(nullptr, std::string(1, 'a' + i).c_str(), nullptr, 0);
    int v = 2;
    panel_add_control(0, 0, 5, 14, 0, nullptr, 6, 4, 1, 5, &v, nullptr, nullptr, nullptr, entries, 3, -1, 0, 0, 0);
    panel_activate();
    // The list opens at the field (102, 52); its second row holds entry 2
    // (the first row entry 1); a click on the third row chooses entry 3.
    s.click(102 + 10, 52 + 2 + 22 * 2 + 5);
    click_panel(10, 10);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(x->panel_result, 3);
    // A right click outside closes it and keeps the value.
    s.right_click(600, 400);
    click_panel(10, 10);
    EXPECT_EQ(v, 3);
    for (char* e : entries) host_string_free(e);
}

}  // namespace
}  // namespace panels_test
