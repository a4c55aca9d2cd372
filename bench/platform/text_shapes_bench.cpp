// Texts drawn on an image device context the way the view draws system-font
// texts: every character measured, then drawn on its own, the same texts in
// one band after another.  range(0) 1 keeps the shaped texts (the default),
// 0 shapes every character afresh; the counter chars_per_s compares them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/cp932.h"

namespace {

std::vector<std::string> text_shapes_bench_texts()
{
    // Room names and numbers as a plan carries them, some repeated.
    const char* names[] = {"居間", "寝室", "台所", "浴室", "玄関", "廊下", "収納", "便所"};
    std::vector<std::string> out;
    for (int i = 0; i < 400; ++i)
        out.push_back(platform::utf8_to_cp932(std::string(names[i % 8]) + " " + std::to_string(100 + i % 50) +
                                              "号 " + std::to_string(6 + i % 7) + ".5畳"));
    return out;
}

void BM_ImageDcCharacterTexts(benchmark::State& state)
{
    platform::ensure_gui_application();
    const bool kept = state.range(0) != 0;
    const std::vector<std::string> texts = text_shapes_bench_texts();
    platform::LogFont lf;
    lf.height = 40;
    const std::string face = platform::utf8_to_cp932("ＭＳ ゴシック");
    face.copy(lf.face_name, sizeof lf.face_name - 1);
    platform::ImageDC dc(2000, 1400, 400);
    dc.set_bk_mode(platform::BK_TRANSPARENT);
    platform::set_text_shape_cache(kept);
    long long chars = 0;
    for (auto _ : state) {
        // Seven bands, each drawing every text: a font made afresh per text,
        // as the view makes one per record.
        for (int band = 0; band < 7; ++band) {
            int y = 0;
            for (const std::string& t : texts) {
                platform::Font* font = platform::create_font(lf);
                platform::GdiObject* old = dc.select_object(font);
                int x = 10 + (y / 1400) * 300;
                for (std::size_t i = 0; i < t.size();) {
                    const int n = platform::cp932_is_lead(static_cast<unsigned char>(t[i])) && i + 1 < t.size() ? 2 : 1;
                    platform::Size ext{};
                    dc.text_extent(t.data() + i, n, &ext);
                    dc.text_out(x, y % 1400, t.data() + i, n);
                    x += ext.cx + 2;
                    i += static_cast<std::size_t>(n);
                    ++chars;
                }
                dc.select_object(old);
                platform::delete_object(font);
                y += 45;
            }
        }
    }
    platform::set_text_shape_cache(true);
    state.counters["chars_per_s"] = benchmark::Counter(static_cast<double>(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImageDcCharacterTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
