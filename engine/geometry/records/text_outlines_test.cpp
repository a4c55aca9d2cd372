#include "engine/geometry/records/text_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/records/text_record_fields.h"
#include "engine/geometry/records/records_test_support.h"

using namespace records_test;
using namespace text_record;

namespace {

struct Outline {
    double xs[5], ys[5];
};

Outline Of(const std::vector<Cgyz>& t, double scale = 1)
{
    Outline o;
    TextOutline(t.data(), scale, o.xs, o.ys);
    return o;
}

void ExpectCorners(const Outline& o, std::initializer_list<std::pair<double, double>> corners)
{
    int i = 0;
    for (auto [x, y] : corners) {
        EXPECT_NEAR(o.xs[i], x, 1e-9) << "corner " << i;
        EXPECT_NEAR(o.ys[i], y, 1e-9) << "corner " << i;
        ++i;
    }
    EXPECT_EQ(o.xs[4], o.xs[0]);
    EXPECT_EQ(o.ys[4], o.ys[0]);
}

}  // namespace

TEST(TextOutlines, CharactersMeasuredBySizes)
{
    ExpectCorners(Of(Text("ABC", 10, 8, 2)), {{0, 0}, {0, 10}, {28, 10}, {28, 0}});
    ExpectCorners(Of(Text("ABC", 10, 8, 2, 0, 10)), {{-28, -10}, {-28, 0}, {0, 0}, {0, -10}});
    ExpectCorners(Of(Text("ABC", 10, 8, 2, 0, 5)), {{-14, -5}, {-14, 5}, {14, 5}, {14, -5}});
    // Two lines: (10 + 5) x 2 - 5 high, as long as the longer line.
    ExpectCorners(Of(Text("AB\rCDE", 10, 8, 2, 5)), {{0, 0}, {0, 25}, {28, 25}, {28, 0}});
    // A final line break adds no line.
    ExpectCorners(Of(Text("ABC\r", 10, 8, 2, 5)), {{0, 0}, {0, 10}, {28, 10}, {28, 0}});
    // Width 0 means as high; a double-byte character counts once.
    ExpectCorners(Of(Text("\x82\xa0" "A", 10, 0, 0)), {{0, 0}, {0, 10}, {20, 10}, {20, 0}});
    // Turned by 90 about the base point.
    ExpectCorners(Of(Text("ABC", 10, 8, 2, 0, 0, 90)), {{0, 0}, {-10, 0}, {-10, 28}, {0, 28}});
    // Paper sizes are divided by the drawing scale.
    auto paper = Text("A", 2.5, 2.5, 0);
    SetCellU8(paper.data(), kScaleFlag, 1);
    ExpectCorners(Of(paper, 0.01), {{0, 0}, {0, 250}, {250, 250}, {250, 0}});
    // Vertical writing swaps width and height.
    auto tate = Text("AB", 10, 4, 0);
    SetCellU8(tate.data(), kTateFlag, 1);
    ExpectCorners(Of(tate), {{0, 0}, {0, 4}, {20, 4}, {20, 0}});
    // Nothing to show: the outline collapses to the base point.
    auto empty = Text("", 10, 8, 2);
    SetCellF64(empty.data(), kBaseX, 3);
    ExpectCorners(Of(empty), {{3, 0}, {3, 0}, {3, 0}, {3, 0}});
}

TEST(TextOutlines, FramesAndFitBoxes)
{
    auto framed = Text("ABC", 10, 8, 2, 0, 0, 90);
    SetCellU8(framed.data(), kRectFlag, 1);
    SetCellF64(framed.data(), kFrameWidth, 40);
    SetCellF64(framed.data(), kFrameHeight, 20);
    SetCellF64(framed.data(), kBaseX, 1);
    // The frame hangs below and right of (1, 0), turned about it by 90.
    ExpectCorners(Of(framed), {{21, 0}, {1, 0}, {1, 40}, {21, 40}});

    auto fit = Text("AB\rC", 10, 8, 2, 5, 4);
    SetCellU8(fit.data(), kFitFlag, 1);
    SetCellF64(fit.data(), kFrameWidth, 30);
    ExpectCorners(Of(fit), {{0, -5}, {0, 20}, {30, 20}, {30, -5}});

    double x0, y0, z0, x1, y1, z1;
    auto t = Text("ABC", 10, 8, 2);
    SetCellF64(t.data(), kBaseZ, 4);
    GetTextBounds(t.data(), 1, &x0, &y0, &z0, &x1, &y1, &z1);
    EXPECT_EQ(x1, 28);
    EXPECT_EQ(y1, 10);
    EXPECT_EQ(z0, 4);
    EXPECT_EQ(z1, 4);
}

TEST(TextOutlines, AShortTextReadsNoFieldPastItsCells)
{
    // A framed and a fit text of two cells, and behind them a cell of
    // another record holding 90 where a text of three cells keeps its
    // angle: the outline is not turned by it.
    for (const bool fit : {false, true}) {
        std::vector<Cgyz> cells(3);
        std::memset(cells.data(), 0, cells.size() * sizeof(Cgyz));
        SetCellU8(&cells[0], kCellType, kPrimText);
        PrimSetCellCount(&cells[0], 2);
        SetCellU8(&cells[0], fit ? kFitFlag : kRectFlag, 1);
        SetCellF64(&cells[0], kBaseX, 1);
        SetCellF64(&cells[0], kHeight, 10);
        SetCellF64(&cells[0], kFrameWidth, 40);
        SetCellF64(&cells[0], kFrameHeight, 20);
        SetCellF64(&cells[0], kAngle, 90);
        ASSERT_EQ(kAngle.Cell(), 2);
        Outline o;
        TextOutline(cells.data(), 1, o.xs, o.ys);
        if (fit) ExpectCorners(o, {{1, 0}, {1, 10}, {41, 10}, {41, 0}});
        else ExpectCorners(o, {{1, -20}, {1, 0}, {41, 0}, {41, -20}});
    }
}

TEST(TextOutlines, TextBoxCornersOfAnEmptyString)
{
    double xs[5], ys[5];
    EXPECT_EQ(TextBoxCorners("", 2, 3, 0, 10, 8, 2, 0, 0, 0, xs, ys), 0);
    EXPECT_EQ(xs[2], 2);
    EXPECT_EQ(ys[2], 3);
    // A lead byte at the very end ends the walk.
    EXPECT_EQ(TextBoxCorners("A\x82", 0, 0, 0, 10, 8, 2, 0, 0, 0, xs, ys), 1);
    EXPECT_EQ(xs[2], 8);
}

namespace {

// Control codes written as "#": the code is the "#" and the character after
// it; every character measures 10 wide.
int SplitHash(const char* text, int* before, int* length)
{
    const char* p = std::strchr(text, '#');
    if (!p || !p[1]) return 0;
    *before = static_cast<int>(p - text);
    *length = 2;
    return 1;
}
int CountCells(const Cgyz*, const char* shown) { return 4 * static_cast<int>(std::strlen(shown)) + 8; }
int StoreRun(Cgyz* run, const char* part, int length, double)
{
    std::string s(part + 1, static_cast<std::size_t>(length - 1));
    return SetTextRecordChars(run, s.c_str()) == 0;
}
int Measure(const Cgyz* run, double, double* e1, double* e2)
{
    *e1 = 10.0 * CellU16(run, kLength);
    *e2 = 0;
    return 1;
}

}  // namespace

TEST(TextOutlines, CodedTextsAreLaidOutRunByRunWhenTheMeasurementIsThere)
{
    auto t = Text("AB#CD\rEF", 10, 8, 2, 5);
    int count = 0;
    RecordArea area;
    // Without the engine's text measurement nothing is laid out and the
    // outline comes from the characters as written.
    EXPECT_EQ(ExpandCodedText(t.data(), &count, area, 1), 0);
    EXPECT_FALSE(area);

    ScopedEngineNeighbours hooks;
    engine_neighbours().split_text_control_code = SplitHash;
    engine_neighbours().count_coded_text_cells = CountCells;
    engine_neighbours().store_coded_text_run = StoreRun;
    engine_neighbours().measure_text_record = Measure;
    ASSERT_GT(ExpandCodedText(t.data(), &count, area, 1), 0);
    EXPECT_EQ(count, area.count());
    // Runs "AB", "C" (the coded part), "D" and, on the second line, "EF".
    int runs = 0;
    for (int i = 0; i < area.count(); i += PrimCellCount(area.data() + i)) ++runs;
    EXPECT_EQ(runs, 4);
    // The outline: the runs placed at 0, 20 and 30 by their measured
    // advances, each outlined by its sizes ("D" is 8 wide), two lines.
    Outline o = Of(t);
    EXPECT_NEAR(o.xs[2] - o.xs[0], 38, 1e-9);
    EXPECT_NEAR(o.ys[1] - o.ys[0], 25, 1e-9);
}
