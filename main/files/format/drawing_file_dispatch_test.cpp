/*
 * Exercises reading, writing, header preview and settings copying on real files in a test folder
 * and on byte images in memory. Most checks compare a text dump of the primitives before and after
 * a call, and look at single record fields for what the dump may not show. The failure cases
 * matter as much as the successes: a refused call must leave the drawing, its file record and the
 * disk as they were.
 */
#include "main/files/format/drawing_file_dispatch.h"

#include <gtest/gtest.h>

#include <cstring>

#include "main/files/format/drawing_settings_copy.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/files_test_support.h"
#include "main/files/format/header_conversion.h"
#include "main/base/basic_utils.h"

namespace {

using namespace files_test;

TEST(DrawingFiles, ExtensionsIgnoreCaseAndUnknownOnesWriteNothing)
{
    Folder f;
    Drawing d;
    add_line(d.get(), 0, 0, 10, 10);
    EXPECT_EQ(xtov_write(d.get(), f.stored("a.gyw").c_str(), 0, 0), 1);
    EXPECT_EQ(xtov_write(d.get(), f.stored("B.GYW").c_str(), 0, 0), 1);
    // The spelling of the extension must not reach the content, so both images are identical byte
    // for byte.
    EXPECT_EQ(f.read("a.gyw"), f.read("B.GYW"));
    EXPECT_EQ(xtov_write(d.get(), f.stored("c.gw").c_str(), 0, 0), 0);
    EXPECT_FALSE(f.exists("c.gw"));
    // The record follows the last successful write, "B.GYW"; the refused "c.gw" after it must not
    // replace the name.
    EXPECT_STREQ(d->file_name, "B");
    EXPECT_STREQ(d->file_ext, ".GYW");

    Drawing e;
    EXPECT_EQ(xtov_read(e.get(), f.stored("A.Gyw").c_str(), 0), 1);  // found ignoring case
    EXPECT_EQ(dump(e.get()), dump(d.get()));
    // The file on disk is "a.gyw", yet the record takes the name as the caller spelt it.
    EXPECT_STREQ(e->file_name, "A");
    EXPECT_EQ(xtov_read(e.get(), f.stored("a.txt").c_str(), 0), 0);
}

TEST(DrawingFiles, FailedWriteKeepsTheOldFile)
{
    Folder f;
    f.write("keep.dxf", "old");
    Drawing d;
    add_line(d.get(), 0, 0, 10, 10);
    // A folder that does not exist: nothing can be written, nothing is lost.
    EXPECT_EQ(xtov_write(d.get(), f.stored("no/such/x.gyw").c_str(), 0, 0), 0);
    EXPECT_EQ(f.read("keep.dxf"), "old");
    // The name is recorded after a successful write, so here it is still empty.
    EXPECT_STREQ(d->file_name, "");
}

TEST(DrawingFiles, FailedReadLeavesTheDrawing)
{
    Folder f;
    // Three ways to fail: a Gyw file of zero bytes, a DXF line whose start x is 1e20, and a file
    // that is not there. The first two fail inside a format's reader, the last before any reader
    // runs.
    f.write("bad.gyw", std::string(4100, '\0'));
    f.write("bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n1\n10\n1e20\n20\n0\n11\n0\n21\n0\n0\nEOF\n");
    for (const char* name : {"bad.gyw", "bad.dxf", "missing.gyw"}) {
        Drawing d;
        add_line(d.get(), 1, 2, 3, 4);
        // The scale and the name are set to recognisable values, because a reader that stored
        // settings before finding the fault would leave the dump unchanged.
        d->plot_scale = 0.5;
        std::strcpy(d->file_name, "orig");
        const std::string before = dump(d.get());
        EXPECT_EQ(xtov_read(d.get(), f.stored(name).c_str(), 0), 0) << name;
        EXPECT_EQ(dump(d.get()), before) << name;
        EXPECT_EQ(d->plot_scale, 0.5) << name;
        EXPECT_STREQ(d->file_name, "orig") << name;
    }
}

TEST(DrawingFiles, DropOfZeroSweepArcsOnReading)
{
    Drawing src;
    // Keeps settings texts out of the image, so the file holds just the arc and the line.
    src->control_text_write = 0;
    add_arc(src.get(), 10, 10, 5, 0, 360);
    add_line(src.get(), 0, 0, 1, 1);
    // The arc is added first and takes slots 0 and 1, so its angles sit in slot 1. Making them
    // equal after the call gives the zero sweep that the drop looks for.
    src->slot_array[5][1] = src->slot_array[6][1] = 30000000;  // start 30, end 30
    std::string raw, written;
    // The false here leaves the arc's angles alone, whereas xtov_write_bytes passes true to the
    // same writer. The two images therefore differ in how the arc is stored.
    ASSERT_TRUE(gyw_write_bytes(src.get(), 0, false, raw));  // the arc as it stands
    ASSERT_TRUE(xtov_write_bytes(src.get(), ".gyw", 0, 0, written));
    auto read = [](const std::string& bytes, int drop) {
        Drawing d;
        d->del_equ_arc = drop;
        EXPECT_EQ(xtov_read_bytes(d.get(), ".GYW", reinterpret_cast<const uint8_t*>(bytes.data()),
                                  bytes.size(), 0),
                  1);
        return dump(d.get());
    };
    // The drop depends on del_equ_arc of the receiving drawing: 0 keeps the arc, 1 removes it, and
    // the line beside it must survive.
    EXPECT_NE(read(raw, 0).find("arc"), std::string::npos);
    EXPECT_EQ(read(raw, 1).find("arc"), std::string::npos);
    EXPECT_NE(read(raw, 1).find("line"), std::string::npos);
    // Written through xtov_write the arc is a full circle and survives.
    EXPECT_NE(read(written, 1).find("arc"), std::string::npos);
}

TEST(DrawingFiles, HeaderPreview)
{
    Folder f;
    Drawing d;
    add_line(d.get(), 0, 0, 10, 10);
    std::strcpy(d->drawing_comment, "preview me");
    d->lock_layer[5] = 1;
    d->disp_layer[6] = 0;
    d->plot_scale = 0.01;
    ASSERT_EQ(xtov_write(d.get(), f.stored("p.gyw").c_str(), 0, 0), 1);
    ASSERT_EQ(xtov_write(d.get(), f.stored("p.gyp").c_str(), 0, 0), 1);

    char comment[81] = "untouched";
    int32_t locked[256];
    // Each output may be null on its own, so the comment and the locked flags are fetched in
    // separate calls.
    EXPECT_EQ(xfc_read_mem(f.stored("p.gyw").c_str(), nullptr, nullptr, nullptr, comment), 1);
    EXPECT_STREQ(comment, "preview me");
    EXPECT_EQ(xfc_read_mem(f.stored("p.gyw").c_str(), nullptr, nullptr, locked, nullptr), 1);
    EXPECT_EQ(locked[5], 1);
    EXPECT_EQ(locked[4], 0);
    double values[513];
    int32_t shown[256];
    EXPECT_EQ(xfc_read_mem(f.stored("p.gyp").c_str(), values, shown, nullptr, comment), 1);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 5.0);
    // values[2] is header double 1, the plot scale set to 0.01 above; through the Gyp header it is
    // compared with a tolerance.
    EXPECT_NEAR(values[2], 0.01, 1e-9);
    EXPECT_EQ(shown[6], 0);
    EXPECT_STREQ(comment, "preview me");
    // Refused by extension, without a file of that name being needed.
    EXPECT_EQ(xfc_read_mem(f.stored("p.txt").c_str(), values, nullptr, nullptr, nullptr), 0);
    f.write("short.gyw", std::string(100, 'x'));
    // 100 bytes are fewer than GYW_HEADER_BYTES, so the preview fails instead of decoding a
    // partial header.
    EXPECT_EQ(xfc_read_mem(f.stored("short.gyw").c_str(), values, nullptr, nullptr, nullptr), 0);
}

TEST(DrawingFiles, SettingsCopyLeavesThePrimitives)
{
    Drawing src, dst;
    add_line(src.get(), 0, 0, 1, 1);
    add_line(dst.get(), 5, 5, 6, 6);
    add_line(dst.get(), 7, 7, 8, 8);
    src->plot_scale = 0.02;
    src->pen_color[3] = 77;
    src->layer_name[4] = host_string_build(src->layer_name[4], "four", nullptr, 0);
    // Points into the source record's own array, which sets up the pointer check further down.
    src->pen_width_mili_ptr = src->pen_width_mili_white;
    src->origin_mark_colours[2] = 9;
    src->mark_colour = 4;
    const std::string before = dump(dst.get());
    // The end position belongs to the primitives, so a settings copy must not bring over the
    // source's shorter list end.
    const int end = dst->last_end;
    EXPECT_EQ(xtov_equ(dst.get(), src.get()), 1);
    EXPECT_EQ(dump(dst.get()), before);
    EXPECT_EQ(dst->last_end, end);
    EXPECT_EQ(dst->plot_scale, 0.02);
    EXPECT_EQ(dst->pen_color[3], 77);
    EXPECT_STREQ(dst->layer_name[4], "four");
    // Equal text at different addresses: each drawing needs its own string, or changing or freeing
    // one name would affect the other drawing.
    EXPECT_NE(dst->layer_name[4], src->layer_name[4]);
    // The copied pointer must lead to the matching array in dst; a plain member copy would leave
    // it pointing into src.
    EXPECT_EQ(dst->pen_width_mili_ptr, dst->pen_width_mili_white);
    EXPECT_EQ(dst->origin_mark_colours[2], 9);
    EXPECT_EQ(dst->mark_colour, 4);
    EXPECT_EQ(ymor_equ(dst.handle(), src.handle()), 1);
    EXPECT_EQ(ymor_equ(nullptr, src.handle()), 0);
}

}  // namespace
