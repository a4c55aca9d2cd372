// TATEGUI's frame geometry and its settings and ".TTG" attribute lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/library_strings.h"
#include "plugins/utility/textdraft/fitting/fitting_settings.h"
#include "plugins/utility/textdraft/fitting/frame_geometry.h"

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
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "point " << i;
    }
}

const std::vector<Pt> kFirstJamb = {{0, 15},   {0, -10},  {25, -10}, {25, 35},  {40, 35},
                                    {40, 115}, {25, 115}, {25, 160}, {0, 160},  {0, 135}};

TEST(FrameGeometry, TheLargeDoorFrameIsTwoJambsTheLeafTheSwingAndTheOpenLeaf)
{
    for (bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "from the first point");
        const double dx = centred ? -475 : 0;
        FrameDrawing d;
        ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameLarge, 900, 150, centred, d));
        ASSERT_EQ(d.pieces.size(), 9u + 9u + 4u + 1u + 1u);
        std::vector<Pt> first, second;
        for (const Pt& p : kFirstJamb) {
            first.push_back({p.x + dx, p.y});
            second.push_back({950 - p.x + dx, p.y});
        }
        fitting_expect_points(fitting_chain(d, 0), first);
        fitting_expect_points(fitting_chain(d, 9), second);
        fitting_expect_points(fitting_chain(d, 18),
                              {{35 + dx, -10}, {915 + dx, -10}, {915 + dx, 30}, {35 + dx, 30}, {35 + dx, -10}});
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
    fitting_expect_points(fitting_chain(d, 0), {{0, 15}, {0, -10}, {25, -10}, {25, 160}, {0, 160}, {0, 135}});
    fitting_expect_points(fitting_chain(d, 5),
                          {{950, 15}, {950, -10}, {925, -10}, {925, 160}, {950, 160}, {950, 135}});
}

TEST(FrameGeometry, TheAluminiumWindowSpansTheOpeningWithTheMeetingStileInTheMiddle)
{
    FrameDrawing d;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameAluminium, 1600, 150, false, d));
    double lo = 1e9, hi = -1e9;
    std::vector<double> box_x;
    int exterior = 0;
    for (const FramePiece& p : d.pieces) {
        // The window itself; the wall returns reach into the wall.
        if (p.element != textdraft::kElemWall) {
            lo = std::min({lo, p.x1, p.x2});
            hi = std::max({hi, p.x1, p.x2});
        }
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
    EXPECT_DOUBLE_EQ(c.pieces[0].x1, d.pieces[0].x1 - 830);
}

TEST(FrameGeometry, TheSmallFrameReturnsIntoTheWallWithTheWallsAttributes)
{
    FrameDrawing d;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameSmall, 900, 150, false, d));
    // Six frame lines, two wall-return lines, the same mirrored, then the leaf.
    ASSERT_EQ(d.pieces.size(), 2u * (6 + 2) + 4 + 1 + 1);
    fitting_expect_points(fitting_chain(d, 0),
                          {{0, 15}, {0, -10}, {25, -10}, {25, 35}, {40, 35}, {40, 90}, {15, 90}, {15, 150}, {0, 150}});
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(d.pieces[i].element, (i % 8) < 6 ? textdraft::kElemFrame : textdraft::kElemWall) << i;
    EXPECT_DOUBLE_EQ(d.pieces[15].x2, 950);
}

TEST(FrameGeometry, TheInspectionDoorsJambCutsTheCorner)
{
    FrameDrawing d;
    ASSERT_TRUE(textdraft::frame_drawing(textdraft::kFrameInspection, 600, 150, false, d));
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
    std::string read() override { return lines_[next_++]; }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

TEST(FittingFile, TheAttributeLinesReadBackEveryValueAndTheHeight)
{
    textdraft::FittingSettings s;
    for (int i = 1; i <= textdraft::kFittingElements; ++i)
        s.elements[i] = {i % 2, 100 + i, i % 3, 1000 + i, 1 + i, 1 + i % 8};
    s.f_kakikomi_height = 3.5;
    EXPECT_EQ(textdraft::fitting_attrib_line(s, 3), "ATTRIB\t3\t1\t103\t0\t1003\t4\t4");
    EXPECT_EQ(textdraft::fitting_height_line(s), "MOJIH\t3.500000");
    std::vector<std::string> lines;
    for (int i = 1; i <= textdraft::kFittingElements; ++i) lines.push_back(textdraft::fitting_attrib_line(s, i));
    lines.push_back(textdraft::fitting_height_line(s));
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

}  // namespace
