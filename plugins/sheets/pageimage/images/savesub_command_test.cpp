// SAVESUB as a user runs it from inside another command: the panel shown
// on screen written as a BMP of the asked depth into the drawing's "BMP"
// folder, read back pixel by pixel with an independent decoder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmake/test_needs.h"
#include "main/base/host_strings.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/edit_box.h"
#include "platform/system/message_box.h"
#include "platform/system/test_support.h"
#include "plugins/sheets/image_services_test_support.h"
#include "plugins/sheets/pageimage/pageimage_test_support.h"

namespace {

using pageimage_test::PageimageTest;

class Savesub : public PageimageTest {
protected:
    void SetUp() override
    {
        PageimageTest::SetUp();
        images = std::make_unique<sheets_test::ImageServices>();
        platform::set_edit_box_backend(&boxes);
        platform::set_message_box_backend(&shown);
        ::mkdir((folder / "work").c_str(), 0700);
        // The drawing "work/a.gyw".
        host_xproc()->xtov_set_open_file(z, platform::to_stored_path(folder / "work/a.gyw").c_str(), nullptr, nullptr,
                                         nullptr, nullptr);
    }
    void TearDown() override
    {
        images.reset();
        platform::set_edit_box_backend(nullptr);
        platform::set_message_box_backend(nullptr);
        PageimageTest::TearDown();
    }
    // The panel of the command "BOX" on screen: two rows with a caption, a
    // button and an option, as the interrupted command built it.
    FloatBar* show_box_panel()
    {
        Xproc* t = host_xproc();
        t->panel_begin(2, 24, 40, 40);
        t->panel_add_control(0, 0, 23, 15, 1, "BOX PANEL", 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 7,
                             -1, -1, -1, -1);
        t->panel_add_option_buttons(1, 0, 23, &choice_, 0, 8, "one", "two", nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr);
        t->panel_redraw_all();
        FloatBar* bar = x->panel_bar;
        bar->owner_command = host_string_assign(bar->owner_command, "BOX", nullptr, 0);
        return bar;
    }
    // The colour of the panel's picture at (px, py), as red, green, blue.
    static std::array<int, 3> panel_colour(const FloatBar* bar, int px, int py)
    {
        const platform::Bitmap* b = bar->image->bitmap;
        const std::uint32_t c = b->pixels()[static_cast<size_t>(py) * b->width() + px];
        return {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
    }
    static int bmp_bit_count(const std::string& path)
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) return -1;
        unsigned char head[30] = {};
        const size_t n = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        return n == sizeof head && head[0] == 'B' && head[1] == 'M' ? head[28] | head[29] << 8 : -1;
    }
    // As its button runs it while another command waits at its panel: an
    // interrupting command.
    void run_savesub()
    {
        s.input().settle();
        s.run_request("SAVESUB", 1, "plugins\\sheets\\", "pageimage.DLL", 1);
    }
    std::string target(const char* suffix) const { return folder / ("work/BMP/BOX_SUB_" + std::string(suffix) + ".BMP"); }

    platform::ScriptedEditBoxes boxes;
    platform::RecordingMessageBox shown;
    platform::test::ScratchFolder folder;
    int choice_ = 0;
    std::unique_ptr<sheets_test::ImageServices> images;
};

TEST_F(Savesub, TheShownPanelIsWrittenAtEveryDepthItOffers)
{
    struct Case {
        int bits;
        const char* suffix;
        const char* mode;
        int tolerance;  // per channel: 24 exact, 16 five bits, 8 and 4 the nearest palette entry
    } cases[] = {{24, "24", "RGB", 0}, {16, "16", "RGB", 8}, {8, "8", "P", 26}, {4, "4", "P", 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const FloatBar* bar = show_box_panel();
        ASSERT_EQ(bar->shown, 1);
        const int w = bar->width, h = bar->height;
        ASSERT_GT(w, 20);
        ASSERT_GT(h, 10);
        // A grid of points over the panel, caption and buttons included,
        // with the colours the panel shows there.
        std::vector<std::pair<int, int>> points;
        std::vector<std::array<int, 3>> expected;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 5; ++j) {
                points.push_back({(w - 1) * i / 6, (h - 1) * j / 4});
                expected.push_back(panel_colour(bar, points.back().first, points.back().second));
            }
        // The points see more than the background.
        ASSERT_NE(std::count(expected.begin(), expected.end(), expected[0]), static_cast<long>(expected.size()));
        boxes.queue(std::to_string(c.bits));
        boxes.queue(c.suffix);
        run_savesub();
        const std::string path = target(c.suffix);
        EXPECT_EQ(bmp_bit_count(path), c.bits);
        EXPECT_EQ(setting("pageimage", "SAVESUBICON", "bit8pix", -1), c.bits);
        if (!pil_check::available()) continue;
        const auto d = pil_check::decode(path, points);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.format, "BMP");
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
        for (size_t k = 0; k < points.size(); ++k)
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(d.pixels[k][ch], expected[k][ch], c.tolerance)
                    << points[k].first << "," << points[k].second << " channel " << ch;
    }
    EXPECT_EQ(plugin_test::seen().warnings, 0);
    if (!pil_check::available())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent reader was not asked";
}

TEST_F(Savesub, ADepthNotOfferedAsksAgainAndTheFolderIsMade)
{
    show_box_panel();
    boxes.queue("32");
    boxes.queue("16");
    boxes.queue("2");
    run_savesub();
    // work/BMP/BOX_SUB_2.BMP, the folder made.
    EXPECT_EQ(bmp_bit_count(target("2")), 16);
    EXPECT_EQ(setting("pageimage", "SAVESUBICON", "bit8pix", -1), 16);
    ASSERT_EQ(boxes.made.size(), 3u);
    EXPECT_EQ(boxes.made[0].initial_text, "8");  // the default depth
    EXPECT_EQ(boxes.made[1].initial_text, "8");  // asked again with the same preset
    EXPECT_EQ(boxes.made[2].initial_text, "1");
    // The next run offers the depth used.
    show_box_panel();
    boxes.queue("");
    run_savesub();
    ASSERT_EQ(boxes.made.size(), 4u);
    EXPECT_EQ(boxes.made[3].initial_text, "16");
}

TEST_F(Savesub, ASuffixLeadingOutOfTheFolderIsRefusedAndAskedAgain)
{
    show_box_panel();
    boxes.queue("24");
    for (const char* bad : {"a/b", "..", "x\\y", "\\..\\..\\escape"}) boxes.queue(bad);
    boxes.queue("ok");
    run_savesub();
    EXPECT_EQ(plugin_test::seen().warnings, 4);
    EXPECT_EQ(bmp_bit_count(target("ok")), 24);
    // Nothing else was written, inside the folder or beside it.
    struct stat st {};
    EXPECT_NE(::stat((folder / "work/BMP/BOX_SUB_a").c_str(), &st), 0);
    EXPECT_NE(::stat((folder / "escape.BMP").c_str(), &st), 0);
    EXPECT_NE(::stat((folder / "work/escape.BMP").c_str(), &st), 0);
}

TEST_F(Savesub, WithoutAPanelOrAnAnswerNothingIsWritten)
{
    // No panel shown: the warning sound and no question.
    run_savesub();
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    EXPECT_TRUE(boxes.made.empty());
    // An empty depth, or Esc at the suffix, ends without a file.
    show_box_panel();
    boxes.queue("");
    run_savesub();
    show_box_panel();
    boxes.queue("8");
    boxes.queue("3", 2);
    run_savesub();
    struct stat st {};
    EXPECT_NE(::stat((folder / "work/BMP").c_str(), &st), 0);
    EXPECT_EQ(setting("pageimage", "SAVESUBICON", "bit8pix", -1), -1);
}

TEST_F(Savesub, AFileThatCannotBeWrittenIsToldAndAnUnsavedDrawingWritesNothing)
{
    // "BMP" is a file here: no folder can be made, nothing written.
    platform::test::write_text(folder / "work/BMP", "in the way");
    show_box_panel();
    boxes.queue("8");
    boxes.queue("1");
    run_savesub();
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    ASSERT_EQ(shown.shown.size(), 1u);
    // "[.../work/BMP/BOX_SUB_1]に書き込めませんでした。"
    EXPECT_NE(shown.shown[0].text.find("work/BMP/BOX_SUB_1]\x82\xC9\x8F\x91\x82\xAB"), std::string::npos)
        << shown.shown[0].text;
    EXPECT_EQ(platform::test::read_text(folder / "work/BMP"), "in the way");

    // A drawing never saved has no folder for the picture.
    host_xproc()->xtov_set_open_file(z, "", nullptr, nullptr, nullptr, nullptr);
    show_box_panel();
    run_savesub();
    EXPECT_EQ(plugin_test::seen().warnings, 2);
    ASSERT_EQ(shown.shown.size(), 2u);
    EXPECT_EQ(shown.shown[1].text, "\x90}\x96\xCA\x82\xF0\x95\xDB\x91\xB6\x82\xB5\x82\xC4\x82\xA9\x82\xE7"
                                   "\x8D\xEC\x90\xAC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B");
    EXPECT_EQ(boxes.made.size(), 2u);  // the first run's two questions only
}

TEST_F(Savesub, ThePanelOfTheCommandItRanInsideStaysShown)
{
    // BOX waits at its panel; SAVESUB runs inside it.
    FloatBar* bar = show_box_panel();
    x->panel_active = 1;
    x->command_depth = 1;
    boxes.queue("24");
    boxes.queue("in");
    run_savesub();
    x->command_depth = 0;
    EXPECT_EQ(bmp_bit_count(target("in")), 24);
    EXPECT_EQ(bar->shown, 1);
    EXPECT_EQ(x->panel_active, 1);
    EXPECT_STREQ(bar->owner_command, "BOX");
    EXPECT_GT(bar->width, 20);
    // Run alone, the panel goes with the command as before.
    boxes.queue("24");
    boxes.queue("alone");
    run_savesub();
    EXPECT_EQ(bar->shown, 0);
    EXPECT_EQ(x->panel_active, 0);
}

}  // namespace
