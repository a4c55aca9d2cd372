#include "main/host/services/bitmap_check.h"

#include <gtest/gtest.h>

#include <string>

#include "main/host/state/host_test_support.h"
#include "platform/system/test_support.h"

namespace {

TEST(BitmapCheck, AcceptsABitmapAndRefusesDamagedOnes)
{
    platform::test::ScratchFolder folder;
    std::string good = host_test::bmp_bytes(64, 16);
    platform::test::write_text(folder / "good.bmp", good);
    int w = 0, h = 0;
    EXPECT_TRUE(host_bitmap_file_ok(folder / "good.bmp", &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 16);
    platform::test::write_text(folder / "short.bmp", good.substr(0, good.size() - 10));
    EXPECT_FALSE(host_bitmap_file_ok(folder / "short.bmp"));
    std::string wrong = good;
    wrong[0] = 'X';
    platform::test::write_text(folder / "wrong.bmp", wrong);
    EXPECT_FALSE(host_bitmap_file_ok(folder / "wrong.bmp"));
    platform::test::write_text(folder / "empty.bmp", "");
    EXPECT_FALSE(host_bitmap_file_ok(folder / "empty.bmp"));
    EXPECT_FALSE(host_bitmap_file_ok(folder / "missing.bmp"));
}

TEST(BitmapCheck, TheShippedPanelPicturesAreSquareCellStrips)
{
    const std::string source = std::string(QV_SOURCE_DIR) + "/";
    struct Strip {
        const char* name;
        int cells;
    };
    for (Strip s : {Strip{"CHKBOX4.BMP", 4}, Strip{"RBUTTON.BMP", 2}, Strip{"IPS16.BMP", 5}}) {
        int w = 0, h = 0;
        ASSERT_TRUE(host_bitmap_file_ok(source + "data/system/STD_SYS/" + s.name, &w, &h))
            << s.name;
        EXPECT_EQ(h, 16) << s.name;
        EXPECT_EQ(w, 16 * s.cells) << s.name;
    }
}

}  // namespace
