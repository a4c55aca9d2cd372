// ASMTEXT's joining rule on scattered one-character texts: milliseconds per
// run for 1,000, 4,000 and 16,000 texts; bench/growth gives the growth
// exponent of the sweep (aim: 2 or less).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "plugins/aids/lettrow/text_join.h"

namespace {

// One-character texts 20 long and 30 high at random points of a square
// that gives each about 40 x 40 units of room.
std::vector<lettrow::JoinText> scattered_texts(int n)
{
    std::mt19937 random(71);
    const double side = 40.0 * std::sqrt(static_cast<double>(n));
    std::uniform_real_distribution<double> at(0, side);
    std::vector<lettrow::JoinText> texts(static_cast<size_t>(n));
    for (lettrow::JoinText& t : texts) {
        const double x = at(random), y = at(random);
        const double xs[4] = {x, x, x + 20, x + 20}, ys[4] = {y, y - 30, y - 30, y};
        for (int k = 0; k < 4; ++k) t.x[k] = xs[k], t.y[k] = ys[k];
        t.half_height = 15;
        t.text = "A";
    }
    return texts;
}

void BM_JoinScatteredTexts(benchmark::State& state)
{
    const std::vector<lettrow::JoinText> texts = scattered_texts(static_cast<int>(state.range(0)));
    size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<lettrow::JoinText> work = texts;
        state.ResumeTiming();
        const lettrow::JoinResult r = lettrow::join_texts(work, 1000);
        benchmark::DoNotOptimize(r.state.data());
        lines = 0;
        for (int s : r.state) lines += s == lettrow::kHead;
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_JoinScatteredTexts)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
