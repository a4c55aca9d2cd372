#include "main/shell/selection/cut_selection.h"

#include <functional>

#include "main/shell/selection/selection_test_support.h"

namespace {

using selection_test::SelectionSession;

// The fixture, layer 1, colour 1 unless said:
//   L1 (100,100)-(300,100) crosses the boundary
//   L2 (170,80)-(230,80)   lies inside
//   L3 (400,300)-(500,300) lies outside
//   a box of four lines (150,50)-(250,150), group 50, colour 5: the picked
//   boundary; a colour narrowing (reference L2) keeps it out of the cut
// Every boundary has the same inside: the rectangle (150,50)-(250,150),
// the circle around (200,100) through (250,100), and the picked box.
class CutSelection : public SelectionSession {
protected:
    void SetUp() override
    {
        SelectionSession::SetUp();
        write_fixture();
    }
    void write_fixture()
    {
        clear_drawing();
        line('1', 100, 100, 300, 100, 1, 1, 1);
        line('2', 170, 80, 230, 80, 1, 2, 1);
        line('3', 400, 300, 500, 300, 1, 3, 1);
        line('a', 150, 50, 250, 50, 1, 50, 5);
        line('b', 250, 50, 250, 150, 1, 50, 5);
        line('c', 250, 150, 150, 150, 1, 50, 5);
        line('d', 150, 150, 150, 50, 1, 50, 5);
        x->TAG_C = 0;
        x->TAG_KIRITORI_BASE_1 = 0;
        x->TAG_KIRITORI_BASE_2 = 0;
    }
    enum Method { rectangle, circle, picked };
    // The boundary by the method, then the colour reference.
    void give_boundary(Method m)
    {
        x->TAG_KIRITORI_METHOD = m;
        if (m == rectangle) s.click(150, 50).click(250, 150);
        if (m == circle) s.click(200, 100).click(250, 100);
        if (m == picked) s.click(200, 50);
        colour_reference();
    }
    void colour_reference()
    {
        x->TAG_C = 1;
        s.click(200, 80);
    }
    int cut(int type, int side)
    {
        x->TAGMD = type;
        x->TAG_SELECT_AREA = side;
        return select_cut();
    }
    struct Counts {
        int drawing, first, second, third;
    };
    // Live primitives in front of the selection start, between start and
    // end, end and third marker, and behind the third marker.
    Counts counts() const
    {
        const int behind = selection_end_after(x->block_end);
        return {live_between(0, x->block_first), live_between(x->block_first + 1, x->block_last),
                live_between(x->block_last + 1, x->block_end), live_between(x->block_end + 1, behind)};
    }
    int selection_end_after(int index) const
    {
        int i = index + 1;
        while (i < z->mat && zumen_type16(z, i) != -1) ++i;
        return i;
    }
};

struct CutCase {
    int type, side;
    int drawing, first, second, third;  // without the four box lines
};

// Inside parts: L1's middle and L2; outer parts: L1's two ends; outside
// primitives: L3; taken out: L1 and L2.  The box lines, left alone, stay
// among the drawing's primitives (type 9, outside: among those that stayed
// whole).
TEST_F(CutSelection, TheGroupsOfEachTypeAndSideForEachBoundary)
{
    const CutCase cases[] = {
        {8, 0, 3, 0, 2, 0},
        {8, 1, 3, 0, 3, 2},
        {9, 0, 1, 2, 2, 2},
        {9, 1, 2, 2, 1, 2},
    };
    for (const CutCase& c : cases) {
        for (Method m : {rectangle, circle, picked}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " side " << c.side << " method " << m);
            write_fixture();
            fresh_script();
            give_boundary(m);
            EXPECT_EQ(cut(c.type, c.side), 1);
            const bool box_among_whole = c.type == 9 && c.side == 1;
            const Counts n = counts();
            EXPECT_EQ(n.drawing, c.drawing + (box_among_whole ? 0 : 4));
            EXPECT_EQ(n.first, c.first);
            EXPECT_EQ(n.second, c.second + (box_among_whole ? 4 : 0));
            EXPECT_EQ(n.third, c.third);
            EXPECT_TRUE(script_used());
        }
    }
}

TEST_F(CutSelection, TheInsidePartsOfARectangle)
{
    give_boundary(rectangle);
    ASSERT_EQ(cut(8, 0), 1);
    const std::string block = drawing_dump(z, DrawingDumpOptions{false, x->block_last + 1});
    EXPECT_NE(block.find("(150,100)-(250,100)"), std::string::npos) << block;
    EXPECT_NE(block.find("(170,80)-(230,80)"), std::string::npos) << block;
    // Type 8 leaves the drawing's primitives as they were.
    EXPECT_EQ(letters_from(0), "123abcd");
    const double box[4] = {150, 50, 250, 150};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(z->last_selection[k], box[k]) << k;
}

TEST_F(CutSelection, BothOutlineSwitchesAddFourLines)
{
    x->TAG_KIRITORI_BASE_1 = 1;
    x->TAG_KIRITORI_BASE_2 = 1;
    give_boundary(rectangle);
    ASSERT_EQ(cut(8, 0), 1);
    const Counts n = counts();
    EXPECT_EQ(n.first, 4);   // group 1, now part of the drawing
    EXPECT_EQ(n.second, 6);  // the inside parts and the outline
}

TEST_F(CutSelection, AnEmptyTestedGroupGivesAnEmptySelection)
{
    x->TAG_KIRITORI_METHOD = rectangle;
    s.click(520, 400).click(600, 450);
    colour_reference();
    const std::vector<int32_t> before = list_words();
    EXPECT_EQ(cut(8, 1), 0);  // outside primitives exist, but nothing is inside
    EXPECT_EQ(x->block_last - x->block_first, 1);
    EXPECT_EQ(list_words(), before);
}

TEST_F(CutSelection, CornersFromTopRightKeepTheirOrder)
{
    x->TAG_KIRITORI_METHOD = rectangle;
    s.click(250, 50).click(150, 150);
    colour_reference();
    ASSERT_EQ(cut(8, 0), 1);
    const double corners[4] = {250, 50, 150, 150};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(x->selection_points[k], corners[k]) << k;
    EXPECT_EQ(counts().second, 2);
}

TEST_F(CutSelection, APickedGroupOfThreeLinesWarnsAndAsksAgain)
{
    line('t', 420, 380, 480, 380, 1, 60, 5);
    line('u', 480, 380, 450, 430, 1, 60, 5);
    line('v', 450, 430, 420, 380, 1, 60, 5);
    x->TAG_KIRITORI_METHOD = picked;
    s.click(450, 380);  // the three lines
    s.click(200, 50);   // the box
    colour_reference();
    ASSERT_EQ(cut(8, 0), 1);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(counts().second, 2);
    // The three lines moved to the end of the list and stayed in it.
    EXPECT_EQ(letters_from(0), "123abcdtuv");
}

TEST_F(CutSelection, ARefusalPutsTheDrawingBackWordForWord)
{
    const int sides[4][2] = {{8, 0}, {8, 1}, {9, 0}, {9, 1}};
    for (const auto& c : sides) {
        SCOPED_TRACE(testing::Message() << "type " << c[0] << " side " << c[1]);
        write_fixture();
        fresh_script();
        x->TAGCH = 3;
        const std::vector<int32_t> before = list_words();
        give_boundary(rectangle);
        s.right_click();  // no to the question
        s.right_click();  // then no new boundary
        EXPECT_EQ(cut(c[0], c[1]), 0);
        EXPECT_EQ(list_words(), before);
        EXPECT_EQ(x->input_result, 2);
        EXPECT_TRUE(script_used());
        x->TAGCH = 0;
    }
}

TEST_F(CutSelection, TheNarrowingReferencesDoNotOutliveTheCut)
{
    give_boundary(rectangle);
    ASSERT_EQ(cut(8, 0), 1);
    EXPECT_EQ(z->by_layer, -1);
    EXPECT_EQ(z->by_color, -1);
    EXPECT_EQ(z->by_style, -1);
    EXPECT_EQ(z->by_kind, -1);
    EXPECT_EQ(z->by_lock_layer, 0);
}

TEST_F(CutSelection, ASelectionTypeOrSideOutsideTheTableIsEmpty)
{
    EXPECT_EQ(cut(8, 2), 0);
    EXPECT_EQ(x->block_last - x->block_first, 1);
    EXPECT_EQ(x->block_end - x->block_last, 1);
}

}  // namespace
