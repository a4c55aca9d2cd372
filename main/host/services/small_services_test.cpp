// Small host services: directory listings, the checked transform, the
// repeat-delay value, the print bands, files, programs and documents, the
// temporary folder and the scaled rendering.
#include "main/host/services/small_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/input/scripted_session_fixture.h"
#include "main/host/state/host_paths.h"
#include "platform/files/file_system.h"
#include "platform/process/open_document.h"
#include "platform/process/program_start.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

// Each test gets its own scratch folder besides the session, so files of one test cannot show up
// in another's listing.
class Small : public host_test::SessionTest {
protected:
    std::string stored(const std::string& name) const { return platform::to_stored_path(folder / name); }
    void TearDown() override
    {
        // The opener and the starter outlive a test, so the recording functions are taken out here
        // and no later test calls them.
        platform::set_document_opener(nullptr);
        platform::set_program_starter(nullptr);
        SessionTest::TearDown();
    }
    platform::test::ScratchFolder folder;
};

TEST_F(Small, DirectoryListingSortedWithoutDuplicates)
{
    // "d.dat" fails the pattern, "A.txt" and "a.TXT" are one name when case is ignored, and
    // "sub.txt" below is a folder, which leaves three entries.
    for (const char* name : {"b.txt", "A.txt", "c.txt", "a.TXT", "d.dat"})
        platform::test::write_text(folder / name, name);
    platform::test::make_dir(folder / "sub.txt");
    std::vector<char*> names(6, nullptr);
    // The 9s here and the 7 below match no value checked later, so a result left unwritten is
    // noticed.
    std::vector<int> dates(6, 9), sizes(6, 9);
    int selected = 7;
    const int n = host_list_directory(6, names.data(), dates.data(), sizes.data(),
                                      stored("").c_str(), "*.txt", "B.TXT", &selected);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(host_compare_nocase(names[0], "a.txt"), 0);
    EXPECT_STREQ(names[1], "b.txt");
    EXPECT_STREQ(names[2], "c.txt");
    // Each file holds its own name as text, so "b.txt" is 5 bytes long.
    EXPECT_EQ(sizes[1], 5);
    EXPECT_GT(dates[1], 20000101);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(names[3], nullptr);  // the entry a duplicate left
    EXPECT_EQ(sizes[3], -1);
    EXPECT_STREQ(names[4], "");    // untouched entries are empty
    EXPECT_EQ(sizes[4], 0);

    // The date and size arrays may be null, and without a name to select the index becomes -1.
    EXPECT_EQ(host_list_directory(6, names.data(), nullptr, nullptr, stored("").c_str(), "*.txt",
                                  nullptr, &selected),
              3);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(host_list_directory(2, names.data(), nullptr, nullptr, stored("none/").c_str(),
                                  "*.*", nullptr, &selected),
              0);
    EXPECT_STREQ(names[0], "");
    for (char*& name : names) host_string_free(name);
}

TEST_F(Small, TransformRangeBoundsAndTheCheckedTransform)
{
    // The range is that of a 32-bit integer with both ends included: 2147483647 passes, one more
    // fails. The last case starts inside, but 1e9 times the factor 3 is 3e9 and falls outside.
    EXPECT_EQ(host_transform_point_in_range(2147483647, 0, 0, 0, 1, 1, 0, 0, 0), 1);
    EXPECT_EQ(host_transform_point_in_range(-2147483648.0, 0, 0, 0, 1, 1, 0, 0, 0), 1);
    EXPECT_EQ(host_transform_point_in_range(2147483648.0, 0, 0, 0, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(host_transform_point_in_range(1e9, 0, 0, 0, 3, 1, 0, 0, 0), 0);

    xtov_line_set(z, 0, 10, 20, 30, 40);
    const std::string before = drawing_dump(z);
    // Moving from (5, 5) to (5, 5) with factors of 1 is reported as done but must leave the dump
    // identical.
    EXPECT_EQ(host_transform_primitives_checked(z, 0, 5, 5, 5, 5, 1, 1, 0, 10, 20, 30, 40), 1);
    EXPECT_EQ(drawing_dump(z), before);
    // A corner leaving the range: nothing changes.
    EXPECT_EQ(host_transform_primitives_checked(z, 0, 0, 0, 0, 0, 1e9, 1e9, 0, 10, 20, 30, 40), 0);
    EXPECT_EQ(drawing_dump(z), before);
    EXPECT_EQ(host_transform_primitives_checked(z, 0, 0, 0, 100, 0, 2, 2, 0, 10, 20, 30, 40), 1);
    // The first x was 10: doubled from base 0 and moved to 100, it becomes 10 * 2 + 100 = 120.
    EXPECT_EQ(z->slot_array[3][0], 120);
}

TEST_F(Small, RepeatDelayAndPrintBands)
{
    x->cpu_megahz = 166;
    x->short_cross_width = 1;
    host_set_print_y(1.0);
    // The print position is kept between calls and advancing lowers it, so it is set or reset
    // before each check.
    EXPECT_NEAR(host_advance_print_y(0), 1.0 - 0.002, 1e-6);
    x->short_cross_width = 2;
    host_reset_print_y();
    EXPECT_NEAR(host_advance_print_y(0), -0.0034, 1e-5);
    z->disp_pen_width = 1;
    host_reset_print_y();
    EXPECT_DOUBLE_EQ(host_advance_print_y(0.5), -0.5);
    z->disp_pen_width = -1;
    host_reset_print_y();
    EXPECT_DOUBLE_EQ(host_advance_print_y(0.5), -0.85);

    x->prev_paper_tate = 0;
    x->paper_width2 = 297;
    x->pdf_dpi = 400;
    host_update_print_band_count();
    // With prev_paper_tate 0 the height is the width divided by the square root of 2: 297 / 1.4142
    // = 210.01. With 1, as at the end of the test, the 297 counts as it stands.
    EXPECT_NEAR(x->print_paper_height_mm, 210.01, 0.01);
    // 210.01 mm at 400 dots per inch are about 3307 rows and take three bands; at 72 they are
    // about 595 rows and fit in one.
    EXPECT_EQ(x->print_band_count, 3);
    x->pdf_dpi = 72;
    host_update_print_band_count();
    EXPECT_EQ(x->print_band_count, 1);
    x->prev_paper_tate = 1;
    host_update_print_band_count();
    EXPECT_EQ(x->print_paper_height_mm, 297);
}

TEST_F(Small, StepByButtonNeedsCtrl)
{
    double v = 10;
    x->ctrl_held = 0;
    x->input_result = 1;
    EXPECT_EQ(host_step_by_button(&v, 2), 0);
    EXPECT_EQ(v, 10);
    x->ctrl_held = 1;
    // input_result 1 adds the step, 10 + 2 = 12, and 2 subtracts it, 12 - 5 = 7.
    EXPECT_EQ(host_step_by_button(&v, 2), 1);
    x->input_result = 2;
    EXPECT_EQ(host_step_by_button(&v, 5), 1);
    EXPECT_EQ(v, 7);
    x->input_result = 0;
    EXPECT_EQ(host_step_by_button(&v, 5), 0);
}

TEST_F(Small, FileExistsForFilesAndPatternsNotFolders)
{
    platform::test::write_text(folder / "one.gyw", "x");
    platform::test::make_dir(folder / "dir");
    EXPECT_EQ(host_file_exists(stored("one.gyw").c_str()), 1);
    EXPECT_EQ(host_file_exists(stored("ONE.GYW").c_str()), 1);
    EXPECT_EQ(host_file_exists(stored("dir").c_str()), 0);
    // A pattern counts as existing as soon as a file matches it.
    EXPECT_EQ(host_file_exists(stored("*.gyw").c_str()), 1);
    EXPECT_EQ(host_file_exists(stored("*.none").c_str()), 0);
    EXPECT_EQ(host_file_exists(""), 0);
    EXPECT_EQ(host_file_exists(nullptr), 0);
}

TEST_F(Small, ProgramsStartFromArgumentListsAndDocumentsOnlyByType)
{
    // Static, because the recording lambdas capture nothing; cleared, because statics keep their
    // contents when the test is repeated in one process.
    static std::vector<std::string> started, opened;
    started.clear();
    opened.clear();
    platform::set_program_starter([](const std::string& p, const std::vector<std::string>& args) {
        started.push_back(p);
        for (const std::string& a : args) started.push_back(a);
        return true;
    });
    platform::set_document_opener([](const std::string& p) {
        opened.push_back(p);
        return true;
    });
    platform::test::write_text(folder / "tool.run", "#!/bin/sh\n");
    ::chmod((folder / "tool.run").c_str(), 0755);
    // Made executable like "tool.run", so that the refusal below comes from the missing extension
    // and not from the file mode.
    platform::test::write_text(folder / "noext", "#!/bin/sh\n");
    ::chmod((folder / "noext").c_str(), 0755);
    platform::test::write_text(folder / "help.html", "<p>");
    platform::test::write_text(folder / "evil.desktop", "[Desktop Entry]");
    platform::test::write_text(folder / "script.sh", "rm -rf /");

    // Blanks separate arguments except between quotes, and text that touches a closing quote stays
    // in the same argument. The semicolon is an ordinary character, as no shell reads the line, so
    // two arguments arrive: "a" and "b c;rm".
    EXPECT_EQ(host_run_program(stored("tool.run").c_str(), "a \"b c\";rm"), 1);
    EXPECT_EQ(started, (std::vector<std::string>{folder / "tool.run", "a", "b c;rm"}));
    EXPECT_EQ(host_run_program(stored("noext").c_str(), ""), 0);  // no extension
    // A document type goes to the opener and not to the starter.
    EXPECT_EQ(host_run_program(stored("help.html").c_str(), ""), 1);
    EXPECT_EQ(host_run_program(stored("script.sh").c_str(), ""), 0);
    EXPECT_EQ(host_run_program(stored("gone.run").c_str(), ""), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{folder / "help.html"}));

    // 33 means opened and 31 a type that is refused; a missing file, an overlong path and a last
    // argument of 2 give 0.
    EXPECT_EQ(host_open_document(stored("").c_str(), "help.html", 1), 33);
    EXPECT_EQ(host_open_document(stored("").c_str(), "help.html", 2), 0);
    EXPECT_EQ(host_open_document(stored("").c_str(), "evil.desktop", 0), 31);
    EXPECT_EQ(host_open_document(stored("").c_str(), "tool.run", 0), 31);
    EXPECT_EQ(host_open_document(stored("").c_str(), "gone.html", 0), 0);
    EXPECT_EQ(host_open_document(std::string(1100, 'a').c_str(), "x.html", 0), 0);
    // One entry comes from host_run_program and one from the first host_open_document; the other
    // calls added none.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(Small, TheProgramsOwnDrawingsOpenInASecondCopyOfTheProgram)
{
    static std::vector<std::string> started, opened;
    started.clear();
    opened.clear();
    platform::set_program_starter([](const std::string& p, const std::vector<std::string>& args) {
        started.push_back(p);
        for (const std::string& a : args) started.push_back(a);
        return true;
    });
    platform::set_document_opener([](const std::string& p) {
        opened.push_back(p);
        return true;
    });
    // The second copy is started from the program folder, so an executable file must exist there
    // under this name.
    const std::string program = host_program_folder() + "quorvel";
    platform::test::write_text(program, "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    platform::test::write_text(folder / "plan.GYW", "x");
    platform::test::write_text(folder / "old.gyp", "x");
    platform::test::write_text(folder / "notes.txt", "x");
    // The type is recognised without regard to case, and the next call shows that a full path in
    // the second argument works with an empty folder.
    EXPECT_EQ(host_open_document(stored("").c_str(), "plan.GYW", 1), 33);
    EXPECT_EQ(host_open_document("", stored("old.gyp").c_str(), 1), 33);
    EXPECT_EQ(started, (std::vector<std::string>{program, folder / "plan.GYW", program, folder / "old.gyp"}));
    EXPECT_TRUE(opened.empty());
    // A missing drawing starts nothing; other types keep their rule.
    EXPECT_EQ(host_open_document(stored("").c_str(), "gone.gyw", 1), 0);
    EXPECT_EQ(host_open_document(stored("").c_str(), "notes.txt", 1), 33);
    // Two drawings gave two entries each, program and path; the missing drawing and the text file
    // must add nothing.
    EXPECT_EQ(started.size(), 4u);
    EXPECT_EQ(opened, (std::vector<std::string>{folder / "notes.txt"}));
}

TEST_F(Small, TemporaryFolderIsPrivate)
{
    char buffer[1000];
    ASSERT_EQ(host_make_temp_folder(buffer, sizeof buffer), 1);
    const std::string path = buffer;
    EXPECT_EQ(path.back(), '\\');
    EXPECT_NE(path.find("Quorvel_tmp\\"), std::string::npos);
    const std::string posix = platform::to_posix_path(path);
    EXPECT_TRUE(platform::is_directory(posix));
    // rfind from position 0 is a prefix test: the new folder must lie below the private temporary
    // folder.
    EXPECT_EQ(posix.rfind(platform::private_temp_folder(), 0), 0u);
    // A buffer too small for the path is emptied; the caller never gets a cut path.
    char small[4] = "abc";
    EXPECT_EQ(host_make_temp_folder(small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(host_register_com_server("x.dll", 1), 0);
}

TEST_F(Small, ScaledRenderingPutsTheDrawingBack)
{
    xtov_line_set(z, 0, 0, 0, 100, 100);
    z->header_values[0] = -10;
    z->header_values[1] = -10;
    x->image_back_color = 0x00FF00;
    // Window and pen colour are noted beforehand, as they must read the same after the rendering.
    const double window[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    const int32_t pen0 = z->pen_color[0];
    platform::ImageDC image(200, 200);
    EXPECT_EQ(host_render_drawing_scaled(z, &image, 100, 200, 200), 0);
    EXPECT_EQ(z->dwxmin, window[0]);
    EXPECT_EQ(z->dwymax, window[3]);
    EXPECT_EQ(z->pen_color[0], pen0);
    // These two are not put back: the resolution stays at the one asked for, and the green set
    // above has become white.
    EXPECT_EQ(z->device_dpi, 100);
    EXPECT_EQ(x->image_back_color, 0xFFFFFF);
}

TEST_F(Small, CommandIconsAreCutFromThePopupPages)
{
    FloatBar* popup = x->popup_bar;
    ASSERT_NE(popup, nullptr);
    popup->image = offscreen_create(popup->image, 400, 200, 0xFFFFFF, 0);
    ASSERT_NE(popup->image, nullptr);
    popup->page_width = 100;
    popup->button_pitch = 20;
    popup->button_image_size = 16;
    // Button 25: page 1, row 1, column 1.
    popup->image->dc->set_pixel(120, 20, 0x0000FF);  // corner of its cell
    // The 16-pixel picture is centred in its 20-pixel cell: (20 - 16) / 2 = 2 pixels in from the
    // cell corner at (120, 20).
    popup->image->dc->set_pixel(122, 22, 0x00FF00);  // corner of its picture
    host_neighbours().find_icon_button = [](const char* name) {
        return std::string(name) == "C25" ? 25 : -1;
    };
    OffscreenBitmap* icon = host_make_command_icon(nullptr, "C25", 1, -1);
    ASSERT_NE(icon, nullptr);
    // With the third argument 1 the whole cell is cut out, one pixel wider than the pitch: 20 + 1
    // = 21.
    EXPECT_EQ(icon->width, 21);
    EXPECT_EQ(icon->dc->get_pixel(0, 0), 0x0000FFu);
    // Without a name the button number is used, and 0 cuts out the bare picture. The old icon is
    // handed in and must not be used afterwards; the returned one takes its place.
    icon = host_make_command_icon(icon, nullptr, 0, 25);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->dc->get_pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(host_make_command_icon(icon, "nothing", 1, -1), nullptr);  // freed
    EXPECT_EQ(host_make_command_icon(nullptr, nullptr, 1, 0), nullptr);  // button 0
}

}  // namespace
