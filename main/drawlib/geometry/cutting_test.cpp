#include "main/drawlib/geometry/cutting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

using namespace drawlib_test;

// The drawing's list and the three result lists behind it, as dumps.
struct Lists {
    std::string main;
    std::array<std::string, 3> result;
};

Lists lists(const ZumenRecord* z, int start = 0)
{
    Lists l;
    int at = start;
    l.main = drawing_dump(z, {false, at});
    for (int k = 0; k < 3; ++k) {
        at = xtov_find_end(const_cast<ZumenRecord*>(z), at) + 1;
        l.result[static_cast<size_t>(k)] = drawing_dump(z, {false, at});
    }
    return l;
}

std::string line_dump(int x1, int y1, int x2, int y2, int link = 0)
{
    return "line layer=1 group=1 color=5 style=1 link=" + std::to_string(link) + " (" +
           std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
           std::to_string(y2) + ")\n";
}

// Everything up to two slots behind the end marker, all words.
std::vector<int32_t> all_words(const ZumenRecord* z)
{
    std::vector<int32_t> out;
    const int e = xtov_find_end(const_cast<ZumenRecord*>(z), 0);
    for (int i = 0; i <= e + 2; ++i)
        for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w) out.push_back(z->slot_array[w][i]);
    return out;
}

TEST(CutByRect, LineIntoInsideOutsideAndSources)
{
    ScopedDrawing d;
    const int l = line(d.get(), -5, 5, 15, 5);
    set_link(d.get(), l, 3);
    ASSERT_EQ(xtov_kiritori_by_rect(d.get(), 0, 231, 0, 0, 10, 10, 0), 1);
    const Lists r = lists(d.get());
    EXPECT_EQ(r.main, "");
    EXPECT_EQ(r.result[0], line_dump(0, 5, 10, 5));
    EXPECT_EQ(r.result[1], line_dump(-5, 5, 0, 5) + line_dump(10, 5, 15, 5));
    EXPECT_EQ(r.result[2], line_dump(-5, 5, 15, 5, 3));  // the source, whole
}

TEST(CutByRect, LinesOnTheEdgeCountAsOutside)
{
    ScopedDrawing d;
    line(d.get(), 10, 0, 10, 10);
    ASSERT_EQ(xtov_kiritori_by_rect(d.get(), 0, 5, 0, 0, 10, 10, 0), 1);
    Lists r = lists(d.get());
    EXPECT_EQ(r.main, line_dump(10, 0, 10, 10));
    EXPECT_EQ(r.result[2], line_dump(10, 0, 10, 10));

    ScopedDrawing e;
    line(e.get(), 10, 0, 10, 10);
    ASSERT_EQ(xtov_kiritori_by_rect(e.get(), 0, 2, 0, 0, 10, 10, 0), 1);
    r = lists(e.get());
    EXPECT_EQ(r.main, line_dump(10, 0, 10, 10));
    EXPECT_EQ(r.result[2], "");
}

TEST(CutByRect, LineArcAndText)
{
    ScopedDrawing d;
    line(d.get(), -5, 5, 15, 5);
    arc(d.get(), 10, 5, 3, 0, 360);            // the right edge cuts it at 90 and 270
    const int inner = text(d.get(), "in", 1, 9, 1);   // box 1..3 x 8..9: inside
    text(d.get(), "across", 8, 2, 1);                 // box 8..14: straddles, not cut
    ASSERT_EQ(xtov_kiritori_by_rect(d.get(), 0, 123, 0, 0, 10, 10, 0), 1);
    const Lists r = lists(d.get());
    // Sources: the line, the circle and the inner text, in list order.
    EXPECT_EQ(r.result[0].find("line"), 0u);
    EXPECT_NE(r.result[0].find("arc"), std::string::npos);
    EXPECT_NE(r.result[0].find("\"in\""), std::string::npos);
    // The straddling text stays in the drawing and is in no list.
    EXPECT_NE(r.main.find("\"across\""), std::string::npos);
    EXPECT_EQ(r.main.find("line"), std::string::npos);
    // Inside: the line's middle, the circle's left half, the inner text.
    EXPECT_NE(r.result[1].find(line_dump(0, 5, 10, 5)), std::string::npos);
    EXPECT_NE(r.result[1].find("angles=90..270"), std::string::npos);
    EXPECT_NE(r.result[1].find("\"in\""), std::string::npos);
    // Outside pieces: two line ends and the right half, joined across 360.
    EXPECT_NE(r.result[2].find("angles=270..90"), std::string::npos);
    EXPECT_EQ(r.result[2].find("across"), std::string::npos);
    (void)inner;
}

TEST(CutByCircle, CircleCutAcrossTheSeam)
{
    ScopedDrawing d;
    arc(d.get(), 0, 0, 10, 0, 360);
    ASSERT_EQ(xtov_kiritori_by_circle(d.get(), 0, 230, 10, 0, 5, 0), 1);
    const Lists r = lists(d.get());
    EXPECT_NE(r.main.find("r=10 angles=0..360"), std::string::npos);  // no sources list
    // One inside arc about the angle 0 (from about 331 to 29 degrees) and
    // the rest of the circle outside.
    EXPECT_NE(r.result[0].find("angles=331.0"), std::string::npos) << r.result[0];
    EXPECT_NE(r.result[0].find("..28.9"), std::string::npos) << r.result[0];
    EXPECT_EQ(r.result[0].find('\n'), r.result[0].size() - 1);  // one arc
    EXPECT_NE(r.result[1].find("angles=28.9"), std::string::npos) << r.result[1];
    EXPECT_EQ(r.result[1].find('\n'), r.result[1].size() - 1);
    EXPECT_EQ(r.result[2], "");
}

TEST(CutByCircle, LinesAndTouchingEnds)
{
    ScopedDrawing d;
    line(d.get(), -10, 0, 10, 0);
    line(d.get(), 5, 3, 9, 7);   // wholly outside
    line(d.get(), 5, 0, 9, 0);   // touches the circle at its first end
    ASSERT_EQ(xtov_kiritori_by_circle(d.get(), 0, 235, 0, 0, 5, 0), 1);
    const Lists r = lists(d.get());
    EXPECT_EQ(r.result[0], line_dump(-5, 0, 5, 0));
    // Outside, in list order: the two ends of the first line, the line that
    // was not cut at all, and the touching line without a zero-length piece.
    EXPECT_EQ(r.result[1], line_dump(-10, 0, -5, 0) + line_dump(5, 0, 10, 0) +
                               line_dump(5, 3, 9, 7) + line_dump(5, 0, 9, 0));
    EXPECT_EQ(r.result[2], r.result[1]);  // digits 3 and 5 give the same list
    // No sources list: every line stays in the drawing.
    EXPECT_EQ(r.main, line_dump(-10, 0, 10, 0) + line_dump(5, 3, 9, 7) + line_dump(5, 0, 9, 0));
}

TEST(CutFrames, TwiceIntoListOneAndOnlyWhenNotEmpty)
{
    ScopedDrawing d;
    line(d.get(), 2, 2, 3, 3);
    ASSERT_EQ(xtov_kiritori_by_rect(d.get(), 0, 200, 0, 0, 10, 10, 11), 1);
    Lists r = lists(d.get());
    const std::string frame_lines = "(0,0)-(10,0)";
    size_t count = 0;
    for (size_t at = r.result[0].find(frame_lines); at != std::string::npos;
         at = r.result[0].find(frame_lines, at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_NE(r.result[0].find("group=2"), std::string::npos);  // a free group
    EXPECT_NE(r.result[0].find(line_dump(2, 2, 3, 3)), std::string::npos);

    ScopedDrawing e;
    line(e.get(), 50, 50, 60, 60);
    ASSERT_EQ(xtov_kiritori_by_rect(e.get(), 0, 200, 0, 0, 10, 10, 101), 1);
    EXPECT_EQ(lists(e.get()).result[0], "");  // list 1 empty: no frame

    ScopedDrawing c;
    ASSERT_EQ(xtov_kiritori_by_circle(c.get(), 0, 0, 0, 0, 5, 3), 1);
    r = lists(c.get());
    EXPECT_NE(r.result[2].find("r=5 angles=0..360"), std::string::npos) << r.result[2];
}

TEST(Cut, ModeZeroOnlyPacks)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 1, 1);
    const int gone = line(d.get(), 0, 0, 2, 2);
    line(d.get(), 0, 0, 3, 3);
    xtov_delete_primitive(d.get(), gone);
    ASSERT_EQ(xtov_kiritori_by_rect(d.get(), 0, 0, 0, 0, 10, 10, 0), 1);
    EXPECT_EQ(xtov_find_end(d.get(), 0), 2);
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(zumen_type16(d.get(), k), -1);
}

TEST(Cut, FailureLeavesTheDrawingAsItWas)
{
    ScopedDrawing d;
    for (int k = 0; k < 50; ++k) line(d.get(), -5, k, 15, k);
    text(d.get(), "T", 1, 1, 1);
    const std::vector<int32_t> before = all_words(d.get());
    drawlib_set_cut_scratch_limit(60);  // room for 60 slots per result list
    EXPECT_EQ(xtov_kiritori_by_rect(d.get(), 0, 231, 0, 0, 10, 100, 11), 0);
    drawlib_set_cut_scratch_limit(0);
    EXPECT_EQ(all_words(d.get()), before);
    EXPECT_EQ(xtov_kiritori_by_rect(d.get(), 0, 231, 0, 0, 10, 100, 11), 1);
}

TEST(Cut, AReserveListTooFullForItsResultsFails)
{
    ScopedDrawing d;
    // A list in the reserve area (which never grows): 300 lines, each cut
    // into three pieces plus its source: far beyond the 1000 reserve slots.
    const int s = d->mau;
    for (int k = 0; k < 300; ++k)
        xtov_line_set_d(d.get(), nullptr, s + k, 1, 1, 5, 1, -5, k, 15, k, 0);
    d->slot_array[0][s + 300] = SLOT_END;
    std::vector<int32_t> before(d->slot_array[0] + s, d->slot_array[0] + s + 303);
    EXPECT_EQ(xtov_kiritori_by_rect(d.get(), s, 123, 0, 0, 10, 1000, 0), 0);
    EXPECT_EQ(std::vector<int32_t>(d->slot_array[0] + s, d->slot_array[0] + s + 303), before);
}

TEST(Cut, NoEndMarkerFromTheStart)
{
    ScopedDrawing d;
    EXPECT_EQ(xtov_kiritori_by_rect(d.get(), d->mat + 5, 231, 0, 0, 1, 1, 0), d->mat + 5);
}

TEST(OpenGap, MovesTheSlotsUpAndGrowsTheArrays)
{
    ScopedDrawing d;
    for (int k = 0; k < 5; ++k) line(d.get(), k, 0, k, 1, 1, k + 1);
    ASSERT_EQ(xtov_open_gap(d.get(), 2, -1, 3), 1);  // to the end marker
    EXPECT_EQ(zumen_type16(d.get(), 2), 0);
    EXPECT_EQ(zumen_type16(d.get(), 4), 0);
    EXPECT_EQ(d->slot_array[1][5], 3);
    EXPECT_EQ(zumen_type16(d.get(), 8), -1);
    const int max = d->max;
    ASSERT_EQ(xtov_open_gap(d.get(), 0, 8, max), 1);
    EXPECT_GT(d->max, max);
    EXPECT_EQ(zumen_type16(d.get(), 8 + max), -1);
    EXPECT_EQ(xtov_open_gap(d.get(), d->mau, d->mat - 5, 10), 0);
}

}  // namespace
