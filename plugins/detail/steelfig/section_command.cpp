/*
 * Runs the steel section command as a loop: a panel collects the kind, dimensions and attributes,
 * an input outside it hands them to place_sections, and the panel opens again until it is left
 * another way. The state sits in one SteelRun whose fields the controls are bound to, so an input
 * changes it before steel_panel sees the key. Each kind has numbered memories; a change of kind or
 * memory stores the old settings before it loads the new ones, and the end of the command stores
 * the last. The template drawing stays open throughout and supplies the panel's picture.
 */
#include "plugins/detail/steelfig/section_command.h"

#include <cfloat>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/steelfig/section_memory.h"
#include "plugins/detail/steelfig/section_placement.h"

namespace steelfig {

namespace {

constexpr int kSteelRows = 18, kSteelColumns = 21;
// panel_key() hands these back, so steel_build_controls and the switch in steel_panel must use the
// same values. Controls that share a key are enabled and disabled together.
constexpr int kKindKey = 299, kMemoryKey = 100;
constexpr int kLayerCheckKey = 201, kActiveLayerKey = 202, kOwnLayerKey = 203;
constexpr int kColourCheckKey = 204, kActiveColourKey = 205, kOwnColourKey = 206;
constexpr int kCrossCheckKey = 210, kCrossSizeKey = 211, kCrossTextKey = 212;
constexpr int kCrossLayerCheckKey = 213, kCrossActiveLayerKey = 214, kCrossOwnLayerKey = 215;
constexpr int kCrossColourCheckKey = 216, kCrossActiveColourKey = 217, kCrossOwnColourKey = 218;
// Template pictures: 500 mm apart per kind, 8 mm a panel column, 16 mm a row.
constexpr double kPictureStep = 500, kPictureColumn = 8, kPictureRow = 16;
// Control faces of the shell's panel.
constexpr int kInvisible = 99, kPlainLabel = 98;
constexpr int kValueField = 11, kCopyButton = 4, kColourSample = 16, kStyleSample = 17;

// State of one run. template_handle is owned from steel_open_template to steel_close_template;
// picture is the locked drawing behind it and may be null on its own, when the lock failed.
struct SteelRun {
    SectionSettings s;
    int32_t kind = kHSection;
    int32_t memory = 0;
    ZumenHandle template_handle = nullptr;
    ZumenRecord* picture = nullptr;
};

// Opens the template in steps and stops when the handle or the lock cannot be had. The command
// still runs then, since steel_draw_picture and steel_close_template test for the null picture.
void steel_open_template(SteelRun& r)
{
    r.template_handle = plugkit::host<&Xproc::ymor_open>();
    if (r.template_handle == nullptr) return;
    r.picture = plugkit::host<&Xproc::ymor_lock>(r.template_handle);
    if (r.picture == nullptr) return;
    // Borrowed, not owned by the picture; it must be taken out again before the close.
    r.picture->font_store = plugkit::drawing()->font_store;
    r.picture->control_text_read = 1;
    std::string path = plugkit::xv()->dll_folder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += "KOUZAI_FIG.GYW";
    // A missing or unreadable template leaves the picture empty.
    plugkit::host<&Xproc::xtov_read>(r.picture, path.c_str(), 0);
    r.picture->disp_pen_width = -1;
}

// Undoes the opening in reverse: font store out, unlock, close. The unlock is skipped if the lock
// had failed, and the cleared handle makes a second call do nothing.
void steel_close_template(SteelRun& r)
{
    if (r.template_handle == nullptr) return;
    if (r.picture != nullptr) {
        // The stroke fonts are the user's drawing's.
        r.picture->font_store = nullptr;
        plugkit::host<&Xproc::ymor_unlock>(r.template_handle);
    }
    plugkit::host<&Xproc::ymor_close>(r.template_handle);
    r.template_handle = nullptr;
    r.picture = nullptr;
}

// A one-line dimension row with its copy source (null: no copy button).
void steel_dimension_row(int row, const char* label, double* value, double* copy, int first, int last, double low)
{
    plugkit::add_real_row(row, label, 1, nullptr, 0, 0, value, copy, low, DBL_MAX, 0, 0, plugkit::kLength, first,
                          last, 0, true);
}

// A takes two rows, unlike the other dimensions: the stepper in row 4, the copy button and the
// value in row 5, all bound to r.s.a. The button is there only when copy gives a source.
void steel_dimension_a(SteelRun& r, double* copy)
{
    using namespace plugkit;
    add_control(4, 2, 3, kStepper, 1, "\x82\x60" /* Ａ */, 1, 0, 0.01, DBL_MAX, nullptr, &r.s.a, 0);
    if (copy != nullptr)
        host<&Xproc::panel_add_control>(5, 1, 1, kCopyButton, 1, static_cast<const char*>(nullptr), 0.0, 0.0, 0.0,
                                        0.0, static_cast<int*>(nullptr), static_cast<int*>(nullptr), &r.s.a, copy,
                                        static_cast<char**>(nullptr), 0, -1.0, -1.0, -1.0, -1.0);
    add_control(5, 2, 6, kValueField, 1, nullptr, 2, 0, 0.01, DBL_MAX, nullptr, &r.s.a, 0);
}

void steel_mirror_toggle(int first, const char* label, int32_t* value)
{
    using namespace plugkit;
    add_control(2, first, first + 1, kOptionButton, 1, label, 1, 1, 0, 1, value, nullptr, 0);
}

// Gives each kind its own choice of dimensions; the fields not offered keep their values in r.s.
// Copy sources go in pairs, A with B, t1 with t2 and r1 with r2, so the button in row B takes the
// value of A. A dimension whose partner is not offered for the kind gets null.
void steel_dimension_rows(SteelRun& r)
{
    SectionSettings& s = r.s;
    const char* kB = "\x82\x61";  // Ｂ
    switch (r.kind) {
    case kHSection:
        steel_dimension_a(r, &s.b);
        steel_dimension_row(8, kB, &s.b, &s.a, 5, 12, 0.01);
        steel_dimension_row(3, "t1", &s.t1, &s.t2, 12, 19, 0.01);
        steel_dimension_row(4, "t2", &s.t2, &s.t1, 12, 19, 0.01);
        // No fillets with r1 0.
        steel_dimension_row(5, "r1", &s.r1, nullptr, 12, 19, 0);
        break;
    case kAngle:
        steel_mirror_toggle(16, "\x81\xCC" /* ⇔ */, &s.mirror_lr);
        steel_mirror_toggle(18, "\x81\xC9" /* ∨ */, &s.mirror_ud);
        steel_dimension_a(r, &s.b);
        steel_dimension_row(8, kB, &s.b, &s.a, 5, 12, 0.01);
        steel_dimension_row(3, "t1", &s.t1, nullptr, 12, 19, 0.01);
        steel_dimension_row(5, "r1", &s.r1, &s.r2, 12, 19, 0.01);
        steel_dimension_row(6, "r2", &s.r2, &s.r1, 12, 19, 0.01);
        break;
    case kChannel:
        steel_mirror_toggle(16, "\x81\xCC" /* ⇔ */, &s.mirror_lr);
        steel_dimension_a(r, &s.b);
        steel_dimension_row(8, kB, &s.b, &s.a, 5, 12, 0.01);
        steel_dimension_row(3, "t1", &s.t1, &s.t2, 12, 19, 0.01);
        steel_dimension_row(4, "t2", &s.t2, &s.t1, 12, 19, 0.01);
        steel_dimension_row(5, "r1", &s.r1, &s.r2, 12, 19, 0.01);
        steel_dimension_row(6, "r2", &s.r2, &s.r1, 12, 19, 0.01);
        break;
    case kRoundPipe:
        steel_dimension_row(8, kB, &s.b, nullptr, 5, 12, 0.01);
        steel_dimension_row(3, "t1", &s.t1, nullptr, 12, 19, 0.01);
        break;
    case kHollow:
        steel_dimension_a(r, &s.b);
        steel_dimension_row(8, kB, &s.b, &s.a, 5, 12, 0.01);
        steel_dimension_row(3, "t1", &s.t1, &s.t2, 12, 19, 0.01);
        steel_dimension_row(4, "t2", &s.t2, &s.t1, 12, 19, 0.01);
        steel_dimension_row(5, "r1", &s.r1, nullptr, 12, 19, 0.01);
        break;
    default: break;
    }
}

// A check box, the text and its caption in the same place, and the active
// value and the own value field in the same place.
void steel_attribute(int row, int first, int32_t* check, int check_key, const char* label, int active_key,
                     int own_key, int32_t* active, int32_t* own, bool colour)
{
    using namespace plugkit;
    add_control(row, first, first + 1, kCheckBox, 1, nullptr, 0, 1, 0, 1, check, nullptr, check_key);
    if (label != nullptr) {
        // The caption exists twice in the same cells, as plain text under the active key and as a
        // stepper under the own key; the state functions enable at most one of the two.
        add_control(row, first + 2, first + 4, kPushButton, kPlainLabel, label, -1, 0, 0, 0, nullptr, nullptr,
                    active_key);
        add_control(row, first + 2, first + 4, kStepper, 1, label, 1, 0, 1, colour ? 15 : 200, own, nullptr,
                    own_key);
    }
    // Without a caption the value moves up to the check box: in row 17 the colour starts at column
    // 8 and its sample at 10, not 13.
    const int at = label != nullptr ? first + 5 : first + 2;
    if (colour) {
        add_control(row, at, at + 1, kColourSample, 1, nullptr, 0, 1, 1, 15, active, nullptr, active_key);
        add_control(row, at, at + 1, kColourSample, 1, nullptr, 0, 0, 1, 15, own, nullptr, own_key);
    } else {
        add_control(row, at, at + 2, kValueField, 1, "%3d", 1, 1, 1, 255, active, nullptr, active_key);
        add_control(row, at, at + 2, kValueField, 1, "%3d", 1, 0, 1, 200, own, nullptr, own_key);
    }
}

// Layer and colour each have two sets of controls in the same cells, one for the drawing's active
// value and one for the section's own. The switch enables one set and disables the other. redraw
// is 0 while the panel is being built and 2 once it is shown.
void steel_paired_states(const SectionSettings& s, int redraw)
{
    using plugkit::set_controls_enabled;
    set_controls_enabled(s.layer_on ? 0 : 1, kActiveLayerKey, redraw);
    set_controls_enabled(s.layer_on ? 1 : 0, kOwnLayerKey, redraw);
    set_controls_enabled(s.colour_on ? 0 : 1, kActiveColourKey, redraw);
    set_controls_enabled(s.colour_on ? 1 : 0, kOwnColourKey, redraw);
}

// The same choice for the cross, with cross_on above it. Off, all its fields are disabled and the
// plain caption is enabled; on, the plain caption gives way to the stepper in the same cells.
void steel_cross_states(const SectionSettings& s, int redraw)
{
    using plugkit::set_controls_enabled;
    if (!s.cross_on) {
        for (int key : {kCrossSizeKey, kCrossLayerCheckKey, kCrossActiveLayerKey, kCrossOwnLayerKey,
                        kCrossColourCheckKey, kCrossActiveColourKey, kCrossOwnColourKey})
            set_controls_enabled(0, key, redraw);
        set_controls_enabled(1, kCrossTextKey, redraw);
        return;
    }
    set_controls_enabled(0, kCrossTextKey, redraw);
    for (int key : {kCrossSizeKey, kCrossLayerCheckKey, kCrossColourCheckKey}) set_controls_enabled(1, key, redraw);
    set_controls_enabled(s.cross_colour_on ? 0 : 1, kCrossActiveColourKey, redraw);
    set_controls_enabled(s.cross_colour_on ? 1 : 0, kCrossOwnColourKey, redraw);
    set_controls_enabled(s.cross_layer_on ? 0 : 1, kCrossActiveLayerKey, redraw);
    set_controls_enabled(s.cross_layer_on ? 1 : 0, kCrossOwnLayerKey, redraw);
}

void steel_build_controls(SteelRun& r)
{
    using namespace plugkit;
    SectionSettings& s = r.s;
    ZumenRecord* z = drawing();
    host<&Xproc::panel_clear_controls>();
    // For controls placed by measure instead of by cell. Hot spot i starts at 0.5 + 4 * i cells
    // and is 4 wide, so i = 2 covers 8.5 to 12.5. Its value is kHSection + i, so the kinds must be
    // numbered in the picture's order.
    const double cw = panel_cell_width(), rh = panel_row_height();
    // The kind hot spots over the names in the picture's top band.
    for (int i = 0; i < 5; ++i)
        add_control(0, 0, 0, kOptionButton, kInvisible, nullptr, kHSection + i, 0, 0, 0, &r.kind, nullptr, kKindKey,
                    (0.5 + 4 * i) * cw, 0, 4 * cw, 2 * rh);
    steel_dimension_rows(r);
    // The reference point: nine dots, the top line 8, 9, 10.
    const int dots[3][3] = {{8, 9, 10}, {4, 5, 6}, {0, 1, 2}};
    // Three dots of 0.7 rows make 2.1 rows, from 7.25 to 9.35. A dot's value is 4 for each line
    // above the bottom one plus its column: the middle dot gives 4 + 1 = 5, and 3 and 7 never
    // occur.
    const double side = 0.7 * rh;
    for (int line = 0; line < 3; ++line)
        for (int col = 0; col < 3; ++col)
            add_control(7, 15, 15, kOptionButton, 1, nullptr, dots[line][col], 0, 0, 0, &s.origin, nullptr, 0,
                        15.5 * cw + col * side, 7.25 * rh + line * side, side, side);
    add_control(10, 0, 1, kStepper, 0, nullptr, 1, 1, 0, 7, &r.memory, nullptr, kMemoryKey);
    add_options(10, 2, 17, &r.memory, 0, kMemoryKey,
                {"\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53", "\x82\x54", "\x82\x55", "\x82\x56"});
    add_real_row(12, "\x8A\x70\x93\x78" /* 角度 */, 1, &s.angle_on, 0, 1, &s.angle, nullptr, -DBL_MAX, DBL_MAX, 15, 0,
                 kAngle, 0, 20, 0, true);
    add_real_row(13, "\xB5\xCC\xBE\xAF\xC4\x5B\x82\x77\x5D" /* ｵﾌｾｯﾄ[Ｘ] */, 1, &s.offset_x_on, 0, 1, &s.offset_x,
                 nullptr, -DBL_MAX, DBL_MAX, 10, 0, kLength, 0, 20, 0, true);
    add_real_row(14, "     \x5B\x82\x78\x5D" /*      [Ｙ] */, 1, &s.offset_y_on, 0, 1, &s.offset_y, nullptr, -DBL_MAX,
                 DBL_MAX, 10, 0, kLength, 0, 20, 0, true);
    steel_attribute(15, 0, &s.layer_on, kLayerCheckKey, "\xDA\xB2\xD4" /* ﾚｲﾔ */, kActiveLayerKey, kOwnLayerKey,
                    &z->active_layer, &s.layer, false);
    steel_attribute(15, 10, &s.colour_on, kColourCheckKey, "\xB6\xD7\xB0" /* ｶﾗｰ */, kActiveColourKey, kOwnColourKey,
                    &z->active_color, &s.colour, true);
    // The centre cross: its size, own layer, own colour and line style.
    add_control(16, 0, 1, kCheckBox, 1, nullptr, 0, 1, 0, 1, &s.cross_on, nullptr, kCrossCheckKey);
    const char* cross = "\xBE\xDD\xC0\xB0\xB8\xDB\xBD";  // ｾﾝﾀｰｸﾛｽ
    add_control(16, 2, 8, kPushButton, kPlainLabel, cross, -1, 0, 0, 0, nullptr, nullptr, kCrossTextKey);
    add_control(16, 2, 8, kStepper, 1, cross, 1, 0, 0, DBL_MAX, nullptr, &s.cross_size, kCrossSizeKey);
    add_control(16, 9, 14, kValueField, 1, nullptr, 2, 0, 0, DBL_MAX, nullptr, &s.cross_size, kCrossSizeKey);
    steel_attribute(17, 0, &s.cross_layer_on, kCrossLayerCheckKey, "\xDA\xB2\xD4" /* ﾚｲﾔ */, kCrossActiveLayerKey,
                    kCrossOwnLayerKey, &z->active_layer, &s.cross_layer, false);
    steel_attribute(17, 8, &s.cross_colour_on, kCrossColourCheckKey, nullptr, kCrossActiveColourKey,
                    kCrossOwnColourKey, &z->active_color, &s.cross_colour, true);
    // The cross's line style: a sample that a click steps through the styles.
    add_control(17, 13, 20, kStyleSample, 1, nullptr, 0, 0, 1, 8, &s.cross_style, nullptr, kCrossSizeKey);
    steel_paired_states(s, 0);
    steel_cross_states(s, 0);
}

// The kind's picture from the template, fitted into the panel's bitmap.
void steel_draw_picture(const SteelRun& r)
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    ZumenRecord* pz = r.picture;
    if (bar == nullptr || pz == nullptr) return;
    HostDC dc = bar->image_dc != nullptr ? bar->image_dc : offscreen_bitmap_dc(bar->image);
    if (dc == nullptr) return;
    const double u = pz->plot_scale > 0 ? pz->plot_scale : 1;
    const int columns = plugkit::panel_columns() > 0 ? plugkit::panel_columns() : kSteelColumns;
    // Picks the kind's part of the template. For the third kind with plot scale 1 and 21 columns
    // the window runs from x 1000 to 1168 and y 0 to 288; with plot scale 10 these measures are a
    // tenth.
    const double x0 = (r.kind - kHSection) * kPictureStep / u;
    plugkit::host<&Xproc::xtov_make_window_d>(pz, 5, x0, 0.0, x0 + columns * kPictureColumn / u,
                                              kSteelRows * kPictureRow / u, 0.0, 0.0,
                                              double(columns * plugkit::panel_cell_width()),
                                              double(kSteelRows * plugkit::panel_row_height()));
    plugkit::host<&Xproc::xtov_gdisp>(pz, dc, 0, 13, plugkit::temp_draw_width());
}

void steel_show_panel(SteelRun& r)
{
    steel_build_controls(r);
    steel_draw_picture(r);
    plugkit::panel_refresh_all_rows();
    plugkit::panel_show();
}

// The panel until an input outside it: false for the right button.
bool steel_panel(SteelRun& r)
{
    plugkit::undo_checkpoint();
    const plugkit::Point at = plugkit::cursor_point();
    plugkit::host<&Xproc::panel_begin>(kSteelRows, kSteelColumns, static_cast<int>(at.x), static_cast<int>(at.y));
    steel_show_panel(r);
    for (;;) {
        // Kept from before the input, because the controls write the new choice straight into r
        // and the old numbers are needed to store the settings.
        const int kind = r.kind, memory = r.memory;
        if (!plugkit::panel_input("")) break;
        switch (plugkit::panel_key()) {
        case kKindKey:
            if (r.kind == kind) break;
            // The old kind's settings must be stored before the reads overwrite r.s. Leaving a
            // kind at memory 2 stores 2 as its number and r.s under it; the new kind then brings
            // its own number, say 5, and the settings kept there.
            write_memory_number(kind, memory);
            write_memory(kind, memory, r.s);
            r.memory = read_memory_number(r.kind);
            read_memory(r.kind, r.memory, r.s);
            {
                // The same panel, its picture and controls made anew.
                const plugkit::Point p = plugkit::panel_position();
                plugkit::host<&Xproc::panel_begin>(kSteelRows, kSteelColumns, static_cast<int>(p.x),
                                                   static_cast<int>(p.y));
            }
            steel_show_panel(r);
            break;
        case kMemoryKey:
            if (r.memory == memory) break;
            write_memory(r.kind, memory, r.s);
            read_memory(r.kind, r.memory, r.s);
            // The controls stay, since the kind is the same; only the displayed values need
            // refreshing.
            for (double* v : {&r.s.a, &r.s.b, &r.s.t1, &r.s.t2, &r.s.r1, &r.s.r2}) plugkit::refresh_bound(v);
            plugkit::refresh_bound(&r.s.origin);
            plugkit::refresh_bound(&r.s.mirror_lr);
            plugkit::refresh_bound(&r.s.mirror_ud);
            break;
        case kLayerCheckKey:
        case kColourCheckKey: steel_paired_states(r.s, 2); break;
        case kCrossCheckKey:
        case kCrossLayerCheckKey:
        case kCrossColourCheckKey: steel_cross_states(r.s, 2); break;
        default: break;
        }
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

}  // namespace

void run_section_command()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    static SteelRun run;
    // The record is static, so it is reset here; what lasts between runs comes through the section
    // memory.
    run = SteelRun{};
    steel_open_template(run);
    run.kind = read_kind();
    // Kind first, then its memory number, then the settings: each read needs the one before.
    run.memory = read_memory_number(run.kind);
    read_memory(run.kind, run.memory, run.s);
    while (steel_panel(run)) place_sections(run.kind, run.s);
    // steel_panel stores only on a change of kind or memory, so the last edits are written here.
    write_memory_number(run.kind, run.memory);
    write_memory(run.kind, run.memory, run.s);
    write_kind(run.kind);
    steel_close_template(run);
}

}  // namespace steelfig
