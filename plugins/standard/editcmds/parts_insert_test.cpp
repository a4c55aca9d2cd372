// PARTS as a user runs it: a part drawing written by the test into a folder,
// chosen through the settings the chooser starts from, the figures selected
// in it by an area, a base point, then copies placed in the user's drawing.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "main/files/open_save/open_save.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

constexpr double kBesideX = 620, kBesideY = 460;

std::string line(int x1, int y1, int x2, int y2, int layer = 0, int group = 1, int color = 2)
{
    return "line layer=" + std::to_string(layer) + " group=" + std::to_string(group) + " color=" +
           std::to_string(color) + " style=1 link=0 (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
           std::to_string(x2) + "," + std::to_string(y2) + ")\n";
}

class Parts : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 1;
        x->TAGMD = 1;  // an area by two corners
        x->TAGCH = 0;
        host_xproc()->file_open_drawing = file_open_drawing;
        folder_ = s.install().user + "parts/";
        platform::test::make_dir(folder_);
    }

    // A part file of lines (x1, y1, x2, y2 each) in drawing units of
    // `unit` millimetres; with two far marks that widen its extents, so
    // that the view of the whole part leaves room around the figure.
    std::string write_part(const char* name, double unit, std::initializer_list<std::array<int, 4>> lines)
    {
        Xproc* t = host_xproc();
        ZumenHandle h = t->ymor_open();
        ZumenRecord* p = t->ymor_lock(h);
        for (const auto& l : lines) t->host_add_line(p, nullptr, 0, l[0], l[1], l[2], l[3], 0, 1, 2, 1);
        p->plot_scale = unit;
        const std::string path = folder_ + name;
        EXPECT_EQ(file_save_drawing(p, platform::to_stored_path(path).c_str(), 0, -1.0, -1), 1);
        t->ymor_unlock(h);
        t->ymor_close(h);
        return path;
    }
    // The chooser starts at the part file; the rest of the settings text.
    void settings_for(const char* name, const std::string& more = "")
    {
        write_settings("editcmds", "[C90]\r\nPDV_STRING=" + platform::to_stored_path(folder_) + "\r\nPARTS_STRING=" +
                                       name + "\r\n" + more);
    }
    std::string folder_;
};

TEST_F(Parts, PartInTenTimesTheUnitIsInsertedTenTimesAsLong)
{
    const std::string path =
        write_part("SHELF.GYW", 10, {{0, 0, 100, 0}, {0, 0, 0, 50}, {-200, -150, -190, -150}, {300, 200, 310, 200}});
    const std::string before = platform::test::read_text(path);
    ASSERT_FALSE(before.empty());
    settings_for("SHELF.GYW");
    // Chooser left by a click beside it; scale panel left the same way (the
    // view shows the part now, in its own units).
    s.click(kBesideX, kBesideY).click(50, 100);
    // The two lines by an area, the base point at their corner, accepted.
    s.click(-20, -20).click(120, 70).click(0, 0).click(50, 100);
    // The part panel left beside it, one copy placed, then out.
    s.click(kBesideX, kBesideY).click(300, 100).right_click().right_click();
    run("C90", "editcmds.DLL");
    EXPECT_EQ(s.dump(), line(300, 100, 1300, 100) + line(300, 100, 300, 600));
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(seen().warnings, 0);
    // The part file is only read.
    EXPECT_EQ(platform::test::read_text(path), before);
    // The user's drawing is current again with its own unit.
    EXPECT_EQ(host_current_drawing(), z);
    EXPECT_EQ(z->plot_scale, 1);
}

}  // namespace
