// UTL_ARCS: one new radius for the selected circles and arcs, radii and
// text sizes multiplied by a factor, or the single-byte texts of a
// selection or of the whole drawing widened, optionally keeping the
// unchanged primitives.
#include <cstdio>
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/textdraft/changes/change_commands.h"

namespace textdraft {

namespace {

// A RadiusRun carries the settings from the store, through the panel whose controls are bound to
// its fields, into one of three operations chosen by its mode, and back to the store on exit. The
// radius and factor operations loop over selections: select a run, change the matching primitives,
// join the run back into the drawing, take an undo checkpoint. The width operation does the same
// unless the whole drawing is asked for, when it walks the list itself. In selection runs a change
// is bracketed by radius_before and radius_after, so the view and the kept copies follow the data.
enum RadiusMode : int { kNewRadius = 0, kFactor = 1, kAnkWidth = 2 };

// The panel writes straight into these fields. The flags arc_f and bai_f are 1 when the panel's
// number is used as it stands and 0 when a number is asked for after a selection.
struct RadiusRun {
    int32_t tag_en = 1, tag_ank = 1, tag_kanji = 1, mode = kNewRadius;
    double arc_r = 10.0;
    int32_t arc_f = 1;
    double bai_r = 2.0;
    int32_t bai_f = 1, keep = 0;
    double ank_w = 0.5;
    int32_t whole = 0;
};

// One stored setting and the field it fills. Just one of integer and real is set in a row, the
// other being null; change_radii tests them to decide whether to truncate the stored number or
// take it whole.
struct RadiusKey {
    const char* key;
    int32_t RadiusRun::*integer;
    double RadiusRun::*real;
    double fallback;
};
// Loading and saving both walk this table, so a new setting needs one row here and no other
// storage code.
const RadiusKey kRadiusKeys[] = {
    {"tag_en", &RadiusRun::tag_en, nullptr, 1},       {"tag_ank", &RadiusRun::tag_ank, nullptr, 1},
    {"tag_kanji", &RadiusRun::tag_kanji, nullptr, 1}, {"sousa_mode", &RadiusRun::mode, nullptr, 0},
    {"arc_r", nullptr, &RadiusRun::arc_r, 10.0},      {"arc_f", &RadiusRun::arc_f, nullptr, 1},
    {"bai_r", nullptr, &RadiusRun::bai_r, 2.0},       {"bai_f", &RadiusRun::bai_f, nullptr, 1},
    {"nokosu_sw", &RadiusRun::keep, nullptr, 0},      {"bai_ank_w", nullptr, &RadiusRun::ank_w, 0.5},
    {"zenbu_target", &RadiusRun::whole, nullptr, 0},
};

int32_t radius_round(double v) { return plugkit::host<&Xproc::host_round_to_int>(v); }

// The numbers are the last arguments given to the controls in radius_panel, so both places have to
// change together. In factor mode, for instance, 103 and 105 are enabled while 102 and 107 are
// disabled.
void radius_enable(const RadiusRun& r, int redraw)
{
    const bool m0 = r.mode == kNewRadius, m1 = r.mode == kFactor, m2 = r.mode == kAnkWidth;
    const struct {
        int key;
        bool on;
    } keys[] = {{102, m0}, {103, m1}, {105, !m2}, {107, m2}};
    for (const auto& k : keys) {
        if (k.on)
            plugkit::host<&Xproc::panel_enable_controls>(k.key, redraw);
        else
            plugkit::host<&Xproc::panel_disable_controls>(k.key, redraw);
    }
}

// The controls receive the addresses of fields of r, so r has to stay alive until the panel is
// closed.
void radius_panel(RadiusRun& r)
{
    plugkit::panel_open(7, 35);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    // The labels are Shift-JIS bytes. A literal is split where the character after a hex escape is
    // itself a hex digit, because the compiler would otherwise read the c as part of the escape.
    plugkit::add_control(1, 0, 5, 6, 1, "\x8E" "c\x82\xB7" /* 残す */, 1, 0, 0, 1, &r.keep, nullptr, 105);
    plugkit::add_control(1, 7, 34, plugkit::kPushButton, 0,
                         "\x89~\x81" "E\x89~\x8C\xCA\x82\xCC\x94\xBC\x8C" "a\x88\xEA\x8A\x87\x95\xCF\x8DX\x81{\x95\xB6\x8E\x9A"
                         /* 円・円弧の半径一括変更＋文字 */,
                         0, 0, 0, 0, nullptr, nullptr, 105);
    plugkit::add_control(2, 0, 9, plugkit::kRadioButton, 1, "\x94\xBC\x8C" "a[mm]" /* 半径[mm] */, kNewRadius, 0, 0, 0,
                         &r.mode, nullptr, 101);
    plugkit::add_real_row(2, nullptr, 1, &r.arc_f, 0, 1, &r.arc_r, nullptr, 0, plugkit::kLargest, 0, -1, 1, 11, 23, 102,
                          true);
    plugkit::add_control(3, 0, 9, plugkit::kRadioButton, 1, "\x94{\x97\xA6[\x94{]" /* 倍率[倍] */, kFactor, 0, 0, 0,
                         &r.mode, nullptr, 101);
    plugkit::add_real_row(3, nullptr, 1, &r.bai_f, 0, 1, &r.bai_r, nullptr, 0, plugkit::kLargest, 0, -1, 1, 11, 23, 103,
                          true);
    plugkit::add_control(4, 0, 3, plugkit::kPushButton, 0, "\x91\xCE\x8F\xDB" /* 対象 */, 0, 0, 0, 0, nullptr, nullptr,
                         103);
    plugkit::add_control(4, 4, 5, 6, 1, "\x89~" /* 円 */, 1, 0, 0, 1, &r.tag_en, nullptr, 103);
    plugkit::add_control(4, 6, 8, 6, 1, "ANK", 1, 0, 0, 1, &r.tag_ank, nullptr, 103);
    plugkit::add_control(4, 9, 12, 6, 1, "\x8A\xBF\x8E\x9A" /* 漢字 */, 1, 0, 0, 1, &r.tag_kanji, nullptr, 103);
    plugkit::add_control(5, 0, 21, plugkit::kRadioButton, 1,
                         "\x82`\x82m\x82j\x95\xB6\x8E\x9A\x97\xF1\x81@\x95\x9D\x82\xBE\x82\xAF\x94{" /* ＡＮＫ文字列　幅だけ倍 */,
                         kAnkWidth, 0, 0, 0, &r.mode, nullptr, 101);
    plugkit::add_control(5, 22, 27, 11, 1, "%.1f", 1, 0, 0, 1000, nullptr, &r.ank_w, 106);
    plugkit::add_control(5, 28, 33, 6, 1, "\x91S\x95\x94" /* 全部 */, 1, 0, 0, 1, &r.whole, nullptr, 107);
}

// Before a primitive changes: an unchanged copy kept, or the primitive
// erased from the view; after it: drawn again.
void radius_before(const RadiusRun& r, int j)
{
    if (r.keep == 1) {
        // The copy goes to the end of the run and has to be taken before the caller changes slot
        // j, or it would hold the new size.
        plugkit::host<&Xproc::host_copy_primitive>(plugkit::drawing(), j, plugkit::run_end());
    } else {
        // The draw call works on the primitive and mode set just before it. Erasing must come
        // before the change, while the slot still describes what is on the screen.
        plugkit::last_primitive() = j;
        plugkit::draw_mode() = 2;
        plugkit::host<&Xproc::host_draw_current_primitive>();
    }
}
void radius_after(int j)
{
    plugkit::last_primitive() = j;
    plugkit::draw_mode() = 0;
    plugkit::host<&Xproc::host_draw_current_primitive>();
    plugkit::modified() = 1;
}

// The selected primitives of the run (not the copies kept behind them).
template <class F>
void radius_each_selected(F f)
{
    ZumenRecord* z = plugkit::drawing();
    // The bound is read once, before f runs, so copies that radius_before adds at the end of the
    // run do not lengthen the loop and get changed too.
    const int last = plugkit::run_end();
    // The slot at run_start is skipped, as it holds the run's marker and not a primitive.
    for (int i = plugkit::run_start() + 1; i < last && i <= z->mat; ++i) {
        const int t = plugkit::type16(i);
        // Type -1 ends the list; other types that are not positive are passed over.
        if (t == -1) break;
        if (t > 0) f(i);
    }
}

// A value typed on the message line over the last one; false when
// cancelled or empty.
bool radius_typed(double& value)
{
    plugkit::value_input_kind() = 2;
    // The current value is put in the message line as editable text: 10 appears as 10.000000. On a
    // false return value keeps what it had.
    std::snprintf(plugkit::prompt_text(), plugkit::kPromptSize, "%lf", value);
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, 0, 0, 0);
    if (plugkit::input_result() != 1 || plugkit::prompt_text()[0] == '\0') return false;
    value = plugkit::typed_value();
    return true;
}

bool radius_select(const char* subject)
{
    if (!plugkit::select_run(subject)) {
        // A failed selection may still have set a run apart, which the -2 marker at run_start
        // shows; that run is joined back. The index is tested first because it can be negative.
        if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
        return false;
    }
    return true;
}

void radius_new(RadiusRun& r)
{
    // A unit factor that is zero or negative counts as 1, which keeps the divisions below defined.
    const double unit = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1.0;
    // The radius is stored as a whole number of drawing units: 10.0 with a unit factor of 0.5
    // becomes 20.
    int32_t t = radius_round(r.arc_r / unit);
    // With a fixed radius, a value that rounds below 1 is refused before any selection is asked
    // for. With arc_f at 0 the test waits until a number has been typed.
    if (r.arc_f == 1 && t < 1) {
        plugkit::warning_sound();
        return;
    }
    ZumenRecord* z = plugkit::drawing();
    while (radius_select("\x94\xBC\x8C" "a\x95\xCF\x8DX" /* 半径変更 */)) {
        if (plugkit::run_empty()) {
            plugkit::join_run();
            plugkit::warning_sound();
            continue;
        }
        // A refused or cancelled number only clears this flag, so that the run is still joined
        // below.
        bool apply = true;
        if (r.arc_f == 0) {
            double typed = r.arc_r;
            apply = radius_typed(typed);
            if (apply) {
                // The typed radius replaces the setting, so it is offered again for the next
                // selection and saved when the command ends.
                r.arc_r = typed;
                t = radius_round(r.arc_r / unit);
                if (t <= 0) {
                    plugkit::warning_sound();
                    apply = false;
                }
            }
        }
        if (apply)
            radius_each_selected([&](int j) {
                // Kind 3 covers circles and arcs, and their radius is in slot 5. Other kinds in
                // the selection stay as they are.
                if (plugkit::slot_kind(z, j) != 3) return;
                radius_before(r, j);
                z->slot_array[5][j] = t;
                radius_after(j);
            });
        plugkit::join_run();
        plugkit::undo_checkpoint();
    }
}

std::string radius_subject(const RadiusRun& r)
{
    // The prompt names the ticked targets: with tag_en and tag_kanji at 1 and tag_ank at 0 it
    // mentions radii and kanji texts only.
    std::string s;
    if (r.tag_en == 1) s = "\x81u\x94\xBC\x8C" "a\x81v" /* 「半径」 */;
    if (r.tag_ank == 1) s += "\x82\xC6\x81uANK\x95\xB6\x8E\x9A\x81v" /* と「ANK文字」 */;
    if (r.tag_kanji == 1) s += "\x82\xC6\x81u\x8A\xBF\x8E\x9A\x95\xB6\x8E\x9A\x81v" /* と「漢字文字」 */;
    return s + "\x82\xF0\x94{\x97\xA6\x82\xC5\x95\xCF\x8DX" /* を倍率で変更 */;
}

// Width, height and spacing take the same factor and are rounded one by one, so the text keeps its
// proportions up to rounding: 100, 100 and 20 at 1.5 become 150, 150 and 30.
void radius_scale_text(ZumenRecord* z, int j, double f)
{
    plugkit::text_width(z, j) = radius_round(f * plugkit::text_width(z, j));
    plugkit::text_height(z, j) = radius_round(f * plugkit::text_height(z, j));
    plugkit::text_spacing(z, j) = radius_round(f * plugkit::text_spacing(z, j));
}

void radius_factor(RadiusRun& r)
{
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative ones.
    if (r.bai_f == 1 && !(r.bai_r > 0)) {
        plugkit::warning_sound();
        return;
    }
    ZumenRecord* z = plugkit::drawing();
    while (radius_select(radius_subject(r).c_str())) {
        if (plugkit::run_empty()) {
            plugkit::join_run();
            plugkit::warning_sound();
            continue;
        }
        // A typed factor stays in this local, so the next selection starts again from the panel's
        // value, unlike the typed radius in radius_new.
        double f = r.bai_r;
        if (r.bai_f == 0) {
            if (!radius_typed(f) || !(f > 0)) {
                if (f <= 0) plugkit::warning_sound();
                // The run has to be joined on this way out too, before the loop asks for another
                // selection.
                plugkit::join_run();
                continue;
            }
        }
        radius_each_selected([&](int j) {
            const int kind = plugkit::slot_kind(z, j);
            if (kind == 3 && r.tag_en == 1) {
                radius_before(r, j);
                // The slot is read as unsigned, so a radius with the top bit set is scaled as a
                // large positive number and not as a negative one.
                const double radius = static_cast<uint32_t>(z->slot_array[5][j]);
                z->slot_array[5][j] = radius_round(f * radius);
                radius_after(j);
            } else if ((kind == plugkit::kSingleByteText && r.tag_ank == 1) ||
                       (kind == plugkit::kDoubleByteText && r.tag_kanji == 1)) {
                radius_before(r, j);
                radius_scale_text(z, j, f);
                radius_after(j);
            }
        });
        plugkit::join_run();
        plugkit::undo_checkpoint();
    }
}

// Only the width changes; height and spacing are left alone. A width of 200 at 0.5 becomes 100.
void radius_widen(const RadiusRun& r, ZumenRecord* z, int j)
{
    if (!plugkit::is_text(z, j) || plugkit::slot_kind(z, j) != plugkit::kSingleByteText) return;
    radius_before(r, j);
    plugkit::text_width(z, j) = radius_round(r.ank_w * plugkit::text_width(z, j));
    radius_after(j);
}

void radius_ank_width(RadiusRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    char* factor = plugkit::host<&Xproc::host_format_number>(r.ank_w, 0);
    // Copied into a string at once, so the prompts below do not depend on the host's buffer; a
    // null result gives an empty text.
    const std::string shown = factor != nullptr ? factor : "";
    if (r.whole == 1) {
        plugkit::set_prompt_with(
            "\x82\xB7\x82\xD7\x82\xC4\x82\xCC\x82`\x82m\x82j\x95\xB6\x8E\x9A\x81i\x94\xF1\x95\x5C\x8E\xA6\x82\xE0\x81j\x82\xCC"
            "\x95\x9D\x82\xF0 %s \x94{\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* すべてのＡＮＫ文字（非表示も）の幅を %s 倍にします。 */,
            shown.c_str());
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::prompt_wait_current>();
        if (plugkit::input_result() != 1) return;
        // The end is taken before the first copy is made, so the loop stops short of the copies
        // added behind it.
        const int end = plugkit::host<&Xproc::xtov_search_dend>(z, 0);
        // No selection run here: kept copies go to the end of the list, each
        // behind the one before.
        int copies_at = end;
        for (int j = 0; j < end && j <= z->mat; ++j) {
            if (!plugkit::is_text(z, j) || plugkit::slot_kind(z, j) != plugkit::kSingleByteText) continue;
            if (r.keep == 1) {
                const int copy = plugkit::host<&Xproc::host_copy_primitive>(z, j, copies_at);
                // A failed copy gives a negative index and leaves the insertion point at the last
                // good one.
                if (copy >= 0) copies_at = copy;
            }
            plugkit::text_width(z, j) = radius_round(r.ank_w * plugkit::text_width(z, j));
            plugkit::modified() = 1;
        }
        // This branch draws nothing text by text, so one redraw shows all the new widths. The undo
        // checkpoint follows at the top of the next pass in change_radii.
        plugkit::host<&Xproc::host_redraw_view>();
        return;
    }
    for (;;) {
        std::string prompt = "\x82`\x82m\x82j\x95\xB6\x8E\x9A\x82\xCC\x95\x9D\x82\xF0 " + shown +
                             " \x94{\x82\xC9\x82\xB7\x82\xE9\x83^\x81[\x83Q\x83" "b\x83g" /* ＡＮＫ文字の幅を %s 倍にするターゲット */;
        if (!radius_select(prompt.c_str())) return;
        if (plugkit::run_empty()) {
            plugkit::join_run();
            plugkit::warning_sound();
            continue;
        }
        radius_each_selected([&](int j) { radius_widen(r, z, j); });
        plugkit::join_run();
        plugkit::host<&Xproc::host_redraw_view>();
        plugkit::undo_checkpoint();
    }
}

}  // namespace

void change_radii()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    RadiusRun r;
    for (const RadiusKey& k : kRadiusKeys) {
        // The fallback is used for a setting that has not been stored.
        const double v = plugkit::read_number(k.key, k.fallback);
        if (k.integer != nullptr) r.*k.integer = plugkit::truncated(v);
        if (k.real != nullptr) r.*k.real = v;
    }
    // The panel comes back after an operation ends; the loop is left only when the panel closes
    // with a result other than 1.
    for (;;) {
        plugkit::undo_checkpoint();
        radius_panel(r);
        radius_enable(r, 0);
        plugkit::panel_show();
        while (plugkit::panel_input("")) {
            // The three mode buttons share key 101, so a change of mode enables and disables the
            // other controls again, this time with a redraw.
            if (plugkit::panel_key() == 101) radius_enable(r, 1);
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1) break;
        // A stored mode outside the three known values matches no branch, and the panel simply
        // opens again.
        if (r.mode == kNewRadius) radius_new(r);
        else if (r.mode == kFactor) radius_factor(r);
        else if (r.mode == kAnkWidth) radius_ank_width(r);
    }
    // Saving comes after the loop, so values typed in the last panel are kept even if that panel
    // was cancelled.
    for (const RadiusKey& k : kRadiusKeys)
        plugkit::write_number(k.key, k.integer != nullptr ? static_cast<double>(r.*k.integer) : r.*k.real);
}

}  // namespace textdraft
