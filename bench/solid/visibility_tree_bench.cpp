// The visibility tree of the solid engine on two scenes: the 10 x 10 grid
// of overlapping unit boxes (600 faces) and a 10 x 10 grid of 64-sided
// prisms (6,600 faces).  Three stages are timed apart: building the tree
// (faces sorted, partitioned and divided), the visibility of every node
// from an eye, and the back-to-front walk a hidden-surface drawing makes.
// Counters: the scene's faces, the pieces the divisions added, the faces
// the walk paints.  The OpenCASCADE twin (visibility_tree_occt_bench.cpp)
// computes the visible edges of the same polyhedra from the same eye: a
// different product, so the ratio is only indicative.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_shapes.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/view/view_eye.h"
#include "solid/visibility/visibility_tree.h"

namespace {

std::unique_ptr<CWNGShiki> Scene(const std::vector<bench_shapes::PrismShape>& shapes) {
    auto scene = std::make_unique<CWNGShiki>();
    for (const bench_shapes::PrismShape& s : shapes) {
        std::vector<XY> rim;
        for (const bench_shapes::Point2& p : s.rim) rim.push_back(XY{p.x, p.y});
        CWNGBody* body = scene->AddObject(CCoodinate());
        wng_test::Build(body, wng_test::Prism({rim}, s.z0, s.z1));
    }
    return scene;
}

CEye ViewOf(const std::vector<bench_shapes::PrismShape>& shapes) {
    const bench_shapes::View v = bench_shapes::VisibilityView(shapes);
    CEye eye;
    eye.setEyeViewAndGaze(CVector(v.eye[0], v.eye[1], v.eye[2]), CVector(v.gaze[0], v.gaze[1], v.gaze[2]));
    return eye;
}

CWNGBinary* Next(const CWNGBinary* n) {
    CWNGBinary* f = n->getFRNT();
    return f != n->getROOT() ? f : nullptr;
}

// The faces turned to the eye, back to front; returns how many.
int WalkBackToFront(CWNGBinary* root) {
    struct Item {
        CWNGBinary* node;
        bool paint;
    };
    std::vector<Item> stack{{root->getREAR(), false}};
    int painted = 0;
    while (!stack.empty()) {
        const Item it = stack.back();
        stack.pop_back();
        CWNGBinary* n = it.node;
        if (!n) continue;
        if (it.paint) {
            if (n->getVisibility() == CWNGBinary::kFront) {
                n->setUsed();
                ++painted;
            }
            continue;
        }
        const bool eye_in_front = n->getVisibility() != CWNGBinary::kBack;
        CWNGBinary* first = eye_in_front ? n->getREAR() : Next(n);
        CWNGBinary* last = eye_in_front ? Next(n) : n->getREAR();
        stack.push_back({last, false});
        stack.push_back({n, true});
        stack.push_back({first, false});
    }
    return painted;
}

std::vector<bench_shapes::PrismShape> ShapesOf(int scene) {
    return scene == 0 ? bench_shapes::BoxGridShapes() : bench_shapes::PrismGridShapes();
}

void BM_VisibilityTreeBuild(benchmark::State& state) {
    const auto shapes = ShapesOf(static_cast<int>(state.range(0)));
    const std::unique_ptr<CWNGShiki> original = Scene(shapes);
    const int faces = wng_test::Faces(original.get());
    int pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CWNGShiki> scene(original->copy());
        auto root = std::make_unique<CWNGBinary>();
        state.ResumeTiming();
        pieces = root->MakeBinaryTree(scene.get(), nullptr);
        state.PauseTiming();
        root.reset();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["faces"] = faces;
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_VisibilityTreeBuild)->Arg(0)->Arg(1)->ArgName("prisms")->Unit(benchmark::kMillisecond)->Iterations(1);

// A built tree of the scene and the eye it is seen from.
struct BuiltScene {
    std::unique_ptr<CWNGShiki> scene;
    CWNGBinary root;
    int faces = 0;
    int pieces = 0;
    CEye eye;

    // (An eye's assignment leaves its frame: the eye is copy-constructed.)
    explicit BuiltScene(int which) : scene(Scene(ShapesOf(which))), eye(ViewOf(ShapesOf(which))) {
        faces = wng_test::Faces(scene.get());
        pieces = root.MakeBinaryTree(scene.get(), nullptr);
    }
};

void BM_VisibilityTreeVisibility(benchmark::State& state) {
    BuiltScene built(static_cast<int>(state.range(0)));
    for (auto _ : state) built.root.InitializeForVisualize(&built.eye);
    state.counters["faces"] = built.faces;
    state.counters["pieces"] = built.pieces;
}
BENCHMARK(BM_VisibilityTreeVisibility)->Arg(0)->Arg(1)->ArgName("prisms")->Unit(benchmark::kMillisecond);

void BM_VisibilityTreeWalk(benchmark::State& state) {
    BuiltScene built(static_cast<int>(state.range(0)));
    built.root.InitializeForVisualize(&built.eye);
    int painted = 0;
    for (auto _ : state) painted = WalkBackToFront(&built.root);
    state.counters["faces"] = built.faces;
    state.counters["pieces"] = built.pieces;
    state.counters["painted"] = painted;
}
BENCHMARK(BM_VisibilityTreeWalk)->Arg(0)->Arg(1)->ArgName("prisms")->Unit(benchmark::kMillisecond);

}  // namespace
