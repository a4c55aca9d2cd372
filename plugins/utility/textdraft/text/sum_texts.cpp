// UT1_SUM: the numbers written in a selection of texts added up and the
// total written as a new text at a clicked point.
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/text_commands.h"
#include "plugins/utility/textdraft/text/number_reading.h"
#include "plugins/utility/textdraft/text/written_numbers.h"

namespace textdraft {

namespace {

// The panel writes moji_mode through a pointer into this object, so it has to outlive the panel
// rounds; sum_texts keeps it on its stack until the settings are saved.
struct SumRun {
    int32_t moji_mode = 0;
    TextParamSet* settings = nullptr;
};

// The total at the scratch index, at (0, 0); false when it could not be
// written.
bool make_total_text(SumRun& r, int last, const std::string& total)
{
    ZumenRecord* z = plugkit::drawing();
    const int at = plugkit::scratch_index();
    plugkit::put_end_marker(at);
    // Mode 1 takes the sizes from the settings and the layer, group, colour and style from the
    // active ones. Any other mode, or mode 1 without settings, copies the last summed text and
    // replaces its string and origin: the total of a "5" and then a "6" looks like the "6".
    if (r.moji_mode == 1 && r.settings != nullptr) {
        const TextParamSet* t = r.settings;
        return plugkit::host<&Xproc::host_add_text>(z, static_cast<HostDC>(nullptr), -at, total.c_str(), 0, 0.0, 0.0,
                                                    double(t->wzumen), double(t->hzumen), double(t->dzumen),
                                                    t->azumen, t->szumen, t->ozumen, z->active_layer,
                                                    z->active_group, z->active_color, z->active_style) >= 0;
    }
    if (utilkit::scratch_copy(last) < 0) return false;
    const int copy = plugkit::host<&Xproc::xtov_moji_change>(z, at, total.c_str(), 0);
    if (copy < 0) return false;
    // Slots 3 and 4 hold x and y. The copy still lies where its source does, while the drag in
    // place_total starts from (0, 0).
    z->slot_array[3][copy] = 0;
    z->slot_array[4][copy] = 0;
    return true;
}

void place_total(SumRun& r, int last, double sum)
{
    ZumenRecord* z = plugkit::drawing();
    // Has to come before make_total_text, which reads wzumen, hzumen and the other measures from
    // the same settings.
    plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", r.settings, static_cast<const char*>(nullptr),
                                                static_cast<const char*>(nullptr));
    const std::string total = format_number(r.settings, sum);
    if (!make_total_text(r, last, total)) {
        plugkit::warning_sound();
        return;
    }
    // The total follows the pointer: the dragged block at the scratch index,
    // drawn at the pointer (it lies at 0, 0).
    plugkit::host<&Xproc::host_set_drag_transform>(plugkit::scratch_index(), 0.0, 0.0, 1.0, 1.0, 0.0);
    drag_scratch_from({0, 0});
    // After a refused point the total stays behind the end of the list, outside the drawing, and
    // the next total is written over it.
    if (!ask_text_point(format_prompt("\x8D\x87\x8Cv %s" /* 合計 %s */, total).c_str(), 2, plugkit::kRubberDragBlock))
        return;
    const int at = plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::scratch_index(), plugkit::end_index(0));
    if (at < 0) {
        plugkit::warning_sound();
        return;
    }
    const plugkit::Point p = plugkit::input_point();
    // The copied total has its origin at (0, 0), so the clicked point is stored as it is, rounded
    // to whole units, with no offset added.
    z->slot_array[3][at] = utilkit::round_unit(p.x);
    z->slot_array[4][at] = utilkit::round_unit(p.y);
    plugkit::last_primitive() = at;
    plugkit::draw_mode() = 0;
    plugkit::host<&Xproc::host_draw_current_primitive>();
    plugkit::base_point_from_click();
    plugkit::modified() = 1;
}

void sum_selections(SumRun& r)
{
    for (;;) {
        if (!plugkit::select_run("\x8D\x87\x8Cv\x8Cv\x8EZ" /* 合計計算 */)) {
            // A run whose start still has type -2 is joined back before leaving. The index is
            // tested first because it is negative when there is no run.
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return;
        }
        if (!utilkit::block_has_primitives()) {
            plugkit::join_run();
            return;
        }
        double sum = 0;
        int last = -1;
        utilkit::for_each_block_text([&](int t) {
            std::string s = utilkit::text_of(t);
            // Double-byte texts are turned to half width before reading, so "１，２３４" counts as
            // 1234. A null result is read as an empty string.
            if (utilkit::kind_of(t) == plugkit::kDoubleByteText) {
                const char* half = plugkit::host<&Xproc::host_to_halfwidth>(s.c_str());
                s = half != nullptr ? half : "";
            }
            sum += leading_number(s);
            last = t;
            return true;
        });
        plugkit::join_run();
        // No text was in the selection: ask again without a warning. Texts without a number do set
        // last, so they lead to a total of 0 being offered.
        if (last < 0) continue;
        place_total(r, last, sum);
        // One undo step for each placed total. After a refused point nothing has changed, and no
        // step results.
        plugkit::undo_checkpoint();
    }
}

void build_sum_panel(SumRun& r, bool at_cursor)
{
    if (at_cursor)
        plugkit::panel_open(7, 24);
    else
        reopen_panel(7, 24);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    add_size_rows(1, &r.moji_mode);
    add_format_rows(3, r.settings);
}

}  // namespace

void sum_texts()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    SumRun r;
    r.settings = load_text_settings();
    r.moji_mode = plugkit::truncated(plugkit::read_number("moji_mode", 0));
    run_panel_rounds(r.settings, [&](bool at_cursor) { build_sum_panel(r, at_cursor); }, [&] { sum_selections(r); });
    // The mode is written back only after the rounds, because the panel may have changed it in any
    // of them.
    plugkit::write_number("moji_mode", r.moji_mode);
    save_text_settings(r.settings);
}

}  // namespace textdraft
