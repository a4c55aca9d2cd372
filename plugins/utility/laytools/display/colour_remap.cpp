// CHCOLP: the selected primitives recoloured through a table that maps
// each colour 1..15 to a target, edited in the panel (reset, all one
// colour, made a permutation, applied backwards), one selection after
// another until the right button.
#include <cstdio>
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/display/colour_table.h"
#include "plugins/utility/laytools/display/display_commands.h"

namespace laytools {

namespace {

// Arrow and target keys are a base plus the colour number, so 107 is the arrow and 207 the target
// of colour 7. The two ranges must stay apart, and the single keys outside both.
enum RemapKey : int {
    kRemapArrow = 100,
    kRemapTarget = 200,
    kRemapReset = 500,
    kRemapCancel = 501,
    kRemapReverse = 502,
    kRemapShuffle = 503,
    kRemapAll = 504,
};

// State of one command run, kept from one panel to the next. Panel controls are bound to the
// addresses of these fields, so the object has to stay in place while a panel is open. Entry 0 of
// the tables has no row in the panel.
struct RemapRun {
    char* arrow_text = nullptr;
    int32_t shuffle_box = 0, reverse_box = 0, reset_box = 0, cancel_box = 0, all_box = 0;
    int32_t source[kColourCount] = {};
    int32_t target[kColourCount] = {};
    int32_t base_color = 4;
};

std::string remap_key(int i) { return "color[" + std::to_string(i) + "]"; }

void remap_set_arrow(RemapRun& r, const char* text)
{
    // The pointer the host returns replaces the old one; the string belongs to the run until
    // remap_colours frees it.
    r.arrow_text = plugkit::host<&Xproc::host_string_assign>(r.arrow_text, text, static_cast<const char*>(nullptr), 0);
}

// Greyed when the row maps its colour to itself, enabled otherwise.
void remap_arrow_state(const RemapRun& r, int i)
{
    if (r.target[i] == i)
        plugkit::host<&Xproc::panel_disable_controls>(kRemapArrow + i, 2);
    else
        plugkit::host<&Xproc::panel_enable_controls>(kRemapArrow + i, 2);
}

// Needed after the table is changed in bulk, because the controls show a new value only when
// refreshed and each arrow's state depends on its target.
void remap_refresh_targets(RemapRun& r)
{
    for (int i = 1; i < kColourCount; ++i) {
        plugkit::refresh_bound(&r.target[i]);
        remap_arrow_state(r, i);
    }
}

void remap_panel(RemapRun& r)
{
    constexpr int columns = 24, last = columns - 1;
    plugkit::panel_open(19, columns);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_control(1, 0, last, plugkit::kPushButton, 0,
                         "\x82\xA2\x82\xC1\x82\xAB\x82\xC9\x90" "F\x95\xCF\x8A\xB7" /* いっきに色変換 */, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    for (int i = 1; i < kColourCount; ++i) {
        // Colours 1 to 15 take rows 2 to 16, which leaves 17 for the common colour and 18 for the
        // switches.
        const int row = i + 1;
        const char* number = plugkit::host<&Xproc::host_format_number>(static_cast<double>(i), 0);
        const std::string caption = number != nullptr ? number : std::to_string(i);
        plugkit::add_control(row, 6, 8, plugkit::kPushButton, 0, caption.c_str(), 0, 0, 0, 0, nullptr, nullptr, 0);
        plugkit::add_control(row, 9, 10, 16, 0, nullptr, 0, 1, 0, 15, &r.source[i], nullptr, 0);
        // All arrows are bound to the same string, so one refresh changes their direction
        // together, while the key still tells the rows apart.
        plugkit::host<&Xproc::panel_add_control>(row, 11, 12, 11, 98, "%s", 0.0, 1.0, 0.0, 0.0,
                                                 static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                                 static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                                 &r.arrow_text, kRemapArrow + i, -1.0, 0.0, 0.0, 0.0);
        // This control and the number field after it are bound to the same target and share a key,
        // so an edit in either is handled alike.
        plugkit::add_control(row, 13, 14, 16, 1, nullptr, 0, 0, 1, 15, &r.target[i], nullptr, kRemapTarget + i);
        plugkit::add_control(row, 15, 17, 11, -1, "%d", 1, 0, 1, 15, &r.target[i], nullptr, kRemapTarget + i);
    }
    plugkit::add_control(17, 10, 12, plugkit::kCheckBox, 1, "ALL", 0, 0, 0, 1, &r.all_box, nullptr, kRemapAll);
    // Key 0 matches no branch of the panel loop: choosing the common colour changes no row until
    // ALL is ticked and confirmed.
    plugkit::add_control(17, 13, 14, 16, 1, nullptr, 0, 0, 1, 15, &r.base_color, nullptr, 0);
    plugkit::add_control(17, 15, 17, 11, -1, "%d", 1, 0, 1, 15, &r.base_color, nullptr, 0);
    plugkit::add_control(18, 0, 5, plugkit::kCheckBox, 1, "\xD8\xBE\xAF\xC4" /* ﾘｾｯﾄ */, 0, 0, 0, 1, &r.reset_box, nullptr,
                         kRemapReset);
    plugkit::add_control(18, 6, 11, plugkit::kCheckBox, 1, "\x8Bt\x95\xCF\x8A\xB7" /* 逆変換 */, 0, 0, 0, 1,
                         &r.reverse_box, nullptr, kRemapReverse);
    plugkit::add_control(18, 12, 17, plugkit::kCheckBox, 1, "\xBC\xAC\xAF\xCC\xD9" /* ｼｬｯﾌﾙ */, 0, 0, 0, 1,
                         &r.shuffle_box, nullptr, kRemapShuffle);
    plugkit::add_control(18, last - 5, last, plugkit::kCheckBox, 1, "\xB7\xAC\xDD\xBE\xD9" /* ｷｬﾝｾﾙ */, 0, 0, 0, 1,
                         &r.cancel_box, nullptr, kRemapCancel);
    // The panel is built anew for each round, so rows that map a colour to itself have to be
    // greyed again here.
    for (int i = 1; i < kColourCount; ++i)
        if (r.target[i] == i) plugkit::host<&Xproc::panel_disable_controls>(kRemapArrow + i, 0);
}

// A helper's question on the message line; true for a left click.
bool remap_confirm(const char* question)
{
    return plugkit::host<&Xproc::prompt_wait_input>(question) == 1;
}

// One panel; false when the command ends at once ("ｷｬﾝｾﾙ").
bool remap_panel_loop(RemapRun& r)
{
    remap_panel(r);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        const int key = plugkit::panel_key();
        // The comparison leaves out the base key itself; key 205 updates the arrow of row 5, whose
        // target the control has already changed.
        if (key > kRemapTarget && key < kRemapTarget + kColourCount) {
            remap_arrow_state(r, key - kRemapTarget);
        } else if (key > kRemapArrow && key < kRemapArrow + kColourCount) {
            const int i = key - kRemapArrow;
            // Pressing an arrow puts its row back to the identity, which then greys that same
            // arrow.
            r.target[i] = i;
            plugkit::refresh_bound(&r.target[i]);
            remap_arrow_state(r, i);
        } else if (key == kRemapReset) {
            if (remap_confirm("\x95\xCF\x8DX\x90" "F\x82\xF0\x83I\x83\x8A\x83W\x83i\x83\x8B\x82\xC9\x96\xDF\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 変更色をオリジナルに戻します。 */)) {
                for (int i = 1; i < kColourCount; ++i) r.target[i] = i;
                remap_refresh_targets(r);
                // Clearing the box after the work lets it act as a button that can be ticked
                // again.
                r.reset_box = 0;
                plugkit::refresh_bound(&r.reset_box);
            }
        } else if (key == kRemapCancel) {
            // Leaves before the caller writes the settings, so the edits made in this panel are
            // not stored.
            plugkit::panel_close();
            return false;
        } else if (key == kRemapReverse) {
            // Only the arrows change here; the table stays as it is, and remap_selections passes
            // the direction on when it looks up a colour.
            remap_set_arrow(r, r.reverse_box == 1 ? "<-" : "->");
            plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr),
                                                                static_cast<double*>(nullptr), &r.arrow_text);
        } else if (key == kRemapShuffle) {
            if (remap_confirm("\x95\xCF\x8A\xB7\x90" "F\x82\xC9\x93\xAF\x82\xB6\x90" "F\x82\xAA\x82Q\x93x\x8C\xBB\x82\xEA\x82\xC8\x82\xA2\x82\xE6\x82\xA4\x82\xC9\x83V\x83\x83\x83" "b\x83t\x83\x8B\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 変換色に同じ色が２度現れないようにシャッフルします。 */)) {
                // The permutation works on a plain int copy, and entry 0 is handed over with the
                // rest but not copied back.
                int t[kColourCount];
                for (int i = 0; i < kColourCount; ++i) t[i] = r.target[i];
                colour_make_permutation(t);
                for (int i = 1; i < kColourCount; ++i) r.target[i] = t[i];
                remap_refresh_targets(r);
                r.shuffle_box = 0;
                plugkit::refresh_bound(&r.shuffle_box);
            }
        } else if (key == kRemapAll) {
            if (remap_confirm("\x95\xCF\x8DX\x90" "F\x82\xF0\x91S\x82\xC4\x82\xB1\x82\xCC\x90" "F\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 変更色を全てこの色にします。 */)) {
                for (int i = 1; i < kColourCount; ++i) r.target[i] = r.base_color;
                remap_refresh_targets(r);
                r.all_box = 0;
                plugkit::refresh_bound(&r.all_box);
            }
        }
    }
    plugkit::panel_close();
    return true;
}

// Recolours one selection after another with the table as the panel left it. Both the table and
// the direction are read once, before the first selection.
void remap_selections(const RemapRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    int target[kColourCount];
    for (int i = 0; i < kColourCount; ++i) target[i] = r.target[i];
    const bool reverse = r.reverse_box == 1;
    while (plugkit::select_run("")) {
        const int first = plugkit::run_start(), end = plugkit::run_end();
        // A run with nothing between its ends stops the selecting and leads back to the panel. It
        // is joined first, as is every run that was worked on.
        if (end - first < 2) {
            plugkit::join_run();
            return;
        }
        // The walk is bounded by the run and by the drawing's last slot, and a type of -1 ends it
        // early. Other types below 1 are passed over, so their words keep their values.
        for (int k = first; k < end && k <= z->mat; ++k) {
            const int t = plugkit::type16(k);
            if (t == -1) break;
            if (t < 1) continue;
            // The colour fills bits 8 to 15 of word 2, the place the kind has in the type word, so
            // the host's kind helper can read it.
            const int c = plugkit::host<&Xproc::type_word_kind>(z->slot_array[2][k]);
            const int n = colour_remapped(target, c, reverse);
            // A negative result or an unchanged colour leaves the entry alone: no redraw, and the
            // drawing is not marked as modified.
            if (n < 0 || n == c) continue;
            // This call still sees the old colour and the one after the write sees the new, so the
            // write must stay between them. Only the colour byte is replaced: 0x0203 with n = 5
            // becomes 0x0503, and the style in the low byte stays.
            plugkit::draw_one(k, 2);
            z->slot_array[2][k] = static_cast<int32_t>((static_cast<uint32_t>(z->slot_array[2][k]) & ~0xFF00u) |
                                                       (static_cast<uint32_t>(n) << 8));
            plugkit::draw_one(k, 3);
            plugkit::modified() = 1;
        }
        plugkit::join_run();
    }
}

}  // namespace

void remap_colours()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    RemapRun r;
    remap_set_arrow(r, "->");
    // A missing setting gives colour 4 here and the identity for the table below; stored numbers
    // pass through the colour_table helpers before use.
    r.base_color = colour_base_from_setting(plugkit::read_number("base_color", 4));
    for (int i = 0; i < kColourCount; ++i) {
        r.source[i] = i;
        r.target[i] = colour_target_from_setting(i, plugkit::read_number(remap_key(i), i));
    }
    for (;;) {
        // Taken once per round, before the panel opens, and not again here for each selection made
        // with that table.
        plugkit::undo_checkpoint();
        if (!remap_panel_loop(r)) {
            // Both ways out of the loop free the arrow string, so a further exit would have to do
            // the same.
            plugkit::host<&Xproc::host_string_free>(static_cast<void*>(r.arrow_text));
            return;
        }
        // Saved before the result is tested, so edits are kept even when the panel ends without
        // going on to a selection. Entry 0 is written along with the rest.
        plugkit::write_number("base_color", r.base_color);
        for (int i = 0; i < kColourCount; ++i) plugkit::write_number(remap_key(i), r.target[i]);
        if (plugkit::input_result() != 1) break;
        remap_selections(r);
    }
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(r.arrow_text));
}

}  // namespace laytools
