#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"

using engine_test::NewDoc;

namespace {

// The types of the shape heads, in order.
std::string Shapes(const Cgyz* cells, int n)
{
    std::string s;
    for (int i = 0; i < n; i += PrimCellCount(cells + i)) {
        if (!s.empty()) s += ' ';
        s += std::to_string(PrimType(cells + i)) + ":" + std::to_string(PrimCellCount(cells + i));
    }
    return s;
}

}  // namespace

TEST(Arrowheads, EveryStyleExpandsIntoItsShapes)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    struct Case {
        int style;
        const char* shapes;
        int fill;  // fill code of the first shape (-1: none to check)
    } cases[] = {
        {1, "3:2", 0},        {2, "3:2", 258},      {3, "3:2", 7},        {4, "2:1 2:1", -1},
        {5, "2:1 2:1 2:1", -1}, {6, "10:4", 258},   {7, "10:4", 7},       {8, "2:1 2:1 2:1 2:1", -1},
        {9, "10:5", 258},     {10, "10:5", 7},      {11, "2:1", -1},      {12, "4:2 4:2", -1},
        {13, "2:1", -1},      {14, "2:1 2:1", -1},  {15, "10:4", 7},
    };
    for (const Case& c : cases) {
        Cgyz arrow, out[6];
        doc->m_CurAttr.color = 7;
        ASSERT_EQ(doc->MakeArrowhead(&arrow, 10, 20, 1, 0, 4, 8, c.style, 1, 0), 1);
        doc->m_CurAttr.color = 3;  // shapes take the arrowhead's attributes, not the current ones
        const int n = doc->ExpandArrowhead(&arrow, out);
        EXPECT_EQ(Shapes(out, n), c.shapes) << "style " << c.style;
        EXPECT_EQ(PrimType(out + n), kPrimEnd);
        EXPECT_EQ(PrimGetColor(out), 7) << "style " << c.style;
        if (c.fill >= 0) {
            EXPECT_EQ(PrimGetFillColor(out), c.fill) << "style " << c.style;
        }
    }
    Cgyz arrow, out[6];
    doc->MakeArrowhead(&arrow, 0, 0, 1, 0, 4, 8, 16, 1, 0);
    EXPECT_EQ(doc->ExpandArrowhead(&arrow, out), 0);
    EXPECT_EQ(PrimType(out), kPrimEnd);
    EXPECT_EQ(doc->ExpandArrowhead(out, out), -1);
    EXPECT_EQ(doc->MakeArrowhead(&arrow, 0, 0, 1, 0, 4, 8, 0, 1, 0), 0);
    EXPECT_EQ(doc->MakeArrowhead(&arrow, 0, 0, 1, 0, 4, 8, 1, 0, 0), 0);
}

TEST(Arrowheads, ShapesAreTurnedAndPlacedAtThePoint)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Cgyz out[6];
    // Style 4 pointing up (direction 2 reverses (0, -1)) at (10, 20): the
    // open arrow's legs end below the point.
    ASSERT_EQ(doc->MakeArrowShapes(out, 10, 20, 0, -1, 4, 8, 4, 2), 2);
    EXPECT_NEAR(CellF64(out, 16), 10, 1e-12);
    EXPECT_NEAR(CellF64(out, 24), 20, 1e-12);
    EXPECT_NEAR(CellF64(out, 32), 12, 1e-12);
    EXPECT_NEAR(CellF64(out, 40), 12, 1e-12);
    EXPECT_NEAR(CellF64(out + 1, 32), 8, 1e-12);
    EXPECT_EQ(doc->MakeArrowShapes(out, 0, 0, 1, 0, 4, 8, 99, 1), 0);

    // Half arrows change side when they point left.
    ASSERT_EQ(doc->MakeArrowShapes(out, 0, 0, 1, 0, 4, 8, 13, 1), 1);
    EXPECT_NEAR(CellF64(out, 40), 4, 1e-12);
    ASSERT_EQ(doc->MakeArrowShapes(out, 0, 0, -1, 0, 4, 8, 13, 1), 1);
    EXPECT_NEAR(CellF64(out, 40), 4, 1e-12);

    // Solid arrows are drawn with line type 1, the current one kept.
    ScopedEngineSettings settings;
    engineSettings.m_bSolidArrow = 1;
    doc->m_CurAttr.ltype = 5;
    doc->MakeArrowShapes(out, 0, 0, 1, 0, 4, 8, 11, 1);
    EXPECT_EQ(PrimGetLineType(out), 1);
    EXPECT_EQ(doc->m_CurAttr.ltype, 5);
}

TEST(Arrowheads, PaperSizesFollowTheDrawingScale)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    doc->m_dScale = 0.01;
    Cgyz arrow, out[6];
    ASSERT_EQ(doc->MakeArrowhead(&arrow, 0, 0, 1, 0, 2.5, 5, 1, 1, 1), 1);
    EXPECT_DOUBLE_EQ(CellF64(&arrow, 32), 0.025);
    EXPECT_EQ(CellU8(&arrow, 57), 0x80);
    ASSERT_EQ(doc->ExpandArrowhead(&arrow, out), 2);
    EXPECT_DOUBLE_EQ(CellF64(out, 80), 1.25);  // the circle's radius: half the width

    // With the view's scale switched on and a view present, its scale.
    ScopedEngineSettings settings;
    ScopedEngineNeighbours hooks;
    engineSettings.m_bUseViewScale = 1;
    engine_neighbours().view_scale = [](const CTovwinDoc&, double* s) {
        *s = 0.02;
        return 1;
    };
    doc->ExpandArrowhead(&arrow, out);
    EXPECT_DOUBLE_EQ(CellF64(out, 80), 0.625);

    double x0, y0, z0, x1, y1, z1;
    x0 = y0 = z0 = 1e308, x1 = y1 = z1 = -1e308;
    doc->ArrowheadExtents(&arrow, &x0, &y0, &z0, &x1, &y1, &z1);
    EXPECT_DOUBLE_EQ(x1, 0.625);
    EXPECT_DOUBLE_EQ(y0, -0.625);
}
