// SURABU's parameter panel: 19 rows of 32 columns with every setting, the
// making mode and both memory numbers; its enabling rules and the handling
// of its keys.
#include <initializer_list>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/surabu/slab_stages.h"

namespace surabu {

namespace {

constexpr int kSlabRows = 19, kSlabColumns = 32;
constexpr int kBarMemoryKey = 101, kAttrMemoryKey = 102;
constexpr int kCoverOuterKey = 201, kCoverInnerKey = 202, kUseCoverKey = 205, kCoverSideKey = 206;
constexpr int kRunningCheckKey = 207, kRunningKey = 208, kNameFieldKey = 209, kSwapKey = 210;
constexpr int kAnchorCheckKey = 211, kAnchorKey = 212, kNameCheckKey = 213, kNameKey = 214;
// Control types and faces of the shell's panel.
constexpr int kSlabCopyButton = 4, kSlabNumberField = 11, kSlabListField = 14, kSlabColourField = 16;
constexpr int kSlabCaption = 98;

const char* const kLa = "La";

void slab_caption(int row, int first, int last, const char* text, int key, int style = kSlabCaption)
{
    plugkit::add_control(row, first, last, plugkit::kPushButton, style, text, -1, 0, 0, 0, nullptr, nullptr, key);
}

void slab_text_field(int row, int first, int last, char** text, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, kSlabNumberField, -1,
                                             static_cast<const char*>(nullptr), 0.0, 0.0, 0.0, 0.0,
                                             static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), text, key,
                                             -1.0, -1.0, -1.0, -1.0);
}

void slab_list_field(int row, int first, int last, int columns, int rows, int32_t* value, int high, char** names,
                     int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, kSlabListField, 1, static_cast<const char*>(nullptr),
                                             double(columns), double(rows), 0.0, double(high), value,
                                             static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<double*>(nullptr), names, key, -1.0, -1.0, -1.0, -1.0);
}

void slab_int_field(int row, int first, int last, int32_t* value, double low, double high, int key)
{
    plugkit::add_control(row, first, last, kSlabNumberField, 1, "%3d", 1, 0, low, high, value, nullptr, key);
}

void slab_colour(int row, int first, int32_t* colour, int key)
{
    plugkit::add_control(row, first, first + 1, kSlabColourField, 1, nullptr, 0, 0, 1, 15, colour, nullptr, key);
    slab_int_field(row, first + 2, first + 4, colour, 1, 15, key);
}

void slab_layer(int row, int first, int last, int32_t* layer, int key)
{
    plugkit::add_control(row, first, first + 1, plugkit::kStepper, 1, kLa, 1, 0, 1, 200, layer, nullptr, key);
    slab_int_field(row, first + 2, last, layer, 1, 200, key);
}

void slab_number_row(int row, const char* label, double* value, double step, int first, int last, int key)
{
    plugkit::add_real_row(row, label, 1, nullptr, 0, 0, value, nullptr, 0, plugkit::kLargest, step, -1,
                          plugkit::kPlainNumber, first, last, key, key != 0);
}

// Row 3 or 4: the stepper, take-over button, stepper and list of the
// symbol, the pitch's steppers and field, and the layer.
void slab_bar_row(SlabRun& r, int row, const char* label, int32_t* symbol, double* pitch, int32_t* from_symbol,
                  double* from_pitch, int32_t* layer)
{
    using namespace plugkit;
    const int high = r.symbols.empty() ? 0 : static_cast<int>(r.symbols.size()) - 1;
    add_control(row, 0, 5, kStepper, 1, label, 1, 0, 0, high, symbol, nullptr, 0);
    host<&Xproc::panel_add_control>(row, 6, 6, kSlabCopyButton, 1, static_cast<const char*>(nullptr), 0.0, 0.0, 0.0,
                                    0.0, symbol, from_symbol, pitch, from_pitch, static_cast<char**>(nullptr), 0,
                                    -1.0, -1.0, -1.0, -1.0);
    add_control(row, 7, 8, kStepper, 0, nullptr, 1, 0, 0, high, symbol, nullptr, 0);
    if (!r.symbols.empty()) slab_list_field(row, 9, 12, 10, 10, symbol, high, r.symbol_names.data(), 0);
    add_control(row, 13, 14, kStepper, 1, "\x81\x97" /* ＠ */, 1, 0, 1, 5000, nullptr, pitch, 0);
    add_control(row, 15, 16, kStepper, 0, nullptr, 10, 0, 1, 5000, nullptr, pitch, 0);
    add_control(row, 17, 21, kSlabNumberField, 1, nullptr, 1, 0, 0, 5000, nullptr, pitch, 0);
    slab_layer(row, 22, 27, layer, 0);
}

void slab_build(SlabRun& r)
{
    using namespace plugkit;
    SlabSettings& s = r.s;
    ZumenRecord* z = drawing();
    const double cw = panel_cell_width(), rh = panel_row_height();
    add_options(0, 0, 23, &r.making_mode, 0, 0,
                {"\x91\x53\x95\x94\x8D\xEC\x90\x7D" /* 全部作図 */, "\x88\xF8\x8F\x6F\x82\xCC\x82\xDD" /* 引出のみ */,
                 "\x92\xE8\x92\x85\x82\xCC\x82\xDD" /* 定着のみ */});
    slab_caption(1, 0, 7, "\xBD\xD7\xCC\xDE\x96\xBC\x8F\xCC" /* ｽﾗﾌﾞ名称 */, 0);
    slab_text_field(1, 8, 15, &r.edit_text, kNameFieldKey);
    add_control(1, 16, 19, kCheckBox, 1, "\x8B\x4C\x93\xFC" /* 記入 */, 0, 1, 0, 1, &s.write_name, nullptr,
                kNameCheckKey);
    slab_colour(1, 20, &s.name_colour, kNameKey);
    slab_layer(1, 25, 30, &s.name_layer, kNameKey);
    slab_number_row(2, "\x8E\x9A\x8D\x82" /* 字高 */, &s.name_height, 10, 16, 31, kNameKey);
    slab_bar_row(r, 3, "\x92\x66\x96\xCA\x8B\xD8" /* 断面筋 */, &s.section_symbol, &s.section_pitch,
                 &s.running_symbol, &s.running_pitch, &s.section_layer);
    slab_bar_row(r, 4, "\x91\x96\x82\xE8\x8B\xD8" /* 走り筋 */, &s.running_symbol, &s.running_pitch,
                 &s.section_symbol, &s.section_pitch, &s.running_layer);
    add_control(3, 28, 31, kPushButton, 1, "\x93\xFC\x91\xD6" /* 入替 */, -1, 0, 0, 0, nullptr, nullptr, kSwapKey,
                28 * cw, 3.5 * rh, 4 * cw, rh);
    add_control(5, 0, 1, kStepper, 0, nullptr, 1, 1, 0, kBarMemories - 1, &r.bar_memory, nullptr, kBarMemoryKey);
    add_options(5, 2, 21, &r.bar_memory, 0, kBarMemoryKey,
                {"\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53", "\x82\x54", "\x82\x55", "\x82\x56",
                 "\x82\x57", "\x82\x58"} /* ０ .. ９ */);
    add_options(6, 2, 21, &r.bar_memory, 10, kBarMemoryKey,
                {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"});
    slab_list_field(6, 22, 29, 5, 10, &r.bar_memory, kBarMemories - 1, r.slab_names, kBarMemoryKey);
    add_control(7, 0, 7, kCheckBox, 1, "\x88\xCA\x92\x75\x8A\xD6\x8C\x57" /* 位置関係 */, 0, 1, 0, 1, &s.use_cover,
                nullptr, kUseCoverKey);
    add_options(7, 8, 15, &s.cover_side, 0, kCoverSideKey,
                {"\x8A\x4F\x91\x96" /* 外走 */, "\x93\xE0\x91\x96" /* 内走 */});
    slab_number_row(7, "\x82\xA9\x82\xD4\x82\xE8" /* かぶり */, &s.cover_outer, 1, 16, 27, kCoverOuterKey);
    slab_number_row(7, "\x82\xA9\x82\xD4\x82\xE8" /* かぶり */, &s.cover_inner, 1, 16, 27, kCoverInnerKey);
    add_control(7, 28, 31, kCheckBox, 1, "\x8E\xC0\x90\xA1" /* 実寸 */, 0, 1, 0, 1, &s.cover_real_size, nullptr,
                kCoverSideKey);
    add_control(8, 0, 11, kCheckBox, 1, "\x91\x96\x82\xE8\x8B\xD8\x82\xF0\x8F\x91\x82\xAD" /* 走り筋を書く */, 0, 1,
                0, 1, &s.draw_running_bar, nullptr, kRunningCheckKey);
    slab_colour(8, 20, &s.running_colour, kRunningKey);
    slab_layer(8, 25, 30, &s.running_layer, kRunningKey);
    slab_number_row(9, "\x94\x7A\x92\x75\x97\xBC\x92\x5B\x8B\xF3\x82\xAB" /* 配置両端空き */, &s.end_clearance, 1, 0,
                    19, 0);
    add_control(10, 0, 11, kCheckBox, 1, "\x94\xCD\x88\xCD\x8E\x77\x92\xE8\x82\xB7\x82\xE9" /* 範囲指定する */, 0, 1,
                0, 1, &s.use_range, nullptr, 0);
    add_control(11, 0, 5, kCheckBox, 1, "\x92\xE8\x92\x85" /* 定着 */, 0, 1, 0, 1, &s.use_anchorage, nullptr,
                kAnchorCheckKey);
    slab_number_row(11, "\x92\xB7\x82\xB3" /* 長さ */, &s.anchor_length, 1, 6, 17, kAnchorKey);
    slab_caption(11, 18, 19, "\x82\x84" /* ｄ */, kAnchorKey);
    slab_number_row(11, "\x8B\xC8\x82\x92" /* 曲ｒ */, &s.bend_radius, 1, 20, 31, kAnchorKey);
    slab_number_row(12, "\xB5\xCC\xBE\xAF\xC4" /* ｵﾌｾｯﾄ */, &s.anchor_offset, 1, 6, 17, kAnchorKey);
    add_real_row(13, "\x92\x66\x91\x96\x8A\xD4\x8C\x84" /* 断走間隙 */, 1, nullptr, 0, 0, &s.bar_gap, nullptr,
                 -kLargest, kLargest, 0, 0, kPlainNumber, 0, 13, 0, false);
    set_decimals(0, &s.bar_gap, 1);
    add_real_row(14, "\x8B\x4C\x8D\x86\x94\x7B\x97\xA6" /* 記号倍率 */, 1, nullptr, 0, 0, &s.symbol_ratio, nullptr,
                 0.001, kLargest, 0, 1, kPlainNumber, 0, 13, 0, false);
    set_decimals(0, &s.symbol_ratio, 1);
    slab_caption(14, 14, 19, "\x8F\x6B\x8E\xDA\x31\x2F" /* 縮尺1/ */, 0);
    add_control(14, 20, 23, kSlabNumberField, 1, nullptr, 1, 0, 0.0001, kLargest, nullptr, &z->print_scale, 0);
    slab_number_row(15, "\x95\xB6\x8E\x9A\x8D\x82" /* 文字高 */, &s.text_height, 10, 0, 19, 0);
    slab_colour(15, 20, &s.text_colour, 0);
    slab_layer(15, 25, 30, &s.leader_layer, 0);
    slab_number_row(16, "\x88\xF8\x8F\x6F\x8D\x82" /* 引出高 */, &s.leader_height_setting, 10, 0, 19, 0);
    slab_colour(16, 20, &s.leader_colour, 0);
    add_control(16, 25, 26, kStepper, 1, "\x8A\xDB" /* 丸 */, 1, 0, 1, 15, &s.circle_colour, nullptr, 0);
    add_control(16, 27, 28, kSlabColourField, 1, nullptr, 0, 0, 1, 15, &s.circle_colour, nullptr, 0);
    slab_int_field(16, 29, 31, &s.circle_colour, 1, 15, 0);
    // Two free columns more, so that the label shows whole.
    add_control(17, 8, 17, kCheckBox, 1, "\x83\x5F\x83\x75\x83\x8B\x88\xF8" /* ダブル引 */, 0, 1, 0, 1,
                &s.double_leader, nullptr, 0);
    add_control(17, 18, 21, kStepper, 1, "\x8C\xFC\x82\xAB" /* 向き */, 1, 1, 0, 3, &s.quadrant, nullptr, 0);
    // Each quadrant where its leader points: 1 up left, 0 up right, 2
    // down left, 3 down right.
    add_control(17, 22, 23, kOptionButton, 1, nullptr, 1, 0, 0, 0, &s.quadrant, nullptr, 0);
    add_control(17, 24, 25, kOptionButton, 1, nullptr, 0, 0, 0, 0, &s.quadrant, nullptr, 0);
    add_control(18, 22, 23, kOptionButton, 1, nullptr, 2, 0, 0, 0, &s.quadrant, nullptr, 0);
    add_control(18, 24, 25, kOptionButton, 1, nullptr, 3, 0, 0, 0, &s.quadrant, nullptr, 0);
    add_control(18, 0, 1, kStepper, 0, nullptr, 1, 1, 0, kAttrMemories - 1, &r.attr_memory, nullptr, kAttrMemoryKey);
    add_options(18, 2, 17, &r.attr_memory, 0, kAttrMemoryKey,
                {"\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53", "\x82\x54", "\x82\x55",
                 "\x82\x56"} /* ０ .. ７ */);
}

void slab_cover_rule(const SlabSettings& s, int redraw)
{
    using plugkit::set_controls_enabled;
    if (!s.use_cover) {
        for (int key : {kCoverSideKey, kCoverOuterKey, kCoverInnerKey}) set_controls_enabled(0, key, redraw);
        return;
    }
    set_controls_enabled(1, kCoverSideKey, redraw);
    set_controls_enabled(s.cover_side == 0 ? 1 : 0, kCoverOuterKey, redraw);
    set_controls_enabled(s.cover_side == 1 ? 1 : 0, kCoverInnerKey, redraw);
}

void slab_side_rule(const SlabSettings& s, int redraw)
{
    plugkit::set_controls_enabled(s.cover_side == 0 ? 1 : 0, kCoverOuterKey, redraw);
    plugkit::set_controls_enabled(s.cover_side == 1 ? 1 : 0, kCoverInnerKey, redraw);
}

void slab_rules(const SlabSettings& s, int redraw)
{
    slab_cover_rule(s, redraw);
    plugkit::set_controls_enabled(s.draw_running_bar ? 1 : 0, kRunningKey, redraw);
    plugkit::set_controls_enabled(s.write_name ? 1 : 0, kNameKey, redraw);
    plugkit::set_controls_enabled(s.use_anchorage ? 1 : 0, kAnchorKey, redraw);
}

void slab_refresh_attributes(SlabSettings& s)
{
    using plugkit::refresh_bound;
    for (int32_t* v : {&s.double_leader, &s.write_name, &s.name_colour, &s.running_colour, &s.text_colour,
                       &s.leader_colour, &s.circle_colour, &s.draw_running_bar, &s.use_cover, &s.use_range,
                       &s.cover_side, &s.cover_real_size, &s.use_anchorage, &s.running_layer, &s.section_layer,
                       &s.leader_layer, &s.name_layer})
        refresh_bound(v);
    for (double* v : {&s.end_clearance, &s.name_height, &s.cover_outer, &s.cover_inner, &s.text_height,
                      &s.leader_height_setting, &s.symbol_ratio, &s.bar_gap, &s.anchor_offset, &s.anchor_length,
                      &s.bend_radius})
        refresh_bound(v);
}

void slab_refresh_bars(SlabRun& r)
{
    plugkit::refresh_bound(&r.s.section_symbol);
    plugkit::refresh_bound(&r.s.running_symbol);
    plugkit::refresh_bound(&r.s.section_pitch);
    plugkit::refresh_bound(&r.s.running_pitch);
}

void slab_refresh_text(char** text)
{
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                        text);
}

}  // namespace

bool slab_panel(SlabRun& r)
{
    assign_text(r.edit_text, r.slab_names[r.bar_memory]);
    const plugkit::Point at = plugkit::cursor_point();
    plugkit::host<&Xproc::panel_begin>(kSlabRows, kSlabColumns, static_cast<int>(at.x), static_cast<int>(at.y));
    slab_build(r);
    slab_rules(r.s, 0);
    plugkit::panel_show();
    for (;;) {
        const int32_t bar_memory = r.bar_memory, attr_memory = r.attr_memory;
        if (!plugkit::panel_input("")) break;
        switch (plugkit::panel_key()) {
        case kBarMemoryKey:
            if (r.bar_memory < 0 || r.bar_memory >= kBarMemories) r.bar_memory = 0;
            slab_memory_save(r, bar_memory);
            slab_memory_load(r, r.bar_memory);
            assign_text(r.edit_text, r.slab_names[r.bar_memory]);
            slab_refresh_bars(r);
            slab_refresh_text(&r.edit_text);
            slab_refresh_text(r.slab_names);
            plugkit::refresh_bound(&r.bar_memory);
            break;
        case kAttrMemoryKey:
            if (r.attr_memory < 0 || r.attr_memory >= kAttrMemories) r.attr_memory = 0;
            slab_attr_save(r, attr_memory);
            slab_attr_load(r, r.attr_memory);
            slab_rules(r.s, 2);
            slab_refresh_attributes(r.s);
            break;
        case kUseCoverKey: slab_cover_rule(r.s, 2); break;
        case kCoverSideKey: slab_side_rule(r.s, 2); break;
        case kRunningCheckKey:
            plugkit::set_controls_enabled(r.s.draw_running_bar ? 1 : 0, kRunningKey, 2);
            break;
        case kNameFieldKey:
            assign_text(r.slab_names[r.bar_memory], r.edit_text);
            slab_refresh_text(r.slab_names);
            break;
        case kSwapKey:
            plugkit::host<&Xproc::host_swap_ints>(&r.s.section_symbol, &r.s.running_symbol);
            plugkit::host<&Xproc::host_swap_doubles>(&r.s.section_pitch, &r.s.running_pitch);
            slab_refresh_bars(r);
            break;
        case kAnchorCheckKey: plugkit::set_controls_enabled(r.s.use_anchorage ? 1 : 0, kAnchorKey, 2); break;
        case kNameCheckKey: plugkit::set_controls_enabled(r.s.write_name ? 1 : 0, kNameKey, 2); break;
        default: break;
        }
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

}  // namespace surabu
