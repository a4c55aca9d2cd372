// TATEGUI's frame geometry and its settings and ".TTG" attribute lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/host/state/host_state.h"
#include "platform/system/file_dialog.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "plugins/utility/textdraft/fitting/fitting_settings.h"
#include "plugins/utility/textdraft/fitting/frame_geometry.h"
#include "plugins/utility/textdraft/fitting/frame_placement.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using textdraft::FrameDrawing;
using textdraft::FramePiece;

struct Pt {
    double x, y;
};

// The chain of points of the lines from `first` on while each starts where
// the one before ended, and how many lines that took.
std::vector<Pt> fitting_chain(const FrameDrawing& d, size_t first, size_t* count = nullptr)
{
    // A run of n joined lines gives n + 1 points, since only the first line adds its start. The
    // run ends at an arc or at a gap above 1e-9, so the nine lines of a large jamb give ten points
    // and the mirrored jamb, which starts 950 away, is not drawn in.
    std::vector<Pt> pts;
    size_t i = first;
    for (; i < d.pieces.size() && !d.pieces[i].arc; ++i) {
        const FramePiece& p = d.pieces[i];
        if (pts.empty())
            pts.push_back({p.x1, p.y1});
        else if (std::abs(pts.back().x - p.x1) > 1e-9 || std::abs(pts.back().y - p.y1) > 1e-9)
            break;
        pts.push_back({p.x2, p.y2});
    }
    if (count != nullptr) *count = i - first;
    return pts;
}

void fitting_expect_points(const std::vector<Pt>& got, const std::vector<Pt>& want)
{
    // A failed ASSERT leaves only this helper, not the calling test. It still has to come first,
    // because the loop indexes both vectors by the size of the wanted one.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "point " << i;
    }
}

// One jamb of the large frame for a wall 150 thick, as an open outline: nothing joins (0, 135)
// back to (0, 15). On the far side the ends sit at 150 + 10 = 160 and 150 - 15 = 135, matching -10
// and 15 on the near side.
const std::vector<Pt> kFirstJamb = {{0, 15},   {0, -10},  {25, -10}, {25, 35},  {40, 35},
                                    {40, 115}, {25, 115}, {25, 160}, {0, 160},  {0, 135}};

TEST(FrameGeometry, TheLargeDoorFrameIsTwoJambsTheLeafTheSwingAndTheOpenLeaf)
{
    for (bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "from the first point");
        // Half of the outer width: 900 plus 25 on either side is 950, and half of that is 475.
        // Centring is expected to shift every x by this and to leave y alone.
        const double dx = centred ? -475 : 0;
        FrameDrawing d;
        ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameLarge, 900, 150, centred, d));
        ASSERT_EQ(d.pieces.size(), 9u + 9u + 4u + 1u + 1u);
        std::vector<Pt> first, second;
        for (const Pt& p : kFirstJamb) {
            first.push_back({p.x + dx, p.y});
            // The second jamb is the first one mirrored within the 950 outer width, so x 40
            // becomes 910. The shift is added after mirroring; adding it before would turn its
            // sign.
            second.push_back({950 - p.x + dx, p.y});
        }
        fitting_expect_points(fitting_chain(d, 0), first);
        // The start indices 0, 9 and 18 rest on the order of the pieces: nine lines for each jamb,
        // four for the leaf, then the arc and the open leaf.
        fitting_expect_points(fitting_chain(d, 9), second);
        fitting_expect_points(fitting_chain(d, 18),
                              {{35 + dx, -10}, {915 + dx, -10}, {915 + dx, 30}, {35 + dx, 30}, {35 + dx, -10}});
        // The arc is centred on the leaf's corner at (35, -10), and its radius is the leaf's
        // length, 915 - 35 = 880. The open leaf must end on that circle, hence y = -10 - 880 =
        // -890.
        const FramePiece& swing = d.pieces[22];
        ASSERT_TRUE(swing.arc);
        EXPECT_EQ(swing.element, textdraft::kElemSwing);
        EXPECT_DOUBLE_EQ(swing.r, 880);
        EXPECT_DOUBLE_EQ(swing.x1, 35 + dx);
        EXPECT_DOUBLE_EQ(swing.y1, -10);
        EXPECT_DOUBLE_EQ(swing.a0, 0);
        EXPECT_DOUBLE_EQ(swing.a1, 90);
        const FramePiece& open = d.pieces[23];
        EXPECT_EQ(open.element, textdraft::kElemOpenLeaf);
        EXPECT_DOUBLE_EQ(open.x2, 35 + dx);
        EXPECT_DOUBLE_EQ(open.y2, -890);
        for (size_t i = 0; i < 18; ++i) EXPECT_EQ(d.pieces[i].element, textdraft::kElemFrame);
        for (size_t i = 18; i < 22; ++i) EXPECT_EQ(d.pieces[i].element, textdraft::kElemLeaf);
        EXPECT_DOUBLE_EQ(d.extents.e1, 0);
        EXPECT_DOUBLE_EQ(d.extents.e2, 25);
        EXPECT_DOUBLE_EQ(d.extents.e3, 0);
        EXPECT_DOUBLE_EQ(d.extents.e4, 25);
    }
}

TEST(FrameGeometry, TheThreeSidedFrameIsTenFrameLines)
{
    FrameDrawing d;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameThreeSided, 900, 150, false, d));
    ASSERT_EQ(d.pieces.size(), 10u);
    for (const FramePiece& p : d.pieces) EXPECT_EQ(p.element, textdraft::kElemFrame);
    // Each chain also checks where the sides part: the first must stop after five lines because
    // piece 5 starts at x 950, not at (0, 135).
    fitting_expect_points(fitting_chain(d, 0), {{0, 15}, {0, -10}, {25, -10}, {25, 160}, {0, 160}, {0, 135}});
    fitting_expect_points(fitting_chain(d, 5),
                          {{950, 15}, {950, -10}, {925, -10}, {925, 160}, {950, 160}, {950, 135}});
}

TEST(FrameGeometry, TheAluminiumWindowSpansTheOpeningWithTheMeetingStileInTheMiddle)
{
    FrameDrawing d;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameAluminium, 1600, 150, false, d));
    // The limits start reversed so that the first piece sets both. They are expected to end at 0
    // and 1660, the 1600 opening plus 30 on either side.
    double lo = 1e9, hi = -1e9;
    std::vector<double> box_x;
    int exterior = 0;
    for (const FramePiece& p : d.pieces) {
        // The window itself; the wall returns reach into the wall.
        if (p.element != textdraft::kElemWall) {
            lo = std::min({lo, p.x1, p.x2});
            hi = std::max({hi, p.x1, p.x2});
        }
        // Only horizontal edges count. Each one adds its left and right x as a pair, which is why
        // the loop further down walks the list in steps of two.
        if (p.element == textdraft::kElemInteriorSection && p.y1 == p.y2) {
            box_x.push_back(std::min(p.x1, p.x2));
            box_x.push_back(std::max(p.x1, p.x2));
        }
        if (p.element == textdraft::kElemExteriorView && p.y1 == p.y2) {
            ++exterior;
            EXPECT_DOUBLE_EQ(p.y1, -15);
            EXPECT_DOUBLE_EQ(p.x1, 0);
            EXPECT_DOUBLE_EQ(p.x2, 1660);
        }
    }
    EXPECT_DOUBLE_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 1660);
    EXPECT_EQ(exterior, 1);
    // Four boxes of 60 wide: the two of the meeting stile at 800 .. 860.
    int meeting = 0;
    // 800 to 860 lies evenly about 830, the middle of the 1660 width. Two boxes share that place,
    // one for each sash, so four edges must match.
    for (size_t i = 0; i + 1 < box_x.size(); i += 2)
        if (box_x[i] == 800 && box_x[i + 1] == 860) ++meeting;
    EXPECT_EQ(meeting, 2 * 2);  // each box has a top and a bottom edge
    EXPECT_DOUBLE_EQ(d.extents.e1, 30 - 15 - 10);
    EXPECT_DOUBLE_EQ(d.extents.e2, 25);
    EXPECT_DOUBLE_EQ(d.extents.e3, -20);
    EXPECT_DOUBLE_EQ(d.extents.e4, 50);
    // Centring uses W + 2A.
    FrameDrawing c;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameAluminium, 1600, 150, true, c));
    ASSERT_EQ(c.pieces.size(), d.pieces.size());
    // The outer width is 1600 + 2 x 30 = 1660, so centring moves the drawing by 830. Centring on
    // the bare opening would give 800.
    EXPECT_DOUBLE_EQ(c.pieces[0].x1, d.pieces[0].x1 - 830);
}

TEST(FrameGeometry, TheSmallFrameReturnsIntoTheWallWithTheWallsAttributes)
{
    FrameDrawing d;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameSmall, 900, 150, false, d));
    // Six frame lines, two wall-return lines, the same mirrored, then the leaf.
    ASSERT_EQ(d.pieces.size(), 2u * (6 + 2) + 4 + 1 + 1);
    // The chain looks at positions and not at elements, so it runs through the six frame lines and
    // on into the two wall returns: eight lines, nine points.
    fitting_expect_points(fitting_chain(d, 0),
                          {{0, 15}, {0, -10}, {25, -10}, {25, 35}, {40, 35}, {40, 90}, {15, 90}, {15, 150}, {0, 150}});
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(d.pieces[i].element, (i % 8) < 6 ? textdraft::kElemFrame : textdraft::kElemWall) << i;
    // Piece 15 is the last wall return of the mirrored side. The first side's chain ends at x 0,
    // so this one ends at 950 - 0.
    EXPECT_DOUBLE_EQ(d.pieces[15].x2, 950);
}

TEST(FrameGeometry, TheInspectionDoorsJambCutsTheCorner)
{
    FrameDrawing d;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameInspection, 600, 150, false, d));
    // Where the small frame goes from (15, 90) straight on to y 150, this jamb runs at a slant to
    // (0, 105), 15 along both axes. Both kinds still take eight lines a side.
    fitting_expect_points(fitting_chain(d, 0), {{0, 15}, {0, -10}, {25, -10}, {25, 35}, {40, 35}, {40, 90},
                                                {15, 90}, {0, 105}, {0, 150}});
    EXPECT_EQ(d.pieces.size(), 2u * 8 + 4 + 1 + 1);
}

TEST(FrameGeometry, NoKindUsesTheWallOpeningOrExteriorSectionElementsAndUnknownKindsDrawNothing)
{
    for (int kind = 0; kind < textdraft::kFrameKinds; ++kind) {
        FrameDrawing d;
        ASSERT_TRUE(textdraft::frame_drawing(kind, 900, 150, false, d));
        EXPECT_FALSE(d.pieces.empty());
        for (const FramePiece& p : d.pieces) {
            EXPECT_NE(p.element, textdraft::kElemWallOpening) << kind;
            EXPECT_NE(p.element, textdraft::kElemExteriorSection) << kind;
        }
    }
    for (int kind : {-1, 5}) {
        FrameDrawing d;
        // The drawing is filled beforehand, so the test shows that a refused kind empties it
        // rather than leaving the pieces of an earlier frame behind.
        d.pieces.resize(3);
        EXPECT_FALSE(textdraft::frame_drawing(kind, 900, 150, false, d));
        EXPECT_TRUE(d.pieces.empty());
    }
}

// ---- settings and the attribute file ----

class FittingMemoryLines final : public textdraft::FittingLines {
public:
    explicit FittingMemoryLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool at_end() override { return next_ >= lines_.size(); }
    // There is no bounds check here: at_end must have returned false before each read, which is
    // the order fitting_parse keeps.
    std::string read() override { return lines_[next_++]; }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

TEST(FittingFile, TheAttributeLinesReadBackEveryValueAndTheHeight)
{
    textdraft::FittingSettings s;
    // The values lie inside the panel's ranges, so clamping can't alter them and hide a lost
    // field. Element 3 becomes 1, 103, 0, 1003, 4, 4, and the fields of one element differ enough
    // to show most swaps.
    for (int i = 1; i <= textdraft::kFittingElements; ++i)
        s.elements[i] = {i % 2, 100 + i, i % 3, 1000 + i, 1 + i, 1 + i % 8};
    s.f_kakikomi_height = 3.5;
    EXPECT_EQ(textdraft::fitting_attrib_line(s, 3), "ATTRIB\t3\t1\t103\t0\t1003\t4\t4");
    EXPECT_EQ(textdraft::fitting_height_line(s), "MOJIH\t3.500000");
    std::vector<std::string> lines;
    for (int i = 1; i <= textdraft::kFittingElements; ++i) lines.push_back(textdraft::fitting_attrib_line(s, i));
    lines.push_back(textdraft::fitting_height_line(s));
    // The target starts with zeros, not with the default table, so a layer, group, colour or style
    // that was not read would show up.
    textdraft::FittingSettings r;
    FittingMemoryLines source(lines);
    textdraft::fitting_parse(r, source, xtov_split_token);
    for (int i = 1; i <= textdraft::kFittingElements; ++i)
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(textdraft::fitting_element_field(r.elements[i], f),
                      textdraft::fitting_element_field(s.elements[i], f))
                << i << " " << f;
    EXPECT_DOUBLE_EQ(r.f_kakikomi_height, 3.5);
}

TEST(FittingFile, SmallLettersCommasOutOfRangeValuesAndStrayLines)
{
    textdraft::FittingSettings r;
    textdraft::fitting_restore_defaults(r);
    // Set to something other than 0 so that the last line has an effect to show: its word holds no
    // number, reads as 0 and replaces the 2.
    r.f_kakikomi_height = 2;
    FittingMemoryLines source({
        "attrib,2,0,300,7,0,99,-4",  // clamped to the panel's ranges
        "ATTRIB\t12\t1\t1\t1\t1\t1\t1",  // no element 12
        "ATTRIB 0 1 1 1 1 1 1",
        "REMARK 5",
        "",
        "ATTRIB\t4\t1\t40",  // missing values read as 0, then clamped
        "mojih\tnonsense",
    });
    textdraft::fitting_parse(r, source, xtov_split_token);
    // Layer 300 drops to 200, switch 7 to 2 and colour 99 to 15, while group 0 and style -4 rise
    // to 1. The commas are split by the host's tokenizer, not by the parser.
    const textdraft::FittingElement& e2 = r.elements[2];
    EXPECT_EQ(e2.laysw, 0);
    EXPECT_EQ(e2.layer, 200);
    EXPECT_EQ(e2.grpsw, 2);
    EXPECT_EQ(e2.group, 1);
    EXPECT_EQ(e2.color, 15);
    EXPECT_EQ(e2.style, 1);
    const textdraft::FittingElement& e4 = r.elements[4];
    EXPECT_EQ(e4.laysw, 1);
    EXPECT_EQ(e4.layer, 40);
    // The line ended after the layer, so the remaining fields read as 0. That is a valid group
    // switch and stays, but group, colour and style have a lower limit of 1 and rise to it.
    EXPECT_EQ(e4.grpsw, 0);
    EXPECT_EQ(e4.group, 1);
    EXPECT_EQ(e4.color, 1);
    EXPECT_EQ(e4.style, 1);
    EXPECT_EQ(r.elements[1].layer, 26);  // untouched
    EXPECT_EQ(r.elements[0].layer, 0);
    EXPECT_DOUBLE_EQ(r.f_kakikomi_height, 0);
}

TEST(FittingSettings, SystemDefaultsRestoreTheTableAndKeepTheTextHeight)
{
    textdraft::FittingSettings s;
    s.f_kakikomi_height = 4;
    // This fills slot 0 as well. The first row of the wanted table expects the filling to survive
    // there, since restoring starts at element 1.
    for (auto& e : s.elements) e = {0, 9, 0, 9, 9, 9};
    textdraft::fitting_restore_defaults(s);
    EXPECT_DOUBLE_EQ(s.f_kakikomi_height, 4);
    const int want[12][6] = {{0, 9, 0, 9, 9, 9},     {1, 26, 1, 26, 6, 1}, {1, 26, 1, 26, 1, 1},
                             {1, 25, 1, 125, 6, 1},  {1, 25, 1, 25, 5, 1}, {1, 63, 1, 63, 4, 1},
                             {1, 25, 1, 25, 5, 1},   {1, 27, 1, 27, 6, 1}, {1, 27, 1, 27, 4, 1},
                             {1, 27, 1, 13, 5, 1},   {1, 27, 1, 12, 4, 1}, {1, 26, 1, 26, 3, 1}};
    for (int i = 0; i <= textdraft::kFittingElements; ++i)
        for (int f = 0; f < 6; ++f) EXPECT_EQ(textdraft::fitting_element_field(s.elements[i], f), want[i][f]) << i;
    EXPECT_EQ(textdraft::fitting_element_key(0, 3), "f_laysw[3]");
    EXPECT_EQ(textdraft::fitting_element_key(5, 11), "f_style[11]");
}

// ---- the wall side ----

TEST(FramePlacement, TheWallFaceIsTheMostParallelLineNearEnough)
{
    using textdraft::WallCandidate;
    // A candidate is a direction in degrees and a distance; the result is an index, or -1 when
    // none fits. Directions compare modulo 180, so 350 against 20 is 30 off. A more parallel line
    // may win although it is farther, up to 1.2 times the nearest distance plus 1: with 10 the
    // limit is 13.
    struct Case {
        std::vector<WallCandidate> candidates;
        double wall;
        int chosen;
    } cases[] = {
        {{{44, 5}}, 0, 0},                 // 44 degrees off is taken
        {{{46, 5}}, 0, -1},                // 46 is not
        {{{180 + 44, 5}}, 0, 0},           // the line's direction does not matter
        {{{10, 10}, {2, 13}}, 0, 1},       // farther, more parallel and 13 <= 1.2 x 10 + 1
        {{{10, 10}, {2, 13.5}}, 0, 0},     // too far
        {{{2, 10}, {10, 13}}, 0, 0},       // farther but less parallel
        {{{350, 10}}, 20, 0},              // across 0 degrees: 30 off
        {{}, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(textdraft::wall_choose(c.candidates, c.wall), c.chosen);
}

TEST(FramePlacement, TheCutKeepsTheOuterPartsWithinTheLine)
{
    // The feet of the opening are given as fractions of the wall line. They are put in order and
    // limited to 0 .. 1, and a part is kept only if some length remains: -0.5 and 0.5 leave
    // nothing before the start, so only the part after 0.5 stays.
    struct Case {
        double f1, f2;
        bool before, after;
        double a, b;
    } cases[] = {
        {0.25, 0.75, true, true, 0.25, 0.75},
        {0.75, 0.25, true, true, 0.25, 0.75},  // the feet in either order
        {0, 1, false, false, 0, 1},            // feet on both ends: both pieces go
        {-0.5, 0.5, false, true, 0, 0.5},      // an opening past the start never lengthens the line
        {0.5, 1.5, true, false, 0.5, 1},
    };
    for (const Case& c : cases) {
        const textdraft::WallCut w = textdraft::wall_cut(c.f1, c.f2);
        EXPECT_EQ(w.keep_before, c.before) << c.f1;
        EXPECT_EQ(w.keep_after, c.after) << c.f1;
        EXPECT_DOUBLE_EQ(w.a, c.a);
        EXPECT_DOUBLE_EQ(w.b, c.b);
    }
}

// ---- TATEGUI in a host ----

using plugin_test::seen;
using utility_test::UtilityTest;

struct FittingLine {
    int x1, y1, x2, y2, layer, colour;
};

// Runs the command against a small drawing. A test writes settings, queues the clicks, starts the
// command and then reads the drawing records back, so the queued input must be complete before the
// run begins.
class Fitting : public UtilityTest {
protected:
    void SetUp() override
    {
        UtilityTest::SetUp();
        // A wall of two faces 150 mm apart, along x.
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 2000, 100, 3, 1, 2, 1);
        // The faces become records 0 and 1 in this order, and later tests change their ends by
        // those indices. Both lie on layer 3, which wall() uses to find them.
        xtov_set_line(z, nullptr, 0, 0, 0, 250, 2000, 250, 3, 1, 2, 1);
    }
    std::vector<FittingLine> lines() const
    {
        std::vector<FittingLine> out;
        // A type of -1 ends the records, and those with a type of 0 or less are passed over. Only
        // kind 2 is collected, so arcs never appear in the result.
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == 2)
                out.push_back({z->slot_array[3][i], z->slot_array[4][i], z->slot_array[5][i], z->slot_array[6][i],
                               zumen_layer(z, i), (z->slot_array[2][i] >> 8) & 0xFF});
        return out;
    }
    // The pieces of the wall faces (layer 3), as "x1-x2@y", sorted.
    std::vector<std::string> wall() const
    {
        std::vector<std::string> v;
        for (const FittingLine& l : lines())
            if (l.layer == 3 && l.y1 == l.y2 && (l.y1 == 100 || l.y1 == 250))
                v.push_back(std::to_string(std::min(l.x1, l.x2)) + "-" + std::to_string(std::max(l.x1, l.x2)) + "@" +
                            std::to_string(l.y1));
        // The order is that of text, not of numbers: "2180-3000@100" comes before "505-515@250".
        // Expected lists must be written the same way. Sorting and the ordered x values make the
        // result independent of how the pieces were stored.
        std::sort(v.begin(), v.end());
        return v;
    }
    int frame_lines() const
    {
        int n = 0;
        // Counts by the default layers 25 and 26, so it holds only while a test leaves those
        // attributes alone. The swing is an arc and is missing here: a large frame gives 9 + 9 + 4
        // + 1 = 23.
        for (const FittingLine& l : lines()) n += l.layer == 25 || l.layer == 26 ? 1 : 0;
        return n;
    }
    // P1 on the face y 100 at x, P2 across on y 250, the direction at d.
    void place(const std::string& settings, double x, double dx, double dy, double tx = -1, double ty = -1)
    {
        // The first of two equal keys holds: the case's own settings, then no texts.
        write_settings("textdraft", "[TATEGUI]\r\n" + settings + "f_kakikomi=1\r\n");
        // The click outside leaves the panel for the placement, then come both points and the
        // direction. The cursor is moved before the direction is clicked, so the frame is also
        // tracked on the way.
        s.click(kOutX, 50).click(x, 100).click(x, 250).move(dx, dy).move(dx + 1, dy).click(dx + 1, dy);
        if (tx >= 0) s.click(tx, ty);
        // After a frame the first point is asked again. The first right click ends the placement
        // there, the second ends the command from the panel.
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("TATEGUI");
    }
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> v;
        // The prompts arrive in code page 932 and are converted, because the expected literals are
        // UTF-8.
        for (const std::string& p : seen().point_prompts) v.push_back(platform::cp932_to_utf8(p));
        return v;
    }
};

TEST_F(Fitting, ALargeFrameCutsBothWallFacesOpenAndIsWrittenOntoTheWall)
{
    place("", 500, 1000, 175);
    // The opening starts at the first point and is as long as the frame's outer width: 500 + 900 +
    // 2 x 25 = 1450. Both faces lose the same stretch.
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-500@100", "0-500@250", "1450-2000@100", "1450-2000@250"}))
        << s.dump();
    // Two jambs of nine lines, the leaf of four, the open leaf.
    EXPECT_EQ(frame_lines(), 9 + 9 + 4 + 1) << s.dump();
    // The jambs stand on the two faces: x 500 .. 540 and 1410 .. 1450.
    int lo = 1 << 30, hi = -(1 << 30);
    for (const FittingLine& l : lines())
        if (l.layer == 25 && l.colour == 5) {
            lo = std::min({lo, l.x1, l.x2});
            hi = std::max({hi, l.x1, l.x2});
            EXPECT_GE(std::min(l.y1, l.y2), 100 - 10);
            EXPECT_LE(std::max(l.y1, l.y2), 250 + 10);
        }
    EXPECT_EQ(lo, 500);
    EXPECT_EQ(hi, 1450);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_GT(seen().hook_draws, 0);
}

TEST_F(Fitting, TheDirectionOnTheOtherSideMirrorsTheFrameAlongTheWall)
{
    place("", 1500, 1000, 175);
    // The direction lies on the smaller x side of the first point, so the frame runs backwards
    // from it: 1500 - 950 = 550.
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-550@100", "0-550@250", "1500-2000@100", "1500-2000@250"}))
        << s.dump();
}

TEST_F(Fitting, CentredWithoutOffsetTheOpeningIsCentredOnTheFirstPoint)
{
    place("f_origin=1\r\n", 1000, 1500, 175);
    // Half the outer width goes to each side of the first point: 1000 - 475 = 525 and 1000 + 475 =
    // 1475.
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-525@100", "0-525@250", "1475-2000@100", "1475-2000@250"}))
        << s.dump();
}

TEST_F(Fitting, WithoutTheCutTheWallStaysWhole)
{
    place("f_houraku=1\r\n", 500, 1000, 175);
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-2000@100", "0-2000@250"}));
    EXPECT_EQ(frame_lines(), 23);
}

TEST_F(Fitting, TheRightButtonStepsBackThroughThePoints)
{
    write_settings("textdraft", "[TATEGUI]\r\nf_kakikomi=1\r\n");
    // Each right click goes back one question: from the direction to the second point, from there
    // to the first, and from there to the panel. The last one, outside, ends the command. That is
    // why the second point is prompted twice in a row.
    s.click(kOutX, 50).click(500, 100).click(500, 250).right_click(800, 175).right_click(800, 175);
    s.right_click(800, 175).right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"配置ﾎﾟｲﾝﾄ１", "配置ﾎﾟｲﾝﾄ２", "配置ﾎﾟｲﾝﾄ２", "配置ﾎﾟｲﾝﾄ１"}));
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-2000@100", "0-2000@250"}));
    EXPECT_EQ(frame_lines(), 0);
}

TEST_F(Fitting, ASecondPointOnTheFirstWarnsAndAsksAgain)
{
    write_settings("textdraft", "[TATEGUI]\r\nf_kakikomi=1\r\n");
    // The equal point doesn't end the placement: the second point is asked again, so two right
    // clicks are needed to get back through both points before the one that ends the command.
    s.click(kOutX, 50).click(500, 100).click(500, 100).right_click(800, 175).right_click(800, 175);
    s.right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(frame_lines(), 0);
}

TEST_F(Fitting, TheWidthAndHeightTextsGoWhereTheUserClicks)
{
    place("f_kakikomi=0\r\nf_kakikomi_height=2\r\nf_scale_mode=2\r\n", 500, 1000, 175, 300, 700);
    const std::vector<utility_test::TextRow> t = texts();
    ASSERT_EQ(t.size(), 2u) << s.dump();
    EXPECT_EQ(t[0].text, "W900");
    EXPECT_EQ(t[1].text, "H2000");
    EXPECT_EQ(t[0].x, 300);
    // The click gives the place of the height text. The width text stands one text height away,
    // and that is 2 at a scale of 100, or 200 units: 700 - 200 = 500.
    EXPECT_EQ(t[0].y, 500);
    EXPECT_EQ(t[1].y, 700);
    EXPECT_EQ(t[0].layer, 26);
}

TEST_F(Fitting, EndingTheCommandWritesEverySettingButTheFileName)
{
    write_settings("textdraft", "[TATEGUI]\r\nf_width=1200\r\n");
    s.right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    // Only the width was in the file; the other keys must appear with their defaults. The fallback
    // passed to each lookup differs from the expected value, so a key that was not written fails
    // the test.
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_width", 0), 1200);
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_style[11]", 0), 1);
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_group[3]", 0), 125);
    EXPECT_EQ(setting("textdraft", "TATEGUI", "sec_snap", -1), 2);
    EXPECT_EQ(settings("textdraft").find("settei_file"), std::string::npos);
}

}  // namespace

namespace {

using plugin_test::seen;

class FittingMore : public Fitting {};

TEST_F(FittingMore, TheDetailSettingsRebuildThePanelWith24RowsAndBackWith10)
{
    // The same switch, column 13 of row 9, needs two points because the panel has 10 rows before
    // the first click and 24 after it.
    const plugin_test::PanelPoint on = plugin_test::panel_cell(10, 13, 9);
    const plugin_test::PanelPoint off = plugin_test::panel_cell(24, 13, 9);
    s.click(on.x, on.y).click(off.x, off.y).right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    std::vector<int> rows;
    for (const auto& p : seen().panel_polls) rows.push_back(p.rows);
    // A lower limit rather than an exact count, as the panel may be polled more than once at one
    // size. Only the first, the last and one tall panel between them are fixed.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front(), 10);
    EXPECT_NE(std::find(rows.begin(), rows.end(), 24), rows.end());
    EXPECT_EQ(rows.back(), 10);
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_settei_sw", -1), 0);
}

TEST_F(FittingMore, AWindowMirroredAcrossTheWallCutsEachFaceWithTheOtherFacesExtents)
{
    // Longer faces for the 1600 window.
    z->slot_array[5][0] = 3000;
    z->slot_array[5][1] = 3000;
    // The outer width is 1660. With e3 = -20 the first face is cut from 500 - 20 = 480 to 2160 +
    // 20 = 2180; with e1 = 5 the second is cut from 505 to 2160 - 5 = 2155.
    place("f_type=2\r\nf_width=1600\r\n", 500, 1000, 175);
    // The cursor on the second face's side puts the frame's first face on
    // the second point (m2 = -1): the first face gets e3, e4 (-20, 50), the
    // second e1, e2 (5, 25).  The window's own wall returns on that face
    // (5 .. 15 from each end) take the wall line's attributes.
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-480@100", "0-505@250", "2145-2155@250", "2155-3000@250",
                                                 "2180-3000@100", "505-515@250"}))
        << s.dump();
}

TEST_F(FittingMore, FeetOnBothEndsOfAWallLineDeleteBothPieces)
{
    // Arrays 3 and 5 hold the x of the two ends. The first face now spans exactly the opening, 500
    // to 1450, so the feet fall on 0 and 1 and no part remains. The second face is still cut in
    // two.
    z->slot_array[3][0] = 500;
    z->slot_array[5][0] = 1450;
    place("", 500, 1000, 175);
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-500@250", "1450-2000@250"})) << s.dump();
}

}  // namespace

namespace {

using plugin_test::seen;

class FittingPanelState : public Fitting {
protected:
    // The control lines of the first panel on row 7, columns 20 .. 34.
    std::vector<std::string> scale_field() const
    {
        std::vector<std::string> v;
        // Without a poll there is no front element to read. The empty result then fails the size
        // check of the calling test.
        if (seen().panel_polls.empty()) return v;
        std::istringstream in(seen().panel_polls.front().controls);
        for (std::string l; std::getline(in, l);)
            if (l.find(" r7 ") != std::string::npos) v.push_back(l);
        return v;
    }
};

TEST_F(FittingPanelState, TheScaleRowOffersTheDrawingsOwnScaleThenFixedAndArbitraryOnes)
{
    // A value that is none of the fixed choices, so the 30 in the second field can only come from
    // the drawing; 50 and 100 follow it.
    z->print_scale = 30;
    // A click on the first frame kind keeps the panel up for one poll.
    const plugin_test::PanelPoint p = plugin_test::panel_cell(10, 1, 0);
    s.click(p.x, p.y).right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    const std::vector<std::string> row = scale_field();
    ASSERT_GE(row.size(), 5u);
    EXPECT_EQ(row[0], "1 r7 2-3 t15 k0 1/");
    EXPECT_EQ(row[1], "1 r7 4-7 t8 k999 30");
    EXPECT_EQ(row[2], "1 r7 8-11 t8 k999 50");
    EXPECT_EQ(row[3], "1 r7 12-15 t8 k999 100");
}

TEST_F(FittingPanelState, ACursorExactlyOnTheDividingLineKeepsThePreviousMirror)
{
    write_settings("textdraft", "[TATEGUI]\r\nf_kakikomi=1\r\n");
    // The direction is clicked on the line through both points: m1 keeps 1.
    s.click(kOutX, 50).click(500, 100).click(500, 250).move(500, 175).click(500, 175);
    s.right_click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    // x 500 lies on neither side of the line through both points. The factor keeps the 1 a run
    // starts with, so the cut is the same as for a direction clicked at x 1000.
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-500@100", "0-500@250", "1450-2000@100", "1450-2000@250"}))
        << s.dump();
    EXPECT_EQ(frame_lines(), 23) << s.dump();
    EXPECT_EQ(seen().unbalanced, 0);
}

}  // namespace

namespace {

using plugin_test::seen;

class FittingFiles : public Fitting {
protected:
    void SetUp() override
    {
        Fitting::SetUp();
        // The program's file dialog service, answered by the recording dialog.
        Xproc* t = host_xproc();
        if (t->file_show_common_dialog == nullptr) t->file_show_common_dialog = file_show_common_dialog;
        // The service keeps a pointer to a member of this fixture, so it has to be taken back
        // before the fixture is destroyed.
        platform::set_file_dialog_backend(&dialog);
    }
    void TearDown() override
    {
        platform::set_file_dialog_backend(nullptr);
        Fitting::TearDown();
    }
    // Clicks a button of row 22 of the detail panel (24 rows).
    void button(double column)
    {
        // The point fits only the tall panel, so a test must switch the detail settings on with
        // f_settei_sw=1 before it uses a button.
        const plugin_test::PanelPoint p = plugin_test::panel_cell(24, column, 22);
        s.click(p.x, p.y);
    }
    platform::RecordingFileDialog dialog;
    platform::test::ScratchFolder folder;
};

TEST_F(FittingFiles, ASavedFileEndsWithTheHeightAndReadsBack)
{
    const std::string path = folder / "frames.TTG";
    dialog.queue_choice({path});
    write_settings("textdraft", "[TATEGUI]\r\nf_settei_sw=1\r\nf_kakikomi_height=2.5\r\nf_layer[2]=77\r\n");
    button(5);  // 書込
    s.right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    const std::string bytes = platform::test::read_text(path);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, bytes.find('\n')), "ATTRIB\t1\t1\t26\t1\t26\t6\t1");
    EXPECT_NE(bytes.find("ATTRIB\t2\t1\t77\t1\t26\t1\t1\n"), std::string::npos);
    const std::string tail = "MOJIH\t2.500000";
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    // Eleven line ends for eleven elements: the height line is the twelfth and has none, which is
    // also why the file must end exactly with its digits.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 11);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].mode, platform::FileDialogMode::Save);
}

TEST_F(FittingFiles, AReadFileIsClampedAndAMissingOneChangesNothingButSounds)
{
    const std::string path = folder / "hand.TTG";
    platform::test::write_text(path, "attrib\t2\t1\t300\t1\t5\t99\t1\r\nMOJIH\t4\r\n");
    // The choices are answered in the order they were queued, so the first press reads the real
    // file and the second gets the missing one.
    dialog.queue_choice({path});
    dialog.queue_choice({folder / "missing.TTG"});
    write_settings("textdraft", "[TATEGUI]\r\nf_settei_sw=1\r\n");
    button(1);  // 呼出
    button(1);  // 呼出, a file that is not there
    s.right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    // The values are checked in the settings written when the command ends. They come from the
    // first file, so the failed second read has neither reset nor changed them, and it accounts
    // for the single warning.
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_layer[2]", 0), 200);
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_color[2]", 0), 15);
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_group[2]", 0), 5);
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_kakikomi_height", 0), 4);
    EXPECT_EQ(seen().warnings, 1);
    ASSERT_EQ(dialog.shown.size(), 2u);
    EXPECT_EQ(dialog.shown[0].mode, platform::FileDialogMode::Open);
}

}  // namespace

namespace {

TEST_F(Fitting, AnUnknownFrameKindFromTheSettingsIsTheLargeFrame)
{
    place("f_type=9\r\n", 500, 1000, 175);
    EXPECT_EQ(frame_lines(), 23);
    // The kind is corrected in the settings record itself, not just for drawing: the 9 is replaced
    // by 0 when the settings are written back.
    EXPECT_EQ(setting("textdraft", "TATEGUI", "f_type", -1), 0);
}

}  // namespace

namespace {

TEST_F(Fitting, TheOffsetMovesTheFrameAndItsOpeningAlongTheWall)
{
    place("f_offsw=1\r\nf_offset=100\r\n", 500, 1000, 175);
    // Both ends move by the offset: 500 + 100 = 600 and 1450 + 100 = 1550. The opening keeps its
    // length of 950.
    EXPECT_EQ(wall(), (std::vector<std::string>{"0-600@100", "0-600@250", "1550-2000@100", "1550-2000@250"}))
        << s.dump();
    EXPECT_EQ(frame_lines(), 23);
}

TEST_F(Fitting, ARightClickAtTheTextPositionWritesNoTextsAndKeepsTheFrame)
{
    write_settings("textdraft", "[TATEGUI]\r\nf_kakikomi_height=2\r\nf_scale_mode=2\r\n");
    // The input is spelled out because place() switches the texts off. Here they stay on by
    // default, and the right click at (300, 700) answers the question for their position; the
    // frame is already in the drawing by then.
    s.click(kOutX, 50).click(500, 100).click(500, 250).move(1000, 175).click(1001, 175);
    s.right_click(300, 700).right_click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("TATEGUI");
    EXPECT_TRUE(texts().empty()) << s.dump();
    EXPECT_EQ(frame_lines(), 23);
}

}  // namespace
