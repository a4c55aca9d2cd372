/*
 * Checks the picture and list files of the icon pages, the page on/off setting, the comparison of
 * buttons and the lowering of command text. The plain tests work on bitmaps made in memory, while
 * the PageFilesTest cases start a whole application in a temporary install and change its live
 * state through x. Saving is tested as a round trip: change the buttons, save, look at the files,
 * start the application again and compare. The shipped files have to stay as they were, so paths
 * under the user folder and the system folder are kept apart.
 */
#include "main/shell/bars/icon_page_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "main/host/settings/settings_services.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/bars/dib_helpers.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/files/ini_file.h"
#include "platform/files/memory_blocks.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_files.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace {

// The assigned string comes back as the return value and has to be stored in the field again.
void set(char*& field, const char* text) { field = host_string_assign(field, text, nullptr, 0); }

// A picture with `colours` distinct colours spread over its pixels.
OffscreenBitmap* coloured(int width, int height, int colours)
{
    OffscreenBitmap* b = offscreen_create(nullptr, width, height, 0, OFFSCREEN_SAME_SIZE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For k below 256 each k gets its own low byte, because 37 is odd and multiplying by
            // it modulo 256 never maps two values to one. As an example, k = 1 gives 0x355B25:
            // 0x25 red, 0x5B green, 0x35 blue.
            const uint32_t k = static_cast<uint32_t>((x * 7 + y * 13) % colours);
            b->dc->set_pixel(x, y, (k * 37 % 256) | ((k * 91 % 256) << 8) | ((k * 53 % 256) << 16));
        }
    return b;
}

TEST(PagePictureFile, ReadsBackPixelIdenticalThroughBothReaders)
{
    host_test::TempInstall install;
    ASSERT_EQ(install.start(), 1);
    // 231 is no multiple of 4: the rows are padded in both depths.
    OffscreenBitmap* strip = coloured(231, 96, 200);
    const PagePicture picture = page_picture_of(strip, 0, 0, 231, 96);
    // The 200 colours fit a palette of 256, so the 8-bit file has to be as exact as the 24-bit
    // one.
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "24 bits" : "8 bits");
        const std::string path = install.system + (full ? "F24.BMP" : "F8.BMP");
        ASSERT_TRUE(page_picture_write(path, picture, full));
        std::string bytes;
        ASSERT_TRUE(platform::read_file(path, bytes));
        // Byte 28 of a BMP file is the low byte of the bits per pixel: 14 bytes of file header,
        // then 14 bytes into the info header.
        EXPECT_EQ(bytes[28], full ? 24 : 8);
        OffscreenBitmap* ours = dib_load_bmp_file(nullptr, platform::to_stored_path(path).c_str());
        ASSERT_NE(ours, nullptr);
        ASSERT_EQ(ours->width, 231);
        ASSERT_EQ(ours->height, 96);
        auto qt = platform::load_image_file(path, platform::ImageFileKind::Bmp);
        ASSERT_NE(qt, nullptr);
        ASSERT_EQ(qt->width, 231);
        int differ_ours = 0, differ_qt = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 231; ++x) {
                const uint32_t c = strip->dc->get_pixel(x, y) & 0xFFFFFF;
                if ((ours->dc->get_pixel(x, y) & 0xFFFFFF) != c) ++differ_ours;
                const uint32_t q = qt->pixels[static_cast<size_t>(y) * 231 + x];  // 0xFFRRGGBB
                // The general image reader has red in the high byte and the device context has it
                // in the low byte, so red and blue change places before the comparison.
                const uint32_t as_ref = ((q >> 16) & 0xFF) | (q & 0xFF00) | ((q & 0xFF) << 16);
                if (as_ref != c) ++differ_qt;
            }
        EXPECT_EQ(differ_ours, 0);
        EXPECT_EQ(differ_qt, 0);
        offscreen_free(ours);
        IconPageMeasures m;
        // With height 96 the cell is 95 / 5 = 19, a page is 4 * 19 + 1 = 77 wide, and 231 / 77
        // gives 3 pages.
        ASSERT_TRUE(icon_page_measures(qt->width, qt->height, m));
        EXPECT_EQ(m.cell, 19);
        EXPECT_EQ(m.page_count, 3);
    }
    offscreen_free(strip);
}

TEST(PagePictureFile, MoreThan256ColoursTakeTheNearestOfTheFixedPalette)
{
    OffscreenBitmap* strip = coloured(40, 20, 700);
    const PagePicture picture = page_picture_of(strip, 0, 0, 40, 20);
    const std::string bytes = page_picture_bmp_bytes(picture, false);
    // The handle is released at once, as this step only shows that the bytes are accepted as a
    // bitmap. The pixels are then read straight from the bytes.
    platform::MemHandle dib = dib_from_file_bytes(bytes.data(), bytes.size());
    ASSERT_NE(dib, nullptr);
    platform::mem_free(dib);
    // Each pixel lands within one step of the colour cube (51 / 2 per channel).
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The start of the pixel data stands in the header from byte 10, low byte first; two bytes are
    // enough for a file with at most 54 + 1024 bytes before its pixels.
    const size_t offset = p[10] | p[11] << 8;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Rows are stored bottom up, so y = 0 is read from row 19. A row of 40 one-byte pixels
            // is a multiple of 4 and has no padding.
            const int index = p[offset + static_cast<size_t>(19 - y) * 40 + x];
            // The palette follows the 54 header bytes with four bytes an entry in the order blue,
            // green, red, unused, which is why entry[2] is compared with the low byte of the
            // colour.
            const unsigned char* entry = p + 54 + 4 * index;
            const uint32_t c = picture.colours[static_cast<size_t>(y) * 40 + x];
            EXPECT_LE(std::abs(entry[2] - static_cast<int>(c & 0xFF)), 26);
            EXPECT_LE(std::abs(entry[1] - static_cast<int>((c >> 8) & 0xFF)), 26);
            EXPECT_LE(std::abs(entry[0] - static_cast<int>((c >> 16) & 0xFF)), 26);
        }
    offscreen_free(strip);
}

// x is borrowed from the running application and has to be fetched again after another
// app.create(). Message boxes go to the recorder, so a failing save can't stop the test run with a
// real dialog.
class PageFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.create();
        x = host_xval();
        ASSERT_NE(x, nullptr);
        ASSERT_FALSE(host_startup_failed());
        platform::set_message_box_backend(&boxes);
    }
    // The backend points at a member of this fixture, so it is taken out before the fixture is
    // destroyed.
    void TearDown() override { platform::set_message_box_backend(nullptr); }
    std::string user_file(const char* name) const { return app.install.user + "STD_SYS/" + name; }
    shell_test::AppInstall app;
    platform::RecordingMessageBox boxes;
    Xval* x = nullptr;
};

TEST_F(PageFilesTest, SavedPagesGoToTheUserCopyAndLoadAgain)
{
    FloatBar* popup = x->popup_bar;
    popup->page_count = 2;
    popup->button_count = 40;
    popup->page_enabled[1] = 0;
    // The label holds a comma, which survives the round trip only if the field is written in
    // quotes.
    IconButton* b = x->icon_buttons[5];
    set(b->name, "C60");
    set(b->label, "A,B");
    set(b->keys[0], "J60");
    set(b->keys[1], "BOX");
    x->icon_buttons[6] = icon_button_reset(x->icon_buttons[6]);
    // With kind and flag at 0 as well, button 6 gives the fully empty list line looked for below.
    x->icon_buttons[6]->kind = x->icon_buttons[6]->flag = 0;
    const std::string shipped_ctl = app.install.system + "PopUpA.CTL";
    std::string before;
    ASSERT_TRUE(platform::read_file(shipped_ctl, before));

    std::string failed;
    ASSERT_EQ(icon_pages_save(popup->image, &failed), 1) << failed;
    std::string ctl;
    ASSERT_TRUE(platform::read_file(user_file("PopUpA.CTL"), ctl));
    size_t lines = 0;
    // One line per button, empty ones included: 2 pages give 40 lines, so a button's index can be
    // told from its line number.
    for (size_t at = ctl.find("\r\n"); at != std::string::npos; at = ctl.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 40u);
    // The fields of an empty button are name, DLL file, two numbers, DLL folder, label and five
    // keys.
    EXPECT_NE(ctl.find("\r\n\"\",\"\",0,0,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"), std::string::npos);
    // The install tree is never written.
    std::string after;
    ASSERT_TRUE(platform::read_file(shipped_ctl, after));
    EXPECT_EQ(after, before);
    char flags[64];
    host_ini_read_string("POPUP_PAGE_ON_OFF", flags, sizeof flags, x->host_ini_path, "CONFIG", "");
    // Page 0 is on and page 1 was turned off above, one character each.
    EXPECT_STREQ(flags, "10");

    // The strip is copied before the view is destroyed, because the restarted application has a
    // bar and an image of its own.
    OffscreenBitmap* strip_copy = offscreen_create(nullptr, 2 * popup->page_width, popup->page_height, 0,
                                                   OFFSCREEN_SAME_SIZE);
    strip_copy->dc->bit_blt(0, 0, strip_copy->width, strip_copy->height, popup->image->dc, 0, 0,
                            platform::BLT_SRCCOPY);
    main_view_destroy();
    app.create();
    x = host_xval();
    EXPECT_EQ(x->popup_bar->page_count, 2);
    EXPECT_STREQ(x->icon_buttons[5]->label, "A,B");
    // The key was stored as "BOX", so this also shows that the lookup ignores case after the
    // reload.
    EXPECT_EQ(find_icon_button("box"), 5);
    EXPECT_EQ(x->popup_bar->page_enabled[1], 0);
    int differ = 0;
    for (int py = 0; py < strip_copy->height; ++py)
        for (int px = 0; px < strip_copy->width; ++px)
            if ((x->popup_bar->image->dc->get_pixel(px, py) & 0xFFFFFF) !=
                (strip_copy->dc->get_pixel(px, py) & 0xFFFFFF))
                ++differ;
    EXPECT_EQ(differ, 0);
    offscreen_free(strip_copy);
}

TEST_F(PageFilesTest, AnUnwritableFolderGivesTheFailedPathAndLeavesThePagesAlone)
{
    // A folder where the page file should be: nothing can replace it.
    platform::make_folders(user_file("PopUpA.CTL") + "/");
    const int pages = x->popup_bar->page_count;
    IconButton* first = x->icon_buttons[1];
    std::string failed;
    EXPECT_EQ(icon_pages_save(x->popup_bar->image, &failed), 0);
    EXPECT_NE(failed.find("PopUpA.CTL"), std::string::npos);
    EXPECT_FALSE(icon_pages_save_failed_text(failed).empty());
    EXPECT_EQ(x->popup_bar->page_count, pages);
    // The same pointer in the table shows that a failed save has not reloaded the buttons.
    EXPECT_EQ(x->icon_buttons[1], first);
    // When the list can't be written, no picture may be left in the user folder either, or the two
    // files would not match.
    EXPECT_FALSE(platform::file_exists(user_file("PopUpA.BMP")));
}

TEST_F(PageFilesTest, OnOffSettingHasOneCharacterPerPage)
{
    FloatBar* popup = x->popup_bar;
    popup->page_count = 5;
    // Pages 0 to 4 get 0, 1, 0, 1, 0, which is the text expected below.
    for (int k = 0; k < 5; ++k) popup->page_enabled[k] = k % 2;
    ASSERT_EQ(icon_pages_write_on_off(), 1);
    char flags[64];
    host_ini_read_string("POPUP_PAGE_ON_OFF", flags, sizeof flags, x->host_ini_path, "CONFIG", "");
    EXPECT_STREQ(flags, "01010");
}

TEST_F(PageFilesTest, DuplicatesCompareTheCommandIgnoringCase)
{
    // All four start equal. Then entry 1 differs only in case, entry 2 has another folder and
    // entry 3 has no name.
    IconButton* list[4] = {};
    for (IconButton*& b : list) {
        b = icon_button_reset(nullptr);
        b->kind = 1;
        b->flag = 1;
        set(b->name, "C60");
        set(b->dll_file, "drawcmds.DLL");
        set(b->dll_folder, "plugins\\standard\\");
    }
    set(list[1]->dll_file, "DRAWCMDS.dll");
    set(list[2]->dll_folder, "plugins\\other\\");
    set(list[3]->name, "");
    EXPECT_TRUE(icon_buttons_same_command(list[0], list[1]));
    EXPECT_FALSE(icon_buttons_same_command(list[0], list[2]));
    EXPECT_TRUE(icon_button_is_duplicated(list[0], list, 3));
    EXPECT_FALSE(icon_button_is_duplicated(list[2], list, 3));  // the only one in its folder
    EXPECT_TRUE(icon_button_is_duplicated(list[3], list, 3));   // empty
    // With a count of 1 the list holds just the button itself, which is no duplicate of itself.
    EXPECT_FALSE(icon_button_is_duplicated(list[0], list, 1));
    // Entry 1 was the only match for entry 0; once its flag is 0 it no longer counts as one.
    list[1]->flag = 0;
    EXPECT_FALSE(icon_button_is_duplicated(list[0], list, 3));
    for (IconButton* b : list) icon_button_free(b);
}

TEST_F(PageFilesTest, EmptyButtonPictureIsDarkBlueWithoutAnEmptyButton)
{
    // Every empty button gets a name first, so that no empty cell is left whose picture could be
    // taken.
    for (int i = 0; i < x->popup_bar->button_count; ++i)
        if (icon_button_is_empty(x->icon_buttons[i])) set(x->icon_buttons[i]->name, "C999");
    OffscreenBitmap* empty = icon_empty_button_picture(nullptr, 16);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->width, 16);
    // Blue is the high byte of the colour, so 0x7F0000 is a half-bright blue.
    EXPECT_EQ(empty->dc->get_pixel(7, 7) & 0xFFFFFF, 0x7F0000u);
    offscreen_free(empty);
}

TEST(CommandTextLower, CapitalsOfSingleByteCharactersOnly)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"BOX_", "box_"},
        {"J35", "j35"},
        {"a|0D", "a|0d"},
        // Second bytes in "A" to "Z" stay: 0x83 0x41 and 0x82 0x5A.
        {"\x83\x41X\x82\x5A", "\x83\x41x\x82\x5A"},
        // A lone lead byte at the end is a byte like any other.
        {"Q\x83", "q\x83"},
    };
    // The X between two double-byte characters must be lowered, which shows that the scan is in
    // step again after a pair.
    for (const Case& c : cases) EXPECT_EQ(command_text_lower(c.in), c.out) << c.in;
}

}  // namespace
