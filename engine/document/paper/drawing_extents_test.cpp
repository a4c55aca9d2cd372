/*
 * Checks three document operations that work on the packed cell array: computing the drawing
 * extents, moving selected records to the end, and tidying or deleting text records. Small
 * builders write raw fields by byte offset into cells, Append puts them into a fresh document, and
 * the tests then read the document's state back. For the gathering, a plain list of records goes
 * through a reference walk, and the order, first cell and count it yields are compared with what
 * the document gives for the same records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

// Only the layer and the two end points are written. The expected boxes count on z and thickness
// being 0 in a cell as Cell leaves it.
Cgyz Line(int layer, double x1, double y1, double x2, double y2)
{
    Cgyz c = Cell(kPrimLine);
    PrimSetLayer(layer, &c);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    return c;
}

// Compares without a tolerance, so a corner must come through unrounded. The index in the message
// tells the axis: 0 to 2 are the minimum x, y, z and 3 to 5 the maximum.
void ExpectExtents(const CTovwinDoc& doc, const double (&want)[6], const char* what)
{
    for (int k = 0; k < 6; ++k) EXPECT_EQ(doc.m_dExtents[k], want[k]) << what << " " << k;
}

TEST(DrawingExtents, HiddenLayersCountOnlyWithoutTheFilter)
{
    auto doc = NewDoc();
    // Bit 0 of this byte makes layer 4 invisible to the layer filter. Both lines lie on layer 4,
    // so the filtered run counts no record at all.
    doc->m_Layers[4][1] |= 0x01;
    Append(*doc, {Line(4, -10, 5, 30, 70)});
    Append(*doc, {Line(4, 100, -5, 110, 0)});
    doc->ComputeDrawingExtents(1, 0, 0, 0);
    // With nothing counted the result is the paper frame, not the inverted start values DBL_MAX
    // and -DBL_MAX.
    const double paper[6] = {0, 0, 0, 59400, 42000, 0};
    ExpectExtents(*doc, paper, "filtered");
    doc->ComputeDrawingExtents(0, 0, 0, 0);
    // Each side may come from a different line: x -10 and y 70 from the first, y -5 and x 110 from
    // the second.
    const double box[6] = {-10, -5, 0, 110, 70, 0};
    ExpectExtents(*doc, box, "all layers");
    // From a later start only the later records count.
    doc->ComputeDrawingExtents(0, 1, 0, 0);
    const double second[6] = {100, -5, 0, 110, 0, 0};
    ExpectExtents(*doc, second, "from 1");
}

TEST(DrawingExtents, MarkedDeletedAndDamagedRecordsWidenNothing)
{
    auto doc = NewDoc();
    Append(*doc, {Line(1, 0, 0, 10, 10)});
    // Its box is far larger than the first line's, so counting it by mistake would show on all
    // four sides.
    Cgyz child = Line(1, -500, -500, 500, 500);
    SetCellU8(&child, 12, 1);  // a generated child
    Append(*doc, {child});
    Cgyz gone = Line(1, -600, 0, 0, 0);
    SetCellU8(&gone, kCellType, kPrimDeleted);
    Append(*doc, {gone});
    Append(*doc, {Line(1, NAN, 0, 20, 0)});          // x is NaN: only y widens
    Append(*doc, {Line(1, 0, -INFINITY, 0, 0)});     // y infinite: only x widens
    doc->ComputeDrawingExtents(0, 0, 0, 0);
    // The axes of the damaged lines that remain usable hold only 0, which is inside the first
    // line's box. The 20 beside the NaN must not appear, because an axis is taken whole or not at
    // all.
    const double want[6] = {0, 0, 0, 10, 10, 0};
    ExpectExtents(*doc, want, "damaged");
    for (double v : doc->m_dExtents) EXPECT_TRUE(std::isfinite(v));
}

// The gathering as the run-by-run walk, written here on a list of records.
struct Rec {
    int tag;
    int cells;
    // Selected and not hidden: a hidden record stays in place even when its selection bit is set.
    bool gathered;
};

// The walk of runs: each closed run of selected records moves behind the
// end of the list, the walk going on at the run's former start; a run left
// open at the end moves only when an earlier one did.
std::vector<Rec> ReferenceGather(std::vector<Rec> recs, int* firstRec)
{
    // The records from this index on have already been moved. It shrinks with every move, so the
    // walk never meets a moved record again.
    int gathered = static_cast<int>(recs.size());
    int runStart = -1;
    bool movedAny = false;
    auto moveRun = [&](int from, int to) {
        // The run is copied before the erase, and appending it behind earlier runs keeps the
        // selected records in their first order.
        std::vector<Rec> run(recs.begin() + from, recs.begin() + to);
        recs.erase(recs.begin() + from, recs.begin() + to);
        recs.insert(recs.end(), run.begin(), run.end());
        gathered -= to - from;
    };
    for (int i = 0; i < gathered;) {
        if (recs[static_cast<std::size_t>(i)].gathered) {
            if (runStart < 0) runStart = i;
            ++i;
            continue;
        }
        if (runStart >= 0) {
            moveRun(runStart, i);
            movedAny = true;
            // The erase has shifted the record that closed the run to the run's former start, so
            // the walk resumes there. With A and C selected in A B C D, A moves at i = 1, giving B
            // C D A, and i returns to 0. D then closes C's run, which gives B D A C.
            i = runStart;
            runStart = -1;
            continue;
        }
        ++i;
    }
    // With A and C selected in A B C, A has moved by now and the list is B C A. C must still go
    // behind A to give B A C. If no run has moved, the open run is already at the end and only the
    // first index is set.
    if (runStart >= 0) {
        if (movedAny)
            moveRun(runStart, gathered);
        else
            gathered = runStart;
    }
    *firstRec = gathered;
    return recs;
}

// A record of the tag (byte 15 of every cell) and its cells: a package of
// one-cell members, or a text with its continuation cells.
std::vector<Cgyz> Make(const Rec& r, bool selected, bool hidden, bool package)
{
    // The head cell carries the count of the whole record, and a step to the next record relies on
    // it.
    std::vector<Cgyz> cells(static_cast<std::size_t>(r.cells), Cell(kKindContinue));
    cells[0] = Cell(package ? kPrimPackage : kPrimText, r.cells);
    for (int i = 1; package && i < r.cells; ++i) cells[static_cast<std::size_t>(i)] = Cell(kPrimPoint);
    if (selected) SetCellU8(cells.data(), kCellFlag, 0x01);
    if (hidden) SetCellU8(cells.data(), 12, 2);
    // The tag is a 16-bit value at offset 40 of the head and of the cells that follow it.
    for (Cgyz& c : cells) SetCellU16(&c, 40, static_cast<uint16_t>(r.tag));
    return cells;
}

std::vector<int> Tags(const CTovwinDoc& doc)
{
    std::vector<int> tags;
    const Cgyz* a = doc.Records();
    // Steps from head to head by the stored counts, so each count must be at least 1. Cells moved
    // without their head would show up as wrong tags.
    for (int i = 0; i < doc.m_nUsedCells; i += PrimCellCount(a + i)) tags.push_back(CellU16(a + i, 40));
    return tags;
}

TEST(SelectionGathering, SelectedRecordsGoToTheEndInTheirOrder)
{
    auto doc = NewDoc();
    int first = -1, count = -1;
    // An empty document returns 0 but still sets both outputs, replacing the -1 they start with.
    EXPECT_EQ(doc->GatherSelectedRecords(&first, &count), 0);  // empty
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 0);
    Append(*doc, Make({1, 1, true}, true, false, false));    // A
    Append(*doc, Make({2, 1, false}, false, false, false));  // B
    Append(*doc, Make({3, 1, true}, true, false, false));    // C
    Append(*doc, Make({4, 1, false}, false, false, false));  // D
    ASSERT_EQ(doc->GatherSelectedRecords(&first, &count), 1);
    EXPECT_EQ(Tags(*doc), (std::vector<int>{2, 4, 1, 3}));
    // This is a cell index, not a record number; the two agree here because each record has one
    // cell.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(count, 2);
    // The end mark must still stand directly behind the used cells after the move.
    EXPECT_EQ(PrimType(doc->Records() + doc->m_nUsedCells), kPrimEnd);
}

TEST(SelectionGathering, BothFormsGiveTheRunByRunResultOnRandomArrays)
{
    // The fixed seed gives the same arrays in every run, so a failing n can be repeated.
    std::mt19937 random(236);
    for (int n = 0; n < 500; ++n) {
        std::vector<Rec> recs;
        std::vector<std::vector<Cgyz>> cells;
        const int records = static_cast<int>(random() % 40);
        for (int k = 0; k < records; ++k) {
            // A record is selected with chance 1/2, or 2/3 right after a gathered one, which makes
            // longer runs more frequent.
            const bool selected = random() % 3 != 0 && (random() % 4 != 0 || (k > 0 && recs.back().gathered));
            const bool hidden = random() % 10 == 0;
            const bool package = random() % 3 == 0;
            // Hidden records break a run just as unselected ones do, even inside a stretch of
            // selected records.
            Rec r{k + 1, 1 + static_cast<int>(random() % (package ? 5 : 8)), selected && !hidden};
            if (!package && r.cells < 4 && random() % 2) r.cells = 4;  // texts with continuation cells
            recs.push_back(r);
            cells.push_back(Make(r, selected, hidden, package));
        }
        int firstRec = 0;
        const std::vector<Rec> want = ReferenceGather(recs, &firstRec);
        std::vector<int> wantTags;
        int wantFirst = 0, wantCount = 0;
        for (std::size_t k = 0; k < want.size(); ++k) {
            wantTags.push_back(want[k].tag);
            // The reference counts in records and the document in cells, so the cells of all
            // records before the first gathered one are added up.
            if (static_cast<int>(k) < firstRec) wantFirst += want[k].cells;
            if (want[k].gathered) ++wantCount;
        }
        for (int form = 0; form < 3; ++form) {
            auto doc = NewDoc(64);
            for (const auto& c : cells) Append(*doc, c);
            int first = -1, count = -1;
            int ok;
            if (form == 0) {
                ok = doc->GatherSelectedRecords(&first, &count);
            } else if (form == 1) {
                ok = doc->GatherSelectedRecordsRunByRun(&first, &count);
            } else {
                // Without scratch memory for the single pass the runs move
                // one by one.
                engine_test::FailingAllocation failing(1);
                ok = doc->GatherSelectedRecords(&first, &count);
            }
            // Records without any selection still give 1; only the empty array gives 0.
            ASSERT_EQ(ok, records > 0 ? 1 : 0) << n << " " << form;
            if (!records) continue;
            EXPECT_EQ(Tags(*doc), wantTags) << n << " " << form;
            // With nothing gathered, the first index is the end of the used cells.
            EXPECT_EQ(first, wantCount ? wantFirst : doc->m_nUsedCells) << n << " " << form;
            EXPECT_EQ(count, wantCount) << n << " " << form;
        }
    }
}

// A text record of the string with height 5 and the given angles.
std::vector<Cgyz> Text(CTovwinDoc& doc, const char* s, double angle = 0, double second = 0)
{
    // Two cells more than the computed count leave room while MakeText writes; the resize then
    // cuts the vector to the count it returns.
    std::vector<Cgyz> cells(static_cast<std::size_t>(TextRecordCellCount(s) + 2));
    const int n = doc.MakeText(cells.data(), s, 1, 2, 0, 0, 0, nullptr, 0, 5);
    cells.resize(static_cast<std::size_t>(n));
    SetCellF64(cells.data(), 48, 5);
    SetCellF64(cells.data(), 144, angle);
    SetCellF64(cells.data(), 152, second);
    return cells;
}

TEST(TextRecordCheck, TextsThatCannotBeShownGoAndTheOthersAreTidied)
{
    auto doc = NewDoc();
    struct Case {
        const char* what;
        std::vector<Cgyz> cells;
        // Applied to the finished cells before they are appended; null leaves the text as built.
        void (*edit)(Cgyz*);
        bool deleted;
        double angle, second;
        uint8_t type;
    };
    std::vector<Case> cases;
    cases.push_back({"plain", Text(*doc, "AB"), nullptr, false, 0, 0, kPrimText});
    // For deleted texts the angles and the type in the table are fillers, since the loop stops
    // after checking the deleted mark.
    cases.push_back({"three cells", Text(*doc, "AB"), [](Cgyz* c) { PrimSetCellCount(c, 3); }, true, 0, 0, 0});
    cases.push_back({"height below the tolerance", Text(*doc, "AB"), [](Cgyz* c) { SetCellF64(c, 48, 1e-7); },
                     true, 0, 0, 0});
    cases.push_back({"no characters", Text(*doc, "AB"), [](Cgyz* c) { SetCellU16(c, kTextLengthOffset, 0); }, true,
                     0, 0, 0});
    // The length claims 100 characters while the record has only the cells for two.
    cases.push_back({"too few cells for its characters", Text(*doc, "AB"),
                     [](Cgyz* c) { SetCellU16(c, kTextLengthOffset, 100); }, true, 0, 0, 0});
    cases.push_back({"two double-byte spaces", Text(*doc, "\x81\x40\x81\x40"), nullptr, true, 0, 0, 0});
    cases.push_back({"blanks of both kinds", Text(*doc, " \x81\x40 "), nullptr, true, 0, 0, 0});
    cases.push_back({"a space and a letter", Text(*doc, "\x81\x40x"), nullptr, false, 0, 0, kPrimText});
    // The second angle 80 is reset to 0, while 300 in the next case is kept.
    cases.push_back({"second angle 80", Text(*doc, "A", 0, 80), nullptr, false, 0, 0, kPrimText});
    cases.push_back({"second angle 300", Text(*doc, "A", 0, 300), nullptr, false, 0, 300, kPrimText});
    // Just 5e-7 short of a full turn, so it becomes exactly 0, as does the tiny negative angle
    // below; 400 is reduced by one turn to 40.
    cases.push_back({"first angle near 360", Text(*doc, "A", 359.9999995, 0), nullptr, false, 0, 0, kPrimText});
    cases.push_back({"first angle tiny", Text(*doc, "A", -5e-7, 0), nullptr, false, 0, 0, kPrimText});
    cases.push_back({"first angle above 360", Text(*doc, "A", 400, 0), nullptr, false, 40, 0, kPrimText});
    // Without a value at offset 14 the dimension text turns into a plain text. The next case
    // writes 9 there and keeps its type.
    cases.push_back({"dimension text without its id", Text(*doc, "12"),
                     [](Cgyz* c) { SetCellU8(c, kCellType, kPrimNumText); }, false, 0, 0, kPrimText});
    cases.push_back({"dimension text with its id", Text(*doc, "12"),
                     [](Cgyz* c) {
                         SetCellU8(c, kCellType, kPrimNumText);
                         SetCellU16(c, 14, 9);
                     },
                     false, 0, 0, kPrimNumText});
    for (Case& c : cases) {
        if (c.edit) c.edit(c.cells.data());
        // Every case also gets tiny values that must become exactly 0, a 3 at offset 88 that must
        // survive, and a bit in byte 193 that must be cleared.
        SetCellF64(c.cells.data(), 40, 1e-8);
        SetCellF64(c.cells.data(), 56, -2e-7);
        SetCellF64(c.cells.data(), 88, 3);
        SetCellF64(c.cells.data(), 32, 1e-9);
        SetCellU8(c.cells.data(), 193, 0x80);
        auto one = NewDoc();
        const int at = Append(*one, c.cells);
        ASSERT_GE(at, 0) << c.what;
        // The cell count comes back for deleted texts as well, so a caller can step on to the next
        // record either way.
        EXPECT_EQ(one->CheckTextRecord(at), PrimCellCount(c.cells.data())) << c.what;
        const Cgyz* r = one->Records() + at;
        if (c.deleted) {
            EXPECT_EQ(PrimType(r), kPrimDeleted) << c.what;
            continue;
        }
        EXPECT_EQ(PrimType(r), c.type) << c.what;
        EXPECT_EQ(CellF64(r, 144), c.angle) << c.what;
        EXPECT_EQ(CellF64(r, 152), c.second) << c.what;
        EXPECT_EQ(CellF64(r, 40), 0.0) << c.what;
        EXPECT_EQ(CellF64(r, 56), 0.0) << c.what;
        EXPECT_EQ(CellF64(r, 88), 3.0) << c.what;
        EXPECT_EQ(CellF64(r, 32), 0.0) << c.what;
        EXPECT_EQ(CellU8(r, 193), 0) << c.what;
    }
}

}  // namespace
