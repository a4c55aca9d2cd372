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

// The check reads headers as the picture loader does: what the loader reads
// passes, what it refuses fails.
TEST(BitmapCheck, HeadersAreReadAsThePictureLoaderReadsThem)
{
    auto put32 = [](std::string& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [](std::string& b, size_t at, uint16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>(v >> 8);
    };
    // The 12-byte core header: 3 x 2 pixels of 24 bits, 16-bit sides.
    std::string core = "BM";
    core.resize(14 + 12);
    put32(core, 10, 14 + 12);
    put32(core, 14, 12);
    put16(core, 18, 3);
    put16(core, 20, 2);
    put16(core, 22, 1);
    put16(core, 24, 24);
    core += std::string(2 * 12, '\x40');
    // Bit fields are for 16 and 32 bits only.
    std::string fields24 = host_test::bmp_bytes(4, 4);
    put32(fields24, 30, 3);
    // A header size no bitmap has.
    std::string odd_header = host_test::bmp_bytes(4, 4);
    put32(odd_header, 14, 64);
    // Rows that start inside the headers.
    std::string inside = host_test::bmp_bytes(4, 4);
    put32(inside, 10, 20);
    // A file header that gives no offset: the rows follow the header.
    std::string no_offset = host_test::bmp_bytes(4, 4);
    put32(no_offset, 10, 0);
    // Stored from the top: a negative height.
    std::string top_down = host_test::bmp_bytes(5, 3);
    put32(top_down, 22, static_cast<uint32_t>(-3));
    struct Case {
        const char* what;
        const std::string& bytes;
        bool ok;
        int width, height;
    } cases[] = {
        {"core header", core, true, 3, 2},
        {"bit fields at 24 bits", fields24, false, 0, 0},
        {"64-byte header", odd_header, false, 0, 0},
        {"rows inside the headers", inside, false, 0, 0},
        {"no offset", no_offset, true, 4, 4},
        {"top down", top_down, true, 5, 3},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(host_bitmap_bytes_ok(c.bytes.data(), c.bytes.size(), &w, &h), c.ok) << c.what;
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
    }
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
