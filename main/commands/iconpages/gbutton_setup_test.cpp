/*
 * Checks the command strings of G-buttons, the place of the setup panel, and the slot copies from
 * their filling to the saved strip. The first two tests use hand-made records; the fixture tests
 * first write and load one pop-up page whose button k is filled with colour 0x40 + k, so a single
 * pixel tells later which button a picture came from. Data then runs from the pop-up bar through
 * take() into the slots and through commit() into the key table, gun_key.bmp and the strip of G
 * bar 1, where it is read back. One test drives the same path with mouse clicks on command 107.
 */
#include "main/commands/iconpages/gbutton_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "main/commands/commands_test_support.h"
#include "main/host/settings/key_tables.h"
#include "main/host/state/icon_buttons.h"
#include "main/shell/app/main_frame.h"
#include "main/shell/bars/icon_page_files.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::PanelPoint;
using commands_test::sounds;

// Builds a fresh record with the two keys set; the caller owns it and ends it with
// icon_button_free.
IconButton* button_with(const char* key1, const char* key2)
{
    IconButton* b = icon_button_reset(nullptr);
    b->keys[0] = host_string_assign(b->keys[0], key1, nullptr, 0);
    b->keys[1] = host_string_assign(b->keys[1], key2, nullptr, 0);
    return b;
}

TEST(GButtonCommand, KeyTwoAfterAJNumberElseKeyOneLowerCased)
{
    // "J60" gives way to its key 2, "J35" has an empty key 2 and so stays, and "ABC" ignores the
    // "DEF" beside it because it is no J number.
    struct Case {
        const char* key1;
        const char* key2;
        const char* command;
    } cases[] = {
        {"J60", "BOX", "box_"},
        {"J35", "", "j35_"},
        {"JOIN", "X", "join_"},   // no digit after the J
        {"ABC", "DEF", "abc_"},
        // A double-byte character whose second byte lies in "A" to "Z" stays.
        {"\x83\x41Q", "", "\x83\x41q_"},
    };
    for (const Case& c : cases) {
        IconButton* b = button_with(c.key1, c.key2);
        EXPECT_EQ(gbutton_command_of(b), c.command) << c.key1;
        icon_button_free(b);
    }
}

TEST(GButtonPanelPlace, BesideThePopUpMenuWithinTheView)
{
    // The expected places leave a gap of 2 pixels: right of the menu 100 + 77 + 2 = 179, left of
    // it 500 - 200 - 2 = 298, below it 10 + 96 + 2 = 108, above it 300 - 200 - 2 = 98. The other
    // coordinate is pulled back into the view: 480 - 300 = 180 for the top, 640 - 400 = 240 for
    // the left.
    FloatBar popup{};
    popup.shown = 1;
    popup.width = 77;
    popup.height = 96;
    struct Case {
        const char* name;
        int bar_x, bar_y;
        int w, h;
        bool placed;
        int left, top;
    } cases[] = {
        {"right of the menu", 100, 50, 200, 300, true, 179, 50},
        {"left of it when the right side is short", 500, 50, 200, 300, true, 298, 50},
        {"level with it but kept in the view", 100, 400, 200, 300, true, 179, 180},
        {"taller than the view: at its top", 100, 50, 200, 600, true, 179, 0},
        {"below it when neither side has room", 250, 10, 400, 200, true, 240, 108},
        {"above it", 250, 300, 400, 200, true, 240, 98},
        {"nowhere: beside the pointer", 250, 150, 400, 300, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup.x = c.bar_x;
        popup.y = c.bar_y;
        int left = 0, top = 0;
        ASSERT_EQ(gbutton_panel_place(&popup, c.w, c.h, 640, 480, &left, &top), c.placed);
        if (!c.placed) continue;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
        // Two rectangles are apart when one lies wholly beyond one edge of the other; touching
        // edges count as apart.
        const bool apart = left + c.w <= popup.x || left >= popup.x + popup.width || top + c.h <= popup.y ||
                           top >= popup.y + popup.height;
        EXPECT_TRUE(apart);
        // The bottom may pass 480 only with the panel at top 0, as in the row of height 600.
        EXPECT_TRUE(left >= 0 && top >= 0 && left + c.w <= 640 && (top + c.h <= 480 || top == 0));
    }
    // A panel of 100 x 100 would fit beside the menu's last place, so the false here comes from
    // the hidden menu alone.
    popup.shown = 0;
    int left = 0, top = 0;
    EXPECT_FALSE(gbutton_panel_place(&popup, 100, 100, 640, 480, &left, &top));
}

// One live page of pitch 19: button k's picture filled with colour 0x40 + k.
class GButtonTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // 77 x 96 is four columns by five rows of pitch 19 plus one closing pixel each way. Button
        // 5 is in column 1, row 1, so its picture starts at (21, 21).
        OffscreenBitmap* strip = offscreen_create(nullptr, 77, 96, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
        std::string ctl;
        for (int k = 0; k < 20; ++k) {
            for (int py = 0; py < 16; ++py)
                for (int px = 0; px < 16; ++px)
                    strip->dc->set_pixel((k % 4) * 19 + 2 + px, (k / 4) * 19 + 2 + py, 0x40 + k);
            // Button 0 has key 1 "J1" and no key 2. The others have a J number and key 2 "K" with
            // their index, so button 3 gives the command "k3_".
            ctl += k == 0 ? "\"C1\",\"\",0,1,\"\",\"\",\"J1\",\"\",\"\",\"\",\"\"\r\n"
                          : "\"C" + std::to_string(60 + k) + "\",\"\",0,0,\"\",\"\",\"J" + std::to_string(60 + k) +
                                "\",\"K" + std::to_string(k) + "\",\"\",\"\",\"\"\r\n";
        }
        const std::string stem = s.install().system + "PopUpG";
        // The picture and the .CTL text share one stem and must both be on disk before
        // popup_pages_load reads them.
        ASSERT_TRUE(page_picture_write(stem + ".BMP", page_picture_of(strip, 0, 0, 77, 96), true));
        platform::test::write_text(stem + ".CTL", ctl);
        offscreen_free(strip);
        popup_pages_load(platform::to_stored_path(stem).c_str());
        ASSERT_EQ(x->popup_bar->button_count, 20);
    }
    // Masks off the top byte so that only the three colour bytes are compared.
    static uint32_t pixel(OffscreenBitmap* b, int px, int py) { return b->dc->get_pixel(px, py) & 0xFFFFFF; }
};

TEST_F(GButtonTest, SlotsFillInTurnAndNoneIsSelectedAfterTheLast)
{
    GButtonSlots slots;
    EXPECT_FALSE(slots.take(3));  // nothing selected
    EXPECT_FALSE(slots.changed);
    // Starting at 18 reaches the end in two takes: 18 to 19, then 19 to -1, after which take()
    // refuses again.
    slots.selected = 18;
    ASSERT_TRUE(slots.take(3));
    EXPECT_STREQ(slots.commands[18], "k3_");
    EXPECT_EQ(pixel(slots.pictures[18], 5, 5), 0x43u);
    EXPECT_EQ(slots.selected, 19);
    ASSERT_TRUE(slots.take(7));
    EXPECT_STREQ(slots.commands[19], "k7_");
    EXPECT_EQ(slots.selected, -1);
    EXPECT_FALSE(slots.take(8));
    EXPECT_TRUE(slots.changed);
}

TEST_F(GButtonTest, ACommitWritesAn8BitStripThatGBarOneShows)
{
    {
        // The inner scope ends these slots before the results are read, so what follows comes from
        // the key table, the file and the bar.
        GButtonSlots slots;
        slots.selected = 0;
        ASSERT_TRUE(slots.take(5));
        ASSERT_TRUE(slots.take(6));
        std::string failed;
        ASSERT_EQ(slots.commit(&failed), 1) << failed;
    }
    EXPECT_STREQ(host_key_raw(KEYS_GROUP, 0), "k5_");
    EXPECT_STREQ(host_key_raw(KEYS_GROUP, 1), "k6_");
    const std::string user = platform::to_posix_path(system_file_write_path("gun_key.bmp"));
    EXPECT_NE(user, s.install().system + "gun_key.bmp");  // never the install tree
    std::string bytes;
    ASSERT_TRUE(platform::read_file(user, bytes));
    ASSERT_GT(bytes.size(), 54u);
    // Offsets in the BMP header: 28 holds the bits per pixel, 18 and 19 the width with the low
    // byte first (0x40, 0x01 = 320 = 20 slots of 16), 22 the low byte of the height.
    EXPECT_EQ(bytes[28], 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]) | static_cast<unsigned char>(bytes[19]) << 8, 320);
    EXPECT_EQ(bytes[22], 15);
    const std::vector<uint32_t> shown = gbar1_strip();
    ASSERT_EQ(shown.size(), 320u * 15u);
    // Pixel (5, 5) of the strip lies in slot 0; 16 pixels further right is the same spot of slot
    // 1.
    EXPECT_EQ(shown[5 * 320 + 5] & 0xFFFFFF, 0x45u);
    EXPECT_EQ(shown[5 * 320 + 16 + 5] & 0xFFFFFF, 0x46u);
    // A new set of slots starts from the saved strip.
    GButtonSlots again;
    EXPECT_EQ(pixel(again.pictures[1], 5, 5), 0x46u);
    EXPECT_STREQ(again.commands[0], "k5_");
}

TEST_F(GButtonTest, AFailedSaveIsReportedAndTheButtonsStillApply)
{
    // A folder where the picture file should be: it cannot be replaced.
    platform::make_folders(platform::to_posix_path(system_file_write_path("gun_key.bmp")) + "/");
    GButtonSlots slots;
    slots.selected = 4;
    ASSERT_TRUE(slots.take(9));
    std::string failed;
    // The commit returns 0 for the file, yet the key table has the new string.
    EXPECT_EQ(slots.commit(&failed), 0);
    EXPECT_NE(failed.find("gun_key.bmp"), std::string::npos);
    EXPECT_STREQ(host_key_raw(KEYS_GROUP, 4), "k9_");
}

TEST_F(GButtonTest, ClickedPopUpButtonsFillTheSlotsAndACommitKeepsThem)
{
    FloatBar* popup = x->popup_bar;
    floatbar_show_at(4, 0, 100, 1);
    popup->shown = 1;
    const int pitch = static_cast<int>(popup->button_pitch * x->panel_zoom);
    ASSERT_GT(pitch, 0);
    // J107, row 3: the G-button setup.
    const PanelPoint row = panel_cell(6, 5, 3, 0, 0, 24);
    s.click(row.x, row.y);
    const int columns = 32;  // the width of a first setup
    int left = 0, top = 0;
    // Works out where the command will open its panel, so the clicks below depend on the same 32
    // columns and 22 rows.
    ASSERT_TRUE(gbutton_panel_place(popup, columns * panel_cell_width(), 22 * panel_row_height(),
                                    host_view_client_width(), host_view_client_height(), &left, &top));
    // The view keeps the panel within it as it keeps every panel.
    screen_rect_clamp_to_view(&left, &top, columns * panel_cell_width(), 22 * panel_row_height());
    EXPECT_GE(left, popup->x + popup->width);
    // Slot 03's selector, then buttons 5 and 6 of the menu (it is not covered).
    s.click(left + 2.5 * panel_cell_width(), top + 4.5 * panel_row_height());
    // One and a half pitches in is the middle of column 1, row 1: button 1 * 4 + 1 = 5. The next
    // click hits button 6 and needs no new selector click, since a take moves on to slot 4.
    s.click(popup->x + 1.5 * pitch, popup->y + 1.5 * pitch);
    s.click(popup->x + 2.5 * pitch, popup->y + 1.5 * pitch);
    // Left outside both: the change is recorded on a left click.
    s.click(620, 460);
    s.click(620, 460);
    s.click(3, 3);  // leaves J107
    // The clicks are lined up before the run, so the one that leaves the command must be among
    // them.
    run(107);
    EXPECT_STREQ(host_key_raw(KEYS_GROUP, 3), "k5_");
    EXPECT_STREQ(host_key_raw(KEYS_GROUP, 4), "k6_");
    ASSERT_NE(x->group_keys[3], nullptr);
    // The key table keeps the typed form "k5_", while group_keys has the converted one, where "_"
    // is a carriage return.
    EXPECT_STREQ(x->group_keys[3], "k5\r");
    const std::vector<uint32_t> shown = gbar1_strip();
    ASSERT_EQ(shown.size(), 320u * 15u);
    EXPECT_EQ(shown[5 * 320 + 3 * 16 + 5] & 0xFFFFFF, 0x45u);
    // No click was refused with the notice sound.
    EXPECT_EQ(sounds().notices, 0);
}

TEST_F(GButtonTest, RestoredPicturesComeFromTheButtonOfEachCommand)
{
    GButtonSlots slots;
    // The capitals in "K9_" still find key "K9" of button 9, colour 0x49; "nothing_" matches no
    // button.
    slots.commands[2] = host_string_assign(slots.commands[2], "K9_", nullptr, 0);
    slots.commands[3] = host_string_assign(slots.commands[3], "nothing_", nullptr, 0);
    slots.restore_pictures();
    EXPECT_EQ(pixel(slots.pictures[2], 5, 5), 0x49u);
    EXPECT_EQ(pixel(slots.pictures[3], 0, 14), 0xC0C0C0u);  // the button face with its number
}

}  // namespace
