/*
 * Exercises the triangles and the workspace they draw into. The triangle tests build small figures
 * whose sides, heights and areas can be worked out by hand, then check measures, formulas and, for
 * two of them, the records Draw appends. Those records are read by position, so a change in Draw's
 * order of appending breaks them. The workspace tests cover the array behind the records: its
 * first size, its growth, a failed growth and a missing array.
 */
#include "engine/document/area_table/triangle_objects.h"

#include "engine/api/app/engine_app.h"
#include "engine/document/area_table/area_table_test_support.h"
#include "engine/document/area_table/area_workspace.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace area_test;

std::string TriangleObjectsSjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

TEST(TriangleObjects, RightAngleAtTheFirstCornerUsesItsLegs)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    SANSYA_PARAM p = Param();
    p.area_decimals = 0;
    // The side arriving at the first corner is 3 long and the leaving one 4, which is why the
    // formula reads 3 × 4 and not 4 × 3.
    CATTriAngle t(0, 0, 4, 0, 0, 3, 1, &p, doc.get(), nullptr);
    EXPECT_EQ(t.Measure().right_corner, 1);
    EXPECT_DOUBLE_EQ(t.m_dArea, 6);
    EXPECT_EQ(t.m_strFormula, TriangleObjectsSjis("3 × 4 ÷ 2"));
    EXPECT_EQ(t.m_strFormulaTab, TriangleObjectsSjis("3\t×\t4\t÷\t2"));
    EXPECT_EQ(t.m_strLabel, "A");
    EXPECT_EQ(t.GetFormula(), TriangleObjectsSjis("3 × 4 ÷ 2"));

    SansyaWorkspace work;
    work.ResetSansyaBuffer();
    t.Draw(work, 0);
    const std::vector<Drawn> r = Records(work.Records(), work.Count());
    ASSERT_EQ(r.size(), 4u);  // two leg texts, the circle, the label: no height line
    EXPECT_EQ(r[0].type, kPrimText);
    EXPECT_EQ(TextOf(r[0].rec), "3");
    // The first leg runs from (0, 3) to (0, 0), so its middle is (0, 1.5) and it points straight
    // down, at 270 degrees.
    EXPECT_DOUBLE_EQ(CellF64(r[0].rec, text_record::kBaseX), 0);
    EXPECT_DOUBLE_EQ(CellF64(r[0].rec, text_record::kBaseY), 1.5);
    EXPECT_DOUBLE_EQ(CellF64(r[0].rec, text_record::kAngle), 270);
    EXPECT_EQ(CellU16(r[0].rec, text_record::kGenten), 1);
    EXPECT_EQ(TextOf(r[1].rec), "4");
    EXPECT_DOUBLE_EQ(CellF64(r[1].rec, text_record::kBaseX), 2);
    EXPECT_DOUBLE_EQ(CellF64(r[1].rec, text_record::kBaseY), 0);
    EXPECT_DOUBLE_EQ(CellF64(r[1].rec, text_record::kAngle), 0);
    EXPECT_EQ(r[2].type, kPrimCircle);
    // The circle is centred on the mean of the corners: (0 + 4 + 0) / 3 and (0 + 0 + 3) / 3.
    EXPECT_DOUBLE_EQ(CellF64(r[2].rec, 16), 4.0 / 3);
    EXPECT_DOUBLE_EQ(CellF64(r[2].rec, 24), 1);
    EXPECT_DOUBLE_EQ(CellF64(r[2].rec, 80), 4.0 * 0.7071);  // label height, scale 1
    EXPECT_EQ(TextOf(r[3].rec), "A");
    EXPECT_EQ(CellU16(r[3].rec, text_record::kGenten), 5);
    // The texts lie at base height 0 like the lines.
    EXPECT_EQ(CellF64(r[0].rec, text_record::kBaseZ), 0);
}

TEST(TriangleObjects, GeneralTriangleHasBaseHeightAndDashedHeightLine)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    // A current line type of 2 tells the sides, which take it over, from the height line, which is
    // expected to carry 3.
    doc->m_CurAttr.ltype = 2;
    SANSYA_PARAM p = Param();
    // The sides are 10, about 8.06 and 5, so the first is the base. The corner (3, 4) lies 4 above
    // it with its foot at (3, 0), and the area is 10 × 4 / 2 = 20.
    CATTriAngle t(0, 0, 10, 0, 3, 4, 1, &p, doc.get(), nullptr);
    const TriangleMeasures m = t.Measure();
    EXPECT_EQ(m.right_corner, 0);
    EXPECT_EQ(m.base, 1);
    EXPECT_DOUBLE_EQ(m.first, 10);
    EXPECT_DOUBLE_EQ(m.second, 4);
    EXPECT_DOUBLE_EQ(t.GetArea(), 20);
    EXPECT_EQ(t.GetFormula(), TriangleObjectsSjis("10\t×\t4\t÷\t2"));

    SansyaWorkspace work;
    work.ResetSansyaBuffer();
    t.Draw(work, 1);
    const std::vector<Drawn> r = Records(work.Records(), work.Count());
    // Three sides, the height, the circle, the label, the base and height texts.
    ASSERT_EQ(r.size(), 8u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CellU8(r[i].rec, kCellLineType), 2) << i;
    EXPECT_EQ(r[3].type, kPrimLine);
    EXPECT_EQ(CellU8(r[3].rec, kCellLineType), 3);
    // The height line starts at the opposite corner and ends at the foot.
    EXPECT_DOUBLE_EQ(CellF64(r[3].rec, 16), 3);
    EXPECT_DOUBLE_EQ(CellF64(r[3].rec, 24), 4);
    EXPECT_DOUBLE_EQ(CellF64(r[3].rec, 32), 3);
    EXPECT_DOUBLE_EQ(CellF64(r[3].rec, 40), 0);
    // The circle and the label take records 4 and 5, so the base text comes at 6 and the height
    // text last.
    EXPECT_EQ(TextOf(r[6].rec), "10");
    EXPECT_DOUBLE_EQ(CellF64(r[6].rec, text_record::kBaseX), 5);
    EXPECT_DOUBLE_EQ(CellF64(r[6].rec, text_record::kAngle), 0);
    EXPECT_EQ(TextOf(r[7].rec), "4");
    // The middle of the height from (3, 4) to (3, 0), with the text running downwards along it.
    EXPECT_DOUBLE_EQ(CellF64(r[7].rec, text_record::kBaseX), 3);
    EXPECT_DOUBLE_EQ(CellF64(r[7].rec, text_record::kBaseY), 2);
    EXPECT_DOUBLE_EQ(CellF64(r[7].rec, text_record::kAngle), 270);
}

TEST(TriangleObjects, BaseChoiceScaleUnitsAndShownArea)
{
    ScopedEngineSettings settings;
    SANSYA_PARAM p = Param();
    {
        // Equal sides a and b: a is the base; c only when strictly longest.
        auto doc = Doc();
        CATTriAngle equilateral(0, 0, 2, 0, 1, std::sqrt(3.0), 1, &p, doc.get(), nullptr);
        EXPECT_EQ(equilateral.Measure().base, 1);
        // The sides are about 3.16, 3.64 and 2.06, so the second is the base.
        CATTriAngle longest_c(0, 0, 1, -3, 2, 0.5, 1, &p, doc.get(), nullptr);
        EXPECT_EQ(longest_c.Measure().base, 2);
        // The sides are about 3.16, 3.04 and 6.02: the third beats the larger of the other two.
        CATTriAngle c_base(0, 0, 3, 1, 6, 0.5, 1, &p, doc.get(), nullptr);
        EXPECT_EQ(c_base.Measure().base, 3);
    }
    {
        // Scale 0.01 in metres: a drawn 40 is 4000 mm, written 4.
        auto doc = Doc(0.01);
        p.unit = 2;
        CATTriAngle t(0, 0, 40, 0, 0, 30, 1, &p, doc.get(), nullptr);
        EXPECT_EQ(t.m_strFormula, TriangleObjectsSjis("3 × 4 ÷ 2"));
        EXPECT_DOUBLE_EQ(t.m_dShownArea, 6);
        // The exact area ignores the table's unit: 3000 × 4000 / 2 in square millimetres, against
        // 6 in the shown area.
        EXPECT_DOUBLE_EQ(t.GetArea(), 6000000);
    }
    {
        // Rounded base and height: 10 and 4 shown, area 20, exact 18.72.
        auto doc = Doc();
        // The block before left the unit at metres, so the parameters start afresh.
        p = Param();
        p.formula_decimals = 0;
        p.area_decimals = 2;
        CATTriAngle t(0, 0, 10.4, 0, 2, 3.6, 1, &p, doc.get(), nullptr);
        EXPECT_DOUBLE_EQ(t.m_dShownArea, 20);
        EXPECT_NEAR(t.m_dArea, 18.72, 1e-9);
        EXPECT_EQ(t.m_strFormula, TriangleObjectsSjis("10 × 4 ÷ 2"));
    }
    {
        // A corner 1e-6 degree or more off a right angle takes base and height.
        auto doc = Doc();
        // Moving the third corner sideways by this much at height 3 tilts the side by 2e-6 degree,
        // twice the tolerance in Measure.
        const double off = std::tan(2e-6 * M_PI / 180) * 3;
        CATTriAngle t(0, 0, 4, 0, off, 3, 1, &p, doc.get(), nullptr);
        EXPECT_EQ(t.Measure().right_corner, 0);
        CATTriAngle right(0, 0, 4, 0, 0, 3, 1, &p, doc.get(), nullptr);
        EXPECT_EQ(right.Measure().right_corner, 1);
    }
}

TEST(AreaWorkspace, ResetGrowthAndAttributes)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    SANSYA_PARAM p = Param();
    SansyaWorkspace work;
    work.ResetSansyaBuffer();
    ASSERT_EQ(work.Max(), 100);
    EXPECT_EQ(work.Count(), 0);
    // A first byte of 255 marks a cell not in use; the same mark is expected after each append and
    // over the part added by growth.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(work.Records()[i].bytes[0], 255) << i;

    // 256 does not fit in the colour's single byte and reads back as 0, while the layer's 16-bit
    // word keeps it.
    doc->m_CurAttr.color = 256;
    doc->m_CurAttr.layer = 256;
    doc->m_CurAttr.ltype = 5;
    // Ninety one-cell lines fit in the first 100 cells; the next append enlarges the array to 200
    // although ten cells are still free.
    for (int i = 0; i < 90; ++i) ASSERT_EQ(work.AddSansyaLine(i, 0, i, 1, p, *doc, 0), 1);
    EXPECT_EQ(work.Max(), 100);
    ASSERT_EQ(work.AddSansyaLine(0, 0, 1, 1, p, *doc, 1), 1);  // the 91st cell
    EXPECT_EQ(work.Max(), 200);
    for (int i = 91; i < 200; ++i) EXPECT_EQ(work.Records()[i].bytes[0], 255) << i;
    const Cgyz* first = work.Records();
    EXPECT_EQ(CellU8(first, kCellColor), 0);
    EXPECT_EQ(CellU16(first, kCellLayerWord), 256);
    EXPECT_EQ(CellU8(first, kCellLineType), 5);
    EXPECT_EQ(CellU8(work.Records() + 90, kCellLineType), 3);
    // Written before the growth and read after it, so this shows that the old records were carried
    // over.
    EXPECT_DOUBLE_EQ(CellF64(work.Records() + 89, 16), 89);

    p.fill_label_circle = 1;
    ASSERT_EQ(work.AddSansyaCircle(1, 2, 3, p, *doc, 0), 1);
    // The circle follows the 91 lines and takes two cells, 91 and 92, so the next free cell is 93.
    const Cgyz* circle = work.Records() + 91;
    EXPECT_EQ(circle->bytes[0], kPrimCircle);
    EXPECT_EQ(CellU16(circle, kCellCount), 2);
    EXPECT_EQ(PrimGetFillColor(circle), 258);
    EXPECT_DOUBLE_EQ(CellF64(circle, 96), 360);
    EXPECT_EQ(work.Records()[93].bytes[0], 255);

    // A long text gets room for all its cells, not only the usual margin.
    const std::string long_text(48 * 30, 'x');
    ASSERT_EQ(work.AddSansyaText(0, 0, long_text, 30, p, *doc, 2), 1);
    EXPECT_EQ(TextOf(work.Records() + 93), long_text);
    // The 1440 characters take 34 cells, 93 to 126, which leaves cell 127 as the first unused one.
    EXPECT_EQ(work.Count(), 93 + 34);
    EXPECT_EQ(work.Records()[work.Count()].bytes[0], 255);
    EXPECT_DOUBLE_EQ(CellF64(work.Records() + 93, text_record::kAngle), 30);

    work.ResetSansyaBuffer();
    // A reset returns to the first size as well as emptying the array.
    EXPECT_EQ(work.Max(), 100);
    EXPECT_EQ(work.Count(), 0);
}

TEST(AreaWorkspace, FailedGrowthIsReportedAndKeepsTheRecords)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    SANSYA_PARAM p = Param();
    platform::RecordingMessageBox box;
    platform::set_message_box_backend(&box);
    SansyaWorkspace work;
    work.ResetSansyaBuffer();
    // Stops at the last count before growth, so that the next append has to allocate.
    for (int i = 0; i < 90; ++i) ASSERT_EQ(work.AddSansyaLine(i, 0, i, 1, p, *doc, 0), 1);
    {
        // The failure is confined to this block: only the circle's append meets it, and the later
        // one can allocate again.
        engine_test::FailingAllocation fail(1);
        EXPECT_EQ(work.AddSansyaCircle(0, 0, 1, p, *doc, 0), 0);
    }
    // The box is a local object, so the backend must let go of it before the test ends.
    platform::set_message_box_backend(nullptr);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, TriangleObjectsSjis("メモリ増築失敗！！"));
    // The failed append leaves count, size and contents as they were, with the next cell still
    // marked unused.
    EXPECT_EQ(work.Count(), 90);
    EXPECT_EQ(work.Max(), 100);
    EXPECT_DOUBLE_EQ(CellF64(work.Records() + 89, 16), 89);
    EXPECT_EQ(work.Records()[90].bytes[0], 255);
    // The next append grows as usual.
    EXPECT_EQ(work.AddSansyaCircle(0, 0, 1, p, *doc, 0), 1);
    EXPECT_EQ(work.Max(), 200);
}

TEST(AreaWorkspace, AppendsWithoutAnArrayMakeOne)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    SANSYA_PARAM p = Param();
    SansyaWorkspace work;
    {
        engine_test::FailingAllocation fail(1);
        work.ResetSansyaBuffer();
    }
    // The failed reset leaves no array at all; the append after it has to create one before
    // writing its line.
    EXPECT_EQ(work.Records(), nullptr);
    EXPECT_EQ(work.AddSansyaLine(0, 0, 1, 1, p, *doc, 0), 1);
    EXPECT_EQ(work.Count(), 1);
    // An array made by an append is marked unused beyond its records, just as one made by a reset.
    EXPECT_EQ(work.Records()[1].bytes[0], 255);
}

}  // namespace
