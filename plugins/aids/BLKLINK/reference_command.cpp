/*
 * Runs the command dialogue for reference figures: it loads the settings, shows the panel, runs
 * the chosen action, returns to the panel, and saves the settings when the user leaves. The panel
 * controls are bound to the fields of g_set, and the actions read their choices from there.
 * Defining and placing write marker texts; updating, deleting and finalising hand the drawing to
 * the functions that work on expansions. Within an action the right button generally steps back
 * one question.
 */
#include "plugins/aids/BLKLINK/reference_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "plugins/aids/BLKLINK/definition_table.h"
#include "plugins/aids/BLKLINK/reference_expansion.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace blklink {

namespace {

using plugkit::drawing;
using plugkit::host;
using plugkit::Point;

constexpr const char* kSection = "BLKLINK";
// Keys a control reports when used; reference_command compares panel_key() with them. The option
// rows that change which controls are needed share kModeKey.
constexpr int kModeKey = 304;
constexpr int kFileKey = 305;
constexpr int kPickOutKey = 306;
constexpr int kPickInKey = 307;
constexpr int kTextFieldType = 11;
constexpr int kLabelType = 15;
constexpr int kLabelStyle = 98;

constexpr const char* kNamePrompt = "\xCC\xDE\xDB\xAF\xB8\x96\xBC(ANK)" /* ﾌﾞﾛｯｸ名(ANK) */;
// The literal is split before the B because a hex escape takes every hex digit after it; unsplit,
// the 81 and the B would be read as one number too large for a char. The same holds for the other
// split texts here.
constexpr const char* kNoSemicolon =
    "\x83Z\x83\x7E\x83R\x83\x8D\x83\x93\x82\xCD\x8Eg\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81" "B" /* セミコロンは使えません。 */;
constexpr const char* kNameInUse =
    "\x82\xBB\x82\xCC\x96\xBC\x91O\x82\xCD\x8A\xF9\x82\xC9\x8Eg\x82\xED\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B" /* その名前は既に使われています。 */;
constexpr const char* kPlacePrompt = "\x94z\x92u\x93_" /* 配置点 */;

// The panel and the settings tables hold addresses of these fields, so the one object g_set must
// outlive both. The char pointers belong to the host's allocator: a new text comes from
// host_string_assign or the settings read, and command_free_settings gives them back.
struct CommandSettings {
    int32_t mode = 0, def_mode = 0, ref_mode = 0;
    char* name_def = nullptr;
    char* name_in = nullptr;
    double scale_in = 1;
    int32_t inherit_in = 0, area_in = 0, drag_in = 0;
    double step_angle = 90;
    char* file_out = nullptr;
    char* name_out = nullptr;
    double scale_out = 1;
    int32_t inherit_out = 0, area_out = 0, expand_out = 0;
    int32_t update_mode = 0, del_mode = 0;
    int32_t layer = 201, layer_mode = 1, colour = 15, colour_mode = 1;
    double text_h = 3;
};
CommandSettings g_set;

// One of the two pointers is set and the other is null; this decides whether the value read is
// truncated to an integer or kept as a real. The fallback is the default of the read and also
// replaces a real that is not finite.
struct NumberKey {
    const char* key;
    int32_t* integer;
    double* real;
    double fallback;
};
struct TextKey {
    const char* key;
    char** text;
};

// Loading and saving both run over this table, so a new numeric setting needs only a row here and
// a field above. The integers are stored as reals as well.
const NumberKey kNumbers[] = {
    {"m_mode", &g_set.mode, nullptr, 0},           {"m_def_mode", &g_set.def_mode, nullptr, 0},
    {"m_ref_mode", &g_set.ref_mode, nullptr, 0},   {"m_bairitu_in", nullptr, &g_set.scale_in, 1},
    {"m_keisyou_in", &g_set.inherit_in, nullptr, 0}, {"m_ref_area_in", &g_set.area_in, nullptr, 0},
    {"m_drag_in", &g_set.drag_in, nullptr, 0},     {"m_recp_Angle", nullptr, &g_set.step_angle, 90},
    {"m_bairitu_out", nullptr, &g_set.scale_out, 1}, {"m_keisyou_out", &g_set.inherit_out, nullptr, 0},
    {"m_ref_area_out", &g_set.area_out, nullptr, 0}, {"m_soku_byouga_out", &g_set.expand_out, nullptr, 0},
    {"m_update_mode", &g_set.update_mode, nullptr, 0}, {"m_del_mode", &g_set.del_mode, nullptr, 0},
    {"m_layer", &g_set.layer, nullptr, 201},       {"m_layer_mode", &g_set.layer_mode, nullptr, 1},
    {"m_color", &g_set.colour, nullptr, 15},       {"m_color_mode", &g_set.colour_mode, nullptr, 1},
    {"m_text_h", nullptr, &g_set.text_h, 3},
};
const TextKey kTexts[] = {{"m_block_name_def", &g_set.name_def}, {"m_block_name_in", &g_set.name_in},
                          {"m_file_name_out", &g_set.file_out}, {"m_block_name_out", &g_set.name_out}};

const char* nul_text() { return static_cast<const char*>(nullptr); }

// Reads the tables into g_set and then pulls choices that have no meaning back to 0. The mode must
// be 0 to 5 and the area rules 0 to 2; a stored mode of 7 opens the panel on creation.
void command_load_settings()
{
    for (const NumberKey& k : kNumbers) {
        const double v = host<&Xproc::host_ini_read_double>(k.key, nul_text(), kSection, k.fallback);
        if (k.integer != nullptr) *k.integer = plugkit::truncated(v);
        // NaN or infinity from the stored settings would reach scales and text heights, so the
        // fallback replaces it.
        if (k.real != nullptr) *k.real = std::isfinite(v) ? v : k.fallback;
    }
    for (const TextKey& k : kTexts)
        *k.text = host<&Xproc::host_ini_read_string_alloc>(*k.text, k.key, nul_text(), kSection, "");
    if (g_set.mode < 0 || g_set.mode > 5) g_set.mode = 0;
    if (g_set.area_in < 0 || g_set.area_in > 2) g_set.area_in = 0;
    if (g_set.area_out < 0 || g_set.area_out > 2) g_set.area_out = 0;
}

void command_save_settings()
{
    for (const NumberKey& k : kNumbers)
        host<&Xproc::host_ini_write_double>(k.key, k.integer != nullptr ? double(*k.integer) : *k.real, nul_text(), kSection);
    for (const TextKey& k : kTexts) host<&Xproc::host_ini_write_string>(k.key, *k.text != nullptr ? *k.text : "", nul_text(), kSection);
}

void command_free_settings()
{
    for (const TextKey& k : kTexts) {
        if (*k.text != nullptr) host<&Xproc::host_string_free>(static_cast<void*>(*k.text));
        *k.text = nullptr;
    }
}

std::string text_of(const char* s) { return s != nullptr ? s : ""; }
void assign_text(char*& field, const std::string& value)
{
    field = host<&Xproc::host_string_assign>(field, value.c_str(), nul_text(), 0);
}

// ---- the panel ----

void label(int row, int first, int last, const char* text)
{
    plugkit::add_control(row, first, last, kLabelType, kLabelStyle, text, -1, 0, 0, 0, nullptr, nullptr, 0);
}

// Goes to panel_add_control directly because the value is a char**, which the add_control calls
// used for the other controls do not carry. The panel gets the address of the pointer and not of
// the text, so it can put another text in its place.
void text_field(int row, int first, int last, char** value)
{
    host<&Xproc::panel_add_control>(row, first, last, kTextFieldType, 1, nul_text(), 0.0, 0.0, 0.0, 0.0,
                                    static_cast<int*>(nullptr), static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                    static_cast<double*>(nullptr), value, 0, -1.0, -1.0, -1.0, -1.0);
}

void push_button(int row, int first, int last, const char* text, int key)
{
    plugkit::add_control(row, first, last, kLabelType, 1, text, -1, 0, 0, 0, nullptr, nullptr, key);
}

void number_row(int row, const char* text, double* value, int first, int last)
{
    plugkit::add_real_row(row, text, 1, nullptr, 0, 0, value, nullptr, -plugkit::kLargest, plugkit::kLargest, 1, *value,
                          plugkit::kPlainNumber, first, last, 0, false);
}

// The position of an option is the number stored, so the order must stay that of the area rules:
// inside, cut, crossing.
void rule_options(int row, int32_t* rule)
{
    plugkit::add_options(row, 8, 33, rule, 0, 0, {"Area", "\x90\xD8\x8E\xE6" /* 切取 */, "CArea"});
}

void check_box(int row, int first, int last, const char* text, int32_t* value)
{
    plugkit::add_control(row, first, last, plugkit::kCheckBox, 0, text, 1, 0, 0, 1, value, nullptr, 0);
}

// Builds the rows that fit the present modes. Rows are chosen when the panel is built, so a change
// of any option with kModeKey needs a close and a new build, which reference_command does.
void build_panel()
{
    CommandSettings& s = g_set;
    plugkit::panel_open(14, 34);
    label(0, 0, 33, "\x81\x9B\x81\x40\x8EQ\x8F\xC6\x90\x7D\x8C\x60\x81\x40\x81\x9B" /* ○　参照図形　○ */);
    plugkit::add_options(1, 0, 33, &s.mode, 0, kModeKey,
                         {"\x8D\xEC\x90\xAC" /* 作成 */, "\x8EQ\x8F\xC6" /* 参照 */, "\x8DX\x90V" /* 更新 */,
                          "\x8D\xED\x8F\x9C" /* 削除 */, "JUMP", "\x8D\xC5\x8FI" /* 最終 */});
    if ((s.mode == 2 && s.update_mode == 0) || (s.mode == 3 && s.del_mode == 0))
        host<&Xproc::panel_add_selection_modes>(2000);
    switch (s.mode) {
    case 0:
        plugkit::add_options(3, 0, 33, &s.def_mode, 0, kModeKey,
                             {"\x90V\x8BK\x8D\xEC\x90\xAC" /* 新規作成 */, "\x96\xBC\x91O\x82\xCC\x95\xCF\x8DX" /* 名前の変更 */});
        if (s.def_mode == 0) {
            label(4, 0, 7, "\xCC\xDE\xDB\xAF\xB8\x96\xBC" /* ﾌﾞﾛｯｸ名 */);
            text_field(4, 8, 33, &s.name_def);
        }
        break;
    case 1:
        plugkit::add_options(3, 0, 33, &s.ref_mode, 0, kModeKey, {"\x93\xE0\x95\x94" /* 内部 */, "\x8AO\x95\x94" /* 外部 */});
        if (s.ref_mode == 0) {
            label(5, 0, 7, "\xCC\xDE\xDB\xAF\xB8" /* ﾌﾞﾛｯｸ */);
            text_field(5, 8, 27, &s.name_in);
            push_button(5, 28, 33, "\x8EQ\x8F\xC6" /* 参照 */, kPickInKey);
            number_row(6, "\x94\x7B\x97\xA6" /* 倍率 */, &s.scale_in, 0, 20);
            check_box(7, 0, 7, "\x8Cp\x8F\xB3" /* 継承 */, &s.inherit_in);
            rule_options(7, &s.area_in);
            check_box(8, 0, 11, "\x83h\x83\x89\x83" "b\x83O" /* ドラッグ */, &s.drag_in);
            number_row(8, "CTRL\x89\xF1\x93]" /* CTRL回転 */, &s.step_angle, 12, 33);
        } else {
            label(4, 0, 7, "\xCC\xA7\xB2\xD9" /* ﾌｧｲﾙ */);
            text_field(4, 8, 27, &s.file_out);
            push_button(4, 28, 33, "\x8EQ\x8F\xC6" /* 参照 */, kFileKey);
            label(5, 0, 7, "\xCC\xDE\xDB\xAF\xB8" /* ﾌﾞﾛｯｸ */);
            text_field(5, 8, 27, &s.name_out);
            push_button(5, 28, 33, "\x8EQ\x8F\xC6" /* 参照 */, kPickOutKey);
            number_row(6, "\x94\x7B\x97\xA6" /* 倍率 */, &s.scale_out, 0, 20);
            check_box(7, 0, 7, "\x8Cp\x8F\xB3" /* 継承 */, &s.inherit_out);
            rule_options(7, &s.area_out);
            check_box(8, 0, 33, "\x94z\x92u\x8C\xE3\x82\xB7\x82\xAE\x82\xC9\x8DX\x90V" /* 配置後すぐに更新 */, &s.expand_out);
        }
        break;
    case 2:
        plugkit::add_options(3, 0, 33, &s.update_mode, 0, kModeKey,
                             {"\x94\xCD\x88\xCD\x82\xC5\x8DX\x90V" /* 範囲で更新 */, "\x91S\x95\x94\x82\xF0\x8DX\x90V" /* 全部を更新 */});
        break;
    case 3:
        plugkit::add_options(3, 0, 33, &s.del_mode, 0, kModeKey,
                             {"\x94\xCD\x88\xCD\x82\xC5\x8D\xED\x8F\x9C" /* 範囲で削除 */, "\x91S\x8D\xED\x8F\x9C" /* 全削除 */});
        break;
    default:
        break;
    }
    if (s.mode == 0 || s.mode == 1) {
        host<&Xproc::panel_add_layer_field>(10, &s.layer, &s.layer_mode, 1, 0, 20, 0);
        host<&Xproc::panel_add_color_field>(11, &s.colour, &s.colour_mode, 1, 0, 33, 0);
        plugkit::add_real_row(12, "\x95\xB6\x8E\x9A\x8D\x82" /* 文字高 */, 0.1, nullptr, 0, 0, &s.text_h, nullptr, 0.01, 1000, 0.1,
                              3, plugkit::kPlainNumber, 0, 20, 0, false);
        label(12, 21, 33, "mm(\x88\xF3\x8D\xFC\x8E\x9E)" /* mm(印刷時) */);
    }
    plugkit::panel_show();
}

// ---- inputs ----

// A text typed in the message line under the second prompt line, starting
// from `text`; false for the right button or an empty text.
bool typed_text(const char* second_line, std::string& text)
{
    plugkit::copy_whole_characters(plugkit::prompt_second_line(), sizeof(Xval::prompt_text2), second_line);
    plugkit::set_prompt(text.c_str());
    // The input mode is lent to this one question and put back on both outcomes, before the result
    // is looked at.
    const int32_t saved_mode = plugkit::xv()->input_modes[1];
    plugkit::value_input_kind() = 0;
    plugkit::xv()->input_modes[1] = 1;
    plugkit::input_result() = 0;
    host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    plugkit::xv()->input_modes[1] = saved_mode;
    plugkit::prompt_second_line()[0] = '\0';
    // The right button leaves the caller's text as it was; an accepted empty text overwrites it
    // and still gives false.
    if (plugkit::input_result() != 1) return false;
    text = plugkit::prompt_text();
    return !text.empty();
}

void refuse(const char* message)
{
    plugkit::warning_sound();
    host<&Xproc::message_line_show>(message);
}

// A definition name with its area rule as the place commands ask for it;
// false for the right button or an empty text.
bool typed_definition(char*& name, int32_t& rule)
{
    for (;;) {
        std::string text = text_of(name);
        // Shows the rule with the name: "door" with rule 1 is offered as "door,1".
        if (text.find(',') == std::string::npos) text += "," + std::to_string(rule);
        if (!typed_text(kNamePrompt, text)) return false;
        // Two semicolons would end the name field when the marker is read back, so even one is
        // refused. The next round offers the stored name again, not the refused one.
        if (text.find(';') != std::string::npos) {
            refuse(kNoSemicolon);
            continue;
        }
        const size_t comma = text.find(',');
        assign_text(name, text.substr(0, comma));
        if (comma != std::string::npos) {
            const int r = std::atoi(text.c_str() + comma + 1);
            // "door,7" keeps the former rule and "door," sets 0, because atoi gives 0 without
            // digits.
            if (r >= 0 && r <= 2) rule = r;
        }
        // ",1" leaves an empty name and ends the question like the right button.
        return !text_of(name).empty();
    }
}

// A new definition name: no ";" and no name in use.
bool typed_new_name(std::string& name)
{
    for (;;) {
        // name keeps a refused text, so the user corrects it rather than typing it again.
        if (!typed_text(kNamePrompt, name)) return false;
        if (name.find(';') != std::string::npos) {
            refuse(kNoSemicolon);
            continue;
        }
        // Names are matched without regard to case, so "DOOR" is refused beside "door";
        // collect_definitions would keep just the first of the two.
        if (find_definition_marker(drawing(), name) >= 0) {
            refuse(kNameInUse);
            continue;
        }
        return true;
    }
}

// ---- writing markers ----

double marker_height()
{
    ZumenRecord* z = drawing();
    // Zero would give a height of 0; the 1 is also written into the drawing.
    if (z->print_scale == 0) z->print_scale = 1;
    const double unit = z->plot_scale > 0 ? z->plot_scale : 1;
    // A height of 3 at print scale 100 and plot scale 1 gives 300; a plot scale of 0 or below
    // counts as 1.
    return g_set.text_h * z->print_scale / unit;
}

int new_layer() { return g_set.layer_mode == 1 ? g_set.layer : -1; }
int new_colour() { return g_set.colour_mode == 1 ? g_set.colour : -1; }

int write_marker(const std::string& text, Point at, double angle, int group, int index)
{
    char buffer[2200] = {};
    // At most 1023 bytes of text go in; the rest of the buffer is room for the marking call, which
    // gets a pointer without a size.
    std::snprintf(buffer, 1024, "%s", text.c_str());
    host<&Xproc::host_mark_halfwidth_runs>(buffer);
    bool wide = false;
    // One byte of 0x80 or above makes the text kind 6, otherwise it is 5; the marker reads accept
    // both, so either is found again.
    for (const char* p = buffer; *p != '\0'; ++p) wide = wide || (static_cast<unsigned char>(*p) >= 0x80);
    const double h = marker_height();
    const int written = host<&Xproc::host_add_text>(drawing(), plugkit::xv()->view_dc, index, buffer, wide ? 6 : 5, at.x,
                                                    at.y, h, h, 0.0, angle, 0.0, 0, new_layer(), group, new_colour(), 1);
    if (written >= 0) plugkit::draw_one(written, 3);
    return written;
}

// Draws the primitives from the slot to the end marker as they are.
void draw_block(int first)
{
    ZumenRecord* z = drawing();
    for (int i = first; i >= 0 && i < z->mat && !end_of_list(z, i); ++i)
        if (live(z, i)) plugkit::draw_one(i, 3);
}

std::string scale_text(double scale)
{
    char* s = host<&Xproc::host_format_number>(scale, 1);
    std::string text = s != nullptr ? s : "1";
    return text;
}

// ---- define ----

void define_new()
{
    ZumenRecord* z = drawing();
    // Three nested questions: the start corner, the end corner, and the name with the base point.
    // The right button at the name removes the frame and asks for the end corner again, at the end
    // corner it returns to the start, and at the start it leaves.
    for (;;) {
        if (!plugkit::ask_point("\x94\xCD\x88\xCD\x8Ew\x92\xE8\x81\x40\x8En\x93_" /* 範囲指定　始点 */, 2, plugkit::kNoRubber)) return;
        const Point a = plugkit::input_point();
        plugkit::base_point_from_click();
        for (bool next = false; !next;) {
            plugkit::xv()->zoom_anchor_x = a.x;
            plugkit::xv()->zoom_anchor_y = a.y;
            if (!plugkit::ask_point("\x8FI\x93_" /* 終点 */, 2, 2)) break;
            const Point b = plugkit::input_point();
            const double x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x), y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
            // Frame and marker share one new group; through it collect_definitions finds the lines
            // that span the region.
            const int group = host<&Xproc::find_free_group>(1);
            HostDC dc = plugkit::xv()->view_dc;
            int lines[4];
            // The fifth corner repeats the first to close the frame. Clicks at (10,40) and (50,20)
            // give (10,40), (50,40), (50,20), (10,20) and back to (10,40).
            const double corners[5][2] = {{x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}, {x1, y2}};
            int index = -1;
            for (int k = 0; k < 4; ++k) {
                lines[k] = host<&Xproc::host_add_line>(z, dc, index, corners[k][0], corners[k][1], corners[k + 1][0],
                                                       corners[k + 1][1], new_layer(), group, new_colour(), 1);
                if (lines[k] >= 0) plugkit::draw_one(lines[k], 3);
                index = -lines[k];
            }
            plugkit::modified() = 1;
            for (bool named = false; !named;) {
                std::string name = text_of(g_set.name_def);
                if (!typed_new_name(name)) {
                    // Without a name the frame would stay behind as loose lines, so all four are
                    // deleted again.
                    for (int k = 0; k < 4; ++k) {
                        plugkit::draw_one(lines[k], 2);
                        host<&Xproc::xtov_delete_primitive>(z, lines[k]);
                    }
                    break;
                }
                assign_text(g_set.name_def, name);
                // No base point leads back to the name, which is already stored and offered again;
                // the frame stays.
                if (!plugkit::ask_point("\x8A\xEE\x93_" /* 基点 */, 2, plugkit::kNoRubber)) continue;
                write_marker("DEF;;" + name, plugkit::input_point(), 0, group, -lines[3]);
                named = true;
                next = true;
            }
        }
    }
}

// Finds the frame line under the click, then the first definition marker in its group, and
// rewrites that text alone. Reference markers are not touched and keep the name they hold.
void define_rename()
{
    ZumenRecord* z = drawing();
    while (plugkit::ask_pick("\x95\xCF\x8DX\x82\xB7\x82\xE9\x98g\x82\xCC\x90\xFC" /* 変更する枠の線 */)) {
        const Point p = plugkit::input_point();
        int kinds[1] = {0}, indexes[1] = {-1};
        double distances[1] = {-1};
        z->by_command = 2;
        host<&Xproc::xtov_gsearch>(z, 0, p.x, p.y, -plugkit::pick_distance(), 1, kinds, indexes, distances);
        z->by_command = -1;
        z->by_ura_layer = 0;
        z->by_lock_layer = 0;
        // A click that finds no line asks again.
        if (indexes[0] < 0 || !live(z, indexes[0])) {
            plugkit::warning_sound();
            continue;
        }
        const int line = host<&Xproc::xtov_move_primitive>(z, indexes[0], -1);
        // A successful move gives the line a new slot, and its group is read there; the end marker
        // is looked up after the move for the same reason.
        const int group = group_of(z, line >= 0 ? line : indexes[0]);
        const int end = end_from(z, 0);
        for (int i = 0; i < end; ++i) {
            if (!live(z, i) || group_of(z, i) != group) continue;
            const MarkerFields m = marker_at(z, i);
            if (m.role != MarkerRole::Definition) continue;
            std::string name = m.name;
            for (;;) {
                if (!typed_text(kNamePrompt, name)) break;
                // The checks of a new definition apply to a new name too.
                if (name.find(';') != std::string::npos) {
                    refuse(kNoSemicolon);
                    continue;
                }
                const int other = find_definition_marker(z, name);
                // The marker finds itself when only the case changes, as from "door" to "DOOR";
                // that is allowed.
                if (other >= 0 && other != i) {
                    refuse(kNameInUse);
                    continue;
                }
                plugkit::draw_one(i, 2);
                char buffer[2200] = {};
                std::snprintf(buffer, 1024, "DEF;;%s", name.c_str());
                host<&Xproc::host_mark_halfwidth_runs>(buffer);
                const int moved = host<&Xproc::xtov_moji_change>(z, i, buffer, 2);
                if (moved >= 0) plugkit::draw_one(moved, 13);
                plugkit::modified() = 1;
                break;
            }
            break;
        }
    }
}

// ---- pick a definition (panel keys 306, 307) ----

bool pick_block(std::string& name)
{
    ZumenRecord* z = drawing();
    for (;;) {
        if (!plugkit::ask_pick("\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x81w\x92\xE8\x8B\x60\x98g\x82\xCC\x90\xFC\x81x\x82\xA9\x81w\x92\xE8\x8B\x60\x95\xB6\x8E\x9A\x81x\x82\xF0\x8Ew\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B" /* 参照する『定義枠の線』か『定義文字』を指してください。 */))
            return false;
        plugkit::set_snapped_point(plugkit::input_point());
        const int found = host<&Xproc::pick_primitive_filtered>(1, 1, 1, 1, 1, 0, 0);
        if (found < 0) {
            plugkit::warning_sound();
            continue;
        }
        const int group = group_of(z, found);
        int marker = -1;
        const int end = end_from(z, 0);
        // The click may hit any primitive of the group; the first definition marker in the same
        // group supplies the name.
        for (int i = 0; i < end && marker < 0; ++i)
            if (live(z, i) && group_of(z, i) == group && marker_at(z, i).role == MarkerRole::Definition) marker = i;
        if (marker < 0) {
            plugkit::warning_sound();
            continue;
        }
        const std::string candidate = marker_at(z, marker).name;
        char question[600];
        // Cutting the name to 400 characters leaves room for the question around it; the name
        // handed back is the whole candidate.
        std::snprintf(question, sizeof question, "\x82\xB1\x82\xCC\x83u\x83\x8D\x83" "b\x83N[%s]\x82\xC5\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H" /* このブロック[%s]でいいですか？ */,
                      candidate.substr(0, 400).c_str());
        // The definition shows in colour 6 while the question waits.
        std::vector<std::pair<int, int32_t>> colours;
        for (int i = 0; i < end; ++i) {
            if (!live(z, i) || group_of(z, i) != group) continue;
            colours.emplace_back(i, z->slot_array[2][i]);
            // Bits 8 to 15 of the word hold the colour and the other bits stay: 0x0F03 becomes
            // 0x0603.
            z->slot_array[2][i] = (z->slot_array[2][i] & ~0xFF00) | (6 << 8);
            plugkit::draw_one(i, 3);
        }
        const bool yes = host<&Xproc::prompt_wait_input>(question) == 1;
        // The colours go back before the answer is acted on, so neither yes nor no leaves the
        // definition in colour 6.
        for (const auto& c : colours) {
            z->slot_array[2][c.first] = c.second;
            plugkit::draw_one(c.first, 3);
        }
        host<&Xproc::host_redraw_view>();
        if (yes) {
            name = candidate;
            return true;
        }
    }
}

// Opens the chosen file in a second drawing and lets pick_block work on it by making it the host's
// current drawing for that time. Only the name comes out; the second drawing is closed again
// whether or not one was picked.
bool pick_block_in_file(std::string& name)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = drawing();
    const std::string path = absolute_reference_path(z, text_of(g_set.file_out));
    const ZumenHandle h = host<&Xproc::ymor_open>();
    ZumenRecord* w = h != nullptr ? host<&Xproc::ymor_lock>(h) : nullptr;
    bool picked = false;
    if (w != nullptr) host<&Xproc::xtov_equ>(w, z);
    // The order counts: the file is opened last, when there is a drawing to hold it and the path
    // names a .gyw or .gyp file.
    if (w == nullptr || path.empty() || !names_drawing_file(path) ||
        host<&Xproc::file_open_drawing>(w, path.c_str(), 0, -1) != 1) {
        refuse("\x83t\x83\x40\x83" "C\x83\x8B\x82\xAA\x97L\x82\xE8\x82\xDC\x82\xB9\x82\xF1" /* ファイルが有りません */);
    } else {
        ZumenRecord* saved = x->current_drawing;
        const ZumenHandle saved_handle = x->current_drawing_handle;
        x->current_drawing = w;
        x->current_drawing_handle = h;
        host<&Xproc::host_view_whole_drawing>();
        picked = pick_block(name);
        // Both must be back before the redraw, and before the second drawing is closed, or the
        // host would point at a closed drawing.
        x->current_drawing = saved;
        x->current_drawing_handle = saved_handle;
        host<&Xproc::host_redraw_view>();
    }
    if (h != nullptr) {
        host<&Xproc::ymor_unlock>(h);
        host<&Xproc::ymor_close>(h);
    }
    return picked;
}

// Splits the present file into folder, name and extension to preset the dialog, and joins the
// dialog's answer again. "C:\dwg\parts.gyw" is split into "C:\dwg\", "parts" and "gyw"; without a
// backslash the folder is empty.
void choose_file()
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = drawing();
    const std::string path = absolute_reference_path(z, text_of(g_set.file_out));
    const size_t slash = path.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string ext;
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        ext = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    plugkit::copy_whole_characters(x->sel_folder, sizeof x->sel_folder, folder.c_str());
    plugkit::copy_whole_characters(x->sel_file, sizeof x->sel_file, name.c_str());
    plugkit::copy_whole_characters(x->sel_ext, sizeof x->sel_ext, ext.c_str());
    x->sel_use_ini = 0;
    x->sel_mode = 1;
    plugkit::copy_whole_characters(x->sel_title, sizeof x->sel_title,
                                   "\x83t\x83\x40\x83" "C\x83\x8B\x82\xF0\x91I\x82\xF1\x82\xC5\x82\xAD\x82\xBE\x82\xB3\x82\xA2" /* ファイルを選んでください */);
    plugkit::copy_whole_characters(x->sel_filter, sizeof x->sel_filter, "Quorvel(gyp,gyw)|*.gyp;*.gyw|All(*.*)|*.*||");
    x->sel_result = 0;
    host<&Xproc::file_run_select_dialog>();
    if (x->sel_result != 1) return;
    const std::string chosen = std::string(x->sel_folder) + x->sel_file + (x->sel_ext[0] != '\0' ? "." : "") + x->sel_ext;
    const std::string base = std::string(z->file_drive) + z->file_dir;
    const char* relative = host<&Xproc::host_make_relative_path>(base.c_str(), chosen.c_str());
    // The stored path is relative to the folder of the open drawing when the host returns one;
    // otherwise the full path is kept.
    assign_text(g_set.file_out, relative != nullptr ? relative : chosen.c_str());
    if (relative != nullptr) host<&Xproc::host_string_free>(const_cast<void*>(static_cast<const void*>(relative)));
}

// ---- place ----

std::string reference_text(bool inherit, const std::string& name_rule, double scale, const std::string* file)
{
    // Inheriting, the name "door,1" and the scale text "2" give "REF;;door,1;;2"; a file is added
    // as one more field, and without it the marker reads back as an internal reference.
    std::string text = std::string(inherit ? "REF;;" : "DED;;") + name_rule + ";;" + scale_text(scale);
    if (file != nullptr) text += ";;" + *file;
    return text;
}

// Asks for a name, then places the same reference at one point after another until the right
// button leads back to the name. With dragging on, a copy of the definition follows the cursor,
// and after the click the definition is extracted again and drawn in place beside the marker.
void place_internal()
{
    ZumenRecord* z = drawing();
    CommandSettings& s = g_set;
    for (;;) {
        if (!typed_definition(s.name_in, s.area_in)) return;
        const std::string name_rule = text_of(s.name_in) + "," + std::to_string(s.area_in);
        const std::string text = reference_text(s.inherit_in == 1, name_rule, s.scale_in, nullptr);
        double angle = 0;
        for (;;) {
            bool got = false;
            if (s.drag_in == 1) {
                const DefinitionCopy copy = extract_definition_copy(z, text);
                if (!copy.found) {
                    // No such definition, or one without frame lines: nothing to place.
                    plugkit::warning_sound();
                    break;
                }
                plugkit::set_marker(copy.before, -1);
                // The shift brings the base point to the origin, where the drag starts: a base at
                // (100,50) is moved by -100 and -50.
                host<&Xproc::xtov_henkei>(z, copy.before + 1, copy.base_x, copy.base_y, copy.scale, copy.scale, angle,
                                          -copy.base_x, -copy.base_y, 1);
                plugkit::drag_first_primitive() = copy.before + 1;
                plugkit::set_drag_base_point({0, 0});
                plugkit::set_drag_transform(0, 0, 1, 1, 0);
                got = plugkit::ask_point(kPlacePrompt, 3, plugkit::kRubberDragBlock);
            } else {
                got = plugkit::ask_point(kPlacePrompt, 3, plugkit::kNoRubber);
            }
            // This test comes before got, so a press that turned the angle asks again at the new
            // angle instead of ending the placing.
            if (host<&Xproc::host_step_by_button>(&angle, s.step_angle) == 1) continue;
            if (!got) break;
            const Point p = plugkit::input_point();
            plugkit::base_point_from_click();
            const int group = host<&Xproc::find_free_group>(1);
            const int marker = write_marker(text, p, angle, group, -1);
            plugkit::modified() = 1;
            if (s.drag_in == 1 && marker >= 0) {
                const DefinitionCopy copy = extract_definition_copy(z, text);
                if (copy.found) {
                    plugkit::set_marker(copy.before, 0);
                    // Now the base point goes to the click: base (100,50) and click (300,200)
                    // shift by 200 and 150.
                    host<&Xproc::xtov_henkei>(z, copy.before + 1, copy.base_x, copy.base_y, copy.scale, copy.scale, angle,
                                              p.x - copy.base_x, p.y - copy.base_y, 1);
                    // The copy takes the group of its marker, so that the two belong together.
                    host<&Xproc::change_primitive_bytes>(2, 3, 0, group, copy.before + 1);  // the group word
                    draw_block(copy.before + 1);
                }
            }
        }
    }
}

// A right button at the name returns to the file, one at the point returns to the name, and a
// finished placing starts over with the file.
void place_external()
{
    ZumenRecord* z = drawing();
    CommandSettings& s = g_set;
    for (;;) {
        std::string file = text_of(s.file_out);
        if (!typed_text("\x83t\x83\x40\x83" "C\x83\x8B\x96\xBC" /* ファイル名 */, file)) return;
        assign_text(s.file_out, file);
        for (;;) {
            if (!typed_definition(s.name_out, s.area_out)) break;
            const std::string name_rule = text_of(s.name_out) + "," + std::to_string(s.area_out);
            const std::string text = reference_text(s.inherit_out == 1, name_rule, s.scale_out, &file);
            if (!plugkit::ask_point(kPlacePrompt, 2, plugkit::kNoRubber)) continue;
            const int group = host<&Xproc::find_free_group>(1);
            const int marker = write_marker(text, plugkit::input_point(), 0, group, -1);
            plugkit::modified() = 1;
            if (s.expand_out == 1 && marker >= 0) {
                // Taken after the marker is written, as the expansion is drawn from this slot on.
                // If nothing was added, it is still the end marker and draw_block draws nothing.
                const int before = end_from(z, 0);
                expand_external_references(z, marker, before, false);
                draw_block(before);
            }
            break;
        }
    }
}

// ---- update, delete ----

void by_selection(const char* word, bool update)
{
    ZumenRecord* z = drawing();
    plugkit::set_prompt(word);
    for (;;) {
        if (!plugkit::select_run(word)) {
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return;
        }
        if (plugkit::run_empty()) {
            plugkit::join_run();
            plugkit::notice_sound();
            continue;
        }
        // The run must be back in the list before the update or the deletion walks it; its bounds
        // are read afterwards.
        plugkit::join_run();
        const int first = plugkit::run_start() + 1, end = plugkit::run_end();
        if (update) {
            // The internal update gathers and packs the list: the external
            // references of the selection are found again by their groups.
            const std::vector<uint8_t> groups = reference_groups(z, first, end);
            update_selected_internal_references(z, first, end);
            expand_external_references(z, 0, -1, false, &groups);
        } else {
            delete_expansions(z, plugkit::run_start(), end);
        }
        host<&Xproc::host_redraw_view>();
    }
}

void update_all()
{
    ZumenRecord* z = drawing();
    if (host<&Xproc::prompt_wait_input>("\x91S\x82\xC4\x82\xCC\x8EQ\x8F\xC6\x90\x7D\x8C\x60\x82\xF0\x8DX\x90V\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 全ての参照図形を更新します。 */) != 1)
        return;
    update_internal_references(z, false);
    expand_external_references(z, 0, -1, false);
    host<&Xproc::host_redraw_view>();
}

void delete_all()
{
    ZumenRecord* z = drawing();
    if (host<&Xproc::prompt_wait_input>("\x91S\x82\xC4\x82\xCC\x93W\x8AJ\x90\x7D\x8C\x60\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 全ての展開図形を削除します。 */) != 1)
        return;
    delete_expansions(z, 0, end_from(z, 0));
}

// ---- jump ----

void jump()
{
    ZumenRecord* z = drawing();
    for (;;) {
        plugkit::input_kind() = 4;
        if (!plugkit::ask_pick("\x81w\x8EQ\x8F\xC6\x95\xB6\x8E\x9A\x81x\x82\xF0\x83q\x83" "b\x83g\x82\xB5\x82\xC4\x94\xF2\x82\xD4\x81" "B\x81iREF/DED\x81j" /* 『参照文字』をヒットして飛ぶ。（REF/DED） */))
            return;
        const Point p = plugkit::input_point();
        plugkit::set_snapped_point(p);
        const int found = host<&Xproc::pick_primitive_filtered>(1, 1, 1, 1, 1, 0, 1);
        // A hit on any primitive of the group is enough, since the marker is looked up through the
        // group number.
        const int marker = found >= 0 ? find_reference_marker_in_group(z, group_of(z, found)) : -1;
        if (marker < 0) {
            plugkit::warning_sound();
            continue;
        }
        const MarkerFields m = marker_at(z, marker);
        if (names_drawing_file(m.file)) {
            const std::string path = absolute_reference_path(z, m.file);
            // The resolved path is tested again, as it can differ from the field; a path without
            // the extension opens nothing.
            if (names_drawing_file(path)) host<&Xproc::host_open_document>("", path.c_str(), 1);
            continue;
        }
        if (!m.file.empty()) {
            plugkit::warning_sound();
            continue;
        }
        const int def = find_definition_marker(z, m.name);
        if (def < 0) return;
        const double dx = z->slot_array[3][def] - p.x, dy = z->slot_array[4][def] - p.y;
        // Both window edges move by the same amount, so the zoom stays and the definition appears
        // under the click. A marker at (500,300) and a click at (100,100) shift the view by 400
        // and 200.
        host<&Xproc::host_set_view_window>(z, z->dwxmin + dx, z->dwymin + dy, z->dwxmax + dx, z->dwymax + dy, 5);
        host<&Xproc::host_redraw_view>();
    }
}

// ---- finalise ----

void finalise()
{
    ZumenRecord* z = drawing();
    // Read first, because the work below sets modified() itself.
    const bool unsaved = plugkit::drawing_edit_flag() != 0 || plugkit::modified() != 0;
    const char* question =
        unsaved ? "\x8C\xBB\x90\x7D\x96\xCA\x82\xF0\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x81" "A\x93W\x8AJ\x90\x7D\x8C\x60\x82\xF0\x8Am\x92\xE8\x82\xB5\x81" "A\x96\xBC\x91O\x82\xF0\x95\xCF\x82\xA6\x82\xDC\x82\xB7\x81" "B\x81i\x82\xB1\x82\xCC\x8F\x88\x97\x9D\x82\xCC\x8C\xE3\x82\xCD\x81" "A\x82\xB1\x82\xCC\x90\x7D\x96\xCA\x82\xA9\x82\xE7\x82\xCC\x8EQ\x8F\xC6\x82\xCD\x82\xC5\x82\xAB\x82\xC8\x82\xAD\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81" "B\x81j" /* 現図面を上書きし、展開図形を確定し、名前を変えます。（この処理の後は、この図面からの参照はできなくなります。） */
                : "\x93W\x8AJ\x90\x7D\x8C\x60\x82\xF0\x8Am\x92\xE8\x82\xB5\x81" "A\x96\xBC\x91O\x82\xF0\x95\xCF\x82\xA6\x82\xDC\x82\xB7\x81" "B\x81i\x82\xB1\x82\xCC\x8F\x88\x97\x9D\x82\xCC\x8C\xE3\x82\xCD\x81" "A\x82\xB1\x82\xCC\x90\x7D\x96\xCA\x82\xA9\x82\xE7\x82\xCC\x8EQ\x8F\xC6\x82\xCD\x82\xC5\x82\xAB\x82\xC8\x82\xAD\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81" "B\x81j" /* 展開図形を確定し、名前を変えます。（この処理の後は、この図面からの参照はできなくなります。） */;
    if (host<&Xproc::prompt_wait_input>(question) != 1) return;
    // Saving comes before the expansion, so the file under the old name holds the drawing as it
    // was before finalising, with its markers.
    if (unsaved) {
        plugkit::pack_from() = 0;
        plugkit::pack_to() = -1;
        z->last_end = host<&Xproc::pack_command_range>();
        host<&Xproc::open_or_save_drawing>(z, z->file_path, 0, 0, 0.0, 0);
    }
    update_internal_references(z, true);
    expand_external_references(z, 0, -1, true);
    char name[300];
    // "plan" becomes "plan(FINAL)", so the open drawing no longer bears the name of the file it
    // came from.
    std::snprintf(name, sizeof name, "%s(FINAL)", z->file_name);
    host<&Xproc::set_open_file_and_title>(z, nul_text(), nul_text(), nul_text(), name, nul_text(), 0);
    plugkit::modified() = 1;
    host<&Xproc::host_redraw_view>();
}

// The numbers are the positions of the options in build_panel, so a new option needs a case here
// at the same place. Mode 5 falls to default.
void run_action()
{
    CommandSettings& s = g_set;
    switch (s.mode) {
    case 0: s.def_mode == 0 ? define_new() : define_rename(); break;
    case 1: s.ref_mode == 0 ? place_internal() : place_external(); break;
    case 2:
        if (s.update_mode == 0) by_selection("\x8C\xB4\x93_\x95\xB6\x8E\x9A\x82\xA9\x94\xCD\x88\xCD\x95\xB6\x8E\x9A\x82\xF0\x8A\xDC\x82\xDE\x90\x7D\x8C\x60\x82\xF0\x91I\x91\xF0\x81I" /* 原点文字か範囲文字を含む図形を選択！ */, true);
        else update_all();
        break;
    case 3:
        if (s.del_mode == 0) by_selection("\x93W\x8AJ\x83" "f\x81[\x83\x5E\x82\xF0\x8D\xED\x8F\x9C" /* 展開データを削除 */, false);
        else delete_all();
        break;
    case 4: jump(); break;
    default: finalise(); break;
    }
}

}  // namespace

// Repeats panel and action until the panel input ends with a result other than 1; only then are
// the settings written. Without a drawing, or in the icon editor, nothing is read or written.
void reference_command(int preset_mode)
{
    ZumenRecord* z = drawing();
    if (plugkit::xv() == nullptr || z == nullptr || plugkit::icon_editor_active()) return;
    // The preset goes through the stored settings, so the load right after it picks it up and the
    // range check applies to it.
    if (preset_mode >= 0) host<&Xproc::host_ini_write_double>("m_mode", double(preset_mode), nul_text(), kSection);
    command_load_settings();
    for (;;) {
        // One checkpoint per round lets each action be undone on its own.
        plugkit::undo_checkpoint();
        build_panel();
        for (;;) {
            const bool to_panel = plugkit::panel_input("");
            if (!to_panel) break;
            const int key = plugkit::panel_key();
            if (key == kModeKey) {
                plugkit::panel_close();
                build_panel();
            } else if (key == kFileKey) {
                choose_file();
                // Only the file name changed, so the panel stays open and just that bound text is
                // shown anew.
                host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr), &g_set.file_out);
            } else if (key == kPickOutKey || key == kPickInKey) {
                // Picking asks its own questions, so the panel is closed for it and built again
                // whether or not a name was picked.
                plugkit::panel_close();
                std::string name;
                if (key == kPickOutKey ? pick_block_in_file(name) : pick_block(name))
                    assign_text(key == kPickOutKey ? g_set.name_out : g_set.name_in, name);
                build_panel();
            }
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1) break;
        run_action();
    }
    command_save_settings();
    command_free_settings();
}

}  // namespace blklink
