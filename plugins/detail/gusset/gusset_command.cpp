/*
 * Runs the GUSSET panel and keeps its settings between runs. run_gusset_command resets the shared
 * GussetRun, fills it from the settings, then alternates between gusset_panel and run_gusset_mode
 * until the panel ends without a left click, and writes the values back. The controls are bound to
 * fields of that one GussetRun, so an entry lands there directly and the key only tells the panel
 * loop what else must follow.
 */
#include "plugins/detail/gusset/gusset_command.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "main/host/table/text_param_set.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/settings.h"

namespace gusset {

namespace {

using plugkit::host;

constexpr int kGussetRows = 20, kGussetColumns = 28;
constexpr int kGetKey = 201, kTransformKey = 202, kTextSizeKey = 203, kMoveKey = 204, kRewriteKey = 205;
constexpr int kBoltKey = 206, kSizeRowsKey = 301, kLayerKey = 300, kGussetMemoryKey = 500;

// One row per remembered value. Exactly one of real and integer is set, and load and save pick the
// member by testing real for null, so a new row must fill one and leave the other null.
struct GussetMemoryField {
    const char* key;
    double GussetParams::*real;
    int GussetParams::*integer;
    double fallback;
};

const GussetMemoryField kGussetMemory[] = {
    {"width", &GussetParams::width, nullptr, 80},       {"thickness", &GussetParams::thickness, nullptr, 8},
    {"hashi_aki", &GussetParams::hashi_aki, nullptr, 40}, {"pitch", &GussetParams::pitch, nullptr, 60},
    {"honsuu", nullptr, &GussetParams::honsuu, 3},      {"bolt_kei1", &GussetParams::bolt_kei1, nullptr, 30},
    {"bolt_kei2", &GussetParams::bolt_kei2, nullptr, 40},
};

struct GussetLayerKey {
    const char* key;
    int32_t GussetRun::*field;
    double fallback;
};

const GussetLayerKey kGussetLayers[] = {
    {"mgu_shin_layer", &GussetRun::shin_layer, 100},     {"mgu_bolt_layer", &GussetRun::bolt_layer, 102},
    {"mgu_bo_layer", &GussetRun::bo_layer, 103},         {"mgu_gusset_layer", &GussetRun::gusset_layer, 104},
    {"mgu_dtext_layer", &GussetRun::dtext_layer, 101},
};

// Each value is kept once per memory slot, the slot number being part of the key: width in slot 3
// is read from "width-3". A value that is not finite gives way to the fallback, and the bolt count
// is cut to 0..kGussetMostBolts, the same range the panel row allows.
void gusset_load_memory(GussetRun& r, int memory)
{
    for (const GussetMemoryField& f : kGussetMemory) {
        double v = plugkit::read_number(plugkit::set_key(f.key, memory), f.fallback);
        if (!std::isfinite(v)) v = f.fallback;
        if (f.real != nullptr) r.panel.*f.real = v;
        else r.panel.*f.integer = std::min(std::max(plugkit::truncated(v), 0), kGussetMostBolts);
    }
}

// Walks the same table as the load, so both use the same keys; the bolt count is stored as a real
// number like the rest.
void gusset_save_memory(const GussetRun& r, int memory)
{
    for (const GussetMemoryField& f : kGussetMemory)
        plugkit::write_number(plugkit::set_key(f.key, memory),
                              f.real != nullptr ? r.panel.*f.real : static_cast<double>(r.panel.*f.integer));
}

// Needed after the values change in code rather than by an entry, because the controls already on
// the panel would otherwise go on showing the old numbers.
void gusset_refresh_values(GussetRun& r)
{
    for (double* v : {&r.panel.width, &r.panel.thickness, &r.panel.hashi_aki, &r.panel.pitch, &r.panel.bolt_kei1,
                      &r.panel.bolt_kei2})
        plugkit::refresh_bound(v);
    plugkit::refresh_bound(&r.panel.honsuu);
}

// Width and thickness share kSizeRowsKey, so one call greys both in bolt mode and frees them in
// the others. redraw is 0 while the panel is being built and 2 once it is on show.
void gusset_size_rows(const GussetRun& r, int redraw)
{
    plugkit::set_controls_enabled(r.mode == kBoltMode ? 0 : 1, kSizeRowsKey, redraw);
}

void gusset_real_row(int row, const char* label, double* value, int key)
{
    plugkit::add_real_row(row, label, 1, nullptr, 0, 0, value, nullptr, -DBL_MAX, DBL_MAX, 10, 0, plugkit::kLength, 1,
                          22, key, true);
}

// The mode buttons are all bound to the same mode field, each with its own value, so choosing one
// releases the others. The cell range and the explicit position describe the same place: first 9
// and width 6 cover columns 9 to 14.
void gusset_option(int row, int first, int width_cells, int rows, const char* label, int value, int key,
                   int32_t* mode)
{
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    plugkit::add_control(row, first, first + width_cells - 1, plugkit::kOptionButton, 1, label, value, 0, 0, 0, mode,
                         nullptr, key, first * cw, row * rh, width_cells * cw, rows * rh);
}

// The entry range 1 to 255 matches the check made when the layers are read from the settings.
void gusset_layer_row(int row, const char* label, int32_t* layer)
{
    plugkit::add_control(row, 1, 8, plugkit::kPushButton, 98, label, -1, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(row, 9, 18, 11, 1, "%3d", 4, 0, 1, 255, layer, nullptr, kLayerKey);
}

// Makes the whole panel from r, so it serves for the first showing and for bringing the panel back
// after another one. The greying is set before the panel is shown and therefore needs no redraw of
// its own.
void gusset_build_panel(GussetRun& r)
{
    using plugkit::add_control;
    plugkit::undo_checkpoint();
    const plugkit::Point at = plugkit::cursor_point();
    host<&Xproc::panel_begin>(kGussetRows, kGussetColumns, static_cast<int>(at.x), static_cast<int>(at.y));
    host<&Xproc::panel_clear_controls>();
    add_control(0, 1, 8, plugkit::kPushButton, 98, "\x83K\x83Z\x83" "b\x83g" /* ガセット */, -1, 0, 0, 0, nullptr, nullptr, 0);
    add_control(0, 9, 26, plugkit::kPushButton, 1, "\x94\xE9\x96\xA7\x95\xB6\x8E\x9A\xBB\xB2\xBD\xDE" /* 秘密文字ｻｲｽﾞ */, -1, 0, 0, 0, nullptr, nullptr, kTextSizeKey);
    gusset_option(1, 1, 6, 2, "\x83Q\x83" "b\x83g" /* ゲット */, kGetMode, kGetKey, &r.mode);
    gusset_option(1, 9, 6, 2, "\x95\xCF\x81@\x8C`" /* 変　形 */, kTransformMode, kTransformKey, &r.mode);
    gusset_option(1, 15, 6, 2, "\x88\xDA\x81@\x93\xAE" /* 移　動 */, kMoveMode, kMoveKey, &r.mode);
    gusset_option(1, 21, 6, 2, "\x8F\x91\x81@\x8A\xB7" /* 書　換 */, kRewriteMode, kRewriteKey, &r.mode);
    // The stepper and the eight numbered options share both the memory field and the key, so a
    // change through either arrives at the same case in gusset_panel.
    add_control(4, 1, 2, plugkit::kStepper, 1, nullptr, 1, 1, 0, 7, &r.memory, nullptr, kGussetMemoryKey);
    plugkit::add_options(4, 3, 18, &r.memory, 0, kGussetMemoryKey,
                         {"\x82O" /* ０ */, "\x82P" /* １ */, "\x82Q" /* ２ */, "\x82R" /* ３ */, "\x82S" /* ４ */, "\x82T" /* ５ */, "\x82U" /* ６ */, "\x82V" /* ７ */});
    gusset_real_row(5, "\x95\x9D\x81@\x81@\x81@" /* 幅　　　 */, &r.panel.width, kSizeRowsKey);
    gusset_real_row(6, "\x8C\xFA\x81@\x82\xB3\x81@" /* 厚　さ　 */, &r.panel.thickness, kSizeRowsKey);
    gusset_real_row(7, "\x92[\x8B\xF3\x82\xAB\x81@" /* 端空き　 */, &r.panel.hashi_aki, 0);
    gusset_real_row(8, "\x83s\x83" "b\x83`\x81@" /* ピッチ　 */, &r.panel.pitch, 0);
    plugkit::add_int_row(9, "\x96{\x81@\x81@\x90\x94" /* 本　　数 */, 1, nullptr, 0, 0, &r.panel.honsuu, nullptr, 0, kGussetMostBolts, 1, 0,
                         plugkit::kPlainNumber, 1, 22, 0);
    gusset_real_row(10, "\xCE\xDE\xD9\xC4\x8C" "a\x82P" /* ﾎﾞﾙﾄ径１ */, &r.panel.bolt_kei1, 0);
    gusset_real_row(11, "\xCE\xDE\xD9\xC4\x8C" "a\x82Q" /* ﾎﾞﾙﾄ径２ */, &r.panel.bolt_kei2, 0);
    gusset_option(10, 23, 4, 2, "\xCE\xDE\xD9\xC4" /* ﾎﾞﾙﾄ */, kBoltMode, kBoltKey, &r.mode);
    {
        // "端線" over the rows above "ﾎﾞﾙﾄ", so that the two do not overlap.
        const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
        add_control(8, 23, 26, plugkit::kCheckBox, 1, "\x92[\x90\xFC" /* 端線 */, 0, 1, 0, 1, &r.bolt_edges, nullptr, 0, 23 * cw,
                    8 * rh, 4 * cw, 2 * rh);
    }
    gusset_layer_row(13, "\x92\xCA\x82\xE8\x90S" /* 通り心 */, &r.shin_layer);
    gusset_layer_row(14, "\xC3\xDE\xB0\xC0\x95\xB6\x8E\x9A" /* ﾃﾞｰﾀ文字 */, &r.dtext_layer);
    gusset_layer_row(15, "\x83{\x83\x8B\x83g\x8C\x8A" /* ボルト穴 */, &r.bolt_layer);
    gusset_layer_row(16, "\x82k\x8C`\x8D|\x8D\xDE" /* Ｌ形鋼材 */, &r.bo_layer);
    gusset_layer_row(17, "\x83K\x83Z\x83" "b\x83g" /* ガセット */, &r.gusset_layer);
    gusset_size_rows(r, 0);
    plugkit::panel_refresh_all_rows();
    plugkit::panel_show();
}

// The panel until an input outside it: true for a left click (a mode
// runs), false for the end of the command.
bool gusset_panel(GussetRun& r)
{
    gusset_build_panel(r);
    for (;;) {
        // The control overwrites r.memory during the input, so the old slot number must be noted
        // first; the slot change below needs it to store the values being left.
        const int memory = r.memory;
        if (!plugkit::panel_input("\x83K\x83Z\x83" "b\x83g" /* ガセット */)) break;
        switch (plugkit::panel_key()) {
        case kTextSizeKey:
            // Our panel is closed before the host opens its own and is built again afterwards,
            // also when there is no text parameter set to edit.
            plugkit::panel_close();
            if (r.text != nullptr) {
                r.text->disp_mode = 2;
                const plugkit::Point p = plugkit::cursor_point();
                host<&Xproc::textparam_run_panel>(r.text, 2, static_cast<int>(p.x), static_cast<int>(p.y));
            }
            gusset_build_panel(r);
            break;
        case kGussetMemoryKey:
            if (r.memory < 0 || r.memory > 7) r.memory = 0;
            if (r.memory == memory) break;
            // The old slot is saved before the new one is loaded, or the edits would be lost.
            // Going from 0 to 3 writes the shown width to "width-0", then replaces it with the one
            // from "width-3".
            gusset_save_memory(r, memory);
            gusset_load_memory(r, r.memory);
            gusset_refresh_values(r);
            break;
        case kGetKey:
        case kTransformKey:
        case kMoveKey:
        case kRewriteKey:
        // The button has already set r.mode; only the greying has to follow.
        case kBoltKey: gusset_size_rows(r, 2); break;
        default: break;
        }
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

}  // namespace

GussetRun& gusset_run()
{
    // A single object lives as long as the plug-in, so the rubber band finds the same state as the
    // command. A new run assigns over it instead of making another.
    static GussetRun run;
    return run;
}

void run_gusset_command()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    GussetRun& r = gusset_run();
    r = GussetRun{};
    plugkit::undo_checkpoint();
    const char* none = nullptr;
    // The parameter set belongs to this run until it is freed at the end. It may be null, so each
    // use is guarded and the command also works without it.
    r.text = host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (r.text != nullptr) host<&Xproc::textparam_keyword_op>("GETINI", r.text, none, none);
    r.memory = plugkit::truncated(plugkit::read_number("quick_mem_number", 0));
    // Checked before the load, because the slot number goes into the keys.
    if (r.memory < 0 || r.memory > 7) r.memory = 0;
    gusset_load_memory(r, r.memory);
    for (const GussetLayerKey& k : kGussetLayers) {
        const int layer = plugkit::truncated(plugkit::read_number(k.key, k.fallback));
        // A stored layer outside 1 to 255 falls back singly: 0 or 300 for mgu_shin_layer gives
        // 100, and the other layers keep their stored values.
        r.*k.field = layer >= 1 && layer <= 255 ? layer : static_cast<int32_t>(k.fallback);
    }
    r.mode = plugkit::truncated(plugkit::read_number("act_mode", 1));
    if (r.mode < kGetMode || r.mode > kBoltMode) r.mode = kTransformMode;
    // Only a stored 1 turns the edge lines on; any other number reads as off.
    r.bolt_edges = plugkit::truncated(plugkit::read_number("mgu_bolt_hashi", 0)) == 1;
    while (gusset_panel(r)) run_gusset_mode(r);
    // The state outlives the command, so the rubber band is put back to none here.
    r.rubber = 0;
    plugkit::write_number("quick_mem_number", r.memory);
    // Only the slot in use needs saving, since the others were stored when the panel switched away
    // from them.
    gusset_save_memory(r, r.memory);
    for (const GussetLayerKey& k : kGussetLayers) plugkit::write_number(k.key, r.*k.field);
    plugkit::write_number("act_mode", r.mode);
    plugkit::write_number("mgu_bolt_hashi", r.bolt_edges);
    if (r.text != nullptr) {
        host<&Xproc::textparam_keyword_op>("SETINI", r.text, none, none);
        host<&Xproc::textparam_free>(r.text);
        // Cleared because the static state would otherwise keep a pointer to the freed set.
        r.text = nullptr;
    }
}

}  // namespace gusset
