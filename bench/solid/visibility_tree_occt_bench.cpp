// OpenCASCADE twins of the visibility tree benchmarks: hidden-line removal
// of the same polyhedra (the 10 x 10 box grid and the 10 x 10 grid of
// 64-sided prisms) from the same eye, once with the polygonal algorithm
// after meshing (HLRBRep_PolyAlgo after BRepMesh_IncrementalMesh) and once
// with the exact one (HLRBRep_Algo).  They compute the visible edges, the
// tree a painting order: compare the times with BM_VisibilityTreeBuild and
// BM_VisibilityTreeWalk for an indicative ratio only.  Built only when
// OpenCASCADE's modelling libraries are installed.
#include <benchmark/benchmark.h>

#include <vector>

#include <BRepMesh_IncrementalMesh.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <HLRBRep_PolyHLRToShape.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "bench/bench_shapes.h"
#include "bench/solid/occt_shapes.h"

namespace {

std::vector<bench_shapes::PrismShape> ShapesOf(int scene) {
    return scene == 0 ? bench_shapes::BoxGridShapes() : bench_shapes::PrismGridShapes();
}

std::vector<TopoDS_Shape> Solids(const std::vector<bench_shapes::PrismShape>& shapes) {
    std::vector<TopoDS_Shape> solids;
    for (const bench_shapes::PrismShape& s : shapes) solids.push_back(occt_shapes::Prism(s));
    return solids;
}

// A parallel projection looking from the benchmark eye to its gaze point.
HLRAlgo_Projector ProjectorOf(const std::vector<bench_shapes::PrismShape>& shapes) {
    const bench_shapes::View v = bench_shapes::VisibilityView(shapes);
    const gp_Dir towards_eye(v.eye[0] - v.gaze[0], v.eye[1] - v.gaze[1], v.eye[2] - v.gaze[2]);
    return HLRAlgo_Projector(gp_Ax2(gp_Pnt(v.gaze[0], v.gaze[1], v.gaze[2]), towards_eye));
}

int Count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
    int n = 0;
    if (s.IsNull()) return 0;
    for (TopExp_Explorer e(s, kind); e.More(); e.Next()) ++n;
    return n;
}

int Faces(const std::vector<TopoDS_Shape>& solids) {
    int n = 0;
    for (const TopoDS_Shape& s : solids) n += Count(s, TopAbs_FACE);
    return n;
}

void BM_OcctPolyHiddenLines(benchmark::State& state) {
    const auto shapes = ShapesOf(static_cast<int>(state.range(0)));
    const std::vector<TopoDS_Shape> solids = Solids(shapes);
    for (const TopoDS_Shape& s : solids) BRepMesh_IncrementalMesh mesh(s, 0.01);
    const HLRAlgo_Projector projector = ProjectorOf(shapes);
    int visible = 0;
    for (auto _ : state) {
        Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo();
        for (const TopoDS_Shape& s : solids) algo->Load(s);
        algo->Projector(projector);
        algo->Update();
        HLRBRep_PolyHLRToShape result;
        result.Update(algo);
        visible = Count(result.VCompound(), TopAbs_EDGE) + Count(result.OutLineVCompound(), TopAbs_EDGE);
    }
    state.counters["faces"] = Faces(solids);
    state.counters["visible_edges"] = visible;
}
BENCHMARK(BM_OcctPolyHiddenLines)->Arg(0)->Arg(1)->ArgName("prisms")->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OcctExactHiddenLines(benchmark::State& state) {
    const auto shapes = ShapesOf(static_cast<int>(state.range(0)));
    const std::vector<TopoDS_Shape> solids = Solids(shapes);
    const HLRAlgo_Projector projector = ProjectorOf(shapes);
    int visible = 0;
    for (auto _ : state) {
        Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
        for (const TopoDS_Shape& s : solids) algo->Add(s);
        algo->Projector(projector);
        algo->Update();
        algo->Hide();
        HLRBRep_HLRToShape result(algo);
        visible = Count(result.VCompound(), TopAbs_EDGE) + Count(result.OutLineVCompound(), TopAbs_EDGE);
    }
    state.counters["faces"] = Faces(solids);
    state.counters["visible_edges"] = visible;
}
BENCHMARK(BM_OcctExactHiddenLines)->Arg(0)->Arg(1)->ArgName("prisms")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
