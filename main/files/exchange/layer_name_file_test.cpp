#include "main/files/exchange/layer_name_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "platform/files/file_system.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

class LayerNameFile : public ::testing::Test {
protected:
    platform::test::ScratchFolder dir;
    std::string folder = platform::to_stored_path(dir.path());  // ends with "\"
    std::string file = dir / "work.LAY";
    ScopedDrawing d;

    void write_text(const std::string& text)
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::string read_text()
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int read(int clear) { return layer_names_read_lay(d.get(), "", folder.c_str(), "work", clear); }
};

TEST_F(LayerNameFile, WritesNamedLayersWithCrLf)
{
    xtov_set_layer_name(d.get(), 0, "base plan");
    xtov_set_layer_name(d.get(), 12, "\x95\xC7");  // 壁 (wall)
    EXPECT_EQ(layer_names_write_lay(d.get(), "", folder.c_str(), "work"), 2);
    EXPECT_EQ(read_text(), "[Layer]\r\n0=\"base plan\"\r\n12=\"\x95\xC7\"\r\n");

    ScopedDrawing other;
    ASSERT_EQ(layer_names_read_lay(other.get(), "", folder.c_str(), "work", 1), 1);
    EXPECT_STREQ(other->layer_name[0], "base plan");  // the blank survives in quotes
    EXPECT_STREQ(other->layer_name[12], "\x95\xC7");
    EXPECT_STREQ(other->layer_name[1], "");
}

TEST_F(LayerNameFile, NoNamesMeansNoFile)
{
    write_text("old");
    EXPECT_EQ(layer_names_write_lay(d.get(), "", folder.c_str(), "work"), 0);
    EXPECT_FALSE(platform::file_exists(file));
}

TEST_F(LayerNameFile, MissingFileChangesNothing)
{
    xtov_set_layer_name(d.get(), 5, "keep");
    d->layer_color[5] = 3;
    EXPECT_EQ(read(1), 0);
    EXPECT_STREQ(d->layer_name[5], "keep");
    EXPECT_EQ(d->layer_color[5], 3);
}

TEST_F(LayerNameFile, ClearFlagDecidesWhatStays)
{
    write_text("[Layer]\n1=\"one\"\n");
    xtov_set_layer_name(d.get(), 2, "two");
    xtov_set_layer_group(d.get(), 2, "g");
    d->layer_style[2] = 4;
    ASSERT_EQ(read(0), 1);
    EXPECT_STREQ(d->layer_name[1], "one");
    EXPECT_STREQ(d->layer_name[2], "two");
    ASSERT_EQ(read(1), 1);
    EXPECT_STREQ(d->layer_name[2], "");
    EXPECT_STREQ(d->layer_group_name[2], "");
    EXPECT_EQ(d->layer_style[2], -1);
    EXPECT_EQ(d->layer_color[2], -1);
}

TEST_F(LayerNameFile, ReaderAcceptsLooseEntriesAndSkipsBadOnes)
{
    write_text("junk=\"no section yet\"\r\n"
               "  [layer]\r\n"
               "3=plain token, rest\r\n"
               "4 = \"a = b\"\r\n"
               "256=\"too high\"\r\n"
               "-1=\"too low\"\r\n"
               "no equals sign here\r\n"
               "\r\n"
               "[Other]\r\n"
               "5=\"other section\"\r\n"
               "[Layer]\r\n"
               "6=\"second section\"\r\n"
               "[Layer]\r\n"
               "7=\"after a consumed header\"\r\n");
    ASSERT_EQ(read(1), 1);
    EXPECT_STREQ(d->layer_name[0], "");  // lines without "=" change nothing
    EXPECT_STREQ(d->layer_name[3], "plain");
    EXPECT_STREQ(d->layer_name[4], "a = b");
    EXPECT_STREQ(d->layer_name[5], "");
    EXPECT_STREQ(d->layer_name[6], "second section");
    // The "[Layer]" line right after the entries ends the section and is
    // not itself taken as a header.
    EXPECT_STREQ(d->layer_name[7], "");
    EXPECT_STREQ(d->layer_name[255], "");
}

TEST_F(LayerNameFile, HandleFormsUseTheStemOfThePath)
{
    xtov_set_layer_name(d.get(), 9, "nine");
    const std::string path = folder + "work.GYW";
    EXPECT_EQ(ymor_write_layer_file(d.handle(), path.c_str()), 1);
    EXPECT_TRUE(platform::file_exists(file));
    xtov_set_layer_name(d.get(), 9, "");
    EXPECT_EQ(ymor_read_layer_file(d.handle(), path.c_str(), 0), 1);
    EXPECT_STREQ(d->layer_name[9], "nine");
    EXPECT_EQ(ymor_read_layer_file(nullptr, path.c_str(), 0), 0);
}

}  // namespace
