// The booleans of the solid-engine interface against the solid engine's own
// booleans on the same shapes: each Solidlink benchmark takes engine record
// runs through MakeBoolean (records to nodes, the boolean, the result back
// to records), its Direct twin runs the same boolean on nodes built
// beforehand.  The ratio of their times is the cost of the conversions (aim:
// at most 1.1).  The shapes are those of the planar and solid boolean
// benchmarks: two random 1,000-vertex stars, two 64-sided cylinders.  A
// third benchmark turns 100,000 circle records into chords.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/bench_shapes.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_solids.h"
#include "solidlink/boolean/tov_boolean.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/testing/tov_test_records.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

using tov_test::Cells;

std::vector<tov_test::P2> StarPoints(std::mt19937& rng, double cx, double cy) {
    std::vector<tov_test::P2> out;
    for (const bench_shapes::Point2& p : bench_shapes::Star(rng, 1000, cx, cy)) out.push_back({p.x, p.y});
    return out;
}

struct Stars {
    Cells a, b;
};

Stars StarRecords() {
    std::mt19937 rng(1);
    Stars s;
    s.a = tov_test::Run(tov_test::Polyline(StarPoints(rng, 0, 0), true));
    s.b = tov_test::Run(tov_test::Polyline(StarPoints(rng, 400, 300), true));
    return s;
}

std::unique_ptr<CWNGDrawing> StarFigure(const std::vector<tov_test::P2>& points) {
    auto p = std::make_unique<CWNGDrawing>(0x884);
    for (const tov_test::P2& q : points) p->AddNode(XY{q.x, q.y});
    p->SetDirection();
    return p;
}

void BM_SolidlinkStars(benchmark::State& state) {
    const Stars s = StarRecords();
    const int kind = static_cast<int>(state.range(0));
    double area = 0;
    for (auto _ : state) {
        const TovAreaPtr r(MakeBoolean(s.a.data(), kind, s.b.data()));
        area = r ? tov_test::PlanarArea(r.get(), GetDataSize(r.get())) : 0.0;
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_SolidlinkStars)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DirectStars(benchmark::State& state) {
    std::mt19937 rng(1);
    const auto a = StarFigure(StarPoints(rng, 0, 0));
    const auto b = StarFigure(StarPoints(rng, 400, 300));
    const Boolean kind = static_cast<Boolean>(state.range(0));
    double area = 0;
    for (auto _ : state) {
        const std::unique_ptr<CWNGFoundation> r(a->BooleanOperation(kind, b.get(), 1));
        area = r ? static_cast<CWNGDrawing*>(r.get())->GetArea() : 0.0;
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_DirectStars)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// A cylinder of radius 1 and height 2 about (x, 0), from z0: its faces as
// a closed package of polyline3d records, or as a body.
wng_test::Shape CylinderShape(double x, double z0) {
    std::vector<XY> rim;
    for (const bench_shapes::Point2& p : bench_shapes::RegularPolygon(x, 0, 1, 64)) rim.push_back(XY{p.x, p.y});
    return wng_test::Prism({rim}, z0, z0 + 2);
}

Cells CylinderRecords(double x, double z0) {
    const wng_test::Shape shape = CylinderShape(x, z0);
    Cells faces;
    for (const auto& face : shape.faces) {
        std::vector<tov_test::P3> loop;
        for (int i : face[0]) loop.push_back({shape.points[i].x, shape.points[i].y, shape.points[i].z});
        const Cells c = tov_test::Polyline3D(loop);
        faces.insert(faces.end(), c.begin(), c.end());
    }
    return tov_test::Run(tov_test::Package(3, faces));
}

void BM_SolidlinkCylinders(benchmark::State& state) {
    const Cells a = CylinderRecords(0, 0);
    const Cells b = CylinderRecords(1, 0.5);
    double volume = 0;
    for (auto _ : state) {
        const TovAreaPtr r(MakeBoolean(a.data(), 0, b.data()));
        volume = r ? tov_test::Volume(r.get(), GetDataSize(r.get())) : 0.0;
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_SolidlinkCylinders)->Unit(benchmark::kMillisecond);

void BM_DirectCylinders(benchmark::State& state) {
    CWNGBody a, b;
    wng_test::Build(&a, CylinderShape(0, 0));
    wng_test::Build(&b, CylinderShape(1, 0.5));
    a.SetCondition();
    b.SetCondition();
    double volume = 0;
    for (auto _ : state) {
        const std::unique_ptr<CWNGFoundation> r(a.BooleanOperation(BooleanUnion, &b, 1));
        const CWNGArray<CWNGBody> bodies(r.get(), 0x1000);
        volume = 0;
        for (int i = 0; i < bodies.count; ++i) volume += bodies.items[i]->GetCapacity();
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_DirectCylinders)->Unit(benchmark::kMillisecond);

// 100,000 selected circles of radius 50 (16 chords each) into the 2D
// figure of a root tree.
void BM_CirclesToChords(benchmark::State& state) {
    Cells run;
    for (int i = 0; i < 100000; ++i) {
        Cells c = tov_test::Circle({(i % 300) * 120.0, (i / 300) * 120.0}, 50);
        SetCellU8(&c[0], kCellFlag, kFlagSelected);
        run.insert(run.end(), c.begin(), c.end());
    }
    run = tov_test::Run(run);
    long nodes = 0;
    for (auto _ : state) {
        const TovNodePtr<CWNGShikiTov> root(MakeRootForTov(run.data(), 100000));
        nodes = root->GetTov2D()->CountTree();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_CirclesToChords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
