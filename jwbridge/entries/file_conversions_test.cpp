// A jwc drawing written straight into a Gyw file: the same bytes as the
// image the converter makes in memory, across the buffers' flushes, and no
// file left behind or changed when the conversion fails.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "jwbridge/convert/testing/jwc_test_drawing.h"
#include "jwbridge/entries/file_conversions.h"
#include "main/files/format/codec/drawing_image.h"
#include "platform/system/test_support.h"

namespace {

JwcImage JtfDrawing(int lines)
{
    JwcImage im = JwcTestDrawing();
    for (int n = 0; n < lines; ++n) {
        JwcLine l;
        l.x1 = static_cast<float>(n % 300);
        l.y1 = static_cast<float>(n / 300);
        l.x2 = l.x1 + 0.5f;
        l.y2 = l.y1 + 0.25f;
        l.pen = static_cast<uint8_t>(1 + n % 9);
        l.lineType = static_cast<uint8_t>(1 + n % 8);
        l.layer = static_cast<uint8_t>(n % 256);
        im.lines.push_back(l);
    }
    JwcArc a;
    a.cx = 20, a.cy = 30, a.radius = 5, a.start = 0, a.end = 90 * 65536, a.pen = 2, a.layer = 3;
    im.arcs.push_back(a);
    a.flatness = 5000;  // an ellipse: a chain of segments
    im.arcs.push_back(a);
    JwcPoint p;
    p.x = 7, p.y = 8, p.pen = 1;
    im.points.push_back(p);
    return im;
}

TEST(JwcToGywFile, SameBytesAsTheImageAcrossBufferFlushes)
{
    platform::test::ScratchFolder dir;
    for (int lines : {0, 3, 40000}) {
        const JwcImage im = JtfDrawing(lines);
        GywImage image;
        ASSERT_EQ(jwc_to_gyw(im, JwcToGywOptions(), image), 1);
        const std::string path = dir / ("d" + std::to_string(lines) + ".gyw");
        ASSERT_EQ(jwc_to_gyw_file(im, JwcToGywOptions(), path), 1);
        const std::string bytes = platform::test::read_text(path);
        EXPECT_EQ(bytes.size(), gyw_image_bytes(image).size()) << lines;
        EXPECT_TRUE(bytes == gyw_image_bytes(image)) << lines;
    }
}

TEST(JwcToGywFile, AFailureLeavesTheOldFile)
{
    platform::test::ScratchFolder dir;
    const std::string path = dir / "old.gyw";
    platform::test::write_text(path, "old");
    JwcImage im = JtfDrawing(2);
    im.lines[1].x2 = std::numeric_limits<float>::infinity();  // beyond the words with any unit
    EXPECT_EQ(jwc_to_gyw_file(im, JwcToGywOptions(), path), 0);
    EXPECT_EQ(platform::test::read_text(path), "old");
    EXPECT_EQ(jwc_to_gyw_file(JtfDrawing(2), JwcToGywOptions(), dir / "no/such/folder.gyw"), 0);
    EXPECT_EQ(jwc_to_gyw_file(JtfDrawing(2), JwcToGywOptions(), ""), 0);
}

}  // namespace
