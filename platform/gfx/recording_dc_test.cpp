/*
 * Checks that RecordingDC lists calls in order with the pen, brush and raster operation selected
 * at the time, and that its curve calls can be made to fail. A second test checks the printing
 * mark on both a recording and an image context.
 */
#include <gtest/gtest.h>

#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"

namespace platform {
namespace {

TEST(RecordingDC, KeepsEveryPrimitiveWithItsObjects)
{
    RecordingDC dc(200, 100);
    EXPECT_EQ(dc.width(), 200);
    EXPECT_EQ(dc.height(), 100);
    Pen* pen = create_pen(PEN_DOT, 2, rgb(255, 0, 0));
    Brush* brush = create_solid_brush(rgb(0, 0, 255));
    dc.select_pen(pen);
    dc.select_brush(brush);
    dc.set_rop2(ROP2_XORPEN);
    dc.move_to(1, 2);
    dc.line_to(3, 4);
    const Point tri[3] = {{0, 0}, {5, 0}, {0, 5}};
    dc.polygon(tri, 3);
    dc.ellipse(0, 0, 10, 10);
    dc.arc(0, 0, 10, 10, 10, 5, 5, 0);
    dc.rectangle(1, 1, 4, 4);
    EXPECT_EQ(dc.dump(),
              "move 1,2\nline 1,2 3,4\npolygon 0,0 5,0 0,5\nellipse 0,0 10,10\narc 0,0 10,10 10,5 5,0\n"
              "rectangle 1,1 4,4\n");
    // A reference into the list, valid only until the next recorded call may move the entries; its
    // last use is before the ellipse below.
    const RecordedPrimitive& line = dc.primitives()[1];
    EXPECT_EQ(line.pen_style, PEN_DOT);
    EXPECT_EQ(line.pen_width, 2);
    EXPECT_EQ(line.pen_color, rgb(255, 0, 0));
    EXPECT_FALSE(line.brush_hollow);
    EXPECT_EQ(line.brush_color, rgb(0, 0, 255));
    EXPECT_EQ(line.rop, ROP2_XORPEN);
    EXPECT_EQ(dc.current_position().x, 3);
    EXPECT_EQ(dc.count(RecordedPrimitive::Kind::Line), 1);
    // The two failing calls are recorded all the same, so the list is empty only after clear.
    dc.fail_curves(true);
    EXPECT_FALSE(dc.ellipse(0, 0, 1, 1));
    EXPECT_FALSE(dc.arc(0, 0, 1, 1, 0, 0, 0, 0));
    dc.clear();
    EXPECT_TRUE(dc.primitives().empty());
    // Other objects are selected first, so that dc no longer uses pen and brush when they are
    // deleted.
    dc.select_pen(static_cast<Pen*>(stock_object(StockObject::BlackPen)));
    dc.select_brush(static_cast<Brush*>(stock_object(StockObject::WhiteBrush)));
    delete_object(pen);
    delete_object(brush);
}

TEST(RecordingDC, DeviceContextsCarryAPrintingMark)
{
    RecordingDC recording;
    ImageDC image(4, 4);
    EXPECT_FALSE(recording.is_printing());
    EXPECT_FALSE(image.is_printing());
    image.set_printing(true);
    EXPECT_TRUE(image.is_printing());
    image.set_printing(false);
    EXPECT_FALSE(image.is_printing());
}

}  // namespace
}  // namespace platform
