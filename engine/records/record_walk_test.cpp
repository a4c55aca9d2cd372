/*
 * Checks where walks over cell arrays meet records and where they end. A test builds a small
 * array, runs a walk over it and compares the positions met, written as text, with the expected
 * ones. RecordWalkSeen makes that text for plain walks; where the visit steers the walk or edits
 * cells, the test collects it in its own loop. The later tests run live walks, whose array and
 * used count change during the visit. A record at i with n cells covers i to i + n - 1, so it fits
 * when i + n does not exceed the limit.
 */
#include "engine/records/record_walk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"

namespace {

using engine_test::Cell;
using engine_test::Package;

// "at:cells" of each record met, and "!" after one met past the end.
template <class Walk>
std::string RecordWalkSeen(Walk&& walk)
{
    // The walk comes in by reference, so a named walk can still be asked for stop() or overran()
    // after the loop here has run it.
    std::string s;
    for (auto& r : walk) {
        if (!s.empty()) s += ' ';
        s += std::to_string(r.at) + ":" + std::to_string(r.cells) + (r.past() ? "!" : "");
    }
    return s;
}

TEST(RecordWalk, StopsAtEachOfItsEnds)
{
    // A continuation cell whose count word says 500. The walk has to take it as one cell, or it
    // would run far past the two cells of its case.
    Cgyz garbage = Cell(kKindContinue);
    SetCellU16(&garbage, kCellCount, 500);
    struct Case {
        const char* name;
        std::vector<Cgyz> cells;
        int used;
        std::string seen;
        // Where the walk stands afterwards: the used count, the marker's position or the head of a
        // record that does not fit. The polyline of 40 at cell 1 gives 1, not 41.
        int stop;
        // True only for a record that claims cells past the used count. One that ends exactly
        // there, as 1 + 2 = 3 does, is met as usual.
        bool overran;
    } cases[] = {
        {"whole records to the used count", {Cell(kPrimLine), Cell(kPrimCircle, 2), Cell(kPrimLine), Cell(kPrimLine)}, 3,
         "0:1 1:2", 3, false},
        {"the end marker", {Cell(kPrimLine), Cell(kPrimEnd), Cell(kPrimLine)}, 3, "0:1", 1, false},
        {"count 0 read as 1", {Cell(kPrimPoint, 0), Cell(kPrimLine)}, 2, "0:1 1:1", 2, false},
        {"a continuation cell is one cell whatever its count", {garbage, Cell(kPrimLine)}, 2, "0:1 1:1", 2, false},
        {"a deleted record keeps its count",
         {Cell(kPrimDeleted, 3), Cell(kKindContinue), Cell(kKindContinue), Cell(kPrimLine)}, 4, "0:3 3:1", 4, false},
        {"a record running past the used cells", {Cell(kPrimLine), Cell(kPrimPolyline, 40), Cell(kPrimLine)}, 3, "0:1",
         1, true},
        {"a record ending on the used count", {Cell(kPrimLine), Cell(kPrimPolyline, 2), Cell(kPrimLine)}, 3,
         "0:1 1:2", 3, false},
        {"no cells", {Cell(kPrimLine)}, 0, "", 0, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept in a variable because stop() and overran() tell about the run only after the loop
        // has ended.
        auto walk = WalkRecords(c.cells.data(), c.used);
        EXPECT_EQ(RecordWalkSeen(walk), c.seen);
        EXPECT_EQ(walk.stop(), c.stop);
        EXPECT_EQ(walk.overran(), c.overran);
    }
}

// The same cells under the three ways of treating a record that does not fit: not meeting it,
// meeting it as the last one, or meeting it and going on one cell at a time.
TEST(RecordWalk, AtARecordPastTheEndDoesAsTold)
{
    const std::vector<Cgyz> cells = {Cell(kPrimLine), Cell(kPrimPolyline, 3), Cell(kPrimLine), Cell(kPrimCircle, 2)};
    auto walk = WalkRecords(cells.data(), 3);  // the polyline claims cells 1..3
    EXPECT_EQ(RecordWalkSeen(walk), "0:1");
    EXPECT_EQ(RecordWalkSeen(walk.AtPastEnd(PastEnd::MeetLast)), "0:1 1:3!");
    // The polyline at 1 is met as past the end, then the walk moves one cell instead of three and
    // meets the line at 2.
    EXPECT_EQ(RecordWalkSeen(walk.AtPastEnd(PastEnd::CellByCell)), "0:1 1:3! 2:1");
    // With a fourth cell in use the polyline's 1 + 3 = 4 fits, so it is stepped over whole and
    // cell 2 is not met, even in this mode.
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), 4).AtPastEnd(PastEnd::CellByCell)), "0:1 1:3");
    // The circle at 3 claims two cells where one is left.
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), 2, 4).AtPastEnd(PastEnd::CellByCell)), "2:1 3:2!");
}

TEST(RecordWalk, StartsWhereAskedAndNeverBeforeTheFirstCell)
{
    const std::vector<Cgyz> cells = {Cell(kPrimLine), Cell(kPrimCircle, 2), Cell(kPrimLine), Cell(kPrimLine)};
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), 1, 4)), "1:2 3:1");
    // The start of -5 is raised to 0. The circle at 1 claims cells 1 and 2, which passes the end
    // at 2, so only the line is met.
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), -5, 2)), "0:1");
    auto beyond = WalkRecords(cells.data(), 3, 2);
    EXPECT_EQ(RecordWalkSeen(beyond), "");
    // A start behind the end meets nothing and stop() keeps the start, 3, rather than falling back
    // to the end, 2.
    EXPECT_EQ(beyond.stop(), 3);
    // A null array counts as empty whatever the used count says.
    EXPECT_EQ(RecordWalkSeen(WalkRecords(static_cast<const Cgyz*>(nullptr), 10)), "");
}

TEST(RecordWalk, StepsIntoPackagesAsAsked)
{
    // The plain package covers cells 0 and 1, the block package cells 2 and 3. Stepping into one
    // means moving on by one cell from its head, so its members are met after it.
    const std::vector<Cgyz> cells = {
        Package(kPackagePlain, 2), Cell(kPrimLine), Package(kPackageBlock, 2), Cell(kPrimLine), Cell(kPrimEnd),
    };
    auto walk = WalkRecords(cells.data(), 5);
    EXPECT_EQ(RecordWalkSeen(walk), "0:2 2:2");
    EXPECT_EQ(RecordWalkSeen(walk.Into(PrimStep::IntoPlain)), "0:2 1:1 2:2");
    EXPECT_EQ(RecordWalkSeen(walk.Into(PrimStep::IntoAll)), "0:2 1:1 2:2 3:1");
}

// StepIn replaces the step over a whole record by a step of one cell, for the record being visited
// only.
TEST(RecordWalk, AVisitStepsIntoARecordOrBreaksOff)
{
    // The walk steps into the polygon at 0 and meets the polyline at 1, which is stepped over
    // whole to 3. It then steps into the deleted record at 4, so the continuation cell at 5 is met
    // before the circle at 6.
    std::vector<Cgyz> cells = {Cell(kPrimExtPoly, 4), Cell(kPrimPolyline, 2), Cell(kPrimLine), Cell(kPrimLine),
                               Cell(kPrimDeleted, 2), Cell(kKindContinue), Cell(kPrimCircle, 2), Cell(kPrimLine)};
    std::string seen;
    for (auto& r : WalkRecords(cells.data(), 8)) {
        seen += std::to_string(r.at) + " ";
        if (r.type() == kPrimExtPoly || r.type() == kPrimDeleted) r.StepIn();
    }
    EXPECT_EQ(seen, "0 1 3 4 5 6 ");

    auto walk = WalkRecords(cells.data(), 8);
    for (auto& r : walk)
        if (r.type() == kPrimDeleted) break;
    // Breaking off leaves stop() at the record being visited, not at the one behind it.
    EXPECT_EQ(walk.stop(), 4);
}

// The step is fixed before the visit runs, so a visit may rewrite the count without moving the
// walk off its course.
TEST(RecordWalk, TakesTheStepFromTheCountAsMet)
{
    std::vector<Cgyz> cells = {Cell(kPrimCircle, 2), Cell(kKindContinue), Cell(kPrimLine)};
    std::string seen;
    for (auto& r : WalkRecords(cells.data(), 3)) {
        seen += std::to_string(r.at) + " ";
        // The circle had 2 cells when met, so the walk goes on at 2. By the new count of 3 it
        // would end after the first record.
        PrimSetCellCount(r.rec, 3);  // a visit that changes the record's count
    }
    EXPECT_EQ(seen, "0 2 ");
}

// A member walk starts behind the head and is bounded by the head's count, or by a count passed
// in, instead of a used count of the array.
TEST(RecordWalk, WalksMembersWithinTheRecordsOwnLength)
{
    // As a member this cell is one cell long, although its count word says 9 and the dimension has
    // only 7 cells.
    Cgyz garbage = Cell(kKindDimLine);
    SetCellU16(&garbage, kCellCount, 9);
    struct Case {
        const char* name;
        std::vector<Cgyz> cells;
        // The polyline that claims 9 cells has only 3 behind it here, so its case passes 3 to keep
        // the walk inside the vector.
        int count;  // 0: the head's own count
        std::string seen;
    } cases[] = {
        {"segments of a polyline", {Cell(kPrimPolyline, 4), Cell(kPrimLine), Cell(kPrimArc), Cell(kPrimLine)}, 0,
         "1:1 2:1 3:1"},
        {"rings of an extended polygon",
         {Cell(kPrimExtPoly, 5), Cell(kPrimPolyline, 2), Cell(kPrimLine), Cell(kPrimPolyline, 2), Cell(kPrimLine)}, 0,
         "1:2 3:2"},
        {"continuation cells and a text of a dimension",
         {Cell(kPrimDimension, 7), garbage, Cell(kPrimText, 4), Cell(kKindContinue), Cell(kKindContinue),
          Cell(kKindContinue), Cell(kKindDimArrow)},
         0, "1:1 2:4 6:1"},
        {"a member running past its record", {Cell(kPrimPolyline, 3), Cell(kPrimLine), Cell(kPrimCircle, 2)}, 0, "1:1"},
        {"an end marker among members is a cell", {Cell(kPrimPolyline, 3), Cell(kPrimEnd), Cell(kPrimLine)}, 0,
         "1:1 2:1"},
        {"the count the caller knows", {Cell(kPrimPolyline, 9), Cell(kPrimLine), Cell(kPrimLine)}, 3, "1:1 2:1"},
        {"a head without members", {Cell(kPrimLine), Cell(kPrimLine)}, 0, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cgyz* rec = c.cells.data();
        EXPECT_EQ(RecordWalkSeen(c.count ? WalkMembers(rec, c.count) : WalkMembers(rec)), c.seen);
    }
    EXPECT_EQ(RecordWalkSeen(WalkMembers(static_cast<Cgyz*>(nullptr))), "");
}

// In a continuation walk a text brings its own count, and the other cells met here are one cell
// each, even the line at 6 whose count is 3.
TEST(RecordWalk, WalksContinuationCellsOneByOneAndTextsWhole)
{
    Cgyz line = Cell(kKindDimLine);
    SetCellU16(&line, kCellCount, 7);  // a count word the cell does not go by
    const std::vector<Cgyz> dim = {Cell(kPrimDimension, 8), line, Cell(kPrimText, 4), Cell(kKindContinue),
                                   Cell(kKindContinue), Cell(kKindContinue), Cell(kPrimLine, 3), Cell(kKindDimArrow)};
    EXPECT_EQ(RecordWalkSeen(WalkContinuation(dim.data())), "1:1 2:4 6:1 7:1");
    // A text running past the record ends the walk.
    EXPECT_EQ(RecordWalkSeen(WalkContinuation(dim.data(), 5)), "1:1");
}

TEST(RecordWalk, EndMarkersEndRecordsButNotMembersUnlessAsked)
{
    // The marker at 2 lies inside the polyline and the one at 4 behind it. A record walk steps
    // over the first with the polyline and ends at the second; a member walk meets the first as a
    // plain cell unless ToMarker is asked for.
    const std::vector<Cgyz> cells = {Cell(kPrimPolyline, 4), Cell(kPrimLine), Cell(kPrimEnd), Cell(kPrimLine),
                                     Cell(kPrimEnd), Cell(kPrimLine)};
    EXPECT_EQ(RecordWalkSeen(WalkMembers(cells.data())), "1:1 2:1 3:1");
    EXPECT_EQ(RecordWalkSeen(WalkMembers(cells.data()).ToMarker()), "1:1");
    auto walk = WalkRecords(cells.data(), 6);
    EXPECT_EQ(RecordWalkSeen(walk), "0:4");
    EXPECT_TRUE(walk.endedAtMarker());
    EXPECT_EQ(RecordWalkSeen(walk.ThroughMarkers()), "0:4 4:1 5:1");
}

// RunToStop gives the stop position without a loop in the caller.
TEST(RecordWalk, RunsToWhereItStops)
{
    const std::vector<Cgyz> cells = {Cell(kPrimLine), Cell(kPrimCircle, 2), Cell(kPrimLine), Cell(kPrimEnd)};
    EXPECT_EQ(WalkRecords(cells.data(), 4).RunToStop(), 3);
    EXPECT_EQ(WalkRecords(cells.data(), 2).RunToStop(), 1);  // the circle runs past
    // Here the circle is met although it does not fit, and the stop is the limit, 2, not the 1 + 2
    // = 3 that its count would give.
    EXPECT_EQ(WalkRecords(cells.data(), 2).AtPastEnd(PastEnd::MeetLast).RunToStop(), 2);
}

// A continuation cell normally counts as one cell; StepByCountWord makes the walk trust its count
// word for this one step.
TEST(RecordWalk, StepsByTheCountWordWhereAsked)
{
    Cgyz stray = Cell(kKindContinue);
    // With a count word of 2 the step leads from 0 to 2, over the circle at 1.
    SetCellU16(&stray, kCellCount, 2);
    const std::vector<Cgyz> cells = {stray, Cell(kPrimCircle), Cell(kPrimLine)};
    std::string seen;
    for (auto& r : WalkRecords(cells.data(), 3)) {
        seen += std::to_string(r.at) + " ";
        r.StepByCountWord();
    }
    EXPECT_EQ(seen, "0 2 ");
}

// Unlike WalkRecords, which takes the count as met, PrimWalk looks at the record again after the
// visit. Going by the records as met it would see 0, 2, 3 and 4.
TEST(RecordWalk, PrimWalkStepsByTheRecordAsTheVisitLeftIt)
{
    std::vector<Cgyz> cells = {Package(kPackageBlock, 2), Cell(kPrimLine), Package(kPackagePlain, 3),
                               Cell(kPrimLine), Cell(kPrimLine), Cell(kPrimEnd)};
    std::vector<int> seen;
    PrimWalk(cells.data(), 0, 5, PrimStep::IntoPlain, [&](int i) {
        seen.push_back(i);
        // The block package becomes plain (stepped into), the plain one is
        // deleted (stepped over whole).
        if (i == 0) SetCellU8(&cells[0], kCellData, kPackagePlain);
        // Only the type changes. The count of 3 stays, so the step goes from 2 to 5, which is the
        // end.
        if (i == 2) SetCellU8(&cells[2], kCellType, kPrimDeleted);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

// Cells of a live array: n copies of a line and its end marker.
CellArray RecordWalkLines(int n)
{
    // The marker lies at index n, outside the used count the tests pass, so code that shifts cells
    // has to move it along. The allocation is checked with EXPECT because ASSERT needs a function
    // that returns void.
    CellArray a;
    EXPECT_TRUE(a.Allocate(n + 1));
    for (int i = 0; i < n; ++i) a.data()[i] = Cell(kPrimLine);
    a.data()[n] = Cell(kPrimEnd);
    return a;
}

TEST(RecordWalk, LiveWalksFollowAnArrayThatGrowsAndMoves)
{
    CellArray a = RecordWalkLines(3);
    int used = 3;
    std::string seen;
    for (auto& r : WalkLive(a, 0, used)) {
        seen += std::to_string(r.at) + " ";
        if (r.at == 1) {
            // Two cells inserted behind the record; the array grows and moves.
            ASSERT_TRUE(a.Resize(200));
            // Two cells move, the last line and the marker. The pointer is fetched again after
            // Resize, since the old one may no longer be valid.
            std::memmove(a.data() + 4, a.data() + 2, 2 * sizeof(Cgyz));
            a.data()[2] = Cell(kPrimCircle, 2);
            a.data()[3] = Cell(kKindContinue);
            used += 2;
            // Skips the inserted circle. Cell 4 is met only because the walk reads the raised used
            // count of 5; under the old one of 3 it would have ended.
            r.StepTo(4);
        }
    }
    EXPECT_EQ(seen, "0 1 4 ");
}

// Stay meets the same index again after the visited record is taken out. MovedTo tells the walk
// that the visited record itself now lies elsewhere, and it goes on behind the new place.
TEST(RecordWalk, LiveWalksStayOrMoveWithCellsTakenOut)
{
    CellArray a = RecordWalkLines(5);
    a.data()[1] = Cell(kPrimDeleted);
    a.data()[3] = Cell(kPrimDeleted);
    int used = 5;
    std::string seen;
    for (auto& r : WalkLive(a, 0, used)) {
        seen += std::to_string(r.at) + " ";
        if (r.type() == kPrimDeleted) {  // taken out: the next record now lies here
            // Runs before the used count is lowered: used - r.at cells from the next one on take
            // in the marker. At 1 with 5 used that is 4 cells, 2 to 5.
            std::memmove(a.data() + r.at, a.data() + r.at + 1, static_cast<std::size_t>(used - r.at) * sizeof(Cgyz));
            --used;
            r.Stay();
        }
    }
    EXPECT_EQ(seen, "0 1 1 2 2 ");
    EXPECT_EQ(used, 3);

    CellArray b = RecordWalkLines(4);
    int count = 4;
    seen.clear();
    for (auto& r : WalkLive(b, 0, count)) {
        seen += std::to_string(r.at) + " ";
        if (r.at == 2) {  // the record before it taken out: it moves down by one
            std::memmove(b.data() + 1, b.data() + 2, 3 * sizeof(Cgyz));
            --count;
            // The record visited at 2 now lies at 1, so the next one is at 2. Without this the
            // walk would go on to 3, the new count, and miss the last line.
            r.MovedTo(1);
        }
    }
    EXPECT_EQ(seen, "0 1 2 2 ");
}

TEST(RecordWalk, LiveMemberWalksReadTheHeadsCountAgain)
{
    CellArray a = RecordWalkLines(6);
    // The outer package covers cells 0 to 2 at first and the inner one, at 2, claims 2 to 5. The
    // inner one passes the outer end both before and after the growth, hence MeetLast.
    a.data()[0] = Package(kPackagePlain, 3);
    a.data()[2] = Package(kPackagePlain, 4);
    int used = 6;
    std::string seen;
    auto outer = WalkLiveMembers(a, 0, used).AtPastEnd(PastEnd::MeetLast);
    for (auto& r : outer) {
        seen += std::to_string(r.at) + " ";
        if (r.at == 1) PrimSetCellCount(a.data(), 5);  // the package grows to cell 4
        if (r.type() == kPrimPackage) {
            // The inner package claims cells 3 to 5; the walk around it ends
            // at 5 as it stands, so the inner one stops there too.
            for (auto& m : WalkLiveMembers(a, r.at, used).Within(outer)) seen += "(" + std::to_string(m.at) + ")";
        }
    }
    EXPECT_EQ(seen, "1 2 (3)(4)");
    // The limit follows the grown count, 0 + 5, not the 3 the walk began with.
    EXPECT_EQ(outer.limit(), 5);

    Cgyz poly[4] = {Cell(kPrimPolyline, 4), Cell(kPrimLine), Cell(kPrimLine), Cell(kPrimLine)};
    seen.clear();
    // Without an array and a used count, the polyline's own count is the only bound. Cut from 4 to
    // 3 during the visit to 1, it ends the walk before cell 3.
    for (auto& m : WalkLiveMembers(poly)) {
        seen += std::to_string(m.at) + " ";
        if (m.at == 1) PrimSetCellCount(poly, 3);  // the last segment cut off
    }
    EXPECT_EQ(seen, "1 2 ");
}

}  // namespace
