// EMBOSS: the drawing shown embossed (every primitive drawn in a shadow
// colour a little off, then in a light colour in place, on a background
// of one colour); clicked primitives are highlighted, a second click on
// the same one highlights its group.  Only display state changes, and all
// of it is put back when the embossed view ends.
#include <cstdint>
#include <cstring>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/display/display_commands.h"
#include "plugins/utility/laytools/view_hook.h"

namespace laytools {

namespace {

struct EmbossColours {
    int32_t base = 0xC0C0C0, shadow = 0, light = 0xFFFFFF, select = 0x00FFFF;
    int32_t width_on = 1, width = 2, bold_on = 1;
};

// The settings of the running embossed view, for the repaint step.
EmbossColours g_emboss;

// Display state the embossed phase changes, as it found it.
struct EmbossSaved {
    uint32_t back_color = 0;
    int32_t pen_width = 0;
    int32_t pen_bold[16] = {};
    double winc_show = 0;
    int32_t repaint_mode = 0;
};

// Draws in one RGB colour: entry 0 of the colour table becomes the
// display override of lines and texts for the call, and entry 0 is put
// back afterwards (it belongs to the drawing).
template <class F>
void emboss_in_colour(int32_t rgb, F draw)
{
    ZumenRecord* z = plugkit::drawing();
    const int32_t kept = z->pen_color[0];
    z->pen_color[0] = rgb;
    plugkit::host_value() = 0;
    plugkit::host<&Xproc::apply_display_colour>();
    draw();
    plugkit::host_value() = 255;
    plugkit::host<&Xproc::apply_display_colour>();
    z->pen_color[0] = kept;
}

// Everything from index 0 through the temporary drawing, moved by (d, d).
void emboss_draw_all(int32_t d)
{
    plugkit::last_primitive() = 0;
    plugkit::draw_mode() = 0;
    plugkit::draw_suppressed() = 0;
    plugkit::set_temp_draw_offset(d, d);
    plugkit::host<&Xproc::draw_current_primitive_temp>();
    plugkit::set_temp_draw_offset(0, 0);
}

void emboss_draw_one(int index)
{
    plugkit::last_primitive() = index;
    plugkit::draw_mode() = 0;
    plugkit::draw_suppressed() = 0;
    plugkit::host<&Xproc::host_draw_current_primitive>();
}

// The primitives of a group drawn where they stand: the list is walked,
// never gathered, so its order stays as the user made it.
void emboss_draw_group(int group)
{
    ZumenRecord* z = plugkit::drawing();
    const int32_t paint = plugkit::xv()->PAINTMODE;
    plugkit::xv()->PAINTMODE = 0;
    for (int i = 0; i < z->mat; ++i) {
        const int t = plugkit::type16(i);
        if (t == -1) break;
        if (t <= 0) continue;
        if (static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF) == group) emboss_draw_one(i);
    }
    plugkit::xv()->PAINTMODE = paint;
}

void emboss_panel(EmbossColours& c)
{
    constexpr int columns = 12, last = columns - 1;
    plugkit::panel_open(6, columns);
    const struct {
        int32_t* colour;
        const char* caption;
    } swatches[4] = {{&c.base, "\x94w\x8Ci" /* 背景 */},
                     {&c.shadow, "\x89" "e" /* 影 */},
                     {&c.light, "\x90\xFC" /* 線 */},
                     {&c.select, "\x91I\x91\xF0" /* 選択 */}};
    for (int row = 0; row < 4; ++row) {
        plugkit::add_control(row, 0, 3, 18, 1, nullptr, 0, 0, 0, 0, swatches[row].colour, nullptr, 0);
        plugkit::add_control(row, 4, 7, plugkit::kPushButton, 0, swatches[row].caption, 0, 0, 0, 0, nullptr, nullptr, 0);
    }
    plugkit::host<&Xproc::panel_add_int_row>(4, "\x90\xFC\x95\x9D" /* 線幅 */, 0, &c.width_on, 0, 1, &c.width,
                                             static_cast<int*>(nullptr), 1.0, 99.0, 0.0, 1.0, 1, 0, last);
    plugkit::add_control(5, 0, last, plugkit::kCheckBox, 1, "\x83{\x81[\x83\x8B\x83h" /* ボールド */, 0, 0, 0, 1,
                         &c.bold_on, nullptr, 0);
}

void emboss_wait_pick()
{
    plugkit::input_kind() = 4;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = 0;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_pick_input_loop>();
}

// The embossed phase: from the changed display to its restoration.
void emboss_phase()
{
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    EmbossSaved saved;
    saved.pen_width = z->disp_pen_width;
    std::memcpy(saved.pen_bold, z->pen_bold, sizeof saved.pen_bold);
    saved.winc_show = x->setbl[11];
    saved.repaint_mode = x->drawing_locked;
    saved.back_color = z->back_color;
    if (g_emboss.width_on == 1) z->disp_pen_width = g_emboss.width;
    if (g_emboss.bold_on == 1)
        for (int32_t& b : z->pen_bold) b = 1;
    set_view_client("EMBOSS");
    x->setbl[11] = 1.0;
    x->drawing_locked = 2;
    z->back_color = static_cast<uint32_t>(g_emboss.base) & 0xFFFFFF;
    plugkit::host<&Xproc::host_redraw_view>();

    int highlighted = -1, group = -1;
    bool group_shown = false;
    emboss_wait_pick();
    while (plugkit::input_result() == 1 && !plugkit::host_closing()) {
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::host<&Xproc::snap_pick_any>();
        const int v = plugkit::last_primitive();
        if (group_shown) {
            emboss_in_colour(g_emboss.light, [&] { emboss_draw_group(group); });
            group_shown = false;
        }
        if (highlighted >= 0) emboss_in_colour(g_emboss.light, [&] { emboss_draw_one(highlighted); });
        if (v < 0) {
            highlighted = -1;
        } else if (v == highlighted) {
            group = static_cast<int16_t>(z->slot_array[1][v] & 0xFFFF);
            emboss_in_colour(g_emboss.select, [&] { emboss_draw_group(group); });
            group_shown = true;
            highlighted = -1;
        } else {
            emboss_in_colour(g_emboss.select, [&] { emboss_draw_one(v); });
            highlighted = v;
        }
        emboss_wait_pick();
    }

    x->drawing_locked = saved.repaint_mode;
    clear_view_client();
    z->back_color = saved.back_color;
    x->setbl[11] = saved.winc_show;
    z->disp_pen_width = saved.pen_width;
    std::memcpy(z->pen_bold, saved.pen_bold, sizeof saved.pen_bold);
    plugkit::host<&Xproc::xtov_function>(z, "delete_pen", 0.0, static_cast<const char*>(nullptr));
    // The normal view is shown again at once, not at the next repaint.
    plugkit::host<&Xproc::host_redraw_view>();
}

}  // namespace

void emboss_repaint()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    // The world width of two pixels, unrounded: the rounded conversion
    // makes it 0 once two pixels are less than half a unit.
    const bool raw = plugkit::served<&Xproc::screen_to_world_x_raw>();
    const double two = raw ? plugkit::host<&Xproc::screen_to_world_x_raw>(2.0) -
                                 plugkit::host<&Xproc::screen_to_world_x_raw>(0.0)
                           : plugkit::host<&Xproc::screen_to_world_x>(2.0) -
                                 plugkit::host<&Xproc::screen_to_world_x>(0.0);
    const double rounded = two + 0.999999999;
    const int32_t c = rounded > 0 && rounded < 2147483647.0 ? static_cast<int32_t>(rounded) : 1;
    emboss_in_colour(g_emboss.shadow, [&] { emboss_draw_all(c); });
    const int32_t paint = plugkit::xv()->PAINTMODE;
    plugkit::xv()->PAINTMODE = 0;
    emboss_in_colour(g_emboss.light, [&] { emboss_draw_all(0); });
    plugkit::xv()->PAINTMODE = paint;
}

void emboss_view()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    EmbossColours& c = g_emboss;
    c = EmbossColours{};
    const plugkit::Setting settings[] = {
        {"base_color", nullptr, &c.base, 12632256},   {"shadow_color", nullptr, &c.shadow, 0},
        {"light_color", nullptr, &c.light, 16777215}, {"select_color", nullptr, &c.select, 65535},
        {"line_width_sw", nullptr, &c.width_on, 1},   {"line_width_dot", nullptr, &c.width, 2},
        {"bold_sw", nullptr, &c.bold_on, 1},
    };
    constexpr int count = static_cast<int>(sizeof settings / sizeof settings[0]);
    plugkit::load_settings(settings, count, -1);
    for (;;) {
        if (c.width < 1) c.width = 1;
        if (c.width > 99) c.width = 99;
        emboss_panel(c);
        plugkit::panel_show();
        while (plugkit::panel_input("")) {
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1 || plugkit::host_closing()) break;
        emboss_phase();
    }
    plugkit::save_settings(settings, count, -1);
}

}  // namespace laytools
