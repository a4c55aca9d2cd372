#include "engine/records/record_walk.h"

#include <gtest/gtest.h>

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
    std::string s;
    for (auto& r : walk) {
        if (!s.empty()) s += ' ';
        s += std::to_string(r.at) + ":" + std::to_string(r.cells) + (r.past() ? "!" : "");
    }
    return s;
}

TEST(RecordWalk, StopsAtEachOfItsEnds)
{
    Cgyz garbage = Cell(kKindContinue);
    SetCellU16(&garbage, kCellCount, 500);
    struct Case {
        const char* name;
        std::vector<Cgyz> cells;
        int used;
        std::string seen;
        int stop;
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
        auto walk = WalkRecords(c.cells.data(), c.used);
        EXPECT_EQ(RecordWalkSeen(walk), c.seen);
        EXPECT_EQ(walk.stop(), c.stop);
        EXPECT_EQ(walk.overran(), c.overran);
    }
}

TEST(RecordWalk, AtARecordPastTheEndDoesAsTold)
{
    const std::vector<Cgyz> cells = {Cell(kPrimLine), Cell(kPrimPolyline, 3), Cell(kPrimLine), Cell(kPrimCircle, 2)};
    auto walk = WalkRecords(cells.data(), 3);  // the polyline claims cells 1..3
    EXPECT_EQ(RecordWalkSeen(walk), "0:1");
    EXPECT_EQ(RecordWalkSeen(walk.AtPastEnd(PastEnd::MeetLast)), "0:1 1:3!");
    EXPECT_EQ(RecordWalkSeen(walk.AtPastEnd(PastEnd::CellByCell)), "0:1 1:3! 2:1");
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), 4).AtPastEnd(PastEnd::CellByCell)), "0:1 1:3");
    // The circle at 3 claims two cells where one is left.
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), 2, 4).AtPastEnd(PastEnd::CellByCell)), "2:1 3:2!");
}

TEST(RecordWalk, StartsWhereAskedAndNeverBeforeTheFirstCell)
{
    const std::vector<Cgyz> cells = {Cell(kPrimLine), Cell(kPrimCircle, 2), Cell(kPrimLine), Cell(kPrimLine)};
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), 1, 4)), "1:2 3:1");
    EXPECT_EQ(RecordWalkSeen(WalkRecords(cells.data(), -5, 2)), "0:1");
    auto beyond = WalkRecords(cells.data(), 3, 2);
    EXPECT_EQ(RecordWalkSeen(beyond), "");
    EXPECT_EQ(beyond.stop(), 3);
    EXPECT_EQ(RecordWalkSeen(WalkRecords(static_cast<const Cgyz*>(nullptr), 10)), "");
}

TEST(RecordWalk, StepsIntoPackagesAsAsked)
{
    const std::vector<Cgyz> cells = {
        Package(kPackagePlain, 2), Cell(kPrimLine), Package(kPackageBlock, 2), Cell(kPrimLine), Cell(kPrimEnd),
    };
    auto walk = WalkRecords(cells.data(), 5);
    EXPECT_EQ(RecordWalkSeen(walk), "0:2 2:2");
    EXPECT_EQ(RecordWalkSeen(walk.Into(PrimStep::IntoPlain)), "0:2 1:1 2:2");
    EXPECT_EQ(RecordWalkSeen(walk.Into(PrimStep::IntoAll)), "0:2 1:1 2:2 3:1");
}

TEST(RecordWalk, AVisitStepsIntoARecordOrBreaksOff)
{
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
    EXPECT_EQ(walk.stop(), 4);
}

TEST(RecordWalk, TakesTheStepFromTheCountAsMet)
{
    std::vector<Cgyz> cells = {Cell(kPrimCircle, 2), Cell(kKindContinue), Cell(kPrimLine)};
    std::string seen;
    for (auto& r : WalkRecords(cells.data(), 3)) {
        seen += std::to_string(r.at) + " ";
        PrimSetCellCount(r.rec, 3);  // a visit that changes the record's count
    }
    EXPECT_EQ(seen, "0 2 ");
}

TEST(RecordWalk, WalksMembersWithinTheRecordsOwnLength)
{
    Cgyz garbage = Cell(kKindDimLine);
    SetCellU16(&garbage, kCellCount, 9);
    struct Case {
        const char* name;
        std::vector<Cgyz> cells;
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

}  // namespace
