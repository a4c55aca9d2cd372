/*
 * Gives selected texts new sizes, angles and origin codes from a panel. The panel's set goes
 * through the settings into a second set, and each text of a selection fills the gaps in that
 * second set with its own values. The result is written to the text only if its box stays inside
 * the coordinate range. Panel and selection alternate until the panel is left with the right
 * button.
 */
#include "plugins/aids/kitpage_f/text_box.h"
#include "plugins/aids/kitpage_f/text_commands.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_origin.h"
#include "plugins/common/text_slots.h"

namespace kitpage_f {

namespace {

using plugkit::drawing;

const char* const kNoText = nullptr;

// Takes from the text every quantity whose mode word is 0 (the value of
// the set otherwise stays, also from the text before).
void fill_from_text(TextParamSet* w, int i)
{
    ZumenRecord* z = drawing();
    // Must come before the lines below, which replace single results of it with the text's own
    // values.
    plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", w, kNoText, kNoText);
    if (w->wmode == 0) w->wzumen = plugkit::text_width(z, i);
    if (w->hmode == 0) w->hzumen = plugkit::text_height(z, i);
    if (w->dmode == 0) w->dzumen = plugkit::text_spacing(z, i);
    if (w->amode == 0) w->azumen = plugkit::text_angle(z, i) * 0.000001;
    if (w->smode == 0) w->szumen = plugkit::text_slant(z, i) * 0.000001;
    if (w->omode == 0) w->ozumen = plugkit::text_origin_code(z, i);
    if (w->tmode == 0) w->tateyoko = plugkit::text_vertical(z, i) ? 1 : 0;
}

// Reads the origin point from the text, not from the set, so after a move of the origin it tests
// the new place.
bool fits(const TextParamSet* w, int i)
{
    ZumenRecord* z = drawing();
    TextShape t;
    t.width = w->wzumen;
    t.height = w->hzumen;
    t.spacing = w->dzumen;
    t.characters = plugkit::text_characters(z, i);
    t.angle = w->azumen;
    t.slant = w->szumen;
    t.origin_code = w->ozumen;
    t.x = plugkit::text_x(z, i);
    t.y = plugkit::text_y(z, i);
    return text_box_fits(t);
}

int32_t rounded(double v) { return plugkit::host<&Xproc::host_round_to_int>(v); }

void write_values(const TextParamSet* w, int i)
{
    ZumenRecord* z = drawing();
    plugkit::text_width(z, i) = rounded(w->wzumen);
    plugkit::text_height(z, i) = rounded(w->hzumen);
    plugkit::text_spacing(z, i) = rounded(w->dzumen);
    // The slots hold millionths of a degree: 30 degrees is stored as 30000000. Rounding removes
    // the small error of the division, so an angle that was only read comes back the same.
    plugkit::text_angle(z, i) = rounded(w->azumen / 0.000001);
    plugkit::text_slant(z, i) = rounded(w->szumen / 0.000001);
    plugkit::text_flags(z, i) = plugkit::text_flags_with(plugkit::text_flags(z, i), w->ozumen, w->tateyoko);
    plugkit::draw_one(i, 0);
}

void change_one(TextParamSet* w, int i)
{
    ZumenRecord* z = drawing();
    // With a fixed place and an origin code of its own the set moves the
    // origin first, the text staying where it is; with no origin code in
    // the set a text keeps its own (the set is reused from text to text).
    if (w->hudou_sw == 1 && w->omode != 0) {
        // Comes before the first change to the slots; each way out of this branch draws the text
        // again with 0.
        plugkit::draw_one(i, 2);
        // Kept because the origin is moved before the fit is known. A refused size puts these
        // three back, and the text is as it was.
        const int32_t x = plugkit::text_x(z, i), y = plugkit::text_y(z, i), flags = plugkit::text_flags(z, i);
        // fill_from_text makes the same call, but too late: ozumen is needed on the next line.
        plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", w, kNoText, kNoText);
        plugkit::change_origin_keeping_place(i, w->ozumen);
        fill_from_text(w, i);
        if (!fits(w, i)) {
            plugkit::text_x(z, i) = x;
            plugkit::text_y(z, i) = y;
            plugkit::text_flags(z, i) = flags;
            plugkit::draw_one(i, 0);
            return;
        }
        write_values(w, i);
        return;
    }
    fill_from_text(w, i);
    // Nothing has been touched yet on this path, so a refusal needs no restoring and no drawing.
    if (!fits(w, i)) return;
    plugkit::draw_one(i, 2);
    write_values(w, i);
}

void change_selections(TextParamSet* w)
{
    for (;;) {
        // A run with fewer than two slots from start to end has no text between them. If a run was
        // still marked, with type -2 at its start, it is joined back before leaving.
        if (!plugkit::select_run("\x95\xCF\x8DX\x82\xB7\x82\xE9\x95\xB6\x8E\x9A" /* 変更する文字 */) || plugkit::run_end() - plugkit::run_start() < 2) {
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return;
        }
        ZumenRecord* z = drawing();
        // The slot at run_start is the mark of the run and not a text, so the loop begins one
        // after it.
        for (int i = plugkit::run_start() + 1; i < plugkit::run_end(); ++i)
            if (plugkit::is_text(z, i)) change_one(w, i);
        // The changed texts stay in the drawing.
        plugkit::join_run();
        plugkit::modified() = 1;
        // Modes 3 and 7 end after one round; in the others the user is asked for more texts until
        // the selection comes back empty.
        const int mode = plugkit::target_mode();
        if (mode == 3 || mode == 7) return;
    }
}

}  // namespace

void text_size_change()
{
    if (plugkit::xv() == nullptr || drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    // Two sets, because fill_from_text overwrites fields of the one it works on. The panel's set
    // keeps what the user entered.
    TextParamSet* panel = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    TextParamSet* work = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (panel == nullptr || work == nullptr) {
        plugkit::host<&Xproc::textparam_free>(panel);
        plugkit::host<&Xproc::textparam_free>(work);
        return;
    }
    plugkit::host<&Xproc::textparam_keyword_op>("GetINI", panel, kNoText, kNoText);
    plugkit::host<&Xproc::textparam_run_panel>(panel, 3, -1, -1);
    while (plugkit::input_result() == 1) {
        // The settings carry the values from panel to work, so work starts afresh each round,
        // without leftovers from the last text.
        plugkit::host<&Xproc::textparam_keyword_op>("SetINI", panel, kNoText, kNoText);
        plugkit::host<&Xproc::textparam_keyword_op>("GetINI", work, kNoText, kNoText);
        change_selections(work);
        plugkit::host<&Xproc::textparam_run_panel>(panel, 3, -1, -1);
    }
    // Also reached when the panel was left with the right button, so what was entered there is
    // kept for the next time.
    plugkit::host<&Xproc::textparam_keyword_op>("SetINI", panel, kNoText, kNoText);
    plugkit::host<&Xproc::textparam_free>(panel);
    plugkit::host<&Xproc::textparam_free>(work);
    plugkit::undo_checkpoint();
}

}  // namespace kitpage_f
