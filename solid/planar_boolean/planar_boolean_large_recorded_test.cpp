// The planar booleans the benchmarks time give exactly the results they gave
// when these digests were recorded, at the sizes the small recorded cases do
// not reach: two random stars of 250 to 4,000 corners, two long wiggly
// outlines of 250 to 16,000 corners, two regions sharing a boundary of 250
// to 16,000 segments and two groups of 1,000 to 100,000 squares (union,
// intersection, difference).  (The union total of the benchmarks' squares
// is checked against GEOS in planar_union_total_test.cpp.)  A faster search must leave every coordinate bit, the order of
// members, rims and nodes, the direction words and the status word as they
// are.  These take seconds in an optimised build and minutes with the
// sanitizers, so they run in the optimised build only.  The digests are
// those of the rim method, which the overlay is held to in
// planar_overlay_test.cpp: they run with planar::RimBooleansOn.
#include <gtest/gtest.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/process/sanitizer_build.h"
#include "solid/planar_boolean/planar_overlay.h"
#include "solid/testing/planar_boolean_cases.h"

#if QV_ADDRESS_SANITIZER || !defined(__OPTIMIZE__)
#define QV_LARGE_BOOLEANS_SKIPPED 1
#endif

namespace {

const char* const kKind[3] = {"union", "intersection", "difference"};

using LargeRecordedShape = std::vector<bench_shapes::Point2> (*)(std::mt19937&, int, double, double);

// The boolean of kind k of two shapes drawn from one generator seeded 1, the
// second at (bx, by), as the benchmarks draw them.
std::uint64_t PairDigest(LargeRecordedShape shape, int n, double bx, double by, int k) {
    std::mt19937 rng(1);
    const std::unique_ptr<CWNGDrawing> a(planar_cases::PolygonOf(planar_cases::PointsOf(shape(rng, n, 0, 0))));
    const std::unique_ptr<CWNGDrawing> b(planar_cases::PolygonOf(planar_cases::PointsOf(shape(rng, n, bx, by))));
    return planar_cases::BooleanDigest(a.get(), b.get(), k);
}

std::uint64_t SquareGroupsDigest(int n, int k) {
    const bench_shapes::Squares s = bench_shapes::RandomSquares(n);
    CWNGDrawing a(0x886), b(0x886);
    for (const auto& sq : s.a) planar_cases::PolygonOf(planar_cases::PointsOf(sq), &a);
    for (const auto& sq : s.b) planar_cases::PolygonOf(planar_cases::PointsOf(sq), &b);
    return planar_cases::BooleanDigest(&a, &b, k);
}


struct Recorded {
    std::string name;
    std::uint64_t digest;
    std::function<std::uint64_t()> run;
};

// The union, intersection and difference of a pair of figures at each
// size (digest(n, k) makes them and gives the digest of kind k), with their
// digests by size and kind.
template <std::size_t N>
std::vector<Recorded> SizeCases(const std::string& name, const int (&sizes)[N], const std::uint64_t (&digests)[N][3],
                                const std::function<std::uint64_t(int, int)>& digest) {
    std::vector<Recorded> cases;
    for (std::size_t s = 0; s < N; ++s)
        for (int k = 0; k < 3; ++k) {
            const int n = sizes[s];
            cases.push_back({name + " " + std::to_string(n) + " " + kKind[k], digests[s][k], [=] { return digest(n, k); }});
        }
    return cases;
}

// Each case as the engine gives it now, with its time, so that a changed
// digest can be read off the output.
void ExpectRecorded(const std::vector<Recorded>& cases) {
#ifdef QV_LARGE_BOOLEANS_SKIPPED
    (void)cases;
    GTEST_SKIP() << "the large booleans are checked in the optimised build";
#else
    const planar::RimBooleansOn rim;
    for (const Recorded& c : cases) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::uint64_t got = planar_cases::Run(planar_cases::Case{c.name, c.run});
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-34s %016" PRIx64 " %9.1f ms\n", c.name.c_str(), got, ms);
        EXPECT_EQ(got, c.digest) << c.name;
    }
#endif
}

TEST(PlanarBooleanLargeRecorded, Stars) {
    const std::uint64_t digests[3][3] = {
        {0x5d216131cec27630ull, 0x61f35e688c89669aull, 0x0419cc1bb8a1ccd8ull},
        {0x07a8c79bedcbd308ull, 0xb91f528e3654284full, 0x686bbc9f3a0bc27dull},
        {0xc9ade1a398979474ull, 0xb9bb15e0094d270aull, 0x8bcedfe78b787f0full},
    };
    const int sizes[3] = {250, 1000, 4000};
    ExpectRecorded(SizeCases("stars", sizes, digests, [](int n, int k) { return PairDigest(bench_shapes::Star, n, 400, 300, k); }));
}

TEST(PlanarBooleanLargeRecorded, Outlines) {
    const std::uint64_t digests[4][3] = {
        {0x319030a923b9383eull, 0x7f69a0910160fddeull, 0xe70ae235234da9f9ull},
        {0xe720dc65f47f7dcfull, 0x374f1729836b6a90ull, 0x78fa73c2cb999db2ull},
        {0x59fa042a93022502ull, 0x64728c8133040b64ull, 0x9b65d3fa9cb00462ull},
        {0x786b6ff151a3066bull, 0x06d10d31c3025530ull, 0xcf9b0b30a50c0af1ull},
    };
    const int sizes[4] = {250, 1000, 4000, 16000};
    ExpectRecorded(
        SizeCases("outlines", sizes, digests, [](int n, int k) { return PairDigest(bench_shapes::Outline, n, 150, 40, k); }));
}

// Two regions sharing a boundary of n segments, drawn as the benchmarks
// draw them.
std::uint64_t SharedBoundaryDigest(int n, int k) {
    std::mt19937 rng(3);
    const bench_shapes::Pair p = bench_shapes::SharedBoundary(rng, n);
    const std::unique_ptr<CWNGDrawing> a(planar_cases::PolygonOf(planar_cases::PointsOf(p.a)));
    const std::unique_ptr<CWNGDrawing> b(planar_cases::PolygonOf(planar_cases::PointsOf(p.b)));
    return planar_cases::BooleanDigest(a.get(), b.get(), k);
}

TEST(PlanarBooleanLargeRecorded, SharedBoundary) {
    const std::uint64_t digests[4][3] = {
        {0x7963f11e26cee927ull, 0xf7069d6e45abaf6bull, 0xcab574589140b7abull},
        {0x1f6136b1a0938a27ull, 0xf7069d6e45abaf6bull, 0x88f553781a4785bcull},
        {0xd07868a1fa0982a7ull, 0xf7069d6e45abaf6bull, 0xfb8760d2dcdfff9cull},
        {0x1b8a3b815befd0a7ull, 0xf7069d6e45abaf6bull, 0x3726ec575fe19b87ull},
    };
    const int sizes[4] = {250, 1000, 4000, 16000};
    ExpectRecorded(SizeCases("shared boundary", sizes, digests, SharedBoundaryDigest));
}

TEST(PlanarBooleanLargeRecorded, SquareGroups) {
    const std::uint64_t digests[3][3] = {
        {0xac028c7282708431ull, 0xa43b775fe0f49472ull, 0xddb6ac91302ff4d1ull},
        {0x8f905a9872381d76ull, 0x9473d60347066a24ull, 0x4c152826444db994ull},
        {0x3bbca11e7af8b6e0ull, 0x173dd999f7d3f79full, 0xea98a1ae1685f2f8ull},
    };
    const int sizes[3] = {1000, 10000, 100000};
    ExpectRecorded(SizeCases("square groups", sizes, digests, SquareGroupsDigest));
}

}  // namespace
