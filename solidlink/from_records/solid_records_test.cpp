/*
 * Builds cell runs with the tov_test helpers, converts them into node trees and checks kinds,
 * child counts, attributes and refusals. Most tests enter through MakeWingedEdge or
 * MakeRootForTov; two call the record constructors directly, to see the exception or the moved
 * record pointer. The cells stay in a local vector while a conversion reads them through a bare
 * pointer. Colours serve as tags: a node's colour tells which record it came from.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "solid/nodes/wng_walk.h"
#include "solidlink/base/tov_exception.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/testing/tov_test_records.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

using tov_test::Cells;

// Opposite corners of a unit cube, for the cases where the size of the box does not matter.
const tov_test::P3 kLo{0, 0, 0};
const tov_test::P3 kHi{1, 1, 1};

TEST(SolidRecords, WhatMakeWingedEdgeBuildsByTheFirstRecord) {
    struct Case {
        const char* name;
        Cells run;
        unsigned short kind;  // 0: null
    };
    Cells text{tov_test::Cell(kPrimText), tov_test::Cell(kKindContinue), tov_test::Cell(kKindContinue),
               tov_test::Cell(kKindContinue)};
    // The count in the head includes the head itself: one head and three continuation cells make
    // 4.
    PrimSetCellCount(&text[0], 4);
    // Some rows differ in one property. The same square gives kPolygon when closed and kPolyline
    // when open, and a package flagged 1 gives a group of bodies where one flagged 0 gives a
    // figure group.
    const Case cases[] = {
        {"line", tov_test::Line({0, 0}, {1, 0}), WNGKind::kPolyline},
        {"circle", tov_test::Circle({0, 0}, 5), WNGKind::kPolygon},
        {"closed polyline", tov_test::Polyline(tov_test::Square(0, 0, 1), true), WNGKind::kPolygon},
        {"open polyline", tov_test::Polyline(tov_test::Square(0, 0, 1), false), WNGKind::kPolyline},
        {"extpoly", tov_test::ExtPoly({tov_test::Polyline(tov_test::Square(0, 0, 1), true)}), WNGKind::kAnnulus},
        {"polyline3d", tov_test::Polyline3D({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), WNGKind::kBody},
        {"hole3d", tov_test::Hole3D({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}), WNGKind::kBody},
        {"closed package", tov_test::Box(kLo, kHi), WNGKind::kBody},
        {"solid package", tov_test::Package(1, tov_test::Box(kLo, kHi)), WNGKind::kShiki},
        {"figure package", tov_test::Package(0, tov_test::Polyline(tov_test::Square(0, 0, 1), true)),
         WNGKind::kFigureGroup},
        {"text", text, 0},
        {"point", Cells{tov_test::Cell(kPrimPoint)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cells run = tov_test::Run(c.run);
        const TovNodePtr<> node(MakeWingedEdge(run.data()));
        // Kind 0 marks record types that convert to nothing; the loop must go on here, since the
        // checks below dereference the node.
        if (c.kind == 0) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getFoundation(), c.kind);
        // A plain solid engine node could report the same kind. A carrier is found for the
        // interface's own classes alone, so this check proves the class as well.
        EXPECT_NE(GetTovAttribute(node.get()), nullptr);
    }
    EXPECT_EQ(MakeWingedEdge(nullptr), nullptr);
}

TEST(SolidRecords, AClosedPackageIsAClosedBodyWithTheRecordsAttributes) {
    const Cells run = tov_test::Run(tov_test::Box({0, 0, 0}, {2, 3, 4}, {0x0207, 3}));
    const TovNodePtr<CWNGBodyTov> body(dynamic_cast<CWNGBodyTov*>(MakeWingedEdge(run.data())));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(wng_walk::ChildCount(body.get()), 6);
    EXPECT_TRUE(body->GetCondition() & CWNGBody::kClosed);
    // The box measures 2 by 3 by 4, so its volume is 24.
    EXPECT_NEAR(body->GetCapacity(), 24.0, 1e-9);
    EXPECT_EQ(body->GetAttr().GetLayerWord(), 0x0207);
    EXPECT_EQ(body->GetAttr().GetColor(), 3);
    // Condensing made the corners shared: eight vertices.
    EXPECT_EQ(wng_walk::ChildCount(body->getpVertex()), 8);
    for (const CWNGFaceTov* f : wng_walk::Children<CWNGFaceTov>(body.get())) {
        EXPECT_EQ(f->GetAttr().GetColor(), 3);
        EXPECT_GT(f->GetArea(), 0.0);
    }
}

// Five members give three bodies: both polyline3d records share one body, each box gets its own,
// and the planar square gives none. The loose faces stand first and last in the package to show
// that they still meet in the same body.
TEST(SolidRecords, ASolidPackageIsAGroupOfItsBodiesAndItsLooseFaces) {
    const Cells members = tov_test::Join({
        tov_test::Polyline3D({{5, 5, 0}, {6, 5, 0}, {6, 6, 0}}),  // loose faces: the first body
        tov_test::Box({0, 0, 0}, {1, 1, 1}, {1, 2}),
        tov_test::Box({2, 0, 0}, {3, 1, 1}, {1, 3}, 1),  // solid content, not said closed
        tov_test::Polyline(tov_test::Square(0, 0, 1), true),  // no 2D part outside a root tree
        tov_test::Polyline3D({{5, 5, 1}, {6, 5, 1}, {6, 6, 1}}),
    });
    const Cells run = tov_test::Run(tov_test::Package(1, members, {1, 9}));
    const TovNodePtr<CWNGShikiTov> group(dynamic_cast<CWNGShikiTov*>(MakeWingedEdge(run.data())));
    ASSERT_NE(group, nullptr);
    const std::vector<CWNGBodyTov*> bodies = wng_walk::Children<CWNGBodyTov>(group.get());
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(wng_walk::ChildCount(bodies[0]), 2);
    // The body of the loose faces has no record of its own, so it shows the package's colour 9,
    // while the boxes keep 2 and 3.
    EXPECT_EQ(bodies[0]->GetAttr().GetColor(), 9);
    EXPECT_EQ(bodies[1]->GetAttr().GetColor(), 2);
    EXPECT_TRUE(bodies[1]->GetCondition() & CWNGBody::kClosed);
    EXPECT_EQ(bodies[2]->GetAttr().GetColor(), 3);
    EXPECT_EQ(group->countPosterity(WNGKind::kPolygon), 0);

    // Without loose faces the first body goes again.
    const Cells two = tov_test::Run(tov_test::Package(1, tov_test::Box(kLo, kHi)));
    const TovNodePtr<> only(MakeWingedEdge(two.data()));
    EXPECT_EQ(wng_walk::ChildCount(only.get()), 1);
}

// The line3d cells of a triangle without their polyline3d head.
Cells Edges() {
    // The first cell is the polyline3d head; without it the run starts on a line3d cell, which a
    // loop must refuse.
    const Cells face = tov_test::Polyline3D({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    return Cells(face.begin() + 1, face.end());
}

TEST(SolidRecords, RefusedRecordsThrowWithTheirFixedLinesAndValues) {
    struct Case {
        const char* name;
        Cells run;
        int which;  // 0 group, 1 loop, 2 edge
        // The edge case expects the same text as the loop case, so the line number, 1594 against
        // 1431, is what tells the two refusals apart.
        const char* message;
        int line;
        // The value that caused the refusal: the record type in the ById cases and for the edge,
        // the package's flag in the ByFlag cases.
        unsigned short value;
    };
    const Case cases[] = {
        {"group from a line", tov_test::Line({0, 0}, {1, 1}), 0, TovText::kShikiById, 577, kPrimLine},
        {"group from flag 5", tov_test::Package(5, tov_test::Box(kLo, kHi)), 0, TovText::kShikiByFlag, 578, 5},
        {"group from flag 0", tov_test::Package(0, {}), 0, TovText::kShikiByFlag, 578, 0},
        {"loop from a line3d", Edges(), 1, TovText::kLoopById, 1431, kPrimLine3D},
        {"edge from a polyline3d", tov_test::Polyline3D({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 2, TovText::kLoopById,
         1594, kPrimPolyline3D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cells run = tov_test::Run(c.run);
        const Cgyz* p = run.data();
        // Declared before the loop or edge that hangs its vertices below it, so that it outlives
        // them.
        CWNGVertex root;
        try {
            if (c.which == 0) CWNGShikiTov group(&p);
            if (c.which == 1) CWNGLoopTov loop(&p, &root);
            if (c.which == 2) CWNGEdgeTov edge(&p, &root);
            // FAIL returns from the test instead of throwing, so the handler below does not see it
            // and the remaining cases are not run.
            FAIL() << "no exception";
        } catch (const CExceptTovToWing& e) {
            EXPECT_STREQ(e.GetMessage(), c.message);
            EXPECT_EQ(e.GetLine(), c.line);
            EXPECT_EQ(e.GetValue(), c.value);
            // The exception must carry a bare source file name, without directories.
            EXPECT_EQ(std::strchr(e.GetFile(), '/'), nullptr) << e.GetFile();
            EXPECT_NE(std::strstr(e.GetFile(), ".cpp"), nullptr) << e.GetFile();
        }
    }
}

TEST(SolidRecords, RefusalsReachTheCallerOfMakeWingedEdgeAsCExcept) {
    const Cells run = tov_test::Run(tov_test::Package(5, tov_test::Box(kLo, kHi)));
    try {
        // If the conversion wrongly succeeds, the tree is released before the test fails.
        DeleteOnSolidlink00(MakeWingedEdge(run.data()));
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_EQ(e.GetLine(), 578);
        // Caught by reference to the base class, the object must still be the derived one, with
        // its value intact.
        const auto* own = dynamic_cast<const CExceptTovToWing*>(&e);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetValue(), 5);
    }
}

TEST(SolidRecords, LoopsStepOverContinuationCells) {
    Cells face = tov_test::Polyline3D({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // The extra cell lands between the second and third line3d cells. The record grows from 5
    // cells to 6, so the head's count has to be raised too, or the walk would end one edge early.
    face.insert(face.begin() + 3, tov_test::Cell(kKindContinue));
    PrimSetCellCount(&face[0], 6);
    const Cells run = tov_test::Run(face);
    const Cgyz* p = run.data();
    CWNGVertex root;
    CWNGLoopTov loop(&p, &root);
    EXPECT_EQ(loop.GetVertexSize(), 4);
    // The pointer must stop behind all six cells, although the loop has just four vertices.
    EXPECT_EQ(p, run.data() + 6);
    EXPECT_NEAR(loop.GetNormal().z, 1.0, 1e-12);
}

TEST(SolidRecords, AHole3dIsAFaceWithItsHoles) {
    const Cells run = tov_test::Run(tov_test::Hole3D(
        {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}}}, {1, 8}));
    const TovNodePtr<CWNGBodyTov> body(dynamic_cast<CWNGBodyTov*>(MakeWingedEdge(run.data())));
    ASSERT_NE(body, nullptr);
    const auto* face = dynamic_cast<CWNGFaceTov*>(body->getChldFace());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(wng_walk::ChildCount(face), 2);
    EXPECT_EQ(face->GetAttr().GetColor(), 8);
    // The 4 by 4 outer loop gives 16; the 1 by 1 hole is not subtracted, which would give 15.
    EXPECT_NEAR(face->GetArea(), 16.0, 1e-9);  // the first loop's area
}

TEST(SolidRecords, ARootTreeSortsTheSelectedRecords) {
    Cells square = tov_test::Polyline(tov_test::Square(0, 0, 1), true, {1, 4});
    Cells box = tov_test::Box(kLo, kHi, {1, 5});
    Cells unselected = tov_test::Polyline(tov_test::Square(5, 5, 1), true);
    Cells face = tov_test::Polyline3D({{5, 5, 0}, {6, 5, 0}, {6, 6, 0}});
    for (Cells* r : {&square, &box, &face}) SetCellU8(&(*r)[0], kCellFlag, kFlagSelected);
    // With a second bit set the flag byte is no longer exactly 1, so this record must be passed
    // over.
    SetCellU8(&unselected[0], kCellFlag, kFlagSelected | kFlagTaken);
    const Cells run = tov_test::Run(tov_test::Join({square, unselected, box, face}));

    // The count of 100 is larger than the number of records; the end cell stops the walk first.
    const TovNodePtr<CWNGShikiTov> root(MakeRootForTov(run.data(), 100));
    EXPECT_STREQ(root->GetName().GetString(), TovText::kRootName);
    CWNGShikiTov* part2d = root->GetTov2DOrg();
    CWNGShikiTov* part3d = root->GetTov3D();
    CWNGDrawingTov* figure = root->GetTov2D();
    ASSERT_TRUE(part2d && part3d && figure);
    EXPECT_STREQ(part2d->GetName().GetString(), TovText::kPart2D);
    EXPECT_STREQ(part3d->GetName().GetString(), TovText::kPart3D);
    EXPECT_STREQ(figure->GetName().GetString(), TovText::kPart2D);
    EXPECT_EQ(figure->getFoundation(), WNGKind::kCanvas);
    // The 2D figure can be looked up from a part of the tree as well as from its root.
    EXPECT_EQ(part3d->GetTov2D(), figure);

    const std::vector<CWNGDrawingTov*> figures = wng_walk::Children<CWNGDrawingTov>(figure);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]->GetAttr().GetColor(), 4);
    const std::vector<CWNGBodyTov*> bodies = wng_walk::Children<CWNGBodyTov>(part3d);
    // The box precedes the face in the run, yet the body for loose faces comes first.
    ASSERT_EQ(bodies.size(), 2u);  // the loose face's body first, then the box
    EXPECT_EQ(wng_walk::ChildCount(bodies[0]), 1);
    EXPECT_EQ(bodies[1]->GetAttr().GetColor(), 5);

    // Only the first two records are looked at.
    const TovNodePtr<CWNGShikiTov> first_two(MakeRootForTov(run.data(), 2));
    EXPECT_EQ(wng_walk::ChildCount(first_two->GetTov2D()), 1);
    EXPECT_EQ(wng_walk::ChildCount(first_two->GetTov3D()), 0);
}

TEST(SolidRecords, ARootTreeOfNoRecordsHasEmptyParts) {
    const Cells run = tov_test::Run({});
    const TovNodePtr<CWNGShikiTov> root(MakeRootForTov(run.data(), 0));
    // The two children are the 2D and the 3D part; the 2D figure exists too, although it is empty.
    EXPECT_EQ(wng_walk::ChildCount(root.get()), 2);
    EXPECT_EQ(root->GetTov3D()->getChld(), nullptr);
    ASSERT_NE(root->GetTov2D(), nullptr);
    EXPECT_EQ(root->GetTov2D()->getChld(), nullptr);
    EXPECT_EQ(GetTovAttribute(root.get())->IsDefault(), 1);
}

}  // namespace
