#include "engine/records/layouts/record_layouts.h"

#include <gtest/gtest.h>

#include "engine/records/record_fields.h"

// The move, rotate and scale table of each type names the fields its
// layout header gives: the two descriptions cannot drift apart.
TEST(RecordLayouts, AgreeWithTheTransformFieldTable)
{
    struct Case {
        uint8_t type;
        int x0, y0, x1, y1, z, angle;
    };
    const Case cases[] = {
        {kPrimPoint, point_record::kX, point_record::kY, -1, -1, point_record::kZ, point_record::kRotation},
        {kPrimLine, line_record::kStartX, line_record::kStartY, line_record::kEndX, line_record::kEndY, line_record::kZ,
         -1},
        {kPrimCircle, circle_record::kCenterX, circle_record::kCenterY, -1, -1, circle_record::kZ, -1},
        {kPrimArc, arc_record::kCenterX, arc_record::kCenterY, -1, -1, arc_record::kZ, arc_record::kStartAngle},
        {kPrimEllipse, ellipse_record::kCenterX, ellipse_record::kCenterY, -1, -1, ellipse_record::kZ,
         ellipse_record::kRotation},
        {kPrimText, text_record::kBaseX, text_record::kBaseY, -1, -1, text_record::kBaseZ, text_record::kAngle},
        {kPrimBlock, block_record::kBaseX, block_record::kBaseY, -1, -1, block_record::kBaseZ, block_record::kRotation},
        {kPrimSymbol, symbol_record::kBaseX, symbol_record::kBaseY, -1, -1, symbol_record::kBaseZ,
         symbol_record::kRotationZ},
        {kPrimImage, image_record::kBaseX, image_record::kBaseY, -1, -1, image_record::kBaseZ, image_record::kRotation},
        {kPrimViewport, viewport_record::kPaperX, viewport_record::kPaperY, -1, -1, -1, viewport_record::kRotation},
        {kPrimArrowhead, arrowhead_record::kX, arrowhead_record::kY, -1, -1, -1, arrowhead_record::kDirection},
        {kPrimPolyline, -1, -1, -1, -1, polyline_record::kZ, -1},
        {kPrimLineForm, line_form_record::kStartX, line_form_record::kStartY, line_form_record::kEndX,
         line_form_record::kEndY, line_form_record::kZ, -1},
        {kPrimArcForm, arc_form_record::kCenterX, arc_form_record::kCenterY, -1, -1, arc_form_record::kZ,
         arc_form_record::kStartAngle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const record_fields::TypeFields& f = record_fields::FieldsOfType(c.type);
        if (c.x0 >= 0) {
            ASSERT_GE(f.npoints, 1);
            EXPECT_EQ(f.points[0].x, c.x0);
            EXPECT_EQ(f.points[0].y, c.y0);
        } else {
            EXPECT_EQ(f.npoints, 0);
        }
        if (c.x1 >= 0) {
            ASSERT_GE(f.npoints, 2);
            EXPECT_EQ(f.points[1].x, c.x1);
            EXPECT_EQ(f.points[1].y, c.y1);
        }
        if (c.z >= 0) {
            ASSERT_GE(f.nz, 1);
            EXPECT_EQ(f.z[0], c.z);
        }
        if (c.angle >= 0) {
            ASSERT_GE(f.nangles, 1);
            EXPECT_EQ(f.angles[0], c.angle);
        }
    }
    const record_fields::KindFields& dimLine = record_fields::FieldsOfKind(kPrimDimension, kKindDimLine);
    ASSERT_EQ(dimLine.npoints, 2);
    EXPECT_EQ(dimLine.points[1].x, dimension_line_cell::kX2);
    EXPECT_EQ(dimLine.points[1].y, dimension_line_cell::kY2);
    const record_fields::KindFields& dimArc = record_fields::FieldsOfKind(kPrimDimension, kKindDimArc);
    ASSERT_EQ(dimArc.nangles, 2);
    EXPECT_EQ(dimArc.angles[0], dimension_arc_cell::kStartAngle);
    EXPECT_EQ(dimArc.angles[1], dimension_arc_cell::kEndAngle);
    const record_fields::KindFields& frame = record_fields::FieldsOfKind(kPrimLeader, kKindLeaderRect);
    ASSERT_EQ(frame.nangles, 1);
    EXPECT_EQ(frame.angles[0], leader_frame_cell::kRotation);
    const record_fields::KindFields& rect = record_fields::FieldsOfKind(kPrimViewport, kKindViewportRect);
    ASSERT_EQ(rect.nangles, 1);
    EXPECT_EQ(rect.angles[0], viewport_rect_cell::kRotation);
}
