// DIV_LINE: the settings of a line division with ticks (equal parts or a
// distance, short ticks, long ticks at a pitch, one or both sides) kept
// in a panel with a live preview of the ticks, and a primitive picked.
// The drawing is not changed.
#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/tools/division_preview.h"
#include "plugins/utility/laytools/tools/tools_commands.h"

namespace laytools {

namespace {

// Two keys are shared on purpose. Both option buttons report kDivisionMode, and the long length
// and the pitch both carry kDivisionLong, so one enable call switches the two rows together.
enum DivisionKey : int {
    kDivisionMode = 101,
    kDivisionParts = 102,
    kDivisionDistance = 103,
    kDivisionLongSwitch = 104,
    kDivisionLong = 105,
    kDivisionSides = 107,
};

struct DivisionValues {
    int32_t mode = 0, parts = 2, long_on = 0, long_pitch = 10, both_sides = 0;
    double distance = 100, short_length = 100, long_length = 200;
};

// Runs after loading and after each panel input, because stored settings can hold values that the
// panel's own limits would refuse. A mode of 7 becomes 0, and a part count of -3 becomes 1.
void division_clamp(DivisionValues& v)
{
    v.mode = v.mode == 1 ? 1 : 0;
    if (v.parts < 1) v.parts = 1;
    if (v.long_pitch < 1) v.long_pitch = 1;
    v.long_on = v.long_on == 1 ? 1 : 0;
    v.both_sides = v.both_sides == 1 ? 1 : 0;
    // The negated comparison is also true for NaN, so NaN ends as 0 just like a negative or too
    // large length.
    for (double* d : {&v.distance, &v.short_length, &v.long_length})
        if (!(*d >= 0) || *d > plugkit::kLargest) *d = 0;
}

// Only the field that belongs to the chosen mode can be edited: the distance in mode 1, otherwise
// the part count. The redraw value is 0 while the panel is not yet shown and 2 once it is open.
void division_enable(const DivisionValues& v, int redraw)
{
    plugkit::set_controls_enabled(v.mode == 0 ? 0 : 1, kDivisionDistance, redraw);
    plugkit::set_controls_enabled(v.mode == 0 ? 1 : 0, kDivisionParts, redraw);
    plugkit::set_controls_enabled(v.long_on == 1 ? 1 : 0, kDivisionLong, redraw);
}

// Paints straight into the panel's image, so it does nothing while there is no bar or no device
// context. The panel has to be open, since the sizes come from its cells.
void division_preview_draw(const DivisionValues& v)
{
    FloatBar* bar = plugkit::xv()->panel_bar;
    if (bar == nullptr || bar->image_dc == nullptr) return;
    HostDC dc = bar->image_dc;
    const int w = plugkit::panel_cell_width(), h = plugkit::panel_row_height();
    const int columns = plugkit::panel_columns();
    const double width = (columns - 7) * w - 5;
    plugkit::xv()->rop_index = 0;
    // The area is filled first, or ticks from the previous settings would stay visible between the
    // new ones.
    plugkit::host<&Xproc::host_draw_line_or_box>(dc, 6.0 * w, 0.0, 6.0 * w + (columns - 7) * w - 1, h - 1.0,
                                                 static_cast<int>(bar->submenu_big), "BF", -1, 0);
    // The three lengths are not handed over, because the preview's pattern does not depend on
    // them.
    DivisionSettings s;
    s.mode = v.mode;
    s.parts = v.parts;
    s.long_on = v.long_on;
    s.long_pitch = v.long_pitch;
    s.both_sides = v.both_sides;
    const double x0 = 6.0 * w + 2;
    // The order of the passes matters: the shadow goes down first, two pixels to the right, and
    // the light pattern is then drawn over it.
    for (int pass = 0; pass < 2; ++pass) {
        const double shift = pass == 0 ? 2 : 0;
        const int colour = static_cast<int>(pass == 0 ? bar->submenu_big_shadow : bar->submenu_big_light);
        for (const PreviewBox& b : division_preview(s, x0 + shift, width, h))
            plugkit::host<&Xproc::host_draw_line_or_box>(dc, b.x1, b.y1, b.x2, b.y2, colour, "BF", -1, 0);
    }
    plugkit::host<&Xproc::panel_refresh_row>(0);
}

// The controls are bound to the addresses of the fields of v, so v must outlive the open panel,
// and input shows up there without any copying.
void division_panel_build(DivisionValues& v)
{
    constexpr int columns = 24, last = columns - 1;
    plugkit::panel_open(6, columns);
    plugkit::add_control(0, 0, 3, plugkit::kCheckBox, 1, "\x97\xBC\x91\xA4" /* 両側 */, 0, 0, 0, 1, &v.both_sides,
                         nullptr, kDivisionSides);
    // This button and the one in row 2 are bound to the same mode; this one stands for 0, the
    // other for 1.
    plugkit::add_control(1, 0, 3, plugkit::kOptionButton, 1, "\x93\x99\x95\xAA" /* 等分 */, 0, 0, 0, 0, &v.mode, nullptr,
                         kDivisionMode);
    plugkit::add_int_row(1, "\x8A\x84\x90\x94" /* 割数 */, 0, nullptr, 0, 0, &v.parts, nullptr, 1, 2147483647.0, 10, 1, 1,
                         4, last, kDivisionParts);
    plugkit::add_control(2, 0, 3, plugkit::kOptionButton, 1, "\x8B\x97\x97\xA3" /* 距離 */, 1, 0, 0, 0, &v.mode, nullptr,
                         kDivisionMode);
    plugkit::add_real_row(2, "\x92\xB7\x82\xB3" /* 長さ */, 0, nullptr, 0, 0, &v.distance, nullptr, 0, plugkit::kLargest,
                          10, -1, 1, 4, last, kDivisionDistance, true);
    plugkit::add_control(3, 0, 3, plugkit::kPushButton, 0, "\x92Z\x90\xFC" /* 短線 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_real_row(3, "\x92\xB7\x82\xB3" /* 長さ */, 0, nullptr, 0, 0, &v.short_length, nullptr, 0,
                          plugkit::kLargest, 10, -1, 1, 4, last, 0, true);
    plugkit::add_control(4, 0, 3, plugkit::kCheckBox, 1, "\x92\xB7\x90\xFC" /* 長線 */, 0, 0, 0, 1, &v.long_on, nullptr,
                         kDivisionLongSwitch);
    plugkit::add_real_row(4, "\x92\xB7\x82\xB3" /* 長さ */, 0, nullptr, 0, 0, &v.long_length, nullptr, 0,
                          plugkit::kLargest, 10, -1, 1, 4, last, kDivisionLong, true);
    plugkit::add_int_row(5, "\xCB\xDF\xAF\xC1" /* ﾋﾟｯﾁ */, 0, nullptr, 0, 0, &v.long_pitch, nullptr, 1, 2147483647.0, 10,
                         1, 1, 4, last, kDivisionLong);
}

// The pick: true when a primitive was found, false for the right button
// (back to the panel; the pick would otherwise be left only by a find,
// which an empty drawing never gives).
bool division_pick()
{
    for (;;) {
        plugkit::prompt_text()[0] = '\0';
        if (!plugkit::ask_pick("")) return false;
        plugkit::set_snapped_point(plugkit::input_point());
        // Clearing the last primitive keeps the result of an earlier pick from being taken for a
        // hit.
        plugkit::last_primitive() = -1;
        plugkit::host<&Xproc::pick_primitive_filtered>(1, 1, 1, 1, 1, 0, 0);
        if (plugkit::last_primitive() >= 0) return true;
        // A miss only warns and asks again, so the loop ends with a hit or the right button.
        plugkit::warning_sound();
    }
}

}  // namespace

// Alternates between the panel and a pick until the panel is left with a result other than 1. The
// settings are saved once, after that loop, so changes made before a right click are kept too.
void division_panel()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    DivisionValues v;
    // Each row ties a stored name to either a double or an integer, with the other pointer null
    // and the default last. Loading and saving use this one table, so the names cannot drift
    // apart.
    const plugkit::Setting settings[] = {
        {"div_mode", nullptr, &v.mode, 0},
        {"div_num", nullptr, &v.parts, 2},
        {"div_dist", &v.distance, nullptr, 100},
        {"div_short_length", &v.short_length, nullptr, 100},
        {"div_long_sw", nullptr, &v.long_on, 0},
        {"div_long_length", &v.long_length, nullptr, 200},
        {"div_long_pitch", nullptr, &v.long_pitch, 10},
        {"div_side", nullptr, &v.both_sides, 0},
    };
    constexpr int count = static_cast<int>(sizeof settings / sizeof settings[0]);
    plugkit::load_settings(settings, count, -1);
    division_clamp(v);
    for (;;) {
        plugkit::undo_checkpoint();
        division_panel_build(v);
        division_enable(v, 0);
        plugkit::panel_show();
        division_preview_draw(v);
        while (plugkit::panel_input("")) {
            // Clamping comes before the enabling and the preview, which both work from the
            // corrected values.
            division_clamp(v);
            if (plugkit::panel_key() == kDivisionMode || plugkit::panel_key() == kDivisionLongSwitch)
                division_enable(v, 2);
            division_preview_draw(v);
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1) break;
        // The answer is not needed: a hit and the right button both lead back to the panel.
        division_pick();
    }
    plugkit::save_settings(settings, count, -1);
}

}  // namespace laytools
