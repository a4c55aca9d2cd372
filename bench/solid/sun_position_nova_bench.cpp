// libnova twin of BM_SunVectorsOfAYear: the sun's altitude every minute of
// every day of 2025 at the same place, from libnova's solar ephemeris and
// its horizontal coordinates.  Built only when libnova is installed.
#include <benchmark/benchmark.h>

#include <cmath>

#include <libnova/solar.h>
#include <libnova/transform.h>

namespace {

void BM_NovaSunPositionsOfAYear(benchmark::State& state) {
    ln_lnlat_posn observer;
    observer.lat = 35.6895;
    observer.lng = 139.6917;
    double sum = 0.0;
    for (auto _ : state) {
        sum = 0.0;
        for (int d = 0; d < 365; ++d) {
            for (int m = 0; m < 24 * 60; ++m) {
                const double jd = 2460676.5 + d + m / 1440.0;
                ln_equ_posn equ;
                ln_hrz_posn hrz;
                ln_get_solar_equ_coords(jd, &equ);
                ln_get_hrz_from_equ(&equ, &observer, jd, &hrz);
                sum += std::sin(hrz.alt * 3.141592653589793 / 180.0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["mean_height"] = sum / (365.0 * 24 * 60);
    state.SetItemsProcessed(state.iterations() * 365 * 24 * 60);
}
BENCHMARK(BM_NovaSunPositionsOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
