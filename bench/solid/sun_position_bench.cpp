// The sun's direction for every minute of every day of a year at latitude
// 35 degrees, through CSolar (a diurnal circle per day, a point of it per
// minute).  The libnova twin (sun_position_nova_bench.cpp, built when
// libnova is installed) computes the same sky positions from its solar
// ephemeris; compare the times of BM_SunVectorsOfAYear and
// BM_NovaSunPositionsOfAYear for the ratio.
#include <benchmark/benchmark.h>

#include <cmath>

#include "solid/sun/solar.h"

namespace {

// The sun's ecliptic longitude (radians) on day d of 2025, from the
// Astronomical Almanac's low-precision formula at noon.
double LongitudeOfDay(int d) {
    const double n = 2460676.5 + d + 0.5 - 2451545.0;
    const double rad = 3.141592653589793 / 180.0;
    const double g = (357.528 + 0.9856003 * n) * rad;
    return (280.460 + 0.9856474 * n + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * rad;
}

void BM_SunVectorsOfAYear(benchmark::State& state) {
    CSolar sun(CCity("Tokyo", 35.6895, 139.6917), nullptr, CDegree(0.0));
    double sum = 0.0;
    for (auto _ : state) {
        sum = 0.0;
        for (int d = 0; d < 365; ++d) {
            sun.SetDeclination(CDegree(GetDeclinationFromEclipticLongitude(LongitudeOfDay(d)) * 57.29577951308232));
            for (int m = 0; m < 24 * 60; ++m) sum += sun.MakeSolarVector(m / 60.0).z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["mean_height"] = sum / (365.0 * 24 * 60);
    state.SetItemsProcessed(state.iterations() * 365 * 24 * 60);
}
BENCHMARK(BM_SunVectorsOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
