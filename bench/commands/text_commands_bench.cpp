// The text commands of the utility plug-in textdraft as a user runs them
// (a host without a window, the plug-in loaded from bin/plugins/utility):
//  - UT1_CHGT partial replacement over 100,000 selected texts of 20
//    characters, against std::string::find over the same bytes (the plain
//    byte search); counter ratio_to_find (aim: 3 or less: the search on
//    character boundaries stays linear, no copy of a text per hit);
//  - COUNT of 100 items over 100,000 texts, against std::string::find of
//    every item in every text; counter ratio_to_find (aim: 3 or less);
//  - BUNEDI of 1,991 texts against writing the same texts with
//    host_add_text; counter ratio_to_writing (aim: 2 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"

namespace {

constexpr int kTexts = 100000;
constexpr int kItems = 100;
constexpr int kReflowTexts = 1991;
constexpr double kTextCommandsAsideX = 900, kTextCommandsAsideY = 50;

// Texts are written behind the last one (a search from 0 for each would
// make the set-up quadratic).
// The text of row i: twenty characters, an item name ("Pnn") among them.
std::string row_text(int i)
{
    std::string s = "ab" + std::to_string(i % 7) + "cdefgP" + std::to_string(i % kItems) + "xyz";
    while (s.size() < 20) s += 'q';
    return s;
}

struct TextHost : bench_plugins::PluginBenchHost {
    TextHost() : PluginBenchHost("utility", "textdraft", true) {}
    bool restart(const std::string& settings)
    {
        if (!PluginBenchHost::restart()) return false;
        host_current_drawing()->plot_scale = 1;
        Xval* x = host_xval();
        x->TAGCH = 0;
        x->TAGMD = 1;
        write_settings("textdraft.INI", settings);
        return true;
    }
    double run(const char* command) { return timed_run(command); }
};

TextHost& text_host()
{
    static TextHost host;
    return host;
}

void write_rows(ZumenRecord* z, int first_x)
{
    for (int i = 0; i < kTexts; ++i)
        xtov_set_text(z, nullptr, 0, -z->last_end, row_text(i).c_str(), 5, first_x + i % 300 * 300.0, i / 300 * 30.0, 10, 20,
                      0, 0, 0, 0, 0, 1, 1, 1);
}

double plain_find_ms(const std::vector<std::string>& texts, const std::vector<std::string>& patterns, long* hits)
{
    const auto t0 = std::chrono::steady_clock::now();
    long n = 0;
    for (const std::string& t : texts)
        for (const std::string& p : patterns)
            for (size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + p.size())) ++n;
    *hits = n;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ReplacementAgainstThePlainSearch(benchmark::State& state)
{
    TextHost& h = text_host();
    if (!h.ok()) {
        state.SkipWithError("the host or textdraft is missing");
        return;
    }
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) texts.push_back(row_text(i));
    double plugin_ms = 0, find_ms = 0;
    long hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart("[UT1_CHGT]\r\nchange_mode=0\r\nchange_sw[0]=1\r\nstring1[0]=cd\r\nstring2[0]=CD\r\n");
        write_rows(host_current_drawing(), 0);
        h.s->click(kTextCommandsAsideX, kTextCommandsAsideY).click(-100, -100).click(1e6, 1e6).right_click(kTextCommandsAsideX, kTextCommandsAsideY);
        h.s->right_click(kTextCommandsAsideX, kTextCommandsAsideY);
        find_ms += plain_find_ms(texts, {"cd"}, &hits);
        state.ResumeTiming();
        plugin_ms += h.run("UT1_CHGT");
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["chgt_ms"] = plugin_ms / state.iterations();
    state.counters["find_ms"] = find_ms / state.iterations();
    state.counters["ratio_to_find"] = find_ms > 0 ? plugin_ms / find_ms : 0;
}
BENCHMARK(BM_ReplacementAgainstThePlainSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TallyAgainstThePlainSearch(benchmark::State& state)
{
    TextHost& h = text_host();
    if (!h.ok()) {
        state.SkipWithError("the host or textdraft is missing");
        return;
    }
    std::vector<std::string> texts, items;
    for (int i = 0; i < kTexts; ++i) texts.push_back(row_text(i));
    for (int k = 0; k < kItems; ++k) items.push_back("P" + std::to_string(k));
    double plugin_ms = 0, find_ms = 0;
    long hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart("[COUNT]\r\nitem_tagmd=1\r\ncount_tagmd=1\r\n");
        ZumenRecord* z = host_current_drawing();
        for (int k = 0; k < kItems; ++k)
            xtov_set_text(z, nullptr, 0, -z->last_end, items[k].c_str(), 5, -5000, k * 30.0, 10, 20, 0, 0, 0, 0, 0, 1, 1, 1);
        write_rows(z, 0);
        h.s->click(kTextCommandsAsideX, kTextCommandsAsideY).click(-6000, -100).click(-4000, 1e6);  // the items
        h.s->click(-100, -100).click(1e6, 1e6);                              // the texts
        h.s->click(-3000, 0).right_click(kTextCommandsAsideX, kTextCommandsAsideY).right_click(kTextCommandsAsideX, kTextCommandsAsideY);
        find_ms += plain_find_ms(texts, items, &hits);
        state.ResumeTiming();
        plugin_ms += h.run("COUNT");
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["count_ms"] = plugin_ms / state.iterations();
    state.counters["find_ms"] = find_ms / state.iterations();
    state.counters["ratio_to_find"] = find_ms > 0 ? plugin_ms / find_ms : 0;
}
BENCHMARK(BM_TallyAgainstThePlainSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReflowAgainstWritingTheTexts(benchmark::State& state)
{
    TextHost& h = text_host();
    if (!h.ok()) {
        state.SkipWithError("the host or textdraft is missing");
        return;
    }
    const std::string kanji = "\x88\x9F\x88\xA0\x88\xA1\x88\xA2\x88\xA3";  // five characters
    double plugin_ms = 0, write_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart("[BUNEDI]\r\nkanji_moji_sw=1\r\nkanji_mojisuu=40\r\n");
        ZumenRecord* z = host_current_drawing();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kReflowTexts; ++i)
            host_add_text(z, nullptr, -z->last_end, kanji.c_str(), 6, i % 8 * 50.0, i / 8 * 30.0, 10, 20, 0, 0, 0,
                          0, 0, 1, 1, 1);
        write_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        h.s->click(kTextCommandsAsideX, kTextCommandsAsideY).click(-100, -100).click(1e6, 1e6).right_click(kTextCommandsAsideX, kTextCommandsAsideY);
        h.s->right_click(kTextCommandsAsideX, kTextCommandsAsideY);
        state.ResumeTiming();
        plugin_ms += h.run("BUNEDI");
    }
    state.counters["bunedi_ms"] = plugin_ms / state.iterations();
    state.counters["writing_ms"] = write_ms / state.iterations();
    state.counters["ratio_to_writing"] = write_ms > 0 ? plugin_ms / write_ms : 0;
}
BENCHMARK(BM_ReflowAgainstWritingTheTexts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
