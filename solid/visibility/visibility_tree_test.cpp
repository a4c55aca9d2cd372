// The visibility tree: building, sorting, visibility from eyes, use marks,
// adding and removing bodies, progress and cancel.
#include "solid/visibility/visibility_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "solid/testing/wng_test_solids.h"
#include "solid/view/eye_kinds.h"
#include "solid/visibility/process_control.h"
#include "solid/visibility/visibility_test_support.h"

namespace {

using visibility_test::Next;
using visibility_test::Nodes;
using wng_test::Shape;

// A body of flat faces given as rims of 3D points (counter-clockwise about
// their normals); each face gets its own vertices.
std::unique_ptr<CWNGBody> Sheets(const std::vector<std::vector<CVector>>& rims) {
    // Every rim gets fresh vertices even where points coincide, so neighbouring sheets share
    // neither vertices nor edges.
    Shape s;
    for (const auto& rim : rims) {
        std::vector<int> loop;
        for (const CVector& p : rim) {
            // The index is taken before the point is appended: the first square gets 0 to 3, the
            // second 4 to 7.
            loop.push_back(static_cast<int>(s.points.size()));
            s.points.push_back(p);
        }
        s.faces.push_back({loop});
    }
    return wng_test::MakeBody(s, false);
}

// A square of side a at height z, facing up, its lower left corner at (x, y).
std::vector<CVector> VisibilityTreeSquare(double x, double y, double z, double a) {
    // The corners run counter-clockwise seen from +z, which makes +z the normal; reversing them
    // would swap front and rear in the tests below.
    return {CVector(x, y, z), CVector(x + a, y, z), CVector(x + a, y + a, z), CVector(x, y + a, z)};
}

// MakeBinaryTree returns how many faces the cutting added, not how many nodes there are, hence 0
// here beside a CountTree of 1. The root carries no face and is not counted; the first real node
// hangs at its getREAR.
TEST(VisibilityTree, OneFace) {
    auto body = Sheets({VisibilityTreeSquare(0, 0, 0, 1)});
    // The tree is declared after the body and so is destroyed before it; its nodes point at the
    // body's faces.
    CWNGBinary root;
    EXPECT_EQ(root.MakeBinaryTree(body.get(), nullptr), 0);
    ASSERT_TRUE(root.getREAR());
    EXPECT_EQ(root.getREAR()->getFace(), body->getChldFace());
    EXPECT_EQ(root.CountTree(), 1);
    EXPECT_EQ(root.getFace(), nullptr);
}

// The areas are 1 and 9. The large face lies at z = 1 and faces up, so the small one at z = 0 is
// on its rear side and must hang under getREAR, with nothing following the large one in its list.
TEST(VisibilityTree, SmallerFaceBehindALargerOne) {
    // The small face comes first in the scene; the sort puts the large one
    // first, and the small one lies behind its plane.
    auto body = Sheets({VisibilityTreeSquare(0, 0, 0, 1), VisibilityTreeSquare(-1, -1, 1, 3)});
    CWNGFace* small = body->getChldFace();
    CWNGFace* large = small->getForeFace();
    CWNGBinary root;
    root.MakeBinaryTree(body.get(), nullptr);
    CWNGBinary* first = root.getREAR();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getFace(), large);
    EXPECT_EQ(Next(first), nullptr);
    ASSERT_TRUE(first->getREAR());
    EXPECT_EQ(first->getREAR()->getFace(), small);
    EXPECT_EQ(root.CountTree(), 2);
    // Navigation.
    EXPECT_EQ(first->getREAR()->getRVRS(), first);
    EXPECT_EQ(first->getRVRS(), &root);
    // A node that stands alone in its list is its own getROOT, while getRVRS leads up to the node
    // it hangs from.
    EXPECT_EQ(first->getREAR()->getROOT(), first->getREAR());
    EXPECT_EQ(first->haveREAR(), 1);
    EXPECT_EQ(first->haveFRNT(), 0);
    // haveREAR takes the use mark into account: the same rear node gives 1 while unused and 0 once
    // it is marked.
    first->getREAR()->setUsed();
    EXPECT_EQ(first->haveREAR(), 0);
}

// The wall's area is 16 and the floor's 2.25, so the wall is sorted first and its plane does the
// cutting. The floor spans x from -1 to 0.5 and is 1.5 deep, which gives 1 * 1.5 = 1.5 behind the
// wall and 0.5 * 1.5 = 0.75 in front.
TEST(VisibilityTree, ACrossingFaceIsDividedIntoOnePieceOnEachSide) {
    // A wall in the plane x = 0 facing +x, and a smaller floor across it.
    auto body = Sheets({{CVector(0, -2, -2), CVector(0, 2, -2), CVector(0, 2, 2), CVector(0, -2, 2)},
                        VisibilityTreeSquare(-1, -0.5, 0, 1.5)});
    // Measured before the build, because the build divides the faces of the body itself: the body
    // goes from two faces to three.
    const double area = visibility_test::TotalArea(body.get());
    CWNGBinary root;
    EXPECT_EQ(root.MakeBinaryTree(body.get(), nullptr), 1);
    EXPECT_EQ(root.CountTree(), 3);
    EXPECT_EQ(wng_test::Faces(body.get()), 3);
    EXPECT_NEAR(visibility_test::TotalArea(body.get()), area, 1e-12);
    CWNGBinary* wall = root.getREAR();
    // The piece behind the wall hangs below it, and the piece in front follows it in the same
    // list.
    ASSERT_TRUE(wall && wall->getREAR() && Next(wall));
    EXPECT_NEAR(wall->getREAR()->getFace()->CaliculateArea(), 1.5, 1e-12);  // x from -1 to 0
    EXPECT_NEAR(Next(wall)->getFace()->CaliculateArea(), 0.75, 1e-12);      // x from 0 to 0.5
    EXPECT_TRUE(visibility_test::Partitioned(&root));
}

// The number of faces varies from a single one to 37, so that short and longer lists both go
// through the sort. The fixed seed makes every run use the same sides.
TEST(VisibilityTree, SortByAreaLargestFirst) {
    std::mt19937 rng(5);
    for (int count : {1, 2, 9, 10, 12, 13, 14, 20, 37}) {
        // Coplanar squares side by side: all stay in the top-level list, in
        // the order of the sort.
        std::vector<double> sides;
        // Sides stay below 0.9 while the squares start 1 apart, so no two of them touch or
        // overlap.
        std::uniform_real_distribution<double> side(0.1, 0.9);
        for (int i = 0; i < count; ++i) sides.push_back(side(rng));
        std::vector<std::vector<CVector>> rims;
        for (int i = 0; i < count; ++i) rims.push_back(VisibilityTreeSquare(i, 0, 0, sides[static_cast<std::size_t>(i)]));
        auto body = Sheets(rims);
        CWNGBinary root;
        root.MakeBinaryTree(body.get(), nullptr);
        std::vector<double> areas;
        for (CWNGBinary* n = root.getREAR(); n; n = Next(n)) areas.push_back(n->getFace()->GetArea());
        ASSERT_EQ(static_cast<int>(areas.size()), count);
        // Read backwards the areas must not fall, which means largest first from the front; equal
        // neighbours would pass.
        EXPECT_TRUE(std::is_sorted(areas.rbegin(), areas.rend())) << count;

        // A list already sorted keeps its order.
        std::sort(sides.rbegin(), sides.rend());
        // Sorting through reverse iterators leaves the largest side first, so the new body's faces
        // are already in the order the tree wants.
        rims.clear();
        for (int i = 0; i < count; ++i) rims.push_back(VisibilityTreeSquare(i, 0, 0, sides[static_cast<std::size_t>(i)]));
        auto sorted = Sheets(rims);
        CWNGBinary again;
        again.MakeBinaryTree(sorted.get(), nullptr);
        // Nodes and faces are walked in step. This works because coplanar squares are never cut,
        // so the body keeps exactly the faces it was given.
        CWNGFace* f = sorted->getChldFace();
        for (CWNGBinary* n = again.getREAR(); n; n = Next(n), f = f->getForeFace()) ASSERT_EQ(n->getFace(), f);
    }
}

// The expected values are 1 for a face seen from its front, 2 for one seen from behind and 136 for
// undecided. The square faces +z, so the sign of the eye's z settles each row.
TEST(VisibilityTree, VisibilityFromEyes) {
    auto body = Sheets({VisibilityTreeSquare(-1, -1, 0, 2)});  // facing +z
    CWNGBinary root;
    root.MakeBinaryTree(body.get(), nullptr);
    CWNGBinary* node = root.getREAR();
    struct Row {
        std::unique_ptr<CEye> eye;
        CVector at;
        int want;
    };
    std::vector<Row> rows;
    rows.push_back({std::make_unique<CEye>(), CVector(3, 1, 5), 1});
    rows.push_back({std::make_unique<CEye>(), CVector(3, 1, -5), 2});
    rows.push_back({std::make_unique<CEyeIsometric>(), CVector(3, 1, 5), 1});
    rows.push_back({std::make_unique<CEyeOblique>(), CVector(3, 1, -5), 2});
    // These two eyes are 30 away but only 0.5 above or below the plane, so a flat viewing angle
    // must still give a clear side.
    rows.push_back({std::make_unique<CEyePerspective>(), CVector(30, 0, 0.5), 1});
    rows.push_back({std::make_unique<CEyePerspective>(), CVector(30, 0, -0.5), 2});
    rows.push_back({std::make_unique<CEyeSphere>(), CVector(0, 0, 3), 1});
    for (Row& r : rows) {
        r.eye->setEyeViewAndGaze(r.at, CVector(0, 0, 0));
        EXPECT_EQ(node->setVisibility(r.eye.get()), r.want) << r.eye->getProjectionType();
    }
    // A central eye in the face's own plane origin cannot tell.
    CEyePerspective inside;
    // moveBothPoint takes an offset, so the difference of the two origins brings the eye exactly
    // onto the plane's origin.
    inside.moveBothPoint(node->getFace()->GetPlane().GetOrigin() - inside.GetOrigin());
    EXPECT_EQ(node->setVisibility(&inside), 136);
    // The root has no face to judge and a null eye gives no direction; both answer 136 instead of
    // failing.
    EXPECT_EQ(root.setVisibility(rows[0].eye.get()), 136);
    EXPECT_EQ(node->setVisibility(nullptr), 136);
    // A definite value is set first, since otherwise the reset could not be told from a call that
    // does nothing.
    node->setVisibility(rows[0].eye.get());
    node->resetVisibility();
    EXPECT_EQ(node->getVisibility(), 136);
}

TEST(VisibilityTree, UseMarks) {
    std::mt19937 rng(2);
    auto scene = visibility_test::RandomScene(rng, 4);
    // The second member of the group is the one to be found by name.
    CWNGBody* named = dynamic_cast<CWNGBody*>(scene->getChld()->getForeLink());
    named->SetName("wall-3");
    CWNGBinary root;
    root.MakeBinaryTree(scene.get(), nullptr);
    CEye eye;
    eye.setEyeViewAndGaze(CVector(20, -30, 25), CVector(4, 4, 1));
    // All marks are set to 1 first, so that the zeros after InitializeForVisualize prove that it
    // cleared them. The same call also gives each node a visibility for the eye.
    root.InitializeUseStatus(1);
    for (CWNGBinary* n : Nodes(&root)) ASSERT_EQ(n->isUsed(), 1);
    root.InitializeForVisualize(&eye);
    for (CWNGBinary* n : Nodes(&root)) {
        ASSERT_EQ(n->isUsed(), 0);
        ASSERT_NE(n->getVisibility(), 136);
    }
    root.InitializeUseStatus(7);  // not a use word: ignored
    for (CWNGBinary* n : Nodes(&root)) ASSERT_EQ(n->isUsed(), 0);
    // The body is called "wall-3" and the call passes "wall", so part of the name is enough for a
    // match.
    root.SetUseStatusByName(1, "wall");
    int marked = 0;
    for (CWNGBinary* n : Nodes(&root)) {
        const bool of_named = n->getFace()->getPrntBody() == named;
        EXPECT_EQ(n->isUsed(), of_named ? 1 : 0);
        marked += n->isUsed();
    }
    // The faces are counted after the build, so pieces cut from the named body's faces are
    // included and must be marked too.
    EXPECT_EQ(marked, wng_test::Faces(named));
}

// Compares two independent ways of drawing the same scene: painting the tree's faces from back to
// front, and a z-buffer that knows nothing of the tree. A wrong order in the tree shows up as
// pixels with different face ids.
TEST(VisibilityTree, RandomScenesArePartitionedAndPaintLikeAZBuffer) {
    std::mt19937 rng(20240611);
    for (int scene_number = 0; scene_number < 12; ++scene_number) {
        SCOPED_TRACE(testing::Message() << "scene " << scene_number);
        auto scene = visibility_test::RandomScene(rng, 3 + scene_number % 5);
        const int faces = visibility_test::NameFaces(scene.get());
        const double area = visibility_test::TotalArea(scene.get());
        // Copied after the faces are named and before the build, which cuts the faces of scene;
        // the z-buffer needs the undivided ones.
        std::unique_ptr<CWNGShiki> untouched(scene->copy());

        CWNGBinary root;
        const int added = root.MakeBinaryTree(scene.get(), nullptr);
        // Each cut turns one face into two, so nodes and faces both grow by exactly the returned
        // number.
        EXPECT_EQ(root.CountTree(), faces + added);
        EXPECT_EQ(wng_test::Faces(scene.get()), faces + added);
        // New vertices are rounded to the vector tolerance.
        EXPECT_NEAR(visibility_test::TotalArea(scene.get()), area, 1e-5 * area);
        EXPECT_TRUE(visibility_test::HoldsEachFaceOnce(&root, scene.get()));
        EXPECT_TRUE(visibility_test::Partitioned(&root));

        std::uniform_real_distribution<double> around(-40.0, 40.0);
        for (int view = 0; view < 3; ++view) {
            CEye eye;
            // The absolute value plus 5 keeps the eye between z = 5 and z = 45, above the point it
            // looks at.
            eye.setEyeViewAndGaze(CVector(around(rng), around(rng), std::fabs(around(rng)) + 5.0), CVector(4, 4, 1));
            // Needed again for each view, since visibility belongs to one eye and the use marks
            // must start cleared.
            root.InitializeForVisualize(&eye);
            // Both rasters are set up from the same eye, scene and size, so their pixels can be
            // compared one by one.
            visibility_test::Raster painted = visibility_test::EmptyRaster(eye, untouched.get(), 48);
            visibility_test::PaintBackToFront(eye, &root, painted);
            const visibility_test::Raster zbuffer = visibility_test::ZBuffer(eye, untouched.get(), 48);
            const int covered = static_cast<int>(std::count_if(zbuffer.ids.begin(), zbuffer.ids.end(), [](int id) { return id >= 0; }));
            // Two empty pictures would agree as well; this makes sure that there is something to
            // compare.
            EXPECT_GT(covered, 100);
            EXPECT_EQ(visibility_test::DifferencesOffEdges(painted, zbuffer), 0) << "view " << view;
        }
    }
}

// A controller whose progress window cancels at its k-th message.
struct CancellingWindow {
    CProcessControle progress;
    int notes = 0;
    std::vector<std::string> titles;
    int last_total = 0;
    // The count is raised before it is compared, so 1 cancels at the first message and -1 never
    // matches.
    explicit CancellingWindow(int cancel_at) {
        // Only the address of this variable is used, as a window handle that is not null.
        static int window;
        progress.SetDialogID(&window, 0x400);
        // The callback holds this, so the object must stay where it was constructed; a copy or a
        // moved object would still report to the old one.
        progress.SetProgressNotify([this, cancel_at](void*, unsigned) {
            ++notes;
            titles.emplace_back(static_cast<const char*>(progress.GetTitle(1)));
            last_total = progress.GetTotal(1);
            if (notes == cancel_at) progress.SetCancel();
        });
    }
};

TEST(VisibilityTree, ProgressCountsEveryNodeAndCancelLeavesAValidTree) {
    std::mt19937 rng(9);
    auto full_scene = visibility_test::RandomScene(rng, 6);
    std::unique_ptr<CWNGShiki> copy(full_scene->copy());
    const int faces = visibility_test::NameFaces(full_scene.get());

    CancellingWindow never(-1);
    CWNGBinary root;
    const int added = root.MakeBinaryTree(full_scene.get(), &never.progress);
    // The build must close the progress level it opened, leaving the controller at depth 0.
    EXPECT_EQ(never.progress.GetDepth(), 0);
    // One step per node and one for the root; the total grew by the pieces.
    EXPECT_EQ(never.notes, faces + added + 1);
    EXPECT_EQ(never.last_total, faces + added);
    // 隠面処理用リストの作成
    const std::string title = "\x89\x42\x96\xca\x8f\x88\x97\x9d\x97\x70\x83\x8a\x83\x58\x83\x67\x82\xcc\x8d\xec\x90\xac";
    EXPECT_TRUE(std::all_of(never.titles.begin(), never.titles.end(), [&](const std::string& t) { return t == title; }));
    // Without at least one cut, the growing total above and the limit on pieces below would show
    // nothing.
    ASSERT_GT(added, 0);

    // Every k must be smaller than the number of messages of the full run, or the window would
    // never cancel.
    for (int k : {1, 2, 5, 20}) {
        // Each round needs a fresh copy, as even a cancelled build may have divided faces.
        std::unique_ptr<CWNGShiki> scene(copy->copy());
        const int before = visibility_test::NameFaces(scene.get());
        const double area = visibility_test::TotalArea(scene.get());
        CancellingWindow window(k);
        CWNGBinary tree;
        const int pieces = tree.MakeBinaryTree(scene.get(), &window.progress);
        // No further message may arrive after the cancel. The faces not yet sorted in must still
        // end up in the tree, each exactly once, which the checks below confirm.
        EXPECT_EQ(window.notes, k);
        EXPECT_EQ(window.progress.IsCancel(), 1);
        EXPECT_EQ(tree.CountTree(), before + pieces);
        EXPECT_TRUE(visibility_test::HoldsEachFaceOnce(&tree, scene.get()));
        // New vertices are rounded to the vector tolerance.
        EXPECT_NEAR(visibility_test::TotalArea(scene.get()), area, 1e-5 * area);
        EXPECT_LE(pieces, added);
    }
}

// The tree is compared as text before and after, so the extra body may leave no trace in the nodes
// that were there first.
TEST(VisibilityTree, AddingThenRemovingABodyRestoresTheTree) {
    std::mt19937 rng(31);
    for (int round = 0; round < 6; ++round) {
        auto scene = visibility_test::RandomScene(rng, 4);
        visibility_test::NameFaces(scene.get());
        CWNGBinary root;
        root.MakeBinaryTree(scene.get(), nullptr);
        CEye eye;
        eye.setEyeViewAndGaze(CVector(10, -20, 15), CVector(4, 4, 1));
        root.InitializeForVisualize(&eye);
        const std::string before = visibility_test::Dump(&root);
        const int nodes = root.CountTree();

        // A box through the middle of the scene, crossing several faces.
        auto extra = wng_test::MakeBody(wng_test::Box(2.3, 2.1, 0.4, 6.7, 5.9, 2.6));
        const int added = root.makeAdditionalBrunch(extra.get());
        // Unlike MakeBinaryTree, this returns all nodes added. The box's faces are counted after
        // the call, so pieces cut from them are included, while the scene's own nodes stay
        // undivided.
        EXPECT_EQ(added, wng_test::Faces(extra.get()));
        EXPECT_EQ(root.CountTree(), nodes + added);
        EXPECT_EQ(root.haveAdditionalBrunch(extra.get()), 1);
        EXPECT_TRUE(visibility_test::Partitioned(&root));

        // The nodes must go before extra does at the end of the round, since they point at its
        // faces.
        root.deleteAdditionalBrunch(extra.get());
        EXPECT_EQ(root.haveAdditionalBrunch(extra.get()), 0);
        EXPECT_EQ(visibility_test::Dump(&root), before) << "round " << round;
    }
}

// No face plane of a cube passes through another of its faces, so nothing is cut and six faces
// give six nodes. Removing them leaves the bare root, which counts as 0.
TEST(VisibilityTree, AddingToAnEmptyTree) {
    auto body = wng_test::MakeBody(wng_test::UnitCube());
    CWNGBinary root;
    EXPECT_EQ(root.makeAdditionalBrunch(body.get()), 6);
    EXPECT_EQ(root.CountTree(), 6);
    EXPECT_TRUE(visibility_test::Partitioned(&root));
    root.deleteAdditionalBrunch(body.get());
    EXPECT_EQ(root.CountTree(), 0);
}

TEST(VisibilityTree, CopiesCarryTheWholeTree) {
    std::mt19937 rng(4);
    auto scene = visibility_test::RandomScene(rng, 3);
    CWNGBinary root;
    root.MakeBinaryTree(scene.get(), nullptr);
    CEye eye;
    // Gives the nodes a visibility other than the undecided 136 before copying.
    root.InitializeForVisualize(&eye);
    std::unique_ptr<CWNGBinary> copy(root.copy());
    EXPECT_EQ(visibility_test::Dump(copy.get()), visibility_test::Dump(&root));
    EXPECT_EQ(copy->CountTree(), root.CountTree());
}

}  // namespace
