// PICOUT as a user runs it: the panel left with a left click writes the
// print image beside the drawing, read back pixel by pixel with an
// independent decoder; and the paper sizes on their own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <memory>
#include <string>

#include "cmake/test_needs.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/test_support.h"
#include "plugins/sheets/image_services_test_support.h"
#include "plugins/sheets/picout/print_paper.h"
#include "plugins/sheets/sheets_test_support.h"

namespace {

using picout::print_pixels;

TEST(PrintPaper, PixelSizesTruncateAndTurnWithTheOrientation)
{
    struct Case {
        int paper;
        double dpi;
        int orientation, width, height;
    } cases[] = {
        {5, 400, 1, 4677, 3307}, {5, 400, 0, 3307, 4677},  // A4
        {1, 100, 1, 4677, 3307},                           // A0 1188 x 840
        {11, 10, 1, 572, 404},                             // B0 1455 x 1028
        {0, 100, 1, 3307, 2338},                           // Free: 840 x 840 / sqrt 2
        {10, 1000, 1, 2047, 1447},                         // A9: 52 x 52 / sqrt 2
        {99, 100, 1, 3307, 2338},                          // out of the table: Free
    };
    for (const Case& c : cases) {
        const picout::PixelSize s = print_pixels(c.paper, c.dpi, c.orientation);
        EXPECT_EQ(s.width, c.width) << c.paper << " " << c.dpi;
        EXPECT_EQ(s.height, c.height) << c.paper << " " << c.dpi;
    }
    // Each short side is the next size's long side.
    for (int code = 1; code < 9; ++code)
        EXPECT_EQ(picout::print_paper(code).short_side, picout::print_paper(code + 1).long_side) << code;
    EXPECT_STREQ(picout::print_paper(15).name, "B4");
}

class PrintImage : public sheets_test::SheetsTest {
protected:
    PrintImage() : SheetsTest({"PICOUT"}) {}
    void SetUp() override
    {
        SheetsTest::SetUp();
        images = std::make_unique<sheets_test::ImageServices>();
        z->plot_scale = 0.001;
        z->print_scale = 1;
        ::mkdir((folder / "a").c_str(), 0700);
        host_xproc()->xtov_set_open_file(z, platform::to_stored_path(folder / "a/b.gyw").c_str(), nullptr, nullptr,
                                         nullptr, nullptr);
    }
    void settings_are(const std::string& lines) { write_settings("PICOUT", "[PICOUT]\r\n" + lines); }
    // The panel left with a left click beside it.
    void write_image()
    {
        s.click(600, 470);
        run("PICOUT", "PICOUT.DLL");
    }
    bool exists(const std::string& name) const
    {
        struct stat st {};
        return ::stat((folder / name).c_str(), &st) == 0;
    }
    // A vertical line 148.5 mm from the paper's left edge, 10 to 200 mm down.
    void middle_line() { host_xproc()->xtov_line_set_d(z, nullptr, -1, 0, 1, 1, 1, 148500, 10000, 148500, 200000, 0); }
    platform::test::ScratchFolder folder;
    std::unique_ptr<sheets_test::ImageServices> images;
};

TEST_F(PrintImage, ATifOfA4BesideTheDrawingInBothOrientations)
{
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed";
    middle_line();
    const int end_before = host_xproc()->host_find_word_in_primitive_array(z->slot_array[0], 0xFFFF, 0);
    settings_are("img_code=2\r\npaper_code=5\r\nprt_dpi=400\r\npapaer_locate=1\r\n");
    write_image();
    // a/b.gyw gives a/b.TIF, 297 x 210 mm at 400 dpi, black and white.
    const auto d = pil_check::decode(folder / "a/b.TIF", {{2338, 1600}, {2339, 1600}, {1000, 1600}, {2338, 3200}});
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.format, "TIFF");
    EXPECT_EQ(d.mode, "1");
    EXPECT_EQ(d.width, 4677);
    EXPECT_EQ(d.height, 3307);
    // The line at 148.5 mm is pixel 2338.6: black there, white beside it
    // and below its end.
    const std::array<int, 3> white{255, 255, 255}, black{0, 0, 0};
    EXPECT_TRUE(d.pixels[0] == black || d.pixels[1] == black);
    EXPECT_EQ(d.pixels[2], white);
    EXPECT_EQ(d.pixels[3], white);
    // The drawing's list is as it was; the settings are kept.
    EXPECT_EQ(host_xproc()->host_find_word_in_primitive_array(z->slot_array[0], 0xFFFF, 0), end_before);
    EXPECT_EQ(setting("PICOUT", "PICOUT", "paper_code", -1), 5);
    EXPECT_EQ(plugin_test::seen().warnings, 0);

    settings_are("img_code=2\r\npaper_code=5\r\nprt_dpi=400\r\npapaer_locate=0\r\n");
    write_image();
    const auto p = pil_check::decode(folder / "a/b.TIF");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.width, 3307);
    EXPECT_EQ(p.height, 4677);
}

TEST_F(PrintImage, ABmpOnThePaperColourNeedsNoImagingKit)
{
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed";
    middle_line();
    // A4 landscape at 20 dpi on a colour of 0x00BBGGRR.
    settings_are("img_code=0\r\npaper_code=5\r\nprt_dpi=20\r\npapaer_locate=1\r\nbase_color=8438015\r\n");
    x->image_kit_on = 0;
    s.click(600, 470);
    run("PICOUT", "PICOUT.DLL");
    // Not refused for the kit (the host itself renders nothing without it).
    EXPECT_EQ(plugin_test::seen().warnings, 0);
    x->image_kit_on = 1;
    write_image();
    const auto d = pil_check::decode(folder / "a/b.BMP", {{3, 3}, {116, 80}, {117, 80}});
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.format, "BMP");
    EXPECT_EQ(d.mode, "RGB");
    EXPECT_EQ(d.width, 233);
    EXPECT_EQ(d.height, 165);
    EXPECT_EQ(d.pixels[0], (std::array<int, 3>{0xFF, 0xC0, 0x80}));
    const std::array<int, 3> black{0, 0, 0};
    EXPECT_TRUE(d.pixels[1] == black || d.pixels[2] == black);
}

TEST_F(PrintImage, TheRightButtonAndRefusedSettingsWriteNothing)
{
    const std::string kept = "[PICOUT]\r\nimg_code=0\r\npaper_code=7\r\nprt_dpi=300\r\n";
    write_settings("PICOUT", kept);
    s.right_click(600, 470);
    run("PICOUT", "PICOUT.DLL");
    EXPECT_FALSE(exists("a/b.BMP"));
    EXPECT_EQ(settings("PICOUT"), kept);

    // A resolution below 1: the hint, and the panel again (left with the
    // right button after the hint's wait).
    settings_are("img_code=0\r\nprt_dpi=0\r\n");
    s.click(600, 470).click(600, 470).right_click(600, 470);
    run("PICOUT", "PICOUT.DLL");
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    ASSERT_FALSE(plugin_test::seen().messages.empty());
    EXPECT_EQ(plugin_test::seen().messages.back(),
              "DPI\x82\xCD[Dot/Inch]\x82\xCC\x82\xB1\x82\xC6\x82\xC5\x82\xB7\x81""BTIF\x90}\x96\xCA\x82\xC8\x82\xE7"
              "400\x82\xAA\x93K\x93\x96\x82\xC5\x82\xB7\x81""B");
    EXPECT_FALSE(exists("a/b.BMP"));

    // JPG and TIF need the host's imaging kit.
    settings_are("img_code=1\r\nprt_dpi=10\r\n");
    x->image_kit_on = 0;
    s.click(600, 470).click(600, 470).right_click(600, 470);
    run("PICOUT", "PICOUT.DLL");
    x->image_kit_on = 1;
    EXPECT_EQ(plugin_test::seen().warnings, 2);
    EXPECT_EQ(plugin_test::seen().messages.back(), "\x82\xB1\x82\xCC\x8B@\x94\x5C\x82\xCD\x83""C\x83\x81\x81[\x83W\x8F\x88\x97\x9D"
                                      "\x8B@\x94\x5C\x82\xF0\x95K\x97v\x82\xC6\x82\xB5\x82\xDC\x82\xB7\x81""B");
    EXPECT_FALSE(exists("a/b.JPG"));

    // A drawing without a file has no place beside it.
    host_xproc()->xtov_set_open_file(z, "", nullptr, nullptr, nullptr, nullptr);
    settings_are("img_code=0\r\nprt_dpi=10\r\n");
    s.click(600, 470).click(600, 470).right_click(600, 470);
    run("PICOUT", "PICOUT.DLL");
    EXPECT_EQ(plugin_test::seen().warnings, 3);
    EXPECT_EQ(plugin_test::seen().messages.back(), "\x90}\x96\xCA\x82\xF0\x95\xDB\x91\xB6\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x8D\xEC"
                                      "\x90\xAC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B");
}

}  // namespace
