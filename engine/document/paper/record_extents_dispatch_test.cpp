/*
 * Checks the record box dispatcher, the image outline, the ellipse boxes and the count of
 * transparent records on hand-built cells. Boxes of containers, arcs and images are compared with
 * numbers worked out by hand, while random ellipses are compared with densely sampled curves. The
 * counting test appends records to one document step by step, so each expected total builds on the
 * records and layer changes before it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/builders/record_cell_builders.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

// Minimums in 0 to 2, maximums in 3 to 5. Empty means inverted on all three axes, the state a
// reset leaves and the same test the dispatcher applies to members.
struct Box {
    double v[6];
    bool empty() const { return v[0] > v[3] && v[1] > v[4] && v[2] > v[5]; }
};

// Passes 0 for the base point option; the arc and hidden layer options are the ones varied here.
Box ExtentsOf(CTovwinDoc& doc, const Cgyz* rec, int arc = 0, int skipHidden = 0)
{
    Box b;
    doc.GetRecordExtents(rec, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4], &b.v[5], arc, 0, skipHidden);
    return b;
}

Cgyz LineOn(int layer, double x1, double y1, double x2, double y2)
{
    Cgyz c = Cell(kPrimLine);
    PrimSetLayer(layer, &c);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    return c;
}

TEST(RecordExtents, ContainersAreTheUnionOfTheirMembers)
{
    auto doc = NewDoc();
    // A polyline head with no members behind it has nothing to unite.
    Cgyz lone = Cell(kPrimPolyline, 1);
    EXPECT_TRUE(ExtentsOf(*doc, &lone).empty());

    doc->m_Layers[5][1] |= 0x01;  // layer 5 hidden
    // The lines span 0 to 10 by 0 to 20 and -4 to 2 by 2 to 3, so the union takes its left side
    // from the second and the rest from the first.
    std::vector<Cgyz> package = {Cell(kPrimPackage, 3), LineOn(5, 0, 0, 10, 20), LineOn(5, -4, 3, 2, 2)};
    PrimSetLayer(0, &package[0]);
    const Box all = ExtentsOf(*doc, package.data(), 0, 0);
    const double want[6] = {-4, 0, 0, 10, 20, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(all.v[k], want[k]) << k;
    // The package is on layer 0 and both members are on the hidden layer 5, so skipping leaves
    // nothing to unite.
    EXPECT_TRUE(ExtentsOf(*doc, package.data(), 0, 1).empty());
    // A container on another layer takes all its members.
    PrimSetLayer(2, &package[0]);
    const Box layered = ExtentsOf(*doc, package.data(), 0, 1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(layered.v[k], want[k]) << k;

    // Members of members; an arc with and without its centre.
    std::vector<Cgyz> arc(2);
    // The quarter from 0 to 90 degrees runs from (110, 100) to (100, 110), so its minimums equal
    // the centre even without the option.
    PrimInitArcCells(arc.data(), 100, 100, 10, 0, 90, 0, 0);
    EXPECT_EQ(ExtentsOf(*doc, arc.data(), 0).v[0], 100);
    EXPECT_EQ(ExtentsOf(*doc, arc.data(), 0).v[1], 100);
    std::vector<Cgyz> far(2);
    // From 30 to 60 degrees the smallest x is 100 + 10 cos 60 = 105. Only arc option 1, which
    // takes in the centre, brings it down to 100.
    PrimInitArcCells(far.data(), 100, 100, 10, 30, 60, 0, 0);
    EXPECT_GT(ExtentsOf(*doc, far.data(), 0).v[0], 100);
    EXPECT_EQ(ExtentsOf(*doc, far.data(), 1).v[0], 100);
    // The counts nest: the outer head covers all four cells, the polyline three of them, and the
    // arc the last two.
    std::vector<Cgyz> poly = {Cell(kPrimExtPoly, 4), Cell(kPrimPolyline, 3), arc[0], arc[1]};
    const Box nested = ExtentsOf(*doc, poly.data());
    EXPECT_NEAR(nested.v[3], 110, 1e-9);
    EXPECT_NEAR(nested.v[4], 110, 1e-9);
    // Types whose boxes come with their expansions have none yet.
    Cgyz hatch = Cell(kPrimHatch);
    EXPECT_TRUE(ExtentsOf(*doc, &hatch).empty());
}

// Base point at 80 and 88, size at 144 and 152, angle in degrees at 160, then four float trims
// from 168 in the order left, right, top, bottom.
std::vector<Cgyz> Image(double x, double y, double w, double h, double angle, const float crop[4])
{
    std::vector<Cgyz> image = {Cell(kPrimImage, 3), Cell(kKindContinue), Cell(kKindContinue)};
    SetCellF64(image.data(), 80, x);
    SetCellF64(image.data(), 88, y);
    SetCellF64(image.data(), 144, w);
    SetCellF64(image.data(), 152, h);
    SetCellF64(image.data(), 160, angle);
    for (int k = 0; k < 4; ++k) SetCellF32(image.data(), 168 + 4 * k, crop[k]);
    return image;
}

TEST(RecordExtents, ImagesByTheirCroppedOutline)
{
    auto doc = NewDoc();
    const float crop[4] = {0.1f, 0, -0.5f, 0.1f};  // left, right, top (not above 0: none), bottom
    auto image = Image(0, 0, 100, 50, 0, crop);
    double xs[5], ys[5];
    ASSERT_EQ(doc->ImageOutline(image.data(), xs, ys, 1), 1);
    // Left is 100 * 0.1 = 10 and bottom 50 * 0.1 = 5; the right and top trims have no effect. The
    // trims are floats, so 0.1 is not exact and the comparison allows 1e-5.
    const double wx[5] = {10, 10, 100, 100, 10}, wy[5] = {5, 50, 50, 5, 5};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(xs[k], wx[k], 1e-5) << k;
        EXPECT_NEAR(ys[k], wy[k], 1e-5) << k;
    }
    doc->ImageOutline(image.data(), xs, ys, 0);
    EXPECT_EQ(xs[2], 100);
    EXPECT_EQ(ys[1], 50);
    // Turned by 90 degrees about its base point.
    auto turned = Image(10, 20, 100, 50, 90, crop);
    doc->ImageOutline(turned.data(), xs, ys, 0);
    // A quarter turn sends an offset (dx, dy) to (-dy, dx): the upper right corner, offset (100,
    // 50), lands on (10 - 50, 20 + 100) = (-40, 120).
    const double tx[5] = {10, -40, -40, 10, 10}, ty[5] = {20, 20, 120, 120, 20};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(xs[k], tx[k], 1e-9) << k;
        EXPECT_NEAR(ys[k], ty[k], 1e-9) << k;
    }
    const Box b = ExtentsOf(*doc, turned.data());
    // After the turn the image's bottom edge faces right, so the bottom trim of 5 lowers the
    // maximum x. The maximum y comes from the untrimmed right edge and stays at 120.
    EXPECT_NEAR(b.v[3], 10 - 5, 1e-5);  // the record's extents take the crop
    EXPECT_NEAR(b.v[4], 120, 1e-9);
    EXPECT_EQ(b.v[2], 0);
    EXPECT_EQ(b.v[5], 0);
    // Without a usable stored size the outline is the base point.
    auto sizeless = Image(7, 8, 0, 50, 0, crop);
    doc->ImageOutline(sizeless.data(), xs, ys, 1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(xs[k], 7);
}

TEST(RecordExtents, EllipsesGivenByValuesAgainstDenseSampling)
{
    auto doc = NewDoc();
    // The fixed seed repeats the same sequence in each run, so a failing ellipse can be
    // reproduced.
    std::mt19937 random(206);
    std::uniform_real_distribution<double> centre(-1000, 1000), radius(0.5, 300), angle(0, 360);
    for (int n = 0; n < 200; ++n) {
        const double cx = centre(random), cy = centre(random), rx = radius(random), ry = radius(random);
        const double rot = angle(random);
        Box b;
        doc->EllipseExtents(cx, cy, rx, ry, rot, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4], &b.v[5]);
        double lo[2] = {DBL_MAX, DBL_MAX}, hi[2] = {-DBL_MAX, -DBL_MAX};
        const double c = std::cos(rot * M_PI / 180), s = std::sin(rot * M_PI / 180);
        // The dense sampling serves as the reference box; its own error is far below the chord
        // error allowed for the coarser polyline.
        for (int k = 0; k < 20000; ++k) {
            const double t = 2 * M_PI * k / 20000;
            const double x = cx + rx * std::cos(t) * c - ry * std::sin(t) * s;
            const double y = cy + rx * std::cos(t) * s + ry * std::sin(t) * c;
            lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
            hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
        }
        // The polyline's corners lie on the ellipse: inside its box, short
        // of it by at most the chord error of the default division.
        const double chord = std::max(rx, ry) * (1 - std::cos(2 * M_PI / engineSettings.m_nDivision)) + 1e-9;
        // Each side is bounded twice: it may not pass the sampled curve, apart from rounding, and
        // may fall short of it by no more than the chord error.
        EXPECT_GE(b.v[0], lo[0] - 1e-6);
        EXPECT_LE(b.v[0], lo[0] + chord);
        EXPECT_GE(b.v[1], lo[1] - 1e-6);
        EXPECT_LE(b.v[1], lo[1] + chord);
        EXPECT_LE(b.v[3], hi[0] + 1e-6);
        EXPECT_GE(b.v[3], hi[0] - chord);
        EXPECT_LE(b.v[4], hi[1] + 1e-6);
        EXPECT_GE(b.v[4], hi[1] - chord);
        // Any arc of it lies within the ellipse's box; the whole turn is it.
        Box arc;
        // Start and end are independent, so the end may be the smaller angle. Only containment is
        // checked, which must hold for whichever arc results.
        doc->EllipticArcExtents(cx, cy, rx, ry, rot, angle(random), angle(random), &arc.v[0], &arc.v[1], &arc.v[2],
                                &arc.v[3], &arc.v[4], &arc.v[5]);
        EXPECT_GE(arc.v[0], lo[0] - 1e-6);
        EXPECT_LE(arc.v[3], hi[0] + 1e-6);
        EXPECT_GE(arc.v[1], lo[1] - 1e-6);
        EXPECT_LE(arc.v[4], hi[1] + 1e-6);
    }
    // A quarter of a circle.
    Box q;
    // Centre (5, 5) and radius 10: from 0 to 90 degrees the curve runs from (15, 5) to (5, 15).
    doc->EllipticArcExtents(5, 5, 10, 10, 0, 0, 90, &q.v[0], &q.v[1], &q.v[2], &q.v[3], &q.v[4], &q.v[5]);
    EXPECT_NEAR(q.v[0], 5, 1e-9);
    EXPECT_NEAR(q.v[1], 5, 1e-9);
    EXPECT_NEAR(q.v[3], 15, 1e-9);
    EXPECT_NEAR(q.v[4], 15, 1e-9);
}

TEST(RecordExtents, TransparentRecordsOfEachKindAreCounted)
{
    auto doc = NewDoc();
    // Appends a record of the head's full cell count with two bytes set, the flags at one offset
    // and the transparency value at the other, since circles and ellipses keep them elsewhere than
    // the other types.
    auto add = [&](Cgyz c, int at, uint8_t bits, int at2, uint8_t value) {
        std::vector<Cgyz> cells(static_cast<std::size_t>(PrimCellCount(&c)), Cell(kKindContinue));
        cells[0] = c;
        SetCellU8(cells.data(), at, bits);
        SetCellU8(cells.data(), at2, value);
        return engine_test::Append(*doc, cells);
    };
    add(Cell(kPrimPolyline), 17, 0x04, 22, 50);       // counted
    add(Cell(kPrimPolyline), 17, 0x04, 22, 0);        // opaque
    add(Cell(kPrimExtPoly), 17, 0x04, 22, 9);         // counted
    Cgyz linked = Cell(kPrimExtPoly);
    SetCellU16(&linked, kCellKey, 3);
    add(linked, 17, 0x04, 22, 9);                     // drawn by its package
    add(Cell(kPrimCircle, 2), 115, 0x04, 114, 1);     // counted
    add(Cell(kPrimEllipse, 2), 115, 0x04, 114, 1);    // counted
    add(Cell(kPrimEllipse, 2), 115, 0x00, 114, 1);    // not filled
    add(Cell(kPrimImage, 3), 17, 0x02, 22, 0);        // counted
    add(Cell(kPrimImage, 3), 17, 0x00, 22, 4);        // counted
    add(Cell(kPrimImage, 3), 17, 0x01, 22, 0);        // plain
    add(Cell(kPrimViewport, 4), 17, 0x04, 22, 7);     // counted
    // Seven of the eleven: one polyline, one extpoly, one circle, one ellipse, two images and one
    // viewport.
    EXPECT_EQ(doc->CountTransparentRecords(0, 0, 0), 7);
    // Inside packages: a plain one is entered, a block package only when
    // asked.
    Cgyz member = Cell(kPrimPolyline);
    SetCellU8(&member, 17, 0x04);
    SetCellU8(&member, 22, 1);
    // The first package is plain and adds its member at once, 7 + 1 = 8. The second has kind 1, a
    // block package, and adds its member only when entering is asked for, giving 9.
    engine_test::Append(*doc, {engine_test::Package(0, 2), member});
    engine_test::Append(*doc, {engine_test::Package(1, 2), member});
    EXPECT_EQ(doc->CountTransparentRecords(0, 0, 0), 8);
    EXPECT_EQ(doc->CountTransparentRecords(0, 1, 0), 9);
    // Records on hidden layers only without the skip.
    PrimSetLayer(6, doc->Records());
    doc->m_Layers[6][1] |= 0x01;
    EXPECT_EQ(doc->CountTransparentRecords(0, 1, 1), 8);
    // The first record is one cell long, so cell 1 is the head of the second. Hidden layers are
    // not skipped here; the total drops to 8 because the walk starts behind the first polyline.
    EXPECT_EQ(doc->CountTransparentRecords(1, 1, 0), 8);  // from the second record
}

}  // namespace
