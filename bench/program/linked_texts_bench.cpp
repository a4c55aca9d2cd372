// Rewriting linked dimension texts after their lines moved: the update
// pass over N line/text pairs, against writing N texts with the library's
// writer (the floor of the pass, which writes one text per pair).  Both
// report time per pair; the pass must stay a small multiple of the floor
// (a search of the whole drawing per line would make it grow with N).
#include <benchmark/benchmark.h>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/shell/texts/linked_dim_texts.h"

namespace {

// Each primitive is written behind the one before (a search for free
// slots from the start would make the setup grow with the square of N).
void fill_pairs(ZumenRecord* z, int pairs)
{
    int at = 0;
    for (int i = 0; i < pairs; ++i) {
        const int line = xtov_set_line(z, nullptr, 0, -at, 0, i * 10, 1000, i * 10, 1, 1, 1, 1);
        if (line >= 0) at = line + xtov_slot_count(z, line);
        const int text =
            xtov_set_text(z, nullptr, 0, -at, "1000", 5, 500, i * 10 - 5, 10, 10, 0, 0, 0, 0, 1, 1, 1, 1);
        if (text >= 0) at = text + xtov_slot_count(z, text);
        xtov_set_link_attribute(z, line, 1 + i % 65534, 0, 0, 0, 0, 0, 0);
        xtov_set_link_attribute(z, text, 1 + i % 65534, 1, 0, 0, 0, 0, 0);
        z->slot_array[5][line] = 1234;  // the line moved
    }
}

void BM_UpdateLinkedTexts(benchmark::State& state)
{
    const int pairs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ScopedDrawing d;
        fill_pairs(d.get(), pairs);
        state.ResumeTiming();
        dim_update_linked_texts(d.get(), 0, -1, 1, 0);
    }
    state.SetItemsProcessed(state.iterations() * pairs);
}
BENCHMARK(BM_UpdateLinkedTexts)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteTextsFloor(benchmark::State& state)
{
    const int pairs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ScopedDrawing d;
        state.ResumeTiming();
        int at = 0;  // free slots searched from behind the last text, as the pass does
        for (int i = 0; i < pairs; ++i) {
            const int made =
                xtov_set_text(d.get(), nullptr, 15, -at, "1234", -1, 500, i * 10, 10, 10, 0, 0, 0, 0, 1, 1, 1, 1);
            if (made >= 0) at = made + xtov_slot_count(d.get(), made);
        }
    }
    state.SetItemsProcessed(state.iterations() * pairs);
}
BENCHMARK(BM_WriteTextsFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
